// The sphere dialog: centre, radius and the two stored angles of a sphere.
#include <Xm/Label.h>

#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

SphereDialogRec SphereDialog;
Widget WSphereDialog = nullptr;
static Widget SphereWText1 = nullptr, SphereWText2 = nullptr, SphereWText3 = nullptr;
static Widget SphereCoverLabel = nullptr;
static ObjectDialogMode SphereArt = ObjectDialogMode::create;
static grobjekt* sphere_grobj = nullptr;
static unsigned long sphere_anknr = 0;
static const char* const helpspheredialog = "Definition einer Kugel.";

static const GeometryDialogNames kSphereNames = {
    "spheredialog", "sphererow1",  "sphereframe1", "sphererow2", "spherecoverf",
    "spherec4",     "spherecover", "sphererow3",   360,          340};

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

void spheredialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  SphereArt = art;
  sphere_anknr = anknr;
  sphere_grobj = obj;
  if (art == ObjectDialogMode::change && obj && obj->as_sphere()) {
    float r, w1, w2;
    vector m;
    obj->as_sphere()->get(&r, &w1, &w2, &m);
    SphereDialog_init(r, w1, w2, obj->covernr, m);
  } else {
    SphereDialog_init(0.2f, 0, 0, 0, vector(0, 0, 0));
  }
  create_cover_items(SphereDialog.head);
  GeometryDialogWidgets w = geometry_dialog_begin(parent, kSphereNames);
  WSphereDialog = w.shell;
  XtManageChild(XmCreateLabel(w.row2, const_cast<char*>("Vektor x;y;z :"), nullptr, 0));
  SphereWText1 = make_text_field(w.row2, "spherem", format_vector(SphereDialog.m));
  SphereWText2 = make_text_field(w.row2, "spherer", format_numbers(&SphereDialog.radius, 1));
  const float angles[2] = {SphereDialog.w1, SphereDialog.w2};
  SphereWText3 = make_text_field(w.row2, "spherew", format_numbers(angles, 2));
  geometry_dialog_finish(w, kSphereNames,
                         {CBSphereOk, CBSphereCancel, CBSphereHelp, CBSphereCover},
                         SphereDialog.head);
  SphereCoverLabel = w.coverlabel;
}

void CBSphereCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(SphereDialog.head, SphereCoverLabel, call);
}

void CBSphereOk(Widget, XtPointer, XtPointer) {
  SphereDialogRec& s = SphereDialog;
  if (!read_vector_field(SphereWText1, &s.m, "Vektor m liefert eine ungültige Zahl!")) return;
  if (!read_number_field(SphereWText2, &s.radius, 1, "Radius r liefert eine ungültige Zahl!"))
    return;
  float angles[2] = {s.w1, s.w2};
  if (!read_number_field(SphereWText3, angles, 2, "Winkel w liefern ungültige Zahlen!")) return;
  s.w1 = angles[0];
  s.w2 = angles[1];
  if (SphereArt == ObjectDialogMode::create) {
    const unsigned long nr = ank_grobjekt_objdialog(TYP_SPHERE, sphere_anknr, s.head.cover);
    grobjekt* obj = nr ? ank_sphere(s.radius, s.w1, s.w2, s.m) : nullptr;
    if (obj) create_sphere(obj, obj->ankettnr, nr);
  } else if (object_in_list(sphere_grobj) && sphere_grobj->as_sphere()) {
    sphere_grobj->covernr = s.head.cover;
    sphere_grobj->as_sphere()->init(s.radius, s.w1, s.w2, s.m);
    gespeichert = 0;
    aendere_sphere(sphere_grobj);
  }
  geometry_dialog_close(&WSphereDialog, SphereDialog.head);
}

void CBSphereCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WSphereDialog, SphereDialog.head);
}

void CBSphereHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpspheredialog); }
