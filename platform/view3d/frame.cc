// The in-memory frame.
#include "platform/view3d/frame.h"

#include <algorithm>

namespace view3d {

void Frame::resize(int width, int height, pixel_t background) {
  width_ = std::max(width, 0);
  height_ = std::max(height, 0);
  // The cast makes the product a size_t instead of an int; a zero side gives empty buffers.
  size_t n = static_cast<size_t>(width_) * height_;
  pixels_.assign(n, background);
  depth_.assign(n, 0.0f);
}

// Depth values are left as they are.
void Frame::fill(pixel_t value) { std::fill(pixels_.begin(), pixels_.end(), value); }

}  // namespace view3d
