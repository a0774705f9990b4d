// Names and one-line descriptions of structure elements.
#include "platform/view3d/elements.h"

#include <charconv>

namespace view3d {

namespace {

// "%g"-style number, independent of the process locale.
void put(std::string& out, double v) {
  // Six significant digits in general format need far fewer than 64 characters (a long case is
  // "-1.23457e-308"), so the conversion cannot run out of room and its error code is not looked
  // at.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  out.append(buf, r.ptr);
}
// The integer overloads keep ids exact, where the double one would cut them to six digits. A
// size_t matches none of the overloads best and would be ambiguous, which is why callers cast
// counts with long(...).
void put(std::string& out, long v) { out += std::to_string(v); }
void put(std::string& out, int v) { out += std::to_string(v); }

// "open a b c)" with numbers separated by blanks.
void put_group(std::string& out, const char* open, std::initializer_list<float> values) {
  out += open;
  bool first = true;
  for (float v : values) {
    if (!first) out += ' ';
    first = false;
    // Widening a float shows its rounding only beyond the sixth digit, so 0.1f still prints as
    // 0.1.
    put(out, double(v));
  }
  out += ')';
}
void put(std::string& out, Coord3 c) { put_group(out, "(", {c.x, c.y, c.z}); }
void put(std::string& out, Coord4 c) { put_group(out, "(", {c.x, c.y, c.z, c.w}); }
void put(std::string& out, Colour c) { put_group(out, "rgb(", {c.r, c.g, c.b}); }
void put(std::string& out, const char* text) { out += text; }
void put(std::string& out, char c) { out += c; }
// Appends every argument in turn: texts as they are, numbers as numbers.
template <class... A>
void say(std::string& out, const A&... parts) {
  (put(out, parts), ...);
}

// Each item brings its own leading blank, so callers write their heading without a trailing one,
// and an empty list adds nothing at all.
template <class T>
void put_list(std::string& out, const std::vector<T>& v) {
  for (const T& x : v) {
    out += ' ';
    put(out, x);
  }
}
// Count first, then the points: two points give "2: (0 0 0) (1 0 0)", and an empty list gives
// "0:".
void put_points(std::string& out, const std::vector<Coord3>& v) {
  put(out, long(v.size()));
  out += ':';
  put_list(out, v);
}

// Visitor that appends an element's data to the caller's string; describe() has already written
// the kind name and one blank. std::visit needs an overload for every alternative of Element, so a
// new element type does not compile until it gets one here.
struct Describer {
  std::string& out;
  void operator()(const Label& e) { put(out, e.value); }
  void operator()(const ViewIndex& e) { put(out, e.index); }
  void operator()(const EdgeFlag& e) { out += e.on ? "on" : "off"; }
  void operator()(const AddNames& e) { put(out, long(e.names.size())); out += ':'; put_list(out, e.names); }
  void operator()(const RemoveNames& e) { put(out, long(e.names.size())); out += ':'; put_list(out, e.names); }
  void operator()(const PickId& e) { put(out, e.id); }
  void operator()(const LineColour& e) { put(out, e.colour); }
  void operator()(const LineWidth& e) { put(out, e.scale); }
  void operator()(const LineType& e) { put(out, e.type); }
  void operator()(const SurfaceColour& e) { put(out, e.colour); }
  void operator()(const EdgeColour& e) { put(out, e.colour); }
  void operator()(const MarkerType& e) { put(out, e.type); }
  void operator()(const MarkerScale& e) { put(out, e.scale); }
  void operator()(const MarkerColour& e) { put(out, e.colour); }
  void operator()(const InteriorStyle& e) { put(out, e.style); }
  void operator()(const ReflectionModel& e) { put(out, e.model); }
  void operator()(const SurfaceInterpolation& e) { put(out, e.method); }
  void operator()(const FacetCulling& e) { put(out, e.mode); }
  void operator()(const LightState& e) {
    // Both words are written even when a list is empty: lights 0 and 2 on with none off gives "on
    // 0 2 off".
    out += "on";
    put_list(out, e.on);
    out += " off";
    put_list(out, e.off);
  }
  void operator()(const SurfaceCharacteristics& e) {
    say(out, "type ", e.type, " placement ", e.placement, " u ", e.u_count, " v ", e.v_count);
  }
  void operator()(const SurfaceApproximation& e) {
    say(out, "method ", e.method, " u ", e.u_tolerance, " v ", e.v_tolerance);
  }
  void operator()(const LocalTransform& e) {
    // Any code other than replace and pre_concatenate is printed as "post".
    out += e.compose == composition::replace           ? "replace"
           : e.compose == composition::pre_concatenate ? "pre"
                                                       : "post";
    for (const auto& row : e.matrix.m) {
      out += " [";
      for (int j = 0; j < 4; ++j) {
        if (j) out += ' ';
        put(out, row[j]);
      }
      out += ']';
    }
  }
  void operator()(const ExecuteStructure& e) { put(out, long(e.structure)); }
  void operator()(const Polyline& e) { put_points(out, e.points); }
  void operator()(const Markers& e) { put_points(out, e.points); }
  void operator()(const FillAreaSet& e) {
    // The number of contours comes first, then each contour in braces with its own point count,
    // e.g. "1 {3: (0 0 0) (1 0 0) (0 1 0)}".
    put(out, long(e.contours.size()));
    for (const auto& c : e.contours) {
      out += " {";
      put_points(out, c);
      out += '}';
    }
  }
  void operator()(const FaceSet& e) {
    say(out, "vertices ");
    put_points(out, e.vertices);
    // Normals are only counted here, not listed. One triangle without normals continues as "
    // normals 0 faces 1: {0 1 2}".
    say(out, " normals ", long(e.normals.size()), " faces ", long(e.faces.size()), ':');
    for (const auto& f : e.faces) {
      out += " {";
      // The first index gets an empty separator, so no blank follows the brace; a face without
      // indices prints as "{}".
      for (size_t i = 0; i < f.size(); ++i) say(out, i ? " " : "", f[i]);
      out += '}';
    }
  }
  void operator()(const QuadMesh& e) {
    say(out, e.cols, 'x', e.rows, " normals ", long(e.normals.size()), ':');
    put_list(out, e.points);
  }
  void operator()(const NurbsSurface& e) {
    // The sizes are printed as stored, without validation, so an invalid surface can be described
    // too.
    say(out, e.rational ? "rational" : "non-rational", " order ", e.u_order, 'x', e.v_order, " points ", e.cols,
        'x', e.rows, " uknots");
    put_list(out, e.u_knots);
    out += " vknots";
    put_list(out, e.v_knots);
    out += ':';
    put_list(out, e.points);
  }
};

// Indexed by Element::index(), so the order must be that of the variant's alternatives. The
// assertion below compares only the number of entries: two swapped names would still compile and
// mislabel elements.
const char* const kind_names[] = {
    "label", "view index", "edge flag", "add names", "remove names", "pick id", "line colour",
    "line width", "line type", "surface colour", "edge colour", "marker type", "marker scale",
    "marker colour", "interior style", "reflection model", "surface interpolation",
    "facet culling", "light state", "surface characteristics", "surface approximation",
    "local transform", "execute", "polyline", "markers", "fill area set", "face set",
    "quad mesh", "nurbs surface"};
static_assert(sizeof kind_names / sizeof kind_names[0] == std::variant_size_v<Element>);

}  // namespace

std::string kind_name(const Element& e) { return kind_names[e.index()]; }

std::string describe(const Element& e) {
  std::string out = kind_name(e);
  out += ' ';
  // The visitor holds a reference to `out`, so the data lands directly behind the kind name.
  std::visit(Describer{out}, e);
  return out;
}

// The list is explicit, so a new drawing element has to be added here by hand. ExecuteStructure
// counts as false: it draws nothing itself, even if the structure it runs does.
bool is_primitive(const Element& e) {
  return std::holds_alternative<Polyline>(e) || std::holds_alternative<Markers>(e) ||
         std::holds_alternative<FillAreaSet>(e) || std::holds_alternative<FaceSet>(e) ||
         std::holds_alternative<QuadMesh>(e) || std::holds_alternative<NurbsSurface>(e);
}

}  // namespace view3d
