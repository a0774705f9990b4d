// libFuzzer target of the dialogs' plain-number fields (positions, directions, angles, shifts).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/numbers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  float v[3] = {1, 2, 3};
  const base::ScanResult r = base::scan_numbers(text, v, 3);
  // A refused field changes nothing; an accepted one holds finite values only.
  if (r == base::ScanResult::bad_number && (v[0] != 1 || v[1] != 2 || v[2] != 3)) std::abort();
  for (float x : v)
    if (!std::isfinite(x)) std::abort();
  // What the dialog shows again reads back to the same values and the same text.
  const std::string shown = base::field_numbers(v, 3);
  float w[3] = {0, 0, 0};
  if (base::scan_numbers(shown, w, 3) != base::ScanResult::ok) std::abort();
  for (int i = 0; i < 3; ++i)
    if (w[i] != v[i]) std::abort();
  if (base::field_numbers(w, 3) != shown) std::abort();
  return 0;
}
