// The point light dialog: colour, intensity and position of one point light, and its marker in the view.
#include <cstdio>

#include "modeller/dialogs/attribute_frame.h"
#include "modeller/dialogs/lights_dialogs.h"
#include "modeller/boxes/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/ui/ui.h"
#include "modeller/view/lights.h"

// Edits one point light through a single shared record: the caller fills it with LichtDialog_init,
// lichtdialog builds the widgets from it, and the scale callback writes each move straight back
// into it. The position is the exception, as its text is read only when Ok is pressed. Ok then
// appends a new light or overwrites the chosen one and updates its marker, while Cancel leaves the
// light list alone. Both ways of closing run through close_licht_dialog, which also gives up the
// swatch's colour cell.
LichtDialogRec LichtDialog;
Widget WLichtDialog = nullptr;
char LichtDialogArt = 0;
Widget LichtDialogWPosition = nullptr;

static const char* const helplichtdialog =
    "Definition einer Lichtquelle.\nFarbe der Lichtquelle und Intensitaet.";
// The scales receive pointers into this array as callback data, so it must outlive lichtdialog. 1
// to 3 are red, green and blue, 4 is the intensity.
static const int AIScaleID[4] = {1, 2, 3, 4};
// The light a change dialog was opened for (the cursor lichtx at opening).
static lichtquelle* chosen_light = nullptr;
static unsigned long chosen_light_nr = 0;  // its number then

// Blue comes before green here and in LichtDialog_get: a call starting 0.5, 0.25, 1.0 stores red
// 0.5, blue 0.25 and green 1.0. Nothing is clamped at this point.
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

// swatch_store takes red, green, blue, unlike the blue-before-green order of LichtDialog_init.
void LichtFarbealloc(Widget w) {
  swatch_store(LichtDialog.swatch, w, LichtDialog.red, LichtDialog.green, LichtDialog.blue);
}

void LichtFarbanzeige() { swatch_paint(LichtDialog.swatch); }

void CBLichtFarbanzeige(Widget w, XtPointer, XtPointer call) {
  swatch_expose(LichtDialog.swatch, w, call);
}

void lichtdialog(Widget parent, int art) {
  LichtDialogArt = static_cast<char>(art);
  // Ok writes to the light remembered here, so moving lichtx while the dialog is open does not
  // redirect the change.
  chosen_light = art == kModeChange ? lichtx : nullptr;
  chosen_light_nr = chosen_light ? chosen_light->nr : 0;
  WLichtDialog = frame_shell(parent, "lichtdialog");
  Widget row1 = frame_row(WLichtDialog, "lichtdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 350, 300});
  Widget row2 = frame_framed_row(row1, "lichtframe1", "lichtdrow2", {XmHORIZONTAL, XmPACK_COLUMN});
  Widget row3 = frame_framed_row(row1, "lichtframe2", "lichtdrow3", {XmVERTICAL, XmPACK_COLUMN});
  Widget row4 = frame_row(row1, "lichtdrow4", {XmHORIZONTAL, XmPACK_TIGHT});

  const LichtDialogRec& r = LichtDialog;
  frame_scale(row2, "lichtr1", "R", scale_value(r.red, 100), 2, CBLichtScaleCanged, &AIScaleID[0]);
  frame_scale(row2, "lichtr2", "G", scale_value(r.green, 100), 2, CBLichtScaleCanged, &AIScaleID[1]);
  frame_scale(row2, "lichtr3", "B", scale_value(r.blue, 100), 2, CBLichtScaleCanged, &AIScaleID[2]);
  frame_scale(row2, "lichtr4", "S", scale_value(r.intensity, 100), 2, CBLichtScaleCanged,
              &AIScaleID[3]);

  frame_label(row3, "Farbe:");
  Widget frame3 = frame_frame(row3, "lichtframe3");
  swatch_open(LichtDialog.swatch, r.red, r.green, r.blue);
  LichtDialog.swatch.width = kSwatchWidth;
  LichtDialog.swatch.height = kSwatchHeight;
  swatch_create_area(LichtDialog.swatch, frame3, "lichtdrawcol", CBLichtFarbanzeige);
  LichtDialogWPosition = frame_text(row3, "lichtpos", format_vector(vector(r.x, r.y, r.z)), 14);

  frame_button(row4, "ok", CBLichtOk);
  frame_button(row4, "cancel", CBLichtCancel);
  frame_button(row4, "help", CBLichtHelp);
  frame_show(WLichtDialog, CBLichtCancel);
}

void CBLichtScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = frame_scale_id(id);
  // A scale standing at 30 gives 0.3; the divisor must match the factor 100 with which lichtdialog
  // sets the scales.
  const float v = frame_scale_value(call) / 100.0f;
  LichtDialogRec& r = LichtDialog;
  if (set_colour_scale(which, v, r.red, r.green, r.blue)) {
    // The new colour is stored before the repaint, so the swatch shows the value just set.
    LichtFarbealloc(WTop);
    LichtFarbanzeige();
  } else if (which == 4) {
    r.intensity = v;  // the swatch stays
  } else {
    std::fprintf(stderr, "LichtRegler %d\n", which);
  }
}

// Closing without touching the list (Cancel, and steps 3 and 4 of Ok).
static void close_licht_dialog() {
  // Every closing must give the cell back, or repeated openings would use up a colour map with
  // writable cells.
  swatch_release(LichtDialog.swatch);
  chosen_light = nullptr;
  frame_close(WLichtDialog);
}

void CBLichtOk(Widget, XtPointer, XtPointer) {
  LichtDialogRec& r = LichtDialog;
  // The text is scanned into a copy, so a refused entry leaves the record's position as it was and
  // the dialog open.
  float pos[3] = {r.x, r.y, r.z};
  if (scan_numbers(frame_text_value(LichtDialogWPosition), pos, 3) != ScanResult::ok) {
    errorbox("Position liefert eine ungueltige Zahl!");
    return;
  }
  r.x = pos[0];
  r.y = pos[1];
  r.z = pos[2];
  const vector position(r.x, r.y, r.z);
  if (LichtDialogArt == kModeNew) {
    const unsigned long n = ank_lichtquelle(r.red, r.green, r.blue, r.intensity, r.x, r.y, r.z);
    erz_lichtquelle(position, n);
    gespeichert = 0;
  } else if (LichtDialogArt == kModeChange) {
    lichtquelle* l = chosen_light;
    // The light may have been removed since the dialog opened, so its number and the list are
    // checked before anything is written through l. If it is gone, the dialog still closes after
    // the message.
    if (!chosen_record_still_there(lichtanf, chosen_light_nr, l)) {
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

void CBLichtHelp(Widget, XtPointer, XtPointer) { frame_help(helplichtdialog); }
