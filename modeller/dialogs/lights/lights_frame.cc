// The light dialogs' common parts: R, G, B, S scales, the colour swatch, the shared part of the scale callbacks and the closing.
#include "modeller/dialogs/lights/lights_frame.h"

#include <string>

#include "modeller/boxes/boxes.h"

void light_scales(Widget row, const char* prefix, float red, float green, float blue,
                  float intensity, ScaleFactor intensity_scale, XtCallbackProc cb,
                  const int* ids) {
  const std::string p = prefix;
  make_scale(row, (p + "1").c_str(), "R", red, kHundredths, cb, &ids[0]);
  make_scale(row, (p + "2").c_str(), "G", green, kHundredths, cb, &ids[1]);
  make_scale(row, (p + "3").c_str(), "B", blue, kHundredths, cb, &ids[2]);
  make_scale(row, (p + "4").c_str(), "S", intensity, intensity_scale, cb, &ids[3]);
}

void light_swatch(Widget row, const char* frame_name, const char* draw_name,
                  ColourSwatch& swatch, float red, float green, float blue, unsigned width,
                  unsigned height, XtCallbackProc expose) {
  swatch.width = width;
  swatch.height = height;
  make_swatch(row, "Farbe:", frame_name, draw_name, swatch, red, green, blue, expose);
}

bool light_scale_changed(int which, int value, ScaleFactor intensity_scale, float& red,
                         float& green, float& blue, float& intensity, ColourSwatch& swatch) {
  if (set_colour_scale(which, value / 100.0f, red, green, blue)) {
    swatch_store(swatch, WTop, red, green, blue);
    swatch_paint(swatch);
    return true;
  }
  if (which == 4) {
    intensity = value / intensity_scale.factor;  // the swatch stays
    return true;
  }
  return false;
}

void light_close(ColourSwatch& swatch, Widget& shell) {
  swatch_release(swatch);
  close_dialog(shell);
}
