// Picking and pick markers (being filled in).
#include "modeller/view/picking.h"

int getpickid(long* id, std::optional<PickPath>* path, float) {
  *id = 0;
  path->reset();
  return 0;
}
std::optional<PickPath> pick(grobjekt**, int) { return std::nullopt; }
pick_mesh create_pick_netz(vector, float) { return {}; }
void pickmarker_insert(vector, long) {}
void pickmarker_create(unsigned long) {}
void pickmarker_delete() {}
void pickmarker_destroy(unsigned long) {}
void getpick_polygon(grobjekt*) {}
void getpick_kugel(grobjekt*) {}
void getpick_elipsoid(grobjekt*) {}
void getpick_torus(grobjekt*) {}
void getpick_block(grobjekt*) {}
void getpick_zylinder(grobjekt*) {}
void getpick_ybuffer(grobjekt*) {}
void getpick_bezier(grobjekt*) {}
void getpick_nurbs(grobjekt*) {}
void CBGetPick(Widget, XtPointer, XtPointer) {}
