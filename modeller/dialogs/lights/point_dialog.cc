// The point light dialog: colour, intensity and position of one point light, and its marker in the view.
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

LichtDialogRec LichtDialog;
Widget WLichtDialog = nullptr;

static const char* const helplichtdialog =
    "Definition einer Lichtquelle.\nFarbe der Lichtquelle und Intensitaet.";
static const int AIScaleID[4] = {1, 2, 3, 4};
// The intensity scale shows hundredths, on the toolkit's range.
static constexpr ScaleFactor kIntensityScale = kHundredths;

// The state of the open dialog, kept with its widgets from opening to closing.
struct LichtDialogState {
  RecordDialogMode LichtDialogArt = RecordDialogMode::create;
  Widget LichtDialogWPosition = nullptr;  // the text "lichtpos"
  Handle<lichtquelle> chosen_light;  // the light a change was opened for (lichtx then)
};

// The state of the dialog w belongs to (w null: the open dialog's).
static LichtDialogState* state_of(Widget w) {
  return dialog_state<LichtDialogState>(w ? w : WLichtDialog);
}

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

void lichtdialog(Widget parent, RecordDialogMode art) {
  auto s = std::make_unique<LichtDialogState>();
  s->LichtDialogArt = art;
  s->chosen_light = art == RecordDialogMode::change ? handle_of(lichtx) : Handle<lichtquelle>{};
  WLichtDialog = make_dialog_shell(parent, "lichtdialog");
  Widget row1 = make_row(WLichtDialog, "lichtdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 350, 300});
  Widget row2 = make_framed_row(row1, "lichtframe1", "lichtdrow2", {XmHORIZONTAL, XmPACK_COLUMN});
  Widget row3 = make_framed_row(row1, "lichtframe2", "lichtdrow3", {XmVERTICAL, XmPACK_COLUMN});

  const LichtDialogRec& r = LichtDialog;
  light_scales(row2, "lichtr", r.red, r.green, r.blue, r.intensity, kIntensityScale,
               CBLichtScaleCanged, AIScaleID);

  light_swatch(row3, "lichtframe3", "lichtdrawcol", LichtDialog.swatch, r.red, r.green, r.blue,
               kSwatchWidth, kSwatchHeight, CBLichtFarbanzeige);
  s->LichtDialogWPosition =
      make_text_field(row3, "lichtpos", format_vector(vector(r.x, r.y, r.z)), 14);
  attach_dialog_state(row1, std::move(s));

  make_button_row(row1, "lichtdrow4", {XmHORIZONTAL, XmPACK_TIGHT},
                  {{"ok", CBLichtOk}, {"cancel", CBLichtCancel}, {"help", CBLichtHelp}});
  show_dialog(WLichtDialog, CBLichtCancel);
}

void CBLichtScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = scale_id(id);
  LichtDialogRec& r = LichtDialog;
  if (!light_scale_changed(which, scale_position(call), kIntensityScale, r.red, r.green,
                           r.blue, r.intensity, r.swatch))
    std::fprintf(stderr, "LichtRegler %d\n", which);
}

// Closing without touching the list (Cancel, and steps 3 and 4 of Ok).
static void close_licht_dialog() {
  take_dialog_state<LichtDialogState>(WLichtDialog);
  light_close(LichtDialog.swatch, WLichtDialog);
}

void CBLichtOk(Widget w, XtPointer, XtPointer) {
  const LichtDialogState* s = state_of(w);
  if (!s) return;
  LichtDialogRec& r = LichtDialog;
  float pos[3] = {r.x, r.y, r.z};
  if (scan_numbers(field_text(s->LichtDialogWPosition), pos, 3) != ScanResult::ok) {
    errorbox("Position liefert eine ungueltige Zahl!");
    return;
  }
  r.x = pos[0];
  r.y = pos[1];
  r.z = pos[2];
  const vector position(r.x, r.y, r.z);
  if (s->LichtDialogArt == RecordDialogMode::create) {
    const unsigned long n = ank_lichtquelle(r.red, r.green, r.blue, r.intensity, r.x, r.y, r.z);
    erz_lichtquelle(position, n);
    gespeichert = 0;
  } else if (s->LichtDialogArt == RecordDialogMode::change) {
    lichtquelle* l = aktuelle_szene.find(s->chosen_light);
    if (!l) {
      errorbox("Die Lichtquelle ist nicht mehr da!");
    } else {
      // The list record holds red, green, blue: its blue and green take the
      // dialog's blue and green places.
      LichtDialog_get(&l->red, &l->blue, &l->green, &l->intensity, &l->position.x,
                      &l->position.y, &l->position.z);
      aender_lichtquelle(position, l->nr);
      gespeichert = 0;
    }
  }
  close_licht_dialog();
}

void CBLichtCancel(Widget, XtPointer, XtPointer) { close_licht_dialog(); }

void CBLichtHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helplichtdialog); }
