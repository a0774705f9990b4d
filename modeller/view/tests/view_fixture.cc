// Shared set-up of the view tests.
#include "modeller/view/tests/view_fixture.h"

#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"
#include "modeller/view/objects.h"
#include "modeller/view/scene_view.h"

namespace viewtest {

std::vector<std::string> status;
std::vector<std::string> errors;

// DrawareaData and lichton are set before create_structure because that call reads both: the world
// transform comes from DrawareaData, and a non-zero lichton would insert shading elements into the
// new root.
void reset_view_scene() {
  connect_scene_view();
  oliste.destroy();
  aktuelle_szene.records.clear();
  kameradialogs = {};
  AmbDialog = {};
  DrawareaData_init(1.0f, {}, {}, {}, 100, 0.1f, -1.0f);
  Patchweite = kPatchweiteStart;
  lichton = 0;
  status.clear();
  errors.clear();
  // Starts from a copy of the current host, so display and window stay as they are and just the
  // two text callbacks change.
  ViewHost host = view_host();
  host.show_status = [](const char* t) { status.push_back(t); };
  host.show_error = [](const char* t) { errors.push_back(t); };
  set_view_host(host);
  create_structure();
}

grobjekt* add_object(int type, unsigned long parent, char cut) {
  ank_grobjekt(type, parent, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, cut, 0, {}, {});
  return oliste.getaktuell();
}

grobjekt* add_sphere(vector m, float r, unsigned long parent, char cut) {
  // ank_sphere takes no object pointer, so the object has to be appended first.
  add_object(TYP_SPHERE, parent, cut);
  return ank_sphere(r, 0, 0, m);
}

grobjekt* add_polygon(int vier, vector p1, vector p2, vector p3, vector p4, unsigned long parent) {
  add_object(TYP_POLYGON, parent, 'N');
  return ank_polygon(vier, p1, p2, p3, p4);
}

std::vector<std::string> kinds(unsigned long s, long a, long b) {
  std::vector<std::string> out;
  for (long i = a; i <= b; ++i) {
    // A position without an element yields "-", which keeps the result at b - a + 1 entries; a > b
    // gives an empty list.
    const view3d::Element* e = structure_store().at(s, i);
    out.push_back(e ? view3d::kind_name(*e) : "-");
  }
  return out;
}

long label_position(unsigned long s, long value) {
  // Positions count from 1, which leaves 0 free to mean that no label matched.
  for (long i = 1; i <= structure_store().size(s); ++i) {
    const auto* l = std::get_if<view3d::Label>(structure_store().at(s, i));
    if (l && l->value == value) return i;
  }
  return 0;
}

view3d::Colour shown_colour(const grobjekt* g) {
  long p = label_position(g->structure, 1);
  return element<view3d::SurfaceColour>(g->structure, p + 1).colour;
}

}  // namespace viewtest
