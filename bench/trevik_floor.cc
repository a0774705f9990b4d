// The least a converter of rp pictures into 8-bit pictures must do, as a program timed beside
// Trevik: read the rp file, one pass over the pixels giving each a fixed 3-3-2 colour index and
// counting the indices, write width x height bytes. No colour choice, no dithering, no LZW.
// Usage: trevik_floor IN.rp OUT
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: trevik_floor IN.rp OUT\n", stderr);
    return 2;
  }
  FILE* in = std::fopen(argv[1], "rb");
  if (!in) return 1;
  unsigned char head[8];
  if (std::fread(head, 1, 8, in) != 8) return 1;
  const unsigned w = uint16_t((head[4] | head[5] << 8) - (head[0] | head[1] << 8));
  const unsigned h = uint16_t((head[6] | head[7] << 8) - (head[2] | head[3] << 8));
  const size_t n = size_t(w) * h;
  std::unique_ptr<unsigned char[]> rgb(new unsigned char[n * 3]());
  std::fread(rgb.get(), 1, n * 3, in);
  std::fclose(in);
  std::unique_ptr<unsigned char[]> out(new unsigned char[n]);
  uint32_t histogram[256] = {};
  const unsigned char* p = rgb.get();
  for (size_t i = 0; i < n; ++i, p += 3) {
    const unsigned idx = (p[0] & 0xE0u) | ((p[1] >> 3) & 0x1Cu) | (p[2] >> 6);
    out[i] = static_cast<unsigned char>(idx);
    ++histogram[idx];
  }
  FILE* o = std::fopen(argv[2], "wb");
  if (!o) return 1;
  std::fwrite(out.get(), 1, n, o);
  // The histogram goes out too, so that the pass cannot be left out.
  std::fwrite(histogram, sizeof histogram[0], 256, o);
  return std::fclose(o) == 0 ? 0 : 1;
}
