// View orientation and view mapping: from world coordinates to normalised projection coordinates.
#pragma once

#include "platform/view3d/types.h"

namespace view3d {

// A box in normalised projection coordinates (NPC, each axis 0..1 for the
// whole drawing area). Used for viewports, clip limits and pick volumes.
struct NpcBox {
  Vec3d min{0, 0, 0};
  Vec3d max{1, 1, 1};
};

enum class Projection { parallel, perspective };

// Error codes of view_orientation and view_mapping. The numbers are stable:
// callers print them.
enum class ViewError : int {
  none = 0,
  zero_normal = 1,          // orientation: the view plane normal has length 0
  up_parallel = 2,          // orientation: the up vector is 0 or parallel to the normal
  empty_window = 3,         // mapping: window minimum not below maximum in u or v
  empty_viewport = 4,       // mapping: viewport empty in x or y, z min above z max,
                            //          or outside the NPC cube
  prp_on_view_plane = 5,    // mapping: the projection reference point lies on the view plane
  front_behind_back = 6,    // mapping: front plane below back plane
  prp_between_planes = 7,   // mapping (perspective): PRP between back and front plane
  not_finite = 8,           // any input is NaN or infinite
};

// Computes the orientation matrix (world -> view reference coordinates u, v, n)
// from the view reference point, the view plane normal and the up vector:
// n = normal / |normal|, u = up x n / |up x n|, v = n x u, origin at vrp.
// On failure `out` is left unchanged.
ViewError view_orientation(Vec3d vrp, Vec3d normal, Vec3d up, Matrix4& out);

// Inputs of the view mapping, all in view reference coordinates.
struct MappingParameters {
  double window_min_u = 0, window_min_v = 0, window_max_u = 1, window_max_v = 1;
  NpcBox viewport;  // the default is the full NPC cube
  Projection projection = Projection::parallel;
  Vec3d prp{0.5, 0.5, 1};  // projection reference point
  double view_plane = 0;
  double back_plane = 0;
  double front_plane = 1;
};

// The result of the mapping: the matrix (view reference coordinates -> NPC in
// homogeneous form; divide by w) and the depth order it implies.
struct ViewMapping {
  Matrix4 matrix;
  // True when a point nearer to the projection reference point gets the
  // smaller NPC z. The renderer's depth test keeps the nearer fragment.
  bool nearer_is_smaller_z = false;
};

// Computes the mapping. The window on the view plane goes to the viewport's x
// and y; the back plane to the viewport's z min and the front plane to z max.
// Perspective projects towards the PRP; parallel projects along the direction
// from the PRP to the window centre. On failure `out` is left unchanged.
ViewError view_mapping(const MappingParameters& p, ViewMapping& out);

// One entry of the view table. The clip flags and limits are kept with the
// entry for its users; the renderer itself clips only where it must (at the
// eye plane, and to the frame), whatever they say.
struct View {
  Matrix4 orientation;
  ViewMapping mapping;  // identity mapping: NPC = view reference coordinates
  bool clip_xy = false;
  bool clip_back = false;
  bool clip_front = false;
  NpcBox clip_limits;
};

// The modeller's default view: reference point 0, normal (0,0,1), up (0,1,0),
// window +-1.025, full NPC cube, perspective, PRP (0,0,-1), view plane 0,
// back -0.8, front 40, no clipping.
MappingParameters modeller_mapping_parameters();

}  // namespace view3d
