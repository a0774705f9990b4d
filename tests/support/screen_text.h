// Reading text back from the screen: a label's text box or a text field's text area counted as glyph and background pixels, the ink of a line of core text, and test bodies run on a server of a chosen depth.
#pragma once

#include "tests/support/xvfb.h"

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/outside.h"
#include "tests/support/widgets.h"

namespace velmo::test {

// The depths every display test runs at: PseudoColor with writable cells,
// and TrueColor with 16 and 24 bits.
inline constexpr int kDisplayDepths[] = {kPseudoColorDepth, kTrueColor16Depth, kTrueColorDepth};

// What the text box of a label shows on the screen.
struct LabelPixels {
  int width = 0, height = 0;  // the label's text box (the string's extent)
  int glyph = 0;              // pixels nearer the label's text colour than its background
  int background = 0;         // pixels of the background colour (within the display's precision)
  int total() const { return width * height; }
  double glyph_share() const { return total() ? double(glyph) / total() : 0.0; }
};

// Reads the text box of a label, push button, toggle or cascade button
// (widget or gadget) from the screen: XGetImage of its window, compared with
// its own foreground and background colours. Empty when it is not on the
// screen or has no text box.
std::optional<LabelPixels> read_label(Widget w);

// Reads the text area of a text field or text widget (inside its highlight,
// shadow and margins) from the screen the same way. Empty when it is not on
// the screen.
std::optional<LabelPixels> read_text(Widget w);

// Readable text, as opposed to a bar or nothing: at least min_glyphs glyph
// pixels, at most max_share of the box in the text colour, and at least a
// quarter of it in the background colour.
::testing::AssertionResult readable(const LabelPixels& p, int min_glyphs = 8, double max_share = 0.4);

// A line "name glyph background width height" for a report, and the reading
// of one back (the parent of a child that measured).
std::string report_line(const std::string& name, const LabelPixels& p);
std::map<std::string, LabelPixels> parse_report(const std::string& text);

// A text that a child reads back from the screen: its name in the reports, the text it must
// show (empty: a text that changes, not compared), and whether it is a text field's text
// (read with read_text) rather than a label's (read_label).
struct ScreenText {
  std::string name;
  std::string text;
  bool field = false;
};

// The child's report of what a widget shows as text: "text NAME=TEXT" on standard error
// (line breaks as "\\n"); and the parent's reading of those lines, by name.
void report_text(const std::string& name, const std::string& text);
std::map<std::string, std::string> parse_texts(const std::string& err);

// Runs measure in a child on a server of each of kDisplayDepths (run_on_server) and checks
// every one of texts: reported on the screen (report_line) and readable there, its reported
// text (report_text) as given, and about as many glyph pixels at depth 8 as at depth 24.
void expect_texts_read_alike(const std::vector<ScreenText>& texts, const std::function<int()>& measure);

// Runs body in a forked child on a fresh Xvfb server of depth depth, which
// the child starts (DISPLAY set for it) and ends after body. What body writes
// on standard output and error comes back in the result; its return value is
// the exit code (125 when the server did not start). For tests that start a
// whole program in-process once per depth; body must not use assertions.
RunResult run_on_server(int depth, const std::function<int()>& body,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));
// The same on a screen of another size (or visual class).
RunResult run_on_server(const XvfbScreen& screen, const std::function<int()>& body,
                        std::chrono::milliseconds timeout = std::chrono::seconds(60));

// The columns of image between x0 and x1 (exclusive) in rows y0..y1
// (exclusive) holding a pixel of colour ink: first and last, or nothing.
std::optional<std::pair<int, int>> ink_columns(const RgbImage& image, RgbImage::Pixel ink, int x0, int y0,
                                               int x1, int y1);

}  // namespace velmo::test
