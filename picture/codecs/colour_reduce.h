// Colour reduction: median cut on a 5-bit histogram, colour-cell lookup and
// Floyd-Steinberg dithering of a 24-bit picture down to at most 256 colours.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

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

// Waits until counter holds another value than seen and returns it (read with acquire
// order). Spins for up to about 0.1 ms before it sleeps: a sleeping thread can take a
// millisecond and more to be woken on a busy machine, far longer than the rows that the
// threads of a conversion wait for take to come.
template <class T>
T wait_for_change(const std::atomic<T>& counter, T seen) {
  for (int spin = 0; spin < 4000; ++spin) {
    const T now = counter.load(std::memory_order_acquire);
    if (now != seen) return now;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#else
    std::this_thread::yield();
#endif
  }
  counter.wait(seen, std::memory_order_acquire);
  return counter.load(std::memory_order_acquire);
}

// Conv24to8 into pic8 (w x h bytes, given by the caller), reporting to progress when it
// is not null. False on the failures for which Conv24to8 returns null.
bool Conv24to8Into(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
                   unsigned char* gmap, unsigned char* bmap, unsigned char* pic8,
                   ReductionProgress* progress);

// The number of colours the last Conv24to8 produced.
int last_colour_count();

// How many threads dither the picture in the next conversions: 0 (the default) lets the
// reduction choose by the picture's size and the machine's cores, 1 keeps the dithering
// on the calling thread. Every count gives the same picture; where threads cannot be
// started, fewer do the work.
void set_dither_threads(int n);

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
