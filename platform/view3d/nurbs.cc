// NURBS surface evaluation, validation and tessellation.
#include "platform/view3d/nurbs.h"

namespace view3d {

bool nurbs_valid(const NurbsSurface&, std::string* why) {
  if (why) *why = "not implemented";
  return false;
}

ParameterRange nurbs_range(const NurbsSurface&) { return {}; }

bool nurbs_point(const NurbsSurface&, double, double, Vec3d&) { return false; }

const NurbsCache& nurbs_tessellation(const NurbsSurface& s, const SurfaceApproximation&,
                                     const SurfaceCharacteristics&) {
  if (!s.cache) s.cache = std::make_shared<NurbsCache>();
  return *s.cache;
}

}  // namespace view3d
