// What the light dialogs share: the R, G, B, S scales, the colour swatch, the colour and intensity part of their scale callbacks and their closing; and the frame the point light, spotlight and light polygon dialogs are rows of.
#pragma once

#include <X11/Intrinsic.h>

#include <vector>

#include "kit/widget_kit.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/scene/identity.h"

// The scales "R", "G", "B" and "S" of a light dialog in row, named prefix
// followed by 1 to 4 (e.g. "strahlerr1"), all with two decimals: the colour
// in hundredths, the intensity as intensity_scale says. cb is their
// valueChanged callback, with ids[0] to ids[3] as client data.
void light_scales(Widget row, const char* prefix, float red, float green, float blue,
                  float intensity, ScaleFactor intensity_scale, XtCallbackProc cb,
                  const int* ids);

// The label "Farbe:" in row and below it, in a frame frame_name, the swatch's
// drawing area draw_name of width × height, opened on the colour; expose is
// the area's expose and resize callback.
void light_swatch(Widget row, const char* frame_name, const char* draw_name,
                  ColourSwatch& swatch, float red, float green, float blue, unsigned width,
                  unsigned height, XtCallbackProc expose);

// The part of a light dialog's scale callback that scales 1 to 4 share:
// identifier 1, 2 or 3 sets red, green or blue to value / 100 and stores and
// paints the colour in swatch; 4 sets intensity to value / intensity_scale's
// factor. Gives false (changing nothing) for any other identifier.
bool light_scale_changed(int which, int value, ScaleFactor intensity_scale, float& red,
                         float& green, float& blue, float& intensity, ColourSwatch& swatch);

// Closes a light dialog: frees its swatch's cell, hides the shell and sets
// shell to null.
void light_close(ColourSwatch& swatch, Widget& shell);

// ---------------------------------------------------------------------------
// The light record dialogs as rows of one frame. A dialog file fills a
// LightDialogType with what differs (names, sizes, its record's colour, its
// own fields, what its "ok" makes of the record); the frame builds the dialog
// around the fields, keeps its state and runs "ok", "cancel" and "help".

struct LightDialogState;

// Where the record holds the colour, the intensity and the swatch.
struct LightColour {
  float* red;
  float* green;
  float* blue;
  float* intensity;
  ColourSwatch* swatch;
};

// The frame's widget names and sizes for one dialog.
struct LightDialogNames {
  const char* shell;   // "lichtdialog"
  const char* row1;    // the outer row, width x height
  Dimension width, height;
  const char* frame1;  // the frame and row of the scales, in scale_columns columns
  const char* row2;
  short scale_columns;
  const char* frame2;  // the frame and row of the swatch and the fields
  const char* row3;
  const char* scales;  // prefix of the R, G, B, S scales ("lichtr": "lichtr1" ...)
  const char* swatch_frame;
  const char* swatch_area;
  unsigned swatch_width, swatch_height;
  const char* buttons;  // the button row: "ok", ("pick",) "cancel", "help"
  RowLayout button_layout;
  bool pick;
};

struct LightDialogType {
  LightDialogNames names;
  const char* help;           // the help text
  Widget* shell;              // the dialog's handle (WLichtDialog ...): null while closed
  LightColour colour;
  ScaleFactor intensity_scale;
  const int* scale_ids;       // the scales' identifiers, from 1
  // The dialog's own callbacks by their names: its scales', its swatch's
  // expose and its buttons'.
  XtCallbackProc scale_changed, expose, ok, cancel, help_button;
  // The record a change edits (the list cursor's when the dialog opens).
  Handle<void> (*chosen)();
  // Adds the dialog's own scales after "S" (null: none).
  void (*more_scales)(Widget row2);
  // Builds the dialog's fields in row3 below the swatch; the text fields go
  // into s.WText in order.
  void (*build)(LightDialogState& s, Widget row3);
  // Reads the fields into the record; false (the field's box shown) keeps the
  // dialog open.
  bool (*read)(const LightDialogState& s);
  // A new record from the record, with its markers in the view.
  void (*append)();
  // Writes the record into the chosen one and redraws its markers; false,
  // the dialog's box shown, when that record has gone meanwhile.
  bool (*change)(Handle<void> chosen);
};

// The state of one open light record dialog, kept with its widgets from
// opening to closing.
struct LightDialogState {
  RecordDialogMode Art = RecordDialogMode::create;
  Handle<void> chosen;       // the record a change edits
  std::vector<Widget> WText;  // the dialog's text fields
};

// The typed handle of a record the frame keeps untyped.
template <class Record>
Handle<Record> record_handle(Handle<void> h) {
  return {h.serial, h.slot};
}
template <class Record>
Handle<void> untyped(Handle<Record> h) {
  return {h.serial, h.slot};
}

// Builds and shows dialog t in mode art.
void open_light_dialog(const LightDialogType& t, Widget parent, RecordDialogMode art);
// The frame's "ok" (w: the pressed button, or null for the open dialog),
// "cancel" and "help".
void light_dialog_ok(const LightDialogType& t, Widget w);
void light_dialog_cancel(const LightDialogType& t);
void light_dialog_help(const LightDialogType& t);
// The part of dialog t's scale callback the frame runs: the colour and the
// intensity (scales 1 to 4). False for any other scale, which the dialog's
// own callback then handles.
bool light_dialog_scale(const LightDialogType& t, XtPointer id, XtPointer call);
