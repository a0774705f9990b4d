// The object transform shared by the view, the picking and the scene file writer.
#include "modeller/scene/transform.h"

// Places points by scale, turn and translation, either directly through ObjectTransform or through
// a matrix and offset in double that can be folded with others and round to float only in apply().
void transform(vector* p, float s, vector T, vector A, vector F) { *p = ObjectTransform(s, T, A, F).apply(*p); }

namespace {
// out must not be a or b: it is written while they are still read.
void multiply(const double a[3][3], const double b[3][3], double out[3][3]) {
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) out[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
}
}  // namespace

ObjectAffine ObjectAffine::of(float s, vector T, vector A, vector F) {
  const turn r(A);
  const double rx[3][3] = {{1, 0, 0}, {0, r.kx, -r.sx}, {0, r.sx, r.kx}};
  const double ry[3][3] = {{r.ky, 0, r.sy}, {0, 1, 0}, {-r.sy, 0, r.ky}};
  const double rz[3][3] = {{r.kz, -r.sz, 0}, {r.sz, r.kz, 0}, {0, 0, 1}};
  ObjectAffine a;
  double yx[3][3];
  // The x turn acts first, so it stands rightmost.
  multiply(ry, rx, yx);
  multiply(rz, yx, a.m);
  const double f[3] = {F.x, F.y, F.z};
  const double tr[3] = {T.x, T.y, T.z};
  for (int i = 0; i < 3; ++i) {
    a.t[i] = f[i] + tr[i];
    for (int j = 0; j < 3; ++j) a.t[i] -= a.m[i][j] * f[j];
  }
  // Scaled only after t is done, since F is not scaled: with s = 2, no turn, T = 0 and F = (1, 0,
  // 0), t stays 0; a scaled m would give -1.
  for (auto& row : a.m)
    for (double& v : row) v *= s;
  return a;
}

ObjectAffine ObjectAffine::after(const ObjectAffine& outer, const ObjectAffine& inner) {
  ObjectAffine c;
  multiply(outer.m, inner.m, c.m);
  for (int i = 0; i < 3; ++i)
    c.t[i] = outer.m[i][0] * inner.t[0] + outer.m[i][1] * inner.t[1] + outer.m[i][2] * inner.t[2] + outer.t[i];
  return c;
}

vector ObjectAffine::apply(vector p) const {
  double v[3];
  for (int i = 0; i < 3; ++i) v[i] = m[i][0] * p.x + m[i][1] * p.y + m[i][2] * p.z + t[i];
  return vector(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}
