// libFuzzer target: the rp picture reader on arbitrary bytes.
#include <cstdint>
#include <cstdlib>

#include "picture/codecs/rp_file.h"

namespace {
constexpr size_t kMaxBytes = size_t(1) << 22;  // pixel data the fuzzer allows
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  picture::RpPicture pic;
  picture::RpStatus st = picture::parse_rp(data, size, pic, kMaxBytes);
  if (st == picture::RpStatus::ok) {
    if (pic.width == 0 || pic.height == 0) std::abort();
    volatile unsigned sum = 0;
    for (size_t i = 0; i < pic.bytes(); i += 4093) sum = sum + pic.rgb[i];
    sum = sum + pic.rgb[pic.bytes() - 1];
  } else if (pic.rgb) {
    std::abort();
  }
  return 0;
}
