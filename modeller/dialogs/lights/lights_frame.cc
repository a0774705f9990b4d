// The light dialogs' common parts: R, G, B, S scales, the colour swatch, the shared part of the scale callbacks and the closing.
#include "modeller/dialogs/lights/lights_frame.h"

#include <string>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/kit/widget_kit.h"

void light_scales(Widget row, const char* prefix, float red, float green, float blue,
                  float intensity, LightIntensityScale s, XtCallbackProc cb, const int* ids) {
  const std::string p = prefix;
  frame_scale(row, (p + "1").c_str(), "R", scale_value(red, 100), 2, cb, &ids[0]);
  frame_scale(row, (p + "2").c_str(), "G", scale_value(green, 100), 2, cb, &ids[1]);
  frame_scale(row, (p + "3").c_str(), "B", scale_value(blue, 100), 2, cb, &ids[2]);
  frame_scale(row, (p + "4").c_str(), "S", scale_value(intensity, s.factor), 2, cb, &ids[3],
              s.maximum);
}

void light_swatch(Widget row, const char* frame_name, const char* draw_name,
                  ColourSwatch& swatch, float red, float green, float blue, unsigned width,
                  unsigned height, XtCallbackProc expose) {
  frame_label(row, "Farbe:");
  Widget frame = frame_frame(row, frame_name);
  swatch_open(swatch, red, green, blue);
  swatch.width = width;
  swatch.height = height;
  swatch_create_area(swatch, frame, draw_name, expose);
}

bool light_scale_changed(int which, int value, LightIntensityScale s, float& red, float& green,
                         float& blue, float& intensity, ColourSwatch& swatch) {
  if (set_colour_scale(which, value / 100.0f, red, green, blue)) {
    swatch_store(swatch, WTop, red, green, blue);
    swatch_paint(swatch);
    return true;
  }
  if (which == 4) {
    intensity = value / s.factor;  // the swatch stays
    return true;
  }
  return false;
}

void light_close(ColourSwatch& swatch, Widget& shell) {
  swatch_release(swatch);
  frame_close(shell);
}
