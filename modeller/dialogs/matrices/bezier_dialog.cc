// The Bezier dialog (approximation counts and cover) and its control-net matrix of 4 by 4 points.
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

// Supplies the Bezier-specific steps of a two-stage dialog whose general course is run by the
// shared matrix frame through the table kBezier. The first stage loads a patch or the defaults and
// reads the two approximation counts; the second shows the 4 by 4 control net as sixteen text
// fields and reads them back. One BezierDialogState carries the record and the widgets through
// both stages. Only after the matrix has been read do append or change bring the record into the
// scene.
Widget WBezierDialog = nullptr;
Widget WBezierMatrixDialog = nullptr;
const char* const helpbezierdialog = "Bezier Flächen.";

// Field width of the control-net matrix; the net's side.
static constexpr Dimension kNetFieldWidth = 150;
static constexpr int kNetSide = 4;

static const char* const kPointMessage = "Vektor p1 liefert eine ungültige Zahl!";
// The range is spelled out in this text, while read tests against kMinApprox and kMaxApprox;
// change them together.
static const char* const kCountMessage = "Punkte x,z: zwei ganze Zahlen von 1 bis 100 erwartet!";

// Copies a whole control net.
static void copy_net(vector (&to)[4][4], const vector (&from)[4][4]) {
  // Built-in arrays cannot be assigned, so the points are copied one by one. The reference
  // parameters make the compiler insist on 4 by 4 for both sides.
  for (int c = 0; c < kNetSide; ++c)
    for (int k = 0; k < kNetSide; ++k) to[c][k] = from[c][k];
}

// Along a row x runs from -0.5 to 0.5; from row to row z goes 0.5, 0.7, 1.3, 1.5.
const vector bezier_control_points[4][4] = {
    {{-0.5f, -0.3f, 0.5f}, {-0.2f, -0.3f, 0.5f}, {0.2f, -0.3f, 0.5f}, {0.5f, -0.3f, 0.5f}},
    {{-0.5f, -0.5f, 0.7f}, {-0.2f, -0.1f, 0.7f}, {0.2f, -0.1f, 0.7f}, {0.5f, -0.5f, 0.7f}},
    {{-0.5f, -0.5f, 1.3f}, {-0.2f, -0.1f, 1.3f}, {0.2f, -0.1f, 1.3f}, {0.5f, -0.5f, 1.3f}},
    {{-0.5f, -0.3f, 1.5f}, {-0.2f, -0.3f, 1.5f}, {0.2f, -0.3f, 1.5f}, {0.5f, -0.3f, 1.5f}},
};

// The net is passed as a pointer to the whole array so that null can ask for the default. The
// points are copied, so the caller's array may go out of scope afterwards, as the local one in
// load does.
void BezierDialog_init(BezierDialogRec& r, unsigned long cover, unsigned long u,
                       unsigned long v, const vector (*net)[4][4]) {
  r.cover = cover;
  r.u = u;
  r.v = v;
  copy_net(r.net, net ? *net : bezier_control_points);
}

void BezierDialog_get(const BezierDialogRec& r, unsigned long* cover, unsigned long* u,
                      unsigned long* v, vector (*net)[4][4]) {
  *cover = r.cover;
  *u = r.u;
  *v = r.v;
  copy_net(*net, r.net);
}

// A null obj, or one that is not a Bezier patch, gives the starting values: cover 0, counts 6 and
// 6, default net.
static void load(BezierDialogState& s, grobjekt* obj) {
  BezierDialogRec& r = s.BezierDialog;
  bezier* b = obj ? obj->as_bezier() : nullptr;
  if (b) {
    vector net[4][4];
    unsigned long u = 0, v = 0;
    b->get(&u, &v, net);
    BezierDialog_init(r, obj->covernr, u, v, &net);
  } else {
    BezierDialog_init(r, 0, 6, 6, nullptr);
  }
}

static void build(BezierDialogState& s, GeometryDialogWidgets& w) {
  const BezierDialogRec& r = s.BezierDialog;
  make_label(w.row2, "Punkte x,z:");
  s.BezierDialogWText1 = make_text_field(w.row2, "bezierp", base::format("%lu;%lu", r.u, r.v));
}

// First "ok": the two counts.
static bool read(BezierDialogState& s) {
  long n[2];
  // parse_counts has to come first: n is uninitialised until it succeeds, and the short circuit
  // keeps the range tests from reading it. Both counts must pass before either is stored, so a
  // good first count with a bad second one changes nothing.
  if (!parse_counts(field_text(s.BezierDialogWText1), n, 2) || n[0] < kMinApprox ||
      n[1] < kMinApprox || n[0] > kMaxApprox || n[1] > kMaxApprox) {
    errorbox(kCountMessage);
    return false;
  }
  s.BezierDialog.u = static_cast<unsigned long>(n[0]);
  s.BezierDialog.v = static_cast<unsigned long>(n[1]);
  return true;
}

static short columns(const BezierDialogState&) { return kNetSide; }

// The matrix: four rows of four fields, row c column r showing net [c][r].
static std::vector<FieldText> values(const BezierDialogState& s) {
  // The fields are listed row by row, the order in which read_matrix takes them back: field 6 is
  // net[1][2], as 6 / 4 = 1 and 6 % 4 = 2.
  std::vector<FieldText> v;
  for (int c = 0; c < kNetSide; ++c)
    for (int k = 0; k < kNetSide; ++k) v.push_back(shown_vector(s.BezierDialog.net[c][k], 1));
  return v;
}

static void keep_fields(BezierDialogState& s, std::vector<Widget> fields) {
  // Stops at the shorter of the array and the list, so surplus fields are ignored and missing ones
  // leave their entries as they were.
  for (size_t k = 0; k < 16 && k < fields.size(); ++k) s.WBezierMatrix[k] = fields[k];
}

// Matrix "ok": every field x;y;z; a leading "@" adds the point of the field
// before it (row by row).
static bool read_matrix(BezierDialogState& s) {
  // The points are gathered in a local net, so a bad field anywhere leaves the record's net
  // untouched.
  vector net[4][4];
  for (int k = 0; k < 16; ++k) {
    vector& p = net[k / kNetSide][k % kNetSide];
    int res = expr_vector_field(&p, field_text(s.WBezierMatrix[k]).c_str(), kPointMessage);
    if (!res) return false;
    // Result 2 marks a relative entry. The point before it is already absolute, so "@" entries can
    // be chained: after 1;0;0, two fields of "@1;0;0" give 2;0;0 and 3;0;0. Field 4 builds on
    // field 3, the end of the row above, and field 0 has no predecessor and stays as written.
    if (res == 2 && k > 0) p += net[(k - 1) / kNetSide][(k - 1) % kNetSide];
  }
  copy_net(s.BezierDialog.net, net);
  return true;
}

static void append(BezierDialogState& s, unsigned long nr) {
  const BezierDialogRec& r = s.BezierDialog;
  grobjekt* g = ank_bezier(r.u, r.v, r.net);
  // The check must stand before the next line, which reads the number out of g.
  allocerror(g);
  create_bezier(g, g->ankettnr, nr);
}

static bool change(BezierDialogState& s, grobjekt* obj) {
  bezier* b = obj->as_bezier();
  // An object of another type is turned down before any of its data is changed.
  if (!b) return false;
  const BezierDialogRec& r = s.BezierDialog;
  obj->covernr = r.cover;
  b->init(r.u, r.v, r.net);
  gespeichert = 0;
  // The view update is given only the object, so cover, counts and net must be stored in it first.
  aendere_bezier(obj);
  return true;
}

// Returns a reference to the cover part inside the record, not a copy, so what the frame changes
// there is seen by change.
static GeometryCoverHead& head(BezierDialogState& s) { return s.BezierDialog; }

// This dialog has no point to pick: the net is entered in the matrix.
static const MatrixDialogType<BezierDialogState> kBezier = {
    TYP_BEZIER,
    {"bezierdialog", "bezierrow1", "bezierframe1", "bezierrow2", "beziercoverf", "bezierc4",
     "beziercover", "bezierrow3", 350, 260},
    &WBezierDialog, &WBezierMatrixDialog,
    &BezierDialogState::BezierDialogArt, &BezierDialogState::bezier_grobj,
    &BezierDialogState::bezier_anknr, &BezierDialogState::BezierCoverLabel, head,
    {CBBezierOk, CBBezierCancel, CBBezierHelp, CBBezierCover, false}, load, build, read,
    "Bezier-Kontrollnetz", columns, kNetFieldWidth, values, CBBezierMatrixOk,
    CBBezierMatrixCancel, keep_fields, read_matrix, append, change};

BezierDialogState* current_bezier_state() { return open_matrix_dialog_state(kBezier); }

void bezierdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_first_dialog(kBezier, parent, obj, anknr, art);
}

void CBBezierOk(Widget w, XtPointer, XtPointer) { first_dialog_ok(kBezier, w); }
void CBBezierCancel(Widget w, XtPointer, XtPointer) { first_dialog_cancel(kBezier, w); }
void CBBezierHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpbezierdialog); }
void CBBezierCover(Widget w, XtPointer, XtPointer call) { first_dialog_cover(kBezier, w, call); }

void beziermatrixdialog(std::unique_ptr<BezierDialogState> s) {
  // Ownership of the state passes to the frame here; s is empty after the call.
  open_matrix_dialog(kBezier, std::move(s));
}
void CBBezierMatrixOk(Widget w, XtPointer, XtPointer) { matrix_dialog_ok(kBezier, w); }
void CBBezierMatrixCancel(Widget w, XtPointer, XtPointer) { close_matrix_dialog(kBezier, w); }
