// The object attribute dialog and the geometry dialogs of the polygon, sphere, block, ellipsoid, torus and cylinder.
#pragma once

#include <Xm/Xm.h>

#include "geometry/vektor.h"
#include "kit/colour_swatch.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/dialogs/objects/geometry_frame.h"

class grobjekt;

// ---------------------------------------------------------------------------
// Object attribute dialog: colour, the eight surface values and the cut mode
// of an object; its "ok" opens the geometry dialog of the object's type.

// The record keeps the colour as red, blue, green.
struct ObjDialogRec {
  float red = 1, blue = 1, green = 1;
  float Eng = 0, Mat = 1, Spg = 0, Dur = 0, Dif = 1, Spc = 1, Hig = 1, Vel = 1;
  char schnitt = 'N';
  ColourSwatch swatch;
};
extern ObjDialogRec ObjDialog;
// The state of the open attribute dialog, kept with its widgets from opening
// until its "ok" or "cancel".
struct ObjDialogState {
  int ObjArt = 0;                                       // type code of the object
  ObjectDialogMode ObjEdit_art = ObjectDialogMode::create;
  Handle<grobjekt> pgr_obj;    // the object being changed (mode change), else empty
  unsigned long ankettnr = 0;  // parent number of a new object, 0 for top level
};
extern const char* const helpobjdialog;

// Opens the dialog (mode 1 new: obj null, anknr the parent; mode 3: obj the
// picked object). In mode 3 the record is loaded from obj first.
void objdialog(Widget parent, grobjekt* obj, unsigned long anknr, int type, int mode);
void ObjDialog_init(float red, float blue, float green, float Eng, float Mat, float Spg,
                    float Dur, float Dif, float Spc, float Hig, float Vel, char cut);
void ObjDialog_get(float* red, float* blue, float* green, float* Eng, float* Mat, float* Spg,
                   float* Dur, float* Dif, float* Spc, float* Hig, float* Vel, char* cut);
void CBObjOk(Widget, XtPointer, XtPointer);
void CBObjCancel(Widget, XtPointer, XtPointer);
void CBObjHelp(Widget, XtPointer, XtPointer);
void CBObjScaleCanged(Widget, XtPointer client, XtPointer call);
void CBObjSchnittk(Widget, XtPointer client, XtPointer call);
void CBFarbanzeige(Widget, XtPointer, XtPointer call);
void Farbealloc(Widget w);
void Farbanzeige();

// ---------------------------------------------------------------------------
// Polygon (type 19): triangle or four corners.

struct PolygonDialogRec {
  GeometryCoverHead head;
  int vier = 1;
  vector p1, p2, p3, p4;
};
extern PolygonDialogRec PolygonDialog;
extern Widget WPolygonDialog;
void polygondialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void PolygonDialog_init(int quad, unsigned long cover, vector p1, vector p2, vector p3, vector p4);
void PolygonDialog_get(int* quad, unsigned long* cover, vector* p1, vector* p2, vector* p3,
                       vector* p4);
void polysetvect(vector p1, vector p2, vector p3, vector p4);
void CBAnzahl(Widget, XtPointer, XtPointer call);
// The start-up state of the record's cover head (cover 0, no items, label "0").
void polygon_dialog_startup();

// ---------------------------------------------------------------------------
// Sphere (type 1).

struct SphereDialogRec {
  GeometryCoverHead head;
  float radius = 0.2f, w1 = 0, w2 = 0;
  vector m;
};
extern SphereDialogRec SphereDialog;
extern Widget WSphereDialog;
void spheredialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void SphereDialog_init(float radius, float w1, float w2, unsigned long cover, vector m);
void SphereDialog_get(float* radius, float* w1, float* w2, unsigned long* cover, vector* m);

// ---------------------------------------------------------------------------
// Block (type 12): a base of four corners and a height along its normal.

struct BlockDialogRec {
  GeometryCoverHead head;
  vector c[8];
  float height = 0.8f;
};
extern BlockDialogRec BlockDialog;
extern Widget WBlockDialog;
void blockdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
// Stores cover and corners; the height becomes the length of c5 - c1.
void BlockDialog_init(unsigned long cover, vector c1, vector c2, vector c3, vector c4, vector c5,
                      vector c6, vector c7, vector c8);
void BlockDialog_get(unsigned long* cover, vector* c1, vector* c2, vector* c3, vector* c4,
                     vector* c5, vector* c6, vector* c7, vector* c8);
// Stores the base and the height and derives the top: each base corner plus
// height × the unit normal of (p2 - p1) × (p3 - p1) (zero when that is
// shorter than 1e-8).
void blocksetvect(vector p1, vector p2, vector p3, vector p4, float h);

// ---------------------------------------------------------------------------
// Ellipsoid (type 9).

struct ElipsoidDialogRec {
  GeometryCoverHead head;
  vector m{0, 0, 1}, r{0.2f, 0.3f, 0.4f}, w;
};
extern ElipsoidDialogRec ElipsoidDialog;
extern Widget WElipsoidDialog;
void elipsoiddialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void ElipsoidDialog_init(unsigned long cover, vector m, vector r, vector w);
void ElipsoidDialog_get(unsigned long* cover, vector* m, vector* r, vector* w);

// ---------------------------------------------------------------------------
// Torus (type 11).

struct TorusDialogRec {
  GeometryCoverHead head;
  vector m, w;
  float R = 0.3f, r = 0.1f;
};
extern TorusDialogRec TorusDialog;
extern Widget WTorusDialog;
void torusdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void TorusDialog_init(unsigned long cover, vector m, float R, float r, vector w);
void TorusDialog_get(unsigned long* cover, vector* m, float* R, float* r, vector* w);
// Takes the record into obj (cover and shape) and redraws its geometry; the
// button bar's scaling of a torus uses it too.
void aendere_torus_dialog(grobjekt* obj);

// ---------------------------------------------------------------------------
// Cylinder or cone (type 10).

struct ZylinderDialogRec {
  GeometryCoverHead head;
  vector p1{0.2f, -0.2f, -0.2f}, p2{0, 0.5f, 0};
  float r1 = 0.2f, r2 = 0.1f, third = 0;
};
extern ZylinderDialogRec ZylinderDialog;
extern Widget WZylinderDialog;
void zylinderdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void ZylinderDialog_init(unsigned long cover, vector p1, vector p2, float r1, float r2,
                         float third);
void ZylinderDialog_get(unsigned long* cover, vector* p1, vector* p2, float* r1, float* r2,
                        float* third);
