// The three-step geometry dialogs: height field with its height matrix, NURBS surface with its
// control-point matrix, Bezier patch with its control-net matrix.
#pragma once

#include <Xm/Xm.h>

#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "geometry/vektor.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/limits.h"

// What the first dialogs accept is what the scene reader accepts (scene/limits.h): the
// matrices hold one text field per point, so the grid sides are bounded, and the
// approximation counts go to the view as curve counts and tolerances.
inline constexpr long kMatrixMaxSide = static_cast<long>(kMaxGridSide);

// The count and knot fields are read strictly (base/numbers.h).
using base::parse_counts;
using base::parse_knots;

// ---------------------------------------------------------------------------
// Height field (type 17). The base parallelogram p1, p2, p4 (p3 = p2 + p4 - p1)
// and nx heights per row, ny rows; height of row i, column j at i * nx + j.

struct YBufferDialogRec : GeometryCoverHead {
  vector p1, p2, p3, p4;
  unsigned long nx = 3, ny = 4;
  std::vector<float> heights;  // empty: none yet (the matrix shows "0")
};

// The state of one height-field dialog: created when the first dialog opens
// and kept with its widgets; the first dialog's "ok" hands it to the height
// matrix, which keeps it with its own widgets. Freed by the first dialog's
// "cancel" and by the matrix's "ok" or "cancel" (the window manager's close
// of either acts as its cancel).
struct YBufferDialogState {
  YBufferDialogRec YBufferDialog;
  ObjectDialogMode YBufferArt = ObjectDialogMode::create;
  Handle<grobjekt> ybuffer_grobj;  // the object being changed (mode change), by handle
  unsigned long ybuffer_anknr = 0;  // the parent number of a new object
  Widget YBufferWText1 = nullptr, YBufferWText2 = nullptr, YBufferWText4 = nullptr,
         YBufferWText5 = nullptr;  // p1, p2, p4, counts
  Widget YBufferCoverLabel = nullptr;
  std::vector<Widget> WMatrix;  // the matrix's nx * ny fields (empty before it opens)
};
extern Widget WYBufferDialog;  // the first dialog, null when closed
extern Widget WMatrixDialog;   // the height matrix, null when closed
extern const char* const helpybufferdialog;

// The state of the height-field dialog that is open (its first dialog or its
// matrix), null when neither is.
YBufferDialogState* current_ybuffer_state();

// heights may be null (none); otherwise it holds nx * ny values.
void YBufferDialog_init(YBufferDialogRec& r, unsigned long cover, vector p1, vector p2,
                        vector p3, vector p4, unsigned long nx, unsigned long ny,
                        const float* heights);
// *heights points at the record's own array (null when it holds none).
void YBufferDialog_get(const YBufferDialogRec& r, unsigned long* cover, vector* p1, vector* p2,
                       vector* p3, vector* p4, unsigned long* nx, unsigned long* ny,
                       const float** heights);

void ybufferdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
// Opens the height matrix of the record's nx by ny heights with the state
// the first dialog handed on.
void matrixdialog(std::unique_ptr<YBufferDialogState> s);
void CBYBufferOk(Widget, XtPointer, XtPointer);
void CBYBufferCancel(Widget, XtPointer, XtPointer);
void CBYBufferHelp(Widget, XtPointer, XtPointer);
void CBYBufferCover(Widget, XtPointer, XtPointer);
void CBMatrixOk(Widget, XtPointer, XtPointer);
void CBMatrixCancel(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// NURBS surface (type 22). Knot arrays hold their count in element 0.

struct NurbsDialogRec : GeometryCoverHead {
  std::string uknotstr, vknotstr;  // the knot texts, values separated by ";"
  int uorder = 3, vorder = 3;
  unsigned long nu = 6, nv = 9;
  int uapprox = 10, vapprox = 10;
  std::vector<vect4d_struct> points;  // nu * nv, row by row (empty: none yet)
  std::vector<float> uknots, vknots;
};

// The state of one NURBS dialog, from the first dialog to the end of its
// control-point matrix (as the height field's).
struct NurbsDialogState {
  NurbsDialogRec NurbsDialog;
  ObjectDialogMode NurbsDialogArt = ObjectDialogMode::create;
  Handle<grobjekt> nurbs_grobj;
  unsigned long nurbs_anknr = 0;
  Widget NurbsDialogWText1 = nullptr, NurbsDialogWText2 = nullptr,
         NurbsDialogWText3 = nullptr;  // counts, u, v knots
  Widget NurbsCoverLabel = nullptr;
  std::vector<Widget> WNurbsMatrix;  // the matrix's nu * nv fields
};
extern Widget WNurbsDialog;        // the first dialog, null when closed
extern Widget WNurbsMatrixDialog;  // the control-point matrix, null when closed
extern const int NurbButtonID[4];
extern const vect4d_struct nurbs_control_points[54];  // the default net, 6 by 9
extern const char* const helpnurbsdialog;
// The default knot texts. The u text holds the 9 knots that 6 points of
// order 3 need.
extern const char* const kNurbsDefaultUKnots;
extern const char* const kNurbsDefaultVKnots;

// The state of the NURBS dialog that is open (first dialog or matrix), null
// when neither is.
NurbsDialogState* current_nurbs_state();

// Null knots load the default knot text of that direction; null points none.
void NurbsDialog_init(NurbsDialogRec& r, unsigned long cover, unsigned long nu,
                      unsigned long nv, int uapprox, int vapprox, int uorder, int vorder,
                      const vect4d_struct* points, const float* uknots, const float* vknots);
void NurbsDialog_get(const NurbsDialogRec& r, unsigned long* cover, unsigned long* nu,
                     unsigned long* nv, int* uapprox, int* vapprox, int* uorder, int* vorder,
                     const vect4d_struct** points, const float** uknots, const float** vknots);
// Writes the record's knot arrays into the knot texts, each knot as
// field_number prints it (so an unchanged "ok" keeps every knot).
void lade_knotenstr(NurbsDialogRec& r);

void nurbsdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
// Opens the control-point matrix of the record's nu by nv points with the
// state the first dialog handed on.
void nurbsmatrixdialog(std::unique_ptr<NurbsDialogState> s);
void CBNurbsOk(Widget, XtPointer, XtPointer);
void CBNurbsCancel(Widget, XtPointer, XtPointer);
void CBNurbsHelp(Widget, XtPointer, XtPointer);
void CBNurbsCover(Widget, XtPointer, XtPointer);
void CBNurbRButton(Widget, XtPointer id, XtPointer);
void CBNurbsMatrixOk(Widget, XtPointer, XtPointer);
void CBNurbsMatrixCancel(Widget, XtPointer, XtPointer);

// ---------------------------------------------------------------------------
// Bezier patch (type 25): a net of 4 by 4 control points, element [c][r] row
// c, column r, and the two approximation counts u and v.

struct BezierDialogRec : GeometryCoverHead {
  unsigned long u = 6, v = 6;
  vector net[4][4];
};

// The state of one Bezier dialog, from the first dialog to the end of its
// control-net matrix (as the height field's).
struct BezierDialogState {
  BezierDialogRec BezierDialog;
  ObjectDialogMode BezierDialogArt = ObjectDialogMode::create;
  Handle<grobjekt> bezier_grobj;
  unsigned long bezier_anknr = 0;
  Widget BezierDialogWText1 = nullptr;  // the counts
  Widget BezierCoverLabel = nullptr;
  Widget WBezierMatrix[16] = {};  // the matrix's fields, row by row (null before it opens)
};
extern Widget WBezierDialog;        // the first dialog, null when closed
extern Widget WBezierMatrixDialog;  // the control-net matrix, null when closed
extern const vector bezier_control_points[4][4];
extern const char* const helpbezierdialog;

// The state of the Bezier dialog that is open (first dialog or matrix), null
// when neither is.
BezierDialogState* current_bezier_state();

// A null net loads the default net.
void BezierDialog_init(BezierDialogRec& r, unsigned long cover, unsigned long u,
                       unsigned long v, const vector (*net)[4][4]);
void BezierDialog_get(const BezierDialogRec& r, unsigned long* cover, unsigned long* u,
                      unsigned long* v, vector (*net)[4][4]);

void bezierdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
// Opens the control-net matrix of the record's net with the state the first
// dialog handed on.
void beziermatrixdialog(std::unique_ptr<BezierDialogState> s);
void CBBezierOk(Widget, XtPointer, XtPointer);
void CBBezierCancel(Widget, XtPointer, XtPointer);
void CBBezierHelp(Widget, XtPointer, XtPointer);
void CBBezierCover(Widget, XtPointer, XtPointer);
void CBBezierMatrixOk(Widget, XtPointer, XtPointer);
void CBBezierMatrixCancel(Widget, XtPointer, XtPointer);
