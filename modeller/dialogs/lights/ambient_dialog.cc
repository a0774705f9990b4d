// The ambient light dialog: three scales that edit the scene's ambient colour live.
#include <cstdio>

#include "kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "kit/boxes.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"

Widget WAmbDialog = nullptr;

static const char* const helpambdialog = "Definition des Hintergrundlichtes.";
static const int AmbScaleID[3] = {1, 2, 3};
// The swatch of the dialog (the scene's record holds only the colour).
static ColourSwatch amb_swatch;

void AmbFarbealloc(Widget w) {
  swatch_store(amb_swatch, w, AmbDialog.red, AmbDialog.green, AmbDialog.blue);
}

void AmbFarbanzeige() { swatch_paint(amb_swatch); }

void CBAmbFarbanzeige(Widget w, XtPointer, XtPointer call) { swatch_expose(amb_swatch, w, call); }

void ambdialog(Widget parent) {
  WAmbDialog = make_dialog_shell(parent, "ambdialog");
  Widget row1 = make_row(WAmbDialog, "ambdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 350, 200});
  Widget row2 = make_framed_row(row1, "ambframe1", "ambdrow2", {XmHORIZONTAL, XmPACK_COLUMN});
  Widget row3 =
      make_framed_row(row1, "ambframe2", "ambdrow3", {XmHORIZONTAL, XmPACK_COLUMN, 0, true});

  make_scale(row2, "ambr1", "Rot", AmbDialog.red, kHundredths, CBAmbScaleCanged, &AmbScaleID[0]);
  make_scale(row2, "ambr2", "Grün", AmbDialog.green, kHundredths, CBAmbScaleCanged,
             &AmbScaleID[1]);
  make_scale(row2, "ambr3", "Blau", AmbDialog.blue, kHundredths, CBAmbScaleCanged,
             &AmbScaleID[2]);

  make_swatch(row3, "Farbe    :", "ambframe3", "ambdrawcol", amb_swatch, AmbDialog.red,
              AmbDialog.green, AmbDialog.blue, CBAmbFarbanzeige);

  make_button_row(row1, "ambdrow4", kButtonRowLayout, {{"ok", CBAmbOk}, {"help", CBAmbHelp}});
  // The scales have already changed the scene: a close by the window manager is an Ok.
  show_dialog(WAmbDialog, CBAmbOk);
}

void CBAmbScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = scale_id(id);
  if (!set_colour_scale(which, scale_reading(call, kHundredths), AmbDialog.red, AmbDialog.green,
                        AmbDialog.blue)) {
    std::fprintf(stderr, "AmbientRegler %d\n", which);
    return;
  }
  gespeichert = 0;
  AmbFarbealloc(WTop);
  AmbFarbanzeige();
}

void CBAmbOk(Widget, XtPointer, XtPointer) { light_close(amb_swatch, WAmbDialog); }

void CBAmbHelp(Widget, XtPointer, XtPointer) { show_dialog_help(helpambdialog); }
