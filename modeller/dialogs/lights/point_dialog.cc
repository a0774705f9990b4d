// The point light dialog: colour, intensity and position of one point light, and its marker in the view.
#include <cstdio>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"

// Holds the values of one point light in LichtDialog and describes its dialog to the shared frame
// through the table kLicht. The record is loaded first, then lichtdialog opens the widgets on its
// values; the scales edit it in place, and the position text reaches it through read on "ok".
// After that, append or change carries the record into the scene and updates the marker. The
// public callbacks only pass kLicht on to the frame.
LichtDialogRec LichtDialog;
Widget WLichtDialog = nullptr;

static const char* const helplichtdialog =
    "Definition einer Lichtquelle.\nFarbe der Lichtquelle und Intensitaet.";
static const int AIScaleID[4] = {1, 2, 3, 4};
// The intensity scale shows hundredths, on the toolkit's range.
static constexpr ScaleFactor kIntensityScale = kHundredths;

// Blue comes before green here. All seven arguments are floats, so a call in the usual red, green,
// blue order compiles and silently swaps the two colours.
void LichtDialog_init(float red, float blue, float green, float intensity, float x, float y,
                      float z) {
  LichtDialog.red = red;
  LichtDialog.blue = blue;
  LichtDialog.green = green;
  LichtDialog.intensity = intensity;
  LichtDialog.x = x;
  LichtDialog.y = y;
  LichtDialog.z = z;
}

void LichtDialog_get(float* red, float* blue, float* green, float* intensity, float* x, float* y,
                     float* z) {
  *red = LichtDialog.red;
  *blue = LichtDialog.blue;
  *green = LichtDialog.green;
  *intensity = LichtDialog.intensity;
  *x = LichtDialog.x;
  *y = LichtDialog.y;
  *z = LichtDialog.z;
}

void LichtFarbealloc(Widget w) {
  swatch_store(LichtDialog.swatch, w, LichtDialog.red, LichtDialog.green, LichtDialog.blue);
}

void LichtFarbanzeige() { swatch_paint(LichtDialog.swatch); }

void CBLichtFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(LichtDialog.swatch, w, call);
}

// The position field "lichtpos", 14 characters wide.
static void build(LightDialogState& s, Widget row3) {
  const LichtDialogRec& r = LichtDialog;
  s.WText.push_back(make_text_field(row3, "lichtpos", shown_vector(vector(r.x, r.y, r.z)), 14));
}

static bool read(const LightDialogState& s) {
  LichtDialogRec& r = LichtDialog;
  // The text is scanned into a copy, so a rejected field leaves the record's position as it was.
  float pos[3] = {r.x, r.y, r.z};
  if (scan_numbers(field_text(s.WText[0]), pos, 3) != ScanResult::ok) {
    errorbox("Position liefert eine ungueltige Zahl!");
    return false;
  }
  r.x = pos[0];
  r.y = pos[1];
  r.z = pos[2];
  return true;
}

static void append() {
  const LichtDialogRec& r = LichtDialog;
  // This call takes red, green, blue, unlike LichtDialog_init. The number it returns is passed to
  // erz_lichtquelle, so the record has to be added before its marker.
  const unsigned long n = ank_lichtquelle(r.red, r.green, r.blue, r.intensity, r.x, r.y, r.z);
  erz_lichtquelle(vector(r.x, r.y, r.z), n);
}

static bool change(Handle<void> chosen) {
  // Looked up again on "ok" by handle, not kept as a pointer, because the light may have been
  // removed while the dialog was open.
  lichtquelle* l = aktuelle_szene.find(record_handle<lichtquelle>(chosen));
  if (!l) {
    errorbox("Die Lichtquelle ist nicht mehr da!");
    return false;
  }
  // The list record holds red, green, blue: its blue and green take the
  // dialog's blue and green places.
  LichtDialog_get(&l->red, &l->blue, &l->green, &l->intensity, &l->position.x, &l->position.y,
                  &l->position.z);
  aender_lichtquelle(l->position, l->nr);
  return true;
}

// The frame calls this once, at opening and only for a change; later moves of lichtx have no
// effect.
static Handle<void> chosen() { return untyped(handle_of(lichtx)); }

// The entries are matched by position, so their order must follow LightDialogType. The colour
// pointers go in as red, green, blue although the record stores blue second. The null entry means
// there are no scales beyond the four shared ones, and false leaves out the "pick" button.
static const LightDialogType kLicht = {
    {"lichtdialog", "lichtdrow1", 350, 300, "lichtframe1", "lichtdrow2", 0, "lichtframe2",
     "lichtdrow3", "lichtr", "lichtframe3", "lichtdrawcol", kSwatchWidth, kSwatchHeight,
     "lichtdrow4", {XmHORIZONTAL, XmPACK_TIGHT}, false},
    helplichtdialog, &WLichtDialog,
    {&LichtDialog.red, &LichtDialog.green, &LichtDialog.blue, &LichtDialog.intensity,
     &LichtDialog.swatch},
    kIntensityScale, AIScaleID,
    CBLichtScaleCanged, CBLichtFarbanzeige, CBLichtOk, CBLichtCancel, CBLichtHelp,
    chosen, nullptr, build, read, append, change};

void lichtdialog(Widget parent, RecordDialogMode art) { open_light_dialog(kLicht, parent, art); }

void CBLichtScaleCanged(Widget, XtPointer id, XtPointer call) {
  // The frame handles identifiers 1 to 4, which are all this dialog has, so the message appears
  // only for an identifier that does not belong here.
  if (!light_dialog_scale(kLicht, id, call)) std::fprintf(stderr, "LichtRegler %d\n", scale_id(id));
}

void CBLichtOk(Widget w, XtPointer, XtPointer) { light_dialog_ok(kLicht, w); }

void CBLichtCancel(Widget, XtPointer, XtPointer) { light_dialog_cancel(kLicht); }

void CBLichtHelp(Widget, XtPointer, XtPointer) { light_dialog_help(kLicht); }
