// The structure of every scene object: its layout, its surface primitive and wire mesh, per primitive type.
#pragma once

#include "geometry/vektor.h"

class grobjekt;

// The patch spacing ("Patchabstand:"): its square is the largest triangle
// area the wire-mesh tessellation leaves undivided. Start value 0.1. The
// value prompt sets it; set_patchweite accepts only finite values > 0.
extern float Patchweite;
inline constexpr float kPatchweiteStart = 0.1f;

// Stores value as the patch spacing when it is finite and greater than 0 and
// returns true; otherwise keeps the old value and returns false.
bool set_patchweite(float value);

// The create operations: fill the new object's structure from its primitive
// (name set {0, type}, pick id nr, labels 1 and 2 with colour and transform,
// labels 14 and 15, the geometry between its labels, label 9), hang it into
// the structure of object anknr (0: the root) under label nr + 100, and give
// the parent back its colour with a redraw. obj->structure must exist.
void create_polygon(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_sphere(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_block(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_elipsoid(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_torus(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_zylinder(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_ybuffer(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_nurbs(grobjekt* obj, unsigned long anknr, unsigned long nr);
void create_bezier(grobjekt* obj, unsigned long anknr, unsigned long nr);

// Calls the create operation of obj's type; returns false for a type code
// that has none (then nothing is written).
bool create_object(grobjekt* obj, unsigned long anknr, unsigned long nr);

// The change operations: redraw the geometry of obj from its primitive
// (whoever changes the shape writes the primitive first), then give it back
// its colour with a redraw. Number, parent, attached objects and transform
// stay.
void aendere_polygon(grobjekt* obj);
void aendere_sphere(grobjekt* obj);
void aendere_block(grobjekt* obj);
void aendere_elipsoid(grobjekt* obj);
void aendere_torus(grobjekt* obj);
void aendere_zylinder(grobjekt* obj);
void aendere_ybuffer(grobjekt* obj);
void aendere_nurbs(grobjekt* obj);
void aendere_bezier(grobjekt* obj);

// Calls the change operation of obj's type; false for an unknown type.
bool aendere_object(grobjekt* obj);

// Draws obj's geometry anew placed by the own transform given (what its structure shows after
// label 2 when that changes before the object's own fields do, as while the transform
// dialog's sliders move); no redraw. The geometry depends on the transform: it is drawn as the
// scene file holds the placed object (see write_geometry in objects.cc).
void place_geometry(grobjekt* obj, float scale, vector angles, vector translation, vector fixed);
