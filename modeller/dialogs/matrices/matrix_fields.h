// The strict readers of the matrix dialogs' count and knot fields (no toolkit needed, so the fuzzer
// can take them alone).
#pragma once

#include <string>
#include <vector>

// Reads exactly n whole numbers separated by ";" (blanks around them
// allowed, nothing else) into out. False, out unchanged, otherwise.
bool parse_counts(const std::string& text, long* out, int n);

// Reads a knot text: values separated by ";", each a finite number, blanks
// around a value allowed, never decreasing. Returns false (out unchanged) for
// anything else. out gets the count in element 0, then the knots.
bool parse_knots(const std::string& text, std::vector<float>* out);
