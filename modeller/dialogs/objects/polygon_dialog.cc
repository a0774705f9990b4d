// The polygon dialog: a triangle or a four-cornered polygon, its corners and its cover.
#include <Xm/Label.h>
#include <Xm/ToggleB.h>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

PolygonDialogRec PolygonDialog;
Widget WPolygonDialog = nullptr;
Widget PolygonCoverLabel = nullptr;
static Widget PolygonWText[4] = {nullptr, nullptr, nullptr, nullptr};
static ObjectDialogMode PolygonArt = ObjectDialogMode::create;
static grobjekt* poly_grobj = nullptr;
static unsigned long polygon_anknr = 0;
static const char* const helppolygondialog = "Definition eines Polygon.";

static const GeometryDialogNames kPolygonNames = {
    "polygondialog", "polygondrow1",  "polygonframe1", "polygondrow2", "polygoncoverf",
    "polygonc4",     "polygoncover", "polygonrow3",   400,            430};

void PolygonDialog_init(int quad, unsigned long cover, vector p1, vector p2, vector p3,
                        vector p4) {
  PolygonDialog.vier = quad;
  PolygonDialog.head.cover = cover;
  polysetvect(p1, p2, p3, p4);
}

void PolygonDialog_get(int* quad, unsigned long* cover, vector* p1, vector* p2, vector* p3,
                       vector* p4) {
  *quad = PolygonDialog.vier;
  *cover = PolygonDialog.head.cover;
  *p1 = PolygonDialog.p1;
  *p2 = PolygonDialog.p2;
  *p3 = PolygonDialog.p3;
  *p4 = PolygonDialog.p4;
}

void polysetvect(vector p1, vector p2, vector p3, vector p4) {
  PolygonDialog.p1 = p1;
  PolygonDialog.p2 = p2;
  PolygonDialog.p3 = p3;
  PolygonDialog.p4 = p4;
}

void polygon_dialog_startup() {
  delete_cover_items(PolygonDialog.head);
  PolygonDialog.head.cover = 0;
  std::snprintf(PolygonDialog.head.covertext, sizeof PolygonDialog.head.covertext, "0");
}

void polygondialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  PolygonArt = art;
  polygon_anknr = anknr;
  poly_grobj = obj;
  if (art == ObjectDialogMode::change && obj && obj->as_polygon()) {
    int quad;
    vector p[4];
    obj->as_polygon()->get(&quad, &p[0], &p[1], &p[2], &p[3]);
    PolygonDialog_init(quad, obj->covernr, p[0], p[1], p[2], p[3]);
  } else {
    PolygonDialog_init(1, 0, vector(0.1f, 0.1f, 0.1f), vector(1.0f, 0.1f, 0.1f),
                       vector(1.0f, 1.0f, 0.1f), vector(0.1f, 1.0f, 0.1f));
  }
  create_cover_items(PolygonDialog.head);

  GeometryDialogWidgets w = geometry_dialog_begin(parent, kPolygonNames);
  WPolygonDialog = w.shell;
  Arg args[1];
  XtSetArg(args[0], XmNset, PolygonDialog.vier ? XmSET : XmUNSET);
  Widget vier = XmCreateToggleButton(w.row2, const_cast<char*>("4 Ecken"), args, 1);
  XtAddCallback(vier, XmNvalueChangedCallback, CBAnzahl, nullptr);
  XtManageChild(vier);
  XtManageChild(XmCreateLabel(w.row2, const_cast<char*>("Vektoren x;y;z :"), nullptr, 0));
  const vector p[4] = {PolygonDialog.p1, PolygonDialog.p2, PolygonDialog.p3, PolygonDialog.p4};
  static const char* const names[4] = {"polygonp1", "polygonp2", "polygonp3", "polygonp4"};
  for (int i = 0; i < 4; ++i) PolygonWText[i] = make_text_field(w.row2, names[i], format_vector(p[i]));
  geometry_dialog_finish(w, kPolygonNames,
                         {CBPolygonOk, CBPolygonCancel, CBPolygonHelp, CBPolygonCover},
                         PolygonDialog.head);
  PolygonCoverLabel = w.coverlabel;
}

void CBAnzahl(Widget, XtPointer, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  PolygonDialog.vier = cbs && cbs->set ? 1 : 0;
}

void CBPolygonCover(Widget, XtPointer, XtPointer call) {
  geometry_cover_chosen(PolygonDialog.head, PolygonCoverLabel, call);
}

void CBPolygonOk(Widget, XtPointer, XtPointer) {
  static const char* const messages[4] = {
      "Vektor 1 liefert eine ungueltige Zahl!", "Vektor 2 liefert eine ungueltige Zahl!",
      "Vektor 3 liefert eine ungültige Zahl!", "Vektor 4 liefert eine ungueltige Zahl!"};
  vector p[4] = {PolygonDialog.p1, PolygonDialog.p2, PolygonDialog.p3, PolygonDialog.p4};
  if (!read_corner_fields(PolygonWText, p, messages)) return;
  if (!testebene(p[0], p[1], p[2], p[3])) {
    p[3] = (p[0] + p[2]) - p[1];
    errorbox("Keine Ebene!\nrücke nach p4=p1+p3-p2");
  }
  polysetvect(p[0], p[1], p[2], p[3]);
  const PolygonDialogRec& r = PolygonDialog;
  if (PolygonArt == ObjectDialogMode::create) {
    const unsigned long nr = ank_grobjekt_objdialog(TYP_POLYGON, polygon_anknr, r.head.cover);
    grobjekt* obj = nr ? ank_polygon(r.vier, r.p1, r.p2, r.p3, r.p4) : nullptr;
    if (obj) create_polygon(obj, obj->ankettnr, nr);
  } else if (object_in_list(poly_grobj) && poly_grobj->as_polygon()) {
    poly_grobj->covernr = r.head.cover;
    poly_grobj->as_polygon()->init(r.vier, r.p1, r.p2, r.p3, r.p4);
    gespeichert = 0;
    aendere_polygon(poly_grobj);
  }
  geometry_dialog_close(&WPolygonDialog, PolygonDialog.head);
}

void CBPolygonCancel(Widget, XtPointer, XtPointer) {
  geometry_dialog_close(&WPolygonDialog, PolygonDialog.head);
}

void CBPolygonHelp(Widget, XtPointer, XtPointer) { geometry_dialog_help(helppolygondialog); }
