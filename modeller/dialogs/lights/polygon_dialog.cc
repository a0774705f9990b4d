// The light polygon dialog: colour, intensity, W, grid counts and the four corners of one area light.
#include <cstdio>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "kit/boxes.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"

// Swatch rectangle of this dialog.
static constexpr unsigned kPolySwatchWidth = 400;
static constexpr unsigned kPolySwatchHeight = 50;
// Largest grid count the X and Y scales offer.
static constexpr int kGridMax = 10;
// Largest value of the W scale (hundredths).
static constexpr int kWMax = 314;

// The working copy behind the dialog: scale moves change it at once, the corners only on "ok". The
// scene's light polygon is not touched until append or change runs.
LichtPolygonDialogRec LichtPolygonDialog;
Widget WLichtPolygonDialog = nullptr;

static const char* const helplichtpolygondialog =
    "Definition einer Flaechenfoermigen Lichtquelle.\nFarbe der Lichtquelle, Position und "
    "Intensitaet.";
// The first four belong to the frame's shared scales. The last three, used in more_scales as id[4]
// to id[6], come back to CBLichtPolygonScaleCanged as 5, 6 and 7.
static const int LichtPolygonScaleID[7] = {1, 2, 3, 4, 5, 6, 7};
// The intensity scale shows tenths, up to 10.
static constexpr ScaleFactor kIntensityScale = {10.0f, 2, 100};
// The grid counts X and Y, and W in hundredths.
static constexpr ScaleFactor kGridScale = {1.0f, 0, kGridMax};
// A W of 3.14 stands at position 314, the end of the scale.
static constexpr ScaleFactor kWScale = {100.0f, 2, kWMax};

// Colours come as red, green, blue here, not red, blue, green as in LichtDialog_init. The counts
// are stored unclamped.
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

// Writes through all eleven pointers without testing them, so none may be null.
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

// Keeps a scale position within 0 to kGridMax: 12 becomes 10 and -1 becomes 0. Only the scale
// callback uses it, so counts loaded by LichtPolygonDialog_init do not pass through here.
static int clamp_count(int v) { return v < 0 ? 0 : (v > kGridMax ? kGridMax : v); }

// The grid counts X and Y and W, after "S". The record keeps X and Y as they are (the
// reader bounds them) until their scale moves: the scales show a count above 10 at their
// end, and an unchanged "ok" keeps it.
static void more_scales(Widget row2) {
  const LichtPolygonDialogRec& r = LichtPolygonDialog;
  const int* id = LichtPolygonScaleID;
  XtCallbackProc cb = CBLichtPolygonScaleCanged;
  // The names carry on the frame's numbering, which ends at "lichtpolygonr4" for the intensity.
  make_scale(row2, "lichtpolygonr5", "X", static_cast<float>(r.X), kGridScale, cb, &id[4]);
  make_scale(row2, "lichtpolygonr6", "Y", static_cast<float>(r.Y), kGridScale, cb, &id[5]);
  make_scale(row2, "lichtpolygonr7", "W", r.W, kWScale, cb, &id[6]);
}

// "Punkte:" with the four corners.
static void build(LightDialogState& s, Widget row3) {
  const LichtPolygonDialogRec& r = LichtPolygonDialog;
  make_label(row3, "Punkte:");
  // The order of these four calls matters: read takes WText[0] to WText[3] as p1 to p4.
  s.WText.push_back(make_text_field(row3, "lichtpolygonp1", shown_vector(r.p1)));
  s.WText.push_back(make_text_field(row3, "lichtpolygonp2", shown_vector(r.p2)));
  s.WText.push_back(make_text_field(row3, "lichtpolygonp3", shown_vector(r.p3)));
  s.WText.push_back(make_text_field(row3, "lichtpolygonp4", shown_vector(r.p4)));
}

static bool read(const LightDialogState& s) {
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  // Pairs each corner with its own message, so one index selects the text field, the target and
  // the error text.
  struct Corner {
    vector* point;
    const char* message;
  } corners[4] = {
      {&r.p1, "Vektor 1 liefert eine ungueltige Zahl!"},
      {&r.p2, "Vektor 2 liefert eine ungueltige Zahl!"},
      {&r.p3, "Vektor 3 liefert eine ungueltige Zahl!"},
      {&r.p4, "Vektor 4 liefert eine ungueltige Zahl!"},
  };
  // A leading "@" is accepted and the corner taken as written.
  for (int i = 0; i < 4; ++i) {
    // The corners go directly into the record, one after the other. If the third is rejected, the
    // first two have already been handled and the fourth is not looked at; the dialog stays open.
    if (expr_vector_field(corners[i].point, field_text(s.WText[i]).c_str(), corners[i].message) == 0)
      return false;
  }
  // Four corners that fail the plane test do not stop the "ok": p4 is moved to complete a
  // parallelogram, the user is told, and reading still succeeds. With p1 (0,0,0), p2 (1,0,0) and
  // p3 (1,1,0), a p4 of (0,1,5) becomes (0,1,0). The record's default corners already fit this
  // formula.
  if (!testebene(r.p1, r.p2, r.p3, r.p4)) {
    r.p4 = (r.p1 + r.p3) - r.p2;
    errorbox("Keine Ebene!\nrücke nach p4=p1+p3-p2");
  }
  return true;
}

static void append() {
  const LichtPolygonDialogRec& r = LichtPolygonDialog;
  // The returned number ties the marker drawn next to the new record. The marker is given the
  // corners and grid counts, but not the colour, intensity or W.
  const unsigned long n = ank_lichtpoly(r.red, r.green, r.blue, r.intensity, r.X, r.Y, r.W, r.p1,
                                        r.p2, r.p3, r.p4);
  erz_lichtpolygon(r.p1, r.p2, r.p3, r.p4, r.X, r.Y, n);
}

static bool change(Handle<void> chosen) {
  lichtpoly* p = aktuelle_szene.find(record_handle<lichtpoly>(chosen));
  if (!p) {
    errorbox("Die Flaechenlichtquelle ist nicht mehr da!");
    return false;
  }
  // Overwrites the list record's values in place and leaves nr alone, so the call below addresses
  // the marker under the same number, using the new corners and counts.
  LichtPolygonDialog_get(&p->red, &p->green, &p->blue, &p->intensity, &p->X, &p->Y, &p->W,
                         &p->p1, &p->p2, &p->p3, &p->p4);
  aender_lichtpolygon(p->p1, p->p2, p->p3, p->p4, p->X, p->Y, p->nr);
  return true;
}

static Handle<void> chosen() { return untyped(handle_of(lichtpolyx)); }

// Unlike the point light, this dialog sets more_scales for X, Y and W and asks for the "pick"
// button, which the frame connects to CBGetPick.
static const LightDialogType kLichtPolygon = {
    {"lichtpolygondialog", "lichtpolygondrow1", 585, 460, "lichtpolygonframe1",
     "lichtpolygondrow2", 1, "lichtpolygonframe2", "lichtpolygondrow3", "lichtpolygonr",
     "lichtpolygonframe3", "lichtpolygondrawcol", kPolySwatchWidth, kPolySwatchHeight,
     "lichtpolygondrow4", kButtonRowLayout, true},
    helplichtpolygondialog, &WLichtPolygonDialog,
    {&LichtPolygonDialog.red, &LichtPolygonDialog.green, &LichtPolygonDialog.blue,
     &LichtPolygonDialog.intensity, &LichtPolygonDialog.swatch},
    kIntensityScale, LichtPolygonScaleID,
    CBLichtPolygonScaleCanged, CBLichtPolygonFarbanzeige, CBLichtPolygonOk, CBLichtPolygonCancel,
    CBLichtPolygonHelp,
    chosen, more_scales, build, read, append, change};

// LichtPolygonDialog must be loaded beforehand, because scales, swatch and text fields all take
// their starting values from it.
void lichtpolygondialog(Widget parent, RecordDialogMode art) {
  open_light_dialog(kLichtPolygon, parent, art);
}

void CBLichtPolygonScaleCanged(Widget, XtPointer id, XtPointer call) {
  // The frame goes first and returns true for scales 1 to 4, so the switch sees only this dialog's
  // own identifiers.
  if (light_dialog_scale(kLichtPolygon, id, call)) return;
  const int v = scale_position(call);
  LichtPolygonDialogRec& r = LichtPolygonDialog;
  switch (scale_id(id)) {
    case 5: r.X = clamp_count(v); break;
    case 6: r.Y = clamp_count(v); break;
    // The divisor is written out here and must agree with the factor in kWScale: position 157
    // gives 1.57.
    case 7: r.W = v / 100.0f; break;
    default: std::fprintf(stderr, "LichtPolygonRegler %d\n", scale_id(id)); break;
  }
}

// The pressed button is passed on because the frame looks up the dialog's state from it, using the
// shell only when the widget is null.
void CBLichtPolygonOk(Widget w, XtPointer, XtPointer) { light_dialog_ok(kLichtPolygon, w); }

void CBLichtPolygonCancel(Widget, XtPointer, XtPointer) { light_dialog_cancel(kLichtPolygon); }

void CBLichtPolygonHelp(Widget, XtPointer, XtPointer) { light_dialog_help(kLichtPolygon); }
