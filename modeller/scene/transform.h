// The object transform: scale about the origin, turn about a fixed point, translate.
#pragma once

#include "geometry/vektor.h"

// p := s * p; turn p about the fixed point F by the angles A (x, then y, then z, as rotation()
// of the vector library); p := p + T. The view and the scene file writer use this one function.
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
