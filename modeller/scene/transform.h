// The object transform: scale about the origin, turn about a fixed point, translate.
#pragma once

#include "geometry/vektor.h"

// p := s * p; turn p about the fixed point F by the angles A (x, then y, then z, as rotation()
// of the vector library); p := p + T. This is what an object's scale, angles, translation and
// fixed point mean, in the scene file and for the renderer that reads it; the 3D view, the
// picking and the scene file writer all place objects (and the world) by it, in one of the
// forms below.
void transform(vector* p, float s, vector T, vector A, vector F);

// The same transform for many points: the sines and cosines of the angles are taken once,
// the arithmetic is that of transform(), bit for bit.
struct ObjectTransform {
  float s;
  vector T;
  turn R;
  vector F;
  ObjectTransform(float s, vector T, vector A, vector F) : s(s), T(T), R(A), F(F) {}
  vector apply(vector p) const { return R.apply(p * s, F) + T; }
};

// The same transform as an affine map p -> m p + t in double: m = s R, t = F + T - R F, R the
// turns of rotation() with its sines and cosines. The 3D view builds the local transform of
// every object and of the world from it; the writer composes long chains of ancestors with it.
struct ObjectAffine {
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  double t[3] = {0, 0, 0};

  static ObjectAffine of(float s, vector T, vector A, vector F);
  // outer applied after inner.
  static ObjectAffine after(const ObjectAffine& outer, const ObjectAffine& inner);
  vector apply(vector p) const;
};
