// The message window of show and Trevik on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: its German text, umlaut included, is drawn one glyph per character.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "picture/window/picture_window.h"
#include "tests/support/child.h"
#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

namespace {

using namespace velmo::test;

struct Case {
  const char* program;  // "show" or "Trevik"
  int depth;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.program << " at depth " << c.depth; }

// Message 2 with a file name: "In <where>: bild.rp kann nicht geöffnet werden".
constexpr const char* kWhere = "initWindow";
constexpr const char* kFile = "bild.rp";
const std::string kMessage = std::string("In ") + kWhere + ": " + kFile + " kann nicht geöffnet werden";

// Characters as a reader counts them (ö is one).
int characters(const std::string& utf8) {
  int n = 0;
  for (unsigned char c : utf8) n += (c & 0xc0) != 0x80;
  return n;
}

class MessageWindow : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<XvfbServer>(GetParam().depth);
    ASSERT_TRUE(server_->ok()) << server_->error();
  }
  void TearDown() override { server_.reset(); }
  std::unique_ptr<XvfbServer> server_;
};

TEST_P(MessageWindow, ShowsTheTextWithItsUmlautAsOneGlyphPerCharacter) {
  const Case c = GetParam();
  // The program's window, then its message window, which waits for a click
  // (the child is ended by its pid when the test is done with it).
  ChildProcess program([&] {
    picture::PictureWindow pw(std::string(c.program) == "show" ? picture::show_variant(0, nullptr)
                                                               : picture::trevik_variant());
    if (!pw.initw(32, 32)) return 2;
    pw.error(2, kWhere, kFile);
    return 0;
  });
  ASSERT_TRUE(program.started());
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  const Window w = find_window(d, "Error");
  ASSERT_NE(w, 0u) << "no message window";

  // The server's fixed font has cells of one width: the text is that many
  // cells long, one per character. Drawn byte by byte in a Latin-1 font,
  // the two bytes of "ö" would take two cells.
  XFontStruct* fixed = XLoadQueryFont(d, "fixed");
  ASSERT_NE(fixed, nullptr);
  const int cell = fixed->max_bounds.width;
  XFreeFont(d, fixed);
  const int expected = characters(kMessage) * cell;

  const RgbImage::Pixel black{0, 0, 0};
  std::optional<std::pair<int, int>> ink;
  RgbImage shot;
  velmo::test::wait_until([&] {  // until the text is drawn
    if (std::optional<RgbImage> s = screenshot(d, w)) {
      shot = *s;
      ink = ink_columns(shot, black, 0, 20, shot.width, 50);
    }
    return ink.has_value();
  });
  ASSERT_TRUE(ink.has_value()) << "no text in the message window";
  const int drawn = ink->second - ink->first + 1;
  EXPECT_EQ(ink->first / cell, 10 / cell) << "the text starts at x = 10";
  EXPECT_LE(drawn, expected) << "more glyphs than characters";
  EXPECT_GT(drawn, expected - cell) << "fewer glyphs than characters";
  EXPECT_EQ(shot.width, expected + 20) << "the window is as wide as the text and its margins";
  XCloseDisplay(d);
}

INSTANTIATE_TEST_SUITE_P(Programs, MessageWindow,
                         ::testing::Values(Case{"show", 8}, Case{"show", 16}, Case{"show", 24}, Case{"Trevik", 8},
                                           Case{"Trevik", 16}, Case{"Trevik", 24}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.program) + "_depth" + std::to_string(info.param.depth);
                         });

}  // namespace
