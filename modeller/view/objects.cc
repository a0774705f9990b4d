// The structure of every scene object: layout, surface primitive and wire mesh per primitive type.
#include "modeller/view/objects.h"

#include <cmath>
#include <cstdio>

#include "modeller/scene/grobjekt.h"
#include "modeller/view/layout.h"
#include "modeller/view/object_shapes.h"
#include "modeller/view/view.h"

float Patchweite = kPatchweiteStart;

namespace {

view3d::Structures& st() { return structure_store(); }

// The geometry label of a type: where its geometry starts.
long geometry_label(int type) {
  const ObjectShape* shape = object_shape(type);
  return shape ? shape->geometry_label : kGeometryLabel;
}

// Writes the geometry of obj (its surface primitive and wire mesh) at the
// element pointer of its structure, in insert mode.
void write_geometry(grobjekt& obj) {
  st().set_mode(obj.structure, view3d::EditMode::insert);
  if (const ObjectShape* shape = object_shape(obj.typ)) shape->write_geometry(obj, obj.structure);
}

bool known_type(const grobjekt* obj) { return obj && obj->grobj && gueltiger_typ(obj->typ); }

// The common create operation of every type.
void create_any(grobjekt* obj, unsigned long anknr, unsigned long nr) {
  if (!known_type(obj)) return;
  auto& store = st();
  const unsigned long s = obj->structure;
  if (!store.exists(s)) return;
  store.empty(s);
  append_element(s, view3d::AddNames{{0, obj->typ}});
  append_element(s, view3d::PickId{static_cast<long>(nr)});
  append_element(s, view3d::Label{kColourLabel});
  append_element(s, view3d::SurfaceColour{display_colour(*obj)});
  append_element(s, view3d::Label{kTransformLabel});
  append_element(s, placement(obj->scale, obj->angles, obj->translation, obj->fixpunkt));
  append_element(s, view3d::Label{kPickMarkersBegin});
  append_element(s, view3d::Label{kPickMarkersEnd});
  append_element(s, view3d::Label{geometry_label(obj->typ)});
  write_geometry(*obj);
  append_element(s, view3d::Label{kGeometryEnd});
  store.trim(s);  // complete: a scene of many objects keeps no spare room per object

  // Hang it into its parent's structure, or the root's.
  grobjekt* parent = anknr ? oliste.readobjp(anknr) : nullptr;
  unsigned long target = parent ? parent->structure : root_struct;
  append_element(target, view3d::Label{static_cast<long>(nr + kHangLabelOffset)});
  append_element(target, view3d::ExecuteStructure{s});
  un_echo(parent, parent ? parent->schnitt == 'N' : 1);
}

// The common change operation: the geometry between its label and label 9
// is drawn anew.
void change_any(grobjekt* obj) {
  if (!known_type(obj)) return;
  auto& store = st();
  const unsigned long s = obj->structure;
  store.set_pointer(s, 0);
  if (!store.remove_between_labels(s, geometry_label(obj->typ), kGeometryEnd)) return;
  write_geometry(*obj);
  store.trim(s);
  un_echo(obj, obj->schnitt == 'N');
}

}  // namespace

bool set_patchweite(float value) {
  if (!std::isfinite(value) || value <= 0.0f) return false;
  Patchweite = value;
  return true;
}

bool create_object(grobjekt* obj, unsigned long anknr, unsigned long nr) {
  if (!known_type(obj)) return false;
  create_any(obj, anknr, nr);
  return true;
}

bool aendere_object(grobjekt* obj) {
  if (!known_type(obj)) return false;
  change_any(obj);
  return true;
}

#define VELMO_OBJECT_TYPE(name, code)                                       \
  void create_##name(grobjekt* obj, unsigned long anknr, unsigned long nr) { \
    if (obj && obj->typ == code) create_any(obj, anknr, nr);                \
  }                                                                         \
  void aendere_##name(grobjekt* obj) {                                      \
    if (obj && obj->typ == code) change_any(obj);                           \
  }
VELMO_OBJECT_TYPE(polygon, TYP_POLYGON)
VELMO_OBJECT_TYPE(sphere, TYP_SPHERE)
VELMO_OBJECT_TYPE(block, TYP_BLOCK)
VELMO_OBJECT_TYPE(elipsoid, TYP_ELIPSOID)
VELMO_OBJECT_TYPE(torus, TYP_TORUS)
VELMO_OBJECT_TYPE(zylinder, TYP_ZYLINDER)
VELMO_OBJECT_TYPE(ybuffer, TYP_YBUFFER)
VELMO_OBJECT_TYPE(nurbs, TYP_NURBS)
VELMO_OBJECT_TYPE(bezier, TYP_BEZIER)
