// Fuzzes the scene file reader: any input reads without a crash, and what was read writes a
// file that reads back to the same file.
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

  Scene second;
  std::vector<ReadDiagnostic> diag2;
  read_scene_text(w1, &second, &diag2);
  if (!diag2.empty()) std::abort();  // the writer wrote something the reader rejects
  if (write_back(second) != w1) std::abort();
  return 0;
}
