// libFuzzer target for what the front ends read from outside: the star answer file, the date field, the settings and camera fields.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/frontend.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"

namespace {

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

}  // namespace

// The first byte chooses the reader; the rest is its input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (data[0] % 4) {
    case 0: {
      vector pos[soltra::kBodies], gesch[soltra::kBodies];
      std::istringstream in(text);
      int usable = soltra::read_star_erg(in, pos, gesch);
      if (usable < 0 || usable > soltra::kBodies) __builtin_trap();
      soltra::star_pos_text(pos);
      break;
    }
    case 1:
      if (auto d = soltra::parse_datum(text)) {
        soltra::judate(d->month, d->day, d->year);
        soltra::wochentag(d->day, d->month, d->year);
      }
      break;
    case 2: {
      std::vector<std::string> f = lines_of(text);
      f.resize(7);
      rastel::RenderFields fields;
      fields.bildstr = f[0];
      fields.scalestr = f[1];
      fields.pixelstr = f[2];
      fields.patchstr = f[3];
      fields.pixelostr = f[4];
      fields.entfstr = f[5];
      fields.blendestr = f[6];
      rastel::FileText out = rastel::raytrace_text(fields);
      // Either a message and nothing to write, or four lines and no message.
      if (out.error.empty() == out.text.empty()) __builtin_trap();
      break;
    }
    default: {
      std::vector<std::string> f = lines_of(text);
      f.resize(2);
      rastel::FileText out = rastel::kamera_text(f[0], f[1]);
      if (out.error.empty() == out.text.empty()) __builtin_trap();
      frontend::parse_int(text);
      break;
    }
  }
  return 0;
}
