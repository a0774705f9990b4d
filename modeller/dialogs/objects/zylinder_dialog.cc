// The cylinder dialog: the two end points of the axis, the radius at each end and the third value.
#include "geometry/curvedpatch.h"
#include "kit/boxes.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// Edits a cylinder through the shared record ZylinderDialog, which the common geometry dialog
// reaches by way of kZylinder. Values pass from an object or the defaults into the record, from
// there into three text fields, and on Ok back through read, which also resolves a relative p2 and
// refuses an axis that is too short. Then append or change takes the values from the record, so
// neither may run before read has succeeded.
ZylinderDialogRec ZylinderDialog;
Widget WZylinderDialog = nullptr;
static const char* const helpzylinderdialog = "Definition eines Zylinder.";

void ZylinderDialog_init(unsigned long cover, vector p1, vector p2, float r1, float r2,
                         float third) {
  ZylinderDialog.head.cover = cover;
  ZylinderDialog.p1 = p1;
  ZylinderDialog.p2 = p2;
  ZylinderDialog.r1 = r1;
  ZylinderDialog.r2 = r2;
  ZylinderDialog.third = third;
}

void ZylinderDialog_get(unsigned long* cover, vector* p1, vector* p2, float* r1, float* r2,
                        float* third) {
  *cover = ZylinderDialog.head.cover;
  *p1 = ZylinderDialog.p1;
  *p2 = ZylinderDialog.p2;
  *r1 = ZylinderDialog.r1;
  *r2 = ZylinderDialog.r2;
  *third = ZylinderDialog.third;
}

static void load(grobjekt* obj) {
  if (obj && obj->as_zylinder()) {
    vector p1, p2;
    float r1, r2, f3;
    obj->as_zylinder()->get(&p1, &p2, &r1, &r2, &f3);
    ZylinderDialog_init(obj->covernr, p1, p2, r1, r2, f3);
  } else {
    // The default axis runs by (-0.2, 0.7, 0.2), a length of about 0.75, and the radius narrows
    // from 0.2 to 0.1.
    ZylinderDialog_init(0, vector(0.2f, -0.2f, -0.2f), vector(0, 0.5f, 0), 0.2f, 0.1f, 0);
  }
}

// ZylinderWText1 (p1), ZylinderWText2 (p2), ZylinderWText3 (r1;r2;f3).
static void build(GeometryDialogState& s, Widget row2) {
  const ZylinderDialogRec& z = ZylinderDialog;
  make_label(row2, "Vektor x;y;z :");
  s.WText.push_back(make_text_field(row2, "zylinderm", shown_vector(z.p1)));
  s.WText.push_back(make_text_field(row2, "zylinderr", shown_vector(z.p2)));
  // Both radii and the third value share one field, so read must unpack them in this same order.
  const float values[3] = {z.r1, z.r2, z.third};
  s.WText.push_back(make_text_field(row2, "zylinderw", shown_numbers(values, 3)));
}

static bool read(const GeometryDialogState& s) {
  ZylinderDialogRec& z = ZylinderDialog;
  if (!read_vector_field(s.WText[0], &z.p1, "Vektor p1 liefert eine ungueltige Zahl!"))
    return false;
  // p2 is read into a copy, so the record keeps its old end point if the field is refused and
  // never holds an offset that has not been resolved.
  vector p2 = z.p2;
  const int rel = read_vector_field(s.WText[1], &p2, "Vektor p2 liefert eine ungueltige Zahl!");
  if (!rel) return false;
  // Result 2 means an offset from p1: with p1 at 1;0;0 and 0;2;0 read, p2 becomes 1;2;0. This uses
  // the p1 just entered, so the p1 field has to be read first.
  if (rel == 2) p2 += z.p1;
  z.p2 = p2;
  float values[3] = {z.r1, z.r2, z.third};
  if (!read_number_field(s.WText[2], values, 3, "Radien r1;r2;f3 liefern ungueltige Zahlen!"))
    return false;
  z.r1 = values[0];
  z.r2 = values[1];
  z.third = values[2];
  // An axis the patch refuses has no mantle to draw and nothing to pick:
  // refused here rather than leaving an invisible object behind.
  if (zylinder_axis_refused(abs(z.p2 - z.p1))) {
    // The length test comes last because it needs both end points in absolute form.
    errorbox("Die Achse p1-p2 ist zu kurz!");
    return false;
  }
  return true;
}

static void append(unsigned long nr) {
  const ZylinderDialogRec& z = ZylinderDialog;
  grobjekt* obj = nr ? ank_zylinder(z.p1, z.p2, z.r1, z.r2, z.third) : nullptr;
  if (obj) create_zylinder(obj, obj->ankettnr, nr);
}

static void change(grobjekt* obj) {
  // Returning before anything is touched keeps gespeichert unchanged when there is no cylinder to
  // change.
  if (!obj || !obj->as_zylinder()) return;
  const ZylinderDialogRec& z = ZylinderDialog;
  obj->covernr = z.head.cover;
  obj->as_zylinder()->init(z.p1, z.p2, z.r1, z.r2, z.third);
  gespeichert = 0;
  aendere_zylinder(obj);
}

// Unlike kTorus, this entry lists no finish function, so that last member is left to its default.
static const GeometryDialogType kZylinder = {
    TYP_ZYLINDER,
    {"zylinderdialog", "zylinderrow1", "zylinderframe1", "zylinderrow2", "zylindercoverf",
     "zylinderc4", "zylindercover", "zylinderrow3", 350, 340},
    helpzylinderdialog, &WZylinderDialog, &ZylinderDialog.head, load, build, read, append, change};

void zylinderdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kZylinder, parent, obj, anknr, art);
}
