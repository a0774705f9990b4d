// The scene file's line reader and number writers.
#include "modeller/scene/record_io.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "base/numbers.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/scene/limits.h"

namespace scene_file {

// The first pass takes plain digits with an optional minus sign. The whole word has to be used up,
// so "12x" fails instead of reading as 12. out is written only on success.
bool RecordReader::integer(long long* out) {
  std::string_view w;
  if (!word(&w)) return false;
  const char* end = w.data() + w.size();
  long long v = 0;
  auto [ptr, ec] = std::from_chars(w.data(), end, v);
  if (ec != std::errc() || ptr != end) {  // a sign '+', or out of range: as "%ld" reads it
    const char* e = nullptr;
    long l = 0;
    // scan_long is given no length, so it could stop inside the word; e != end catches that.
    if (base::scan_long(w.data(), &l, &e) != base::NumberScan::ok || e != end) return fail();
    v = l;
  }
  *out = v;
  return true;
}

bool RecordReader::int_value(int* out) {
  long long v;
  if (!integer(&v)) return false;
  // Checked while v is still a long long, because the cast below would silently change an
  // out-of-range value.
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fail();
  *out = static_cast<int>(v);
  return true;
}

// Takes both spellings of a negative int: -1 and 4294967295 each end up as -1.
bool RecordReader::uint_value(int* out) {
  long long v;
  if (!integer(&v)) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<unsigned>::max())
    return fail();
  *out = static_cast<int>(static_cast<unsigned>(v));
  return true;
}

bool RecordReader::count(unsigned long* out) {
  long long v;
  if (!integer(&v)) return false;
  if (v < 0) return fail();
  *out = static_cast<unsigned long>(v);
  return true;
}

// Both bounds are themselves allowed: with 1 to 10, 10 passes, 11 gives kTooBig and 0 gives kBad.
bool RecordReader::within(long long v, long long lowest, long long highest) {
  if (v > highest) return fail(Fault::kTooBig);
  if (v < lowest) return fail();
  return true;
}

bool RecordReader::name(std::string* out) {
  std::string_view w;
  if (!word(&w)) return false;
  if (w.size() > kMaxNameLength) return fail(Fault::kLongName);
  *out = std::string(w);
  return true;
}

void fixed(std::string& out, float v, int digits) { base::append_fixed(out, v, digits); }

void put4(std::string& out, std::initializer_list<float> values, const char* end) {
  bool first = true;
  for (float v : values) {
    if (!first) out += ' ';
    first = false;
    fixed(out, v, 4);
  }
  out += end;
}

void put_point(std::string& out, vector p) { put4(out, {p.x, p.y, p.z}); }

void put_point6(std::string& out, vector p) {
  fixed(out, p.x, 6);
  out += ' ';
  fixed(out, p.y, 6);
  out += ' ';
  fixed(out, p.z, 6);
  out += '\n';
}

void put_long(std::string& out, long v) {
  char buf[32];
  // to_chars writes no terminating NUL, so r.ptr marks the end. The 32 bytes hold the 20
  // characters of the longest 64-bit long.
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void put_longs(std::string& out, std::initializer_list<long> values) {
  bool first = true;
  for (long v : values) {
    if (!first) out += ' ';
    first = false;
    put_long(out, v);
  }
  out += '\n';
}

namespace {

// "%1.1f " when that reads back to the same value, else "%.9g ", enough digits.
void put_knot(std::string& out, float k) {
  // Marks where this knot's text begins, so the short trial can be read back and cut off without
  // touching earlier knots.
  const std::size_t start = out.size();
  base::append_fixed(out, k, 1);
  float back = 0;
  auto r = std::from_chars(out.data() + start, out.data() + out.size(), back);
  // 0.5 stays "0.5", but 0.25 does not survive one decimal and is rewritten as "0.25". Nine
  // significant digits are enough to identify any float.
  if (r.ec != std::errc() || r.ptr != out.data() + out.size() || back != k) {
    out.resize(start);
    char buf[64];
    auto g = std::to_chars(buf, buf + sizeof buf, double(k), std::chars_format::general, 9);
    out.append(buf, g.ptr);
  }
  out += ' ';
}

}  // namespace

void put_knots(std::string& out, const float* knots) {
  if (!knots) {  // a surface never filled: no knots
    out += "0.0 \n";
    return;
  }
  // A negative count leaves just the line end.
  if (knots[0] >= 0.0f) {
    unsigned long n = knot_count(knots);
    // Element 0, the count, is written too, hence i <= n: n = 2 gives three values.
    for (unsigned long i = 0; i <= n; ++i) put_knot(out, knots[i]);
  }
  out += '\n';
}

}  // namespace scene_file
