// The object transform dialog, the camera dialogs with the path editor, and the animation dialog.
#pragma once

#include <Xm/Xm.h>

#include <vector>

#include "geometry/vektor.h"
#include "modeller/scene/identity.h"
#include "modeller/scene/limits.h"
#include "platform/view3d/renderer.h"

class grobjekt;
class kameral;

// ---------------------------------------------------------------------------
// Object transform dialog: the placement of one object, or of the world.

// The dialog's working record (and the copy taken when it opens).
struct ObjAenderDialogRec {
  float scale = 1.0f;
  vector referenz;  // fixed point of scaling and rotation
  float anglex = 0, angley = 0, anglez = 0;  // radians
  vector translation;
};

extern ObjAenderDialogRec ObjAenderDialog;
extern ObjAenderDialogRec ObjAnfang;
extern Widget WObjAenderDialog;  // the shell; null while closed

// The state of the open dialog, kept with its widgets from opening to closing: what it
// edits, the object by handle (with the pick path that ended in its structure) or, with
// graenderobj empty, the world; and its fields.
struct ObjAenderDialogState {
  view3d::PickPath aender_path;
  Handle<grobjekt> graenderobj;
  Widget WVersch = nullptr, WScal = nullptr, WReferenz = nullptr;
};

void ObjAenderDialog_init(float scale, vector angles, vector translation, vector reference);
void ObjAenderDialog_get(float* scale, vector* angles, vector* translation, vector* reference);
void ObjAenderDialog_save();
void ObjAenderDialog_load();

// Opens the dialog for obj (with its pick path), or for the world when obj is null.
void objaenderdialog(Widget parent, const view3d::PickPath* path, grobjekt* obj);
// Shows the record in the structure being edited and redraws.
void aender_obj();
// Reads the three fields and writes the record into the object or the world. False (the
// parser's message, then an error box) when a vector field is refused, also one the parser
// reported faulty; nothing is written then. An object deleted while the dialog was open takes
// nothing (true all the same).
bool aendere();

void CBObjAenderOk(Widget, XtPointer, XtPointer);
void CBObjAenderSet(Widget, XtPointer, XtPointer);
void CBObjAenderCancel(Widget, XtPointer, XtPointer);
void CBObjAenderHelp(Widget, XtPointer, XtPointer);
void CBObjAenderScaleCanged(Widget, XtPointer id, XtPointer call);

// ---------------------------------------------------------------------------
// Cameras.

// The largest camera count the dialog accepts: each camera is a row of three text fields.
inline constexpr long kMaxKameraAnzahl = static_cast<long>(kMaxCameras);

extern Widget WKameraDialog;        // camera dialog shell, null while closed
extern Widget WKameraMatrixDialog;  // matrix dialog shell, null while closed
// The state of the open camera dialog (its two fields), kept with its widgets.
struct KameraDialogState {
  Widget WKameramasse = nullptr, WAnzahl = nullptr;
};
// The matrix dialog's fields, row by row: position, value, look-at point.
extern std::vector<Widget> WKameraMatrix;

void kameradialog(Widget parent);
void matrixdialog(Widget parent);
void CBKameraOk(Widget, XtPointer, XtPointer);
void CBKameraCancel(Widget, XtPointer, XtPointer);
void CBKameraHelp(Widget, XtPointer, XtPointer);
void CBKameraMatrixOk(Widget, XtPointer, XtPointer);
void CBKameraMatrixCancel(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// Animation.

// The longest pause after a camera that the animation accepts, in milliseconds.
inline constexpr long kMaxAnimPause = 10000;

extern long anim_pause;            // milliseconds
extern Widget WAnimationDialog;    // shell, null while closed
// The state of the open animation dialog (its pause field), kept with its widgets.
struct AnimationDialogState {
  Widget WAnimationPause = nullptr;
};

// Closes the animation dialog when it is open (the camera dialog does so first).
void close_animation_dialog();

// Sets the view to camera's sight and redraws with clearing. Returns false (view unchanged,
// redrawn all the same) when the camera gives no valid orientation.
bool animiere(const kameral* camera);
void animationdialog(Widget parent);
void CBAnimationOk(Widget, XtPointer, XtPointer);
void CBAnimationGo(Widget, XtPointer, XtPointer);
void CBAnimationCancel(Widget, XtPointer, XtPointer);
void CBAnimationHelp(Widget, XtPointer, XtPointer);
