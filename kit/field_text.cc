// How the dialogs' fields show numbers: scale positions and number texts.
#include "kit/field_text.h"

#include <climits>
#include <cmath>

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

std::string format_number(float v) { return base::field_number(v); }

std::string format_numbers(const float* v, int n) { return base::field_numbers(v, n); }
