// Wire meshes from the geometry library's patch trees: every leaf triangle as a closed polyline.
#include "modeller/view/wire_mesh.h"

#include "geometry/curvedpatch.h"
#include "geometry/polypatch.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"

namespace {

// The factor every patch of the wire meshes is built with.
constexpr float kPatchFactor = 1.0f;

float area_threshold() { return Patchweite * Patchweite; }

// Appends every leaf of the patch's trees, root trees in order, each depth
// first; a patch that could not be built draws nothing.
void list_leaves(unsigned long s, const patch& p) {
  if (p.failed) return;
  for_each_leaf(p, [s](const patchtree& t) { create_polyline(s, t.p1->pos, t.p2->pos, t.p3->pos); });
}

}  // namespace

void create_polyline(unsigned long s, vector a, vector b, vector c) {
  auto& st = structure_store();
  st.store(s, view3d::MarkerType{view3d::marker::circle});
  st.store(s, view3d::MarkerScale{3.0});
  st.store(s, view3d::MarkerColour{echo_color});
  st.store(s, view3d::Polyline{{coord(a), coord(b), coord(c), coord(a)}});
}

void polygon_calcpatches(int quad, unsigned long s, vector p1, vector p2, vector p3, vector p4) {
  polypatch p(area_threshold(), kPatchFactor, quad ? 4 : 3, p1, p2, p3, p4);
  list_leaves(s, p);
}

void kugel_calcpatches(vector m, float r, unsigned long s) {
  // A sphere is the ellipsoid with three equal radii and no turn.
  ellippatch p(area_threshold(), kPatchFactor, m, {r, r, r}, {0, 0, 0});
  list_leaves(s, p);
}

void block_calcpatches(const vector c[8], unsigned long s) {
  blockpatch p(area_threshold(), kPatchFactor, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
  list_leaves(s, p);
}

void ellip_calcpatches(vector m, vector r, vector w, unsigned long s) {
  ellippatch p(area_threshold(), kPatchFactor, m, r, w);
  list_leaves(s, p);
}

void torus_calcpatches(vector m, float R, float r, vector w, unsigned long s) {
  toruspatch p(area_threshold(), kPatchFactor, m, R, r, w);
  list_leaves(s, p);
}

void zylinder_calcpatches(vector p1, vector p2, float r1, float r2, unsigned long s) {
  zylinderpatch p(area_threshold(), kPatchFactor, p1, p2, r1, r2);
  list_leaves(s, p);
}
