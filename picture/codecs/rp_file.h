// Reading the renderer's rp picture files: an 8-byte header and RGB triples.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace picture {

// Header of an rp file: four unsigned 16-bit little-endian words. The picture
// is (x2 - x1) x (y2 - y1) pixels, both differences taken modulo 2^16.
struct RpHeader {
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  unsigned width() const { return uint16_t(x2 - x1); }
  unsigned height() const { return uint16_t(y2 - y1); }
};

enum class RpStatus {
  ok,
  cannot_open,  // the file cannot be opened for reading
  bad_format,   // shorter than the 8-byte header
  empty,        // width or height is 0
  too_large,    // more bytes than the caller allows
  no_memory,    // the pixel buffer cannot be allocated
};

struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
using PixelBuffer = std::unique_ptr<uint8_t[], FreeDeleter>;

// One picture: width x height triples red, green, blue, rows from the top.
// Pixels missing from a short file are black (zero).
struct RpPicture {
  RpHeader header;
  unsigned width = 0, height = 0;
  PixelBuffer rgb;
  size_t bytes() const { return size_t(width) * height * 3; }
};

// Reads only the header of the file at path (read-only).
RpStatus read_rp_header(const std::string& path, RpHeader& header);

// Reads the picture at path (read-only); at most max_bytes of pixel data are
// allocated (too_large beyond). On any status but ok, pic holds no pixels.
RpStatus read_rp(const std::string& path, RpPicture& pic, size_t max_bytes = SIZE_MAX);

// The same from bytes in memory (used for files read whole and by the fuzzer).
RpStatus parse_rp(const uint8_t* data, size_t size, RpPicture& pic, size_t max_bytes = SIZE_MAX);

}  // namespace picture
