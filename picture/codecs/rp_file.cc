// Reading the renderer's rp picture files.
#include "picture/codecs/rp_file.h"

#include "base/large_memory.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace picture {
namespace {

constexpr size_t kHeaderBytes = 8;

RpHeader decode_header(const uint8_t* b) {
  RpHeader h;
  h.x1 = uint16_t(b[0] | b[1] << 8);
  h.y1 = uint16_t(b[2] | b[3] << 8);
  h.x2 = uint16_t(b[4] | b[5] << 8);
  h.y2 = uint16_t(b[6] | b[7] << 8);
  return h;
}

// Checks the header's size and allocates the zero-filled pixel buffer.
RpStatus prepare(const RpHeader& h, RpPicture& pic, size_t max_bytes) {
  pic = RpPicture{};
  pic.header = h;
  if (h.width() == 0 || h.height() == 0) return RpStatus::empty;
  size_t bytes = size_t(h.width()) * h.height() * 3;
  if (bytes > max_bytes) return RpStatus::too_large;
  // calloc: the zero pages of a large picture cost nothing until written,
  // and are faulted in as huge pages when they are.
  pic.rgb.reset(static_cast<uint8_t*>(std::calloc(bytes, 1)));
  if (!pic.rgb) return RpStatus::no_memory;
  base::prefer_huge_pages(pic.rgb.get(), bytes);
  pic.width = h.width();
  pic.height = h.height();
  return RpStatus::ok;
}

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

RpStatus read_rp_header(const std::string& path, RpHeader& header) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return RpStatus::cannot_open;
  uint8_t b[kHeaderBytes];
  if (std::fread(b, 1, kHeaderBytes, f.get()) != kHeaderBytes) return RpStatus::bad_format;
  header = decode_header(b);
  return RpStatus::ok;
}

RpStatus read_rp(const std::string& path, RpPicture& pic, size_t max_bytes) {
  pic = RpPicture{};
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return RpStatus::cannot_open;
  uint8_t b[kHeaderBytes];
  if (std::fread(b, 1, kHeaderBytes, f.get()) != kHeaderBytes) return RpStatus::bad_format;
  RpStatus st = prepare(decode_header(b), pic, max_bytes);
  if (st != RpStatus::ok) return st;
  // Only width x height triples are read; a file that ends earlier leaves
  // the rest black, and anything after them is ignored.
  std::fread(pic.rgb.get(), 1, pic.bytes(), f.get());
  return RpStatus::ok;
}

RpStatus parse_rp(const uint8_t* data, size_t size, RpPicture& pic, size_t max_bytes) {
  pic = RpPicture{};
  if (size < kHeaderBytes) return RpStatus::bad_format;
  RpStatus st = prepare(decode_header(data), pic, max_bytes);
  if (st != RpStatus::ok) return st;
  size_t n = std::min(size - kHeaderBytes, pic.bytes());
  if (n) std::memcpy(pic.rgb.get(), data + kHeaderBytes, n);
  return RpStatus::ok;
}

}  // namespace picture
