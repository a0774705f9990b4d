// The polygon dialog: a triangle or a four-cornered polygon, its corners and its cover.
#include <Xm/ToggleB.h>

#include <cstdio>

#include "kit/boxes.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/current_scene.h"
#include "modeller/view/objects.h"
#include "modeller/ui/ui.h"

// Keeps the one global record of the polygon dialog and supplies the frame with the functions that
// differ for this type. The frame has load fill the record from an object or with defaults, build
// shows it in the fields, and on "ok" read takes the fields back before append or change carries
// the record into the scene. The steps share nothing but that record and the widget list in the
// state, so their order matters: build shows what load stored, and append and change use what read
// stored.
PolygonDialogRec PolygonDialog;
Widget WPolygonDialog = nullptr;
static const char* const helppolygondialog = "Definition eines Polygon.";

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

void CBAnzahl(Widget, XtPointer, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  // The toggle writes into the record at once, so read has no toggle to look at. A null call
  // structure counts as switched off.
  PolygonDialog.vier = cbs && cbs->set ? 1 : 0;
}

static void load(grobjekt* obj) {
  // An object of another type gets the defaults too, just like a null one. Both branches set the
  // whole shape, so nothing of the polygon edited before shows through.
  if (obj && obj->as_polygon()) {
    int quad;
    vector p[4];
    obj->as_polygon()->get(&quad, &p[0], &p[1], &p[2], &p[3]);
    PolygonDialog_init(quad, obj->covernr, p[0], p[1], p[2], p[3]);
  } else {
    PolygonDialog_init(1, 0, vector(0.1f, 0.1f, 0.1f), vector(1.0f, 0.1f, 0.1f),
                       vector(1.0f, 1.0f, 0.1f), vector(0.1f, 1.0f, 0.1f));
  }
}

// The toggle "4 Ecken", then the four corners (PolygonWText 1 to 4).
static void build(GeometryDialogState& s, Widget row2) {
  const PolygonDialogRec& r = PolygonDialog;
  make_toggle(row2, "4 Ecken", r.vier != 0, CBAnzahl);
  make_label(row2, "Vektoren x;y;z :");
  const vector p[4] = {r.p1, r.p2, r.p3, r.p4};
  static const char* const names[4] = {"polygonp1", "polygonp2", "polygonp3", "polygonp4"};
  // Pushed in corner order, because read hands WText to read_corner_fields as an array and a "@"
  // corner builds on the one before it.
  for (int i = 0; i < 4; ++i) s.WText.push_back(make_text_field(row2, names[i], shown_vector(p[i])));
}

static bool read(const GeometryDialogState& s) {
  static const char* const messages[4] = {
      "Vektor 1 liefert eine ungueltige Zahl!", "Vektor 2 liefert eine ungueltige Zahl!",
      "Vektor 3 liefert eine ungültige Zahl!", "Vektor 4 liefert eine ungueltige Zahl!"};
  // A working copy: read_corner_fields may leave it partly overwritten when a field fails, and the
  // record must then still hold its old corners.
  vector p[4] = {PolygonDialog.p1, PolygonDialog.p2, PolygonDialog.p3, PolygonDialog.p4};
  if (!read_corner_fields(s.WText.data(), p, messages)) return false;
  if (!testebene(p[0], p[1], p[2], p[3])) {
    // Completes a parallelogram, so the fourth corner lies in the plane of the other three: p1
    // (0.1;0.1;0.1), p2 (1;0.1;0.1) and p3 (1;1;0.1) give (0.1;1;0.1). The box is a notice; "ok"
    // still goes on with the moved corner. A triangle is tested as well, since vier is not asked.
    p[3] = (p[0] + p[2]) - p[1];
    errorbox("Keine Ebene!\nrücke nach p4=p1+p3-p2");
  }
  polysetvect(p[0], p[1], p[2], p[3]);
  return true;
}

static void append(unsigned long nr) {
  const PolygonDialogRec& r = PolygonDialog;
  // The primitive goes to the object the list's cursor is on, so nothing may move the cursor after
  // the frame appended nr. With nr 0 there is no new object, and the cursor may be on another one.
  grobjekt* obj = nr ? ank_polygon(r.vier, r.p1, r.p2, r.p3, r.p4) : nullptr;
  if (obj) create_polygon(obj, obj->ankettnr, nr);
}

static void change(grobjekt* obj) {
  // obj is null when the object was deleted while the dialog was open.
  if (!obj || !obj->as_polygon()) return;
  const PolygonDialogRec& r = PolygonDialog;
  obj->covernr = r.head.cover;
  obj->as_polygon()->init(r.vier, r.p1, r.p2, r.p3, r.p4);
  gespeichert = 0;
  aendere_polygon(obj);
}

// finish is left out and stays null, so the frame closes the dialog with geometry_dialog_end.
static const GeometryDialogType kPolygon = {
    TYP_POLYGON,
    {"polygondialog", "polygondrow1", "polygonframe1", "polygondrow2", "polygoncoverf",
     "polygonc4", "polygoncover", "polygonrow3", 400, 430},
    helppolygondialog, &WPolygonDialog, &PolygonDialog.head, load, build, read, append, change};

void polygondialog(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  open_geometry_dialog_of(kPolygon, parent, obj, anknr, art);
}
