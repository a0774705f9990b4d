// The attribute dialogs' field helpers that need no window: scale values, two-decimal texts and the plain-number fields.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modeller/dialogs/kit/widget_kit.h"
#include "modeller/scene/expr.h"

// Largest magnitude a single-precision field can hold.
static constexpr double kFloatMax = 3.402823466e38;

int scale_value(float v, float factor) {
  // The product is taken in single precision, as the record holds it: a
  // value stored as 70 / 100 then shows as 70 again, not as 69.
  const float product = v * factor;
  const double x = std::trunc(static_cast<double>(product));
  if (!(x == x)) return 0;
  if (x > INT_MAX) return INT_MAX;
  if (x < INT_MIN) return INT_MIN;
  return static_cast<int>(x);
}

std::string format_vector(const vector& v) {
  return field_number(v.x) + ";" + field_number(v.y) + ";" + field_number(v.z);
}

std::string format_number(float v) { return field_number(v); }

ScanResult scan_numbers(const std::string& field, float* out, int n) {
  const std::string text = field.substr(0, kFieldMax);
  float values[8];
  int got = 0;
  const char* p = text.c_str();
  while (got < n && got < 8) {
    if (got > 0) {
      if (*p != ';') break;
      ++p;
    }
    // strtod skips leading blanks as the scan format does; the program keeps
    // LC_NUMERIC at "C".
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(p, &end);
    if (end == p) break;
    if (!std::isfinite(v) || std::fabs(v) > kFloatMax) return ScanResult::bad_number;
    values[got++] = static_cast<float>(v);
    p = end;
  }
  for (int i = 0; i < got; ++i) out[i] = values[i];
  return ScanResult::ok;
}

