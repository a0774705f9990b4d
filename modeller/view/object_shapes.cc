// The nine object kinds in the view: each kind's geometry and pick points, and the table of them.
#include "modeller/view/object_shapes.h"

#include "modeller/scene/grobjekt.h"
#include "modeller/view/layout.h"
#include "modeller/view/meshes.h"
#include "modeller/view/view.h"
#include "modeller/view/wire_mesh.h"

namespace {

// Marker sizes.
constexpr double kCylinderMarkerScale = 4.0;

view3d::Structures& st() { return structure_store(); }

// ---- polygon: its fill area over the corners ----

void polygon_geometry(const grobjekt& g, unsigned long s) {
  const polygon* p = g.as_polygon();
  polygon_calcpatches(p->vier, s, p->p1, p->p2, p->p3, p->p4);
  std::vector<view3d::Coord3> contour = {coord(p->p1), coord(p->p2), coord(p->p3)};
  if (p->vier) contour.push_back(coord(p->p4));
  st().store(s, view3d::FillAreaSet{{contour}});
}

PickShape polygon_points(const grobjekt& g) {
  const polygon* p = g.as_polygon();
  PickShape shape{{p->p1, p->p2, p->p3}, SecondClick::with_message};
  if (p->vier) shape.points.push_back(p->p4);
  return shape;
}

// ---- sphere: a 5 x 5 mesh, picked at its centre ----

void sphere_geometry(const grobjekt& g, unsigned long s) {
  const sphere* k = g.as_sphere();
  kugel_calcpatches(k->centre, k->radius, s);
  st().store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, sphere_mesh(k->centre, k->radius)));
}

PickShape sphere_points(const grobjekt& g) { return {{g.as_sphere()->centre}, SecondClick::none}; }

// ---- block: a face set of its six faces, picked at its corners ----

void block_geometry(const grobjekt& g, unsigned long s) {
  const block* b = g.as_block();
  block_calcpatches(b->p, s);
  view3d::FaceSet f;
  for (const vector& c : b->p) f.vertices.push_back(coord(c));
  f.faces = {{0, 1, 5, 4}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}, {0, 3, 2, 1}, {4, 5, 6, 7}};
  st().store(s, f);
}

PickShape block_points(const grobjekt& g) {
  const block* b = g.as_block();
  return {std::vector<vector>(b->p, b->p + 8), SecondClick::with_message};
}

// ---- ellipsoid: a 5 x 5 mesh, picked at its centre ----

void elipsoid_geometry(const grobjekt& g, unsigned long s) {
  const elipsoid* e = g.as_elipsoid();
  ellip_calcpatches(e->m, e->r, e->w, s);
  st().store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, ellipsoid_mesh(e->m, e->r, e->w)));
}

PickShape elipsoid_points(const grobjekt& g) { return {{g.as_elipsoid()->m}, SecondClick::none}; }

// ---- torus: a 7 x 7 mesh, picked at its centre ----

void torus_geometry(const grobjekt& g, unsigned long s) {
  const torus* t = g.as_torus();
  torus_calcpatches(t->centre, t->R, t->r, t->angles, s);
  st().store(s, quad_mesh(kTorusMeshSize, kTorusMeshSize, torus_mesh(t->centre, t->R, t->r, t->angles)));
}

PickShape torus_points(const grobjekt& g) { return {{g.as_torus()->centre}, SecondClick::none}; }

// ---- cylinder or cone: a 5 x 5 mesh and cross markers on both axis ends, picked there ----

void zylinder_geometry(const grobjekt& g, unsigned long s) {
  const zylinder* z = g.as_zylinder();
  auto& store = st();
  zylinder_calcpatches(z->p1, z->p2, z->r1, z->r2, s);
  store.store(s, quad_mesh(kSphereMeshSize, kSphereMeshSize, cylinder_mesh(z->p1, z->p2, z->r1, z->r2)));
  store.store(s, view3d::Label{kCylinderMarkerLabel});
  store.store(s, view3d::MarkerType{view3d::marker::cross});
  store.store(s, view3d::MarkerScale{kCylinderMarkerScale});
  store.store(s, view3d::MarkerColour{echo_color});
  store.store(s, view3d::Markers{{coord(z->p1), coord(z->p2)}});
}

PickShape zylinder_points(const grobjekt& g) {
  const zylinder* z = g.as_zylinder();
  return {{z->p1, z->p2}, SecondClick::with_message};
}

// ---- height field: a mesh of its heights (none below 2 x 2), picked at its corners ----

void ybuffer_geometry(const grobjekt& g, unsigned long s) {
  const ybuffer* y = g.as_ybuffer();
  unsigned long count = (y->heights && y->nx && y->ny <= ~0UL / y->nx) ? y->nx * y->ny : 0;
  std::vector<mesh_vertex> mesh = ybuffer_mesh(y->p1, y->p2, y->p4, y->nx, y->ny, y->heights, count);
  if (mesh.empty()) return;  // fewer than 2 x 2 heights: nothing to draw
  st().store(s, quad_mesh(static_cast<int>(y->nx), static_cast<int>(y->ny), mesh));
}

PickShape ybuffer_points(const grobjekt& g) {
  const ybuffer* y = g.as_ybuffer();
  return {{y->p1, y->p2, y->p3, y->p4}, SecondClick::with_message};
}

// ---- NURBS surface: its surface with isoparametric curves, picked at its control points ----

void nurbs_geometry(const grobjekt& g, unsigned long s) {
  const nurbs* n = g.as_nurbs();
  auto& store = st();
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
}

PickShape nurbs_points(const grobjekt& g) {
  const nurbs* n = g.as_nurbs();
  PickShape shape{{}, SecondClick::without_message};
  if (!n->points || n->nu == 0 || n->nv > ~0UL / n->nu) return shape;
  for (unsigned long i = 0; i < n->nu * n->nv; ++i)
    shape.points.push_back({n->points[i].x, n->points[i].y, n->points[i].z});
  return shape;
}

// ---- Bezier patch: a bicubic surface with isoparametric curves, picked at its control
// points ----

void bezier_geometry(const grobjekt& g, unsigned long s) {
  const bezier* b = g.as_bezier();
  auto& store = st();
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
}

PickShape bezier_points(const grobjekt& g) {
  const bezier* b = g.as_bezier();
  // Marker -(4k + j + 1) is control point [j][k]: the first index runs fastest.
  PickShape shape{{}, SecondClick::without_message};
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < 4; ++j) shape.points.push_back(b->patch[j][k]);
  return shape;
}

constexpr ObjectShape kShapes[] = {
    {TYP_POLYGON, kGeometryLabel, polygon_geometry, polygon_points},
    {TYP_SPHERE, kGeometryLabel, sphere_geometry, sphere_points},
    {TYP_BLOCK, kGeometryLabel, block_geometry, block_points},
    {TYP_ELIPSOID, kGeometryLabel, elipsoid_geometry, elipsoid_points},
    {TYP_TORUS, kGeometryLabel, torus_geometry, torus_points},
    {TYP_ZYLINDER, kGeometryLabel, zylinder_geometry, zylinder_points},
    {TYP_YBUFFER, kGeometryLabel, ybuffer_geometry, ybuffer_points},
    {TYP_NURBS, kNurbsLabel, nurbs_geometry, nurbs_points},
    {TYP_BEZIER, kBezierLabel, bezier_geometry, bezier_points},
};

}  // namespace

const ObjectShape* object_shape(int code) {
  for (const ObjectShape& s : kShapes)
    if (s.code == code) return &s;
  return nullptr;
}
