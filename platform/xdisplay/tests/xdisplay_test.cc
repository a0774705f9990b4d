// The display helpers on servers of depth 8, 16 and 24: the text path each gets, one screen colour through its changes, and UTF-8 decoding for core fonts.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "platform/xdisplay/colour.h"
#include "platform/xdisplay/text.h"
#include "tests/support/screen_text.h"
#include "tests/support/xvfb.h"

namespace {

using namespace velmo::test;

struct Utf8Case {
  const char* name;
  std::string text;
  std::u16string chars;
};

void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.name; }

class Utf8 : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8, DecodesToCodePoints) { EXPECT_EQ(xdisplay::utf8_to_ucs2(GetParam().text), GetParam().chars); }

// Code points by hand from the Unicode tables: ö U+00F6, ß U+00DF, € U+20AC.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8,
    ::testing::Values(Utf8Case{"plain", "Ende", u"Ende"}, Utf8Case{"umlauts", "Öffnen, Größe", u"\u00d6ffnen, Gr\u00f6\u00dfe"},
                      Utf8Case{"three_bytes", "5 \xe2\x82\xac", u"5 \u20ac"},
                      Utf8Case{"beyond_16_bits", "a\xf0\x9f\x98\x80", u"a\ufffd"},
                      Utf8Case{"cut_off", "gr\xc3", u"gr\ufffd"}, Utf8Case{"stray_continuation", "\x80x", u"\ufffdx"},
                      Utf8Case{"overlong", "\xc0\xaf", u"\ufffd"}, Utf8Case{"surrogate", "\xed\xa0\x80", u"\ufffd"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

class OnDepth : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<XvfbServer>(GetParam());
    ASSERT_TRUE(server_->ok()) << server_->error();
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    if (display_) XCloseDisplay(display_);
    server_.reset();
  }
  std::unique_ptr<XvfbServer> server_;
  Display* display_ = nullptr;
};

TEST_P(OnDepth, TextPathIsCoreOnlyWhereRenderFillsGlyphBoxes) {
  // Xvfb's Render reads the colours a PseudoColor client allocated as black
  // (its copy of the map is not kept up to date): there the core path.
  const bool pseudo = GetParam() == kPseudoColorDepth;
  EXPECT_EQ(xdisplay::render_composites_through_masks(display_), !pseudo);
  EXPECT_EQ(xdisplay::choose_text_path(display_), pseudo ? xdisplay::TextPath::core : xdisplay::TextPath::render);
}

TEST_P(OnDepth, ScreenColourFollowsEachColour) {
  const int screen = DefaultScreen(display_);
  Visual* visual = DefaultVisual(display_, screen);
  const Colormap cmap = DefaultColormap(display_, screen);
  const bool writable = GetParam() == kPseudoColorDepth;
  EXPECT_EQ(xdisplay::default_cells(display_), writable ? xdisplay::Cells::writable : xdisplay::Cells::shared);

  xdisplay::ScreenColour c;
  ASSERT_TRUE(c.open(display_, cmap, visual));
  EXPECT_EQ(c.holds(), writable) << "a cell is taken at once; a shared colour at the first colour";
  const unsigned long cell = c.pixel();
  // Pure red, then pure blue: each a pixel of its own on TrueColor, the
  // same cell recoloured on PseudoColor.
  EXPECT_EQ(c.set({65535, 0, 0}), !writable);
  const unsigned long red = c.pixel();
  EXPECT_EQ(c.set({0, 0, 65535}), !writable);
  const unsigned long blue = c.pixel();
  if (writable) {
    EXPECT_EQ(red, cell);
    EXPECT_EQ(blue, cell);
  } else {
    EXPECT_EQ(red, visual->red_mask);
    EXPECT_EQ(blue, visual->blue_mask);
  }
  XColor shown{};
  shown.pixel = c.pixel();
  XQueryColor(display_, cmap, &shown);
  EXPECT_EQ(shown.red >> 8, 0);
  EXPECT_EQ(shown.blue >> 8, 255);
  // The same colour again changes no pixel.
  EXPECT_FALSE(c.set({0, 0, 65535}));
  c.release();
  EXPECT_FALSE(c.holds());
  EXPECT_FALSE(c.set({0, 0, 0})) << "nothing is shown after the release";
}

class OnPseudoColor : public XvfbTest<kPseudoColorDepth> {};

TEST_F(OnPseudoColor, ReleasedCellsCanBeHadAgain) {
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const int screen = DefaultScreen(d);
  // More openings in a row than the map has cells, each released: the map
  // never runs out.
  for (int i = 0; i < 600; ++i) {
    xdisplay::ScreenColour c;
    ASSERT_TRUE(c.open(d, DefaultColormap(d, screen), DefaultVisual(d, screen))) << i;
    c.set({0x1000, 0x2000, static_cast<unsigned short>(i)});
    c.release();
  }
  XCloseDisplay(d);
}

INSTANTIATE_TEST_SUITE_P(Depths, OnDepth, ::testing::ValuesIn(kDisplayDepths),
                         [](const ::testing::TestParamInfo<int>& info) { return "depth" + std::to_string(info.param); });

}  // namespace
