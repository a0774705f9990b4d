// The modelling transform builder.
#include "platform/view3d/transform.h"

namespace view3d {

namespace {
// Matrix4 starts as the identity and acts on column vectors, so the offsets go into the last
// column.
Matrix4 translation(Vec3d t) {
  Matrix4 m;
  m.m[0][3] = t.x;
  m.m[1][3] = t.y;
  m.m[2][3] = t.z;
  return m;
}
}  // namespace

Matrix4 rotation_matrix(double ax, double ay, double az) {
  Matrix4 rx, ry, rz;
  double s = std::sin(ax), c = std::cos(ax);
  rx.m[1][1] = c; rx.m[1][2] = -s; rx.m[2][1] = s; rx.m[2][2] = c;
  s = std::sin(ay); c = std::cos(ay);
  ry.m[0][0] = c; ry.m[0][2] = s; ry.m[2][0] = -s; ry.m[2][2] = c;
  s = std::sin(az); c = std::cos(az);
  rz.m[0][0] = c; rz.m[0][1] = -s; rz.m[1][0] = s; rz.m[1][1] = c;
  return rz * ry * rx;
}

Matrix4 build_transform(Vec3d fixed, Vec3d shift, double ax, double ay, double az, Vec3d scale) {
  Matrix4 s;
  s.m[0][0] = scale.x;
  s.m[1][1] = scale.y;
  s.m[2][2] = scale.z;
  // Read from right to left. With fixed = (1, 0, 0), no shift or turn and scale 2, the point (2,
  // 0, 0) goes to 1, then 2, then 3, while the fixed point stays put.
  return translation(fixed + shift) * rotation_matrix(ax, ay, az) * s *
         translation(Vec3d{-fixed.x, -fixed.y, -fixed.z});
}

}  // namespace view3d
