// Picking in the 3D view: the click wait, the object pick with echo, and the point pick with its markers.
#include "modeller/view/picking.h"

#include <X11/Xlib.h>
#include <X11/cursorfont.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/transform.h"
#include "modeller/view/layout.h"
#include "modeller/view/object_shapes.h"
#include "modeller/view/view.h"

namespace {

constexpr float kPickMarkerRadius = 0.1f;
constexpr int kLongestFixedFloat = 1 + 39 + 1 + 4;

view3d::Structures& st() { return structure_store(); }

// Writes p under g's own transform into the status line.
void show_point(const grobjekt& g, vector p) {
  transform(&p, g.scale, g.translation, g.angles, g.fixpunkt);
  // Room for three of the longest floats "%0.4f" can print ("-" and 39
  // digits, the point and 4 decimals), so that no coordinate is ever cut.
  char text[3 * kLongestFixedFloat + 3];
  std::snprintf(text, sizeof text, "%0.4f;%0.4f;%0.4f", p.x, p.y, p.z);
  statuszeile(text);
}

// The point pick shared by every type: markers on points (ids -1, -2, ...),
// then, unless `mode` is none, a second click restricted to the markers.
void point_pick(grobjekt* g, const std::vector<vector>& points, SecondClick mode) {
  if (!g || points.empty()) return;
  pickmarker_create(g->structure);
  for (size_t k = 0; k < points.size(); ++k) pickmarker_insert(points[k], -static_cast<long>(k + 1));
  if (mode == SecondClick::none) {
    show_point(*g, points[0]);
  } else {
    redraw(0);
    long id = 0;
    std::optional<PickPath> path;
    set_pick_filter_inc(static_cast<int>(kPickMarkerName));
    int hit = getpickid(&id, &path, kMarkerPickAperture);
    set_pick_filter_inc(0);
    // Only markers can be hit now, so a click on the object, on another one
    // or beside everything finds nothing: the types that say so, say so.
    const long k = hit ? -id : 0;
    if (k >= 1 && k <= static_cast<long>(points.size())) {
      pickmarker_delete();
      pickmarker_insert(points[k - 1], id);
      show_point(*g, points[k - 1]);
    } else {
      pickmarker_delete();
      if (mode == SecondClick::with_message) statuszeile("Pick-Ergebnis: Kein Punkt gefunden!");
    }
  }
  redraw(1);
  pickmarker_destroy(g->structure);
}

}  // namespace

view3d::NpcBox pick_box(int x, int y, int c, float a) {
  view3d::NpcBox box;
  if (c <= 0) c = 1;
  const double px = double(x) / c, py = double(c - y) / c;
  box.min = {px - a, py - a, 0};
  box.max = {px, py, 1};
  return box;
}

int getpickid(long* id, std::optional<PickPath>* path, float aperture) {
  *id = 0;
  path->reset();
  const ViewHost& host = view_host();
  if (!host.display || !host.window || !root_struct) return 0;
  Display* d = host.display;
  Cursor cursor = XCreateFontCursor(d, XC_hand2);
  XDefineCursor(d, host.window, cursor);
  XEvent ev;
  XMaskEvent(d, ButtonPressMask, &ev);
  XUndefineCursor(d, host.window);
  XFreeCursor(d, cursor);
  // Only the left button on the drawing area picks; a press elsewhere has
  // coordinates of another window and counts as a miss.
  if (ev.xbutton.button != Button1 || ev.xbutton.window != host.window) return 0;
  XWindowAttributes wa;
  if (!XGetWindowAttributes(d, host.window, &wa)) return 0;
  const int c = std::min(wa.width, wa.height);
  std::optional<PickPath> hit = renderer->pick_last(root_struct, pick_box(ev.xbutton.x, ev.xbutton.y, c, aperture));
  if (!hit || hit->empty()) return 0;
  *id = hit->back().pick_id;
  *path = std::move(hit);
  return 1;
}

std::optional<PickPath> pick(grobjekt** out, int type) {
  long id = 0;
  std::optional<PickPath> path;
  if (!getpickid(&id, &path, kObjectPickAperture)) return std::nullopt;
  if (id <= 0) return std::nullopt;  // the frame, a light or camera marker
  grobjekt* g = oliste.readobjp(static_cast<unsigned long>(id));
  if (!g) return std::nullopt;
  if (type != 0 && g->typ != type) return std::nullopt;
  *out = g;
  echo(*path);
  return path;
}

mesh5 create_pick_netz(vector c, float r) { return sphere_mesh(c, r); }

void pickmarker_insert(vector p, long id) {
  view3d::QuadMesh q = quad_mesh(kSphereMeshSize, kSphereMeshSize, create_pick_netz(p, kPickMarkerRadius));
  auto& s = st();
  s.set_mode(pick_struct, view3d::EditMode::insert);
  s.set_pointer(pick_struct, 0);
  s.store(pick_struct, view3d::AddNames{{kPickMarkerName}});
  s.store(pick_struct, view3d::PickId{id});
  s.store(pick_struct, view3d::SurfaceColour{pick_color});
  s.store(pick_struct, q);
}

void pickmarker_create(unsigned long structure) {
  auto& s = st();
  s.set_mode(structure, view3d::EditMode::insert);
  s.set_pointer(structure, 0);
  if (s.pointer_to_label(structure, kPickMarkersBegin)) s.store(structure, view3d::ExecuteStructure{pick_struct});
}

void pickmarker_delete() { st().empty(pick_struct); }

void pickmarker_destroy(unsigned long structure) {
  pickmarker_delete();
  st().set_pointer(structure, 0);
  st().remove_between_labels(structure, kPickMarkersBegin, kPickMarkersEnd);
}

// The point pick of g when it is of kind code.
static void getpick_of(grobjekt* g, int code) {
  if (!g || g->typ != code) return;
  const PickShape shape = object_shape(code)->pick_points(*g);
  point_pick(g, shape.points, shape.mode);
}

void getpick_polygon(grobjekt* g) { getpick_of(g, TYP_POLYGON); }
void getpick_kugel(grobjekt* g) { getpick_of(g, TYP_SPHERE); }
void getpick_elipsoid(grobjekt* g) { getpick_of(g, TYP_ELIPSOID); }
void getpick_torus(grobjekt* g) { getpick_of(g, TYP_TORUS); }
void getpick_block(grobjekt* g) { getpick_of(g, TYP_BLOCK); }
void getpick_zylinder(grobjekt* g) { getpick_of(g, TYP_ZYLINDER); }
void getpick_ybuffer(grobjekt* g) { getpick_of(g, TYP_YBUFFER); }
void getpick_bezier(grobjekt* g) { getpick_of(g, TYP_BEZIER); }
void getpick_nurbs(grobjekt* g) { getpick_of(g, TYP_NURBS); }

void CBGetPick(Widget, XtPointer, XtPointer) {
  long id = 0;
  std::optional<PickPath> path;
  if (!getpickid(&id, &path, kObjectPickAperture)) {
    std::fputs("pick_id = keines getroffen \n", stderr);
    return;
  }
  grobjekt* g = id > 0 ? oliste.readobjp(static_cast<unsigned long>(id)) : nullptr;
  if (!g) return;
  if (object_shape(g->typ))
    getpick_of(g, g->typ);
  else
    std::fputs("Nicht definierter Objekttyp!\n", stderr);
}
