// GIF reader: block walk, colour tables and an LZW decoder bounded in every count.
#include "picture/codecs/gif_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace picture {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeSize = 11;  // minimum code sizes of 12 or more leave no room for strings

// Bytes of a GIF in memory; past their end every read reports the end.
class ByteSource {
 public:
  ByteSource(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool get(int& b) {
    if (at_ >= n_) return false;
    b = d_[at_++];
    return true;
  }
  bool read(uint8_t* dst, size_t n) {
    if (n_ - at_ < n) {
      at_ = n_;
      return false;
    }
    std::memcpy(dst, d_ + at_, n);
    at_ += n;
    return true;
  }
  // Up to n bytes (fewer only at the end); got receives their count.
  const uint8_t* read_upto(size_t n, size_t& got) {
    got = std::min(n, n_ - at_);
    const uint8_t* p = d_ + at_;
    at_ += got;
    return p;
  }

 private:
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

// Bytes of a GIF read from a stream as the decoder needs them, so that a
// file is never held whole and an endless one (a device, a pipe) ends at
// its first undecodable byte. Sub-blocks are at most 255 bytes.
class FileSource {
 public:
  explicit FileSource(FILE* f) : f_(f) {}
  bool get(int& b) {
    int c = std::getc(f_);
    if (c == EOF) return false;
    b = c;
    return true;
  }
  // All n bytes, or none written to dst (a cut-off colour table leaves the
  // palette as it was).
  bool read(uint8_t* dst, size_t n) {
    std::vector<uint8_t> tmp(n);
    if (std::fread(tmp.data(), 1, n, f_) != n) return false;
    std::memcpy(dst, tmp.data(), n);
    return true;
  }
  const uint8_t* read_upto(size_t n, size_t& got) {
    got = std::fread(block_, 1, std::min(n, sizeof block_), f_);
    return block_;
  }
  bool failed() const { return std::ferror(f_) != 0; }

 private:
  FILE* f_;
  uint8_t block_[256];
};

// Skips the sub-blocks of an extension up to its 0 terminator; false at the
// end of the file.
template <typename Source>
bool skip_sub_blocks(Source& in) {
  for (;;) {
    int len;
    if (!in.get(len)) return false;
    if (len == 0) return true;
    size_t got;  // a sub-block (at most 255 bytes) comes whole from read_upto
    in.read_upto(size_t(len), got);
    if (got != size_t(len)) return false;
  }
}

template <typename Source>
bool read_colour_table(Source& in, int packed, unsigned char* pal) {
  size_t entries = size_t(1) << ((packed & 7) + 1);
  return in.read(pal, entries * 3);
}

// Puts decoded pixels into the picture, row by row in the order of the
// file, taking interlaced rows to their places (passes of 8, 8, 4, 2).
class PixelSink {
 public:
  PixelSink(unsigned char* pic, int w, int h, bool interlaced)
      : pic_(pic), w_(w), h_(h), interlaced_(interlaced) {}
  bool full() const { return row_ >= h_; }
  void put(unsigned char v) {
    if (full()) return;
    pic_[size_t(row_) * w_ + col_] = v;
    if (++col_ < w_) return;
    col_ = 0;
    next_row();
  }

 private:
  void next_row() {
    if (!interlaced_) {
      ++row_;
      return;
    }
    static const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    row_ += step[pass_];
    while (row_ >= h_ && pass_ < 3) {
      ++pass_;
      row_ = start[pass_];
    }
  }
  unsigned char* pic_;
  int w_, h_;
  bool interlaced_;
  int row_ = 0, col_ = 0, pass_ = 0;
};

// The LZW decoder: each code keeps its last byte and its prefix code.
class LzwReader {
 public:
  LzwReader(int code_size, PixelSink& sink) : s_(code_size), sink_(sink) {
    clear_ = 1 << s_;
    end_ = clear_ + 1;
    for (int i = 0; i < clear_ + 2; ++i) {
      packet_[i] = i;
      pre_[i] = -1;
    }
    reset();
  }

  // Feeds one sub-block; false once the end code or an undecodable code
  // ended the data, or every pixel is in place.
  bool feed(const uint8_t* p, size_t n) {
    for (size_t k = 0; k < n; ++k) {
      bits_ |= uint32_t(p[k]) << pending_;
      pending_ += 8;
      while (pending_ >= width_) {
        int code = int(bits_ & mask_);
        bits_ >>= width_;
        pending_ -= width_;
        if (!step(code)) return false;
      }
    }
    return true;
  }

 private:
  void reset() {
    next_ = clear_ + 2;
    width_ = s_ + 1;
    mask_ = (1u << width_) - 1;
    prev_ = -1;
  }

  int first_byte(int code) const {
    while (pre_[code] != -1) code = pre_[code];
    return packet_[code];
  }

  // Writes the string of code, iteratively (strings reach 4096 bytes).
  void emit(int code) {
    int n = 0;
    while (code != -1 && n < kMaxCodes) {
      stack_[n++] = (unsigned char)packet_[code];
      code = pre_[code];
    }
    while (n > 0) sink_.put(stack_[--n]);
  }

  void add(int byte) {
    if (next_ >= kMaxCodes) return;  // the table is full: no more strings
    packet_[next_] = byte;
    pre_[next_] = prev_;
    ++next_;
    if (next_ > int(mask_) && next_ < kMaxCodes) {
      ++width_;
      mask_ = (1u << width_) - 1;
    }
  }

  bool step(int code) {
    if (code == end_) return false;
    if (code == clear_) {
      reset();
      return true;
    }
    if (prev_ == -1) {
      if (code >= next_) return false;
      emit(code);
    } else if (code < next_) {
      emit(code);
      add(first_byte(code));
    } else if (code == next_ && next_ < kMaxCodes) {
      int fb = first_byte(prev_);
      emit(prev_);
      sink_.put((unsigned char)fb);
      add(fb);
    } else {
      return false;  // a code above the next free one ends the data
    }
    prev_ = code;
    return !sink_.full();
  }

  int s_;
  PixelSink& sink_;
  int clear_ = 0, end_ = 0, next_ = 0, prev_ = -1;
  int width_ = 0;
  uint32_t mask_ = 0;
  uint32_t bits_ = 0;
  int pending_ = 0;
  int packet_[kMaxCodes];
  int pre_[kMaxCodes];
  unsigned char stack_[kMaxCodes];
};

}  // namespace

const char* gif_status_message(GifStatus st) {
  switch (st) {
    case GifStatus::ok:
    case GifStatus::cannot_open: return "";
    case GifStatus::not_gif: return "Falsches Dateiformat, keine *.gif Datei.\n";
    case GifStatus::no_image: return "Kein Bild in *.gif Datei gefunden.\n";
    case GifStatus::bad_data: return "Fehlerhafte Daten in *.gif Datei.\n";
    case GifStatus::too_large: return "Bild in *.gif Datei ist zu groß.\n";
    case GifStatus::no_memory: return "Nicht genügend Speicher um *.gif Datei zu lesen.\n";
  }
  return "";
}

namespace {

// The block walk and the decoding of the first image, from any source.
template <typename Source>
GifStatus decode(Source& in, unsigned char** pic, int* w, int* h, unsigned char* pal, size_t max_pixels) {
  *pic = nullptr;
  uint8_t header[13];
  size_t got;
  const uint8_t* sig = in.read_upto(3, got);
  if (got < 3 || std::memcmp(sig, "GIF", 3) != 0) return GifStatus::not_gif;
  std::memcpy(header, sig, 3);
  if (!in.read(header + 3, sizeof header - 3)) return GifStatus::no_image;
  if ((header[10] & 0x80) && !read_colour_table(in, header[10], pal)) return GifStatus::no_image;

  for (;;) {
    int block;
    if (!in.get(block)) return GifStatus::no_image;
    if (block == 0x3B) return GifStatus::no_image;
    if (block == 0x21) {
      int label;
      if (!in.get(label) || !skip_sub_blocks(in)) return GifStatus::no_image;
      continue;
    }
    if (block != 0x2C) return GifStatus::bad_data;
    break;
  }
  uint8_t d[9];
  if (!in.read(d, sizeof d)) return GifStatus::no_image;
  int width = d[4] | d[5] << 8, height = d[6] | d[7] << 8, packed = d[8];
  if ((packed & 0x80) && !read_colour_table(in, packed, pal)) return GifStatus::no_image;
  int s;
  if (!in.get(s)) return GifStatus::no_image;
  if (s > kMaxCodeSize || width == 0 || height == 0) return GifStatus::bad_data;
  size_t pixels = size_t(width) * size_t(height);
  if (pixels > max_pixels) return GifStatus::too_large;
  auto* buf = static_cast<unsigned char*>(std::calloc(pixels, 1));
  if (!buf) return GifStatus::no_memory;

  PixelSink sink(buf, width, height, packed & 0x40);
  auto lzw = std::make_unique<LzwReader>(s, sink);
  // The data end at the end code, at a 0 sub-block, at an undecodable code,
  // when every pixel is in place, or at the end of the file.
  for (;;) {
    int len;
    if (!in.get(len) || len == 0) break;
    size_t n;
    const uint8_t* p = in.read_upto(size_t(len), n);  // a cut-off block gives what it has
    if (n == 0 || !lzw->feed(p, n)) break;
  }
  *pic = buf;
  *w = width;
  *h = height;
  return GifStatus::ok;
}

}  // namespace

GifStatus decode_gif(const uint8_t* data, size_t size, unsigned char** pic, int* w, int* h,
                     unsigned char* pal, size_t max_pixels) {
  ByteSource in(data, size);
  return decode(in, pic, w, h, pal, max_pixels);
}

int ReadGIFImage(unsigned char** pic, int* w, int* h, unsigned char* pal, const char* path,
                 GifStatus* st_out, size_t max_pixels) {
  *pic = nullptr;
  GifStatus st = GifStatus::cannot_open;
  if (FILE* f = std::fopen(path, "rb")) {
    FileSource in(f);
    st = decode(in, pic, w, h, pal, max_pixels);
    // A read error is not the end of the file: nothing decoded is kept.
    if (in.failed()) {
      std::free(*pic);
      *pic = nullptr;
      st = GifStatus::no_image;
    }
    std::fclose(f);
  }
  if (st_out) *st_out = st;
  std::fputs(gif_status_message(st), stderr);
  return st == GifStatus::ok ? 1 : 0;
}

}  // namespace picture
