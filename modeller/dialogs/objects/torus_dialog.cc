// The torus dialog: centre, ring and tube radius and three rotation angles.
#include <Xm/Label.h>

#include <cstdio>

#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

TorusDialogRec TorusDialog;
Widget WTorusDialog = nullptr;
static Widget TorusWText[3] = {nullptr, nullptr, nullptr};
static Widget TorusCoverLabel = nullptr;
static ObjectDialogMode TorusArt = ObjectDialogMode::create;
static grobjekt* torus_grobj = nullptr;
static unsigned long torus_anknr = 0;
static const char* const helptorusdialog = "Definition eines Torus.";

static const GeometryDialogNames kTorusNames = {
    "torusdialog", "torusrow1",  "torusframe1", "torusrow2", "toruscoverf",
    "torusc4",     "toruscover", "torusrow3",   350,         340};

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
  if (!object_in_list(obj) || !obj->as_torus()) return;
  obj->covernr = TorusDialog.head.cover;
  obj->as_torus()->init(TorusDialog.m, TorusDialog.R, TorusDialog.r, TorusDialog.w);
  aendere_torus(obj);
}

void torusdialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  TorusArt = art;
  torus_anknr = anknr;
  torus_grobj = obj;
  if (art == ObjectDialogMode::change && obj && obj->as_torus()) {
    vector m, w;
    float R, r;
    obj->as_torus()->get(&m, &R, &r, &w);
    TorusDialog_init(obj->covernr, m, R, r, w);
  } else {
    TorusDialog_init(0, vector(0, 0, 0), 0.3f, 0.1f, vector(0, 0, 0));
  }
  create_cover_items(TorusDialog.head);
  GeometryDialogWidgets w = geometry_dialog_begin(parent, kTorusNames);
  WTorusDialog = w.shell;
  XtManageChild(XmCreateLabel(w.row2, const_cast<char*>("Vektor x;y;z :"), nullptr, 0));
  TorusWText[0] = make_text_field(w.row2, "torusm", format_vector(TorusDialog.m));
  const float radii[2] = {TorusDialog.R, TorusDialog.r};
  TorusWText[1] = make_text_field(w.row2, "torusr", format_numbers(radii, 2));
  TorusWText[2] = make_text_field(w.row2, "torusw", format_vector(TorusDialog.w));
  geometry_dialog_finish(w, kTorusNames, {CBTorusOk, CBTorusCancel, CBTorusHelp, CBTorusCover},
                         TorusDialog.head);
  TorusCoverLabel = w.coverlabel;
}

void CBTorusCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(TorusDialog.head, TorusCoverLabel, call);
}

void CBTorusOk(Widget, XtPointer, XtPointer) {
  TorusDialogRec& t = TorusDialog;
  if (!read_vector_field(TorusWText[0], &t.m, "Vektor m liefert eine ungültige Zahl!")) return;
  float radii[2] = {t.R, t.r};
  if (!read_number_field(TorusWText[1], radii, 2, "Radien R;r liefern ungültige Zahlen!")) return;
  t.R = radii[0];
  t.r = radii[1];
  if (!read_vector_field(TorusWText[2], &t.w, "Vektor w liefert eine ungültige Zahl!")) return;
  if (TorusArt == ObjectDialogMode::create) {
    const unsigned long nr = ank_grobjekt_objdialog(TYP_TORUS, torus_anknr, t.head.cover);
    std::fprintf(stderr, "Anketten!!!\n");
    grobjekt* obj = nr ? ank_torus(t.m, t.R, t.r, t.w) : nullptr;
    std::fprintf(stderr, "Create !!!\n");
    if (obj) {
      create_torus(obj, obj->ankettnr, nr);
      std::fprintf(stderr, "in create_torus 5\n");  // the structure hangs in its parent
    }
  } else {
    gespeichert = 0;
    aendere_torus_dialog(torus_grobj);
  }
  std::fprintf(stderr, "OK erzeugt !!!\n");
  delete_cover_items(TorusDialog.head);
  std::fprintf(stderr, "delete_cover_tourus_liste(); !!!\n");
  geometry_dialog_close(&WTorusDialog, TorusDialog.head);
  std::fprintf(stderr, "XtUnmanageChild(WTorusDialog) !!!\n");
}

void CBTorusCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WTorusDialog, TorusDialog.head);
}

void CBTorusHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helptorusdialog); }
