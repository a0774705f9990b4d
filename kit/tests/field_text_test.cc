// The field texts of the widget kit without a window: scale values and the plain-number fields.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "kit/widget_kit.h"

namespace {

TEST(AttributeFrame, ScaleValueTruncatesTheSinglePrecisionProduct) {
  struct Case {
    float v, factor;
    int expected;
  } cases[] = {
      {0.7f, 100, 70},     {0.29f, 100, 29},  {0.999f, 100, 99}, {10.0f, 100, 1000},
      {10.0f, 10, 100},    {0.5f, 10, 5},     {-0.019f, 100, -1}, {3.14f, 100, 314},
      {1e30f, 100, INT_MAX}, {-1e30f, 100, INT_MIN}, {NAN, 100, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(scale_value(c.v, c.factor), c.expected) << c.v;
}

TEST(AttributeFrame, NumberFieldsScanLikeTheSeparatedFormat) {
  struct Case {
    const char* text;
    ScanResult result;
    float x, y, z;  // from 9, 9, 9
  } cases[] = {
      {"1;2;3", ScanResult::ok, 1, 2, 3},
      {"1;2", ScanResult::ok, 1, 2, 9},
      {"1 ;2;3", ScanResult::ok, 1, 9, 9},
      {"1; 2;3", ScanResult::ok, 1, 2, 3},
      {"x;2;3", ScanResult::ok, 9, 9, 9},
      {"1;2;3;4", ScanResult::ok, 1, 2, 3},
      {"1,5;2;3", ScanResult::ok, 1, 9, 9},  // C locale: the comma ends the number
      {"nan", ScanResult::bad_number, 9, 9, 9},
      {"1;2;-inf", ScanResult::bad_number, 9, 9, 9},
      {"1;4e38;0", ScanResult::bad_number, 9, 9, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    float v[3] = {9, 9, 9};
    EXPECT_EQ(scan_numbers(c.text, v, 3), c.result);
    EXPECT_FLOAT_EQ(v[0], c.x);
    EXPECT_FLOAT_EQ(v[1], c.y);
    EXPECT_FLOAT_EQ(v[2], c.z);
  }
}

TEST(AttributeFrame, OnlyTheFirstPartOfAHugeFieldIsRead) {
  std::string text = "1;2;3" + std::string(100000, ' ');
  float v[3] = {0, 0, 0};
  EXPECT_EQ(scan_numbers(text, v, 3), ScanResult::ok);
  EXPECT_FLOAT_EQ(v[2], 3.0f);
  std::string padded = std::string(kFieldMax, ' ') + "5";
  float w = 7;
  EXPECT_EQ(scan_numbers(padded, &w, 1), ScanResult::ok);
  EXPECT_FLOAT_EQ(w, 7.0f);
}

// The exact text: at least two decimals, and every digit the float needs to be read back
// unchanged (the expected texts worked out with Python's single-precision round trip).
TEST(AttributeFrame, FormatsKeepEveryDigitOfTheFloat) {
  EXPECT_EQ(shown_vector(vector(1, -0.25f, 2.345f)).exact, "1.00;-0.25;2.345");
  EXPECT_EQ(shown_number(0.9f).exact, "0.90");
  EXPECT_EQ(shown_number(1.0f / 3.0f).exact, "0.33333334");
  EXPECT_EQ(shown_number(12345678.9f).exact, "12345679.00");
  EXPECT_EQ(shown_number(1e-10f).exact, "1.00000001e-10");
  EXPECT_EQ(shown_number(3e20f).exact, "3.00000006e+20");
  EXPECT_EQ(shown_number(-0.0f).exact, "-0.00");
}

// The shown text is printf's "%0.2f" (or the decimals given) of each float, joined by ";"
// (expected texts from Python's "%.2f" of the single-precision values).
TEST(AttributeFrame, FieldsShowTheDialogsForm) {
  struct Case {
    FieldText text;
    const char* shown;
  } cases[] = {
      {shown_vector(vector(1, -0.25f, 2.345f)), "1.00;-0.25;2.35"},
      {shown_number(0.9f - 0.1f), "0.80"},  // 0.79999995 in single precision
      {shown_number(1.0f / 3.0f), "0.33"},
      {shown_number(12345678.9f), "12345679.00"},
      {shown_number(1e-10f), "0.00"},
      {shown_number(3e20f), "300000006012263202816.00"},
      {shown_number(-0.0f), "-0.00"},
      {shown_vector(vector(-0.5f, -0.3f, 0.5f), 1), "-0.5;-0.3;0.5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text.shown, c.shown);
}

}  // namespace
