// GIF writer: colour table, LZW compression, sub-blocks.
#include "picture/codecs/gif_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "base/file_replace.h"
#include "picture/codecs/colour_reduce.h"

namespace picture {
namespace {

constexpr int kMaxBits = 12;
constexpr int kMaxMaxCode = 1 << kMaxBits;
constexpr int kSubBlock = 254;   // data bytes per sub-block
constexpr int kCommentBlock = 255;
// The string table: open addressing with linear probing in eight times as many slots as
// there are codes, so that a string not in the table (the common case in a dithered
// picture) is known after about one probe. A slot holds the string's key (prefix code << 8
// | next index, 20 bits) above its code (12 bits); all ones is an empty slot, a value no
// string can have: its code would be 4095 with the prefix 4095, and a prefix is always
// older. The slot is the next index above the prefix code, which spreads the strings of
// one prefix as far apart as the strings on one index.
constexpr int kTableBits = 15;
constexpr uint32_t kTableMask = (1u << kTableBits) - 1;
constexpr uint32_t kEmptySlot = 0xFFFFFFFFu;
// Code bytes gathered before they are framed into sub-blocks and written.
constexpr size_t kGatherBlocks = 256;

inline uint32_t slot_of(uint32_t prefix, uint32_t c) { return c << (kTableBits - 8) ^ prefix; }

// The LZW coder of one image: string table, bit packer and sub-block framing.
class LzwWriter {
 public:
  explicit LzwWriter(FILE* out) : out_(out) {}

  // Codes len indices, each mapped through pc2nc, starting with codes of init_bits bits.
  // Every string not in the table is written, then entered with the next free code; the
  // code that makes the table outgrow the width is still written with the old width.
  // With all 4096 codes given away, the next unmatched string is followed by a clear code
  // and the widths start again. With rows given, data is still being made: the coder
  // takes only the first rows * width indices and waits for more; a negative count means
  // the picture will not be finished, and the coder stops (false) without the end code.
  bool compress(int init_bits, const unsigned char* data, size_t len, const unsigned char* pc2nc,
                const std::atomic<int>* rows = nullptr, size_t width = 0) {
    const uint32_t clear_code = 1u << (init_bits - 1);
    const uint32_t eof_code = clear_code + 1;
    uint32_t n_bits = uint32_t(init_bits);
    // The codes are widened when free_ent passes limit (2^n_bits: the string entered last
    // took the largest code of the width, and a code was written since); at 12 bits, when
    // free_ent passes 4096, the table is full and cleared.
    uint32_t limit = 1u << n_bits;
    uint32_t free_ent = clear_code + 2;
    uint64_t accum = 0;  // pending bits, the oldest lowest
    uint32_t held = 0;
    unsigned char* at = gathered_;
    unsigned char* const full = gathered_ + sizeof gathered_ - 8;
    uint32_t* const table = table_;

    std::fill(table, table + (1 << kTableBits), kEmptySlot);
    put(clear_code, n_bits, accum, held, at);
    auto ready = [&](size_t n) -> size_t {  // how many indices are there, more than n; 0: none
      if (!rows) return len;
      for (int r = rows->load(std::memory_order_acquire);; r = wait_for_change(*rows, r)) {
        if (r < 0) return 0;
        if (size_t(r) * width > n) return size_t(r) * width;
      }
    };
    size_t end = ready(0);
    if (end == 0) return false;
    uint32_t ent = pc2nc[data[0]];
    for (size_t n = 1; n < len; end = n < len ? ready(n) : len) {
      if (end == 0) return false;
      for (; n < end; ++n) {
        const uint32_t c = pc2nc[data[n]];
        const uint32_t key = ent << 8 | c;
        // The first slot holds the string or is empty, except for one lookup in ten or
        // so. Whether it holds the string is as good as random in a dithered picture, so
        // only "another string" may be a branch: the empty asm keeps the compiler from
        // splitting the test into two branches, one of them on that random outcome.
        uint32_t i = slot_of(ent, c);
        uint32_t e = table[i];
        uint32_t taken = (e != kEmptySlot) & (e >> kMaxBits != key);
        asm("" : "+r"(taken));
        if (taken) [[unlikely]] {
          do {
            i = (i + 1) & kTableMask;
            e = table[i];
          } while ((e != kEmptySlot) & (e >> kMaxBits != key));
        }
        // A new string: its prefix is written and it gets the next code (when the table is
        // full the entry is wrong but is cleared before it is read). Without branches.
        const uint32_t miss = e == kEmptySlot;
        const uint32_t mask = 0u - miss;
        put(ent & mask, n_bits & mask, accum, held, at);
        table[i] = (e & ~mask) | ((key << kMaxBits | (free_ent & (kMaxMaxCode - 1))) & mask);
        free_ent += miss;
        ent = (c & mask) | (e & (kMaxMaxCode - 1) & ~mask);
        if (at >= full) [[unlikely]]
          at = write_blocks(at, false);
        if (free_ent > limit) [[unlikely]] {
          if (n_bits < kMaxBits) {
            ++n_bits;
            limit = n_bits == kMaxBits ? uint32_t(kMaxMaxCode) : 1u << n_bits;
          } else {
            std::fill(table, table + (1 << kTableBits), kEmptySlot);
            put(clear_code, n_bits, accum, held, at);
            n_bits = uint32_t(init_bits);
            limit = 1u << n_bits;
            free_ent = clear_code + 2;
          }
        }
      }
    }
    put(ent, n_bits, accum, held, at);
    if (n_bits < kMaxBits && free_ent >= limit) ++n_bits;
    put(eof_code, n_bits, accum, held, at);
    for (; held > 0; held = held > 8 ? held - 8 : 0, accum >>= 8) *at++ = (unsigned char)accum;
    write_blocks(at, true);
    return true;
  }

 private:
  // Adds the n bits of code above the pending ones (none when n is 0) and stores four
  // bytes once 32 are pending.
  static void put(uint32_t code, uint32_t n, uint64_t& accum, uint32_t& held, unsigned char*& at) {
    accum |= uint64_t(code) << held;
    held += n;
    const uint32_t word = held >= 32;
    at[0] = (unsigned char)accum;
    at[1] = (unsigned char)(accum >> 8);
    at[2] = (unsigned char)(accum >> 16);
    at[3] = (unsigned char)(accum >> 24);
    at += 4 * word;
    accum >>= 32 * word;
    held -= 32 * word;
  }

  // Writes the gathered bytes up to end as sub-blocks of kSubBlock bytes; the bytes of an
  // unfinished block are kept for the next call unless this is the last. Returns where
  // the next byte goes.
  unsigned char* write_blocks(unsigned char* end, bool last) {
    size_t n = size_t(end - gathered_), whole = n / kSubBlock * kSubBlock;
    if (last) whole = n;
    unsigned char* f = framed_;
    for (size_t at = 0; at < whole; at += kSubBlock) {
      size_t k = std::min(whole - at, size_t(kSubBlock));
      *f++ = (unsigned char)k;
      std::memcpy(f, gathered_ + at, k);
      f += k;
    }
    if (f > framed_) std::fwrite(framed_, 1, size_t(f - framed_), out_);
    std::memmove(gathered_, gathered_ + whole, n - whole);
    return gathered_ + (n - whole);
  }

  FILE* out_;
  uint32_t table_[1 << kTableBits];
  unsigned char gathered_[kSubBlock * kGatherBlocks + 8];
  unsigned char framed_[(kSubBlock + 1) * (kGatherBlocks + 1)];
};

void putword(int w, FILE* fp) {
  std::fputc(w & 0xff, fp);
  std::fputc((w >> 8) & 0xff, fp);
}

}  // namespace

namespace {

// Writes the file of an 8-bit picture: indices into rmap/gmap/bmap with numcols colours,
// still being made when rows is given (see LzwWriter::compress).
int write_indexed(FILE* fp, const unsigned char* indices, int w, int h, const unsigned char* rmap,
                  const unsigned char* gmap, const unsigned char* bmap, int numcols,
                  int colorstyle, const char* comment, const std::atomic<int>* rows) {
  static const unsigned char bw[2] = {0, 255};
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
  if (!lzw->compress(init_code_size + 1, indices, size_t(w) * size_t(h), pc2nc, rows, size_t(w)))
    return 1;
  std::fputc(0, fp);
  std::fputc(0x3B, fp);
  // A full disk shows only when the buffered bytes are flushed.
  if (std::fflush(fp) != 0 || std::ferror(fp)) return -1;
  return 0;
}

}  // namespace

int WriteGIF(FILE* fp, const unsigned char* pic, int ptype, int w, int h,
             const unsigned char* rmap, const unsigned char* gmap, const unsigned char* bmap,
             int numcols, int colorstyle, const char* comment) {
  if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || !pic) {
    std::fputs("WriteGIF: picture size not writable\n", stderr);
    return 1;
  }
  if (ptype != 1)
    return write_indexed(fp, pic, w, h, rmap, gmap, bmap, numcols, colorstyle, comment, nullptr);

  // A 24-bit picture is coded while it is reduced: the coder starts on its own thread
  // once the colour map is known and follows the dithering row by row (the two serial
  // chains then run side by side). Colours beyond those the reduction produced are
  // black, like the table entries the writer clears itself.
  unsigned char lr[256] = {}, lg[256] = {}, lb[256] = {};
  std::unique_ptr<unsigned char, decltype(&std::free)> reduced(
      static_cast<unsigned char*>(std::malloc(size_t(w) * size_t(h))), &std::free);
  if (!reduced) {
    std::fputs("Unable to malloc in WriteGIF()\n", stderr);
    return 1;
  }
  unsigned char* const indices = reduced.get();
  ReductionProgress progress;
  std::thread coder;
  int written = 1;
  progress.map_ready = [&] {
    try {
      coder = std::thread([&] {
        written = write_indexed(fp, indices, w, h, lr, lg, lb, 256, colorstyle, comment,
                                &progress.rows_done);
      });
    } catch (const std::system_error&) {
      // No thread: the picture is coded once it is reduced.
    }
  };
  const bool ok = Conv24to8Into(pic, w, h, 256, lr, lg, lb, indices, &progress);
  if (!ok) {
    progress.rows_done.store(-1, std::memory_order_release);
    progress.rows_done.notify_all();
  }
  const bool coded = coder.joinable();
  if (coded) coder.join();
  if (!ok) {
    std::fputs("Unable to malloc in WriteGIF()\n", stderr);
    return 1;
  }
  if (!coded) written = write_indexed(fp, indices, w, h, lr, lg, lb, 256, colorstyle, comment, nullptr);
  return written;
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
