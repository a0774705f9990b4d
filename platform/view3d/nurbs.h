// NURBS surface evaluation (Cox-de Boor), validation and the cached tessellation the renderer draws.
#pragma once

#include <string>
#include <vector>

#include "platform/view3d/elements.h"

namespace view3d {

// Limits on what one surface may cost to draw.
constexpr int nurbs_max_order = 10;
constexpr int nurbs_max_steps_per_span = 64;
constexpr long nurbs_max_grid_points = 100000;
// Isoparametric curves of one surface hold at most this many points in all.
constexpr long nurbs_max_curve_points = 1000000;

// Checks a surface before it is drawn: orders 2..nurbs_max_order, count >=
// order, knot count = order + count in each direction, knots finite and
// non-decreasing with a non-empty parameter range, cols * rows points, finite
// coordinates and weights (a zero weight is allowed: where the weighted sum
// at a parameter is zero, nurbs_point has no point there). Returns false with
// a reason in `why` (when given) for an invalid surface.
bool nurbs_valid(const NurbsSurface& s, std::string* why = nullptr);

// The parameter range [knot(order-1), knot(count)] in u and in v.
struct ParameterRange {
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
};
ParameterRange nurbs_range(const NurbsSurface& s);

// The surface point at (u, v), divided by its weight when rational. The
// parameters are clamped to the range. Returns false for an invalid surface,
// when the weight sum is zero, or when the result is not finite.
bool nurbs_point(const NurbsSurface& s, double u, double v, Vec3d& out);

// What the renderer draws for a surface under the given approximation and
// curve characteristics: a grid of points (steps per knot span =
// max(1, round(tolerance)), clamped) with normals, and the isoparametric
// curves and the domain boundary as polylines.
struct NurbsCache {
  // The inputs the cache was built for.
  int steps_u = 0, steps_v = 0;
  SurfaceCharacteristics curves_for;
  // Grid of grid_cols x grid_rows points, row by row (u along a row).
  bool drawable = false;
  int grid_cols = 0;
  int grid_rows = 0;
  std::vector<Vec3d> points;
  std::vector<Vec3d> normals;
  std::vector<std::vector<Vec3d>> boundary;  // the four domain edges
  std::vector<std::vector<Vec3d>> curves;    // isoparametric curves
};

// Returns the cached tessellation, building it (and storing it in s.cache)
// when it is missing or was built for other inputs. For an invalid surface
// the result has drawable = false.
const NurbsCache& nurbs_tessellation(const NurbsSurface& s, const SurfaceApproximation& approx,
                                     const SurfaceCharacteristics& curves);

}  // namespace view3d
