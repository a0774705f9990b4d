// The ellipsoid dialog: centre, three radii and three rotation angles.
#include <Xm/Label.h>

#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

ElipsoidDialogRec ElipsoidDialog;
Widget WElipsoidDialog = nullptr;
static Widget ElipsoidWText[3] = {nullptr, nullptr, nullptr};
static Widget ElipsoidCoverLabel = nullptr;
static ObjectDialogMode ElipsoidArt = ObjectDialogMode::create;
static grobjekt* elipsoid_grobj = nullptr;
static unsigned long elipsoid_anknr = 0;
static const char* const helpelipsoiddialog = "Definition eines Elipsoiden.";

static const GeometryDialogNames kElipsoidNames = {
    "elipsoiddialog", "elipsoidrow1",  "elipsoidframe1", "elipsoidrow2", "elipsoidf",
    "elipsoid4",      "elipsoidcover", "elipsoidrow3",   350,            340};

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

void elipsoiddialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  ElipsoidArt = art;
  elipsoid_anknr = anknr;
  elipsoid_grobj = obj;
  if (art == ObjectDialogMode::change && obj && obj->as_elipsoid()) {
    vector m, r, w;
    obj->as_elipsoid()->get(&m, &r, &w);
    ElipsoidDialog_init(obj->covernr, m, r, w);
  } else {
    ElipsoidDialog_init(0, vector(0, 0, 1), vector(0.2f, 0.3f, 0.4f), vector(0, 0, 0));
  }
  create_cover_items(ElipsoidDialog.head);
  GeometryDialogWidgets w = geometry_dialog_begin(parent, kElipsoidNames);
  WElipsoidDialog = w.shell;
  XtManageChild(XmCreateLabel(w.row2, const_cast<char*>("Vektor x;y;z :"), nullptr, 0));
  ElipsoidWText[0] = make_text_field(w.row2, "elipsoidm", format_vector(ElipsoidDialog.m));
  ElipsoidWText[1] = make_text_field(w.row2, "elipsoidr", format_vector(ElipsoidDialog.r));
  ElipsoidWText[2] = make_text_field(w.row2, "elipsoidw", format_vector(ElipsoidDialog.w));
  geometry_dialog_finish(w, kElipsoidNames,
                         {CBElipsoidOk, CBElipsoidCancel, CBElipsoidHelp, CBElipsoidCover},
                         ElipsoidDialog.head);
  ElipsoidCoverLabel = w.coverlabel;
}

void CBElipsoidCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(ElipsoidDialog.head, ElipsoidCoverLabel, call);
}

void CBElipsoidOk(Widget, XtPointer, XtPointer) {
  ElipsoidDialogRec& e = ElipsoidDialog;
  if (!read_vector_field(ElipsoidWText[0], &e.m, "Vektor m liefert eine ungültige Zahl!")) return;
  if (!read_vector_field(ElipsoidWText[1], &e.r, "Vektor r liefert eine ungültige Zahl!")) return;
  if (!read_vector_field(ElipsoidWText[2], &e.w, "Vektor w liefert eine ungültige Zahl!")) return;
  if (ElipsoidArt == ObjectDialogMode::create) {
    const unsigned long nr = ank_grobjekt_objdialog(TYP_ELIPSOID, elipsoid_anknr, e.head.cover);
    grobjekt* obj = nr ? ank_elipsoid(e.m, e.r, e.w) : nullptr;
    if (obj) create_elipsoid(obj, obj->ankettnr, nr);
  } else if (object_in_list(elipsoid_grobj) && elipsoid_grobj->as_elipsoid()) {
    elipsoid_grobj->covernr = e.head.cover;
    elipsoid_grobj->as_elipsoid()->init(e.m, e.r, e.w);
    gespeichert = 0;
    aendere_elipsoid(elipsoid_grobj);
  }
  geometry_dialog_close(&WElipsoidDialog, ElipsoidDialog.head);
}

void CBElipsoidCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WElipsoidDialog, ElipsoidDialog.head);
}

void CBElipsoidHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helpelipsoiddialog); }
