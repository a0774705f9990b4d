// Tests of the number texts: every float a field shows reads back as itself through every reader,
// the whole-text readers' edges, the prefix scans, printf into strings.
#include "base/numbers.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <cstdio>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Floats at the edges of what a field may hold: the largest and smallest, subnormals, signed
// zeros, values that need all nine digits, and the neighbours of round numbers.
std::vector<float> edge_floats() {
  std::vector<float> v = {0.0f,          -0.0f,        1.0f,          -1.0f,     0.1f,      1.0f / 3.0f,
                          FLT_MAX,       -FLT_MAX,     FLT_MIN,       -FLT_MIN,  FLT_TRUE_MIN,
                          -FLT_TRUE_MIN, 16777216.0f,  16777217.0f,   1e9f,      999999999.0f,
                          123456.789f,   3.4e38f,      1.17549421e-38f};
  for (float x : {1.0f, 0.7f, 100.0f, 1e8f, 1e-5f}) {
    v.push_back(std::nextafter(x, 0.0f));
    v.push_back(std::nextafter(x, 2 * x));
  }
  return v;
}

TEST(FieldNumber, EveryReaderGivesBackTheFloatShown) {
  for (float x : edge_floats()) {
    const std::string shown = base::field_number(x);
    SCOPED_TRACE(shown);
    float a = 7.0f;
    ASSERT_TRUE(base::read_number(shown.c_str(), &a));
    EXPECT_TRUE(same_bits(a, x));
    float b = 7.0f;
    ASSERT_EQ(base::scan_numbers(shown, &b, 1), base::ScanResult::ok);
    EXPECT_TRUE(same_bits(b, x));
    const auto c = base::parse_float(shown);
    ASSERT_TRUE(c.has_value());
    EXPECT_TRUE(same_bits(*c, x));
    // Shown again, the same text: an OK the user did not touch stores the same value.
    EXPECT_EQ(base::field_number(b), shown);
  }
}

TEST(FieldNumber, AVectorReadsBackWhole) {
  const float v[3] = {FLT_MAX, -0.0f, 0.1f};
  const std::string shown = base::field_numbers(v, 3);
  EXPECT_EQ(shown, "3.40282347e+38;-0.00;0.10");
  float w[3] = {1, 2, 3};
  ASSERT_EQ(base::scan_numbers(shown, w, 3), base::ScanResult::ok);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(same_bits(w[i], v[i])) << i;
}

TEST(FieldNumber, ShortTextsForPlainValues) {
  EXPECT_EQ(base::field_number(0.9f), "0.90");
  EXPECT_EQ(base::field_number(2.0f), "2.00");
  EXPECT_EQ(base::field_number(-1.25f), "-1.25");
  EXPECT_EQ(base::field_number(0.001f), "0.001");
  EXPECT_EQ(base::field_number(1e10f), "1e+10");
}

TEST(WholeText, ParseIntAndFloat) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  } floats[] = {
      {"1.5", true, 1.5f},    {" -2e3 ", true, -2000.0f}, {"+.5", true, 0.5f},   {"\t7\r\n", true, 7.0f},
      {"", false, 0},         {"  ", false, 0},           {"+", false, 0},       {"+-3", false, 0},
      {"++3", false, 0},      {"1,5", false, 0},          {"1.5x", false, 0},    {"nan", false, 0},
      {"inf", false, 0},      {"1e40", false, 0},         {"1 2", false, 0},     {"3.4028235e38", true, FLT_MAX},
  };
  for (const Case& c : floats) {
    const auto v = base::parse_float(c.text);
    EXPECT_EQ(v.has_value(), c.ok) << c.text;
    if (v && c.ok) EXPECT_EQ(*v, c.value) << c.text;
  }
  EXPECT_EQ(base::parse_int(" 42 "), 42);
  EXPECT_EQ(base::parse_int("+7"), 7);
  EXPECT_EQ(base::parse_int("-2147483648"), INT_MIN);
  for (const char* bad : {"", "2147483648", "1.0", "+-1", "0x10", "4 2", "x"})
    EXPECT_FALSE(base::parse_int(bad).has_value()) << bad;
}

TEST(WholeText, SplitExact) {
  EXPECT_EQ(base::split_exact("1;2;3", ';', 3), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(base::split_exact(";;", ';', 3), (std::vector<std::string>{"", "", ""}));
  EXPECT_FALSE(base::split_exact("1;2", ';', 3).has_value());
  EXPECT_FALSE(base::split_exact("1;2;3;4", ';', 3).has_value());
}

TEST(PrefixScan, EndsAndRanges) {
  float f = 9.0f;
  const char* end = nullptr;
  const char* text = "  1.5;2";
  EXPECT_EQ(base::scan_float(text, &f, &end), base::NumberScan::ok);
  EXPECT_EQ(f, 1.5f);
  EXPECT_EQ(*end, ';');
  f = 9.0f;
  EXPECT_EQ(base::scan_float("x", &f, &end), base::NumberScan::none);
  EXPECT_EQ(f, 9.0f);
  EXPECT_EQ(base::scan_float("1e39;", &f, &end), base::NumberScan::out_of_range);
  EXPECT_EQ(f, 9.0f);
  EXPECT_EQ(*end, ';');  // past the number that does not fit
  long n = 0;
  EXPECT_EQ(base::scan_long("99999999999999999999", &n), base::NumberScan::out_of_range);
  EXPECT_EQ(n, LONG_MAX);
  EXPECT_EQ(base::scan_long("-99999999999999999999", &n), base::NumberScan::out_of_range);
  EXPECT_EQ(n, LONG_MIN);
  EXPECT_EQ(base::scan_long(" 12 ", &n, &end), base::NumberScan::ok);
  EXPECT_EQ(n, 12);
  EXPECT_STREQ(end, " ");
}

TEST(Fields, ReadIntCountsAndKnots) {
  int v = 5;
  EXPECT_TRUE(base::read_int("x", &v, 0, 10));
  EXPECT_EQ(v, 5);
  EXPECT_FALSE(base::read_int("11", &v, 0, 10));
  EXPECT_FALSE(base::read_int("99999999999999999999", &v, 0, 10));
  EXPECT_EQ(v, 5);
  EXPECT_TRUE(base::read_int(" 7abc", &v, 0, 10));
  EXPECT_EQ(v, 7);

  long c[2] = {1, 1};
  EXPECT_TRUE(base::parse_counts(" 3 ;\t4\n", c, 2));
  EXPECT_EQ(c[0], 3);
  EXPECT_EQ(c[1], 4);
  for (const char* bad : {"3", "3;4;5", "3;;4", "3;x", "+-3;4", "3 4", "99999999999999999999;1"}) {
    long keep[2] = {8, 8};
    EXPECT_FALSE(base::parse_counts(bad, keep, 2)) << bad;
    EXPECT_EQ(keep[0], 8) << bad;
  }

  std::vector<float> k{9};
  EXPECT_FALSE(base::parse_knots("0;+-1", &k));  // no number, as in every other field
  EXPECT_EQ(k, std::vector<float>{9});
  EXPECT_TRUE(base::parse_knots("0;0;3.40282347e+38", &k));
  EXPECT_EQ(k, (std::vector<float>{3, 0, 0, FLT_MAX}));
}

// Texts whose length is at and around the formatter's inner buffer (512 bytes with its end
// mark) and its multiples come out whole, alone and appended.
TEST(Format, TextsAtAndAroundTheBufferSize) {
  for (std::size_t n : {0u, 1u, 254u, 255u, 256u, 257u, 510u, 511u, 512u, 513u, 1023u, 1024u, 1025u, 4096u}) {
    SCOPED_TRACE(n);
    const std::string text(n, 'x');
    EXPECT_EQ(base::format("%s", text.c_str()), text);
    EXPECT_EQ(base::format("%s%c", text.c_str(), 'y'), text + "y");
    // A number written at the end: the last characters are the ones lost first.
    EXPECT_EQ(base::format("%s%0.2f", text.c_str(), 1.25), text + "1.25");
    std::string out = "vorn";
    base::append_format(out, "%s", text.c_str());
    EXPECT_EQ(out, "vorn" + text);
  }
}

TEST(Format, LongTextsAndAppending) {
  const std::string big(2000, 'a');
  EXPECT_EQ(base::format("%s|%d", big.c_str(), 5), big + "|5");
  std::string out = "x";
  base::append_format(out, " %0.4f", 1.5);
  base::append_format(out, " %s", big.c_str());
  EXPECT_EQ(out, "x 1.5000 " + big);
}

// The fixed form written from the float's bits equals printf's "%.<d>f" (the C library's, in
// the C locale) for every number of digits over floats of every exponent: random bit
// patterns, the halves that round to even (k / 2^n), signed zeros, subnormals, the edges of
// 64-bit fixed point, the largest floats, NaN and the infinities.
TEST(Format, FixedMatchesPrintf) {
  std::vector<float> values = {0.0f, -0.0f, 0.5f, 1.5f, 2.5f, -2.5f, 0.03125f, -0.03125f, 0.00005f, 1e-45f,
                               -1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 9.2233720e18f, 1.8446744e19f, 4294967296.0f,
                               std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(), -std::numeric_limits<float>::quiet_NaN()};
  for (int n = 1; n <= 40; ++n)
    for (int k = -70; k <= 70; k += 3) values.push_back(std::ldexp(float(k), -n));
  uint32_t s = 12345;
  for (int i = 0; i < 200000; ++i) {
    s = s * 1664525u + 1013904223u;
    uint32_t bits = s;
    if (i % 2) bits = (bits & 0x807FFFFFu) | ((100 + (bits >> 23) % 80) << 23);  // mostly 2^-27 .. 2^52
    values.push_back(std::bit_cast<float>(bits));
  }
  base::CLocaleScope c;
  for (int digits = 0; digits <= 9; ++digits)
    for (float v : values) {
      char want[128];
      std::snprintf(want, sizeof want, "%.*f", digits, double(v));
      std::string got = "x";
      base::append_fixed(got, v, digits);
      ASSERT_EQ(got, std::string("x") + want) << digits << " digits of bits 0x" << std::hex
                                               << std::bit_cast<uint32_t>(v);
    }
}

}  // namespace
