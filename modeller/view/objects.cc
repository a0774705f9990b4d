// Object structures per primitive type (being filled in).
#include "modeller/view/objects.h"

#include <cmath>

float Patchweite = kPatchweiteStart;

bool set_patchweite(float value) {
  if (!std::isfinite(value) || value <= 0.0f) return false;
  Patchweite = value;
  return true;
}

#define VELMO_STUB_TYPE(name)                                        \
  void create_##name(grobjekt*, unsigned long, unsigned long) {}    \
  void aendere_##name(grobjekt*) {}
VELMO_STUB_TYPE(polygon)
VELMO_STUB_TYPE(sphere)
VELMO_STUB_TYPE(block)
VELMO_STUB_TYPE(elipsoid)
VELMO_STUB_TYPE(torus)
VELMO_STUB_TYPE(zylinder)
VELMO_STUB_TYPE(ybuffer)
VELMO_STUB_TYPE(nurbs)
VELMO_STUB_TYPE(bezier)
bool create_object(grobjekt*, unsigned long, unsigned long) { return false; }
bool aendere_object(grobjekt*) { return false; }
