// Tests of the attribute record lists and the camera list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fakes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"

namespace {

using SceneRecords = SceneTest;

// The tests using this look only at names and numbers, so all other values are fixed.
void add_pattern(const char* name) {
  ank_muster(name, 1, 0, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1);
}

// Joins number and name of each record, as in "1a 2c ", so one comparison covers order and
// numbering together.
std::string pattern_names() {
  std::string s;
  for (muster* m = mustanf; m; m = m->next) s += std::to_string(m->nr) + m->name + " ";
  return s;
}

TEST_F(SceneRecords, LightNumbersCountFromOne) {
  EXPECT_EQ(ank_lichtquelle(1, 1, 1, 1, 0, 0, 0), 1u);
  EXPECT_EQ(ank_lichtquelle(1, 1, 1, 1, 0, 0, 0), 2u);
  EXPECT_EQ(ank_lichtquelle(1, 1, 1, 1, 0, 0, 0), 3u);
  // Each list counts for itself: the first spotlight is 1 although three light sources exist.
  EXPECT_EQ(ank_strahler(1, 1, 1, 1, {}, {}, 1), 1u);
  EXPECT_EQ(ank_lichtpoly(1, 1, 1, 1, 1, 1, 1, {}, {}, {}, {}), 1u);
}

// Takes a record from the middle, then the head, then the tail. Those behind it move up: c goes
// from 3 to 2 and then to 1.
TEST_F(SceneRecords, RemovingRenumbers) {
  for (const char* n : {"a", "b", "c", "d", "e"}) add_pattern(n);
  EXPECT_TRUE(entf_muster(2));
  EXPECT_EQ(pattern_names(), "1a 2c 3d 4e ");
  EXPECT_TRUE(entf_muster(1));
  EXPECT_EQ(pattern_names(), "1c 2d 3e ");
  EXPECT_TRUE(entf_muster(3));
  EXPECT_EQ(pattern_names(), "1c 2d ");
}

TEST_F(SceneRecords, AppendingAfterRemovalsKeepsOrderAndNumbers) {
  // Appending goes behind the last record whatever was removed before: the last one, the
  // only one, or a list emptied and started again.
  struct Step {
    const char* op;  // "+x" appends pattern x, "-n" removes number n
    const char* names;
  } steps[] = {{"+a", "1a "}, {"+b", "1a 2b "}, {"-2", "1a "},    {"+c", "1a 2c "},
               {"-1", "1c "}, {"-1", ""},       {"+d", "1d "},    {"+e", "1d 2e "},
               {"-1", "1e "}, {"+f", "1e 2f "}, {"-2", "1e "},    {"+g", "1e 2g "}};
  for (const Step& st : steps) {
    if (st.op[0] == '+')
      add_pattern(st.op + 1);
    else
      EXPECT_TRUE(entf_muster(std::strtoul(st.op + 1, nullptr, 10))) << st.op;
    EXPECT_EQ(pattern_names(), st.names) << "after " << st.op;
  }
  // A head replaced from outside (the list swapped for an empty one) is noticed.
  aktuelle_szene.records.must.clear();
  add_pattern("h");
  EXPECT_EQ(pattern_names(), "1h ");
}

// Numbers as a cover or the background may hold them, those of a damaged file included: after
// texture 2 of four goes, a reference to it names none, later ones move down with their
// records, earlier ones, none, a negative number and a missing one stay none or move as the
// record behind them would. Expected values by hand.
TEST_F(SceneRecords, RemovingRewiresTheReferencesToTheList) {
  for (const char* n : {"a", "b", "c", "d"}) ank_texturen(1, "x.gif", n);
  struct Ref {
    int held, after;
  } refs[] = {{0, 0}, {1, 1}, {2, 0}, {3, 2}, {4, 3}, {-1, -1}, {9, 8}};
  for (const Ref& r : refs) ank_cover(0, 1, 0, 1, 0, 0, 1, r.held, 0, 0, 0, 0, 0, 0, 0, 0);
  BackgDialog.himmel.texture = 2;
  BackgDialog.boden.texture = 4;
  EXPECT_TRUE(entf_texturen(2));
  const cover* c = coveranf;
  for (const Ref& r : refs) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->textM, r.after) << "held " << r.held;
    c = c->next;
  }
  EXPECT_EQ(BackgDialog.himmel.texture, 0);
  EXPECT_EQ(BackgDialog.boden.texture, 3);
  // A record that nothing names leaves every number as it was.
  ank_muster("m", 1, 0, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1);
  EXPECT_TRUE(entf_muster(1));
  EXPECT_EQ(coveranf->next->next->next->textM, 2);
}

TEST_F(SceneRecords, RemovingAMissingNumberChangesNothing) {
  EXPECT_FALSE(entf_cover(1));  // empty list
  for (const char* n : {"a", "b"}) add_pattern(n);
  // The cursor is put on the record removed below. It must become null there, or it would point at
  // a freed record.
  mustx = mustanf->next;
  // 3 is one past the end and 0 lies before the first number.
  EXPECT_FALSE(entf_muster(3));
  EXPECT_FALSE(entf_muster(0));
  EXPECT_EQ(pattern_names(), "1a 2b ");
  EXPECT_TRUE(entf_muster(2));
  EXPECT_EQ(mustx, nullptr);  // the removed record was the cursor's
  EXPECT_TRUE(entf_muster(1));
  EXPECT_EQ(mustanf, nullptr);
}

TEST_F(SceneRecords, TextureArgumentOrderAndPatternColourOrder) {
  ank_texturen(0.5f, "bild.gif", "Holz");
  EXPECT_STREQ(textanf->name, "Holz");
  EXPECT_STREQ(textanf->bildname, "bild.gif");
  EXPECT_EQ(textanf->sicht, 0.5f);
  // The three colour arguments are red, blue, green, in that order; distinct values show it.
  ank_muster("m", 1.0f, 0.2f, 0.5f, 0, 0, 0, 0, 1, 0, 0, 0);
  EXPECT_EQ(mustanf->red1, 1.0f);
  EXPECT_EQ(mustanf->blue1, 0.2f);
  EXPECT_EQ(mustanf->green1, 0.5f);
}

// 255 characters are kept, the longest name that name_ok accepts.
TEST_F(SceneRecords, OverlongNamesAreCut) {
  std::string longname(400, 'x');
  ank_texturen(1, longname.c_str(), longname.c_str());
  EXPECT_EQ(std::strlen(textanf->name), 255u);
  EXPECT_EQ(std::strlen(textanf->bildname), 255u);
}

// A name must be one non-empty word, since the reader rejects a name line with a blank in it.
TEST(SceneNames, WhatTheFileCanHold) {
  EXPECT_TRUE(name_ok("Holz_1.gif"));
  EXPECT_TRUE(name_ok(std::string(255, 'a').c_str()));
  EXPECT_FALSE(name_ok(std::string(256, 'a').c_str()));
  EXPECT_FALSE(name_ok(""));
  EXPECT_FALSE(name_ok(nullptr));
  EXPECT_FALSE(name_ok("mein bild"));
  EXPECT_FALSE(name_ok("tab\there"));
}

// Freeing by recursion would take one stack frame for each record.
TEST_F(SceneRecords, LongListsAreFreedWithoutRecursion) {
  for (int i = 0; i < 300000; ++i) ank_kamera({}, {}, 1);
  for (int i = 0; i < 3000; ++i) add_pattern("p");  // appending walks the list: keep it short
  aktuelle_szene.records.clear();
  EXPECT_EQ(kameraliste, nullptr);
  EXPECT_EQ(mustanf, nullptr);
}

TEST_F(SceneRecords, CamerasAppendBehindTheCursor) {
  Kamera_init(1.5f, 12);
  ank_kamera({0, 0, -1}, {}, 1);
  ank_kamera({0.05f, 0, -0.9f}, {}, 2);
  float m;
  unsigned long n;
  kameral* head;
  Kamera_get(&m, &n, &head);
  EXPECT_EQ(m, 1.5f);
  EXPECT_EQ(n, 12u);
  ASSERT_NE(head, nullptr);
  ASSERT_NE(head->next, nullptr);
  EXPECT_EQ(head->next->wert, 2.0f);
  // The cursor is the last record itself, so the next camera goes behind it without a walk through
  // the list.
  EXPECT_EQ(kameralistex, head->next);
  // Setting new values also empties the list.
  Kamera_init(2, 3);
  EXPECT_EQ(kameraliste, nullptr);
}

}  // namespace
