// Tests of the rp reader, the colour reduction and the GIF writer and reader,
// checked against hand-computed bytes and against giflib, netpbm and ImageMagick.
#include <gif_lib.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>

#include "picture/codecs/colour_reduce.h"
#include "picture/codecs/gif_reader.h"
#include "picture/codecs/gif_writer.h"
#include "picture/codecs/rp_file.h"
#include "picture/codecs/tests/test_util.h"

using namespace picture;
using namespace picture_test;

namespace {

struct FreeBuf {
  unsigned char* p = nullptr;
  ~FreeBuf() { std::free(p); }
};

// Writes an 8-bit picture with its map to a GIF file; returns WriteGIF's result.
int write8(const std::string& path, const Bytes& idx, int w, int h, const Bytes& r, const Bytes& g,
           const Bytes& b, int numcols, int style = kFullColour, const char* comment = nullptr) {
  FILE* f = std::fopen(path.c_str(), "wb");
  int rc = WriteGIF(f, idx.data(), 0, w, h, r.data(), g.data(), b.data(), numcols, style, comment);
  std::fclose(f);
  return rc;
}

int write24(const std::string& path, const Bytes& rgb, int w, int h) {
  FILE* f = std::fopen(path.c_str(), "wb");
  int rc = WriteGIF(f, rgb.data(), 1, w, h, nullptr, nullptr, nullptr, 0, kFullColour, nullptr);
  std::fclose(f);
  return rc;
}

// Decodes a GIF with netpbm's giftopnm.
Pnm giftopnm(const TempDir& dir, const std::string& gif) {
  std::string out = dir.file("giftopnm.ppm");
  EXPECT_EQ(run("giftopnm '" + gif + "' 2>/dev/null | ppmtoppm > '" + out + "'"), 0);
  Pnm p;
  EXPECT_TRUE(parse_pnm(read_file(out), p));
  return p;
}

Bytes gif2rgb(const TempDir& dir, const std::string& gif) {
  std::string out = dir.file("gif2rgb.rgb");
  EXPECT_EQ(run("gif2rgb -1 -o '" + out + "' '" + gif + "'"), 0);
  return read_file(out);
}

Bytes magick_rgb(const TempDir& dir, const std::string& gif) {
  std::string out = dir.file("magick.rgb");
  EXPECT_EQ(run(convert_tool() + " '" + gif + "[0]' rgb:'" + out + "'"), 0);
  return read_file(out);
}

// Our reader's pixels as RGB through its palette.
Bytes our_rgb(const std::string& gif, int* w = nullptr, int* h = nullptr) {
  FreeBuf pic;
  int ww = 0, hh = 0;
  unsigned char pal[768] = {};
  EXPECT_EQ(ReadGIFImage(&pic.p, &ww, &hh, pal, gif.c_str()), 1) << gif;
  Bytes out;
  if (!pic.p) return out;
  for (size_t i = 0; i < size_t(ww) * hh; ++i)
    for (int c = 0; c < 3; ++c) out.push_back(pal[pic.p[i] * 3 + c]);
  if (w) *w = ww;
  if (h) *h = hh;
  return out;
}

// ---------------------------------------------------------------- rp files

TEST(RpFile, HeaderGivesSizeAndShortFileIsBlackBeyondItsEnd) {
  TempDir dir;
  // 200 x 150 picture, only the first two pixels present.
  write_file(dir.file("a.rp"), rp_bytes(0, 0, 200, 150, {1, 2, 3, 4, 5, 6}));
  RpPicture pic;
  ASSERT_EQ(read_rp(dir.file("a.rp"), pic), RpStatus::ok);
  EXPECT_EQ(pic.width, 200u);
  EXPECT_EQ(pic.height, 150u);
  EXPECT_EQ(pic.rgb[0], 1);
  EXPECT_EQ(pic.rgb[5], 6);
  for (size_t i = 6; i < pic.bytes(); ++i) ASSERT_EQ(pic.rgb[i], 0) << i;
}

TEST(RpFile, SizesTable) {
  struct Case {
    unsigned x1, y1, x2, y2;
    RpStatus st;
    unsigned w, h;
  } cases[] = {
      {0, 0, 200, 150, RpStatus::ok, 200, 150},
      {10, 0, 5, 1, RpStatus::ok, 65531, 1},  // wraps in 16 bits
      {7, 7, 7, 9, RpStatus::empty, 0, 0},
      {0, 3, 9, 3, RpStatus::empty, 0, 0},
  };
  for (const Case& c : cases) {
    Bytes b = rp_bytes(c.x1, c.y1, c.x2, c.y2, {});
    RpPicture pic;
    EXPECT_EQ(parse_rp(b.data(), b.size(), pic), c.st) << c.x1 << "," << c.x2;
    EXPECT_EQ(pic.width, c.w);
    EXPECT_EQ(pic.height, c.h);
  }
  RpPicture pic;
  Bytes big = rp_bytes(0, 0, 60000, 60000, {});
  EXPECT_EQ(parse_rp(big.data(), big.size(), pic, 1 << 20), RpStatus::too_large);
  EXPECT_EQ(read_rp("/nonexistent/x.rp", pic), RpStatus::cannot_open);
}

TEST(RpFile, EveryTruncatedPrefixEndsDefined) {
  Bytes full = rp_bytes(0, 0, 3, 2, random_bytes(18, 5));
  for (size_t n = 0; n <= full.size(); ++n) {
    RpPicture pic;
    RpStatus st = parse_rp(full.data(), n, pic);
    if (n < 8) {
      EXPECT_EQ(st, RpStatus::bad_format);
      continue;
    }
    ASSERT_EQ(st, RpStatus::ok);
    for (size_t i = 0; i < 18; ++i) ASSERT_EQ(pic.rgb[i], i + 8 < n ? full[i + 8] : 0);
  }
}

// --------------------------------------------------------- colour reduction

TEST(ColourReduction, OneColourGivesOneBoxCentre) {
  Bytes rgb;
  for (int i = 0; i < 12; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), 4, 3, 256, r, g, b)};
  ASSERT_TRUE(p.p);
  EXPECT_EQ(last_colour_count(), 1);
  EXPECT_EQ(r[0], 200);
  EXPECT_EQ(g[0], 96);
  EXPECT_EQ(b[0], 48);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(p.p[i], 0);
}

TEST(ColourReduction, BlackAndWhiteSplitLowerHalfFirst) {
  Bytes rgb;
  for (int i = 0; i < 8; ++i) rgb.insert(rgb.end(), 3, uint8_t(i % 2 ? 255 : 0));
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), 8, 1, 256, r, g, b)};
  ASSERT_TRUE(p.p);
  EXPECT_EQ(last_colour_count(), 2);
  EXPECT_EQ(r[0] + g[0] + b[0], 0);
  EXPECT_EQ(r[1], 248);
  EXPECT_EQ(g[1], 248);
  EXPECT_EQ(b[1], 248);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(p.p[i], i % 2) << i;
}

TEST(ColourReduction, DiffusionRoundsHalvesAwayFromZero) {
  struct Case { int k, e, want; } cases[] = {
      {1, 8, 1}, {1, -8, -1}, {1, 7, 0}, {1, -7, 0}, {7, 255, 112}, {7, -256, -112}, {3, 8, 2}, {5, -8, -3},
  };
  for (const Case& c : cases) EXPECT_EQ(diffuse_share(c.k, c.e), c.want) << c.k << "*" << c.e;
}

TEST(ColourReduction, EqualAxisLengthsCutRedFirst) {
  // Black, red and green: red and green both span 0..31. A red cut puts
  // black and green in the lower box (centre (0, 124, 0)) and red alone
  // above; a green cut would have paired black with red instead.
  Bytes rgb = {0, 0, 0, 248, 0, 0, 0, 248, 0};
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), 3, 1, 2, r, g, b)};
  ASSERT_TRUE(p.p);
  ASSERT_EQ(last_colour_count(), 2);
  EXPECT_EQ((Bytes{r[0], g[0], b[0], r[1], g[1], b[1]}), (Bytes{0, 124, 0, 248, 0, 0}));
}

TEST(ColourReduction, ErrorSpreadsRightAndDown) {
  // Greys 248, 0 / 60, 0 with two colours: the cut gives black and
  // (7 + 31) * 4 = 152. Hand-computed: 248 -> 152 leaves 96; the pixel
  // below gets (5 * 96 + 8) / 16 = 30 and, from its upper right neighbour
  // (0 + 42 -> black, error 42), (3 * 42 + 8) / 16 = 8: 60 + 38 = 98, nearer
  // 152 than 0 in 5-bit units (19 - 12 against 12). Without the spread 60
  // would be black. The last pixel: 0 + 13 + 6 - 24 clamps to 0, black.
  Bytes rgb;
  for (int v : {248, 0, 60, 0}) rgb.insert(rgb.end(), 3, uint8_t(v));
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), 2, 2, 2, r, g, b)};
  ASSERT_TRUE(p.p);
  ASSERT_EQ(last_colour_count(), 2);
  EXPECT_EQ((Bytes{r[0], r[1]}), (Bytes{0, 152}));
  EXPECT_EQ(Bytes(p.p, p.p + 4), (Bytes{1, 0, 1, 0}));
  // In one row the error goes right: 0 stays black, 248 -> 152 leaves 96,
  // and 60 + (7 * 96 + 8) / 16 = 102 (5-bit 12) is nearer 152 than black.
  Bytes row;
  for (int v : {0, 248, 60}) row.insert(row.end(), 3, uint8_t(v));
  FreeBuf q{Conv24to8(row.data(), 3, 1, 2, r, g, b)};
  ASSERT_TRUE(q.p);
  EXPECT_EQ(Bytes(q.p, q.p + 3), (Bytes{0, 1, 1}));
}

TEST(ColourReduction, AtMost256ColoursAndIndicesInRange) {
  int w = 97, h = 61;
  Bytes rgb = random_bytes(size_t(w) * h * 3, 11);
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), w, h, 256, r, g, b)};
  ASSERT_TRUE(p.p);
  EXPECT_GT(last_colour_count(), 200);
  EXPECT_LE(last_colour_count(), 256);
  for (int i = 0; i < w * h; ++i) ASSERT_LT(p.p[i], last_colour_count());
}

TEST(ColourReduction, FewColoursOnCellCentresRoundTripLosslessly) {
  // 200 distinct colours whose channels are multiples of 8 (the centre of a
  // one-value 5-bit box) in random order.
  std::mt19937 gen(3);
  std::set<int> seen;
  Bytes colours;
  while (seen.size() < 200) {
    int c = int(gen() % 32768);
    if (!seen.insert(c).second) continue;
    colours.insert(colours.end(), {uint8_t((c >> 10) * 8), uint8_t(((c >> 5) & 31) * 8), uint8_t((c & 31) * 8)});
  }
  int w = 64, h = 50;
  Bytes rgb;
  for (int i = 0; i < w * h; ++i) {
    int k = int(gen() % 200);
    rgb.insert(rgb.end(), colours.begin() + 3 * k, colours.begin() + 3 * k + 3);
  }
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf p{Conv24to8(rgb.data(), w, h, 256, r, g, b)};
  ASSERT_TRUE(p.p);
  EXPECT_EQ(last_colour_count(), 200);
  FreeBuf back{Conv8to24(p.p, w, h, r, g, b)};
  ASSERT_TRUE(back.p);
  EXPECT_EQ(0, std::memcmp(back.p, rgb.data(), rgb.size()));
}

// The dithering on several threads gives the picture of one thread, byte for byte: every
// row follows the row above at the distance the error shares need, and colours looked up
// on one thread serve the others. Sizes: one pixel, one row, one column, fewer rows than
// threads, an odd row left over, many short rows, and rows long enough for many reports
// to the row below; pictures smooth with noise (few colours to look up) and random (many).
TEST(ColourReduction, EveryThreadCountGivesThePictureOfOneThread) {
  struct Size {
    int w, h;
  };
  const Size sizes[] = {{1, 1}, {300, 1}, {1, 300}, {5, 3}, {37, 23}, {130, 200}, {1000, 9}, {2500, 14}};
  auto noisy = [](int w, int h) {
    Bytes v(size_t(w) * h * 3);
    std::mt19937 gen(17);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          int ramp = c == 0 ? x * 255 / w : c == 1 ? y * 255 / h : (x + 2 * y) % 256;
          v[(size_t(y) * w + x) * 3 + c] = uint8_t(std::clamp(ramp + int(gen() % 21) - 10, 0, 255));
        }
    return v;
  };
  struct Reduced {
    Bytes pic, map;
    int colours;
  };
  auto reduce = [](const Bytes& rgb, int w, int h, int threads) {
    set_dither_threads(threads);
    unsigned char r[256] = {}, g[256] = {}, b[256] = {};
    FreeBuf p{Conv24to8(rgb.data(), w, h, 256, r, g, b)};
    set_dither_threads(0);
    Reduced out{Bytes(), Bytes(r, r + 256), last_colour_count()};
    out.map.insert(out.map.end(), g, g + 256);
    out.map.insert(out.map.end(), b, b + 256);
    if (p.p) out.pic.assign(p.p, p.p + size_t(w) * h);
    return out;
  };
  for (const Size& s : sizes)
    for (int kind = 0; kind < 2; ++kind) {
      Bytes rgb = kind == 0 ? noisy(s.w, s.h) : random_bytes(size_t(s.w) * s.h * 3, unsigned(s.w + s.h));
      Reduced one = reduce(rgb, s.w, s.h, 1);
      ASSERT_EQ(one.pic.size(), size_t(s.w) * s.h);
      for (int threads : {2, 3, 4, 7}) {
        Reduced many = reduce(rgb, s.w, s.h, threads);
        const std::string what = std::to_string(s.w) + "x" + std::to_string(s.h) + (kind ? " random" : " noisy") +
                                 ", " + std::to_string(threads) + " threads";
        EXPECT_EQ(many.colours, one.colours) << what;
        EXPECT_TRUE(many.map == one.map) << what;
        EXPECT_TRUE(many.pic == one.pic) << what;
      }
    }
}

TEST(ColourReduction, EmptyOrNullPictureIsRefused) {
  unsigned char r[256], g[256], b[256], px[3] = {1, 2, 3};
  EXPECT_EQ(Conv24to8(nullptr, 2, 2, 256, r, g, b), nullptr);
  EXPECT_EQ(Conv24to8(px, 0, 5, 256, r, g, b), nullptr);
  EXPECT_EQ(Conv24to8(px, 5, 0, 256, r, g, b), nullptr);
}

// ------------------------------------------------------------- GIF writer

TEST(GifWriter, OneColourPictureTable) {
  TempDir dir;
  Bytes rgb;
  for (int i = 0; i < 12; ++i) rgb.insert(rgb.end(), {200, 100, 50});
  ASSERT_EQ(write24(dir.file("one.gif"), rgb, 4, 3), 0);
  Bytes f = read_file(dir.file("one.gif"));
  // Signature, 4 x 3, packed F0 (table of 2), bg 0, aspect 0; the one colour
  // and black; image descriptor at 0,0 of 4 x 3, packed 0, code size 2.
  Bytes want = {'G', 'I', 'F', '8', '7', 'a', 4, 0, 3, 0, 0xF0, 0, 0, 200, 96, 48, 0, 0, 0,
                0x2C, 0, 0, 0, 0, 4, 0, 3, 0, 0, 2};
  ASSERT_GE(f.size(), want.size());
  EXPECT_EQ(Bytes(f.begin(), f.begin() + want.size()), want);
  EXPECT_EQ(f.back(), 0x3B);
  // The first 3-bit code is the clear code 4.
  EXPECT_EQ(f[want.size() + 1] & 7, 4);
  Pnm p = giftopnm(dir, dir.file("one.gif"));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(Bytes(p.rgb.begin() + 3 * i, p.rgb.begin() + 3 * i + 3), (Bytes{200, 96, 48}));
}

TEST(GifWriter, CodeSizeFollowsColourCount) {
  struct Case { int numcols; int packed; int table; int code_size; } cases[] = {
      {1, 0xF0, 2, 2}, {2, 0xF0, 2, 2}, {3, 0xF1, 4, 2}, {5, 0xF2, 8, 3}, {200, 0xF7, 256, 8}, {256, 0xF7, 256, 8},
  };
  TempDir dir;
  for (const Case& c : cases) {
    Bytes r(256), g(256), b(256);
    for (int i = 0; i < 256; ++i) {
      r[i] = uint8_t(i);
      g[i] = uint8_t(255 - i);
      b[i] = uint8_t(i * 7);
    }
    Bytes idx = random_bytes(30 * 20, 1, unsigned(c.numcols));
    std::string path = dir.file(std::to_string(c.numcols) + "-colours.gif");
    ASSERT_EQ(write8(path, idx, 30, 20, r, g, b, c.numcols), 0);
    Bytes f = read_file(path);
    EXPECT_EQ(f[10], c.packed) << c.numcols;
    size_t desc = 13 + 3 * size_t(c.table);
    EXPECT_EQ(f[desc], 0x2C) << c.numcols;
    EXPECT_EQ(f[desc + 10], c.code_size) << c.numcols;
    Pnm p = giftopnm(dir, path);
    FreeBuf want{Conv8to24(idx.data(), 30, 20, r.data(), g.data(), b.data())};
    EXPECT_EQ(0, std::memcmp(p.rgb.data(), want.p, p.rgb.size())) << c.numcols;
  }
}

TEST(GifWriter, EqualColoursShareOneTableEntry) {
  TempDir dir;
  Bytes r = {0, 10, 20, 30, 40, 50, 60, 30}, g = {0, 11, 21, 31, 41, 51, 61, 31}, b = {0, 12, 22, 32, 42, 52, 62, 32};
  Bytes idx = {7, 3, 0, 1, 2, 4, 5, 6, 7, 7};
  std::string path = dir.file("dup.gif");
  ASSERT_EQ(write8(path, idx, 10, 1, r, g, b, 8), 0);
  Bytes f = read_file(path);
  EXPECT_EQ(f[10], 0xF2);  // 7 distinct colours: a table of 8
  // Entry 7 of the table is unused (black); colour 7 went to entry 3.
  EXPECT_EQ(Bytes(f.begin() + 13 + 21, f.begin() + 13 + 24), (Bytes{0, 0, 0}));
  FreeBuf pic;
  int w, h;
  unsigned char pal[768] = {};
  ASSERT_EQ(ReadGIFImage(&pic.p, &w, &h, pal, path.c_str()), 1);
  EXPECT_EQ(pic.p[0], 3);
  EXPECT_EQ(pic.p[1], 3);
  EXPECT_EQ(pic.p[9], 3);
}

TEST(GifWriter, GreyAndBlackWhiteStyles) {
  TempDir dir;
  Bytes r = {255, 255, 0}, g = {0, 255, 0}, b = {0, 255, 0};
  Bytes idx = {0, 1, 2, 0};
  ASSERT_EQ(write8(dir.file("grey.gif"), idx, 4, 1, r, g, b, 3, kGrey), 0);
  Bytes f = read_file(dir.file("grey.gif"));
  EXPECT_EQ(Bytes(f.begin() + 13, f.begin() + 22), (Bytes{87, 87, 87, 255, 255, 255, 0, 0, 0}));

  Bytes bwidx = {0, 1, 1, 0};
  ASSERT_EQ(write8(dir.file("bw.gif"), bwidx, 4, 1, r, g, b, 3, kBlackWhite), 0);
  f = read_file(dir.file("bw.gif"));
  EXPECT_EQ(f[10], 0xF0);
  EXPECT_EQ(Bytes(f.begin() + 13, f.begin() + 19), (Bytes{0, 0, 0, 255, 255, 255}));
  Pnm p = giftopnm(dir, dir.file("bw.gif"));
  EXPECT_EQ(p.rgb, (Bytes{0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 0}));
}

TEST(GifWriter, CommentMakesGif89aWithSubBlocks) {
  TempDir dir;
  Bytes r = {0, 255}, g = {0, 255}, b = {0, 255}, idx = {0, 1};
  std::string comment(300, 'x');
  comment[0] = 'A';
  comment[299] = 'Z';
  ASSERT_EQ(write8(dir.file("c.gif"), idx, 2, 1, r, g, b, 2, kFullColour, comment.c_str()), 0);
  Bytes f = read_file(dir.file("c.gif"));
  EXPECT_EQ(std::string(f.begin(), f.begin() + 6), "GIF89a");
  size_t at = 13 + 6;
  EXPECT_EQ(f[at], 0x21);
  EXPECT_EQ(f[at + 1], 0xFE);
  EXPECT_EQ(f[at + 2], 255);
  EXPECT_EQ(f[at + 3], 'A');
  EXPECT_EQ(f[at + 3 + 255], 45);
  EXPECT_EQ(f[at + 3 + 255 + 45], 'Z');
  EXPECT_EQ(f[at + 3 + 255 + 46], 0);
  EXPECT_EQ(f[at + 3 + 255 + 47], 0x2C);
  // Other decoders still read it, and so does ours (it skips the comment).
  EXPECT_EQ(giftopnm(dir, dir.file("c.gif")).rgb, (Bytes{0, 0, 0, 255, 255, 255}));
  EXPECT_EQ(our_rgb(dir.file("c.gif")), (Bytes{0, 0, 0, 255, 255, 255}));

  ASSERT_EQ(write8(dir.file("e.gif"), idx, 2, 1, r, g, b, 2, kFullColour, ""), 0);
  f = read_file(dir.file("e.gif"));
  EXPECT_EQ(std::string(f.begin(), f.begin() + 6), "GIF87a");
  EXPECT_EQ(f[19], 0x2C);
}

TEST(GifWriter, FailedStreamIsReported) {
  Bytes rgb(12, 7);
  EXPECT_EQ(WriteGIF(nullptr, rgb.data(), 1, 2, 2, nullptr, nullptr, nullptr, 0, 0, nullptr), 1);
  // An 8-bit picture without its colour map writes nothing.
  TempDir dir;
  FILE* fp = std::fopen(dir.file("k.gif").c_str(), "wb");
  ASSERT_TRUE(fp);
  EXPECT_EQ(WriteGIF(fp, rgb.data(), 0, 2, 2, nullptr, nullptr, nullptr, 4, 0, nullptr), 1);
  EXPECT_EQ(std::ftell(fp), 0L);
  std::fclose(fp);
  FILE* full = std::fopen("/dev/full", "wb");
  ASSERT_TRUE(full);
  EXPECT_EQ(WriteGIF(full, rgb.data(), 1, 2, 2, nullptr, nullptr, nullptr, 0, 0, nullptr), -1);
  std::fclose(full);
}

TEST(GifWriter, SaveReplacesOldFileOnlyWhenComplete) {
  TempDir dir;
  std::string path = dir.file("bild.gif");
  write_file(path, {'o', 'l', 'd'});
  Bytes rgb = random_bytes(16 * 8 * 3, 2);
  ASSERT_EQ(save_gif24(path, rgb.data(), 16, 8), GifSaveStatus::ok);
  EXPECT_EQ(giftopnm(dir, path).w, 16);
  // Only the new file is left in the folder (no temporary).
  int files = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.path().extension() != ".ppm";
  EXPECT_EQ(files, 1);
  EXPECT_EQ(save_gif24(dir.file("no/such/dir.gif"), rgb.data(), 16, 8), GifSaveStatus::cannot_create);
  // A replaced file's permissions stay; a new file gets those of a plain create.
  chmod(path.c_str(), 0640);
  ASSERT_EQ(save_gif24(path, rgb.data(), 16, 8), GifSaveStatus::ok);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  mode_t mask = umask(022);
  ASSERT_EQ(save_gif24(dir.file("neu.gif"), rgb.data(), 16, 8), GifSaveStatus::ok);
  umask(mask);
  ASSERT_EQ(stat(dir.file("neu.gif").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(GifWriter, SameInputGivesIdenticalFiles) {
  TempDir dir;
  Bytes rgb = random_bytes(120 * 80 * 3, 9);
  ASSERT_EQ(write24(dir.file("a.gif"), rgb, 120, 80), 0);
  ASSERT_EQ(write24(dir.file("b.gif"), rgb, 120, 80), 0);
  EXPECT_EQ(read_file(dir.file("a.gif")), read_file(dir.file("b.gif")));
}

// Our GIFs decode to the same pixels in three decoders no one here wrote,
// equal to our own indices expanded through our own map.
void expect_decoders_agree(const TempDir& dir, const std::string& gif, const Bytes& want, int w, int h) {
  Pnm p = giftopnm(dir, gif);
  EXPECT_EQ(p.w, w);
  EXPECT_EQ(p.h, h);
  EXPECT_TRUE(p.rgb == want) << "giftopnm";
  EXPECT_TRUE(gif2rgb(dir, gif) == want) << "gif2rgb";
  EXPECT_TRUE(magick_rgb(dir, gif) == want) << "ImageMagick";
  EXPECT_TRUE(our_rgb(gif) == want) << "our reader";
}

TEST(GifInterop, ReducedPictureDecodesEverywhere) {
  TempDir dir;
  int w = 173, h = 91;
  Bytes rgb(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(x * 255 / w);
      p[1] = uint8_t(y * 255 / h);
      p[2] = uint8_t((x * y) & 255);
    }
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  FreeBuf idx{Conv24to8(rgb.data(), w, h, 256, r, g, b)};
  FreeBuf want{Conv8to24(idx.p, w, h, r, g, b)};
  ASSERT_EQ(write24(dir.file("grad.gif"), rgb, w, h), 0);
  expect_decoders_agree(dir, dir.file("grad.gif"), Bytes(want.p, want.p + size_t(w) * h * 3), w, h);
}

TEST(GifInterop, RandomIndicesForceTableResets) {
  TempDir dir;
  int w = 1024, h = 1024;
  Bytes idx = random_bytes(size_t(w) * h, 1234);
  Bytes r(256), g(256), b(256);
  for (int i = 0; i < 256; ++i) {
    r[i] = uint8_t(i);
    g[i] = uint8_t(i * 3);
    b[i] = uint8_t(255 - i);
  }
  ASSERT_EQ(write8(dir.file("rand.gif"), idx, w, h, r, g, b, 256), 0);
  FreeBuf want{Conv8to24(idx.data(), w, h, r.data(), g.data(), b.data())};
  expect_decoders_agree(dir, dir.file("rand.gif"), Bytes(want.p, want.p + size_t(w) * h * 3), w, h);
}

TEST(GifInterop, HugeOneColourPicture) {
  TempDir dir;
  int w = 4096, h = 4096;
  Bytes idx(size_t(w) * h, 1);
  Bytes r = {0, 10}, g = {0, 20}, b = {0, 30};
  ASSERT_EQ(write8(dir.file("flat.gif"), idx, w, h, r, g, b, 2), 0);
  Bytes want;
  want.reserve(idx.size() * 3);
  for (size_t i = 0; i < idx.size(); ++i) want.insert(want.end(), {10, 20, 30});
  expect_decoders_agree(dir, dir.file("flat.gif"), want, w, h);
}

// ------------------------------------------------------------- GIF reader

// A test picture as PPM, to feed other encoders.
std::string make_ppm(const TempDir& dir, int w, int h) {
  Bytes ppm;
  std::string head = "P6\n" + std::to_string(w) + " " + std::to_string(h) + "\n255\n";
  ppm.assign(head.begin(), head.end());
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) ppm.insert(ppm.end(), {uint8_t((x / 8) * 50), uint8_t((y / 6) * 50), uint8_t(((x + y) % 5) * 60)});
  std::string path = dir.file("in.ppm");
  write_file(path, ppm);
  return path;
}

TEST(GifReader, ReadsOtherEncodersLikeGiftopnm) {
  TempDir dir;
  std::string ppm = make_ppm(dir, 37, 29);
  struct Case { const char* name; std::string cmd; } cases[] = {
      {"pamtogif", "pamtogif '" + ppm + "' > '" + dir.file("pam.gif") + "' 2>/dev/null"},
      {"pamtogif -interlace", "pamtogif -interlace '" + ppm + "' > '" + dir.file("pami.gif") + "' 2>/dev/null"},
      {"gifsicle", "pamtogif '" + ppm + "' 2>/dev/null | gifsicle -O3 --interlace > '" + dir.file("sicle.gif") + "'"},
      {"ImageMagick", convert_tool() + " '" + ppm + "' '" + dir.file("magick.gif") + "'"},
  };
  const char* files[] = {"pam.gif", "pami.gif", "sicle.gif", "magick.gif"};
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(run(cases[i].cmd), 0) << cases[i].name;
    std::string gif = dir.file(files[i]);
    int w = 0, h = 0;
    Bytes ours = our_rgb(gif, &w, &h);
    Pnm ref = giftopnm(dir, gif);
    EXPECT_EQ(w, 37) << cases[i].name;
    EXPECT_EQ(h, 29) << cases[i].name;
    EXPECT_TRUE(ours == ref.rgb) << cases[i].name;
  }
}

TEST(GifReader, LocalColourTableFromGiflib) {
  TempDir dir;
  std::string path = dir.file("local.gif");
  int err = 0;
  GifFileType* gf = EGifOpenFileName(path.c_str(), false, &err);
  ASSERT_TRUE(gf);
  GifColorType global[2] = {{0, 0, 0}, {255, 255, 255}};
  GifColorType local[4] = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {200, 150, 100}};
  ColorMapObject* gmap = GifMakeMapObject(2, global);
  ColorMapObject* lmap = GifMakeMapObject(4, local);
  EGifSetGifVersion(gf, true);
  ASSERT_EQ(EGifPutScreenDesc(gf, 6, 4, 8, 0, gmap), GIF_OK);
  ASSERT_EQ(EGifPutImageDesc(gf, 0, 0, 6, 4, false, lmap), GIF_OK);
  for (int y = 0; y < 4; ++y) {
    GifPixelType row[6];
    for (int x = 0; x < 6; ++x) row[x] = GifPixelType((x + y) % 4);
    ASSERT_EQ(EGifPutLine(gf, row, 6), GIF_OK);
  }
  ASSERT_EQ(EGifCloseFile(gf, &err), GIF_OK);
  GifFreeMapObject(gmap);
  GifFreeMapObject(lmap);
  EXPECT_TRUE(our_rgb(path) == giftopnm(dir, path).rgb);
  EXPECT_EQ(our_rgb(path)[0], 10);
}

// A hand-made GIF: header with a 4-entry table, image of w x h, code size
// 2, and the given data sub-block bytes.
Bytes tiny_gif(int w, int h, Bytes data, int code_size = 2, int packed = 0) {
  Bytes b = {'G', 'I', 'F', '8', '7', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0xF1, 0, 0,
             0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
             0x2C, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), uint8_t(packed), uint8_t(code_size)};
  b.push_back(uint8_t(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  b.push_back(0);
  b.push_back(0x3B);
  return b;
}

// Packs 3-bit codes, least significant bit first.
Bytes pack3(const std::vector<int>& codes) {
  Bytes out;
  unsigned acc = 0, n = 0;
  for (int c : codes) {
    acc |= unsigned(c) << n;
    n += 3;
    while (n >= 8) {
      out.push_back(uint8_t(acc));
      acc >>= 8;
      n -= 8;
    }
  }
  if (n) out.push_back(uint8_t(acc));
  return out;
}

struct Decoded {
  GifStatus st;
  Bytes idx;
  int w = 0, h = 0;
};
Decoded decode(const Bytes& b, size_t max_pixels = SIZE_MAX) {
  Decoded d;
  unsigned char* pic = nullptr;
  unsigned char pal[768] = {};
  d.st = decode_gif(b.data(), b.size(), &pic, &d.w, &d.h, pal, max_pixels);
  if (pic) d.idx.assign(pic, pic + size_t(d.w) * d.h);
  std::free(pic);
  return d;
}

TEST(GifReader, HandMadeCodeSequences) {
  // Clear 4, end 5, first free code 6.
  struct Case {
    const char* what;
    Bytes data;
    Bytes want;
  } cases[] = {
      // clear, 1, 6 (= "1" + first of "1": KwKwK), end
      {"KwKwK", pack3({4, 1, 6, 5}), {1, 1, 1, 0, 0, 0}},
      // clear, 2, 3, 6 ("2 3"), end
      {"defined string", pack3({4, 2, 3, 6, 5}), {2, 3, 2, 3, 0, 0}},
      // a code above the next free one ends the data; the rest stays 0
      {"code above next", pack3({4, 2, 7, 1, 1}), {2, 0, 0, 0, 0, 0}},
      // more pixels than the image holds: only 6 are written
      {"too many pixels", pack3({4, 3, 6, 7, 1, 1, 1, 5}), {3, 3, 3, 3, 3, 3}},
      // no end code: the data end with their sub-blocks
      {"no end code", pack3({4, 1, 2}), {1, 2, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Decoded d = decode(tiny_gif(3, 2, c.data));
    ASSERT_EQ(d.st, GifStatus::ok) << c.what;
    EXPECT_EQ(d.idx, c.want) << c.what;
  }
}

TEST(GifReader, InterlacedRowsGoToTheirPlaces) {
  // Nine rows of one pixel, stored in interlace order 0, 8, 4, 2, 6, 1, 3, 5, 7
  // with the row number's low two bits as pixel.
  // Codes stay 3 bits wide only while the table has fewer than 8 entries,
  // so a clear code goes before each pixel.
  std::vector<int> codes;
  for (int row : {0, 8, 4, 2, 6, 1, 3, 5, 7}) {
    codes.push_back(4);
    codes.push_back(row & 3);
  }
  codes.push_back(5);
  Bytes data = pack3(codes);
  Decoded d = decode(tiny_gif(1, 9, data, 2, 0x40));
  ASSERT_EQ(d.st, GifStatus::ok);
  EXPECT_EQ(d.idx, (Bytes{0, 1, 2, 3, 0, 1, 2, 3, 0}));
}

TEST(GifReader, BadFilesEndWithDefinedStatus) {
  Bytes good = tiny_gif(3, 2, pack3({4, 1, 6, 5}));
  Bytes not_gif = good;
  not_gif[0] = 'X';
  Bytes code12 = tiny_gif(3, 2, pack3({4, 1}), 12);
  Bytes code255 = tiny_gif(3, 2, pack3({4, 1}), 255);
  Bytes no_sep = good;
  no_sep[25] = 0x2B;
  Bytes only_trailer = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x3B};
  Bytes ext = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x21, 0xF9, 4, 0, 0, 0, 0, 0};
  Bytes rest = tiny_gif(1, 1, pack3({4, 0, 5}));
  ext.insert(ext.end(), rest.begin() + 25, rest.end());  // descriptor and data of a 1 x 1 image
  struct Case { const char* what; Bytes b; GifStatus st; } cases[] = {
      {"good", good, GifStatus::ok},
      {"not GIF", not_gif, GifStatus::not_gif},
      {"code size 12", code12, GifStatus::bad_data},
      {"code size 255", code255, GifStatus::bad_data},
      {"no image separator", no_sep, GifStatus::bad_data},
      {"trailer only", only_trailer, GifStatus::no_image},
      {"extension skipped", ext, GifStatus::ok},
  };
  for (const Case& c : cases) EXPECT_EQ(decode(c.b).st, c.st) << c.what;
}

TEST(GifReader, EveryTruncatedPrefixEndsDefined) {
  TempDir dir;
  Bytes r(8), g(8), b(8);
  for (int i = 0; i < 8; ++i) r[i] = g[i] = b[i] = uint8_t(i * 30);
  Bytes idx = random_bytes(20 * 15, 4, 8);
  ASSERT_EQ(write8(dir.file("t.gif"), idx, 20, 15, r, g, b, 8, kFullColour, "note"), 0);
  Bytes full = read_file(dir.file("t.gif"));
  for (size_t n = 0; n < full.size(); ++n) {
    Decoded d = decode(Bytes(full.begin(), full.begin() + n));
    if (d.st == GifStatus::ok) {
      ASSERT_EQ(d.idx.size(), idx.size());
      for (size_t i = 0; i < idx.size(); ++i) ASSERT_TRUE(d.idx[i] == idx[i] || d.idx[i] == 0) << n << " " << i;
    }
  }
  EXPECT_EQ(decode(full).idx, idx);
}

TEST(GifReader, FileIsReadLikeTheSameBytesInMemory) {
  // Every prefix of a file with a comment and a local colour table gives,
  // read from the file, the status, size, indices and palette that the same
  // bytes give in memory.
  TempDir dir;
  Bytes r(8), g(8), b(8);
  for (int i = 0; i < 8; ++i) r[i] = g[i] = b[i] = uint8_t(i * 30);
  ASSERT_EQ(write8(dir.file("t.gif"), random_bytes(9 * 7, 5, 8), 9, 7, r, g, b, 8, kFullColour, "note"), 0);
  Bytes full = read_file(dir.file("t.gif"));
  // Give the image a local table of 2 entries behind its descriptor.
  size_t desc = 13 + 3 * 8 + 2 + 1 + 4 + 1;  // global table, comment "note" in one sub-block
  ASSERT_EQ(full[desc], 0x2C);
  full[desc + 9] = 0x80;
  full.insert(full.begin() + long(desc) + 10, {9, 8, 7, 6, 5, 4});
  std::string path = dir.file("prefix.gif");
  for (size_t n = 0; n <= full.size(); ++n) {
    Bytes prefix(full.begin(), full.begin() + long(n));
    unsigned char mem_pal[768] = {}, file_pal[768] = {};
    FreeBuf mem, file;
    int mw = 0, mh = 0, fw = 0, fh = 0;
    GifStatus mst = decode_gif(prefix.data(), prefix.size(), &mem.p, &mw, &mh, mem_pal);
    write_file(path, prefix);
    GifStatus fst;
    testing::internal::CaptureStderr();
    int rc = ReadGIFImage(&file.p, &fw, &fh, file_pal, path.c_str(), &fst);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), gif_status_message(mst)) << n;
    ASSERT_EQ(fst, mst) << n;
    ASSERT_EQ(rc, mst == GifStatus::ok ? 1 : 0) << n;
    ASSERT_EQ(0, std::memcmp(mem_pal, file_pal, sizeof mem_pal)) << n;
    if (mst != GifStatus::ok) continue;
    ASSERT_EQ(fw, mw);
    ASSERT_EQ(fh, mh);
    ASSERT_EQ(0, std::memcmp(mem.p, file.p, size_t(mw) * size_t(mh))) << n;
  }
  unsigned char pal[768] = {};
  FreeBuf pic;
  int w = 0, h = 0;
  write_file(path, full);
  ASSERT_EQ(ReadGIFImage(&pic.p, &w, &h, pal, path.c_str()), 1);
  EXPECT_EQ(Bytes(pal, pal + 9), (Bytes{9, 8, 7, 6, 5, 4, 60, 60, 60}));  // local entries first
}

TEST(GifReader, HugeDescriptorWithFewBytes) {
  Bytes huge = tiny_gif(20000, 20000, pack3({4, 1, 2, 3}));
  Decoded d = decode(huge, size_t(1) << 20);
  EXPECT_EQ(d.st, GifStatus::too_large);
  unsigned char* pic = nullptr;
  int w = 0, h = 0;
  unsigned char pal[768];
  ASSERT_EQ(decode_gif(huge.data(), huge.size(), &pic, &w, &h, pal), GifStatus::ok);
  EXPECT_EQ(w, 20000);
  EXPECT_EQ(pic[0], 1);
  EXPECT_EQ(pic[2], 3);
  EXPECT_EQ(pic[3], 0);
  std::free(pic);
}

TEST(GifReader, MissingFileAndMessages) {
  unsigned char* pic = nullptr;
  int w, h;
  unsigned char pal[768];
  GifStatus st;
  EXPECT_EQ(ReadGIFImage(&pic, &w, &h, pal, "/nonexistent/a.gif", &st), 0);
  EXPECT_EQ(st, GifStatus::cannot_open);
  EXPECT_EQ(pic, nullptr);
}

}  // namespace

// ------------------------------------------------- GIF bytes kept over time

namespace kept {

// 64-bit FNV-1a of a byte string: a fingerprint of a whole file.
uint64_t fingerprint(const Bytes& b) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint8_t v : b) h = (h ^ v) * 0x100000001b3ull;
  return h;
}

Bytes gif_in_memory(const unsigned char* pic, int ptype, int w, int h, const Bytes* r, const Bytes* g,
                    const Bytes* b, int numcols, int style, const char* comment) {
  char* buf = nullptr;
  size_t len = 0;
  FILE* mem = open_memstream(&buf, &len);
  int rc = WriteGIF(mem, pic, ptype, w, h, r ? r->data() : nullptr, g ? g->data() : nullptr,
                    b ? b->data() : nullptr, numcols, style, comment);
  std::fclose(mem);
  Bytes out(buf, buf + len);
  std::free(buf);
  EXPECT_EQ(rc, 0);
  return out;
}

// The renderer stand-in's picture of camera c and eye e: red along x, green along y, one
// blue per camera and eye.
Bytes renderer_picture(int w, int h, int camera, int eye) {
  Bytes v(size_t(w) * h * 3);
  int blue = (37 * (2 * (camera - 1) + (eye - 1)) + 20) % 256;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(w > 1 ? 255 * x / (w - 1) : 0);
      p[1] = uint8_t(h > 1 ? 255 * y / (h - 1) : 0);
      p[2] = uint8_t(blue);
    }
  return v;
}

// Smooth ramps with a little noise, like a rendered scene (the picture of the codec benchmark).
Bytes noisy_ramps(int w, int h) {
  Bytes v(size_t(w) * h * 3);
  std::mt19937 gen(7);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[(size_t(y) * w + x) * 3];
      int n = int(gen() % 9) - 4;
      p[0] = uint8_t(std::clamp(x * 255 / w + n, 0, 255));
      p[1] = uint8_t(std::clamp(y * 255 / h + n, 0, 255));
      p[2] = uint8_t(std::clamp(((x + y) / 8) % 256 + n, 0, 255));
    }
  return v;
}

// Rings and stripes of many colours, in integers only.
Bytes rings(int w, int h) {
  Bytes v(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &v[(size_t(y) * w + x) * 3];
      int dx = x - w / 3, dy = y - h / 2;
      p[0] = uint8_t((dx * dx + dy * dy) / 37);
      p[1] = uint8_t((x * 3 + y * 5) / 4);
      p[2] = uint8_t((x ^ y) * 7);
    }
  return v;
}

// Eight colours in blocks of 13 x 11.
Bytes blocks(int w, int h) {
  Bytes v(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int k = (x / 13 + y / 11) % 8;
      uint8_t* p = &v[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(k & 1 ? 230 : 17);
      p[1] = uint8_t(k & 2 ? 190 : 40);
      p[2] = uint8_t(k & 4 ? 250 : 5);
    }
  return v;
}

Bytes filled(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  Bytes v(size_t(w) * h * 3);
  for (size_t i = 0; i < v.size(); i += 3) {
    v[i] = r;
    v[i + 1] = g;
    v[i + 2] = b;
  }
  return v;
}

Bytes halves(int w, int h) {
  Bytes v(size_t(w) * h * 3);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) std::fill_n(&v[(size_t(y) * w + x) * 3], 3, uint8_t(x < w / 2 ? 0 : 255));
  return v;
}

}  // namespace kept

// The converter's GIFs stay what they were, byte for byte, over every kind of picture: the
// fingerprints were taken from the writer's output before its colour reduction and LZW coder
// were made faster, and any change to the reduction, the dithering, the colour table or the
// code stream changes them.
TEST(GifWriter, KeepsItsBytesOnReferencePictures) {
  using namespace kept;
  struct Case {
    const char* name;
    int w, h;
    Bytes rgb;
    int style;
    const char* comment;
    uint64_t want;
  };
  const Case cases[] = {
      {"renderer 1/1", 320, 240, renderer_picture(320, 240, 1, 1), kFullColour, nullptr, 0xc1600bb0240c9331ull},
      {"renderer 3/2", 640, 480, renderer_picture(640, 480, 3, 2), kFullColour, nullptr, 0xae5a505213b6d315ull},
      {"noisy ramps full HD", 1920, 1080, noisy_ramps(1920, 1080), kFullColour, nullptr, 0xb88d9419f7f0ded5ull},
      {"rings", 777, 555, rings(777, 555), kFullColour, nullptr, 0xa035d5cb0841bdb5ull},
      {"random", 257, 131, random_bytes(257 * 131 * 3, 3), kFullColour, nullptr, 0x6716f46fb16c9ffdull},
      {"blocks", 101, 77, blocks(101, 77), kFullColour, nullptr, 0xe577b876ccc66401ull},
      {"one colour", 64, 48, filled(64, 48, 200, 100, 50), kFullColour, nullptr, 0x7ee886f63b043d84ull},
      {"black and white", 40, 30, halves(40, 30), kFullColour, nullptr, 0xdc7178865f7e7f03ull},
      {"one pixel", 1, 1, filled(1, 1, 9, 200, 77), kFullColour, nullptr, 0xb4fa9e60fc0419cfull},
      {"one column", 1, 500, renderer_picture(1, 500, 2, 1), kFullColour, nullptr, 0x9881fefc12b17540ull},
      {"one row", 500, 1, renderer_picture(500, 1, 2, 2), kFullColour, nullptr, 0xe58dd3f3a55f7adcull},
      {"rings in grey", 300, 200, rings(300, 200), kGrey, nullptr, 0x6303b00aee4d1771ull},
      {"rings in black and white", 300, 200, rings(300, 200), kBlackWhite, nullptr, 0xfed82e657abe94bull},
      {"ramps with a comment", 200, 100, noisy_ramps(200, 100), kFullColour, "gerendert", 0xc9a3b09bbcc23eefull},
  };
  for (const Case& c : cases) {
    Bytes gif = gif_in_memory(c.rgb.data(), 1, c.w, c.h, nullptr, nullptr, nullptr, 0, c.style, c.comment);
    EXPECT_EQ(fingerprint(gif), c.want) << c.name << ": 0x" << std::hex << fingerprint(gif);
  }
}

namespace kept {

// The image data of a GIF as this writer codes it, by the book and without any speed: a
// string table in a std::map, codes packed low bit first, sub-blocks of 254 bytes. The
// width grows after the code written while the next free code lies beyond the width; when
// all 4096 codes are taken, the next unmatched string is followed by a clear code.
Bytes reference_image_data(const Bytes& idx, int min_code_size) {
  const int clear = 1 << min_code_size, eof = clear + 1;
  int bits = min_code_size + 1, next = clear + 2;
  Bytes data;
  uint32_t acc = 0;
  int held = 0;
  auto emit = [&](int code) {
    acc |= uint32_t(code) << held;
    for (held += bits; held >= 8; held -= 8, acc >>= 8) data.push_back(uint8_t(acc));
  };
  auto grow = [&] {
    if (next > (1 << bits) - 1 && bits < 12) ++bits;
  };
  std::map<std::pair<int, int>, int> table;
  emit(clear);
  int ent = idx[0];
  for (size_t n = 1; n < idx.size(); ++n) {
    auto it = table.find({ent, idx[n]});
    if (it != table.end()) {
      ent = it->second;
      continue;
    }
    emit(ent);
    if (next < 4096) {
      grow();
      table[{ent, idx[n]}] = next++;
    } else {
      table.clear();
      emit(clear);
      bits = min_code_size + 1;
      next = clear + 2;
    }
    ent = idx[n];
  }
  emit(ent);
  grow();
  emit(eof);
  if (held > 0) data.push_back(uint8_t(acc));
  Bytes blocks;
  for (size_t at = 0; at < data.size(); at += 254) {
    size_t k = std::min<size_t>(254, data.size() - at);
    blocks.push_back(uint8_t(k));
    blocks.insert(blocks.end(), data.begin() + long(at), data.begin() + long(at + k));
  }
  return blocks;
}

}  // namespace kept

// The LZW code stream of 8-bit pictures equals the by-the-book coder's above, over
// alphabets from 2 to 256 colours and pictures that fill the string table many times.
TEST(GifWriter, CodeStreamMatchesPlainLzw) {
  using namespace kept;
  Bytes r(256), g(256), b(256);
  for (int i = 0; i < 256; ++i) {
    r[i] = uint8_t(i);
    g[i] = uint8_t(i * 3);
    b[i] = uint8_t(255 - i);
  }
  struct Case {
    const char* name;
    int w, h, numcols, min_code_size;
    Bytes idx;
  };
  Bytes runs(300 * 300);
  for (size_t i = 0; i < runs.size(); ++i) runs[i] = uint8_t((i / 17) % 5);
  Bytes ramps(512 * 384);
  for (size_t i = 0; i < ramps.size(); ++i) ramps[i] = uint8_t((i % 512) / 2 + (i / 512) / 3);
  const Case cases[] = {
      {"random 256", 1024, 1024, 256, 8, random_bytes(1024 * 1024, 1234)},
      {"random 2", 600, 400, 2, 2, random_bytes(600 * 400, 5, 2)},
      {"random 3", 333, 222, 3, 2, random_bytes(333 * 222, 6, 3)},
      {"random 16", 640, 480, 16, 4, random_bytes(640 * 480, 7, 16)},
      {"runs of 5", 300, 300, 5, 3, runs},
      {"ramps", 512, 384, 256, 8, ramps},
      {"one colour", 2000, 1500, 2, 2, Bytes(2000 * 1500, 1)},
      {"one pixel", 1, 1, 256, 8, Bytes{77}},
      // The last new string takes code 15: the last code is still written in 4 bits, the
      // end code in 5, which makes one byte more.
      {"seventeen pixels filling a width", 17, 1, 2, 2, Bytes{0, 1, 1, 1, 1, 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0}},
  };
  for (const Case& c : cases) {
    Bytes gif = gif_in_memory(c.idx.data(), 0, c.w, c.h, &r, &g, &b, c.numcols, kFullColour, nullptr);
    // Signature, screen, table of 2^k entries, descriptor, the code size byte; then the data.
    int k = c.min_code_size == 2 && c.numcols <= 2 ? 1 : c.min_code_size;
    size_t data_at = 13 + 3 * (size_t(1) << k) + 10;
    ASSERT_GT(gif.size(), data_at + 2) << c.name;
    EXPECT_EQ(gif[data_at], c.min_code_size) << c.name;
    Bytes want = reference_image_data(c.idx, c.min_code_size);
    Bytes got(gif.begin() + long(data_at + 1), gif.end() - 2);
    EXPECT_EQ(got.size(), want.size()) << c.name;
    EXPECT_TRUE(got == want) << c.name;
    EXPECT_EQ(Bytes(gif.end() - 2, gif.end()), (Bytes{0, 0x3B})) << c.name;
  }
}
