// Reading and writing numbers in the C form: prefix scans, whole-text readers, the dialogs' field
// forms, the field texts and printf into strings.
#include "base/numbers.h"

#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace base {

locale_t c_locale() {
  static locale_t loc = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return loc ? loc : LC_GLOBAL_LOCALE;
}

NumberScan scan_float(const char* text, float* out, const char** end) {
  char* stop = nullptr;
  const double d = strtod_l(text, &stop, c_locale());
  if (end) *end = stop;
  if (stop == text) return NumberScan::none;
  // Taken to single precision first: a value that rounds to the largest float still fits.
  const float f = static_cast<float>(d);
  if (!std::isfinite(f)) return NumberScan::out_of_range;
  *out = f;
  return NumberScan::ok;
}

NumberScan scan_long(const char* text, long* out, const char** end) {
  char* stop = nullptr;
  errno = 0;
  const long v = std::strtol(text, &stop, 10);
  if (end) *end = stop;
  if (stop == text) return NumberScan::none;
  *out = v;
  return errno == ERANGE ? NumberScan::out_of_range : NumberScan::ok;
}

bool read_number(const char* text, float* out) {
  return text && scan_float(text, out) == NumberScan::ok;
}

std::string_view trimmed(std::string_view text) {
  const std::size_t begin = text.find_first_not_of(" \t\r\n");
  if (begin == std::string_view::npos) return {};
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return text.substr(begin, end - begin + 1);
}

std::optional<std::vector<std::string>> split_exact(std::string_view text, char sep, std::size_t count) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(sep, start);
    parts.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  if (parts.size() != count) return std::nullopt;
  return parts;
}

namespace {

// The trimmed text as a range for from_chars, past one leading '+' (which from_chars does not
// take); false when another sign follows it, as in "+-3", which is no number.
bool number_range(std::string_view text, const char** begin, const char** end) {
  const std::string_view t = trimmed(text);
  *begin = t.data();
  *end = t.data() + t.size();
  if (*begin == *end) return false;
  if (**begin == '+') {
    ++*begin;
    if (*begin == *end || **begin == '-' || **begin == '+') return false;
  }
  return true;
}

}  // namespace

std::optional<int> parse_int(std::string_view text) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!number_range(text, &begin, &end)) return std::nullopt;
  int value = 0;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::optional<float> parse_float(std::string_view text) {
  const char* begin = nullptr;
  const char* end = nullptr;
  if (!number_range(text, &begin, &end)) return std::nullopt;
  float value = 0.0f;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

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
    const char* end = p;
    const NumberScan r = scan_float(p, &values[got], &end);
    if (r == NumberScan::none) break;
    if (r == NumberScan::out_of_range) return ScanResult::bad_number;
    ++got;
    p = end;
  }
  for (int i = 0; i < got; ++i) out[i] = values[i];
  return ScanResult::ok;
}

bool read_int(const std::string& text, int* out, int lo, int hi) {
  long v = 0;
  const NumberScan r = scan_long(text.c_str(), &v);
  if (r == NumberScan::none) return true;
  if (r == NumberScan::out_of_range || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

bool parse_counts(const std::string& text, long* out, int n) {
  std::vector<long> values;
  const char* p = text.c_str();
  for (int i = 0; i < n; ++i) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!(*p >= '0' && *p <= '9') && *p != '-' && *p != '+') return false;
    long v = 0;
    if (scan_long(p, &v, &p) != NumberScan::ok) return false;
    values.push_back(v);
    while (*p == ' ' || *p == '\t') ++p;
    if (i + 1 < n) {
      if (*p != ';') return false;
      ++p;
    }
  }
  while (*p == ' ' || *p == '\t' || *p == '\n') ++p;
  if (*p) return false;
  for (int i = 0; i < n; ++i) out[i] = values[static_cast<std::size_t>(i)];
  return true;
}

bool parse_knots(const std::string& text, std::vector<float>* out) {
  std::vector<float> knots{0.0f};
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find(';', start);
    const auto v = parse_float(std::string_view(text).substr(
        start, end == std::string::npos ? std::string::npos : end - start));
    if (!v) return false;
    if (knots.size() > 1 && *v < knots.back()) return false;
    knots.push_back(*v);
    if (end == std::string::npos) break;
    start = end + 1;
  }
  knots[0] = static_cast<float>(knots.size() - 1);
  *out = std::move(knots);
  return true;
}

namespace {

// True when text reads back (as the field readers read a number) to exactly v, sign of zero
// included.
bool reads_back(const char* text, float v) {
  float f = 0.0f;
  return scan_float(text, &f) == NumberScan::ok && std::memcmp(&f, &v, sizeof f) == 0;
}

}  // namespace

std::string field_number(float v) {
  CLocaleScope c;
  char buf[80];
  if (!std::isfinite(v)) {  // nothing stores such a value; show something the readers refuse
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(v));
    return buf;
  }
  // Fixed point while it stays short: up to 9 decimals.
  if (std::fabs(v) < 1e9f) {
    for (int decimals = 2; decimals <= 9; ++decimals) {
      std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(v));
      if (reads_back(buf, v)) return buf;
    }
  }
  // Nine significant digits identify every float.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

std::string field_numbers(const float* v, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) {
    if (i) out += ';';
    out += field_number(v[i]);
  }
  return out;
}

namespace {

void append_vformat(std::string& out, const char* fmt, va_list args) {
  CLocaleScope c;
  va_list again;
  va_copy(again, args);
  char buf[512];
  const int n = std::vsnprintf(buf, sizeof buf, fmt, args);
  if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) {
    out.append(buf, static_cast<std::size_t>(n));
  } else if (n > 0) {
    const std::size_t at = out.size();
    out.resize(at + static_cast<std::size_t>(n) + 1);
    std::vsnprintf(out.data() + at, static_cast<std::size_t>(n) + 1, fmt, again);
    out.resize(at + static_cast<std::size_t>(n));
  }
  va_end(again);
}

}  // namespace

std::string format(const char* fmt, ...) {
  std::string out;
  va_list args;
  va_start(args, fmt);
  append_vformat(out, fmt, args);
  va_end(args);
  return out;
}

void append_fixed(std::string& out, float v, int digits) {
  static constexpr uint64_t kPowers[10] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};
  const uint32_t bits = std::bit_cast<uint32_t>(v);
  const bool negative = bits >> 31;
  const int biased = int(bits >> 23 & 0xFF);
  uint64_t m = bits & 0x7FFFFF;
  int e = -149;  // v = m * 2^e
  if (biased != 0) {
    m |= 0x800000;
    e = biased - 150;
  }
  const uint64_t scale = kPowers[digits];
  const uint64_t scaled = m * scale;  // below 2^54
  uint64_t q = 0;                     // v * 10^digits, rounded
  if (biased == 0xFF || (e > 0 && std::bit_width(scaled) + e > 63)) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, double(v), std::chars_format::fixed, digits);
    if (r.ec == std::errc()) {
      out.append(buf, r.ptr);
    } else {
      append_format(out, "%0.*f", digits, double(v));
    }
    return;
  }
  if (e >= 0) {
    q = scaled << e;
  } else if (-e < 64) {
    const int s = -e;
    q = scaled >> s;
    const uint64_t rest = scaled & ((uint64_t(1) << s) - 1), half = uint64_t(1) << (s - 1);
    if (rest > half || (rest == half && (q & 1))) ++q;
  }  // else below 2^-64 * 2^54: rounds to 0
  char buf[32];
  char* end = buf + sizeof buf;
  char* p = end;
  uint64_t whole = q / scale, frac = q % scale;
  for (int i = 0; i < digits; ++i, frac /= 10) *--p = char('0' + frac % 10);
  if (digits > 0) *--p = '.';
  do {
    *--p = char('0' + whole % 10);
    whole /= 10;
  } while (whole);
  if (negative) *--p = '-';
  out.append(p, end);
}

void append_format(std::string& out, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  append_vformat(out, fmt, args);
  va_end(args);
}

}  // namespace base
