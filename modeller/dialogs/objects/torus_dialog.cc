// The torus dialog: centre, ring and tube radius and three rotation angles.
#include <cstdio>

#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// Keeps the values being edited in the shared record TorusDialog and describes the torus to the
// common geometry dialog through kTorus. The load function fills the record from a torus or with
// defaults, build shows it in text fields, and read parses those fields back into it. From there
// append makes a new torus or change updates an existing one. The record must therefore be loaded
// before build and read before append or change.
TorusDialogRec TorusDialog;
Widget WTorusDialog = nullptr;
static const char* const helptorusdialog = "Definition eines Torus.";

void TorusDialog_init(unsigned long cover, vector m, float R, float r, vector w) {
  TorusDialog.head.cover = cover;
  TorusDialog.m = m;
  TorusDialog.R = R;
  TorusDialog.r = r;
  TorusDialog.w = w;
}

void TorusDialog_get(unsigned long* cover, vector* m, float* R, float* r, vector* w) {
  *cover = TorusDialog.head.cover;
  *m = TorusDialog.m;
  *R = TorusDialog.R;
  *r = TorusDialog.r;
  *w = TorusDialog.w;
}

void aendere_torus_dialog(grobjekt* obj) {
  if (!obj || !obj->as_torus()) return;
  obj->covernr = TorusDialog.head.cover;
  // The object gets its new values first, because aendere_torus receives nothing but the object.
  obj->as_torus()->init(TorusDialog.m, TorusDialog.R, TorusDialog.r, TorusDialog.w);
  aendere_torus(obj);
}

static void load(grobjekt* obj) {
  // An object that is not a torus gets the defaults, just like a null one.
  if (obj && obj->as_torus()) {
    vector m, w;
    float R, r;
    obj->as_torus()->get(&m, &R, &r, &w);
    TorusDialog_init(obj->covernr, m, R, r, w);
  } else {
    TorusDialog_init(0, vector(0, 0, 0), 0.3f, 0.1f, vector(0, 0, 0));
  }
}

// TorusWText 1 to 3: centre m, radii R;r, angles w.
static void build(GeometryDialogState& s, Widget row2) {
  const TorusDialogRec& t = TorusDialog;
  make_label(row2, "Vektor x;y;z :");
  // The order of these push_back calls is the index order in read: WText[0] is m, WText[1] the
  // radii, WText[2] w.
  s.WText.push_back(make_text_field(row2, "torusm", shown_vector(t.m)));
  const float radii[2] = {t.R, t.r};
  s.WText.push_back(make_text_field(row2, "torusr", shown_numbers(radii, 2)));
  s.WText.push_back(make_text_field(row2, "torusw", shown_vector(t.w)));
}

static bool read(const GeometryDialogState& s) {
  TorusDialogRec& t = TorusDialog;
  if (!read_vector_field(s.WText[0], &t.m, "Vektor m liefert eine ungültige Zahl!")) return false;
  // Starting from the current radii, a value that the reader leaves alone keeps its old number.
  float radii[2] = {t.R, t.r};
  if (!read_number_field(s.WText[1], radii, 2, "Radien R;r liefern ungültige Zahlen!"))
    return false;
  t.R = radii[0];
  t.r = radii[1];
  // Any nonzero result counts as success here; a 2 has no special meaning as it has for the
  // cylinder's p2.
  return read_vector_field(s.WText[2], &t.w, "Vektor w liefert eine ungültige Zahl!") != 0;
}

// The torus traces the steps of its "ok" on standard error.
static void append(unsigned long nr) {
  const TorusDialogRec& t = TorusDialog;
  std::fprintf(stderr, "Anketten!!!\n");
  // With nr 0 no torus is made, obj stays null and the creation step below is skipped.
  grobjekt* obj = nr ? ank_torus(t.m, t.R, t.r, t.w) : nullptr;
  std::fprintf(stderr, "Create !!!\n");
  if (obj) {
    create_torus(obj, obj->ankettnr, nr);
    std::fprintf(stderr, "in create_torus 5\n");  // the structure hangs in its parent
  }
}

static void change(grobjekt* obj) {
  gespeichert = 0;
  aendere_torus_dialog(obj);
}

static void finish(GeometryDialogState& s) {
  std::fprintf(stderr, "OK erzeugt !!!\n");
  delete_cover_items(TorusDialog.head);
  std::fprintf(stderr, "delete_cover_tourus_liste(); !!!\n");
  geometry_dialog_end(s);
  std::fprintf(stderr, "XtUnmanageChild(WTorusDialog) !!!\n");
}

// The initialiser is positional, so the functions must stay in the order of the members of
// GeometryDialogType.
static const GeometryDialogType kTorus = {
    TYP_TORUS,
    {"torusdialog", "torusrow1", "torusframe1", "torusrow2", "toruscoverf", "torusc4",
     "toruscover", "torusrow3", 350, 340},
    helptorusdialog, &WTorusDialog, &TorusDialog.head, load, build, read, append, change, finish};

void torusdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kTorus, parent, obj, anknr, art);
}
