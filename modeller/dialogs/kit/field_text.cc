// The attribute dialogs' field helpers that need no window: scale values and the number texts.
#include <climits>
#include <cmath>

#include "modeller/dialogs/kit/widget_kit.h"
#include "modeller/scene/expr.h"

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

std::string format_number(float v) { return field_number(v); }
