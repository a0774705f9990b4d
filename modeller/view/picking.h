// Picking in the 3D view: waiting for the click, the object pick with echo, and the point pick with its markers.
#pragma once

#include <X11/Intrinsic.h>

#include <optional>

#include "geometry/vektor.h"
#include "modeller/view/meshes.h"
#include "platform/view3d/renderer.h"

class grobjekt;

// A pick path is view3d::PickPath: one step per structure level from the root
// down, each (structure, element, pick id in force); back() is the picked
// object's own structure (or the pick marker structure).
using view3d::PickPath;

// Apertures of the hit box, in NPC units.
inline constexpr float kObjectPickAperture = 0.02f;
inline constexpr float kMarkerPickAperture = 0.01f;

// Waits (inside the calling callback) for a mouse button press on the
// drawing area, showing the hand cursor meanwhile, and picks the last
// primitive in the hit box whose upper right corner is at the click. Returns
// 1 on a hit with *id the pick id in force and *path the path. Button 2 or 3,
// a press in another window, or a miss return 0 with *id = 0 and no path.
int getpickid(long* id, std::optional<PickPath>* path, float aperture);

// Object pick: waits for a click and finds the object whose number the pick
// id names; type 0 takes any type, otherwise only that type code. On success
// stores it in *out, shows it yellow and returns the path; else returns no
// path and leaves *out alone.
std::optional<PickPath> pick(grobjekt** out, int type);

// The name only pick markers carry: while the second click of a point pick
// is taken, the pick filter holds just this name, so that a marker is found
// even though the object's own geometry lies around it.
inline constexpr long kPickMarkerName = 99;

// The hit box of a click at pixel (x, y) in a drawing area whose smaller
// side is c pixels: its upper right corner at the click, a wide and high.
view3d::NpcBox pick_box(int x, int y, int c, float aperture);

// Computes the marker sphere of radius r around c (the sphere's mesh).
mesh5 create_pick_netz(vector c, float r);

// Adds one green marker sphere with pick id id at p to the marker structure,
// ahead of the markers added before.
void pickmarker_insert(vector p, long id);
// Executes the marker structure from the object's structure (between its
// labels 14 and 15).
void pickmarker_create(unsigned long structure);
// Empties the marker structure.
void pickmarker_delete();
// Empties the marker structure and removes its execution from structure.
void pickmarker_destroy(unsigned long structure);

// The point picks: markers on the object's defining points, a second click
// on one of them, its coordinates (under the object's own transform) in the
// status line as "%0.4f;%0.4f;%0.4f".
void getpick_polygon(grobjekt* g);
void getpick_kugel(grobjekt* g);
void getpick_elipsoid(grobjekt* g);
void getpick_torus(grobjekt* g);
void getpick_block(grobjekt* g);
void getpick_zylinder(grobjekt* g);
void getpick_ybuffer(grobjekt* g);
void getpick_bezier(grobjekt* g);
void getpick_nurbs(grobjekt* g);

// The "pick" button of the dialogs: picks an object and runs the point pick
// of its type.
void CBGetPick(Widget, XtPointer, XtPointer);
