// Pixel values of 24-bit colours on the picture window's visual, a row at a time.
#include "picture/window/pixel_format.h"

#include <X11/Xutil.h>

namespace picture {
namespace {

// Channel value v (0..255) in a channel of the given mask: the nearest of
// its levels, shifted into place.
std::array<uint32_t, 256> channel_table(unsigned long mask) {
  std::array<uint32_t, 256> t{};
  const ChannelBits c = channel_bits(mask);
  // Adding 127 before dividing by 255 rounds to the nearest level, and 255 gives exactly max. For
  // mask 0xF800 the shift is 11 and max is 31, so v = 128 gives 4095 / 255 = 16, stored as 0x8000.
  // An empty mask has max 0 and leaves zeros, so its channel adds nothing to the sum.
  for (unsigned v = 0; v < 256; ++v) t[v] = uint32_t(((v * c.max + 127) / 255) << c.shift);
  return t;
}

}  // namespace

ChannelBits channel_bits(unsigned long mask) {
  ChannelBits c;
  // An empty mask has no set bit at which the loop below could stop.
  if (mask == 0) return c;
  while (((mask >> c.shift) & 1) == 0) ++c.shift;
  // Counts on the mask's bits being contiguous: 0x07E0 gives shift 5 and max 63.
  c.max = mask >> c.shift;
  return c;
}

PixelFormat PixelFormat::direct(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask) {
  PixelFormat f;
  f.red_ = channel_table(red_mask);
  f.green_ = channel_table(green_mask);
  f.blue_ = channel_table(blue_mask);
  return f;
}

PixelFormat PixelFormat::cube(const int (&level)[256], const unsigned long (&pixels)[216]) {
  PixelFormat f;
  f.cube_ = true;
  // Levels must stay within 0..5 for the sum to be a valid index: the largest, 5 + 30 + 180 = 215,
  // is the last cell.
  for (int v = 0; v < 256; ++v) {
    f.red_[v] = uint32_t(level[v]);
    f.green_[v] = uint32_t(6 * level[v]);
    f.blue_[v] = uint32_t(36 * level[v]);
  }
  for (int i = 0; i < 216; ++i) f.cells_[i] = uint32_t(pixels[i]);
  return f;
}

template <bool Cube, int Bytes, bool MsbFirst>
void PixelFormat::fill(const uint8_t* rgb, unsigned width, uint8_t* out) const {
  for (unsigned x = 0; x < width; ++x, rgb += 3, out += Bytes) {
    uint32_t p = red_[rgb[0]] + green_[rgb[1]] + blue_[rgb[2]];
    if constexpr (Cube) p = cells_[p];
    // Writes byte by byte, so the host's own byte order does not matter. With three bytes,
    // 0x123456 becomes 12 34 56 if MsbFirst, else 56 34 12.
    for (int k = 0; k < Bytes; ++k) out[k] = uint8_t(p >> (8 * (MsbFirst ? Bytes - 1 - k : k)));
  }
}

void PixelFormat::fill_row(const uint8_t* rgb, unsigned width, XImage* image, int y) const {
  // Rows are bytes_per_line apart, which may include padding beyond the pixels.
  uint8_t* out = reinterpret_cast<uint8_t*>(image->data) + size_t(y) * size_t(image->bytes_per_line);
  const bool msb = image->byte_order == MSBFirst;
  // Other image formats get 0 here, which matches no case and leads to XPutPixel.
  const int bpp = image->format == ZPixmap ? image->bits_per_pixel : 0;
  // One instance per format, so that the inner loop has no decisions left.
  using Fill = void (PixelFormat::*)(const uint8_t*, unsigned, uint8_t*) const;
  Fill fill_fn = nullptr;
  switch (bpp) {
    // A single byte has no order, so msb is not asked.
    case 8: fill_fn = cube_ ? &PixelFormat::fill<true, 1, false> : &PixelFormat::fill<false, 1, false>; break;
    case 16:
      fill_fn = cube_ ? (msb ? &PixelFormat::fill<true, 2, true> : &PixelFormat::fill<true, 2, false>)
                      : (msb ? &PixelFormat::fill<false, 2, true> : &PixelFormat::fill<false, 2, false>);
      break;
    case 24:
      fill_fn = cube_ ? (msb ? &PixelFormat::fill<true, 3, true> : &PixelFormat::fill<true, 3, false>)
                      : (msb ? &PixelFormat::fill<false, 3, true> : &PixelFormat::fill<false, 3, false>);
      break;
    case 32:
      fill_fn = cube_ ? (msb ? &PixelFormat::fill<true, 4, true> : &PixelFormat::fill<true, 4, false>)
                      : (msb ? &PixelFormat::fill<false, 4, true> : &PixelFormat::fill<false, 4, false>);
      break;
    default: break;
  }
  if (fill_fn) {
    (this->*fill_fn)(rgb, width, out);
    return;
  }
  for (unsigned x = 0; x < width; ++x, rgb += 3) XPutPixel(image, int(x), y, pixel(rgb[0], rgb[1], rgb[2]));
}

}  // namespace picture
