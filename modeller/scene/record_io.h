// How the scene file's records are read and written line by line: the line reader with its faults, the number writers, and what a kind's record writer is given.
#pragma once

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>

#include "base/numbers.h"
#include "geometry/vektor.h"

class grobjekt;

namespace scene_file {

// ---------------------------------------------------------------------------
// Reading. Records are read line by line as the writer writes them: every line of a
// record holds exactly its values, so a damaged or truncated record is noticed where it
// goes wrong and names may be any word (also a keyword). Between records, white space is
// free.

inline bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Why a record could not be used.
enum class Fault { kNone, kBad, kLongName, kTooBig };

// The words, numbers and lines of a NUL-terminated text, the line counter and the fault of
// the record being read. Every value reader fails (returns false, the record's fault set)
// when the current line holds no more values or the word is not a value of its kind.
class RecordReader {
 public:
  explicit RecordReader(const std::string& text)
      : p_(text.c_str()), end_(text.c_str() + text.size()), line_start_(p_) {}

  // The next value on the current line.
  bool word(std::string_view* out) {
    if (at_line_end()) return fail();
    const char* start = p_;
    while (p_ < end_ && !is_space(*p_) && *p_ != '\0') ++p_;
    *out = std::string_view(start, static_cast<std::size_t>(p_ - start));
    return true;
  }

  // Numbers are read as a double and then held as a float, as "%f" reads them.
  // std::from_chars (locale-free, no copy) reads the plain forms; a word it does not take
  // whole (a sign '+', a hexadecimal or out-of-range number) is read again as every field
  // reads a number (base::scan_float: strtod in the C locale), so both accept the same
  // words with the same values.
  bool num(float* out) {
    std::string_view w;
    if (!word(&w)) return false;
    const char* end = w.data() + w.size();
    double d = 0;
    auto [ptr, ec] = std::from_chars(w.data(), end, d);
    if (ec != std::errc() || ptr != end) {
      const char* e = nullptr;
      float f = 0.0f;
      if (base::scan_float(w.data(), &f, &e) != base::NumberScan::ok || e != end) return fail();
      *out = f;
      return true;
    }
    float f = static_cast<float>(d);
    if (!std::isfinite(f)) return fail();
    *out = f;
    return true;
  }

  bool vec(vector* v) { return num(&v->x) && num(&v->y) && num(&v->z); }

  bool integer(long long* out);      // any whole number, as "%ld" reads it
  bool int_value(int* out);          // "%d"
  bool uint_value(int* out);         // "%u" into an int member: the writer's form of any int
  bool count(unsigned long* out);    // "%ld" into an unsigned member: negative is invalid
  // A count within the limits the dialogs share (scene/limits.h): above them the record is
  // too big, below them it is faulty.
  bool within(long long v, long long lowest, long long highest);
  bool name(std::string* out);       // one word of at most kMaxNameLength bytes

  // A line of the record has been read: nothing may follow on it.
  bool line() {
    if (!at_line_end()) return fail();
    end_line();
    ++line_;
    return true;
  }

  // A failed read: the record is dropped, reported at the line being read. Returns false
  // for chaining.
  bool fail(Fault f = Fault::kBad) {
    if (fault_ == Fault::kNone) {
      fault_ = f;
      fault_line_ = line_ + 1;
    }
    return false;
  }

 protected:
  static bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f' || c == '\0';
  }

  // True when only blanks are left on the current line.
  bool at_line_end() {
    while (p_ < end_ && is_blank(*p_)) ++p_;
    return p_ >= end_ || *p_ == '\n';
  }

  // Steps over the end of the current line (at the end of the text: nothing to step over).
  void end_line() {
    if (p_ < end_ && *p_ == '\n') ++p_;
    line_start_ = p_;
  }

  const char* p_;
  const char* end_;
  const char* line_start_;
  unsigned long line_ = 0;
  unsigned long fault_line_ = 0;
  Fault fault_ = Fault::kNone;
};

// ---------------------------------------------------------------------------
// Writing. Numbers in the C form, as the printf formats name them.

// One value as "%0.<digits>f" would write it ("%f" is 6 digits), without the locale
// (base::append_fixed).
void fixed(std::string& out, float v, int digits);

// Values in "%0.4f", separated by blanks, then end.
void put4(std::string& out, std::initializer_list<float> values, const char* end = "\n");

// A point in "%0.4f" and in "%f" ("%f %f %f\n").
void put_point(std::string& out, vector p);
void put_point6(std::string& out, vector p);

// A number as "%ld" writes it.
void put_long(std::string& out, long v);

// Whole numbers as "%ld" writes them, separated by blanks, then a line end.
void put_longs(std::string& out, std::initializer_list<long> values);

// A knot array (count in element 0) on one line: each knot as "%1.1f " when that reads
// back to the same value, else with enough digits; a missing array as "0.0 ".
void put_knots(std::string& out, const float* knots);

// What a kind's record writer is given: the text, the form, and where the file holds a
// point of an object.
class RecordWriter {
 public:
  std::string& out;
  const bool ray;  // the renderer form

  // The point p of g where the file holds it: g's own transform, each ancestor's and the
  // world's applied.
  virtual vector point(const grobjekt& g, vector p) = 0;
  // That point in "%0.4f" on a line of its own.
  void point_line(const grobjekt& g, vector p) { put_point(out, point(g, p)); }

 protected:
  RecordWriter(std::string& text, bool renderer_form) : out(text), ray(renderer_form) {}
  ~RecordWriter() = default;
};

}  // namespace scene_file
