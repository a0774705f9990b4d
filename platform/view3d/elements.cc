// Names and one-line descriptions of structure elements.
#include "platform/view3d/elements.h"

#include <charconv>

namespace view3d {

namespace {

// "%g"-style number, independent of the process locale.
void put(std::string& out, double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 6);
  out.append(buf, r.ptr);
}
void put(std::string& out, long v) { out += std::to_string(v); }
void put(std::string& out, int v) { out += std::to_string(v); }

void put(std::string& out, Coord3 c) {
  out += '(';
  put(out, double(c.x));
  out += ' ';
  put(out, double(c.y));
  out += ' ';
  put(out, double(c.z));
  out += ')';
}
void put(std::string& out, Coord4 c) {
  out += '(';
  put(out, double(c.x));
  out += ' ';
  put(out, double(c.y));
  out += ' ';
  put(out, double(c.z));
  out += ' ';
  put(out, double(c.w));
  out += ')';
}
void put(std::string& out, Colour c) {
  out += "rgb(";
  put(out, double(c.r));
  out += ' ';
  put(out, double(c.g));
  out += ' ';
  put(out, double(c.b));
  out += ')';
}
template <class T>
void put_list(std::string& out, const std::vector<T>& v) {
  for (const T& x : v) {
    out += ' ';
    put(out, x);
  }
}
void put_points(std::string& out, const std::vector<Coord3>& v) {
  put(out, long(v.size()));
  out += ':';
  put_list(out, v);
}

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
    out += "on";
    put_list(out, e.on);
    out += " off";
    put_list(out, e.off);
  }
  void operator()(const SurfaceCharacteristics& e) {
    out += "type ";
    put(out, e.type);
    out += " placement ";
    put(out, e.placement);
    out += " u ";
    put(out, e.u_count);
    out += " v ";
    put(out, e.v_count);
  }
  void operator()(const SurfaceApproximation& e) {
    out += "method ";
    put(out, e.method);
    out += " u ";
    put(out, e.u_tolerance);
    out += " v ";
    put(out, e.v_tolerance);
  }
  void operator()(const LocalTransform& e) {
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
    put(out, long(e.contours.size()));
    for (const auto& c : e.contours) {
      out += " {";
      put_points(out, c);
      out += '}';
    }
  }
  void operator()(const FaceSet& e) {
    out += "vertices ";
    put_points(out, e.vertices);
    out += " normals ";
    put(out, long(e.normals.size()));
    out += " faces ";
    put(out, long(e.faces.size()));
    out += ':';
    for (const auto& f : e.faces) {
      out += " {";
      for (size_t i = 0; i < f.size(); ++i) {
        if (i) out += ' ';
        put(out, f[i]);
      }
      out += '}';
    }
  }
  void operator()(const QuadMesh& e) {
    put(out, e.cols);
    out += 'x';
    put(out, e.rows);
    out += " normals ";
    put(out, long(e.normals.size()));
    out += ':';
    put_list(out, e.points);
  }
  void operator()(const NurbsSurface& e) {
    out += e.rational ? "rational" : "non-rational";
    out += " order ";
    put(out, e.u_order);
    out += 'x';
    put(out, e.v_order);
    out += " points ";
    put(out, e.cols);
    out += 'x';
    put(out, e.rows);
    out += " uknots";
    for (float k : e.u_knots) { out += ' '; put(out, double(k)); }
    out += " vknots";
    for (float k : e.v_knots) { out += ' '; put(out, double(k)); }
    out += ':';
    put_list(out, e.points);
  }
};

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
  std::visit(Describer{out}, e);
  return out;
}

bool is_primitive(const Element& e) {
  return std::holds_alternative<Polyline>(e) || std::holds_alternative<Markers>(e) ||
         std::holds_alternative<FillAreaSet>(e) || std::holds_alternative<FaceSet>(e) ||
         std::holds_alternative<QuadMesh>(e) || std::holds_alternative<NurbsSurface>(e);
}

}  // namespace view3d
