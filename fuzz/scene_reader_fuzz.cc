// Fuzzes the scene file reader: any input reads without a crash, and what was read writes a
// file that reads back without complaint and, written again, stays the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "modeller/scene/scene_file.h"

namespace {

std::string write_back(Scene& s) {
  WriteSettings w;
  w.world.nebel = s.has_nebel ? s.nebel : -1;
  return write_scene(s, w);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Scene first;
  std::vector<ReadDiagnostic> diag;
  read_scene_text(text, &first, &diag);
  const std::string w1 = write_back(first);

  // The renderer form must not fail on anything the reader accepted either.
  WriteSettings ray;
  ray.ray = true;
  std::string kameras;
  (void)write_scene(first, ray, &kameras);

  // Reading what was written gives no diagnostics, and after one more round the file is
  // stable (the first write may still drop what four decimals cannot hold, e.g. a fog of
  // 0.00001 written as 0.0000).
  Scene second;
  std::vector<ReadDiagnostic> diag2;
  read_scene_text(w1, &second, &diag2);
  if (!diag2.empty()) std::abort();
  const std::string w2 = write_back(second);
  Scene third;
  std::vector<ReadDiagnostic> diag3;
  read_scene_text(w2, &third, &diag3);
  if (!diag3.empty()) std::abort();
  if (write_back(third) != w2) std::abort();
  return 0;
}
