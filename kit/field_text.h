// How the dialogs' fields show numbers and read plain numbers back (no toolkit needed).
#pragma once

#include <string>

#include "base/numbers.h"
#include "geometry/vektor.h"

// The value a scale shows for a field: trunc(v × factor) toward zero, the
// product in single precision (so a value a scale stored as n / 100 shows as
// n again), held within the int range (a NaN gives 0).
int scale_value(float v, float factor);

// A number and n numbers joined by ";" as the fields show them
// (base::field_number: at least two decimals, and every digit needed to read
// the same float back); vectors as base::format_vector shows them.
std::string format_number(float v);
std::string format_numbers(const float* v, int n);
using base::format_vector;

// The plain-number fields read their numbers as scan_numbers does (base/numbers.h).
using base::kFieldMax;
using base::ScanResult;
using base::scan_numbers;
