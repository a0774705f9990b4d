// Colour approximation tables with a 4x4 ordered dither.
#include "platform/view3d/colour_table.h"

#include <cmath>

namespace view3d {

namespace {
// The 4x4 Bayer matrix; cell (x, y) has threshold (value + 0.5) / 16.
constexpr int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

void build_channel(std::vector<pixel_t>& table, unsigned long max, unsigned long mult, bool dither) {
  table.assign(16 * ColourTable::levels, 0);
  for (int c = 0; c < 16; ++c) {
    double threshold = dither ? (bayer[c >> 2][c & 3] + 0.5) / 16.0 : 0.5;
    for (int l = 0; l < ColourTable::levels; ++l) {
      double v = static_cast<double>(l) / (ColourTable::levels - 1) * static_cast<double>(max);
      // The small tolerance keeps exact values exact despite rounding of l / 255 * max.
      double q = std::floor(v + threshold + 1e-9);
      if (q > static_cast<double>(max)) q = static_cast<double>(max);
      table[static_cast<size_t>(c) * ColourTable::levels + l] = static_cast<unsigned long>(q) * mult;
    }
  }
}
}  // namespace

ColourTable::ColourTable(const ColourMapping& m) : mapping_(m) {
  build_channel(red_, m.red_max, m.red_mult, m.dither);
  build_channel(green_, m.green_max, m.green_mult, m.dither);
  build_channel(blue_, m.blue_max, m.blue_mult, m.dither);
}

ColourTable::Pattern ColourTable::pattern(Colour c) const {
  Pattern p;
  for (int i = 0; i < 16; ++i) p[i] = pixel(c.r, c.g, c.b, i);
  return p;
}

}  // namespace view3d
