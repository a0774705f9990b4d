// Tests of the expression parser: values, error codes, length limits, locales.
#include <gtest/gtest.h>

#include <string>

#include "fakes.h"
#include "modeller/scene/expr.h"

namespace {

// Checks what expr_vector, expr_vector4d and read_number return, store and report. One table of
// cases runs first in the locale the process has and then in a German one, and further tests cover
// leftovers, length limits and four-part input. Messages arrive in the sink of the SceneTest
// fixture, which is new for each test.
constexpr const char* kDiv = "Parsing: Division durch Null!";
constexpr const char* kBad = "Parsing: Kein Mathematisch richtiger Ausdruck!";
constexpr const char* kLong = "Parsing: Der Ausdruck ist zu lang!";

// A result of 0 means the text was refused, 1 that it was read, 2 that it was read and began with
// "@". A message can accompany result 1: "1/0;0;0" reports the division yet yields 1, 0, 0.
struct VectorCase {
  const char* text;
  int result;
  vector v;             // expected when result != 0
  const char* message;  // the one error expected, or null for none
};

// The cases of the parser's description, values worked out by hand.
const VectorCase kCases[] = {
    {"1;2;3", 1, {1, 2, 3}, nullptr},
    {"@0.05;0;0.1", 2, {0.05f, 0, 0.1f}, nullptr},
    {"2*(3+4);-1;10/4", 1, {14, -1, 2.5f}, nullptr},
    {"-2+5;-(1)+2;-(2*3)*2", 1, {3, 1, -12}, nullptr},
    {"1/0;0;0", 1, {1, 0, 0}, kDiv},
    {"2*-3;0;0", 1, {-3, 0, 0}, kBad},
    {"(1+2;0;0", 1, {0, 0, 0}, kBad},
    {"3);0;0", 1, {3, 0, 0}, nullptr},
    {"abc;0;0", 1, {0, 0, 0}, nullptr},
    {";;", 1, {0, 0, 0}, nullptr},
    {"1 2;3;4", 1, {1, 3, 4}, nullptr},
    {"  7 ; 1e2 ;2-3-4", 1, {7, 100, -5}, nullptr},
    {"1;2", 0, {}, kLong},
    {"12345", 0, {}, kLong},
    {"1;2;3;4", 0, {}, kLong},
    {"1/1e-13;0;0", 1, {1, 0, 0}, kDiv},
    {"nan;0;0", 1, {0, 0, 0}, kBad},
    {"inf;0;0", 1, {0, 0, 0}, kBad},
    {"1e30*1e30;0;0", 0, {}, kBad},
};

class SceneParser : public SceneTest {
 protected:
  void check_cases() {
    for (const VectorCase& c : kCases) {
      SCOPED_TRACE(c.text);
      sink.texts.clear();
      // The 9s show whether the parser wrote anything: after result 0 all three must still be
      // there.
      vector v(9, 9, 9);
      EXPECT_EQ(expr_vector(&v, c.text), c.result);
      vector want = c.result ? c.v : vector(9, 9, 9);
      EXPECT_FLOAT_EQ(v.x, want.x);
      EXPECT_FLOAT_EQ(v.y, want.y);
      EXPECT_FLOAT_EQ(v.z, want.z);
      if (c.message) {
        // ASSERT rather than EXPECT, because texts[0] must not be read when the sink is empty.
        ASSERT_EQ(sink.texts.size(), 1u);
        EXPECT_EQ(sink.texts[0], c.message);
      } else {
        EXPECT_TRUE(sink.texts.empty());
      }
    }
  }
};

TEST_F(SceneParser, TableOfCases) { check_cases(); }

TEST_F(SceneParser, TableUnderAGermanLocale) {
  if (!use_german_locale()) GTEST_SKIP() << "no German locale available";
  check_cases();
  vector v;
  EXPECT_EQ(expr_vector(&v, "1.5;0;0"), 1);
  EXPECT_FLOAT_EQ(v.x, 1.5f);  // not 1: the decimal point stays "."
  // The locale belongs to the whole process, so it is put back for later tests. A failed ASSERT in
  // check_cases leaves only that method, so this line is still reached.
  use_c_locale();
}

// A caller that takes the messages gets each of them, in order, and the error sink none: the
// caller decides where they are shown.
TEST_F(SceneParser, MessagesGoToTheCallerThatTakesThem) {
  for (const VectorCase& c : kCases) {
    SCOPED_TRACE(c.text);
    ParseMessages messages{"earlier"};
    vector v(9, 9, 9);
    EXPECT_EQ(expr_vector(&v, c.text, &messages), c.result);
    std::vector<std::string> want{"earlier"};
    if (c.message) want.push_back(c.message);
    EXPECT_EQ(messages, want);
  }
  struct StrictCase {
    const char* text;
    int result;
    std::vector<std::string> messages;
  } strict[] = {
      {"1;2;3", 1, {}},
      {"@1;2;3", 2, {}},
      {"1/0;2*-3;0", 0, {kDiv, kBad}},  // accepted by the plain reader, refused here
      {"1;2", 0, {kLong}},
  };
  for (const StrictCase& c : strict) {
    SCOPED_TRACE(c.text);
    ParseMessages messages;
    vector v(9, 9, 9);
    EXPECT_EQ(expr_vector_strict(&v, c.text, &messages), c.result);
    EXPECT_EQ(messages, c.messages);
    if (c.result == 0) EXPECT_EQ(v.x, 9.0f);
    ParseMessages four;
    float x = 9, y = 9, z = 9, w = 9;
    const std::string text4 = std::string(c.text) + ";1";
    EXPECT_EQ(expr_vector4d_strict(&x, &y, &z, &w, text4.c_str(), &four), c.result);
    EXPECT_EQ(four, c.messages);
  }
  EXPECT_TRUE(sink.texts.empty());
}

// The fields' readers report a refused text once: the parser's messages (the cause) first,
// then the field's own message, each on a line of its own, so that one box holds both. An
// accepted text reports nothing.
TEST_F(SceneParser, AFieldRefusalIsReportedOnceWithItsCauseFirst) {
  const char* const field = "Vektor m liefert eine ungültige Zahl!";
  struct FieldCase {
    const char* text;
    int result;
    std::vector<std::string> reported;
  } cases[] = {
      {"1;2;3", 1, {}},
      {"@1;2;3", 2, {}},
      {"1/0;0;0", 0, {std::string(kDiv) + "\n" + field}},
      {"1/0;2*-3;0", 0, {std::string(kDiv) + "\n" + kBad + "\n" + field}},
      {"1;2", 0, {std::string(kLong) + "\n" + field}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.text);
    sink.texts.clear();
    vector v(9, 9, 9);
    EXPECT_EQ(expr_vector_field(&v, c.text, field), c.result);
    EXPECT_EQ(sink.texts, c.reported);
    if (c.result == 0) EXPECT_EQ(v.x, 9.0f);
    sink.texts.clear();
    float x = 9, y = 9, z = 9, w = 9;
    const std::string text4 = std::string(c.text) + ";1";
    EXPECT_EQ(expr_vector4d_field(&x, &y, &z, &w, text4.c_str(), field), c.result);
    EXPECT_EQ(sink.texts, c.reported);
    if (c.result == 0) EXPECT_EQ(x, 9.0f);
  }
}

TEST_F(SceneParser, EachPartIsOnlyItsOwnText) {
  vector v;
  ASSERT_EQ(expr_vector(&v, "12.5;0;0"), 1);
  // Text left over from the longer "12.5" would show here, for example as 32.5.
  ASSERT_EQ(expr_vector(&v, "3;0;0"), 1);
  EXPECT_EQ(v.x, 3.0f);
}

TEST_F(SceneParser, LengthLimits) {
  const std::string p149 = "1" + std::string(148, ' ');
  const std::string p150 = "1" + std::string(149, ' ');
  vector v;
  // 149 + 1 + 149 + 1 + 150 = 450: the last part may have 150 characters, the earlier ones only
  // 149.
  std::string ok = p149 + ";" + p149 + ";" + p150;  // 450 characters
  ASSERT_EQ(ok.size(), 450u);
  EXPECT_EQ(expr_vector(&v, ok.c_str()), 1);
  EXPECT_EQ(expr_vector(&v, (ok + " ").c_str()), 0);  // 451
  EXPECT_EQ(expr_vector(&v, (p150 + ";1;1").c_str()), 0);          // x part of 150
  EXPECT_EQ(expr_vector(&v, ("1;" + p150 + ";1").c_str()), 0);     // y part of 150
  EXPECT_EQ(expr_vector(&v, ("1;1;" + p150 + " ").c_str()), 0);    // z part of 151
  EXPECT_EQ(expr_vector(&v, ("@" + p149 + ";1;1").c_str()), 2);    // "@" is not in the part
  // Four messages for the four refused texts; the two accepted ones add none.
  EXPECT_EQ(sink.texts, std::vector<std::string>(4, kLong));

  float x, y, z, w;
  std::string ok4 = p149 + ";" + p149 + ";" + p149 + ";" + p150;  // 600 characters
  ASSERT_EQ(ok4.size(), 600u);
  EXPECT_EQ(expr_vector4d(&x, &y, &z, &w, ok4.c_str()), 1);
  EXPECT_EQ(expr_vector4d(&x, &y, &z, &w, (ok4 + " ").c_str()), 0);
}

TEST_F(SceneParser, FourValues) {
  float x = 9, y = 9, z = 9, w = 9;
  EXPECT_EQ(expr_vector4d(&x, &y, &z, &w, "1;2;3;1.2"), 1);
  EXPECT_FLOAT_EQ(x, 1);
  EXPECT_FLOAT_EQ(y, 2);
  EXPECT_FLOAT_EQ(z, 3);
  EXPECT_FLOAT_EQ(w, 1.2f);
  EXPECT_EQ(expr_vector4d(&x, &y, &z, &w, "@1;2;3;4"), 2);
  // Three parts are too few here, and the refusal uses the same message as a text that is too
  // long.
  EXPECT_EQ(expr_vector4d(&x, &y, &z, &w, "5;6;7"), 0);
  EXPECT_EQ(x, 1.0f);  // unchanged
  EXPECT_EQ(sink.texts, std::vector<std::string>{kLong});
}

TEST_F(SceneParser, UnknownCodeAndPlainNumbers) {
  error(7);
  EXPECT_EQ(sink.texts, std::vector<std::string>{"Parsing: Unbekannter Fehler!"});
  float f = 0;
  EXPECT_TRUE(read_number(" 0.25", &f));
  EXPECT_EQ(f, 0.25f);
  EXPECT_FALSE(read_number("x", &f));
  EXPECT_FALSE(read_number("inf", &f));
}

}  // namespace
