// The light polygon dialog: colour, intensity, W, grid counts and the four corners of one area light.
#include <cstdio>
#include <memory>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "modeller/boxes/boxes.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"
#include "modeller/view/picking.h"

// Swatch rectangle of this dialog.
static constexpr unsigned kPolySwatchWidth = 400;
static constexpr unsigned kPolySwatchHeight = 50;
// Largest grid count the X and Y scales offer.
static constexpr int kGridMax = 10;
// Largest value of the W scale (hundredths).
static constexpr int kWMax = 314;

LichtPolygonDialogRec LichtPolygonDialog;
Widget WLichtPolygonDialog = nullptr;

static const char* const helplichtpolygondialog =
    "Definition einer Flaechenfoermigen Lichtquelle.\nFarbe der Lichtquelle, Position und "
    "Intensitaet.";
static const int LichtPolygonScaleID[7] = {1, 2, 3, 4, 5, 6, 7};
// The intensity scale shows tenths, up to 10.
static constexpr ScaleFactor kIntensityScale = {10.0f, 2, 100};
// The grid counts X and Y, and W in hundredths.
static constexpr ScaleFactor kGridScale = {1.0f, 0, kGridMax};
static constexpr ScaleFactor kWScale = {100.0f, 2, kWMax};

// The state of the open dialog, kept with its widgets from opening to closing.
struct LichtPolygonDialogState {
  RecordDialogMode LichtPolygonDialogArt = RecordDialogMode::create;
  Widget WP1 = nullptr, WP2 = nullptr, WP3 = nullptr, WP4 = nullptr;  // the corners
  Handle<lichtpoly> chosen_poly;  // the light polygon a change was opened for (lichtpolyx then)
};

// The state of the dialog w belongs to (w null: the open dialog's).
static LichtPolygonDialogState* state_of(Widget w) {
  return dialog_state<LichtPolygonDialogState>(w ? w : WLichtPolygonDialog);
}

void LichtPolygonDialog_init(float red, float green, float blue, float intensity, int X, int Y,
                             float W, vector p1, vector p2, vector p3, vector p4) {
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  r.red = red;
  r.green = green;
  r.blue = blue;
  r.intensity = intensity;
  r.X = X;
  r.Y = Y;
  r.W = W;
  r.p1 = p1;
  r.p2 = p2;
  r.p3 = p3;
  r.p4 = p4;
}

void LichtPolygonDialog_get(float* red, float* green, float* blue, float* intensity, int* X,
                            int* Y, float* W, vector* p1, vector* p2, vector* p3, vector* p4) {
  const LichtPolygonDialogRec& r = LichtPolygonDialog;
  *red = r.red;
  *green = r.green;
  *blue = r.blue;
  *intensity = r.intensity;
  *X = r.X;
  *Y = r.Y;
  *W = r.W;
  *p1 = r.p1;
  *p2 = r.p2;
  *p3 = r.p3;
  *p4 = r.p4;
}

void LichtPolygonFarbealloc(Widget w) {
  swatch_store(LichtPolygonDialog.swatch, w, LichtPolygonDialog.red, LichtPolygonDialog.green,
               LichtPolygonDialog.blue);
}

void LichtPolygonFarbanzeige() { swatch_paint(LichtPolygonDialog.swatch); }

void CBLichtPolygonFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(LichtPolygonDialog.swatch, w, call);
}

static int clamp_count(int v) { return v < 0 ? 0 : (v > kGridMax ? kGridMax : v); }

void lichtpolygondialog(Widget parent, RecordDialogMode art) {
  auto s = std::make_unique<LichtPolygonDialogState>();
  s->LichtPolygonDialogArt = art;
  s->chosen_poly = art == RecordDialogMode::change ? handle_of(lichtpolyx) : Handle<lichtpoly>{};
  // The record keeps X and Y as they are (the reader bounds them) until their scale moves:
  // the scales show a count above 10 at their end, and an unchanged "ok" keeps it.
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  WLichtPolygonDialog = make_dialog_shell(parent, "lichtpolygondialog");
  Widget row1 = make_row(WLichtPolygonDialog, "lichtpolygondrow1",
                          {XmVERTICAL, XmPACK_TIGHT, 0, false, 585, 460});
  Widget row2 = make_framed_row(row1, "lichtpolygonframe1", "lichtpolygondrow2",
                                 {XmHORIZONTAL, XmPACK_COLUMN, 1});
  Widget row3 = make_framed_row(row1, "lichtpolygonframe2", "lichtpolygondrow3",
                                 {XmVERTICAL, XmPACK_COLUMN});

  const int* id = LichtPolygonScaleID;
  XtCallbackProc cb = CBLichtPolygonScaleCanged;
  light_scales(row2, "lichtpolygonr", r.red, r.green, r.blue, r.intensity, kIntensityScale, cb,
               id);
  make_scale(row2, "lichtpolygonr5", "X", static_cast<float>(r.X), kGridScale, cb, &id[4]);
  make_scale(row2, "lichtpolygonr6", "Y", static_cast<float>(r.Y), kGridScale, cb, &id[5]);
  make_scale(row2, "lichtpolygonr7", "W", r.W, kWScale, cb, &id[6]);

  light_swatch(row3, "lichtpolygonframe3", "lichtpolygondrawcol", r.swatch, r.red, r.green,
               r.blue, kPolySwatchWidth, kPolySwatchHeight, CBLichtPolygonFarbanzeige);
  make_label(row3, "Punkte:");
  s->WP1 = make_text_field(row3, "lichtpolygonp1", format_vector(r.p1));
  s->WP2 = make_text_field(row3, "lichtpolygonp2", format_vector(r.p2));
  s->WP3 = make_text_field(row3, "lichtpolygonp3", format_vector(r.p3));
  s->WP4 = make_text_field(row3, "lichtpolygonp4", format_vector(r.p4));
  attach_dialog_state(row1, std::move(s));

  make_button_row(row1, "lichtpolygondrow4", kButtonRowLayout,
                  {{"ok", CBLichtPolygonOk},
                   {"pick", CBGetPick},
                   {"cancel", CBLichtPolygonCancel},
                   {"help", CBLichtPolygonHelp}});
  show_dialog(WLichtPolygonDialog, CBLichtPolygonCancel);
}

void CBLichtPolygonScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = scale_id(id);
  const int v = scale_position(call);
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  if (light_scale_changed(which, v, kIntensityScale, r.red, r.green, r.blue, r.intensity,
                          r.swatch))
    return;
  switch (which) {
    case 5: r.X = clamp_count(v); break;
    case 6: r.Y = clamp_count(v); break;
    case 7: r.W = v / 100.0f; break;
    default: std::fprintf(stderr, "LichtPolygonRegler %d\n", which); break;
  }
}

static void close_lichtpolygon_dialog() {
  take_dialog_state<LichtPolygonDialogState>(WLichtPolygonDialog);
  light_close(LichtPolygonDialog.swatch, WLichtPolygonDialog);
}

void CBLichtPolygonOk(Widget w, XtPointer, XtPointer) {
  const LichtPolygonDialogState* s = state_of(w);
  if (!s) return;
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  struct Corner {
    Widget text;
    vector* point;
    const char* message;
  } corners[4] = {
      {s->WP1, &r.p1, "Vektor 1 liefert eine ungueltige Zahl!"},
      {s->WP2, &r.p2, "Vektor 2 liefert eine ungueltige Zahl!"},
      {s->WP3, &r.p3, "Vektor 3 liefert eine ungueltige Zahl!"},
      {s->WP4, &r.p4, "Vektor 4 liefert eine ungueltige Zahl!"},
  };
  // A leading "@" is accepted and the corner taken as written.
  for (const Corner& c : corners) {
    if (expr_vector_strict(c.point, field_text(c.text).c_str()) == 0) {
      errorbox(c.message);
      return;
    }
  }
  if (!testebene(r.p1, r.p2, r.p3, r.p4)) {
    r.p4 = (r.p1 + r.p3) - r.p2;
    errorbox("Keine Ebene!\nrücke nach p4=p1+p3-p2");
  }
  if (s->LichtPolygonDialogArt == RecordDialogMode::create) {
    const unsigned long n = ank_lichtpoly(r.red, r.green, r.blue, r.intensity, r.X, r.Y, r.W, r.p1,
                                          r.p2, r.p3, r.p4);
    erz_lichtpolygon(r.p1, r.p2, r.p3, r.p4, r.X, r.Y, n);
    gespeichert = 0;
  } else if (s->LichtPolygonDialogArt == RecordDialogMode::change) {
    lichtpoly* p = aktuelle_szene.find(s->chosen_poly);
    if (!p) {
      errorbox("Die Flaechenlichtquelle ist nicht mehr da!");
    } else {
      LichtPolygonDialog_get(&p->red, &p->green, &p->blue, &p->intensity, &p->X, &p->Y, &p->W,
                             &p->p1, &p->p2, &p->p3, &p->p4);
      aender_lichtpolygon(r.p1, r.p2, r.p3, r.p4, r.X, r.Y, p->nr);
      gespeichert = 0;
    }
  }
  close_lichtpolygon_dialog();
}

void CBLichtPolygonCancel(Widget, XtPointer, XtPointer) { close_lichtpolygon_dialog(); }

void CBLichtPolygonHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helplichtpolygondialog); }
