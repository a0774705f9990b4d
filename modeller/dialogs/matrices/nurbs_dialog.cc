// The NURBS dialog (counts, approximations, orders, knots) and its control-point matrix.
#include <Xm/ToggleB.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

Widget WNurbsDialog = nullptr;
Widget WNurbsMatrixDialog = nullptr;
const int NurbButtonID[4] = {0, 1, 2, 3};
const char* const helpnurbsdialog = "Definition: None-rational B-spline curves.";
const char* const kNurbsDefaultUKnots = "0;0;0;1;1;2;3;3;3";
const char* const kNurbsDefaultVKnots = "0;0;0;1;1;2;2;3;3;4;4;4";

// Field width of the control-point matrix.
static constexpr Dimension kPointFieldWidth = 100;
// Weight of every default control point.
static constexpr float kW = 1.2f;

static const char* const kPointMessage = "Vektor liefert eine ungültige Zahl!";
static const char* const kCountMessage =
    "Punkte x,z: ganze Zahlen von der Ordnung (Grad + 1) bis 50, Approximation u,v von 1 bis "
    "100 erwartet!";
static const char* const kUKnotMessage =
    "Knoten u: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte x + Ordnung u!";
static const char* const kVKnotMessage =
    "Knoten v: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte z + Ordnung v!";

const vect4d_struct nurbs_control_points[54] = {
    {1, 0.5f, 0.5f, kW}, {1, 1, 0.5f, kW}, {0.5f, 1, 0.5f, kW}, {0, 1, 0.5f, kW},
    {0, 0.5f, 0.5f, kW}, {0.5f, 0, 0, kW}, {1, 0.5f, 0.5f, kW}, {1, 1, 1, kW},
    {0.5f, 1, 1, kW},    {0, 1, 1, kW},    {0, 0.5f, 0.5f, kW}, {0, 0, 0, kW},
    {1, 0.5f, 0.5f, kW}, {1, 0.5f, 1, kW}, {0.5f, 0.5f, 1, kW}, {0, 0.5f, 1, kW},
    {0, 0.5f, 0.5f, kW}, {0, 0, 0.5f, kW}, {1, 0.5f, 0.5f, kW}, {1, 0, 1, kW},
    {0.5f, 0, 1, kW},    {0, 0, 1, kW},    {0, 0.5f, 0.5f, kW}, {0, 1, 0, kW},
    {1, 0.5f, 0.5f, kW}, {1, 0, 0.5f, kW}, {0.5f, 0, 0.5f, kW}, {0, 0, 0.5f, kW},
    {0, 0.5f, 0.5f, kW}, {0, 1, 0.5f, kW}, {1, 0.5f, 0.5f, kW}, {1, 0, 0, kW},
    {0.5f, 0, 0, kW},    {0, 0, 0, kW},    {0, 0.5f, 0.5f, kW}, {0, 1, 1, kW},
    {1, 0.5f, 0.5f, kW}, {1, 0.5f, 0, kW}, {0.5f, 0.5f, 0, kW}, {0, 0.5f, 0, kW},
    {0, 0.5f, 0.5f, kW}, {0, 0.5f, 1, kW}, {1, 0.5f, 0.5f, kW}, {1, 1, 0, kW},
    {0.5f, 1, 0, kW},    {0, 1, 0, kW},    {0, 0.5f, 0.5f, kW}, {0, 0, 1, kW},
    {1, 0.5f, 0.5f, kW}, {1, 1, 0.5f, kW}, {0.5f, 1, 0.5f, kW}, {0, 1, 0.5f, kW},
    {0, 0.5f, 0.5f, kW}, {0.5f, 0, 0, kW},
};

NurbsDialogState* current_nurbs_state() {
  if (WNurbsMatrixDialog) return dialog_state<NurbsDialogState>(WNurbsMatrixDialog);
  if (WNurbsDialog) return dialog_state<NurbsDialogState>(WNurbsDialog);
  return nullptr;
}

// The state of the first dialog w belongs to (w null: the open first dialog's).
static NurbsDialogState* first_state_of(Widget w) {
  return dialog_state<NurbsDialogState>(w ? w : WNurbsDialog);
}

// The state of the matrix w belongs to (w null: the open matrix's).
static NurbsDialogState* matrix_state_of(Widget w) {
  return dialog_state<NurbsDialogState>(w ? w : WNurbsMatrixDialog);
}

// The knot text of a knot array: a whole knot as "%0.0f", as the knots are shown; any other
// with the digits that read it back unchanged, so that no knot is rounded away when another
// one in the same text is edited.
static std::string knot_text(const std::vector<float>& knots) {
  std::string s;
  if (knots.empty()) return s;
  unsigned long n = knot_count(knots.data());
  for (unsigned long i = 1; i <= n && i < knots.size(); ++i) {
    if (i > 1) s += ";";
    const float k = knots[i];
    if (std::fabs(k) < 1e9f && std::trunc(k) == k)
      base::append_fixed(s, k, 0);
    else
      s += field_number(k);
  }
  return s;
}

void lade_knotenstr(NurbsDialogRec& r) {
  r.uknotstr = knot_text(r.uknots);
  r.vknotstr = knot_text(r.vknots);
}

static std::vector<float> copy_knots(const float* knots) {
  if (!knots) return {};
  return std::vector<float>(knots, knots + knot_count(knots) + 1);
}

void NurbsDialog_init(NurbsDialogRec& r, unsigned long cover, unsigned long nu,
                      unsigned long nv, int uapprox, int vapprox, int uorder, int vorder,
                      const vect4d_struct* points, const float* uknots, const float* vknots) {
  r.cover = cover;
  r.nu = nu;
  r.nv = nv;
  r.uapprox = uapprox;
  r.vapprox = vapprox;
  r.uorder = uorder;
  r.vorder = vorder;
  copy_grid(&r.points, points, nu, nv);
  r.uknots = copy_knots(uknots);
  r.vknots = copy_knots(vknots);
  if (uknots)
    r.uknotstr = knot_text(r.uknots);
  else
    parse_knots(r.uknotstr = kNurbsDefaultUKnots, &r.uknots);
  if (vknots)
    r.vknotstr = knot_text(r.vknots);
  else
    parse_knots(r.vknotstr = kNurbsDefaultVKnots, &r.vknots);
}

void NurbsDialog_get(const NurbsDialogRec& r, unsigned long* cover, unsigned long* nu,
                     unsigned long* nv, int* uapprox, int* vapprox, int* uorder, int* vorder,
                     const vect4d_struct** points, const float** uknots, const float** vknots) {
  *cover = r.cover;
  *nu = r.nu;
  *nv = r.nv;
  *uapprox = r.uapprox;
  *vapprox = r.vapprox;
  *uorder = r.uorder;
  *vorder = r.vorder;
  *points = r.points.empty() ? nullptr : r.points.data();
  *uknots = r.uknots.empty() ? nullptr : r.uknots.data();
  *vknots = r.vknots.empty() ? nullptr : r.vknots.data();
}

static const GeometryDialogNames kNames = {"nurbsdialog", "nurbsrow1", "nurbsframe1", "nurbsrow2",
                                           "nurbscoverf", "nurbsc4",   "nurbscover",  "nurbsrow3",
                                           350,           500};

// The degree toggles: label and the orders (u, v) each stands for.
static const struct {
  const char* name;
  int uorder, vorder;
} kDegrees[4] = {{"u&v Grad 1", 2, 2},
                 {"u&v Grad 2", 3, 3},
                 {"u 1., v 2. Grad", 2, 3},
                 {"u 2., v 1. Grad", 3, 2}};

void nurbsdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  auto owned = std::make_unique<NurbsDialogState>();
  owned->NurbsDialogArt = art;
  owned->nurbs_anknr = anknr;
  owned->nurbs_grobj = handle_of(obj);
  NurbsDialogRec& r = owned->NurbsDialog;
  nurbs* n = (art == ObjectDialogMode::change && obj) ? obj->as_nurbs() : nullptr;
  if (n) {
    NurbsDialog_init(r, obj->covernr, n->nu, n->nv, n->uapprox, n->vapprox, n->uorder,
                     n->vorder, n->points, n->uknots, n->vknots);
    lade_knotenstr(r);
  } else {
    NurbsDialog_init(r, 0, 6, 9, 10, 10, 3, 3, nullptr, nullptr, nullptr);
  }
  create_cover_items(r);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  NurbsDialogState* s = attach_dialog_state(w.row1, std::move(owned));
  make_label(w.row2, "Punkte x,z,approxuv & Knoten u,v:");
  s->NurbsDialogWText1 = make_text_field(
      w.row2, "nurbsp", base::format("%lu;%lu;%d;%d", r.nu, r.nv, r.uapprox, r.vapprox));
  const char* degree_names[4];
  int set = -1;  // none when the orders are no pair of the toggles
  for (int i = 0; i < 4; ++i) {
    degree_names[i] = kDegrees[i].name;
    if (r.uorder == kDegrees[i].uorder && r.vorder == kDegrees[i].vorder) set = i;
  }
  make_radio_row(w.row2, {"nurbsradio", degree_names, 4, 0, true}, set, CBNurbRButton, NurbButtonID);
  Widget rowr = make_framed_row(w.row1, "nurbsframe1", "nurbsrowr", {0, 0});
  s->NurbsDialogWText2 = make_text_field(rowr, "nurbsp", r.uknotstr);
  s->NurbsDialogWText3 = make_text_field(rowr, "nurbsp", r.vknotstr);
  // The cover frame goes below the knot fields.
  w.row2 = rowr;
  geometry_dialog_finish(w, kNames, {CBNurbsOk, CBNurbsCancel, CBNurbsHelp, CBNurbsCover}, r);
  // This dialog has no point to pick: its points are entered in the matrix.
  if (Widget pick = XtNameToWidget(w.row3, "pick")) XtDestroyWidget(pick);
  WNurbsDialog = w.shell;
  s->NurbsCoverLabel = w.coverlabel;
}

void CBNurbRButton(Widget w, XtPointer id, XtPointer) {
  int i = id ? *static_cast<const int*>(id) : -1;
  if (i < 0 || i > 3) {
    std::fprintf(stderr, "Callback CBNurbRButton = %d\n", i);
    return;
  }
  NurbsDialogState* s = first_state_of(w);
  if (!s) return;
  s->NurbsDialog.uorder = kDegrees[i].uorder;
  s->NurbsDialog.vorder = kDegrees[i].vorder;
}

// First "ok": counts and approximations, the two knot vectors (each as long
// as its order and count demand), then the control-point matrix.
void CBNurbsOk(Widget w, XtPointer, XtPointer) {
  NurbsDialogState* s = first_state_of(w);
  if (!s) return;
  NurbsDialogRec& r = s->NurbsDialog;
  long n[4];
  if (!parse_counts(field_text(s->NurbsDialogWText1), n, 4) || n[0] < r.uorder ||
      n[1] < r.vorder || n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide || n[2] < kMinApprox ||
      n[3] < kMinApprox || n[2] > kMaxApprox || n[3] > kMaxApprox) {
    errorbox(kCountMessage);
    return;
  }
  std::string utext = field_text(s->NurbsDialogWText2);
  std::string vtext = field_text(s->NurbsDialogWText3);
  std::vector<float> uknots, vknots;
  if (!parse_knots(utext, &uknots) ||
      knot_count(uknots.data()) != static_cast<unsigned long>(n[0] + r.uorder)) {
    errorbox(kUKnotMessage);
    return;
  }
  if (!parse_knots(vtext, &vknots) ||
      knot_count(vknots.data()) != static_cast<unsigned long>(n[1] + r.vorder)) {
    errorbox(kVKnotMessage);
    return;
  }
  r.nu = static_cast<unsigned long>(n[0]);
  r.nv = static_cast<unsigned long>(n[1]);
  r.uapprox = static_cast<int>(n[2]);
  r.vapprox = static_cast<int>(n[3]);
  r.uknotstr = utext;
  r.vknotstr = vtext;
  r.uknots = std::move(uknots);
  r.vknots = std::move(vknots);
  std::unique_ptr<NurbsDialogState> handed =
      take_dialog_state<NurbsDialogState>(w ? w : WNurbsDialog);
  geometry_dialog_hand_on(&WNurbsDialog, r);
  nurbsmatrixdialog(std::move(handed));
}

void CBNurbsCancel(Widget w, XtPointer, XtPointer) {
  std::unique_ptr<NurbsDialogState> s =
      take_dialog_state<NurbsDialogState>(w ? w : WNurbsDialog);
  if (s) geometry_dialog_close(&WNurbsDialog, s->NurbsDialog);
}

void CBNurbsHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpnurbsdialog); }

void CBNurbsCover(Widget w, XtPointer, XtPointer call) {
  if (NurbsDialogState* s = first_state_of(w))
    geometry_cover_chosen(s->NurbsDialog, s->NurbsCoverLabel, call);
}

// A control point as the matrix shows it: "%0.1f;%0.1f;%0.1f;%0.1f" (x, y, z, w).
static FieldText point_text(const vect4d_struct& p) {
  const float xyzw[4] = {p.x, p.y, p.z, p.w};
  return shown_numbers(xyzw, 4, 1);
}

// The matrix: in mode "change" the stored points by index; in mode "new"
// with 6 by 9 points the default net; every other field "0;0;0;1".
void nurbsmatrixdialog(std::unique_ptr<NurbsDialogState> s) {
  if (!s) return;
  const NurbsDialogRec& r = s->NurbsDialog;
  std::vector<FieldText> values(r.nu * r.nv, FieldText{"0;0;0;1", "0;0;0;1"});
  if (s->NurbsDialogArt == ObjectDialogMode::change) {
    show_stored(&values, r.points, point_text);
  } else if (r.nu == 6 && r.nv == 9) {
    for (size_t k = 0; k < values.size(); ++k) values[k] = point_text(nurbs_control_points[k]);
  }
  WNurbsMatrixDialog =
      matrix_open("NURBS-Kontrollpunkte", static_cast<short>(r.nv), values, kPointFieldWidth,
                  CBNurbsMatrixOk, CBNurbsMatrixCancel, &s->WNurbsMatrix);
  attach_dialog_state(dialog_root(WNurbsMatrixDialog), std::move(s));
  matrix_hold_object_dialog(WNurbsMatrixDialog);
}

// Closes the matrix w belongs to (w null: the open one) and frees the state.
static void close_nurbs_matrix(Widget w) {
  std::unique_ptr<NurbsDialogState> s =
      take_dialog_state<NurbsDialogState>(w ? w : WNurbsMatrixDialog);
  if (s) matrix_close(&WNurbsMatrixDialog, &s->WNurbsMatrix);
}

// Matrix "ok": every field x;y;z;w (a leading "@" adds the previous point);
// then the surface is appended (mode "new") or changed.
void CBNurbsMatrixOk(Widget w, XtPointer, XtPointer) {
  NurbsDialogState* s = matrix_state_of(w);
  if (!s) return;
  NurbsDialogRec& r = s->NurbsDialog;
  const std::vector<Widget>& fields = s->WNurbsMatrix;
  std::vector<vect4d_struct> points(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    vect4d_struct& p = points[k];
    int res = expr_vector4d_field(&p.x, &p.y, &p.z, &p.w, field_text(fields[k]).c_str(), kPointMessage);
    if (!res) return;
    if (res == 2 && k > 0) {
      p.x += points[k - 1].x;
      p.y += points[k - 1].y;
      p.z += points[k - 1].z;
      p.w += points[k - 1].w;
    }
  }
  if (points.size() != r.nu * r.nv) return;
  if (s->NurbsDialogArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_NURBS, s->nurbs_anknr, r.cover);
    if (!nr) return;
    grobjekt* g = ank_nurbs(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, points.data(),
                            r.uknots.data(), r.vknots.data());
    allocerror(g);
    create_nurbs(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(s->nurbs_grobj);
    nurbs* n = changed ? changed->as_nurbs() : nullptr;
    if (n) {
      changed->covernr = r.cover;
      if (!n->init(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, points.data(),
                   r.uknots.data(), r.vknots.data()))
        allocerror(nullptr);
      gespeichert = 0;
      aendere_nurbs(changed);
    } else {
      errorbox(kObjectGone);
    }
  }
  close_nurbs_matrix(w);
}

void CBNurbsMatrixCancel(Widget w, XtPointer, XtPointer) { close_nurbs_matrix(w); }
