// Numbers in text and text of numbers, always in the C form (a point, never a comma), whatever the
// user's locale: the one place where fields, prompts, the front ends and the scene file read and
// write their numbers.
#pragma once

#include <locale.h>

#include <clocale>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

// The "C" locale object, created once.
locale_t c_locale();

// While alive, the calling thread formats and parses numbers in the C locale (printf, strtod,
// sscanf); the previous thread locale comes back afterwards.
class CLocaleScope {
 public:
  CLocaleScope() : old_(uselocale(c_locale())) {}
  ~CLocaleScope() { uselocale(old_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t old_;
};

// --- Reading the number at the start of a text -------------------------------------------------

// What a scan found at the start of a text.
enum class NumberScan {
  none,          // no number (nothing consumed)
  ok,            // a number; the value is stored
  out_of_range,  // a number that does not fit (nothing stored; the end is past it)
};

// Reads a number the way strtod does in the C locale (white space before it skipped, the longest
// number form taken: "1.5", "-2e3", "0x10"), as a single-precision value. out_of_range for a number
// that is not finite as a float ("inf", "nan", "1e40"). *end (when given) is set past the number,
// or to text for none.
NumberScan scan_float(const char* text, float* out, const char** end = nullptr);

// Reads a whole number the way strtol(text, &end, 10) does. out_of_range beyond a long; *out then
// holds LONG_MIN or LONG_MAX, the nearest end, as strtol gives it.
NumberScan scan_long(const char* text, long* out, const char** end = nullptr);

// Reads a finite float from the start of text (the rest ignored); false, *out unchanged, when the
// text does not begin with one. Fields and prompts that take one number read it this way.
bool read_number(const char* text, float* out);

// --- Reading a whole text ----------------------------------------------------------------------

// The text without blanks, tabs, carriage returns and newlines at either end.
std::string_view trimmed(std::string_view text);

// Splits text at sep into exactly count parts; nothing when the count differs.
std::optional<std::vector<std::string>> split_exact(std::string_view text, char sep, std::size_t count);

// The int of a whole text: optional blanks, an optional sign (one '+' or one '-'), digits, optional
// blanks. Nothing when the text is anything else or out of the int range.
std::optional<int> parse_int(std::string_view text);

// A finite float of a whole text in the C form ("1.5", "-2e3", "+.5"), blanks allowed around it.
// Nothing for other text, NaN, infinity or a number beyond single precision.
std::optional<float> parse_float(std::string_view text);

// --- The dialogs' number fields ----------------------------------------------------------------

// At most this many characters of a plain-number field are looked at.
inline constexpr std::size_t kFieldMax = 450;

// Result of scanning a field of plain numbers.
enum class ScanResult { ok, bad_number };

// Reads up to n numbers separated by ";" from text into out, as the scan format "%f;%f;%f" does:
// blanks before a number are skipped, the separator must follow the number at once, and the scan
// stops at the first thing that does not fit; the values not supplied keep what out held. At most
// kFieldMax characters of the text are looked at. A number that is not finite as a float (nan,
// inf, or one out of the float range) gives bad_number and changes nothing in out.
ScanResult scan_numbers(const std::string& text, float* out, int n);

// Reads one integer as "%d" does: no number keeps *out (true); false, *out unchanged, when the
// number lies outside lo..hi.
bool read_int(const std::string& text, int* out, int lo, int hi);

// Reads exactly n whole numbers separated by ";" (blanks around them allowed, nothing else) into
// out. False, out unchanged, otherwise.
bool parse_counts(const std::string& text, long* out, int n);

// Reads a knot text: values separated by ";", each a finite number (as parse_float reads it),
// never decreasing. Returns false (out unchanged) for anything else. out gets the count in
// element 0, then the knots.
bool parse_knots(const std::string& text, std::vector<float>* out);

// --- Writing -----------------------------------------------------------------------------------

// The text a field shows for v: fixed point with at least two decimals, more where needed
// (scientific form for magnitudes fixed point cannot hold), so that every reader above reads it
// back as exactly v. A text offered for editing is read back unchanged by an OK the user did not
// touch.
std::string field_number(float v);

// The n values as field_number writes them, joined by ";" ("x;y;z" for a vector field).
std::string field_numbers(const float* v, int n);

// Appends v as printf's "%.<digits>f" writes it in the C form (digits 0 to 9): the value of
// the float rounded to nearest, a half to even, "-" for every negative value including -0.
// Digits are made directly from the float's bits; only values fixed point cannot hold in
// 64 bits, NaN and infinity go the long way (std::to_chars, the same text).
void append_fixed(std::string& out, float v, int digits);

// printf into a string of any length, numbers in the C form.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// The same, appended to out.
void append_format(std::string& out, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

}  // namespace base
