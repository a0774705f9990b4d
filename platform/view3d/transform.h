// The modelling transform builder: fixed point, shift, three angles and a scale vector.
#pragma once

#include "platform/view3d/types.h"

namespace view3d {

// Builds M = T(fixed + shift) * Rz(az) * Ry(ay) * Rx(ax) * S(scale) * T(-fixed):
// scale and turn about the fixed point (first about x, then y, then z,
// right-handed, angles in radians), then shift. A zero or negative scale
// gives a singular or mirroring matrix; that is allowed and draws as such.
Matrix4 build_transform(Vec3d fixed, Vec3d shift, double ax, double ay, double az, Vec3d scale);

// The rotation part alone: Rz(az) * Ry(ay) * Rx(ax).
Matrix4 rotation_matrix(double ax, double ay, double az);

}  // namespace view3d
