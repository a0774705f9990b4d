// GIF writer: colour table, LZW compression with a 5003-slot hash, sub-blocks.
#include "picture/codecs/gif_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "base/file_replace.h"
#include "picture/codecs/colour_reduce.h"

namespace picture {
namespace {

constexpr int kHashSize = 5003;  // prime above the 4096 codes
constexpr int kMaxBits = 12;
constexpr int kMaxMaxCode = 1 << kMaxBits;
constexpr int kSubBlock = 254;   // data bytes per sub-block
constexpr int kCommentBlock = 255;

inline int max_code(int bits) { return (1 << bits) - 1; }

// The LZW coder of one image: string table, bit packer and byte packer.
class LzwWriter {
 public:
  explicit LzwWriter(FILE* out) : out_(out) {}

  void compress(int init_bits, const unsigned char* data, size_t len, const unsigned char* pc2nc) {
    g_init_bits_ = init_bits;
    n_bits_ = init_bits;
    maxcode_ = max_code(n_bits_);
    clear_code_ = 1 << (init_bits - 1);
    eof_code_ = clear_code_ + 1;
    free_ent_ = clear_code_ + 2;
    clear_flg_ = false;
    cur_accum_ = 0;
    cur_bits_ = 0;
    a_count_ = 0;

    int hshift = 0;
    for (long fcode = kHashSize; fcode < 65536; fcode *= 2) ++hshift;
    hshift = 8 - hshift;  // 4 for 5003 slots

    long ent = pc2nc[data[0]];
    cl_hash();
    output(clear_code_);
    for (size_t n = 1; n < len; ++n) {
      int c = pc2nc[data[n]];
      long fcode = (long(c) << kMaxBits) + ent;
      int i = (c << hshift) ^ int(ent);
      if (htab_[i] == fcode) {
        ent = codetab_[i];
        continue;
      }
      bool found = false;
      if (htab_[i] >= 0) {
        int disp = i == 0 ? 1 : kHashSize - i;
        do {
          i -= disp;
          if (i < 0) i += kHashSize;
          if (htab_[i] == fcode) {
            ent = codetab_[i];
            found = true;
            break;
          }
        } while (htab_[i] >= 0);
      }
      if (found) continue;
      output(int(ent));
      ent = c;
      if (free_ent_ < kMaxMaxCode) {
        codetab_[i] = uint16_t(free_ent_++);
        htab_[i] = fcode;
      } else {
        cl_block();
      }
    }
    output(int(ent));
    output(eof_code_);
  }

 private:
  void cl_hash() { std::fill(std::begin(htab_), std::end(htab_), -1L); }

  void cl_block() {
    cl_hash();
    free_ent_ = clear_code_ + 2;
    clear_flg_ = true;
    output(clear_code_);
  }

  void output(int code) {
    cur_accum_ &= (1UL << cur_bits_) - 1;
    cur_accum_ |= (unsigned long)code << cur_bits_;
    cur_bits_ += n_bits_;
    while (cur_bits_ >= 8) {
      char_out(int(cur_accum_ & 0xff));
      cur_accum_ >>= 8;
      cur_bits_ -= 8;
    }
    // The code that makes the table outgrow the width is still written with
    // the old width; the next one gets the new width.
    if (free_ent_ > maxcode_ || clear_flg_) {
      if (clear_flg_) {
        n_bits_ = g_init_bits_;
        maxcode_ = max_code(n_bits_);
        clear_flg_ = false;
      } else {
        ++n_bits_;
        maxcode_ = n_bits_ == kMaxBits ? kMaxMaxCode : max_code(n_bits_);
      }
    }
    if (code == eof_code_) {
      while (cur_bits_ > 0) {
        char_out(int(cur_accum_ & 0xff));
        cur_accum_ >>= 8;
        cur_bits_ = cur_bits_ > 8 ? cur_bits_ - 8 : 0;
      }
      flush_char();
    }
  }

  void char_out(int c) {
    accum_[a_count_++] = (unsigned char)c;
    if (a_count_ >= kSubBlock) flush_char();
  }

  void flush_char() {
    if (a_count_ > 0) {
      std::fputc(a_count_, out_);
      std::fwrite(accum_, 1, size_t(a_count_), out_);
      a_count_ = 0;
    }
  }

  FILE* out_;
  long htab_[kHashSize];
  uint16_t codetab_[kHashSize];
  int n_bits_ = 0, maxcode_ = 0, free_ent_ = 0, g_init_bits_ = 0;
  int clear_code_ = 0, eof_code_ = 0;
  bool clear_flg_ = false;
  unsigned long cur_accum_ = 0;
  int cur_bits_ = 0;
  unsigned char accum_[256];
  int a_count_ = 0;
};

void putword(int w, FILE* fp) {
  std::fputc(w & 0xff, fp);
  std::fputc((w >> 8) & 0xff, fp);
}

}  // namespace

int WriteGIF(FILE* fp, const unsigned char* pic, int ptype, int w, int h,
             const unsigned char* rmap, const unsigned char* gmap, const unsigned char* bmap,
             int numcols, int colorstyle, const char* comment) {
  static const unsigned char bw[2] = {0, 255};
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || !pic) {
    std::fputs("WriteGIF: picture size not writable\n", stderr);
    return 1;
  }
  // Colours of a reduced picture beyond those the reduction produced are
  // black, like the table entries the writer clears itself.
  unsigned char lr[256] = {}, lg[256] = {}, lb[256] = {};
  std::unique_ptr<unsigned char, decltype(&std::free)> reduced(nullptr, &std::free);
  const unsigned char* indices = pic;
  if (ptype == 1) {
    reduced.reset(Conv24to8(pic, w, h, 256, lr, lg, lb));
    if (!reduced) {
      std::fputs("Unable to malloc in WriteGIF()\n", stderr);
      return 1;
    }
    indices = reduced.get();
    rmap = lr;
    gmap = lg;
    bmap = lb;
    numcols = 256;
  }
  if (colorstyle == kBlackWhite) {
    rmap = gmap = bmap = bw;
    numcols = 2;
  }
  numcols = std::clamp(numcols, 0, 256);
  if (numcols > 0 && (!rmap || !gmap || !bmap)) {
    std::fputs("WriteGIF: no colour map\n", stderr);
    return 1;
  }

  unsigned char r1[256] = {}, g1[256] = {}, b1[256] = {}, pc2nc[256] = {};
  int nc = 0;
  for (int i = 0; i < numcols; ++i) {
    int j = 0;
    while (j < i && !(rmap[i] == rmap[j] && gmap[i] == gmap[j] && bmap[i] == bmap[j])) ++j;
    if (j == i) {
      pc2nc[i] = (unsigned char)nc;
      r1[nc] = rmap[i];
      g1[nc] = gmap[i];
      b1[nc] = bmap[i];
      ++nc;
    } else {
      pc2nc[i] = pc2nc[j];
    }
  }
  int bits = 1;
  while (bits < 8 && (1 << bits) < nc) ++bits;
  int init_code_size = bits <= 1 ? 2 : bits;

  if (!fp) {
    std::fputs("WriteGIF: file not open for writing\n", stderr);
    return 1;
  }
  bool with_comment = comment && *comment;
  std::fputs(with_comment ? "GIF89a" : "GIF87a", fp);
  putword(w, fp);
  putword(h, fp);
  std::fputc(0xF0 | (bits - 1), fp);
  std::fputc(0, fp);  // background colour index
  std::fputc(0, fp);  // pixel aspect ratio
  for (int i = 0; i < (1 << bits); ++i) {
    if (colorstyle == kGrey) {
      int v = (11 * r1[i] + 16 * g1[i] + 5 * b1[i]) >> 5;
      std::fputc(v, fp);
      std::fputc(v, fp);
      std::fputc(v, fp);
    } else {
      std::fputc(r1[i], fp);
      std::fputc(g1[i], fp);
      std::fputc(b1[i], fp);
    }
  }
  if (with_comment) {
    std::fputc(0x21, fp);
    std::fputc(0xFE, fp);
    size_t len = std::strlen(comment);
    for (size_t at = 0; at < len; at += kCommentBlock) {
      size_t n = std::min(len - at, size_t(kCommentBlock));
      std::fputc(int(n), fp);
      std::fwrite(comment + at, 1, n, fp);
    }
    std::fputc(0, fp);
  }
  std::fputc(0x2C, fp);
  putword(0, fp);
  putword(0, fp);
  putword(w, fp);
  putword(h, fp);
  std::fputc(0x00, fp);  // no local colour table, not interlaced
  std::fputc(init_code_size, fp);

  auto lzw = std::make_unique<LzwWriter>(fp);
  lzw->compress(init_code_size + 1, indices, size_t(w) * size_t(h), pc2nc);
  std::fputc(0, fp);
  std::fputc(0x3B, fp);
  // A full disk shows only when the buffered bytes are flushed.
  if (std::fflush(fp) != 0 || std::ferror(fp)) return -1;
  return 0;
}

GifSaveStatus save_gif24(const std::string& path, const unsigned char* rgb, int w, int h) {
  base::ReplaceResult r = base::replace_file_with(path, [&](FILE* fp) {
    return WriteGIF(fp, rgb, 1, w, h, nullptr, nullptr, nullptr, 0, kFullColour, nullptr) == 0;
  });
  switch (r.error) {
    case base::ReplaceError::none: return GifSaveStatus::ok;
    case base::ReplaceError::not_writable:
    case base::ReplaceError::not_a_file:
    case base::ReplaceError::cannot_create: return GifSaveStatus::cannot_create;
    default: return GifSaveStatus::write_failed;  // a directory in the way fails as the rename did
  }
}

}  // namespace picture
