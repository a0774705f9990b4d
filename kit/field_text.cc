// How the dialogs' fields show numbers: scale positions and number texts, shown and exact.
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

FieldText shown_numbers(const float* v, int n, int decimals) {
  FieldText t;
  for (int i = 0; i < n; ++i) {
    if (i) t.shown += ';';
    base::append_fixed(t.shown, v[i], decimals);
  }
  t.exact = base::field_numbers(v, n);
  return t;
}

FieldText shown_number(float v, int decimals) { return shown_numbers(&v, 1, decimals); }

FieldText shown_vector(const vector& v, int decimals) {
  const float xyz[3] = {v.x, v.y, v.z};
  return shown_numbers(xyz, 3, decimals);
}
