// The spotlight dialog: colour, intensity, position, direction and opening angle of one spotlight.
#include <cstdio>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"

// Swatch rectangle of this dialog.
static constexpr unsigned kStrahlerSwatchWidth = 550;
static constexpr unsigned kStrahlerSwatchHeight = 50;
// Width of the position text, in characters.
static constexpr short kPositionColumns = 14;

// The one working copy of a spotlight's values. StrahlerDialog_init fills it before opening,
// kStrahler hands the addresses of its colour and intensity fields to the shared light dialog
// code, and append() and change() take the finished values from it.
StrahlerDialogRec StrahlerDialog;
Widget WStrahlerDialog = nullptr;

static const char* const helpstrahlerdialog =
    "Definition einer gerichteten Lichtquelle.\nFarbe der Lichtquelle, Vektor und Intensitaet.";
// Static storage matters here: the scale callback gets its identifier as a pointer, so these ints
// must outlive the widgets that refer to them.
static const int StrahlerScaleID[4] = {1, 2, 3, 4};
// The intensity scale shows tenths, up to 10.
static constexpr ScaleFactor kIntensityScale = {10.0f, 2, 100};

// The colour order is red, blue, green, not the usual red, green, blue. All are floats, so a
// swapped call still compiles: passing 0.1, 0.3, 0.2 stores blue 0.3 and green 0.2.
void StrahlerDialog_init(float red, float blue, float green, float intensity, vector position,
                         vector direction, float angle) {
  StrahlerDialogRec& r = StrahlerDialog;
  r.red = red;
  r.blue = blue;
  r.green = green;
  r.intensity = intensity;
  r.position = position;
  r.richtung = direction;
  r.oeffnung = angle;
}

// Returns the values in the same red, blue, green order as StrahlerDialog_init. Each pointer is
// written without a check, so all seven must point to real storage.
void StrahlerDialog_get(float* red, float* blue, float* green, float* intensity,
                        vector* position, vector* direction, float* angle) {
  const StrahlerDialogRec& r = StrahlerDialog;
  *red = r.red;
  *blue = r.blue;
  *green = r.green;
  *intensity = r.intensity;
  *position = r.position;
  *direction = r.richtung;
  *angle = r.oeffnung;
}

// swatch_store takes red, green, blue, so the order here differs from that of StrahlerDialog_init.
void StrahlerFarbealloc(Widget w) {
  swatch_store(StrahlerDialog.swatch, w, StrahlerDialog.red, StrahlerDialog.green,
               StrahlerDialog.blue);
}

void StrahlerFarbanzeige() { swatch_paint(StrahlerDialog.swatch); }

void CBStrahlerFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(StrahlerDialog.swatch, w, call);
}

// "Punkt:" with the position, "Richtung:" with the direction, "Öffungswinkel:" with the
// opening angle.
static void build(LightDialogState& s, Widget row3) {
  const StrahlerDialogRec& r = StrahlerDialog;
  make_label(row3, "Punkt:");
  // The order of the three push_back calls is a contract with read(), which finds position,
  // direction and angle at WText[0], WText[1] and WText[2].
  s.WText.push_back(make_text_field(row3, "strahlerpos", shown_vector(r.position), kPositionColumns));
  make_label(row3, "Richtung:");
  s.WText.push_back(make_text_field(row3, "strahlerrichtung", shown_vector(r.richtung)));
  make_label(row3, "Öffungswinkel:");
  s.WText.push_back(make_text_field(row3, "strahlerwinkel", shown_number(r.oeffnung)));
}

// Moves the three texts into StrahlerDialog, all or nothing: the first text that fails raises its
// own error box and returns false with the record unchanged.
static bool read(const LightDialogState& s) {
  StrahlerDialogRec& r = StrahlerDialog;
  // The locals start from the stored values, so a component that the scan leaves unwritten keeps
  // its old value instead of becoming zero.
  float pos[3] = {r.position.x, r.position.y, r.position.z};
  float dir[3] = {r.richtung.x, r.richtung.y, r.richtung.z};
  float angle = r.oeffnung;
  // All three texts are checked before any is stored.
  if (scan_numbers(field_text(s.WText[0]), pos, 3) != ScanResult::ok) {
    errorbox("Position liefert eine ungueltige Zahl!");
    return false;
  }
  if (scan_numbers(field_text(s.WText[1]), dir, 3) != ScanResult::ok) {
    errorbox("Richtung liefert eine ungueltige Zahl!");
    return false;
  }
  if (scan_numbers(field_text(s.WText[2]), &angle, 1) != ScanResult::ok) {
    errorbox("Oeffnungswinkel liefert eine ungueltige Zahl!");
    return false;
  }
  // Reached only when all three scans succeeded, so position, direction and angle change together.
  r.position = vector(pos[0], pos[1], pos[2]);
  r.richtung = vector(dir[0], dir[1], dir[2]);
  r.oeffnung = angle;
  return true;
}

// Adds the record first, because ank_strahler returns the number that erz_strahler needs.
static void append() {
  const StrahlerDialogRec& r = StrahlerDialog;
  const unsigned long n =
      ank_strahler(r.red, r.green, r.blue, r.intensity, r.position, r.richtung, r.oeffnung);
  erz_strahler(r.position, r.richtung, n);
}

// Looks the light up again through its handle. If it is no longer found, an error box appears and
// nothing is written.
static bool change(Handle<void> chosen) {
  strahler* spot = aktuelle_szene.find(record_handle<strahler>(chosen));
  if (!spot) {
    errorbox("Der Strahler ist nicht mehr da!");
    return false;
  }
  // The list record holds red, green, blue: its blue and green take the
  // dialog's blue and green places.
  StrahlerDialog_get(&spot->red, &spot->blue, &spot->green, &spot->intensity, &spot->position,
                     &spot->richtung, &spot->oeffnung);
  // Must follow the copy above, since it passes on the record's new values. The copy leaves nr
  // alone, so the number still names the same light.
  aender_strahler(spot->position, spot->richtung, spot->oeffnung, spot->nr);
  return true;
}

// Drops the record type from the handle so that the shared code can carry it. change() casts it
// back to strahler, so the two types have to agree.
static Handle<void> chosen() { return untyped(handle_of(strahlerx)); }

// Ties this dialog to the shared light dialog code. The initialisers are positional, so their
// order must match LightDialogType; the field addresses run red, green, blue, intensity.
static const LightDialogType kStrahler = {
    {"strahlerdialog", "strahlerdrow1", 350, 505, "strahlerframe1", "strahlerdrow2", 1,
     "strahlerframe2", "strahlerdrow3", "strahlerr", "strahlerframe3", "strahlerdrawcol",
     kStrahlerSwatchWidth, kStrahlerSwatchHeight, "strahlerdrow4", kButtonRowLayout, false},
    helpstrahlerdialog, &WStrahlerDialog,
    {&StrahlerDialog.red, &StrahlerDialog.green, &StrahlerDialog.blue, &StrahlerDialog.intensity,
     &StrahlerDialog.swatch},
    kIntensityScale, StrahlerScaleID,
    CBStrahlerScaleCanged, CBStrahlerFarbanzeige, CBStrahlerOk, CBStrahlerCancel, CBStrahlerHelp,
    chosen, nullptr, build, read, append, change};

void strahlerdialog(Widget parent, RecordDialogMode art) {
  open_light_dialog(kStrahler, parent, art);
}

// An identifier that light_dialog_scale does not accept is reported on stderr: 5, for example,
// prints "StrahlerRegler 5".
void CBStrahlerScaleCanged(Widget, XtPointer id, XtPointer call) {
  if (!light_dialog_scale(kStrahler, id, call))
    std::fprintf(stderr, "StrahlerRegler %d\n", scale_id(id));
}

void CBStrahlerOk(Widget w, XtPointer, XtPointer) { light_dialog_ok(kStrahler, w); }

void CBStrahlerCancel(Widget, XtPointer, XtPointer) { light_dialog_cancel(kStrahler); }

void CBStrahlerHelp(Widget, XtPointer, XtPointer) { light_dialog_help(kStrahler); }
