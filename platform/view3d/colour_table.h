// Colour approximation tables: colour + dither cell -> pixel value, per channel.
#pragma once

#include <array>
#include <vector>

#include "platform/view3d/tables.h"

namespace view3d {

// Per-channel lookup tables built from one colour approximation entry. A
// channel value v in 0..1 is first taken to one of `levels` steps, then to
// q(step / (levels-1) * max) * mult, where q adds the 4x4 ordered dither
// threshold of the pixel's cell and rounds down (or rounds to nearest when
// dithering is off). Exact channel values (v * max an integer) are never
// dithered away.
class ColourTable {
 public:
  static constexpr int levels = 256;
  using Pattern = std::array<pixel_t, 16>;  // one pixel value per dither cell

  explicit ColourTable(const ColourMapping& m = ColourMapping{});
  const ColourMapping& mapping() const { return mapping_; }

  static int cell(int x, int y) { return ((y & 3) << 2) | (x & 3); }
  static int level(float v) {
    if (!(v > 0)) return 0;  // also NaN
    if (v >= 1) return levels - 1;
    return static_cast<int>(v * (levels - 1) + 0.5f);
  }

  pixel_t pixel(float r, float g, float b, int cell_index) const {
    size_t o = static_cast<size_t>(cell_index) * levels;
    return mapping_.base_pixel + red_[o + level(r)] + green_[o + level(g)] + blue_[o + level(b)];
  }
  pixel_t pixel(Colour c, int x, int y) const { return pixel(c.r, c.g, c.b, cell(x, y)); }
  Pattern pattern(Colour c) const;

 private:
  ColourMapping mapping_;
  std::vector<pixel_t> red_, green_, blue_;  // [cell * levels + level]
};

}  // namespace view3d
