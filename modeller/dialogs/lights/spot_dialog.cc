// The spotlight dialog: colour, intensity, position, direction and opening angle of one spotlight.
#include <cstdio>
#include <memory>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "modeller/boxes/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"

// Swatch rectangle of this dialog.
static constexpr unsigned kStrahlerSwatchWidth = 550;
static constexpr unsigned kStrahlerSwatchHeight = 50;
// Width of the position text, in characters.
static constexpr short kPositionColumns = 14;

StrahlerDialogRec StrahlerDialog;
Widget WStrahlerDialog = nullptr;

static const char* const helpstrahlerdialog =
    "Definition einer gerichteten Lichtquelle.\nFarbe der Lichtquelle, Vektor und Intensitaet.";
static const int StrahlerScaleID[4] = {1, 2, 3, 4};
// The intensity scale shows tenths, up to 10.
static constexpr ScaleFactor kIntensityScale = {10.0f, 2, 100};

// The state of the open dialog, kept with its widgets from opening to closing.
struct StrahlerDialogState {
  RecordDialogMode StrahlerDialogArt = RecordDialogMode::create;
  Widget WPosition = nullptr, WRichtung = nullptr, WWinkel = nullptr;
  Handle<strahler> chosen_spot;  // the spotlight a change was opened for (strahlerx then)
};

// The state of the dialog w belongs to (w null: the open dialog's).
static StrahlerDialogState* state_of(Widget w) {
  return dialog_state<StrahlerDialogState>(w ? w : WStrahlerDialog);
}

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

void StrahlerFarbealloc(Widget w) {
  swatch_store(StrahlerDialog.swatch, w, StrahlerDialog.red, StrahlerDialog.green,
               StrahlerDialog.blue);
}

void StrahlerFarbanzeige() { swatch_paint(StrahlerDialog.swatch); }

void CBStrahlerFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(StrahlerDialog.swatch, w, call);
}

void strahlerdialog(Widget parent, RecordDialogMode art) {
  auto s = std::make_unique<StrahlerDialogState>();
  s->StrahlerDialogArt = art;
  s->chosen_spot = art == RecordDialogMode::change ? handle_of(strahlerx) : Handle<strahler>{};
  const StrahlerDialogRec& r = StrahlerDialog;
  WStrahlerDialog = make_dialog_shell(parent, "strahlerdialog");
  Widget row1 =
      make_row(WStrahlerDialog, "strahlerdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 350, 505});
  Widget row2 = make_framed_row(row1, "strahlerframe1", "strahlerdrow2",
                                 {XmHORIZONTAL, XmPACK_COLUMN, 1});
  Widget row3 = make_framed_row(row1, "strahlerframe2", "strahlerdrow3", {XmVERTICAL, XmPACK_COLUMN});

  light_scales(row2, "strahlerr", r.red, r.green, r.blue, r.intensity, kIntensityScale,
               CBStrahlerScaleCanged, StrahlerScaleID);

  light_swatch(row3, "strahlerframe3", "strahlerdrawcol", StrahlerDialog.swatch, r.red, r.green,
               r.blue, kStrahlerSwatchWidth, kStrahlerSwatchHeight, CBStrahlerFarbanzeige);
  make_label(row3, "Punkt:");
  s->WPosition = make_text_field(row3, "strahlerpos", format_vector(r.position), kPositionColumns);
  make_label(row3, "Richtung:");
  s->WRichtung = make_text_field(row3, "strahlerrichtung", format_vector(r.richtung));
  make_label(row3, "Öffungswinkel:");
  s->WWinkel = make_text_field(row3, "strahlerwinkel", format_number(r.oeffnung));
  attach_dialog_state(row1, std::move(s));

  make_button_row(row1, "strahlerdrow4", kButtonRowLayout,
                  {{"ok", CBStrahlerOk}, {"cancel", CBStrahlerCancel}, {"help", CBStrahlerHelp}});
  show_dialog(WStrahlerDialog, CBStrahlerCancel);
}

void CBStrahlerScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = scale_id(id);
  StrahlerDialogRec& r = StrahlerDialog;
  if (!light_scale_changed(which, scale_position(call), kIntensityScale, r.red, r.green,
                           r.blue, r.intensity, r.swatch))
    std::fprintf(stderr, "StrahlerRegler %d\n", which);
}

static void close_strahler_dialog() {
  take_dialog_state<StrahlerDialogState>(WStrahlerDialog);
  light_close(StrahlerDialog.swatch, WStrahlerDialog);
}

void CBStrahlerOk(Widget w, XtPointer, XtPointer) {
  const StrahlerDialogState* s = state_of(w);
  if (!s) return;
  StrahlerDialogRec& r = StrahlerDialog;
  float pos[3] = {r.position.x, r.position.y, r.position.z};
  float dir[3] = {r.richtung.x, r.richtung.y, r.richtung.z};
  float angle = r.oeffnung;
  // All three texts are checked before any is stored.
  if (scan_numbers(field_text(s->WPosition), pos, 3) != ScanResult::ok) {
    errorbox("Position liefert eine ungueltige Zahl!");
    return;
  }
  if (scan_numbers(field_text(s->WRichtung), dir, 3) != ScanResult::ok) {
    errorbox("Richtung liefert eine ungueltige Zahl!");
    return;
  }
  if (scan_numbers(field_text(s->WWinkel), &angle, 1) != ScanResult::ok) {
    errorbox("Oeffnungswinkel liefert eine ungueltige Zahl!");
    return;
  }
  r.position = vector(pos[0], pos[1], pos[2]);
  r.richtung = vector(dir[0], dir[1], dir[2]);
  r.oeffnung = angle;
  if (s->StrahlerDialogArt == RecordDialogMode::create) {
    const unsigned long n =
        ank_strahler(r.red, r.green, r.blue, r.intensity, r.position, r.richtung, r.oeffnung);
    erz_strahler(r.position, r.richtung, n);
    gespeichert = 0;
  } else if (s->StrahlerDialogArt == RecordDialogMode::change) {
    strahler* spot = aktuelle_szene.find(s->chosen_spot);
    if (!spot) {
      errorbox("Der Strahler ist nicht mehr da!");
    } else {
      // The list record holds red, green, blue: its blue and green take the
      // dialog's blue and green places.
      StrahlerDialog_get(&spot->red, &spot->blue, &spot->green, &spot->intensity, &spot->position,
                         &spot->richtung, &spot->oeffnung);
      aender_strahler(r.position, r.richtung, r.oeffnung, spot->nr);
      gespeichert = 0;
    }
  }
  close_strahler_dialog();
}

void CBStrahlerCancel(Widget, XtPointer, XtPointer) { close_strahler_dialog(); }

void CBStrahlerHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpstrahlerdialog); }
