// The Bezier dialog (approximation counts and cover) and its control-net matrix of 4 by 4 points.
#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

BezierDialogRec BezierDialog;
Handle<grobjekt> bezier_grobj;
unsigned long bezier_anknr = 0;
ObjectDialogMode BezierDialogArt = ObjectDialogMode::create;
Widget WBezierDialog = nullptr;
Widget BezierDialogWText1 = nullptr;
Widget BezierCoverLabel = nullptr;
Widget WBezierMatrixDialog = nullptr;
Widget WBezierMatrix[16] = {};
const char* const helpbezierdialog = "Bezier Flächen.";

// Field width of the control-net matrix; the net's side.
static constexpr Dimension kNetFieldWidth = 150;
static constexpr int kNetSide = 4;

static const char* const kPointMessage = "Vektor p1 liefert eine ungültige Zahl!";
static const char* const kCountMessage = "Punkte x,z: zwei ganze Zahlen von 1 bis 100 erwartet!";

// Copies a whole control net.
static void copy_net(vector (&to)[4][4], const vector (&from)[4][4]) {
  for (int c = 0; c < kNetSide; ++c)
    for (int k = 0; k < kNetSide; ++k) to[c][k] = from[c][k];
}

const vector bezier_control_points[4][4] = {
    {{-0.5f, -0.3f, 0.5f}, {-0.2f, -0.3f, 0.5f}, {0.2f, -0.3f, 0.5f}, {0.5f, -0.3f, 0.5f}},
    {{-0.5f, -0.5f, 0.7f}, {-0.2f, -0.1f, 0.7f}, {0.2f, -0.1f, 0.7f}, {0.5f, -0.5f, 0.7f}},
    {{-0.5f, -0.5f, 1.3f}, {-0.2f, -0.1f, 1.3f}, {0.2f, -0.1f, 1.3f}, {0.5f, -0.5f, 1.3f}},
    {{-0.5f, -0.3f, 1.5f}, {-0.2f, -0.3f, 1.5f}, {0.2f, -0.3f, 1.5f}, {0.5f, -0.3f, 1.5f}},
};

void BezierDialog_init(unsigned long cover, unsigned long u, unsigned long v,
                       const vector (*net)[4][4]) {
  BezierDialogRec& r = BezierDialog;
  r.cover = cover;
  r.u = u;
  r.v = v;
  copy_net(r.net, net ? *net : bezier_control_points);
}

void BezierDialog_get(unsigned long* cover, unsigned long* u, unsigned long* v,
                      vector (*net)[4][4]) {
  const BezierDialogRec& r = BezierDialog;
  *cover = r.cover;
  *u = r.u;
  *v = r.v;
  copy_net(*net, r.net);
}

static const GeometryDialogNames kNames = {
    "bezierdialog", "bezierrow1",  "bezierframe1", "bezierrow2", "beziercoverf",
    "bezierc4",     "beziercover", "bezierrow3",   350,          260};

void bezierdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  BezierDialogArt = art;
  bezier_anknr = anknr;
  bezier_grobj = handle_of(obj);
  bezier* b = (art == ObjectDialogMode::change && obj) ? obj->as_bezier() : nullptr;
  if (b) {
    vector net[4][4];
    unsigned long u = 0, v = 0;
    b->get(&u, &v, net);
    BezierDialog_init(obj->covernr, u, v, &net);
  } else {
    BezierDialog_init(0, 6, 6, nullptr);
  }
  BezierDialogRec& r = BezierDialog;
  create_cover_items(r);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  make_label(w.row2, "Punkte x,z:");
  BezierDialogWText1 = make_text_field(w.row2, "bezierp", matrix_format("%lu;%lu", r.u, r.v));
  geometry_dialog_finish(w, kNames, {CBBezierOk, CBBezierCancel, CBBezierHelp, CBBezierCover}, r);
  // This dialog has no point to pick: the net is entered in the matrix.
  if (Widget pick = XtNameToWidget(w.row3, "pick")) XtDestroyWidget(pick);
  WBezierDialog = w.shell;
  BezierCoverLabel = w.coverlabel;
}

// First "ok": the two counts, then the control-net matrix.
void CBBezierOk(Widget, XtPointer, XtPointer) {
  long n[2];
  if (!parse_counts(field_text(BezierDialogWText1), n, 2) || n[0] < kMinApprox || n[1] < kMinApprox ||
      n[0] > kMaxApprox || n[1] > kMaxApprox) {
    errorbox(kCountMessage);
    return;
  }
  BezierDialog.u = static_cast<unsigned long>(n[0]);
  BezierDialog.v = static_cast<unsigned long>(n[1]);
  geometry_dialog_close(&WBezierDialog, BezierDialog);
  beziermatrixdialog();
}

void CBBezierCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WBezierDialog, BezierDialog);
}

void CBBezierHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpbezierdialog); }

void CBBezierCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(BezierDialog, BezierCoverLabel, call);
}

// The matrix: four rows of four fields, row c column r showing net [c][r].
void beziermatrixdialog() {
  std::vector<std::string> values;
  for (int c = 0; c < kNetSide; ++c)
    for (int k = 0; k < kNetSide; ++k) {
      const vector& p = BezierDialog.net[c][k];
      values.push_back(field_number(p.x) + ";" + field_number(p.y) + ";" + field_number(p.z));
    }
  std::vector<Widget> fields;
  WBezierMatrixDialog = matrix_open("Bezier-Kontrollnetz", kNetSide, values, kNetFieldWidth,
                                    CBBezierMatrixOk, CBBezierMatrixCancel, &fields);
  for (size_t k = 0; k < 16 && k < fields.size(); ++k) WBezierMatrix[k] = fields[k];
  matrix_hold_object_dialog(WBezierMatrixDialog);
}

static void close_bezier_matrix() {
  std::vector<Widget> fields;
  matrix_close(&WBezierMatrixDialog, &fields);
  for (Widget& w : WBezierMatrix) w = nullptr;
}

// Matrix "ok": every field x;y;z; a leading "@" adds the point of the field
// before it (row by row); then the patch is appended (mode "new") or changed.
void CBBezierMatrixOk(Widget, XtPointer, XtPointer) {
  BezierDialogRec& r = BezierDialog;
  vector net[4][4];
  for (int k = 0; k < 16; ++k) {
    vector& p = net[k / kNetSide][k % kNetSide];
    int res = expr_vector_strict(&p, field_text(WBezierMatrix[k]).c_str());
    if (!res) {
      errorbox(kPointMessage);
      return;
    }
    if (res == 2 && k > 0) p += net[(k - 1) / kNetSide][(k - 1) % kNetSide];
  }
  copy_net(r.net, net);
  if (BezierDialogArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_BEZIER, bezier_anknr, r.cover);
    if (!nr) return;
    grobjekt* g = ank_bezier(r.u, r.v, r.net);
    allocerror(g);
    create_bezier(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(bezier_grobj);
    bezier* b = changed ? changed->as_bezier() : nullptr;
    if (b) {
      changed->covernr = r.cover;
      b->init(r.u, r.v, r.net);
      gespeichert = 0;
      aendere_bezier(changed);
    }
  }
  close_bezier_matrix();
}

void CBBezierMatrixCancel(Widget, XtPointer, XtPointer) { close_bezier_matrix(); }
