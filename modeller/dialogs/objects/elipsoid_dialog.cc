// The ellipsoid dialog: centre, three radii and three rotation angles.
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// Supplies the ellipsoid's part of the shared geometry dialog, with one global record between the
// text fields and the scene object. The frame calls load before build, and on "ok" it calls read,
// then append for a new object or change for an existing one. The cover number reaches the record
// through its head, which the frame updates when the user picks from the list.
ElipsoidDialogRec ElipsoidDialog;
Widget WElipsoidDialog = nullptr;
static const char* const helpelipsoiddialog = "Definition eines Elipsoiden.";

void ElipsoidDialog_init(unsigned long cover, vector m, vector r, vector w) {
  ElipsoidDialog.head.cover = cover;
  ElipsoidDialog.m = m;
  ElipsoidDialog.r = r;
  ElipsoidDialog.w = w;
}

void ElipsoidDialog_get(unsigned long* cover, vector* m, vector* r, vector* w) {
  *cover = ElipsoidDialog.head.cover;
  *m = ElipsoidDialog.m;
  *r = ElipsoidDialog.r;
  *w = ElipsoidDialog.w;
}

static void load(grobjekt* obj) {
  // No object, or one of another type, leads to the defaults: centre 0;0;1, radii 0.2;0.3;0.4 and
  // no rotation.
  if (obj && obj->as_elipsoid()) {
    vector m, r, w;
    obj->as_elipsoid()->get(&m, &r, &w);
    ElipsoidDialog_init(obj->covernr, m, r, w);
  } else {
    ElipsoidDialog_init(0, vector(0, 0, 1), vector(0.2f, 0.3f, 0.4f), vector(0, 0, 0));
  }
}

// ElipsoidWText 1 to 3: centre m, radii r, angles w.
static void build(GeometryDialogState& s, Widget row2) {
  const ElipsoidDialogRec& e = ElipsoidDialog;
  make_label(row2, "Vektor x;y;z :");
  s.WText.push_back(make_text_field(row2, "elipsoidm", shown_vector(e.m)));
  s.WText.push_back(make_text_field(row2, "elipsoidr", shown_vector(e.r)));
  s.WText.push_back(make_text_field(row2, "elipsoidw", shown_vector(e.w)));
}

static bool read(const GeometryDialogState& s) {
  ElipsoidDialogRec& e = ElipsoidDialog;
  // The fields are read straight into the record and reading stops at the first refusal. If r is
  // refused, the new m is already stored while r and w keep their old values.
  return read_vector_field(s.WText[0], &e.m, "Vektor m liefert eine ungültige Zahl!") &&
         read_vector_field(s.WText[1], &e.r, "Vektor r liefert eine ungültige Zahl!") &&
         read_vector_field(s.WText[2], &e.w, "Vektor w liefert eine ungültige Zahl!");
}

static void append(unsigned long nr) {
  const ElipsoidDialogRec& e = ElipsoidDialog;
  // nr 0 means there is no object to attach to, so nothing is created.
  grobjekt* obj = nr ? ank_elipsoid(e.m, e.r, e.w) : nullptr;
  if (obj) create_elipsoid(obj, obj->ankettnr, nr);
}

static void change(grobjekt* obj) {
  if (!obj || !obj->as_elipsoid()) return;
  const ElipsoidDialogRec& e = ElipsoidDialog;
  obj->covernr = e.head.cover;
  // Runs before aendere_elipsoid, which is given the object with its new values.
  obj->as_elipsoid()->init(e.m, e.r, e.w);
  gespeichert = 0;
  aendere_elipsoid(obj);
}

static const GeometryDialogType kElipsoid = {
    TYP_ELIPSOID,
    {"elipsoiddialog", "elipsoidrow1", "elipsoidframe1", "elipsoidrow2", "elipsoidf",
     "elipsoid4", "elipsoidcover", "elipsoidrow3", 350, 340},
    helpelipsoiddialog, &WElipsoidDialog, &ElipsoidDialog.head, load, build, read, append, change};

void elipsoiddialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kElipsoid, parent, obj, anknr, art);
}
