// Colour reduction: median cut on a 5-bit histogram, colour-cell lookup and
// Floyd-Steinberg dithering of a 24-bit picture down to at most 256 colours.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace picture {

// Reduces pic24 (w x h pixels of red, green, blue) to an 8-bit picture of
// indices into rmap/gmap/bmap, of which the first colours are filled (the
// others are not written). nc <= 0 means 255; nc above 256 is clamped to 256.
// Returns a picture allocated with malloc (free it with free), or null for
// a null or empty input or when memory runs out (a message on stderr).
// Not re-entrant: one conversion at a time.
unsigned char* Conv24to8(const unsigned char* pic24, int w, int h, int nc,
                         unsigned char* rmap, unsigned char* gmap, unsigned char* bmap);

// What a conversion tells a reader that codes the picture while it is being made:
// map_ready is called once the colour map is final, before the first row is dithered;
// rows_done then counts the finished rows of pic8 (stored with release order and
// notified as rows are done).
struct ReductionProgress {
  std::function<void()> map_ready;
  std::atomic<int> rows_done{0};
};

// Conv24to8 into pic8 (w x h bytes, given by the caller), reporting to progress when it
// is not null. False on the failures for which Conv24to8 returns null.
bool Conv24to8Into(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
                   unsigned char* gmap, unsigned char* bmap, unsigned char* pic8,
                   ReductionProgress* progress);

// The number of colours the last Conv24to8 produced.
int last_colour_count();

// Expands an 8-bit picture through its map into a new 24-bit picture
// (malloc, free it with free), or null if the allocation fails.
unsigned char* Conv8to24(const unsigned char* pic8, int w, int h,
                         const unsigned char* rmap, const unsigned char* gmap,
                         const unsigned char* bmap);

// Fills the error-diffusion tables; Conv24to8 calls it itself.
void Init24to8();

// The dithering's rounding of k*e/16, half away from zero.
inline int diffuse_share(int k, int e) {
  int v = k * e;
  return v >= 0 ? (v + 8) / 16 : (v - 8) / 16;
}

}  // namespace picture
