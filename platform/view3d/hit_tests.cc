// Hit tests for picking (slab clipping for segments, separating axes for triangles).
#include "platform/view3d/hit_tests.h"

#include <algorithm>
#include <cmath>

namespace view3d {

bool point_in_box(const Vec3d& p, const NpcBox& b) {
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y && p.z >= b.min.z &&
         p.z <= b.max.z;
}

bool segment_hits_box(const Vec3d& a, const Vec3d& b, const NpcBox& box) {
  double t0 = 0, t1 = 1;
  const double o[3] = {a.x, a.y, a.z};
  const double d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
  const double lo[3] = {box.min.x, box.min.y, box.min.z};
  const double hi[3] = {box.max.x, box.max.y, box.max.z};
  for (int i = 0; i < 3; ++i) {
    if (d[i] == 0) {
      if (o[i] < lo[i] || o[i] > hi[i]) return false;
      continue;
    }
    double ta = (lo[i] - o[i]) / d[i], tb = (hi[i] - o[i]) / d[i];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

// Separating axis test (box normals, triangle normal, and the nine edge cross products).
bool triangle_hits_box(const Vec3d& a, const Vec3d& b, const Vec3d& c, const NpcBox& box) {
  const Vec3d centre = 0.5 * (box.min + box.max);
  const Vec3d half = 0.5 * (box.max - box.min);
  const Vec3d v[3] = {a - centre, b - centre, c - centre};
  auto separated = [&](Vec3d axis) {
    double p0 = dot(v[0], axis), p1 = dot(v[1], axis), p2 = dot(v[2], axis);
    double r = half.x * std::fabs(axis.x) + half.y * std::fabs(axis.y) + half.z * std::fabs(axis.z);
    double mn = std::min({p0, p1, p2}), mx = std::max({p0, p1, p2});
    // A tiny relative slack keeps touching cases (boundary counts as inside).
    double eps = 1e-12 * (r + std::fabs(mn) + std::fabs(mx));
    return mn > r + eps || mx < -r - eps;
  };
  const Vec3d axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const Vec3d& ax : axes)
    if (separated(ax)) return false;
  const Vec3d e[3] = {v[1] - v[0], v[2] - v[1], v[0] - v[2]};
  Vec3d n = cross(e[0], e[1]);
  if (dot(n, n) > 0 && separated(n)) return false;
  for (const Vec3d& ed : e)
    for (const Vec3d& ax : axes) {
      Vec3d axis = cross(ed, ax);
      if (dot(axis, axis) > 0 && separated(axis)) return false;
    }
  // A degenerate triangle (a segment or a point) has no normal; the tests
  // above are then exact for it too, since its edge axes are included.
  return true;
}

}  // namespace view3d
