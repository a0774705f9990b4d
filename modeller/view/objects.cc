// The structure of every scene object: layout, surface primitive and wire mesh per primitive type.
#include "modeller/view/objects.h"

#include <cmath>
#include <cstdio>

#include <memory>
#include <variant>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/object_kinds.h"
#include "modeller/scene/transform.h"
#include "modeller/view/layout.h"
#include "modeller/view/object_shapes.h"
#include "modeller/view/view.h"

// Fills and refills the display structure of a scene object from its primitive. The public
// functions check the type code, then pass on to create_any or change_any, and both draw the shape
// through write_geometry. create_any lays down a fixed sequence of labelled elements and hangs the
// structure into its parent's or the root's. change_any relies on those labels: it cuts out the
// part between the geometry label and the end label and writes it anew, so the pick id, colour,
// transform and attached objects stay.
float Patchweite = kPatchweiteStart;

namespace {

view3d::Structures& st() { return structure_store(); }

// The geometry label of a type: where its geometry starts.
long geometry_label(int type) {
  const ObjectShape* shape = object_shape(type);
  return shape ? shape->geometry_label : kGeometryLabel;
}

// The inverse of a placement (m p + t), or false when m is singular (a scale of 0).
bool invert(const ObjectAffine& a, ObjectAffine* out) {
  const double (*m)[3] = a.m;
  const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                     m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                     m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (!std::isfinite(det) || det == 0.0) return false;
  double (*r)[3] = out->m;
  r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) / det;
  r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det;
  r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det;
  r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) / det;
  r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det;
  r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det;
  r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) / det;
  r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det;
  r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det;
  for (int i = 0; i < 3; ++i) out->t[i] = -(r[i][0] * a.t[0] + r[i][1] * a.t[1] + r[i][2] * a.t[2]);
  return true;
}

// The coordinates of the elements first..last of structure s mapped by inv: points (a
// homogeneous point's translation weighted by its w), and normals by the transpose of the
// forward map, so that the forward map's normal transform brings them back.
void unplace_elements(unsigned long s, long first, long last, const ObjectAffine& inv, const ObjectAffine& fwd) {
  auto point = [&](view3d::Coord3& c, double w = 1.0) {
    const double p[3] = {c.x, c.y, c.z};
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = inv.m[i][0] * p[0] + inv.m[i][1] * p[1] + inv.m[i][2] * p[2] + inv.t[i] * w;
    c = {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])};
  };
  auto normal = [&](view3d::Coord3& c) {
    const double n[3] = {c.x, c.y, c.z};
    double q[3];
    for (int i = 0; i < 3; ++i) q[i] = fwd.m[0][i] * n[0] + fwd.m[1][i] * n[1] + fwd.m[2][i] * n[2];
    c = {static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2])};
  };
  auto& store = st();
  for (long i = first; i <= last; ++i) {
    const view3d::Element* at = store.at(s, i);
    if (!at) continue;
    view3d::Element e = *at;
    bool mapped = true;
    if (auto* l = std::get_if<view3d::Polyline>(&e)) {
      for (auto& c : l->points) point(c);
    } else if (auto* k = std::get_if<view3d::Markers>(&e)) {
      for (auto& c : k->points) point(c);
    } else if (auto* f = std::get_if<view3d::FillAreaSet>(&e)) {
      for (auto& contour : f->contours)
        for (auto& c : contour) point(c);
    } else if (auto* f = std::get_if<view3d::FaceSet>(&e)) {
      for (auto& c : f->vertices) point(c);
      for (auto& n : f->normals) normal(n);
    } else if (auto* q = std::get_if<view3d::QuadMesh>(&e)) {
      for (auto& c : q->points) point(c);
      for (auto& n : q->normals) normal(n);
    } else if (auto* n = std::get_if<view3d::NurbsSurface>(&e)) {
      for (auto& c4 : n->points) {
        view3d::Coord3 c{c4.x, c4.y, c4.z};
        point(c, c4.w);
        c4 = {c.x, c.y, c.z, c4.w};
      }
      n->cache.reset();
    } else {
      mapped = false;
    }
    if (!mapped) continue;
    store.set_pointer(s, i);
    store.set_mode(s, view3d::EditMode::replace);
    store.store(s, std::move(e));
  }
  store.set_pointer(s, last);
  store.set_mode(s, view3d::EditMode::insert);
}

// Writes the geometry of obj (its surface primitive and wire mesh) at the element pointer of
// its structure, in insert mode, as the scene file holds it placed by the object's own
// transform (the one its structure shows after label 2): the kind's primitive placed by that
// transform (placed_primitive: points moved, lengths and angles as the writer writes them, its
// four decimals) is drawn through the transform's inverse, so that the structure's transform
// brings it to where the file puts it. A sphere's mesh thus keeps no turn that the file cannot
// hold, a placed height field keeps its heights as the file does, and the wire mesh is as fine
// on the placed object as after the file is opened again. An own transform that is the
// identity, or singular, draws the primitive as it is.
void write_geometry(grobjekt& obj, float scale, vector angles, vector translation, vector fixed) {
  const ObjectShape* shape = object_shape(obj.typ);
  if (!shape) return;
  const unsigned long s = obj.structure;
  st().set_mode(s, view3d::EditMode::insert);
  const bool identity = scale == 1.0f && angles.x == 0.0f && angles.y == 0.0f && angles.z == 0.0f &&
                        translation.x == 0.0f && translation.y == 0.0f && translation.z == 0.0f;
  const ObjectAffine forward = ObjectAffine::of(scale, translation, angles, fixed);
  ObjectAffine inverse;
  std::unique_ptr<virgrobj> placed;
  if (!identity && invert(forward, &inverse))
    placed.reset(placed_primitive(obj, ObjectTransform(scale, translation, angles, fixed)));
  if (!placed) {
    shape->write_geometry(obj, s);
    return;
  }
  // A stand-in of the object that holds the placed primitive (the shapes read nothing else).
  grobjekt stand_in(nullptr, obj.typ, obj.nr, 0, obj.red, obj.green, obj.blue, obj.Eng, obj.Mat, obj.Spg,
                    obj.Dur, obj.Dif, obj.Spc, obj.Hig, obj.Vel, obj.schnitt, obj.covernr, obj.fixpunkt,
                    obj.angles);
  delete stand_in.grobj;
  stand_in.grobj = placed.release();
  const long first = st().pointer(s) + 1;
  shape->write_geometry(stand_in, s);
  const long last = st().pointer(s);
  unplace_elements(s, first, last, inverse, forward);
}

void write_geometry(grobjekt& obj) {
  write_geometry(obj, obj.scale, obj.angles, obj.translation, obj.fixpunkt);
}

// write_geometry uses the typed primitive pointers without a null test, so this check has to come
// before it.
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

// The geometry between obj's geometry label and label 9 drawn anew, placed by the own
// transform given; false when obj's structure holds no such span.
bool redraw_geometry(grobjekt* obj, float scale, vector angles, vector translation, vector fixed) {
  if (!known_type(obj)) return false;
  auto& store = st();
  const unsigned long s = obj->structure;
  store.set_pointer(s, 0);
  if (!store.remove_between_labels(s, geometry_label(obj->typ), kGeometryEnd)) return false;
  write_geometry(*obj, scale, angles, translation, fixed);
  store.trim(s);
  return true;
}

// The common change operation: the geometry between its label and label 9
// is drawn anew.
void change_any(grobjekt* obj) {
  if (!redraw_geometry(obj, obj->scale, obj->angles, obj->translation, obj->fixpunkt)) return;
  un_echo(obj, obj->schnitt == 'N');
}

}  // namespace

void place_geometry(grobjekt* obj, float scale, vector angles, vector translation, vector fixed) {
  redraw_geometry(obj, scale, angles, translation, fixed);
}

bool set_patchweite(float value) {
  // NaN needs the isfinite test, since the comparison NaN <= 0 is false and would let it through.
  if (!std::isfinite(value) || value <= 0.0f) return false;
  Patchweite = value;
  return true;
}

// Tests the type itself because create_any returns nothing to tell a refusal by.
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

// Generates the create and change functions of one type. A null object or one of another type is
// ignored, so a wrong pairing writes nothing.
#define VELMO_OBJECT_TYPE(name, code)                                       \
  void create_##name(grobjekt* obj, unsigned long anknr, unsigned long nr) { \
    if (obj && obj->typ == code) create_any(obj, anknr, nr);                \
  }                                                                         \
  void aendere_##name(grobjekt* obj) {                                      \
    if (obj && obj->typ == code) change_any(obj);                           \
  }
// A new type needs an entry here, its declarations in the header and a case in write_geometry.
VELMO_OBJECT_TYPE(polygon, TYP_POLYGON)
VELMO_OBJECT_TYPE(sphere, TYP_SPHERE)
VELMO_OBJECT_TYPE(block, TYP_BLOCK)
VELMO_OBJECT_TYPE(elipsoid, TYP_ELIPSOID)
VELMO_OBJECT_TYPE(torus, TYP_TORUS)
VELMO_OBJECT_TYPE(zylinder, TYP_ZYLINDER)
VELMO_OBJECT_TYPE(ybuffer, TYP_YBUFFER)
VELMO_OBJECT_TYPE(nurbs, TYP_NURBS)
VELMO_OBJECT_TYPE(bezier, TYP_BEZIER)
