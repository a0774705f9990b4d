// How the dialogs' fields show numbers and read plain numbers back (no toolkit needed).
#pragma once

#include <string>

#include "base/numbers.h"
#include "geometry/vektor.h"

// The value a scale shows for a field: trunc(v × factor) toward zero, the
// product in single precision (so a value a scale stored as n / 100 shows as
// n again), held within the int range (a NaN gives 0).
int scale_value(float v, float factor);

// What a field filled from numbers shows, and the text that reads back exactly the numbers it
// was filled from. The fields show numbers in the dialogs' own form, fixed point with two
// decimals as a rule ("%0.2f": a height of 0.79999995 shows as 0.80); a field whose text the
// user leaves as it was is read as `exact` (field_text in the widget kit compares), so that an
// "ok" on untouched fields stores every value unchanged and the saved file stays the same.
struct FieldText {
  std::string shown;
  std::string exact;  // every digit the floats need (base::field_number), joined by ";"
};

// n numbers shown with `decimals` decimals each ("%0.<decimals>f"), joined by ";".
FieldText shown_numbers(const float* v, int n, int decimals = 2);
FieldText shown_number(float v, int decimals = 2);
// A vector field: "%0.2f;%0.2f;%0.2f" (with the decimals given).
FieldText shown_vector(const vector& v, int decimals = 2);

// The plain-number fields read their numbers as scan_numbers does (base/numbers.h).
using base::kFieldMax;
using base::ScanResult;
using base::scan_numbers;
