// Lookup table entries (lights, colour approximation) and what the layer reports about itself.
#pragma once

#include <string>

#include "platform/view3d/types.h"

namespace view3d {

enum class LightKind { ambient, point };

// One entry of the light table. Point lights are given in world coordinates;
// their contribution is colour / (attenuation1 + attenuation2 * distance).
struct Light {
  LightKind kind = LightKind::ambient;
  Colour colour{1, 1, 1};
  Vec3d position;
  double attenuation1 = 1;
  double attenuation2 = 0;
};

// Colour approximation from an X standard colour map record:
// pixel = base + q(r*red_max)*red_mult + q(g*green_max)*green_mult + q(b*blue_max)*blue_mult,
// where q rounds with a 4x4 ordered dither when `dither` is on (else to nearest).
// Covers a PseudoColor colour cube (e.g. maxima 4, multipliers 25, 5, 1) and
// TrueColor (maxima 255, multipliers 65536, 256, 1) alike.
struct ColourMapping {
  unsigned long base_pixel = 0;
  unsigned long red_max = 255, red_mult = 65536;
  unsigned long green_max = 255, green_mult = 256;
  unsigned long blue_max = 255, blue_mult = 1;
  bool dither = true;
};

// What the layer reports about itself. The defaults are version 5.1,
// subset 0 (complete) and our own vendor name.
struct ExtensionInfo {
  int major_version = 5;
  int minor_version = 1;
  unsigned long subset = 0;
  std::string vendor = "Velmo view3d";
};

// The information initialise() reports: the default, or what tests set.
ExtensionInfo reported_extension_info();
// Makes initialise() report `info` (tests of version gates use this).
void set_reported_extension_info(const ExtensionInfo& info);
// Back to the defaults.
void reset_reported_extension_info();

// Interior styles the renderer draws: hollow, solid, hatch (as hollow) and
// empty. Pattern (3) is not supported.
bool interior_style_supported(int style);

}  // namespace view3d
