// The three-step geometry dialogs: height field with its height matrix, NURBS surface with its
// control-point matrix, Bezier patch with its control-net matrix.
#pragma once

#include <Xm/Xm.h>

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
extern YBufferDialogRec YBufferDialog;
extern Handle<grobjekt> ybuffer_grobj;
extern unsigned long ybuffer_anknr;
extern ObjectDialogMode YBufferArt;
extern Widget WYBufferDialog;
extern Widget YBufferWText1, YBufferWText2, YBufferWText4, YBufferWText5;  // p1, p2, p4, counts
extern Widget YBufferCoverLabel;
extern Widget WMatrixDialog;         // the height matrix, null when closed
extern std::vector<Widget> WMatrix;  // its nx * ny fields
extern const char* const helpybufferdialog;

// heights may be null (none); otherwise it holds nx * ny values.
void YBufferDialog_init(unsigned long cover, vector p1, vector p2, vector p3, vector p4,
                        unsigned long nx, unsigned long ny, const float* heights);
// *heights points at the record's own array (null when it holds none).
void YBufferDialog_get(unsigned long* cover, vector* p1, vector* p2, vector* p3, vector* p4,
                       unsigned long* nx, unsigned long* ny, const float** heights);

void ybufferdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void matrixdialog(unsigned long nx, unsigned long ny);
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
extern NurbsDialogRec NurbsDialog;
extern Handle<grobjekt> nurbs_grobj;
extern unsigned long nurbs_anknr;
extern ObjectDialogMode NurbsDialogArt;
extern Widget WNurbsDialog;
extern Widget NurbsDialogWText1, NurbsDialogWText2, NurbsDialogWText3;  // counts, u, v knots
extern Widget NurbsCoverLabel;
extern Widget WNurbsMatrixDialog;
extern std::vector<Widget> WNurbsMatrix;
extern const int NurbButtonID[4];
extern const vect4d_struct nurbs_control_points[54];  // the default net, 6 by 9
extern const char* const helpnurbsdialog;
// The default knot texts. The u text holds the 9 knots that 6 points of
// order 3 need.
extern const char* const kNurbsDefaultUKnots;
extern const char* const kNurbsDefaultVKnots;

// Null knots load the default knot text of that direction; null points none.
void NurbsDialog_init(unsigned long cover, unsigned long nu, unsigned long nv, int uapprox,
                      int vapprox, int uorder, int vorder, const vect4d_struct* points,
                      const float* uknots, const float* vknots);
void NurbsDialog_get(unsigned long* cover, unsigned long* nu, unsigned long* nv, int* uapprox,
                     int* vapprox, int* uorder, int* vorder, const vect4d_struct** points,
                     const float** uknots, const float** vknots);
// Writes the record's knot arrays into the knot texts, each knot as
// field_number prints it (so an unchanged "ok" keeps every knot).
void lade_knotenstr();

void nurbsdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void nurbsmatrixdialog(unsigned long nu, unsigned long nv);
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
extern BezierDialogRec BezierDialog;
extern Handle<grobjekt> bezier_grobj;
extern unsigned long bezier_anknr;
extern ObjectDialogMode BezierDialogArt;
extern Widget WBezierDialog;
extern Widget BezierDialogWText1;
extern Widget BezierCoverLabel;
extern Widget WBezierMatrixDialog;
extern Widget WBezierMatrix[16];
extern const vector bezier_control_points[4][4];
extern const char* const helpbezierdialog;

// A null net loads the default net.
void BezierDialog_init(unsigned long cover, unsigned long u, unsigned long v,
                       const vector (*net)[4][4]);
void BezierDialog_get(unsigned long* cover, unsigned long* u, unsigned long* v,
                      vector (*net)[4][4]);

void bezierdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art);
void beziermatrixdialog();
void CBBezierOk(Widget, XtPointer, XtPointer);
void CBBezierCancel(Widget, XtPointer, XtPointer);
void CBBezierHelp(Widget, XtPointer, XtPointer);
void CBBezierCover(Widget, XtPointer, XtPointer);
void CBBezierMatrixOk(Widget, XtPointer, XtPointer);
void CBBezierMatrixCancel(Widget, XtPointer, XtPointer);
