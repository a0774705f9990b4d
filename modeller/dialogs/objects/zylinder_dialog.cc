// The cylinder dialog: the two end points of the axis, the radius at each end and the third value.
#include <Xm/Label.h>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// An axis shorter than this gives no cylinder mesh at all (the patch refuses it).
static constexpr float kZylinderMinAxis = 0.0001f;

ZylinderDialogRec ZylinderDialog;
Widget WZylinderDialog = nullptr;
static Widget ZylinderWText1 = nullptr, ZylinderWText2 = nullptr, ZylinderWText3 = nullptr;
static Widget ZylinderCoverLabel = nullptr;
static ObjectDialogMode ZylinderArt = ObjectDialogMode::create;
static grobjekt* zylinder_grobj = nullptr;
static unsigned long zylinder_anknr = 0;
static const char* const helpzylinderdialog = "Definition eines Zylinder.";

static const GeometryDialogNames kZylinderNames = {
    "zylinderdialog", "zylinderrow1",  "zylinderframe1", "zylinderrow2", "zylindercoverf",
    "zylinderc4",     "zylindercover", "zylinderrow3",   350,            340};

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

void zylinderdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  ZylinderArt = art;
  zylinder_anknr = anknr;
  zylinder_grobj = obj;
  if (art == ObjectDialogMode::change && obj && obj->as_zylinder()) {
    vector p1, p2;
    float r1, r2, f3;
    obj->as_zylinder()->get(&p1, &p2, &r1, &r2, &f3);
    ZylinderDialog_init(obj->covernr, p1, p2, r1, r2, f3);
  } else {
    ZylinderDialog_init(0, vector(0.2f, -0.2f, -0.2f), vector(0, 0.5f, 0), 0.2f, 0.1f, 0);
  }
  create_cover_items(ZylinderDialog.head);
  GeometryDialogWidgets w = geometry_dialog_begin(parent, kZylinderNames);
  WZylinderDialog = w.shell;
  XtManageChild(XmCreateLabel(w.row2, const_cast<char*>("Vektor x;y;z :"), nullptr, 0));
  ZylinderWText1 = make_text_field(w.row2, "zylinderm", format_vector(ZylinderDialog.p1));
  ZylinderWText2 = make_text_field(w.row2, "zylinderr", format_vector(ZylinderDialog.p2));
  const float values[3] = {ZylinderDialog.r1, ZylinderDialog.r2, ZylinderDialog.third};
  ZylinderWText3 = make_text_field(w.row2, "zylinderw", format_numbers(values, 3));
  geometry_dialog_finish(w, kZylinderNames,
                         {CBZylinderOk, CBZylinderCancel, CBZylinderHelp, CBZylinderCover},
                         ZylinderDialog.head);
  ZylinderCoverLabel = w.coverlabel;
}

void CBZylinderCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(ZylinderDialog.head, ZylinderCoverLabel, call);
}

void CBZylinderOk(Widget, XtPointer, XtPointer) {
  ZylinderDialogRec& z = ZylinderDialog;
  if (!read_vector_field(ZylinderWText1, &z.p1, "Vektor p1 liefert eine ungueltige Zahl!"))
    return;
  vector p2 = z.p2;
  const int rel = read_vector_field(ZylinderWText2, &p2, "Vektor p2 liefert eine ungueltige Zahl!");
  if (!rel) return;
  if (rel == 2) p2 += z.p1;
  z.p2 = p2;
  float values[3] = {z.r1, z.r2, z.third};
  if (!read_number_field(ZylinderWText3, values, 3,
                         "Radien r1;r2;f3 liefern ungueltige Zahlen!"))
    return;
  z.r1 = values[0];
  z.r2 = values[1];
  z.third = values[2];
  // A zero axis has no mantle to draw and nothing to pick: refused here
  // rather than leaving an invisible object behind.
  if (abs(z.p2 - z.p1) < kZylinderMinAxis) {
    errorbox("Die Achse p1-p2 ist zu kurz!");
    return;
  }
  if (ZylinderArt == ObjectDialogMode::create) {
    const unsigned long nr = ank_grobjekt_objdialog(TYP_ZYLINDER, zylinder_anknr, z.head.cover);
    grobjekt* obj = nr ? ank_zylinder(z.p1, z.p2, z.r1, z.r2, z.third) : nullptr;
    if (obj) create_zylinder(obj, obj->ankettnr, nr);
  } else if (object_in_list(zylinder_grobj) && zylinder_grobj->as_zylinder()) {
    zylinder_grobj->covernr = z.head.cover;
    zylinder_grobj->as_zylinder()->init(z.p1, z.p2, z.r1, z.r2, z.third);
    gespeichert = 0;
    aendere_zylinder(zylinder_grobj);
  }
  geometry_dialog_close(&WZylinderDialog, ZylinderDialog.head);
}

void CBZylinderCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WZylinderDialog, ZylinderDialog.head);
}

void CBZylinderHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpzylinderdialog); }
