// The sphere dialog: centre, radius and the two stored angles of a sphere.
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// Holds the global sphere record and the functions by which the shared frame loads it, shows it,
// reads it back and carries it into a new or a changed sphere. The text fields are known by their
// position in the state's WText, so build and read have to agree on the order. The entry point
// just passes the type's table to the frame, which keeps the state and runs the buttons.
SphereDialogRec SphereDialog;
Widget WSphereDialog = nullptr;
static const char* const helpspheredialog = "Definition einer Kugel.";

void SphereDialog_init(float radius, float w1, float w2, unsigned long cover, vector m) {
  SphereDialog.radius = radius;
  SphereDialog.w1 = w1;
  SphereDialog.w2 = w2;
  SphereDialog.head.cover = cover;
  SphereDialog.m = m;
}

void SphereDialog_get(float* radius, float* w1, float* w2, unsigned long* cover, vector* m) {
  *radius = SphereDialog.radius;
  *w1 = SphereDialog.w1;
  *w2 = SphereDialog.w2;
  *cover = SphereDialog.head.cover;
  *m = SphereDialog.m;
}

static void load(grobjekt* obj) {
  // Null and objects of another type both get the defaults: radius 0.2 at the origin, angles 0, no
  // cover.
  if (obj && obj->as_sphere()) {
    float r, w1, w2;
    vector m;
    obj->as_sphere()->get(&r, &w1, &w2, &m);
    SphereDialog_init(r, w1, w2, obj->covernr, m);
  } else {
    SphereDialog_init(0.2f, 0, 0, 0, vector(0, 0, 0));
  }
}

// SphereWText1 (centre), SphereWText2 (radius), SphereWText3 (angles).
static void build(GeometryDialogState& s, Widget row2) {
  const SphereDialogRec& r = SphereDialog;
  make_label(row2, "Vektor x;y;z :");
  // read finds the fields by index: 0 is the centre, 1 the radius, 2 the pair of angles. A field
  // added in between shifts these.
  s.WText.push_back(make_text_field(row2, "spherem", shown_vector(r.m)));
  s.WText.push_back(make_text_field(row2, "spherer", shown_number(r.radius)));
  const float angles[2] = {r.w1, r.w2};
  s.WText.push_back(make_text_field(row2, "spherew", shown_numbers(angles, 2)));
}

static bool read(const GeometryDialogState& s) {
  SphereDialogRec& r = SphereDialog;
  // Each field goes into the record as soon as it is read, so a bad radius leaves the new centre
  // already stored; the dialog stays open and the next "ok" reads every field again. A centre that
  // begins with "@" gives 2, which counts as success, and its numbers are taken as they stand.
  if (!read_vector_field(s.WText[0], &r.m, "Vektor m liefert eine ungültige Zahl!")) return false;
  if (!read_number_field(s.WText[1], &r.radius, 1, "Radius r liefert eine ungültige Zahl!"))
    return false;
  // read_number_field fills consecutive floats, so the two angles go through an array. "0.5" alone
  // is refused, as two numbers are asked for.
  float angles[2] = {r.w1, r.w2};
  if (!read_number_field(s.WText[2], angles, 2, "Winkel w liefern ungültige Zahlen!")) return false;
  r.w1 = angles[0];
  r.w2 = angles[1];
  return true;
}

static void append(unsigned long nr) {
  const SphereDialogRec& r = SphereDialog;
  // ank_sphere works on the object under the list's cursor, which is the new one just when nr is
  // not 0.
  grobjekt* obj = nr ? ank_sphere(r.radius, r.w1, r.w2, r.m) : nullptr;
  if (obj) create_sphere(obj, obj->ankettnr, nr);
}

static void change(grobjekt* obj) {
  // Covers an object that was deleted while its dialog was open.
  if (!obj || !obj->as_sphere()) return;
  const SphereDialogRec& r = SphereDialog;
  obj->covernr = r.head.cover;
  obj->as_sphere()->init(r.radius, r.w1, r.w2, r.m);
  gespeichert = 0;
  aendere_sphere(obj);
}

// Without a finish function of its own the type ends "ok" with the frame's geometry_dialog_end.
static const GeometryDialogType kSphere = {
    TYP_SPHERE,
    {"spheredialog", "sphererow1", "sphereframe1", "sphererow2", "spherecoverf", "spherec4",
     "spherecover", "sphererow3", 360, 340},
    helpspheredialog, &WSphereDialog, &SphereDialog.head, load, build, read, append, change};

void spheredialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kSphere, parent, obj, anknr, art);
}
