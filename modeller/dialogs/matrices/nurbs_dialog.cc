// The NURBS dialog (counts, approximations, orders, knots) and its control-point matrix.
#include <Xm/ToggleB.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "kit/boxes.h"
#include "modeller/dialogs/matrices/matrix_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/scene/expr.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"
#include "modeller/scene/scene.h"

// Supplies the NURBS part of the two-step matrix frame: kNurbs lists the functions the frame
// calls, and the named callbacks pass straight on to it. Loading fills the record from an object
// or with defaults. The first "ok" checks counts and knots against the chosen orders and stores
// them, then the same state moves to the matrix, whose grid is sized from those counts. The matrix
// "ok" replaces the points, and the finished record is appended as a new object or written into
// the existing one.
Widget WNurbsDialog = nullptr;
Widget WNurbsMatrixDialog = nullptr;
// CBNurbRButton reads its index through a pointer to one of these, so they must live as long as
// the toggles.
const int NurbButtonID[4] = {0, 1, 2, 3};
const char* const helpnurbsdialog = "Definition: None-rational B-spline curves.";
// The default texts fit only the default counts and orders in load: 9 knots for 6 points of order
// 3 in u, 12 knots for 9 points of order 3 in v. Change them together.
const char* const kNurbsDefaultUKnots = "0;0;0;1;1;2;3;3;3";
const char* const kNurbsDefaultVKnots = "0;0;0;1;1;2;2;3;3;4;4;4";

// Field width of the control-point matrix.
static constexpr Dimension kPointFieldWidth = 100;
// Weight of every default control point.
static constexpr float kW = 1.2f;

static const char* const kPointMessage = "Vektor liefert eine ungültige Zahl!";
// The limits are spelled out in the text, so it has to follow kMatrixMaxSide, kMinApprox and
// kMaxApprox.
static const char* const kCountMessage =
    "Punkte x,z: ganze Zahlen von der Ordnung (Grad + 1) bis 50, Approximation u,v von 1 bis "
    "100 erwartet!";
static const char* const kUKnotMessage =
    "Knoten u: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte x + Ordnung u!";
static const char* const kVKnotMessage =
    "Knoten v: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte z + Ordnung v!";

// The default net of 6 by 9 points, stored flat with the 6 u points of one v row next to each
// other. values reads it by the same index as the grid fields.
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

// The knot text of a knot array: a whole knot as "%0.0f", as the knots are shown; any other
// with the digits that read it back unchanged, so that no knot is rounded away when another
// one in the same text is edited.
static std::string knot_text(const std::vector<float>& knots) {
  std::string s;
  if (knots.empty()) return s;
  unsigned long n = knot_count(knots.data());
  // Element 0 is the count and not a knot, so {3, 0, 0, 1} gives "0;0;1".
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

// Rebuilds both texts from the arrays, replacing whatever the texts held.
void lade_knotenstr(NurbsDialogRec& r) {
  r.uknotstr = knot_text(r.uknots);
  r.vknotstr = knot_text(r.vknots);
}

// The length comes from the array's own element 0; the extra one copies that element too, so 9
// knots take 10 floats.
static std::vector<float> copy_knots(const float* knots) {
  if (!knots) return {};
  return std::vector<float>(knots, knots + knot_count(knots) + 1);
}

// Copies the caller's arrays, so the record does not depend on them afterwards. Null points leave
// the point list empty, and a null knot array selects the default for that direction alone,
// whatever nu, nv and the orders are.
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

// Lends pointers into the record, null for an empty array. They hold only until the record's
// vectors are replaced or destroyed, as read and read_matrix do on success.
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

// The degree toggles: label and the orders (u, v) each stands for.
static const struct {
  const char* name;
  // An order is the degree plus one, so degree 2 in both directions is 3, 3. The position in the
  // table is the index the toggle passes to CBNurbRButton.
  int uorder, vorder;
} kDegrees[4] = {{"u&v Grad 1", 2, 2},
                 {"u&v Grad 2", 3, 3},
                 {"u 1., v 2. Grad", 2, 3},
                 {"u 2., v 1. Grad", 3, 2}};

static void load(NurbsDialogState& s, grobjekt* obj) {
  NurbsDialogRec& r = s.NurbsDialog;
  // An object of another type gives null here and so gets the defaults, just like a new one.
  nurbs* n = obj ? obj->as_nurbs() : nullptr;
  if (n) {
    NurbsDialog_init(r, obj->covernr, n->nu, n->nv, n->uapprox, n->vapprox, n->uorder,
                     n->vorder, n->points, n->uknots, n->vknots);
    lade_knotenstr(r);
  } else {
    NurbsDialog_init(r, 0, 6, 9, 10, 10, 3, 3, nullptr, nullptr, nullptr);
  }
}

static void build(NurbsDialogState& s, GeometryDialogWidgets& w) {
  const NurbsDialogRec& r = s.NurbsDialog;
  make_label(w.row2, "Punkte x,z,approxuv & Knoten u,v:");
  s.NurbsDialogWText1 = make_text_field(
      w.row2, "nurbsp", base::format("%lu;%lu;%d;%d", r.nu, r.nv, r.uapprox, r.vapprox));
  const char* degree_names[4];
  int set = -1;  // none when the orders are no pair of the toggles
  for (int i = 0; i < 4; ++i) {
    degree_names[i] = kDegrees[i].name;
    // The default orders 3, 3 set toggle 1. Orders such as 4, 4 set none, and the record keeps
    // them until a toggle is pressed.
    if (r.uorder == kDegrees[i].uorder && r.vorder == kDegrees[i].vorder) set = i;
  }
  make_radio_row(w.row2, {"nurbsradio", degree_names, 4, 0, true}, set, CBNurbRButton, NurbButtonID);
  Widget rowr = make_framed_row(w.row1, "nurbsframe1", "nurbsrowr", {0, 0});
  s.NurbsDialogWText2 = make_text_field(rowr, "nurbsp", r.uknotstr);
  s.NurbsDialogWText3 = make_text_field(rowr, "nurbsp", r.vknotstr);
  // The cover frame goes below the knot fields.
  w.row2 = rowr;
}

// Writes the orders into the record at once, since read takes them from there and not from a
// widget. The knot texts stay as they are: going from degree 2 to 1 with 6 points in u lowers the
// demand from 9 knots to 8, so read refuses the old text until it is edited.
void CBNurbRButton(Widget w, XtPointer id, XtPointer) {
  int i = id ? *static_cast<const int*>(id) : -1;
  if (i < 0 || i > 3) {
    std::fprintf(stderr, "Callback CBNurbRButton = %d\n", i);
    return;
  }
  NurbsDialogState* s = dialog_state<NurbsDialogState>(w ? w : WNurbsDialog);
  if (!s) return;
  s->NurbsDialog.uorder = kDegrees[i].uorder;
  s->NurbsDialog.vorder = kDegrees[i].vorder;
}

// First "ok": counts and approximations, the two knot vectors (each as long
// as its order and count demand).
static bool read(NurbsDialogState& s) {
  NurbsDialogRec& r = s.NurbsDialog;
  long n[4];
  // The parse must come first: n is unset when it fails, and the short circuit keeps the range
  // checks from reading it.
  if (!parse_counts(field_text(s.NurbsDialogWText1), n, 4) || n[0] < r.uorder ||
      n[1] < r.vorder || n[0] > kMatrixMaxSide || n[1] > kMatrixMaxSide || n[2] < kMinApprox ||
      n[3] < kMinApprox || n[2] > kMaxApprox || n[3] > kMaxApprox) {
    errorbox(kCountMessage);
    return false;
  }
  std::string utext = field_text(s.NurbsDialogWText2);
  std::string vtext = field_text(s.NurbsDialogWText3);
  // Parsed into locals, so a fault in the v text does not leave new u knots beside the old counts.
  std::vector<float> uknots, vknots;
  if (!parse_knots(utext, &uknots) ||
      knot_count(uknots.data()) != static_cast<unsigned long>(n[0] + r.uorder)) {
    errorbox(kUKnotMessage);
    return false;
  }
  if (!parse_knots(vtext, &vknots) ||
      knot_count(vknots.data()) != static_cast<unsigned long>(n[1] + r.vorder)) {
    errorbox(kVKnotMessage);
    return false;
  }
  // All checks are passed, so counts, texts and arrays change together. The texts are kept as
  // typed.
  r.nu = static_cast<unsigned long>(n[0]);
  r.nv = static_cast<unsigned long>(n[1]);
  r.uapprox = static_cast<int>(n[2]);
  r.vapprox = static_cast<int>(n[3]);
  r.uknotstr = utext;
  r.vknotstr = vtext;
  r.uknots = std::move(uknots);
  r.vknots = std::move(vknots);
  return true;
}

// A control point as the matrix shows it: "%0.1f;%0.1f;%0.1f;%0.1f" (x, y, z, w).
static FieldText point_text(const vect4d_struct& p) {
  // This order must match the one in which read_matrix reads a field back.
  const float xyzw[4] = {p.x, p.y, p.z, p.w};
  return shown_numbers(xyzw, 4, 1);
}

// The grid is horizontal, so this number gives its rows: 6 by 9 points show as 9 rows of 6 fields.
// read has limited nv to kMatrixMaxSide before the cast.
static short columns(const NurbsDialogState& s) { return static_cast<short>(s.NurbsDialog.nv); }

// The matrix: in mode "change" the stored points by index; in mode "new"
// with 6 by 9 points the default net; every other field "0;0;0;1".
static std::vector<FieldText> values(const NurbsDialogState& s) {
  const NurbsDialogRec& r = s.NurbsDialog;
  std::vector<FieldText> v(r.nu * r.nv, FieldText{"0;0;0;1", "0;0;0;1"});
  if (s.NurbsDialogArt == ObjectDialogMode::change) {
    // Points are matched by flat index, so with nu raised from 6 to 7 stored point 6 moves from
    // the start of the second row to the end of the first.
    show_stored(&v, r.points, point_text);
  } else if (r.nu == 6 && r.nv == 9) {
    for (size_t k = 0; k < v.size(); ++k) v[k] = point_text(nurbs_control_points[k]);
  }
  return v;
}

// The position in this vector is the point's index in read_matrix.
static void keep_fields(NurbsDialogState& s, std::vector<Widget> fields) {
  s.WNurbsMatrix = std::move(fields);
}

// Matrix "ok": every field x;y;z;w (a leading "@" adds the previous point).
static bool read_matrix(NurbsDialogState& s) {
  const std::vector<Widget>& fields = s.WNurbsMatrix;
  std::vector<vect4d_struct> points(fields.size());
  for (size_t k = 0; k < fields.size(); ++k) {
    vect4d_struct& p = points[k];
    int res = expr_vector4d_field(&p.x, &p.y, &p.z, &p.w, field_text(fields[k]).c_str(), kPointMessage);
    if (!res) return false;
    // The previous point is already resolved, so relative fields add up: "1;0;0;1", "@1;0;0;0",
    // "@1;0;0;0" give x = 1, 2, 3. The weight is added as well, so a 0 there keeps it at 1. The
    // first field has no predecessor and stays as read.
    if (res == 2 && k > 0) {
      p.x += points[k - 1].x;
      p.y += points[k - 1].y;
      p.z += points[k - 1].z;
      p.w += points[k - 1].w;
    }
  }
  // append and change pass the bare array along with nu and nv, so its length must be exactly
  // their product.
  if (points.size() != s.NurbsDialog.nu * s.NurbsDialog.nv) return false;
  s.NurbsDialog.points = std::move(points);
  return true;
}

// The cover is not passed on here because matrix_dialog_ok has already given it to
// ank_grobjekt_objdialog, which returned nr.
static void append(NurbsDialogState& s, unsigned long nr) {
  const NurbsDialogRec& r = s.NurbsDialog;
  grobjekt* g = ank_nurbs(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, r.points.data(),
                          r.uknots.data(), r.vknots.data());
  // Has to stand before the next line, which reads g->ankettnr.
  allocerror(g);
  create_nurbs(g, g->ankettnr, nr);
}

static bool change(NurbsDialogState& s, grobjekt* obj) {
  nurbs* n = obj->as_nurbs();
  // Leaves before anything is written; matrix_dialog_ok then shows the box and closes the matrix.
  if (!n) return false;
  const NurbsDialogRec& r = s.NurbsDialog;
  obj->covernr = r.cover;
  if (!n->init(r.nu, r.nv, r.uapprox, r.vapprox, r.uorder, r.vorder, r.points.data(),
               r.uknots.data(), r.vknots.data()))
    allocerror(nullptr);
  gespeichert = 0;
  // Comes after init, when the object holds the new values.
  aendere_nurbs(obj);
  return true;
}

// Returns the record itself and not a copy, so the cover the frame works on is the one change
// writes into the object.
static GeometryCoverHead& head(NurbsDialogState& s) { return s.NurbsDialog; }

// This dialog has no point to pick: its points are entered in the matrix.
static const MatrixDialogType<NurbsDialogState> kNurbs = {
    TYP_NURBS,
    {"nurbsdialog", "nurbsrow1", "nurbsframe1", "nurbsrow2", "nurbscoverf", "nurbsc4",
     "nurbscover", "nurbsrow3", 350, 500},
    &WNurbsDialog, &WNurbsMatrixDialog,
    &NurbsDialogState::NurbsDialogArt, &NurbsDialogState::nurbs_grobj,
    &NurbsDialogState::nurbs_anknr, &NurbsDialogState::NurbsCoverLabel, head,
    {CBNurbsOk, CBNurbsCancel, CBNurbsHelp, CBNurbsCover, false}, load, build, read,
    "NURBS-Kontrollpunkte", columns, kPointFieldWidth, values, CBNurbsMatrixOk,
    CBNurbsMatrixCancel, keep_fields, read_matrix, append, change};

// The matrix is asked first, then the first dialog. The state still belongs to the dialog, so the
// pointer ends when that closes.
NurbsDialogState* current_nurbs_state() { return open_matrix_dialog_state(kNurbs); }

// obj is loaded only in mode "change". The state keeps a handle to it, which is looked up again at
// the matrix "ok", as the object may be gone by then.
void nurbsdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_first_dialog(kNurbs, parent, obj, anknr, art);
}

void CBNurbsOk(Widget w, XtPointer, XtPointer) { first_dialog_ok(kNurbs, w); }
void CBNurbsCancel(Widget w, XtPointer, XtPointer) { first_dialog_cancel(kNurbs, w); }
void CBNurbsHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpnurbsdialog); }
void CBNurbsCover(Widget w, XtPointer, XtPointer call) { first_dialog_cover(kNurbs, w, call); }

// Takes over the state; null opens nothing. nu and nv must be final by now, as the grid is built
// from them.
void nurbsmatrixdialog(std::unique_ptr<NurbsDialogState> s) {
  open_matrix_dialog(kNurbs, std::move(s));
}
void CBNurbsMatrixOk(Widget w, XtPointer, XtPointer) { matrix_dialog_ok(kNurbs, w); }
// Must cope with a null widget: the window manager's close calls it with nulls, and the matrix is
// then found through WNurbsMatrixDialog.
void CBNurbsMatrixCancel(Widget w, XtPointer, XtPointer) { close_matrix_dialog(kNurbs, w); }
