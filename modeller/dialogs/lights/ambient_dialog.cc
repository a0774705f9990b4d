// The ambient light dialog: three scales that edit the scene's ambient colour live.
#include <cstdio>

#include "modeller/dialogs/kit/widget_kit.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/lights/lights_frame.h"
#include "modeller/boxes/boxes.h"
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
  WAmbDialog = frame_shell(parent, "ambdialog");
  Widget row1 = frame_row(WAmbDialog, "ambdrow1", {XmVERTICAL, XmPACK_TIGHT, 0, false, 350, 200});
  Widget row2 = frame_framed_row(row1, "ambframe1", "ambdrow2", {XmHORIZONTAL, XmPACK_COLUMN});
  Widget row3 =
      frame_framed_row(row1, "ambframe2", "ambdrow3", {XmHORIZONTAL, XmPACK_COLUMN, 0, true});
  Widget row4 = frame_row(row1, "ambdrow4", {XmHORIZONTAL, XmPACK_COLUMN});

  frame_scale(row2, "ambr1", "Rot", scale_value(AmbDialog.red, 100), 2, CBAmbScaleCanged,
              &AmbScaleID[0]);
  frame_scale(row2, "ambr2", "Grün", scale_value(AmbDialog.green, 100), 2, CBAmbScaleCanged,
              &AmbScaleID[1]);
  frame_scale(row2, "ambr3", "Blau", scale_value(AmbDialog.blue, 100), 2, CBAmbScaleCanged,
              &AmbScaleID[2]);

  frame_label(row3, "Farbe    :");
  Widget frame3 = frame_frame(row3, "ambframe3");
  swatch_open(amb_swatch, AmbDialog.red, AmbDialog.green, AmbDialog.blue);
  swatch_create_area(amb_swatch, frame3, "ambdrawcol", CBAmbFarbanzeige);

  frame_button(row4, "ok", CBAmbOk);
  frame_button(row4, "help", CBAmbHelp);
  // The scales have already changed the scene: a close by the window manager is an Ok.
  frame_show(WAmbDialog, CBAmbOk);
}

void CBAmbScaleCanged(Widget, XtPointer id, XtPointer call) {
  const int which = frame_scale_id(id);
  if (!set_colour_scale(which, frame_scale_value(call) / 100.0f, AmbDialog.red, AmbDialog.green,
                        AmbDialog.blue)) {
    std::fprintf(stderr, "AmbientRegler %d\n", which);
    return;
  }
  gespeichert = 0;
  AmbFarbealloc(WTop);
  AmbFarbanzeige();
}

void CBAmbOk(Widget, XtPointer, XtPointer) { light_close(amb_swatch, WAmbDialog); }

void CBAmbHelp(Widget, XtPointer, XtPointer) { frame_help(helpambdialog); }
