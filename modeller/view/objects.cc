// The structure of every scene object: layout, surface primitive and wire mesh per primitive type.
#include "modeller/view/objects.h"

#include <cmath>
#include <cstdio>

#include "modeller/scene/grobjekt.h"
#include "modeller/view/layout.h"
#include "modeller/view/meshes.h"
#include "modeller/view/view.h"
#include "modeller/view/wire_mesh.h"
#include "platform/view3d/transform.h"

float Patchweite = kPatchweiteStart;

namespace {


// Marker sizes.
constexpr double kCylinderMarkerScale = 4.0;

view3d::Structures& st() { return structure_store(); }


// The geometry label of a type: where its geometry starts.
long geometry_label(int type) {
  if (type == TYP_NURBS) return kNurbsLabel;
  if (type == TYP_BEZIER) return kBezierLabel;
  return kGeometryLabel;
}

// Writes the geometry of obj (its surface primitive and wire mesh) at the
// element pointer of its structure, in insert mode.
void write_geometry(grobjekt& obj) {
  const unsigned long s = obj.structure;
  auto& store = st();
  store.set_mode(s, view3d::EditMode::insert);
  switch (obj.typ) {
    case TYP_POLYGON: {
      const polygon* p = obj.as_polygon();
      polygon_calcpatches(p->vier, s, p->p1, p->p2, p->p3, p->p4);
      std::vector<view3d::Coord3> contour = {coord(p->p1), coord(p->p2), coord(p->p3)};
      if (p->vier) contour.push_back(coord(p->p4));
      store.store(s, view3d::FillAreaSet{{contour}});
      break;
    }
    case TYP_SPHERE: {
      const sphere* k = obj.as_sphere();
      kugel_calcpatches(k->centre, k->radius, s);
      store.store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, sphere_mesh(k->centre, k->radius)));
      break;
    }
    case TYP_BLOCK: {
      const block* b = obj.as_block();
      block_calcpatches(b->p, s);
      view3d::FaceSet f;
      for (const vector& c : b->p) f.vertices.push_back(coord(c));
      f.faces = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
      store.store(s, f);
      break;
    }
    case TYP_ELIPSOID: {
      const elipsoid* e = obj.as_elipsoid();
      ellip_calcpatches(e->m, e->r, e->w, s);
      store.store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, ellipsoid_mesh(e->m, e->r, e->w)));
      break;
    }
    case TYP_TORUS: {
      const torus* t = obj.as_torus();
      torus_calcpatches(t->centre, t->R, t->r, t->angles, s);
      store.store(s, quad_mesh(kTorusMeshSize, kTorusMeshSize, torus_mesh(t->centre, t->R, t->r, t->angles)));
      break;
    }
    case TYP_ZYLINDER: {
      const zylinder* z = obj.as_zylinder();
      zylinder_calcpatches(z->p1, z->p2, z->r1, z->r2, s);
      store.store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, cylinder_mesh(z->p1, z->p2, z->r1, z->r2)));
      store.store(s, view3d::Label{kCylinderMarkerLabel});
      store.store(s, view3d::MarkerType{view3d::marker::cross});
      store.store(s, view3d::MarkerScale{kCylinderMarkerScale});
      store.store(s, view3d::MarkerColour{echo_color});
      store.store(s, view3d::Markers{{coord(z->p1), coord(z->p2)}});
      break;
    }
    case TYP_YBUFFER: {
      const ybuffer* y = obj.as_ybuffer();
      unsigned long count = (y->heights && y->nx && y->ny <= ~0UL / y->nx) ? y->nx * y->ny : 0;
      std::vector<mesh_vertex> mesh = ybuffer_mesh(y->p1, y->p2, y->p4, y->nx, y->ny, y->heights, count);
      if (mesh.empty()) break;  // fewer than 2 x 2 heights: nothing to draw
      store.store(s, quad_mesh(static_cast<int>(y->nx), static_cast<int>(y->ny), mesh));
      break;
    }
    case TYP_NURBS: {
      const nurbs* n = obj.as_nurbs();
      store.store(s, view3d::SurfaceCharacteristics{view3d::surface_curves::isoparametric,
                                                    view3d::surface_curves::placement_per_span,
                                                    n->uapprox, n->vapprox});
      store.store(s, view3d::SurfaceApproximation{view3d::approximation::constant_between_knots,
                                                  double(n->uapprox), double(n->vapprox)});
      view3d::NurbsSurface surf;
      surf.rational = true;
      surf.u_order = n->uorder;
      surf.v_order = n->vorder;
      // Knot arrays hold their count in element 0; never read past it.
      if (n->uknots) surf.u_knots.assign(n->uknots + 1, n->uknots + 1 + knot_count(n->uknots));
      if (n->vknots) surf.v_knots.assign(n->vknots + 1, n->vknots + 1 + knot_count(n->vknots));
      surf.cols = static_cast<int>(n->nu);
      surf.rows = static_cast<int>(n->nv);
      if (n->points && n->nu && n->nv <= ~0UL / n->nu)
        for (unsigned long i = 0; i < n->nu * n->nv; ++i)
          surf.points.push_back({n->points[i].x, n->points[i].y, n->points[i].z, n->points[i].w});
      store.store(s, surf);
      break;
    }
    case TYP_BEZIER: {
      const bezier* b = obj.as_bezier();
      // Counts below 1 would ask for a negative number of curves.
      int uc = b->u > 1 ? static_cast<int>(b->u - 1) : 0;
      int vc = b->v > 1 ? static_cast<int>(b->v - 1) : 0;
      store.store(s, view3d::SurfaceCharacteristics{view3d::surface_curves::isoparametric,
                                                    view3d::surface_curves::placement_uniform, uc, vc});
      store.store(s, view3d::SurfaceApproximation{view3d::approximation::constant_between_knots,
                                                  double(uc), double(vc)});
      view3d::NurbsSurface surf;
      surf.rational = false;
      surf.u_order = surf.v_order = 4;
      surf.u_knots = surf.v_knots = {0, 0, 0, 0, 1, 1, 1, 1};
      surf.cols = surf.rows = 4;
      for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) surf.points.push_back({b->patch[c][r].x, b->patch[c][r].y, b->patch[c][r].z, 1});
      store.store(s, surf);
      break;
    }
    default:
      break;
  }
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
  view3d::LocalTransform t;
  t.matrix = view3d::build_transform({obj->fixpunkt.x, obj->fixpunkt.y, obj->fixpunkt.z},
                                     {obj->translation.x, obj->translation.y, obj->translation.z},
                                     obj->angles.x, obj->angles.y, obj->angles.z,
                                     {obj->scale, obj->scale, obj->scale});
  append_element(s, t);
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
