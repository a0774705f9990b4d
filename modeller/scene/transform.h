// The object transform: scale about the origin, turn about a fixed point, translate.
#pragma once

#include "geometry/vektor.h"

// p := s * p; turn p about the fixed point F by the angles A (x, then y, then z, as rotation()
// of the vector library); p := p + T. The view and the scene file writer use this one function.
void transform(vector* p, float s, vector T, vector A, vector F);
