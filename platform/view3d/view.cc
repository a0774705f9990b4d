// View orientation and view mapping matrices.
#include "platform/view3d/view.h"

namespace view3d {

namespace {
bool finite(Vec3d v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool inside_unit(double v) { return v >= 0 && v <= 1; }
}  // namespace

ViewError view_orientation(Vec3d vrp, Vec3d normal, Vec3d up, Matrix4& out) {
  if (!finite(vrp) || !finite(normal) || !finite(up)) return ViewError::not_finite;
  double ln = length(normal);
  if (!(ln > 0)) return ViewError::zero_normal;
  Vec3d n = (1 / ln) * normal;
  Vec3d u = cross(up, n);
  double lu = length(u);
  // Relative test: an up vector within ~1e-9 rad of the normal counts as parallel.
  if (!(lu > 1e-9 * length(up)) || !(lu > 0)) return ViewError::up_parallel;
  u = (1 / lu) * u;
  Vec3d v = cross(n, u);
  Matrix4 m;
  const Vec3d axes[3] = {u, v, n};
  for (int r = 0; r < 3; ++r) {
    m.m[r][0] = axes[r].x;
    m.m[r][1] = axes[r].y;
    m.m[r][2] = axes[r].z;
    m.m[r][3] = -dot(axes[r], vrp);
  }
  out = m;
  return ViewError::none;
}

ViewError view_mapping(const MappingParameters& p, ViewMapping& out) {
  const double nums[] = {p.window_min_u, p.window_min_v, p.window_max_u, p.window_max_v,
                         p.view_plane,   p.back_plane,   p.front_plane};
  for (double d : nums)
    if (!std::isfinite(d)) return ViewError::not_finite;
  if (!finite(p.viewport.min) || !finite(p.viewport.max) || !finite(p.prp))
    return ViewError::not_finite;
  if (!(p.window_min_u < p.window_max_u) || !(p.window_min_v < p.window_max_v))
    return ViewError::empty_window;
  const NpcBox& vp = p.viewport;
  if (!(vp.min.x < vp.max.x) || !(vp.min.y < vp.max.y) || !(vp.min.z <= vp.max.z) ||
      !inside_unit(vp.min.x) || !inside_unit(vp.max.x) || !inside_unit(vp.min.y) ||
      !inside_unit(vp.max.y) || !inside_unit(vp.min.z) || !inside_unit(vp.max.z))
    return ViewError::empty_viewport;
  if (p.front_plane < p.back_plane) return ViewError::front_behind_back;
  const double pu = p.prp.x, pv = p.prp.y, pn = p.prp.z;
  const double vpd = p.view_plane, B = p.back_plane, F = p.front_plane;
  if (pn == vpd) return ViewError::prp_on_view_plane;
  if (p.projection == Projection::perspective && pn >= B && pn <= F)
    return ViewError::prp_between_planes;

  // Window (on the view plane) to viewport in x and y.
  const double sx = (vp.max.x - vp.min.x) / (p.window_max_u - p.window_min_u);
  const double tx = vp.min.x - p.window_min_u * sx;
  const double sy = (vp.max.y - vp.min.y) / (p.window_max_v - p.window_min_v);
  const double ty = vp.min.y - p.window_min_v * sy;

  Matrix4 m;
  bool nearer_smaller = true;
  if (p.projection == Projection::perspective) {
    // A point projects towards the PRP onto the view plane:
    // u' = pu + (u - pu) * D / (n - pn) with D = vpd - pn; in homogeneous form
    // w = (n - pn) / D. Depth is a + b / (n - pn), fixed by back -> z min and
    // front -> z max, which keeps straight lines straight after the divide.
    const double D = vpd - pn;
    const double dB = B - pn, dF = F - pn;
    double b = 0, a = vp.min.z;
    if (F != B) {
      b = (vp.max.z - vp.min.z) / (1 / dF - 1 / dB);
      a = vp.min.z - b / dB;
    }
    m.m[0][0] = sx; m.m[0][1] = 0; m.m[0][2] = (sx * pu + tx) / D;
    m.m[0][3] = (-sx * pu * vpd - tx * pn) / D;
    m.m[1][0] = 0; m.m[1][1] = sy; m.m[1][2] = (sy * pv + ty) / D;
    m.m[1][3] = (-sy * pv * vpd - ty * pn) / D;
    m.m[2][0] = 0; m.m[2][1] = 0; m.m[2][2] = a / D; m.m[2][3] = (-a * pn + b) / D;
    m.m[3][0] = 0; m.m[3][1] = 0; m.m[3][2] = 1 / D; m.m[3][3] = -pn / D;
    // Moving towards the PRP on the visible side changes z by the sign of b*D.
    nearer_smaller = b * D < 0 || b == 0;
  } else {
    // Parallel: project along the direction from the PRP to the window centre.
    const double cu = 0.5 * (p.window_min_u + p.window_max_u);
    const double cv = 0.5 * (p.window_min_v + p.window_max_v);
    const Vec3d dop{cu - pu, cv - pv, vpd - pn};
    const double shu = -dop.x / dop.z, shv = -dop.y / dop.z;
    const double kz = F != B ? (vp.max.z - vp.min.z) / (F - B) : 0;
    m.m[0][0] = sx; m.m[0][1] = 0; m.m[0][2] = sx * shu; m.m[0][3] = -sx * shu * vpd + tx;
    m.m[1][0] = 0; m.m[1][1] = sy; m.m[1][2] = sy * shv; m.m[1][3] = -sy * shv * vpd + ty;
    m.m[2][0] = 0; m.m[2][1] = 0; m.m[2][2] = kz; m.m[2][3] = vp.min.z - B * kz;
    m.m[3][0] = 0; m.m[3][1] = 0; m.m[3][2] = 0; m.m[3][3] = 1;
    // Points further along the projection direction are further away.
    nearer_smaller = kz == 0 || dop.z * kz > 0;
  }
  out.matrix = m;
  out.nearer_is_smaller_z = nearer_smaller;
  return ViewError::none;
}

MappingParameters modeller_mapping_parameters() {
  MappingParameters p;
  p.window_min_u = -1.025;
  p.window_min_v = -1.025;
  p.window_max_u = 1.025;
  p.window_max_v = 1.025;
  p.viewport = NpcBox{};
  p.projection = Projection::perspective;
  p.prp = Vec3d{0, 0, -1};
  p.view_plane = 0;
  p.back_plane = -0.8;
  p.front_plane = 40;
  return p;
}

}  // namespace view3d
