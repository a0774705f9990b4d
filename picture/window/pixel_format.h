// How the picture window turns 24-bit colours into pixel values of its
// visual, and fills the rows of an XImage with them.
#pragma once

#include <X11/Xlib.h>

#include <array>
#include <cstdint>

namespace picture {

// A channel of a direct visual: the lowest bit of its mask and its largest
// value (the mask shifted down); both 0 for an empty mask.
struct ChannelBits {
  int shift = 0;
  unsigned long max = 0;
};
ChannelBits channel_bits(unsigned long mask);

// The pixel of a colour (r, g, b) is got from three tables of 256 entries,
// one per channel, so that a picture costs three look-ups a pixel:
//
// - direct (TrueColor, DirectColor): each table holds the channel's value
//   in the visual's bits for that channel, rounded to the nearest, shifted
//   to its mask; the pixel is their sum (the masks do not overlap);
// - cube (colour-mapped visuals): the tables hold the index parts of the
//   cube levels (l, 6 l, 36 l), and their sum picks one of the 216 cube
//   pixels.
class PixelFormat {
 public:
  // The visual's own colours, from its channel masks.
  static PixelFormat direct(unsigned long red_mask, unsigned long green_mask, unsigned long blue_mask);
  // The 216-colour cube: level[v] is the cube level (0..5) of a channel
  // value v, pixels[r + 6 g + 36 b] the pixel of cube cell (r, g, b).
  static PixelFormat cube(const int (&level)[256], const unsigned long (&pixels)[216]);

  bool is_cube() const { return cube_; }

  unsigned long pixel(uint8_t r, uint8_t g, uint8_t b) const {
    const uint32_t sum = red_[r] + green_[g] + blue_[b];
    return cube_ ? cells_[sum] : sum;
  }

  // Fills row y of image (ZPixmap, the visual's depth) with the pixels of
  // width RGB triples at rgb. The common formats (8, 16, 24 and 32 bits a
  // pixel, either byte order) are written straight into the image's bytes;
  // others go through XPutPixel.
  void fill_row(const uint8_t* rgb, unsigned width, XImage* image, int y) const;

 private:
  template <bool Cube, int Bytes, bool MsbFirst>
  void fill(const uint8_t* rgb, unsigned width, uint8_t* out) const;

  bool cube_ = false;
  std::array<uint32_t, 256> red_{}, green_{}, blue_{};
  std::array<uint32_t, 216> cells_{};
};

}  // namespace picture
