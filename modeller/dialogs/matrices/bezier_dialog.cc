// The Bezier dialog (approximation counts and cover) and its control-net matrix of 4 by 4 points.
#include <memory>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

Widget WBezierDialog = nullptr;
Widget WBezierMatrixDialog = nullptr;
const char* const helpbezierdialog = "Bezier Flächen.";

// Field width of the control-net matrix; the net's side.
static constexpr Dimension kNetFieldWidth = 150;
static constexpr int kNetSide = 4;

static const char* const kPointMessage = "Vektor p1 liefert eine ungültige Zahl!";
static const char* const kCountMessage = "Punkte x,z: zwei ganze Zahlen von 1 bis 100 erwartet!";

BezierDialogState* current_bezier_state() {
  if (WBezierMatrixDialog) return dialog_state<BezierDialogState>(WBezierMatrixDialog);
  if (WBezierDialog) return dialog_state<BezierDialogState>(WBezierDialog);
  return nullptr;
}

// The state of the first dialog w belongs to (w null: the open first dialog's).
static BezierDialogState* first_state_of(Widget w) {
  return dialog_state<BezierDialogState>(w ? w : WBezierDialog);
}

// The state of the matrix w belongs to (w null: the open matrix's).
static BezierDialogState* matrix_state_of(Widget w) {
  return dialog_state<BezierDialogState>(w ? w : WBezierMatrixDialog);
}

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

static const GeometryDialogNames kNames = {
    "bezierdialog", "bezierrow1",  "bezierframe1", "bezierrow2", "beziercoverf",
    "bezierc4",     "beziercover", "bezierrow3",   350,          260};

void bezierdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  auto owned = std::make_unique<BezierDialogState>();
  owned->BezierDialogArt = art;
  owned->bezier_anknr = anknr;
  owned->bezier_grobj = handle_of(obj);
  BezierDialogRec& r = owned->BezierDialog;
  bezier* b = (art == ObjectDialogMode::change && obj) ? obj->as_bezier() : nullptr;
  if (b) {
    vector net[4][4];
    unsigned long u = 0, v = 0;
    b->get(&u, &v, net);
    BezierDialog_init(r, obj->covernr, u, v, &net);
  } else {
    BezierDialog_init(r, 0, 6, 6, nullptr);
  }
  create_cover_items(r);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  BezierDialogState* s = attach_dialog_state(w.row1, std::move(owned));
  make_label(w.row2, "Punkte x,z:");
  s->BezierDialogWText1 = make_text_field(w.row2, "bezierp", base::format("%lu;%lu", r.u, r.v));
  geometry_dialog_finish(w, kNames, {CBBezierOk, CBBezierCancel, CBBezierHelp, CBBezierCover}, r);
  // This dialog has no point to pick: the net is entered in the matrix.
  if (Widget pick = XtNameToWidget(w.row3, "pick")) XtDestroyWidget(pick);
  WBezierDialog = w.shell;
  s->BezierCoverLabel = w.coverlabel;
}

// First "ok": the two counts, then the control-net matrix.
void CBBezierOk(Widget w, XtPointer, XtPointer) {
  BezierDialogState* s = first_state_of(w);
  if (!s) return;
  long n[2];
  if (!parse_counts(field_text(s->BezierDialogWText1), n, 2) || n[0] < kMinApprox ||
      n[1] < kMinApprox || n[0] > kMaxApprox || n[1] > kMaxApprox) {
    errorbox(kCountMessage);
    return;
  }
  s->BezierDialog.u = static_cast<unsigned long>(n[0]);
  s->BezierDialog.v = static_cast<unsigned long>(n[1]);
  std::unique_ptr<BezierDialogState> handed =
      take_dialog_state<BezierDialogState>(w ? w : WBezierDialog);
  geometry_dialog_hand_on(&WBezierDialog, handed->BezierDialog);
  beziermatrixdialog(std::move(handed));
}

void CBBezierCancel(Widget w, XtPointer, XtPointer) {
  std::unique_ptr<BezierDialogState> s =
      take_dialog_state<BezierDialogState>(w ? w : WBezierDialog);
  if (s) geometry_dialog_close(&WBezierDialog, s->BezierDialog);
}

void CBBezierHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpbezierdialog); }

void CBBezierCover(Widget w, XtPointer, XtPointer call) {
  if (BezierDialogState* s = first_state_of(w))
    geometry_cover_chosen(s->BezierDialog, s->BezierCoverLabel, call);
}

// The matrix: four rows of four fields, row c column r showing net [c][r].
void beziermatrixdialog(std::unique_ptr<BezierDialogState> s) {
  if (!s) return;
  std::vector<FieldText> values;
  for (int c = 0; c < kNetSide; ++c)
    for (int k = 0; k < kNetSide; ++k) values.push_back(shown_vector(s->BezierDialog.net[c][k], 1));
  std::vector<Widget> fields;
  WBezierMatrixDialog = matrix_open("Bezier-Kontrollnetz", kNetSide, values, kNetFieldWidth,
                                    CBBezierMatrixOk, CBBezierMatrixCancel, &fields);
  for (size_t k = 0; k < 16 && k < fields.size(); ++k) s->WBezierMatrix[k] = fields[k];
  attach_dialog_state(dialog_root(WBezierMatrixDialog), std::move(s));
  matrix_hold_object_dialog(WBezierMatrixDialog);
}

// Closes the matrix w belongs to (w null: the open one) and frees the state.
static void close_bezier_matrix(Widget w) {
  std::unique_ptr<BezierDialogState> s =
      take_dialog_state<BezierDialogState>(w ? w : WBezierMatrixDialog);
  if (!s) return;
  std::vector<Widget> fields;
  matrix_close(&WBezierMatrixDialog, &fields);
}

// Matrix "ok": every field x;y;z; a leading "@" adds the point of the field
// before it (row by row); then the patch is appended (mode "new") or changed.
void CBBezierMatrixOk(Widget w, XtPointer, XtPointer) {
  BezierDialogState* s = matrix_state_of(w);
  if (!s) return;
  BezierDialogRec& r = s->BezierDialog;
  vector net[4][4];
  for (int k = 0; k < 16; ++k) {
    vector& p = net[k / kNetSide][k % kNetSide];
    int res = expr_vector_field(&p, field_text(s->WBezierMatrix[k]).c_str(), kPointMessage);
    if (!res) return;
    if (res == 2 && k > 0) p += net[(k - 1) / kNetSide][(k - 1) % kNetSide];
  }
  copy_net(r.net, net);
  if (s->BezierDialogArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_BEZIER, s->bezier_anknr, r.cover);
    if (!nr) return;
    grobjekt* g = ank_bezier(r.u, r.v, r.net);
    allocerror(g);
    create_bezier(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(s->bezier_grobj);
    bezier* b = changed ? changed->as_bezier() : nullptr;
    if (b) {
      changed->covernr = r.cover;
      b->init(r.u, r.v, r.net);
      gespeichert = 0;
      aendere_bezier(changed);
    } else {
      errorbox(kObjectGone);
    }
  }
  close_bezier_matrix(w);
}

void CBBezierMatrixCancel(Widget w, XtPointer, XtPointer) { close_bezier_matrix(w); }
