// Fuzzes the count and knot field readers of the matrix dialogs: no crash, a refused text changes
// nothing, an accepted knot vector is finite, never falling and counted right.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<float> knots{42};
  if (base::parse_knots(text, &knots)) {
    if (knots.empty() || knots[0] != static_cast<float>(knots.size() - 1)) std::abort();
    for (std::size_t i = 1; i < knots.size(); ++i) {
      if (!std::isfinite(knots[i])) std::abort();
      if (i > 1 && knots[i] < knots[i - 1]) std::abort();
    }
  } else if (knots.size() != 1 || knots[0] != 42) {
    std::abort();
  }
  for (int n = 1; n <= 4; ++n) {
    long out[4] = {7, 7, 7, 7};
    if (base::parse_counts(text, out, n)) {
      // The values written back in the plain form read back the same.
      std::string again;
      for (int i = 0; i < n; ++i) {
        if (i) again += ";";
        again += std::to_string(out[i]);
      }
      long back[4] = {0, 0, 0, 0};
      if (!base::parse_counts(again, back, n)) std::abort();
      for (int i = 0; i < n; ++i)
        if (back[i] != out[i]) std::abort();
    } else {
      for (long v : out)
        if (v != 7) std::abort();
    }
  }
  return 0;
}
