// What the light dialogs share: the R, G, B, S scales, the colour swatch, the colour and intensity part of their scale callbacks and their closing.
#pragma once

#include <X11/Intrinsic.h>

#include "kit/widget_kit.h"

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
