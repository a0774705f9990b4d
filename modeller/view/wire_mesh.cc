// Wire meshes from the geometry library's patch trees (waiting for the patch interface).
#include "modeller/view/wire_mesh.h"

#include "modeller/view/objects.h"
#include "modeller/view/view.h"

void create_polyline(unsigned long s, vector a, vector b, vector c) {
  auto& st = structure_store();
  st.store(s, view3d::MarkerType{view3d::marker::circle});
  st.store(s, view3d::MarkerScale{3.0});
  st.store(s, view3d::MarkerColour{echo_color});
  st.store(s, view3d::Polyline{{coord(a), coord(b), coord(c), coord(a)}});
}

void polygon_calcpatches(int, unsigned long, vector, vector, vector, vector) {}
void kugel_calcpatches(vector, float, unsigned long) {}
void block_calcpatches(const vector[8], unsigned long) {}
void ellip_calcpatches(vector, vector, vector, unsigned long) {}
void torus_calcpatches(vector, float, float, vector, unsigned long) {}
void zylinder_calcpatches(vector, vector, float, float, unsigned long) {}
