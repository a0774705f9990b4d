// Traversal of structure networks for rendering and picking, and the lighting model.
#include "platform/view3d/renderer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "platform/view3d/colour_table.h"
#include "platform/view3d/hit_tests.h"
#include "platform/view3d/nurbs.h"
#include "platform/view3d/raster.h"

namespace view3d {

namespace {

// Homogeneous clipping keeps w above this; nothing is ever divided by less.
constexpr double w_epsilon = 1e-6;
// The lighting coefficients (the structures set none).
constexpr double ambient_coefficient = 1.0;
constexpr double diffuse_coefficient = 1.0;
constexpr double specular_coefficient = 0.5;
constexpr int specular_exponent = 20;
// Marker glyphs are scale * this many pixels wide.
constexpr double marker_nominal_size = 3.0;

// x to a whole power by repeated squaring.
double power(double x, int n) {
  double r = 1;
  for (; n > 0; n >>= 1, x *= x)
    if (n & 1) r *= x;
  return r;
}

bool finite(const Vec3d& c) { return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z); }

Vec3d normalised(Vec3d v) {
  double l = length(v);
  return l > 0 && std::isfinite(l) ? (1 / l) * v : Vec3d{0, 0, 0};
}

// Newell's normal of a polygon (not normalised).
template <class Get>
Vec3d newell(size_t n, Get get) {
  Vec3d s{0, 0, 0};
  for (size_t i = 0; i < n; ++i) {
    Vec3d a = get(i), b = get((i + 1) % n);
    s.x += (a.y - b.y) * (a.z + b.z);
    s.y += (a.z - b.z) * (a.x + b.x);
    s.z += (a.x - b.x) * (a.y + b.y);
  }
  return s;
}

// Sorted small sets (name sets, lights switched on).
template <class T>
void set_add(std::vector<T>& set, T x) {
  auto it = std::lower_bound(set.begin(), set.end(), x);
  if (it == set.end() || *it != x) set.insert(it, x);
}
template <class T>
void set_remove(std::vector<T>& set, T x) {
  auto it = std::lower_bound(set.begin(), set.end(), x);
  if (it != set.end() && *it == x) set.erase(it);
}
// True when the sorted sets a and b share an element.
bool meets(const std::vector<long>& a, const std::vector<long>& b) {
  for (long x : a)
    if (std::binary_search(b.begin(), b.end(), x)) return true;
  return false;
}

// The attribute state of traversal; children get a copy.
struct State {
  int view_index = 0;
  std::vector<long> names;  // sorted, unique
  long pick_id = 0;
  Colour line_colour, surface_colour, edge_colour, marker_colour;
  bool edge_flag = false;
  int marker_type = marker::asterisk;
  double marker_scale = 1;
  int interior_style = interior::hollow;
  int reflection_model = reflection::none;
  int interpolation_method = interpolation::none;
  std::vector<int> lights_on;  // sorted, unique
  SurfaceCharacteristics curves;
  SurfaceApproximation approximation;
  Matrix4 global, local;
};

std::mutex& nurbs_mutex() {
  static std::mutex m;
  return m;
}

// Rows per bucket of the statistics by which the next frame's bands are balanced.
constexpr int stat_rows = 4;

}  // namespace

// What drawing in bands keeps from frame to frame: how the work of the last frame fell on its
// rows, by which the next frame's bands are balanced, and how much there was.
struct Renderer::BandWork {
  std::vector<long> coverage;  // work per bucket of stat_rows rows, last frame
  int coverage_height = 0;     // the frame height that was counted for
  long points = -1;            // the points of the last frame's primitives with boxes
};

// One traversal, for rendering (raster set) or picking (raster null).
struct Renderer::Traversal {
  const Renderer& r;
  Raster* raster = nullptr;
  const ColourTable* colours = nullptr;
  double size = 0;  // c = min(width, height)
  // Picking.
  NpcBox box;
  std::vector<long> inclusion, exclusion;
  std::vector<PickStep> stack;
  std::optional<PickPath> hit;

  // Matrices of the current state, rebuilt when the state's view or
  // transforms change.
  bool matrices_valid = false;
  Matrix4 to_clip;      // model -> clip (render: device x, y and depth key; pick: NPC)
  Matrix4 model;        // model -> world
  Matrix4 normal_matrix;
  Vec3d view_direction;

  explicit Traversal(const Renderer& renderer) : r(renderer) {}

  const View& view_of(int index) const {
    const View* v = r.view(index);
    return v ? *v : *r.view(0);
  }

  void update_matrices(const State& s) {
    if (matrices_valid) return;
    const View& v = view_of(s.view_index);
    model = s.global * s.local;
    Matrix4 npc = v.mapping.matrix * v.orientation * model;
    if (raster) {
      // NPC -> device: px = x c, py = c - y c; z becomes the depth key
      // (smaller is nearer to the projection reference point).
      Matrix4 device;
      device.m[0][0] = size;
      device.m[1][1] = -size;
      device.m[1][3] = size;
      device.m[2][2] = v.mapping.nearer_is_smaller_z ? 1 : -1;
      to_clip = device * npc;
    } else {
      to_clip = npc;
    }
    // Normals go with the inverse transpose; a singular model matrix (scale
    // 0) keeps its own upper part, which still gives some direction or none.
    Matrix4 inv;
    if (invert(model, inv)) {
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) normal_matrix.m[i][j] = inv.m[j][i];
    } else {
      normal_matrix = model;
    }
    view_direction = normalised(Vec3d{v.orientation.m[2][0], v.orientation.m[2][1], v.orientation.m[2][2]});
    matrices_valid = true;
  }

  bool eligible(const State& s) const {
    return meets(s.names, inclusion) && !meets(s.names, exclusion);
  }

  // ---- lighting ----------------------------------------------------------

  Colour shade(const State& s, Vec3d world, Vec3d normal) const {
    const Colour od = s.surface_colour;
    if (s.reflection_model == reflection::none || s.interior_style != interior::solid) return od;
    double cr = 0, cg = 0, cb = 0;
    Vec3d n = normalised(normal);
    for (int index : s.lights_on) {
      const Light* light = r.light(index);
      if (!light) continue;  // switched on without an entry: adds nothing
      const Colour lc = light->colour;
      if (light->kind == LightKind::ambient) {
        cr += ambient_coefficient * od.r * lc.r;
        cg += ambient_coefficient * od.g * lc.g;
        cb += ambient_coefficient * od.b * lc.b;
        continue;
      }
      if (s.reflection_model == reflection::ambient) continue;
      Vec3d to_light = light->position - world;
      double d = length(to_light);
      double att = light->attenuation1 + light->attenuation2 * d;
      if (!(att > 0) || !(d > 0)) continue;
      Vec3d l = (1 / d) * to_light;
      // Both sides are lit: the normal is turned towards the light.
      double nl = dot(n, l);
      Vec3d nn = nl < 0 ? -1 * n : n;
      nl = std::fabs(nl);
      double diffuse = diffuse_coefficient * nl;
      double specular = 0;
      if (s.reflection_model == reflection::specular) {
        Vec3d refl = 2 * nl * nn - l;
        double rv = dot(refl, view_direction);
        if (rv > 0) specular = specular_coefficient * power(rv, specular_exponent);
      }
      cr += lc.r / att * (diffuse * od.r + specular);
      cg += lc.g / att * (diffuse * od.g + specular);
      cb += lc.b / att * (diffuse * od.b + specular);
    }
    auto clamp = [](double v) { return static_cast<float>(std::isfinite(v) ? std::clamp(v, 0.0, 1.0) : 0.0); };
    return {clamp(cr), clamp(cg), clamp(cb)};
  }

  Vec3d world_of(Vec3d p) const {
    Vec4d w = apply(model, p);
    return w.w != 0 && w.w != 1 ? Vec3d{w.x / w.w, w.y / w.w, w.z / w.w} : Vec3d{w.x, w.y, w.z};
  }
  Vec3d world_normal(Vec3d n) const { return apply_direction(normal_matrix, n); }
  bool lit(const State& s) const {
    return s.interior_style == interior::solid && s.reflection_model != reflection::none;
  }

  // ---- drawing (render) or testing (pick) of primitives ------------------

  // A model point after the transform to clip space. When it lies in front
  // (w > epsilon) `dev` holds its device coordinates (render) or its NPC
  // (pick), and the colour it is drawn with.
  struct Projected {
    Vec4d clip;
    DeviceVertex dev;
    bool finite = false;
    bool front = false;
  };

  static bool clip_finite(const Vec4d& c) {
    return std::isfinite(c.x) && std::isfinite(c.y) && std::isfinite(c.z) && std::isfinite(c.w);
  }
  static Vec3d pos(const DeviceVertex& d) { return {d.x, d.y, d.z}; }
  static DeviceVertex divided(const Vec4d& c, Colour col) {
    const double inv = 1 / c.w;
    DeviceVertex d;
    d.x = c.x * inv;
    d.y = c.y * inv;
    d.z = c.z * inv;
    d.r = col.r;
    d.g = col.g;
    d.b = col.b;
    return d;
  }

  // Transforms p; a non-finite p gives a non-finite clip position, which
  // marks the point as unusable.
  void project_into(Projected& q, Vec3d p, Colour colour) const {
    q.clip = apply(to_clip, p);
    q.finite = clip_finite(q.clip);
    q.front = false;
    if (q.finite && q.clip.w > w_epsilon) {
      q.dev = divided(q.clip, colour);
      q.front = std::isfinite(q.dev.x) && std::isfinite(q.dev.y) && std::isfinite(q.dev.z);
      q.finite = q.front;
    }
  }
  Projected project(Vec3d p, Colour colour) const {
    Projected q;
    project_into(q, p, colour);
    return q;
  }

  // Clips a segment to w > epsilon; false when nothing is left.
  static bool clip_segment(Vec4d& a, Vec4d& b) {
    bool ina = a.w > w_epsilon, inb = b.w > w_epsilon;
    if (!ina && !inb) return false;
    if (ina && inb) return true;
    double t = (w_epsilon - a.w) / (b.w - a.w);
    Vec4d p{a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z), w_epsilon};
    (ina ? b : a) = p;
    return true;
  }

  // Draws the segment (render) or tests it (pick: true on a hit).
  // `continues` says that a drew the end of the previous segment.
  bool segment(const Projected& a, const Projected& b, const ColourTable::Pattern* colour,
               bool continues = false) {
    if (!a.finite || !b.finite) return false;
    if (a.front && b.front) {
      if (raster) {
        raster->line(a.dev, b.dev, *colour, continues);
        return false;
      }
      return segment_hits_box(pos(a.dev), pos(b.dev), box);
    }
    // One end lies behind the eye plane: clip, then divide.
    Vec4d ca = a.clip, cb = b.clip;
    if (!clip_segment(ca, cb)) return false;
    const DeviceVertex da = divided(ca, {}), db = divided(cb, {});
    continues = continues && a.front;
    if (raster) {
      raster->line(da, db, *colour, continues);
      return false;
    }
    return segment_hits_box(pos(da), pos(db), box);
  }

  // A line strip through n points given by get(i) -> const Projected&, which
  // must stay valid for the first and the previous point; `closed` adds the
  // closing segment. Segments touching a non-finite point are left out.
  template <class Get>
  bool strip(size_t n, Get get, bool closed, const ColourTable::Pattern* colour) {
    if (n == 0) return false;
    const Projected* first = &get(0);
    const Projected* prev = first;
    bool continues = false;  // prev is the drawn end of the previous segment
    for (size_t i = 1; i < n; ++i) {
      const Projected& cur = get(i);
      if (segment(*prev, cur, colour, continues) && !raster) return true;
      continues = prev->finite && cur.front;
      prev = &cur;
    }
    return closed && n > 2 && segment(*prev, *first, colour, continues);
  }
  // The same through model points, each transformed once.
  template <class Get>
  bool model_strip(size_t n, Get get, bool closed, const ColourTable::Pattern* colour) {
    Projected slots[3];  // the first point, then the current and previous in turn
    auto projected = [&](size_t i) -> const Projected& {
      Projected& slot = i == 0 ? slots[0] : slots[1 + (i & 1)];
      project_into(slot, get(i), {});
      return slot;
    };
    return strip(n, projected, closed, colour);
  }

  // One triangle with vertex colours (render) or a hit test (pick).
  bool triangle(const Projected& a, const Projected& b, const Projected& c) {
    if (!a.finite || !b.finite || !c.finite) return false;
    if (a.front && b.front && c.front) {
      if (raster) {
        raster->triangle(a.dev, b.dev, c.dev);
        return false;
      }
      return triangle_hits_box(pos(a.dev), pos(b.dev), pos(c.dev), box);
    }
    // Sutherland-Hodgman against the plane w = epsilon.
    struct ClipVertex {
      Vec4d clip;
      float r, g, b;
    };
    const Projected* in[3] = {&a, &b, &c};
    ClipVertex poly[4];
    int n = 0;
    for (int i = 0; i < 3; ++i) {
      const Projected& p = *in[i];
      const Projected& q = *in[(i + 1) % 3];
      bool pin = p.clip.w > w_epsilon, qin = q.clip.w > w_epsilon;
      if (pin) poly[n++] = {p.clip, p.dev.r, p.dev.g, p.dev.b};
      if (pin != qin) {
        double t = (w_epsilon - p.clip.w) / (q.clip.w - p.clip.w);
        auto mix = [t](float u, float w) { return static_cast<float>(u + t * (w - u)); };
        poly[n++] = {{p.clip.x + t * (q.clip.x - p.clip.x), p.clip.y + t * (q.clip.y - p.clip.y),
                      p.clip.z + t * (q.clip.z - p.clip.z), w_epsilon},
                     mix(p.dev.r, q.dev.r), mix(p.dev.g, q.dev.g), mix(p.dev.b, q.dev.b)};
      }
    }
    for (int i = 1; i + 1 < n; ++i) {
      DeviceVertex d0 = divided(poly[0].clip, {poly[0].r, poly[0].g, poly[0].b});
      DeviceVertex d1 = divided(poly[i].clip, {poly[i].r, poly[i].g, poly[i].b});
      DeviceVertex d2 = divided(poly[i + 1].clip, {poly[i + 1].r, poly[i + 1].g, poly[i + 1].b});
      if (raster) raster->triangle(d0, d1, d2);
      else if (triangle_hits_box(pos(d0), pos(d1), pos(d2), box)) return true;
    }
    return false;
  }

  static bool zero_area(const Vec3d& a, const Vec3d& b, const Vec3d& c) {
    Vec3d x = cross(b - a, c - a);
    return !(dot(x, x) > 0);
  }
  static void set_colour(Projected& p, Colour c) {
    p.dev.r = c.r;
    p.dev.g = c.g;
    p.dev.b = c.b;
  }

  // A planar polygon (fill area contour, face) given by model points and
  // optional vertex normals, split into a fan; zero-area pieces are skipped.
  bool polygon(const State& s, const Vec3d* p, const Vec3d* normals, size_t n) {
    for (size_t i = 0; i < n; ++i)
      if (!finite(p[i])) return false;
    Vec3d fn = newell(n, [&](size_t i) { return p[i]; });
    if (!(dot(fn, fn) > 0)) return false;
    std::vector<Projected>& v = polygon_scratch;
    v.resize(n);
    const bool shaded = raster && lit(s);
    Colour flat = s.surface_colour;
    if (shaded && (s.interpolation_method == interpolation::none || !normals)) {
      // One colour per facet, from the facet normal at its centre.
      Vec3d centre{0, 0, 0};
      for (size_t i = 0; i < n; ++i) centre = centre + p[i];
      Vec3d normal = fn;
      if (normals) {
        normal = Vec3d{0, 0, 0};
        for (size_t i = 0; i < n; ++i) normal = normal + normals[i];
        if (!(dot(normal, normal) > 0)) normal = fn;
      }
      flat = shade(s, world_of((1.0 / n) * centre), world_normal(normal));
    }
    for (size_t i = 0; i < n; ++i) {
      bool gouraud = shaded && normals && s.interpolation_method != interpolation::none;
      v[i] = project(p[i], gouraud ? shade(s, world_of(p[i]), world_normal(normals[i])) : flat);
    }
    for (size_t i = 1; i + 1 < n; ++i) {
      if (zero_area(p[0], p[i], p[i + 1])) continue;
      if (triangle(v[0], v[i], v[i + 1]) && !raster) return true;
    }
    return false;
  }

  // How an area primitive is drawn under the current interior style.
  enum class AreaMode { nothing, boundary, filled };
  AreaMode area_mode(const State& s) const {
    if (!raster) return AreaMode::filled;  // picking tests areas by their triangles
    switch (s.interior_style) {
      case interior::solid: return AreaMode::filled;
      case interior::empty:
      case interior::pattern: return AreaMode::nothing;
      default: return AreaMode::boundary;  // hollow, hatch
    }
  }

  // ---- drawing one band of rows ------------------------------------------

  // Set while one band of rows is drawn (render_rows): rows band_top .. band_bottom - 1.
  bool cull_rows = false;
  double band_top = 0, band_bottom = 0, frame_height = 0;

  // The work the band's traversal met, by the rows it lies on (the points of every primitive
  // with a box, spread over the buckets of stat_rows rows its box covers; a difference
  // array, summed when the frame is done), or null.
  std::vector<long>* row_work = nullptr;
  long points_met = 0;  // the points of the primitives counted in row_work

  // True when every point of the model box lo..hi lies in front of the eye and projects
  // more than margin pixels (plus a few for rounding) above or below the band's rows: a
  // primitive within the box then changes nothing in the band. The box is convex and lies
  // wholly at w > 0, so its image lies between the images of its corners.
  bool box_misses_band(Vec3d lo, Vec3d hi, double margin, long points) {
    const auto& m = to_clip.m;
    const Vec3d c = 0.5 * (lo + hi), e = 0.5 * (hi - lo);
    const double yc = m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z + m[1][3];
    const double wc = m[3][0] * c.x + m[3][1] * c.y + m[3][2] * c.z + m[3][3];
    const double dy[3] = {m[1][0] * e.x, m[1][1] * e.y, m[1][2] * e.z};
    const double dw[3] = {m[3][0] * e.x, m[3][1] * e.y, m[3][2] * e.z};
    double top = std::numeric_limits<double>::infinity(), bottom = -top;
    for (int k = 0; k < 8; ++k) {
      const double sx = k & 1 ? 1 : -1, sy = k & 2 ? 1 : -1, sz = k & 4 ? 1 : -1;
      const double w = wc + sx * dw[0] + sy * dw[1] + sz * dw[2];
      if (!(w > w_epsilon)) return false;  // reaches behind the eye: clipped, drawn as it comes
      const double y = (yc + sx * dy[0] + sy * dy[1] + sz * dy[2]) / w;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
    if (!std::isfinite(top) || !std::isfinite(bottom)) return false;
    const double slack = margin + 2 + 1e-9 * std::max(std::fabs(top), std::fabs(bottom));
    top -= slack;
    bottom += slack;
    if (row_work && bottom >= 0 && top < frame_height) {
      const auto first = static_cast<size_t>(std::max(top, 0.0)) / stat_rows;
      const auto last = static_cast<size_t>(std::min(bottom, frame_height - 1.0)) / stat_rows;
      (*row_work)[first] += points;
      (*row_work)[last + 1] -= points;
      points_met += points;
    }
    return cull_rows && (bottom < band_top || top >= band_bottom);
  }

  // Drawing one band: true when the primitive at pos, drawn in state s, changes nothing in
  // the band (its points need not be read then). Counts the work where row_work is set.
  bool passes_band(const Structures::Reader& elements, long pos, const State& s) {
    ElementBounds b;
    if (!elements.bounds(pos, b)) return false;
    update_matrices(s);
    constexpr double largest_glyph = 255;
    return box_misses_band(to_vec(b.lo), to_vec(b.hi), b.markers ? largest_glyph : 0, b.points);
  }

  // Returns true on a hit (pick only).
  bool primitive(const State& s, const Element& e) {
    update_matrices(s);
    ColourTable::Pattern line_pattern{}, boundary_pattern{}, edge_pattern{};
    const bool draw = raster != nullptr;
    if (const auto* pl = std::get_if<Polyline>(&e)) {
      if (draw) line_pattern = colours->pattern(s.line_colour);
      return model_strip(pl->points.size(), [&](size_t i) { return to_vec(pl->points[i]); }, false, &line_pattern);
    }
    if (const auto* mk = std::get_if<Markers>(&e)) {
      ColourTable::Pattern pat{};
      if (draw) pat = colours->pattern(s.marker_colour);
      int glyph = static_cast<int>(std::lround(std::clamp(s.marker_scale * marker_nominal_size, 1.0, 255.0)));
      for (const Coord3& p : mk->points) {
        Projected q = project(to_vec(p), {});
        if (!q.front) continue;
        if (draw) raster->marker(q.dev, s.marker_type, glyph, pat);
        else if (point_in_box(pos(q.dev), box)) return true;
      }
      return false;
    }
    AreaMode mode = area_mode(s);
    if (mode == AreaMode::nothing) return false;
    if (draw) {
      boundary_pattern = colours->pattern(s.surface_colour);
      edge_pattern = colours->pattern(s.edge_colour);
    }
    const bool edges = draw && mode == AreaMode::filled && s.edge_flag;
    const ColourTable::Pattern* outline = mode == AreaMode::boundary ? &boundary_pattern : &edge_pattern;
    if (const auto* fa = std::get_if<FillAreaSet>(&e)) {
      std::vector<Vec3d> pts;
      for (const auto& contour : fa->contours) {
        pts.resize(contour.size());
        for (size_t i = 0; i < pts.size(); ++i) pts[i] = to_vec(contour[i]);
        if (mode == AreaMode::filled && polygon(s, pts.data(), nullptr, pts.size())) return true;
        if (mode == AreaMode::boundary || edges)
          model_strip(pts.size(), [&](size_t i) { return pts[i]; }, true, outline);
      }
      return false;
    }
    if (const auto* fs = std::get_if<FaceSet>(&e)) {
      const size_t nv = fs->vertices.size();
      const bool with_normals = fs->normals.size() == nv;
      std::vector<Vec3d> pts, nrm;
      for (const auto& face : fs->faces) {
        pts.clear();
        nrm.clear();
        bool bad = false;
        for (int index : face) {
          if (index < 0 || static_cast<size_t>(index) >= nv) {
            bad = true;  // an index outside the vertex list: the face is skipped
            break;
          }
          pts.push_back(to_vec(fs->vertices[index]));
          if (with_normals) nrm.push_back(to_vec(fs->normals[index]));
        }
        if (bad || pts.size() < 2) continue;
        if (mode == AreaMode::filled && pts.size() >= 3 &&
            polygon(s, pts.data(), with_normals ? nrm.data() : nullptr, pts.size()))
          return true;
        if (mode == AreaMode::boundary || edges)
          model_strip(pts.size(), [&](size_t i) { return pts[i]; }, true, outline);
      }
      return false;
    }
    if (const auto* qm = std::get_if<QuadMesh>(&e)) {
      const int cols = qm->cols, rows = qm->rows;
      if (cols < 1 || rows < 1 || qm->points.size() != static_cast<size_t>(cols) * rows) return false;
      const bool with_normals = qm->normals.size() == qm->points.size();
      auto at = [&](size_t i) { return to_vec(qm->points[i]); };
      auto nat = [&](size_t i) { return to_vec(qm->normals[i]); };
      return grid(s, mode, edges, outline, cols, rows, at, with_normals, nat);
    }
    if (const auto* ns = std::get_if<NurbsSurface>(&e)) {
      // The tessellation is kept with the surface and built on first use; traversals on
      // other threads may reach the same surface, so it is built under a lock, and this
      // traversal keeps its own hold on it.
      std::shared_ptr<NurbsCache> held;
      {
        std::lock_guard<std::mutex> lock(nurbs_mutex());
        nurbs_tessellation(*ns, s.approximation, s.curves);
        held = ns->cache;
      }
      const NurbsCache& cache = *held;
      if (!cache.drawable) return false;
      auto at = [&](size_t i) { return cache.points[i]; };
      auto nat = [&](size_t i) { return cache.normals[i]; };
      if (mode == AreaMode::filled) {
        if (grid(s, mode, false, outline, cache.grid_cols, cache.grid_rows, at, true, nat)) return true;
        if (!edges) return false;
      }
      // Hollow: the domain boundary and the isoparametric curves in the
      // surface colour; solid with edges: the boundary in the edge colour.
      for (const auto& curve : cache.boundary)
        model_strip(curve.size(), [&](size_t i) { return curve[i]; }, false, outline);
      if (mode == AreaMode::boundary)
        for (const auto& curve : cache.curves)
          model_strip(curve.size(), [&](size_t i) { return curve[i]; }, false, outline);
      return false;
    }
    return false;
  }

  // A grid of points stored row by row (quad mesh, evaluated NURBS surface):
  // filled as quads split by the diagonal from their first corner, or its
  // grid lines drawn once each. Every point is transformed (and lit) once.
  template <class At, class NAt>
  bool grid(const State& s, AreaMode mode, bool edges, const ColourTable::Pattern* outline, int cols,
            int rows, At at, bool with_normals, NAt nat) {
    const size_t count = static_cast<size_t>(cols) * rows;
    std::vector<Projected>& g = grid_scratch;
    g.resize(count);
    const bool shaded = raster && mode == AreaMode::filled && lit(s);
    const bool gouraud = shaded && with_normals && s.interpolation_method != interpolation::none;
    for (size_t i = 0; i < count; ++i) {
      Vec3d p = at(i);
      project_into(g[i], p, gouraud && finite(p) ? shade(s, world_of(p), world_normal(nat(i))) : s.surface_colour);
    }
    if (mode == AreaMode::filled) {
      for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < cols; ++c) {
          const size_t i0 = static_cast<size_t>(r) * cols + c, i1 = i0 + 1, i2 = i0 + cols + 1, i3 = i0 + cols;
          if (!g[i0].finite || !g[i1].finite || !g[i2].finite || !g[i3].finite) continue;
          const Vec3d p0 = at(i0), p1 = at(i1), p2 = at(i2), p3 = at(i3);
          const Projected *q0 = &g[i0], *q1 = &g[i1], *q2 = &g[i2], *q3 = &g[i3];
          Projected flat[4];
          if (shaded && !gouraud) {
            // Flat: one colour for the quad from its mean normal (or its own).
            Vec3d normal{0, 0, 0};
            if (with_normals) normal = nat(i0) + nat(i1) + nat(i2) + nat(i3);
            if (!(dot(normal, normal) > 0)) {
              const Vec3d q[4] = {p0, p1, p2, p3};
              normal = newell(4, [&](size_t k) { return q[k]; });
            }
            Colour col = shade(s, world_of(0.25 * (p0 + p1 + p2 + p3)), world_normal(normal));
            const Projected* corners[4] = {q0, q1, q2, q3};
            for (int k = 0; k < 4; ++k) {
              flat[k] = *corners[k];
              set_colour(flat[k], col);
            }
            q0 = &flat[0], q1 = &flat[1], q2 = &flat[2], q3 = &flat[3];
          }
          if (!zero_area(p0, p1, p2) && triangle(*q0, *q1, *q2) && !raster) return true;
          if (!zero_area(p0, p2, p3) && triangle(*q0, *q2, *q3) && !raster) return true;
        }
      if (!edges) return false;
    }
    // Grid lines: every row, then every column.
    for (int r = 0; r < rows; ++r)
      if (strip(
              static_cast<size_t>(cols), [&](size_t c) -> const Projected& { return g[static_cast<size_t>(r) * cols + c]; },
              false, outline))
        return true;
    for (int c = 0; c < cols; ++c)
      if (strip(static_cast<size_t>(rows), [&](size_t r) -> const Projected& { return g[r * cols + c]; }, false, outline))
        return true;
    return false;
  }

  std::vector<Projected> grid_scratch, polygon_scratch;
  std::vector<std::unique_ptr<ElementScratch>> scratches;

  // ---- traversal ---------------------------------------------------------

  void run(StructureId id, State s, int depth) {
    const Structures::Reader elements = r.store_.reader(id);
    const long n = elements.size();
    matrices_valid = false;
    // One scratch per execute depth, kept for the whole traversal: its point lists are
    // allocated once, not once per structure.
    if (scratches.size() <= static_cast<size_t>(depth)) scratches.resize(depth + 1);
    if (!scratches[depth]) scratches[depth] = std::make_unique<ElementScratch>();
    ElementScratch& scratch = *scratches[depth];
    for (long pos = 1; pos <= n; ++pos) {
      if ((cull_rows || row_work) && passes_band(elements, pos, s)) continue;
      const Element* e = elements.get(pos, scratch);
      if (!e) break;
      if (is_primitive(*e)) {
        if (raster) {
          primitive(s, *e);
        } else if (eligible(s) && primitive(s, *e)) {
          PickPath path = stack;
          path.push_back({id, pos, s.pick_id});
          hit = std::move(path);
        }
        continue;
      }
      std::visit([&](const auto& el) { apply_element(id, pos, s, el, depth); }, *e);
    }
  }

  template <class T>
  void apply_element(StructureId, long, State& s, const T& el, int) {
    using E = std::decay_t<T>;
    if constexpr (std::is_same_v<E, ViewIndex>) {
      s.view_index = el.index;
      matrices_valid = false;
    } else if constexpr (std::is_same_v<E, EdgeFlag>) {
      s.edge_flag = el.on;
    } else if constexpr (std::is_same_v<E, AddNames>) {
      for (long x : el.names) set_add(s.names, x);
    } else if constexpr (std::is_same_v<E, RemoveNames>) {
      for (long x : el.names) set_remove(s.names, x);
    } else if constexpr (std::is_same_v<E, PickId>) {
      s.pick_id = el.id;
    } else if constexpr (std::is_same_v<E, LineColour>) {
      s.line_colour = el.colour;
    } else if constexpr (std::is_same_v<E, SurfaceColour>) {
      s.surface_colour = el.colour;
    } else if constexpr (std::is_same_v<E, EdgeColour>) {
      s.edge_colour = el.colour;
    } else if constexpr (std::is_same_v<E, MarkerType>) {
      s.marker_type = el.type;
    } else if constexpr (std::is_same_v<E, MarkerScale>) {
      s.marker_scale = std::isfinite(el.scale) ? el.scale : 1.0;
    } else if constexpr (std::is_same_v<E, MarkerColour>) {
      s.marker_colour = el.colour;
    } else if constexpr (std::is_same_v<E, InteriorStyle>) {
      s.interior_style = el.style;
    } else if constexpr (std::is_same_v<E, ReflectionModel>) {
      s.reflection_model = el.model;
    } else if constexpr (std::is_same_v<E, SurfaceInterpolation>) {
      s.interpolation_method = el.method;
    } else if constexpr (std::is_same_v<E, LightState>) {
      for (int x : el.on) set_add(s.lights_on, x);
      for (int x : el.off) set_remove(s.lights_on, x);
    } else if constexpr (std::is_same_v<E, SurfaceCharacteristics>) {
      s.curves = el;
    } else if constexpr (std::is_same_v<E, SurfaceApproximation>) {
      s.approximation = el;
    } else if constexpr (std::is_same_v<E, LocalTransform>) {
      if (el.compose == composition::pre_concatenate) s.local = el.matrix * s.local;
      else if (el.compose == composition::post_concatenate) s.local = s.local * el.matrix;
      else s.local = el.matrix;
      matrices_valid = false;
    } else if constexpr (std::is_same_v<E, ExecuteStructure>) {
      // Labels, line width and type, and facet culling change nothing drawn.
    }
  }

  void apply_element(StructureId id, long pos, State& s, const ExecuteStructure& el, int depth) {
    if (depth + 1 >= max_execute_depth || !r.store_.exists(el.structure)) return;
    State child = s;
    child.global = s.global * s.local;
    child.local = Matrix4::identity();
    stack.push_back({id, pos, s.pick_id});
    run(el.structure, std::move(child), depth + 1);
    stack.pop_back();
    matrices_valid = false;
  }
};

Renderer::Renderer(const Structures& store) : store_(store) {
  views_[0] = View{};
  colour_mappings_[0] = ColourMapping{};
}

bool Renderer::set_view(int index, const View& view) {
  if (index <= 0) return false;
  views_[index] = view;
  return true;
}

const View* Renderer::view(int index) const {
  auto it = views_.find(index);
  return it == views_.end() ? nullptr : &it->second;
}

bool Renderer::set_light(int index, const Light& light) {
  if (index < 1) return false;
  lights_[index] = light;
  return true;
}

void Renderer::delete_light(int index) { lights_.erase(index); }

const Light* Renderer::light(int index) const {
  auto it = lights_.find(index);
  return it == lights_.end() ? nullptr : &it->second;
}

void Renderer::set_colour_mapping(int index, const ColourMapping& mapping) {
  colour_mappings_[index] = mapping;
  if (index == 0) colour_table_.reset();
}

const ColourMapping* Renderer::colour_mapping(int index) const {
  auto it = colour_mappings_.find(index);
  return it == colour_mappings_.end() ? nullptr : &it->second;
}

const ColourTable& Renderer::colour_table() const {
  if (!colour_table_) colour_table_ = std::make_shared<ColourTable>(colour_mappings_.at(0));
  return *colour_table_;
}

pixel_t Renderer::approximate(Colour c, int x, int y) const { return colour_table().pixel(c, x, y); }

int Renderer::threads() const {
  if (threads_ > 0) return threads_;
  unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

// Threads that pay for themselves: one per so many points of a frame's primitives.
constexpr long points_per_thread = 20000;

// Band boundaries for bands of a frame of height rows: equal shares of the work that
// fell on the rows in the last frame (coverage, in buckets of stat_rows rows) when it had
// the same height, else equal heights. Every band keeps at least one row.
std::vector<int> band_rows(int bands, int height, const std::vector<long>& coverage, int coverage_height) {
  std::vector<int> rows(static_cast<size_t>(bands) + 1);
  for (int b = 0; b <= bands; ++b) rows[static_cast<size_t>(b)] = static_cast<int>(static_cast<long>(height) * b / bands);
  long total = 0;
  for (long c : coverage) total += c;
  if (coverage_height != height || total <= 0) return rows;
  long sum = 0;
  size_t bucket = 0;
  for (int b = 1; b < bands; ++b) {
    const long share = total * b / bands;
    while (bucket < coverage.size() && sum + coverage[bucket] <= share) sum += coverage[bucket++];
    const int row = static_cast<int>(std::min<size_t>(bucket * stat_rows, static_cast<size_t>(height)));
    rows[static_cast<size_t>(b)] = std::clamp(row, rows[static_cast<size_t>(b) - 1] + 1, height - (bands - b));
  }
  return rows;
}

// Runs work(0) .. work(threads - 1) at the same time, work(0) on the calling thread. The
// helpers wait at a gate until all of them run: when one cannot be started, the others
// leave without running, and the result is false (nothing ran).
bool run_on_threads(int threads, const std::function<void(int)>& work) {
  std::atomic<int> gate{0};  // 0 wait, 1 run, -1 leave
  std::vector<std::thread> helpers;
  bool started = true;
  try {
    helpers.reserve(static_cast<size_t>(threads - 1));
    for (int b = 1; b < threads; ++b)
      helpers.emplace_back([&gate, &work, b] {
        gate.wait(0);
        if (gate.load() > 0) work(b);
      });
  } catch (const std::exception&) {  // std::system_error or std::bad_alloc
    started = false;
  }
  gate.store(started ? 1 : -1);
  gate.notify_all();
  if (started) work(0);
  for (std::thread& th : helpers) th.join();
  return started;
}

}  // namespace

int Renderer::threads_for_frame() const {
  int n = threads();
  if (threads_ > 0) return n;
  // A band's thread traverses the whole network, drawing only what reaches its rows: few
  // primitives do not pay for that. On a busy machine every core is still used: a thread
  // waits for nobody but the end of the frame, and fewer threads get less of the machine.
  if (band_work_ && band_work_->points >= 0)
    n = static_cast<int>(std::min<long>(n, std::max(1L, band_work_->points / points_per_thread)));
  return n;
}

void Renderer::render(StructureId root, Frame& frame, bool clear) {
  const ColourTable& table = colour_table();
  Raster raster(frame, table);
  if (store_.exists(root) && frame.width() > 0 && frame.height() > 0) {
    // Bands of fewer rows than this are not worth a thread.
    constexpr int min_band_rows = 16;
    const int bands = std::min(threads_for_frame(), frame.height() / min_band_rows);
    // A network of few structures is drawn on one thread: each band traverses all of it, and
    // the first frame has no count of the work yet.
    constexpr long min_executes = 64;
    long executes = 0;
    if (bands > 1) {
      const Structures::Reader elements = store_.reader(root);
      ElementScratch scratch;
      for (long pos = 1; pos <= elements.size() && executes < min_executes; ++pos)
        executes += std::holds_alternative<ExecuteStructure>(*elements.get(pos, scratch));
    }
    if (bands > 1 && executes >= min_executes && render_rows(root, frame, clear, bands)) return;
    // One thread counts the work for the next frame's thread count, where there is a choice.
    if (threads() > 1 && render_rows(root, frame, clear, 1)) return;
  }
  // One thread by choice, or without the threads or the memory for the statistics: the plain
  // traversal.
  if (clear) raster.clear(background_);
  raster.reset_depth();
  if (!store_.exists(root) || frame.width() == 0 || frame.height() == 0) return;
  Traversal t(*this);
  t.raster = &raster;
  t.colours = &table;
  t.size = std::min(frame.width(), frame.height());
  t.run(root, State{}, 0);
}

// The picture in horizontal bands, one thread each: every thread traverses the whole network
// itself and draws only the rows of its band, passing over the primitives whose boxes lie
// wholly above or below it. Every band so sees the same raster calls in the same order as
// the single traversal (less calls that change nothing there), and a call drawn into a band
// changes there exactly what it changes on the whole frame: the picture is the same. The
// bands share out the work the last frame of the same height met on its rows.
bool Renderer::render_rows(StructureId root, Frame& frame, bool clear, int bands) {
  const ColourTable& table = colour_table();
  const double size = std::min(frame.width(), frame.height());
  std::vector<int> rows;
  std::vector<long> row_work;
  BandWork* bw = nullptr;
  try {
    if (!band_work_) band_work_ = std::make_shared<BandWork>();
    bw = band_work_.get();
    rows = band_rows(bands, frame.height(), bw->coverage, bw->coverage_height);
    row_work.assign(static_cast<size_t>(frame.height() / stat_rows + 2), 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Set by a thread whose traversal ran out of memory: the picture is then drawn again on
  // one thread.
  std::atomic<bool> failed{false};
  long points = 0;
  auto work = [&](int band) noexcept {
    try {
      Raster raster(frame, table, rows[static_cast<size_t>(band)], rows[static_cast<size_t>(band) + 1]);
      if (clear) raster.clear(background_);
      raster.reset_depth();
      Traversal t(*this);
      t.colours = &table;
      t.size = size;
      t.raster = &raster;
      // One band: nothing is passed over (what lies off the frame is clipped as it comes).
      t.cull_rows = bands > 1;
      t.band_top = rows[static_cast<size_t>(band)];
      t.band_bottom = rows[static_cast<size_t>(band) + 1];
      t.frame_height = frame.height();
      // Every band meets every primitive's box: one of them counts the work.
      if (band == 0) t.row_work = &row_work;
      t.run(root, State{}, 0);
      if (band == 0) points = t.points_met;
    } catch (const std::exception&) {
      failed.store(true);
    }
  };
  if (!run_on_threads(bands, work) || failed.load()) return false;
  long running = 0;
  for (long& w : row_work) w = running += w;
  row_work.pop_back();
  bw->coverage = std::move(row_work);
  bw->coverage_height = frame.height();
  bw->points = points;
  return true;
}

std::optional<PickPath> Renderer::pick_last(StructureId root, const NpcBox& box) const {
  Traversal t(*this);
  t.box = box;
  // Only NPC z in 0..1 can be hit.
  t.box.min.z = std::max(t.box.min.z, 0.0);
  t.box.max.z = std::min(t.box.max.z, 1.0);
  if (!(t.box.min.x <= t.box.max.x) || !(t.box.min.y <= t.box.max.y) || !(t.box.min.z <= t.box.max.z))
    return std::nullopt;
  t.inclusion = pick_filter_.inclusion;
  t.exclusion = pick_filter_.exclusion;
  std::sort(t.inclusion.begin(), t.inclusion.end());
  std::sort(t.exclusion.begin(), t.exclusion.end());
  if (!store_.exists(root)) return std::nullopt;
  t.run(root, State{}, 0);
  return t.hit;
}

}  // namespace view3d
