// Benchmarks of the picture codecs. With PICTURE_BENCH_GIF set to a GIF
// file, the decoders read that file; otherwise a full-HD test picture made
// here is reduced, written and read back. With PICTURE_BENCH_RP set to an rp
// file, that picture is reduced and written instead of the one made here.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "picture/codecs/colour_reduce.h"
#include "picture/codecs/gif_reader.h"
#include "picture/codecs/gif_writer.h"
#include "picture/codecs/rp_file.h"

namespace {

// The size in use by all benchmarks here. test_picture() overwrites it when it loads an rp file,
// so call that function before reading either value.
int pic_width = 1920, pic_height = 1080;

// A smooth picture with noise, like a rendered scene.
const std::vector<unsigned char>& test_picture() {
  // Built once, on the first call; later calls return the same vector. The benchmarks call this
  // ahead of their timing loops, so building is not measured.
  static std::vector<unsigned char> rgb = [] {
    if (const char* path = std::getenv("PICTURE_BENCH_RP")) {
      picture::RpPicture pic;
      if (picture::read_rp(path, pic) == picture::RpStatus::ok) {
        pic_width = int(pic.width);
        pic_height = int(pic.height);
        return std::vector<unsigned char>(pic.rgb.get(), pic.rgb.get() + pic.bytes());
      }
      // A failed read falls through to the generated picture, still at the default size, because
      // the size is set only on ok.
      std::fprintf(stderr, "%s: not read\n", path);
    }
    std::vector<unsigned char> v(size_t(pic_width) * pic_height * 3);
    // The fixed seed gives the same noise in every run, which keeps timings comparable.
    std::mt19937 gen(7);
    for (int y = 0; y < pic_height; ++y)
      for (int x = 0; x < pic_width; ++x) {
        unsigned char* p = &v[(size_t(y) * pic_width + x) * 3];
        // From -4 to 4, one value for all three channels of a pixel.
        int n = int(gen() % 9) - 4;
        // At x = 960 of 1920 the ramp gives 127, so 123 to 131 with noise. Without the clamp, x =
        // 0 with n = -4 would wrap to 252.
        p[0] = (unsigned char)std::clamp(x * 255 / pic_width + n, 0, 255);
        p[1] = (unsigned char)std::clamp(y * 255 / pic_height + n, 0, 255);
        // A diagonal ramp, one step per 8 pixels: x + y = 2047 gives 255 and 2048 drops back to 0,
        // a hard edge in the smooth picture.
        p[2] = (unsigned char)std::clamp(((x + y) / 8) % 256 + n, 0, 255);
      }
    return v;
  }();
  return rgb;
}

const std::vector<unsigned char>& gif_bytes() {
  static std::vector<unsigned char> bytes = [] {
    std::vector<unsigned char> b;
    // Once the variable is set, the test picture is no fallback: a file that cannot be opened
    // leaves the bytes empty.
    if (const char* path = std::getenv("PICTURE_BENCH_GIF")) {
      if (FILE* f = std::fopen(path, "rb")) {
        int c;
        while ((c = std::fgetc(f)) != EOF) b.push_back((unsigned char)c);
        std::fclose(f);
      }
      return b;
    }
    char* buf = nullptr;
    size_t len = 0;
    // The picture first: reading PICTURE_BENCH_RP sets the size handed beside it.
    const auto& rgb = test_picture();
    FILE* mem = open_memstream(&buf, &len);
    picture::WriteGIF(mem, rgb.data(), 1, pic_width, pic_height, nullptr, nullptr, nullptr, 0, 0, nullptr);
    // Must come before buf and len are used: the stream brings them up to date only on a flush or
    // close. The buffer is then ours to free.
    std::fclose(mem);
    b.assign(buf, buf + len);
    std::free(buf);
    return b;
  }();
  return bytes;
}

void BM_Conv24to8(benchmark::State& state) {
  const auto& rgb = test_picture();
  unsigned char r[256], g[256], b[256];
  for (auto _ : state) {
    unsigned char* p = picture::Conv24to8(rgb.data(), pic_width, pic_height, 256, r, g, b);
    benchmark::DoNotOptimize(p);
    std::free(p);
  }
}
BENCHMARK(BM_Conv24to8)->Unit(benchmark::kMillisecond);

void BM_WriteGIF24(benchmark::State& state) {
  const auto& rgb = test_picture();
  for (auto _ : state) {
    // Opening and closing are timed too, but no disk writing is.
    FILE* devnull = std::fopen("/dev/null", "wb");
    benchmark::DoNotOptimize(
        picture::WriteGIF(devnull, rgb.data(), 1, pic_width, pic_height, nullptr, nullptr, nullptr, 0, 0, nullptr));
    std::fclose(devnull);
  }
}
BENCHMARK(BM_WriteGIF24)->Unit(benchmark::kMillisecond);

// The LZW coder alone: the reduced test picture written as an 8-bit picture.
void BM_WriteGIF8(benchmark::State& state) {
  const auto& rgb = test_picture();
  unsigned char r[256] = {}, g[256] = {}, b[256] = {};
  // Reduced once outside the loop, so that only the writing is timed.
  std::unique_ptr<unsigned char, decltype(&std::free)> idx(
      picture::Conv24to8(rgb.data(), pic_width, pic_height, 256, r, g, b), &std::free);
  for (auto _ : state) {
    FILE* devnull = std::fopen("/dev/null", "wb");
    benchmark::DoNotOptimize(picture::WriteGIF(devnull, idx.get(), 0, pic_width, pic_height, r, g, b, 256, 0, nullptr));
    std::fclose(devnull);
  }
}
BENCHMARK(BM_WriteGIF8)->Unit(benchmark::kMillisecond);

void BM_DecodeOurs(benchmark::State& state) {
  const auto& b = gif_bytes();
  for (auto _ : state) {
    unsigned char* pic = nullptr;
    int w, h;
    unsigned char pal[768];
    picture::GifStatus st = picture::decode_gif(b.data(), b.size(), &pic, &w, &h, pal);
    // This does not leave the loop body, so the free below still runs; pic starts as null in case
    // nothing was allocated.
    if (st != picture::GifStatus::ok) state.SkipWithError("not decoded");
    std::free(pic);
  }
}
BENCHMARK(BM_DecodeOurs)->Unit(benchmark::kMillisecond);

struct MemReader {
  const std::vector<unsigned char>* bytes;
  size_t at;
};
// Input callback for giflib. With 10 bytes left and 255 asked for, it copies 10 and returns 10,
// then 0 from there on; giflib takes a short count as a failed read.
int read_mem(GifFileType* gf, GifByteType* dst, int n) {
  auto* m = static_cast<MemReader*>(gf->UserData);
  size_t k = std::min(size_t(n), m->bytes->size() - m->at);
  std::memcpy(dst, m->bytes->data() + m->at, k);
  m->at += k;
  return int(k);
}

void BM_DecodeGiflib(benchmark::State& state) {
  const auto& b = gif_bytes();
  for (auto _ : state) {
    // A fresh reader per iteration, so each decode starts at byte 0.
    MemReader m{&b, 0};
    int err = 0;
    GifFileType* gf = DGifOpen(&m, read_mem, &err);
    // A null handle must not reach DGifSlurp; a failed slurp still needs the close below to
    // release the handle.
    if (!gf || DGifSlurp(gf) != GIF_OK) state.SkipWithError("giflib failed");
    if (gf) DGifCloseFile(gf, &err);
  }
}
BENCHMARK(BM_DecodeGiflib)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
