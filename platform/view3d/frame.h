// The frame: the picture the renderer draws into (pixel values and depth), kept in memory.
#pragma once

#include <vector>

#include "platform/view3d/types.h"

namespace view3d {

// The master copy of the picture of one drawing area. Pixels are stored row by
// row, row 0 at the top. It persists between renders: a render without
// "clear" draws over what is there. Depth is per render (the renderer resets it).
class Frame {
 public:
  Frame() = default;
  Frame(int width, int height, pixel_t background = 0) { resize(width, height, background); }

  // Changes the size; the picture is lost and filled with `background`.
  // Negative sizes count as 0.
  void resize(int width, int height, pixel_t background = 0);
  void fill(pixel_t value);

  int width() const { return width_; }
  int height() const { return height_; }
  pixel_t pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void set_pixel(int x, int y, pixel_t v) { pixels_[static_cast<size_t>(y) * width_ + x] = v; }
  const std::vector<pixel_t>& pixels() const { return pixels_; }
  std::vector<pixel_t>& pixels() { return pixels_; }
  std::vector<float>& depth() { return depth_; }
  const std::vector<float>& depth() const { return depth_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<pixel_t> pixels_;
  std::vector<float> depth_;
};

}  // namespace view3d
