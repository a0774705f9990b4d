// The strict readers of the matrix dialogs' count and knot fields.
#include "modeller/dialogs/matrices/matrix_fields.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

// Turns the text of a dialog field into numbers or refuses it whole. Both readers collect into a
// local vector and write to out after the last check, so the caller's values survive bad input.
// Neither shows a message; that is left to the caller.
bool parse_counts(const std::string& text, long* out, int n) {
  std::vector<long> values;
  const char* p = text.c_str();
  for (int i = 0; i < n; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    // strtol would skip a newline by itself, so the first character is checked here to refuse one.
    if (!(*p >= '0' && *p <= '9') && *p != '-' && *p != '+') return false;
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(p, &end, 10);
    if (end == p || errno == ERANGE) return false;
    values.push_back(v);
    p = end;
    while (*p == ' ' || *p == '\t') ++p;
    if (i + 1 < n) {
      if (*p != ';') return false;
      ++p;
    }
  }
  while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
  if (*p) return false;
  for (int i = 0; i < n; ++i) out[i] = values[static_cast<size_t>(i)];
  return true;
}

bool parse_knots(const std::string& text, std::vector<float>* out) {
  std::vector<float> knots{0.0f};
  size_t start = 0;
  while (true) {
    size_t end = text.find(';', start);
    std::string piece =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t a = piece.find_first_not_of(" \t\n");
    size_t b = piece.find_last_not_of(" \t\n");
    if (a == std::string::npos) return false;  // an empty value
    const char* first = piece.data() + a;
    const char* last = piece.data() + b + 1;
    if (*first == '+') ++first;
    float v = 0;
    auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || !std::isfinite(v)) return false;
    // Slot 0 still holds the placeholder for the count, so the first knot is compared with nothing
    // and may be negative.
    if (knots.size() > 1 && v < knots.back()) return false;
    knots.push_back(v);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  // "0;0;1" ends as {3, 0, 0, 1}.
  knots[0] = static_cast<float>(knots.size() - 1);
  *out = std::move(knots);
  return true;
}
