// libFuzzer target of the attribute dialogs' plain-number fields (positions, directions, angles, shifts).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modeller/dialogs/kit/widget_kit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  float v[3] = {1, 2, 3};
  const ScanResult r = scan_numbers(text, v, 3);
  // A refused field changes nothing; an accepted one holds finite values only.
  if (r == ScanResult::bad_number && (v[0] != 1 || v[1] != 2 || v[2] != 3)) std::abort();
  for (float x : v)
    if (!std::isfinite(x)) std::abort();
  // What the dialog shows again reads back to the same two-decimal text.
  const std::string shown = format_vector(vector(v[0], v[1], v[2]));
  float w[3] = {0, 0, 0};
  if (scan_numbers(shown, w, 3) != ScanResult::ok) std::abort();
  if (format_vector(vector(w[0], w[1], w[2])) != shown) std::abort();
  (void)scale_value(v[0], 100);
  return 0;
}
