// Geometric hit tests in NPC for picking: points, segments and triangles against a box.
#pragma once

#include "platform/view3d/view.h"

namespace view3d {

// All tests count the box boundary as inside. The box must not be empty.
bool point_in_box(const Vec3d& p, const NpcBox& box);
bool segment_hits_box(const Vec3d& a, const Vec3d& b, const NpcBox& box);
bool triangle_hits_box(const Vec3d& a, const Vec3d& b, const Vec3d& c, const NpcBox& box);

}  // namespace view3d
