// Tests of cutting texts at character boundaries: every byte position inside characters of one to four bytes.
#include "base/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Cut, NeverInsideACharacter) {
  // "a" (1 byte), "ä" (2), "€" (3), "𝄞" (4), then "b": the characters start at 0, 1, 3, 6, 10.
  const std::string text = "a\xC3\xA4\xE2\x82\xAC\xF0\x9D\x84\x9E" "b";
  ASSERT_EQ(text.size(), 11u);
  struct Case {
    std::size_t limit, want;
  } cases[] = {
      {0, 0},  {1, 1},                      // before and after "a"
      {2, 1},  {3, 3},                      // inside and after "ä"
      {4, 3},  {5, 3},  {6, 6},             // inside and after "€"
      {7, 6},  {8, 6},  {9, 6},  {10, 10},  // inside and after the clef
      {11, 11}, {12, 11}, {1000, 11},       // the whole text
  };
  for (const Case& c : cases) {
    EXPECT_EQ(base::utf8_prefix(text, c.limit), c.want) << "limit " << c.limit;
    EXPECT_EQ(base::utf8_cut(text, c.limit), text.substr(0, c.want)) << "limit " << c.limit;
  }
  EXPECT_EQ(base::utf8_prefix("", 0), 0u);
  EXPECT_EQ(base::utf8_prefix("", 5), 0u);
}

// A text of continuation bytes only (no valid start) is cut to nothing rather than read past.
TEST(Utf8Cut, StraysFromBrokenTextGiveAnEmptyCut) {
  const std::string strays(8, '\x80');
  EXPECT_EQ(base::utf8_prefix(strays, 4), 0u);
  EXPECT_EQ(base::utf8_prefix(strays, 8), 8u);  // no cut needed, nothing taken away
}

}  // namespace
