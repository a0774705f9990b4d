// The NURBS dialog (counts, approximations, orders, knots) and its control-point matrix.
#include <Xm/Frame.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

NurbsDialogRec NurbsDialog;
Handle<grobjekt> nurbs_grobj;
unsigned long nurbs_anknr = 0;
ObjectDialogMode NurbsDialogArt = ObjectDialogMode::create;
Widget WNurbsDialog = nullptr;
Widget NurbsDialogWText1 = nullptr, NurbsDialogWText2 = nullptr, NurbsDialogWText3 = nullptr;
Widget NurbsCoverLabel = nullptr;
Widget WNurbsMatrixDialog = nullptr;
std::vector<Widget> WNurbsMatrix;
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

// The knot text of a knot array: every knot with the digits that read it back unchanged.
static std::string knot_text(const std::vector<float>& knots) {
  std::string s;
  if (knots.empty()) return s;
  unsigned long n = knot_count(knots.data());
  for (unsigned long i = 1; i <= n && i < knots.size(); ++i) {
    if (i > 1) s += ";";
    s += field_number(knots[i]);
  }
  return s;
}

void lade_knotenstr() {
  NurbsDialog.uknotstr = knot_text(NurbsDialog.uknots);
  NurbsDialog.vknotstr = knot_text(NurbsDialog.vknots);
}

static std::vector<float> copy_knots(const float* knots) {
  if (!knots) return {};
  return std::vector<float>(knots, knots + knot_count(knots) + 1);
}

void NurbsDialog_init(unsigned long cover, unsigned long nu, unsigned long nv, int uapprox,
                      int vapprox, int uorder, int vorder, const vect4d_struct* points,
                      const float* uknots, const float* vknots) {
  NurbsDialogRec& r = NurbsDialog;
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

void NurbsDialog_get(unsigned long* cover, unsigned long* nu, unsigned long* nv, int* uapprox,
                     int* vapprox, int* uorder, int* vorder, const vect4d_struct** points,
                     const float** uknots, const float** vknots) {
  const NurbsDialogRec& r = NurbsDialog;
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
  NurbsDialogArt = art;
  nurbs_anknr = anknr;
  nurbs_grobj = handle_of(obj);
  nurbs* s = (art == ObjectDialogMode::change && obj) ? obj->as_nurbs() : nullptr;
  if (s) {
    NurbsDialog_init(obj->covernr, s->nu, s->nv, s->uapprox, s->vapprox, s->uorder, s->vorder,
                     s->points, s->uknots, s->vknots);
    lade_knotenstr();
  } else {
    NurbsDialog_init(0, 6, 9, 10, 10, 3, 3, nullptr, nullptr, nullptr);
  }
  NurbsDialogRec& r = NurbsDialog;
  create_cover_items(r);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kNames);
  make_label(w.row2, "Punkte x,z,approxuv & Knoten u,v:");
  NurbsDialogWText1 = make_text_field(
      w.row2, "nurbsp", matrix_format("%lu;%lu;%d;%d", r.nu, r.nv, r.uapprox, r.vapprox));
  Arg args[2];
  XtSetArg(args[0], XmNentryClass, xmToggleButtonWidgetClass);
  Widget radio = XmCreateRadioBox(w.row2, const_cast<char*>("nurbsradio"), args, 1);
  for (int i = 0; i < 4; ++i) {
    XtSetArg(args[0], XmNset,
             (r.uorder == kDegrees[i].uorder && r.vorder == kDegrees[i].vorder) ? XmSET : XmUNSET);
    Widget t = XmCreateToggleButton(radio, const_cast<char*>(kDegrees[i].name), args, 1);
    XtAddCallback(t, XmNvalueChangedCallback, CBNurbRButton, const_cast<int*>(&NurbButtonID[i]));
    XtManageChild(t);
  }
  XtManageChild(radio);
  Widget frame2 = XmCreateFrame(w.row1, const_cast<char*>("nurbsframe1"), nullptr, 0);
  XtManageChild(frame2);
  Widget rowr = XmCreateRowColumn(frame2, const_cast<char*>("nurbsrowr"), nullptr, 0);
  XtManageChild(rowr);
  NurbsDialogWText2 = make_text_field(rowr, "nurbsp", r.uknotstr);
  NurbsDialogWText3 = make_text_field(rowr, "nurbsp", r.vknotstr);
  // The cover frame goes below the knot fields.
  w.row2 = rowr;
  geometry_dialog_finish(w, kNames, {CBNurbsOk, CBNurbsCancel, CBNurbsHelp, CBNurbsCover}, r);
  // This dialog has no point to pick: its points are entered in the matrix.
  if (Widget pick = XtNameToWidget(w.row3, "pick")) XtDestroyWidget(pick);
  WNurbsDialog = w.shell;
  NurbsCoverLabel = w.coverlabel;
}

void CBNurbRButton(Widget, XtPointer id, XtPointer) {
  int i = id ? *static_cast<const int*>(id) : -1;
  if (i < 0 || i > 3) {
    std::fprintf(stderr, "Callback CBNurbRButton = %d\n", i);
    return;
  }
  NurbsDialog.uorder = kDegrees[i].uorder;
  NurbsDialog.vorder = kDegrees[i].vorder;
}

// First "ok": counts and approximations, the two knot vectors (each as long
// as its order and count demand), then the control-point matrix.
void CBNurbsOk(Widget, XtPointer, XtPointer) {
  NurbsDialogRec& r = NurbsDialog;
  long n[4];
  if (!parse_counts(field_text(NurbsDialogWText1), n, 4) || n[0] < r.uorder || n[1] < r.vorder ||
      n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide || n[2] < kMinApprox || n[3] < kMinApprox || n[2] > kMaxApprox ||
      n[3] > kMaxApprox) {
    errorbox(kCountMessage);
    return;
  }
  std::string utext = field_text(NurbsDialogWText2);
  std::string vtext = field_text(NurbsDialogWText3);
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
  geometry_dialog_close(&WNurbsDialog, r);
  nurbsmatrixdialog(r.nu, r.nv);
}

void CBNurbsCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WNurbsDialog, NurbsDialog);
}

void CBNurbsHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpnurbsdialog); }

void CBNurbsCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(NurbsDialog, NurbsCoverLabel, call);
}

static std::string point_text(const vect4d_struct& p) {
  return field_number(p.x) + ";" + field_number(p.y) + ";" + field_number(p.z) + ";" +
         field_number(p.w);
}

// The matrix: in mode "change" the stored points by index; in mode "new"
// with 6 by 9 points the default net; every other field "0;0;0;1".
void nurbsmatrixdialog(unsigned long nu, unsigned long nv) {
  std::vector<std::string> values(nu * nv, "0;0;0;1");
  if (NurbsDialogArt == ObjectDialogMode::change) {
    show_stored(&values, NurbsDialog.points, point_text);
  } else if (nu == 6 && nv == 9) {
    for (size_t k = 0; k < values.size(); ++k) values[k] = point_text(nurbs_control_points[k]);
  }
  WNurbsMatrixDialog =
      matrix_open("NURBS-Kontrollpunkte", static_cast<short>(nv), values, kPointFieldWidth,
                  CBNurbsMatrixOk, CBNurbsMatrixCancel, &WNurbsMatrix);
  matrix_hold_object_dialog(WNurbsMatrixDialog);
}

// Matrix "ok": every field x;y;z;w (a leading "@" adds the previous point);
// then the surface is appended (mode "new") or changed.
void CBNurbsMatrixOk(Widget, XtPointer, XtPointer) {
  NurbsDialogRec& r = NurbsDialog;
  std::vector<vect4d_struct> points(WNurbsMatrix.size());
  for (size_t k = 0; k < WNurbsMatrix.size(); ++k) {
    vect4d_struct& p = points[k];
    int res = expr_vector4d_strict(&p.x, &p.y, &p.z, &p.w, field_text(WNurbsMatrix[k]).c_str());
    if (!res) {
      errorbox(kPointMessage);
      return;
    }
    if (res == 2 && k > 0) {
      p.x += points[k - 1].x;
      p.y += points[k - 1].y;
      p.z += points[k - 1].z;
      p.w += points[k - 1].w;
    }
  }
  if (points.size() != r.nu * r.nv) return;
  if (NurbsDialogArt == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(TYP_NURBS, nurbs_anknr, r.cover);
    if (!nr) return;
    grobjekt* g = ank_nurbs(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, points.data(),
                            r.uknots.data(), r.vknots.data());
    allocerror(g);
    create_nurbs(g, g->ankettnr, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find(nurbs_grobj);
    nurbs* s = changed ? changed->as_nurbs() : nullptr;
    if (s) {
      changed->covernr = r.cover;
      if (!s->init(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, points.data(),
                   r.uknots.data(), r.vknots.data()))
        allocerror(nullptr);
      gespeichert = 0;
      aendere_nurbs(changed);
    }
  }
  r.points = std::move(points);
  matrix_close(&WNurbsMatrixDialog, &WNurbsMatrix);
}

void CBNurbsMatrixCancel(Widget, XtPointer, XtPointer) {
  matrix_close(&WNurbsMatrixDialog, &WNurbsMatrix);
}
