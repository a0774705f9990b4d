// The construction the pattern and 3D texture dialogs share: six colour scales over one colour cell, the swatch, a Sicht scale, an Ausfälle toggle and a radio box of kinds.
#pragma once

#include <Xm/Xm.h>

#include "kit/colour_swatch.h"
#include "modeller/dialogs/surfaces/surface_frame.h"

namespace surface_frame {

// Size of the swatch rectangle of both dialogs.
inline constexpr int kTwoColourSwatchW = 150;
inline constexpr int kTwoColourSwatchH = 70;

// What differs between the two dialogs: widget names, where the values live
// and the callbacks.
struct TwoColourForm {
  const char* shell;
  const char* row1;
  const char* frame2;
  const char* row2;
  const char* frame4;
  const char* row6;
  const char* frame5;
  const char* drawcol;
  const char* frame1;
  const char* row4;
  const char* row3;
  const char* scales[6];
  const char* sicht;
  unsigned char sicht_orientation;
  const char* toggle;
  const char* radiobox;
  unsigned char radio_orientation;
  const char* const* kinds;  // toggle names of kinds 1..nkinds
  int nkinds;
  const char* scale_error;   // printf format for an unknown scale number
  // colour[c][k]: colour c (0, 1), component k red, green, blue.
  float* colour[2][3];
  float* sicht_value;
  int* ausfaelle;
  int* art;
  ColourSwatch* cell;  // one cell for both colours
  GC* gc;              // the dialog's name for the swatch's graphics context
  XtCallbackProc scale_changed, sicht_changed, toggle_changed, kind_changed, swatch, ok, cancel,
      help;
};

struct TwoColourWidgets {
  Widget shell, row6, row4, row1;
};

// Builds the dialog under parent up to the radio box (which is set to *art
// when it names a toggle) and the button row; the caller adds its own fields
// to row6 (after the toggle) and row4 (after the radio box). Returns the
// parts. The cell is allocated and both colours stored (colour 2 last).
TwoColourWidgets build_two_colour(Widget parent, const TwoColourForm& f);
// Adds the row of "ok", "cancel", "help" to row1 (call after the own fields).
void finish_two_colour(const TwoColourForm& f, const TwoColourWidgets& w);
// Scale n (1..6) moved to fraction v: sets its component, stores its colour
// in the cell and paints the swatch; another n is reported on stderr.
void two_colour_scale(const TwoColourForm& f, Widget w, int n, float v);
// Stores colour c (1 or 2) in the cell, paints it.
void two_colour_store(const TwoColourForm& f, int c);
void two_colour_paint(const TwoColourForm& f, int c);
// The Sicht scale moved: stores its fraction.
void two_colour_sicht(const TwoColourForm& f, XtPointer call);
// The Ausfälle toggle changed: stores 1 when it is set, else 0.
void two_colour_ausfaelle(const TwoColourForm& f, Widget toggle);
// A kind toggle: sets *art to kind when the toggle became set.
void two_colour_kind(const TwoColourForm& f, XtPointer client, XtPointer call);
// The swatch's expose and resize callback: paints the cell.
void two_colour_expose(const TwoColourForm& f, Widget w, XtPointer call);
// Frees the cell and the graphics context.
void two_colour_release(const TwoColourForm& f);
// Closes the dialog whose shell is shell: frees the cell, then closes it
// (shell is set to null).
void two_colour_close(const TwoColourForm& f, Widget& shell);

}  // namespace surface_frame
