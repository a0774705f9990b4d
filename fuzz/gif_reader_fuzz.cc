// libFuzzer target: the GIF reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "picture/codecs/gif_reader.h"

namespace {
// Bounds the index buffer so that a huge image descriptor costs no more
// memory than the fuzzer allows.
constexpr size_t kMaxPixels = size_t(1) << 22;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  unsigned char* pic = nullptr;
  int w = 0, h = 0;
  unsigned char pal[768] = {};
  picture::GifStatus st = picture::decode_gif(data, size, &pic, &w, &h, pal, kMaxPixels);
  if (st == picture::GifStatus::ok) {
    // Touch the buffer across its whole size: it must hold w x h pixels.
    size_t n = size_t(w) * size_t(h);
    if (n == 0) std::abort();
    volatile unsigned sum = 0;
    for (size_t i = 0; i < n; i += 4093) sum = sum + pic[i];
    sum = sum + pic[n - 1];
  } else if (pic) {
    std::abort();  // a failed read must not hand out a buffer
  }
  std::free(pic);
  return 0;
}
