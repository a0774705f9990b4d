// NURBS surface evaluation (Cox-de Boor), validation and tessellation into grids and curves.
#include "platform/view3d/nurbs.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace view3d {

namespace {

// Most isoparametric curves drawn in one direction.
constexpr int max_curves_per_direction = 1000;

// The checks build on each other: order, count and knot count must hold before knots[order - 1]
// and knots[count] may be read. The first failure ends the test and is reported with the direction
// in front.
bool valid_knots(const std::vector<float>& knots, int order, int count, std::string* why,
                 const char* dir) {
  auto fail = [&](const std::string& what) {
    if (why) *why = std::string(dir) + ": " + what;
    return false;
  };
  // The upper limit also protects the fixed-size arrays in basis() and evaluate(), which are
  // dimensioned by nurbs_max_order.
  if (order < 2 || order > nurbs_max_order) return fail("order outside 2.." + std::to_string(nurbs_max_order));
  if (count < order) return fail("fewer control points than the order");
  if (knots.size() != static_cast<size_t>(order) + count) return fail("knot count is not order + points");
  for (size_t i = 0; i < knots.size(); ++i) {
    if (!std::isfinite(knots[i])) return fail("knot not finite");
    // Equal neighbours pass, since repeated knots are legal; they merely form empty spans, which
    // the code below skips.
    if (i > 0 && knots[i] < knots[i - 1]) return fail("knots decrease");
  }
  if (!(knots[order - 1] < knots[count])) return fail("empty parameter range");
  return true;
}

// The knot span index i with knots[i] <= t < knots[i+1] inside the range;
// t at the end of the range falls into the last non-empty span.
int find_span(const std::vector<float>& knots, int order, int count, double t) {
  int lo = order - 1, hi = count;  // range [knots[lo], knots[hi]]
  // No span starts at the end of the range, so step back over repeated knots. With order 3, 4
  // points and knots 0 0 0 1 1 1 1, t = 1 starts at i = 3 (1 to 1, empty) and ends at i = 2 (0 to
  // 1).
  if (t >= knots[hi]) {
    int i = hi - 1;
    while (i > lo && !(knots[i] < knots[i + 1])) --i;
    return i;
  }
  if (t <= knots[lo]) {
    int i = lo;
    while (i < hi - 1 && !(knots[i] < knots[i + 1])) ++i;
    return i;
  }
  // Binary search for the last i in [lo, hi-1] with knots[i] <= t.
  int a = lo, b = hi - 1;
  // The midpoint rounds up so that `a = m` makes progress: with a = 2 and b = 3, rounding down
  // would give m = 2 forever. As t lies strictly inside the range here, the span found is not
  // empty.
  while (a < b) {
    int m = (a + b + 1) / 2;
    if (knots[m] <= t) a = m;
    else b = m - 1;
  }
  return a;
}

// The `order` non-zero basis functions at t (the Cox-de Boor recursion in its
// triangular form): out[j] belongs to control point span - order + 1 + j.
void basis(const std::vector<float>& knots, int order, int span, double t, double* out) {
  double left[nurbs_max_order + 1], right[nurbs_max_order + 1];
  // Starts with the single order 1 function and raises the order in place. For order 2, knots 0 0
  // 1 1, span 1 and t = 0.25, left[1] = 0.25 and right[1] = 0.75, giving out = {0.75, 0.25}.
  out[0] = 1;
  for (int j = 1; j < order; ++j) {
    left[j] = t - knots[span + 1 - j];
    right[j] = knots[span + j] - t;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      double denom = right[r + 1] + left[j - r];
      // For a non-empty span this sum is at least the width of that span; the test below turns a
      // zero denominator into a zero term instead of a division by zero.
      double temp = denom != 0 ? out[r] / denom : 0;
      // `temp` has already taken the old out[r], so it can be overwritten; `saved` carries the
      // other share on to the next function.
      out[r] = saved + right[r + 1] * temp;
      saved = left[j - r] * temp;
    }
    out[j] = saved;
  }
}

// Parameter values of one direction: every non-empty knot span of the range
// cut into `steps` equal pieces.
std::vector<double> parameters(const std::vector<float>& knots, int order, int count, int steps) {
  std::vector<double> out;
  for (int i = order - 1; i < count; ++i) {
    double a = knots[i], b = knots[i + 1];
    if (!(a < b)) continue;
    // The end of a span is left out because the next non-empty span starts with it; the last knot
    // is added after the loop. Spans 0..1 and 1..3 with 2 steps give 0, 0.5, 1, 2, 3, that is
    // spans * steps + 1 values, the figure the grid budget relies on.
    for (int k = 0; k < steps; ++k) out.push_back(a + (b - a) * k / steps);
  }
  out.push_back(knots[count]);
  return out;
}

// Positions of the isoparametric curves of one direction.
std::vector<double> curve_positions(const std::vector<float>& knots, int order, int count, int placement,
                                    int n) {
  std::vector<double> out;
  if (n <= 0) return out;
  n = std::min(n, max_curves_per_direction);
  // Places m curves strictly between a and b, since the ends of the range are already drawn as
  // boundary: 3 curves in 0..1 lie at 0.25, 0.5 and 0.75.
  auto inside = [&](double a, double b, int m) {
    for (int k = 1; k <= m; ++k) out.push_back(a + (b - a) * k / (m + 1));
  };
  if (placement == surface_curves::placement_per_span) {
    int spans = 0;
    for (int i = order - 1; i < count; ++i)
      if (knots[i] < knots[i + 1]) ++spans;
    // Shares the curve limit among the spans: 50 curves wanted in each of 40 spans become 1000 /
    // 40 = 25. Every span keeps at least one, so beyond 1000 spans the total exceeds the limit and
    // only the point budget in nurbs_tessellation() bounds it.
    int m = std::max(1, std::min(n, max_curves_per_direction / std::max(spans, 1)));
    for (int i = order - 1; i < count; ++i)
      if (knots[i] < knots[i + 1]) inside(knots[i], knots[i + 1], m);
  } else {
    inside(knots[order - 1], knots[count], n);
  }
  return out;
}

// Clamps while still in double, because casting a huge value to int would be undefined. 2.5 gives
// 3, -3 gives 1 and 1000 gives 64.
int steps_of(double tolerance) {
  if (!std::isfinite(tolerance)) return 1;
  double s = std::round(tolerance);
  return static_cast<int>(std::clamp(s, 1.0, static_cast<double>(nurbs_max_steps_per_span)));
}

// Must count spans by the same test as parameters(), or the predicted grid size would be wrong.
int spans_of(const std::vector<float>& knots, int order, int count) {
  int n = 0;
  for (int i = order - 1; i < count; ++i)
    if (knots[i] < knots[i + 1]) ++n;
  return n;
}

// Stands in for a parameter where the surface has no point, so that grid rows and curves keep
// their regular length.
Vec3d not_a_point() {
  double nan = std::numeric_limits<double>::quiet_NaN();
  return {nan, nan, nan};
}

}  // namespace

bool nurbs_valid(const NurbsSurface& s, std::string* why) {
  if (!valid_knots(s.u_knots, s.u_order, s.cols, why, "u")) return false;
  if (!valid_knots(s.v_knots, s.v_order, s.rows, why, "v")) return false;
  if (s.points.size() != static_cast<size_t>(s.cols) * static_cast<size_t>(s.rows)) {
    if (why) *why = "point count is not cols x rows";
    return false;
  }
  // The weight is tested only for rational surfaces, as evaluate() ignores it otherwise.
  for (const Coord4& p : s.points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || (s.rational && !std::isfinite(p.w))) {
      if (why) *why = "control point not finite";
      return false;
    }
  return true;
}

// May be called on an unchecked surface: a direction whose two knots cannot be indexed keeps the
// range 0..0.
ParameterRange nurbs_range(const NurbsSurface& s) {
  ParameterRange r;
  if (s.u_order >= 1 && s.u_knots.size() > static_cast<size_t>(std::max(s.cols, s.u_order - 1)) && s.cols >= 0) {
    r.u0 = s.u_knots[s.u_order - 1];
    r.u1 = s.u_knots[s.cols];
  }
  if (s.v_order >= 1 && s.v_knots.size() > static_cast<size_t>(std::max(s.rows, s.v_order - 1)) && s.rows >= 0) {
    r.v0 = s.v_knots[s.v_order - 1];
    r.v1 = s.v_knots[s.rows];
  }
  return r;
}

namespace {
// nurbs_point for a surface already known to be valid.
bool evaluate(const NurbsSurface& s, double u, double v, Vec3d& out) {
  ParameterRange r = nurbs_range(s);
  u = std::clamp(u, r.u0, r.u1);
  v = std::clamp(v, r.v0, r.v1);
  int su = find_span(s.u_knots, s.u_order, s.cols, u);
  int sv = find_span(s.v_knots, s.v_order, s.rows, v);
  double bu[nurbs_max_order], bv[nurbs_max_order];
  basis(s.u_knots, s.u_order, su, u, bu);
  basis(s.v_knots, s.v_order, sv, v, bv);
  double x = 0, y = 0, z = 0, w = 0;
  for (int j = 0; j < s.v_order; ++j) {
    // Only order many rows and columns affect the point; order 3 in span 2 uses control points 0
    // to 2.
    int row = sv - s.v_order + 1 + j;
    for (int i = 0; i < s.u_order; ++i) {
      int col = su - s.u_order + 1 + i;
      const Coord4& p = s.points[static_cast<size_t>(row) * s.cols + col];
      double f = bu[i] * bv[j];
      // Coordinates are not multiplied by the weight, yet the sums are divided by it later.
      // Rational control points are therefore taken as already weighted: (2, 0, 0, 2) stands for x
      // = 1.
      x += f * p.x;
      y += f * p.y;
      z += f * p.z;
      w += f * (s.rational ? p.w : 1.0f);
    }
  }
  if (s.rational) {
    if (w == 0) return false;
    x /= w;
    y /= w;
    z /= w;
  }
  out = {x, y, z};
  return std::isfinite(x) && std::isfinite(y) && std::isfinite(z);
}
}  // namespace

// Validates the whole surface on every call; the tessellation checks once and then calls
// evaluate() directly.
bool nurbs_point(const NurbsSurface& s, double u, double v, Vec3d& out) {
  return nurbs_valid(s) && evaluate(s, u, v, out);
}

const NurbsCache& nurbs_tessellation(const NurbsSurface& s, const SurfaceApproximation& approx,
                                     const SurfaceCharacteristics& curves) {
  int su = steps_of(approx.u_tolerance), sv = steps_of(approx.v_tolerance);
  SurfaceCharacteristics key = curves;
  // Without isoparametric curves the other settings have no effect, so they are reset to defaults
  // and changing them does not force a rebuild.
  if (key.type != surface_curves::isoparametric) key = SurfaceCharacteristics{};
  // Compares the requested steps, not the possibly reduced ones. Knots and control points are not
  // compared, so code that changes them in place must also drop s.cache.
  if (s.cache && s.cache->steps_u == su && s.cache->steps_v == sv &&
      s.cache->curves_for.type == key.type && s.cache->curves_for.placement == key.placement &&
      s.cache->curves_for.u_count == key.u_count && s.cache->curves_for.v_count == key.v_count)
    return *s.cache;

  auto cache = std::make_shared<NurbsCache>();
  cache->steps_u = su;
  cache->steps_v = sv;
  cache->curves_for = key;
  // Stored before validation, so an invalid surface is remembered as not drawable instead of being
  // checked again on each call. Replacing the old cache ends the life of references returned
  // earlier, unless a copy of the surface still shares it.
  s.cache = cache;
  if (!nurbs_valid(s)) return *cache;

  // Keep the grid within its point budget by reducing the finer direction.
  const long spans_u = spans_of(s.u_knots, s.u_order, s.cols);
  const long spans_v = spans_of(s.v_knots, s.v_order, s.rows);
  int gu = su, gv = sv;
  // Takes one step at a time from the direction with more cells. With 10 x 10 spans and 64 steps
  // each, the loop stops at gu = 31, gv = 32: 311 * 321 = 99831 points.
  while ((spans_u * gu + 1) * (spans_v * gv + 1) > nurbs_max_grid_points && (gu > 1 || gv > 1)) {
    if (gu * spans_u >= gv * spans_v && gu > 1) --gu;
    else if (gv > 1) --gv;
    else --gu;
  }
  // Even one step per span is too many here, so the result stays not drawable.
  if ((spans_u * gu + 1) * (spans_v * gv + 1) > nurbs_max_grid_points) return *cache;

  const std::vector<double> us = parameters(s.u_knots, s.u_order, s.cols, gu);
  const std::vector<double> vs = parameters(s.v_knots, s.v_order, s.rows, gv);
  const int cols = static_cast<int>(us.size()), rows = static_cast<int>(vs.size());
  cache->grid_cols = cols;
  cache->grid_rows = rows;
  cache->points.resize(static_cast<size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      Vec3d p;
      cache->points[static_cast<size_t>(r) * cols + c] = evaluate(s, us[c], vs[r], p) ? p : not_a_point();
    }
  // Normals from the grid's differences (one-sided at the borders).
  cache->normals.resize(cache->points.size());
  auto at = [&](int r, int c) { return cache->points[static_cast<size_t>(r) * cols + c]; };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      Vec3d du = at(r, std::min(c + 1, cols - 1)) - at(r, std::max(c - 1, 0));
      Vec3d dv = at(std::min(r + 1, rows - 1), c) - at(std::max(r - 1, 0), c);
      Vec3d n = cross(du, dv);
      double l = length(n);
      // Where the grid collapses to a line or point, or a neighbour is not a number, the normal is
      // the zero vector.
      cache->normals[static_cast<size_t>(r) * cols + c] = l > 0 && std::isfinite(l) ? (1 / l) * n : Vec3d{};
    }
  // The domain boundary: v = v0, u = u1, v = v1, u = u0.
  auto row_line = [&](int r) {
    std::vector<Vec3d> line;
    for (int c = 0; c < cols; ++c) line.push_back(at(r, c));
    return line;
  };
  auto col_line = [&](int c) {
    std::vector<Vec3d> line;
    for (int r = 0; r < rows; ++r) line.push_back(at(r, c));
    return line;
  };
  // Each line runs towards increasing u or v, so the four do not join head to tail into a loop.
  cache->boundary = {row_line(0), col_line(cols - 1), row_line(rows - 1), col_line(0)};
  if (key.type == surface_curves::isoparametric) {
    // A curve at `fixed` in one direction, sampled at the grid's values of the other.
    auto curve = [&](double fixed, const std::vector<double>& along, bool fixed_is_u) {
      std::vector<Vec3d> line;
      for (double t : along) {
        Vec3d p;
        bool ok = fixed_is_u ? evaluate(s, fixed, t, p) : evaluate(s, t, fixed, p);
        line.push_back(ok ? p : not_a_point());
      }
      cache->curves.push_back(std::move(line));
    };
    std::vector<double> at_u = curve_positions(s.u_knots, s.u_order, s.cols, key.placement, key.u_count);
    std::vector<double> at_v = curve_positions(s.v_knots, s.v_order, s.rows, key.placement, key.v_count);
    // Many curves over a long grid would cost more than the surface itself:
    // keep an even selection of them within the point budget.
    const double total = static_cast<double>(at_u.size()) * vs.size() + static_cast<double>(at_v.size()) * us.size();
    if (total > nurbs_max_curve_points) {
      // Both directions shrink by the same factor. 1000 curves each way on a 2001 x 41 grid need
      // 2042000 points; the share of about 0.49 keeps 489 each, or 998538 points.
      const double share = nurbs_max_curve_points / total;
      auto thin = [share](std::vector<double>& at) {
        // Rounding down keeps the total within budget, but a direction with very few curves can
        // lose them all; the loop then does not run and never divides by zero.
        const size_t keep = static_cast<size_t>(at.size() * share);
        std::vector<double> kept;
        for (size_t i = 0; i < keep; ++i) kept.push_back(at[i * at.size() / keep]);
        at.swap(kept);
      };
      thin(at_u);
      thin(at_v);
    }
    for (double u : at_u) curve(u, vs, true);
    for (double v : at_v) curve(v, us, false);
  }
  // Set last, so every early return above leaves the cache marked as not drawable.
  cache->drawable = true;
  return *cache;
}

}  // namespace view3d
