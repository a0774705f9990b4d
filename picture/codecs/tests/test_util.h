// Helpers of the picture tests: temporary folders, files, rp fixtures, PNM
// parsing and running outside tools.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace picture_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder under /tmp, removed with its contents at the end.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/picture-test-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

inline void write_file(const std::string& path, const Bytes& b) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

inline Bytes read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An rp file: header x1, y1, x2, y2 and the given pixel bytes.
inline Bytes rp_bytes(unsigned x1, unsigned y1, unsigned x2, unsigned y2, const Bytes& rgb) {
  Bytes b;
  for (unsigned v : {x1, y1, x2, y2}) {
    b.push_back(uint8_t(v & 0xff));
    b.push_back(uint8_t(v >> 8));
  }
  b.insert(b.end(), rgb.begin(), rgb.end());
  return b;
}

// A GIF of 300 bytes whose image descriptor claims w x h pixels: a colour table, then two
// sub-blocks of code-0 pixels.
inline Bytes claimed_gif(unsigned w, unsigned h) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a', uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0xF1, 0, 0,
             0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
             0x2C, 0, 0, 0, 0, uint8_t(w), uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0, 2};
  b.push_back(255);
  b.insert(b.end(), 255, 0);
  const size_t rest = 300 - b.size() - 3;
  b.push_back(uint8_t(rest));
  b.insert(b.end(), rest, 0);
  b.push_back(0);
  b.push_back(0x3B);
  return b;
}

// w x h pixels of seeded random bytes (3 per pixel, or 1 for indices).
inline Bytes random_bytes(size_t n, unsigned seed, unsigned modulo = 256) {
  std::mt19937 gen(seed);
  Bytes b(n);
  for (auto& v : b) v = uint8_t(gen() % modulo);
  return b;
}

// Runs a shell command line (the tests build it from their own temporary
// paths only); returns its exit status, or -1.
inline int run(const std::string& cmd) {
  int st = std::system(cmd.c_str());
  return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

inline bool have_tool(const std::string& name) {
  return run("command -v " + name + " >/dev/null 2>&1") == 0;
}

// A decoded binary PNM (P6 or P5, maxval 255): pixels as RGB triples.
struct Pnm {
  int w = 0, h = 0;
  Bytes rgb;
};

inline bool parse_pnm(const Bytes& b, Pnm& out) {
  std::string head(b.begin(), b.begin() + std::min<size_t>(b.size(), 64));
  std::istringstream in(head);
  std::string magic;
  int maxval = 0;
  in >> magic >> out.w >> out.h >> maxval;
  if ((magic != "P6" && magic != "P5") || maxval != 255 || !in) return false;
  size_t at = size_t(in.tellg()) + 1;
  size_t n = size_t(out.w) * out.h;
  size_t per = magic == "P6" ? 3 : 1;
  if (b.size() < at + n * per) return false;
  out.rgb.clear();
  for (size_t i = 0; i < n; ++i)
    for (int c = 0; c < 3; ++c) out.rgb.push_back(b[at + i * per + (per == 3 ? c : 0)]);
  return true;
}

// The real ImageMagick convert.
inline std::string convert_tool() {
  return access("/usr/bin/convert", X_OK) == 0 ? "/usr/bin/convert" : "convert";
}

}  // namespace picture_test
