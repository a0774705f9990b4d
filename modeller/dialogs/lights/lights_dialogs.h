// The light menu's dialogs: point light, spotlight, light polygon (opened by the selection dialog), ambient light and background.
#pragma once

#include <X11/Intrinsic.h>

#include <string>
#include <vector>

#include "geometry/vektor.h"
#include "kit/colour_swatch.h"
#include "modeller/dialogs/dialog_modes.h"

class lichtquelle;
class strahler;
class lichtpoly;

// ---------------------------------------------------------------------------
// Point light. Colour held red, blue, green.
struct LichtDialogRec {
  float red = 1, blue = 1, green = 1;
  float intensity = 10.0f;
  float x = 1, y = 1, z = 0;
  ColourSwatch swatch;
};
extern LichtDialogRec LichtDialog;
extern Widget WLichtDialog;            // the shell; null while closed

// Loads / reads the record in its own order (red, blue, green, ...).
void LichtDialog_init(float red, float blue, float green, float intensity, float x, float y,
                      float z);
void LichtDialog_get(float* red, float* blue, float* green, float* intensity, float* x, float* y,
                     float* z);
// Builds and shows the dialog in mode art (1 new, 2 change: the light at the
// cursor lichtx). The caller has loaded LichtDialog and made sure the dialog
// is not open.
void lichtdialog(Widget parent, RecordDialogMode art);
void CBLichtScaleCanged(Widget, XtPointer id, XtPointer call);
void CBLichtFarbanzeige(Widget, XtPointer, XtPointer call);
void CBLichtOk(Widget, XtPointer, XtPointer);
void CBLichtCancel(Widget, XtPointer, XtPointer);
void CBLichtHelp(Widget, XtPointer, XtPointer);
void LichtFarbealloc(Widget w);
void LichtFarbanzeige();

// ---------------------------------------------------------------------------
// Spotlight. Colour held red, blue, green.
struct StrahlerDialogRec {
  float red = 1, blue = 1, green = 1;
  float intensity = 10.0f;
  float oeffnung = 0.9f;  // opening angle
  vector position{1, 1, 0};
  vector richtung{1, 1, 1};
  ColourSwatch swatch;
};
extern StrahlerDialogRec StrahlerDialog;
extern Widget WStrahlerDialog;

void StrahlerDialog_init(float red, float blue, float green, float intensity, vector position,
                         vector direction, float angle);
void StrahlerDialog_get(float* red, float* blue, float* green, float* intensity,
                        vector* position, vector* direction, float* angle);
// Mode 2 changes the spotlight at the cursor strahlerx.
void strahlerdialog(Widget parent, RecordDialogMode art);
void CBStrahlerScaleCanged(Widget, XtPointer id, XtPointer call);
void CBStrahlerFarbanzeige(Widget, XtPointer, XtPointer call);
void CBStrahlerOk(Widget, XtPointer, XtPointer);
void CBStrahlerCancel(Widget, XtPointer, XtPointer);
void CBStrahlerHelp(Widget, XtPointer, XtPointer);
void StrahlerFarbealloc(Widget w);
void StrahlerFarbanzeige();

// ---------------------------------------------------------------------------
// Light polygon. Colour held red, green, blue.
struct LichtPolygonDialogRec {
  float red = 1, green = 1, blue = 1;
  float intensity = 10.0f;
  float W = 3.14f;
  int X = 3, Y = 3;
  vector p1{-0.77f, 0.1f, 0.14f}, p2{-0.28f, 0.86f, 0.14f}, p3{-0.91f, 1.26f, 0.65f},
      p4{-1.4f, 0.5f, 0.65f};
  ColourSwatch swatch;
};
extern LichtPolygonDialogRec LichtPolygonDialog;
extern Widget WLichtPolygonDialog;

void LichtPolygonDialog_init(float red, float green, float blue, float intensity, int X, int Y,
                             float W, vector p1, vector p2, vector p3, vector p4);
void LichtPolygonDialog_get(float* red, float* green, float* blue, float* intensity, int* X,
                            int* Y, float* W, vector* p1, vector* p2, vector* p3, vector* p4);
// Mode 2 changes the light polygon at the cursor lichtpolyx.
void lichtpolygondialog(Widget parent, RecordDialogMode art);
void CBLichtPolygonScaleCanged(Widget, XtPointer id, XtPointer call);
void CBLichtPolygonFarbanzeige(Widget, XtPointer, XtPointer call);
void CBLichtPolygonOk(Widget, XtPointer, XtPointer);
void CBLichtPolygonCancel(Widget, XtPointer, XtPointer);
void CBLichtPolygonHelp(Widget, XtPointer, XtPointer);
void LichtPolygonFarbealloc(Widget w);
void LichtPolygonFarbanzeige();

// ---------------------------------------------------------------------------
// Ambient light: edits the scene's AmbDialog (modeller/scene/state.h) live.
extern Widget WAmbDialog;
void ambdialog(Widget parent);
void CBAmbScaleCanged(Widget, XtPointer id, XtPointer call);
void CBAmbFarbanzeige(Widget, XtPointer, XtPointer call);
void CBAmbOk(Widget, XtPointer, XtPointer);
void CBAmbHelp(Widget, XtPointer, XtPointer);
void AmbFarbealloc(Widget w);
void AmbFarbanzeige();

// ---------------------------------------------------------------------------
// Background: edits the scene's BackgDialog (modeller/scene/state.h); the
// choice lists, label texts and swatch are the dialog's own.
struct BackgDialogLists {
  std::vector<std::string> texturen;  // "0: keine", "%d: %s" per texture record
  std::vector<std::string> muster;    // "0: kein", "%ld: %s" per pattern record
  std::string texture_h = "0", texture_b = "0", muster_h = "0", muster_b = "0";
  ColourSwatch swatch;
};
extern BackgDialogLists BackgDialogListen;
extern Widget WBackgDialog;
extern Widget BackgTextureHLabel, BackgMusterHLabel, BackgTextureBLabel, BackgMusterBLabel;
extern Widget WVerschXH, WVerschYH, WMScalH, WVerschXB, WVerschYB, WMScalB;

void backgdialog(Widget parent);
void create_bkg_listen();
void delete_BackgDialoglisten();
void CBBackgScaleCanged(Widget, XtPointer id, XtPointer call);
void CBBackgFarbanzeige(Widget, XtPointer, XtPointer call);
void CBBackgTextureHimmel(Widget, XtPointer, XtPointer call);
void CBBackgMusterHimmel(Widget, XtPointer, XtPointer call);
void CBBackgTextureBoden(Widget, XtPointer, XtPointer call);
void CBBackgMusterBoden(Widget, XtPointer, XtPointer call);
void CBButtonH(Widget, XtPointer id, XtPointer call);
void CBButtonB(Widget, XtPointer id, XtPointer call);
void CBRauschenH(Widget, XtPointer, XtPointer call);
void CBRauschenB(Widget, XtPointer, XtPointer call);
void CBFreqHCanged(Widget, XtPointer, XtPointer call);
void CBFreqBCanged(Widget, XtPointer, XtPointer call);
void CBBackgOk(Widget, XtPointer, XtPointer);
void CBBackgCancel(Widget, XtPointer, XtPointer);
void CBBackgHelp(Widget, XtPointer, XtPointer);
void BackgFarbealloc(Widget w);
void BackgFarbanzeige();
