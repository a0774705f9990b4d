// Reading labels and lines of text back from the screen, and test bodies on a server of their own depth.
#include "tests/support/screen_text.h"

#include <Xm/LabelGP.h>
#include <Xm/LabelP.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <sstream>

#include "tests/support/child.h"

namespace velmo::test {
namespace {

// A pixel counts as background when every channel is this close to the
// background colour: a 16-bit visual keeps 5 or 6 bits per channel.
constexpr int kBackgroundTolerance = 8;

// Xlib gives each channel in 16 bits and the upper byte is kept, so 0x8000 becomes 128.
RgbImage::Pixel rgb_of(Display* display, Colormap cmap, Pixel pixel) {
  XColor c{};
  c.pixel = pixel;
  XQueryColor(display, cmap, &c);
  return {static_cast<std::uint8_t>(c.red >> 8), static_cast<std::uint8_t>(c.green >> 8),
          static_cast<std::uint8_t>(c.blue >> 8)};
}

// The square of the distance is enough, since count_box only compares two of them.
int distance2(RgbImage::Pixel a, RgbImage::Pixel b) {
  const int r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b;
  return r * r + g * g + bl * bl;
}

bool close_to(RgbImage::Pixel a, RgbImage::Pixel b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

namespace {

// Counts the box (x0, y0, width × height) of holder's window as glyph and
// background pixels against the foreground and background of w.
std::optional<LabelPixels> count_box(Widget w, Widget holder, int x0, int y0, int width, int height) {
  // Returns nothing when the box cannot be measured at all, which callers can tell from a box
  // measured without finding text.
  if (!XtIsRealized(holder) || width <= 0 || height <= 0) return std::nullopt;
  Display* display = XtDisplay(holder);
  Pixel fg = 0, bg = 0;
  XtVaGetValues(w, XmNforeground, &fg, XmNbackground, &bg, nullptr);
  Colormap cmap = 0;
  // The colormap comes from holder because a gadget has no window and no colormap of its own.
  XtVaGetValues(holder, XmNcolormap, &cmap, nullptr);
  const RgbImage::Pixel text = rgb_of(display, cmap, fg);
  const RgbImage::Pixel ground = rgb_of(display, cmap, bg);
  std::optional<RgbImage> shot = screenshot(display, XtWindow(holder));
  if (!shot) return std::nullopt;
  // A box reaching outside the picture is refused, not clipped: a count of part of a label would
  // pass for the whole, and at() would be asked for pixels beyond the edge.
  if (x0 < 0 || y0 < 0 || x0 + width > shot->width || y0 + height > shot->height) return std::nullopt;
  LabelPixels p;
  p.width = width;
  p.height = height;
  for (int y = y0; y < y0 + height; ++y)
    for (int x = x0; x < x0 + width; ++x) {
      const RgbImage::Pixel px = shot->at(x, y);
      // Background is tested first, and a pixel in between counts as glyph only when it is
      // strictly nearer the text colour. With black on white, grey 250 is background, grey 100 is
      // glyph and grey 200 is neither. Where both colours are the same, no pixel can be glyph.
      if (close_to(px, ground, kBackgroundTolerance))
        ++p.background;
      else if (distance2(px, text) < distance2(px, ground))
        ++p.glyph;
    }
  return p;
}

}  // namespace

// Handles label widgets, label gadgets and their subclasses such as push buttons; any other widget
// gives nothing.
std::optional<LabelPixels> read_label(Widget w) {
  if (!w) return std::nullopt;
  XRectangle box{};
  Widget holder = w;  // the widget whose window shows the text
  int ox = 0, oy = 0;
  if (XmIsGadget(w) && XmIsLabelGadget(w)) {
    // A gadget draws in its parent's window, so the parent is photographed and the box is shifted
    // by the gadget's position there.
    box = LabG_TextRect(w);
    holder = XtParent(w);
    ox = XtX(w);
    oy = XtY(w);
  } else if (XmIsLabel(w)) {
    box = reinterpret_cast<XmLabelWidget>(w)->label.TextRect;
  } else {
    return std::nullopt;
  }
  return count_box(w, holder, ox + box.x, oy + box.y, box.width, box.height);
}

std::optional<LabelPixels> read_text(Widget w) {
  if (!w || !(XmIsTextField(w) || XmIsText(w))) return std::nullopt;
  Dimension highlight = 0, shadow = 0, margin_w = 0, margin_h = 0;
  XtVaGetValues(w, XmNhighlightThickness, &highlight, XmNshadowThickness, &shadow, XmNmarginWidth, &margin_w,
                XmNmarginHeight, &margin_h, nullptr);
  // The text area starts inside highlight, shadow and margin: 2, 2 and 5 make an inset of 9, so a
  // field 200 wide leaves 182. A field too small for its insets gets a size of zero or less, which
  // count_box refuses.
  const int ix = highlight + shadow + margin_w, iy = highlight + shadow + margin_h;
  return count_box(w, w, ix, iy, int(XtWidth(w)) - 2 * ix, int(XtHeight(w)) - 2 * iy);
}

::testing::AssertionResult readable(const LabelPixels& p, int min_glyphs, double max_share) {
  std::ostringstream why;
  why << p.width << "x" << p.height << " box, " << p.glyph << " glyph and " << p.background
      << " background pixels";
  if (p.total() == 0) return ::testing::AssertionFailure() << "no text box";
  if (p.glyph < min_glyphs) return ::testing::AssertionFailure() << "no text drawn: " << why.str();
  if (p.glyph_share() > max_share)
    return ::testing::AssertionFailure() << "text colour covers " << int(100 * p.glyph_share())
                                         << "% of the box (a bar, not glyphs): " << why.str();
  // At least a quarter of the box must be background, which also catches a box filled with some
  // third colour.
  if (p.background * 4 < p.total())
    return ::testing::AssertionFailure() << "too little background: " << why.str();
  return ::testing::AssertionSuccess() << why.str();
}

// The name must hold no blank, since parse_report splits the line at white space.
std::string report_line(const std::string& name, const LabelPixels& p) {
  std::ostringstream s;
  s << name << ' ' << p.glyph << ' ' << p.background << ' ' << p.width << ' ' << p.height << '\n';
  return s.str();
}

// Lines that are not a name and four numbers are skipped, so other output may stand between the
// reports. A name reported twice keeps its last values.
std::map<std::string, LabelPixels> parse_report(const std::string& text) {
  std::map<std::string, LabelPixels> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream l(line);
    std::string name;
    LabelPixels p;
    if (l >> name >> p.glyph >> p.background >> p.width >> p.height) out[name] = p;
  }
  return out;
}

RunResult run_on_server(int depth, const std::function<int()>& body, std::chrono::milliseconds timeout) {
  return run_on_server(XvfbScreen{depth}, body, timeout);
}

// The server is started inside the child, so body finds its display there and the test's own
// process is left alone. The exit code is what body returns, or 125 when the server did not start.
RunResult run_on_server(const XvfbScreen& screen, const std::function<int()>& body,
                        std::chrono::milliseconds timeout) {
  ChildProcess child([&]() -> int {
    XvfbServer server(screen);
    if (!server.ok()) {
      std::fprintf(stderr, "%s\n", server.error().c_str());
      return 125;
    }
    const int code = body();
    // Writes out what body has printed before the server is taken down.
    std::fflush(nullptr);
    server.stop();
    return code;
  });
  return child.wait(timeout);
}

// Gives the first and last column holding the exact ink colour; columns between them may hold
// none. Ink in columns 12, 13 and 20 gives 12 and 20. x1 and y1 are exclusive, and the area is
// clipped to the image.
std::optional<std::pair<int, int>> ink_columns(const RgbImage& image, RgbImage::Pixel ink, int x0, int y0,
                                               int x1, int y1) {
  std::optional<std::pair<int, int>> run;
  for (int x = std::max(0, x0); x < std::min(x1, image.width); ++x)
    for (int y = std::max(0, y0); y < std::min(y1, image.height); ++y)
      if (image.at(x, y) == ink) {
        if (!run) run = std::make_pair(x, x);
        run->second = x;
        break;
      }
  return run;
}

void report_text(const std::string& name, const std::string& text) {
  std::string line = text;
  // Each report must stay on one line for parse_texts, which does not turn the two characters back
  // into a line end.
  for (size_t i = 0; (i = line.find('\n', i)) != std::string::npos;) line.replace(i, 1, "\\n");
  std::fprintf(stderr, "text %s=%s\n", name.c_str(), line.c_str());
}

std::map<std::string, std::string> parse_texts(const std::string& err) {
  std::map<std::string, std::string> out;
  std::istringstream in(err);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("text ", 0) != 0) continue;
    const size_t eq = line.find('=');
    // Splits at the first equals sign, so the text may hold more of them but the name none: "text
    // title=a=b" gives title the text "a=b".
    if (eq != std::string::npos) out[line.substr(5, eq - 5)] = line.substr(eq + 1);
  }
  return out;
}

// measure runs once per depth in a fresh child. It must write report_line's lines to standard
// output and report_text's to standard error, and return 0.
void expect_texts_read_alike(const std::vector<ScreenText>& texts, const std::function<int()>& measure) {
  std::map<int, std::map<std::string, LabelPixels>> by_depth;
  for (int depth : kDisplayDepths) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    RunResult r = run_on_server(depth, measure);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    by_depth[depth] = parse_report(r.out);
    const std::map<std::string, std::string> shown = parse_texts(r.err);
    for (const ScreenText& t : texts) {
      // Checked before the entry is used, because operator[] would quietly add an empty one for a
      // missing name.
      ASSERT_EQ(by_depth[depth].count(t.name), 1u) << t.name << " not on the screen\n" << r.out << r.err;
      // A field's text area is wide and its text short: more glyph pixels
      // than an idle cursor has, in the field's own text colour.
      EXPECT_TRUE(readable(by_depth[depth][t.name], t.field ? 25 : 8)) << t.name;
      ASSERT_EQ(shown.count(t.name), 1u) << t.name;
      // An empty expected text leaves the content unchecked; the name must still have been
      // reported.
      if (!t.text.empty()) {
        EXPECT_EQ(shown.at(t.name), t.text) << t.name;
      }
    }
  }
  // The same text has about as many glyph pixels on every visual (sharp
  // glyphs on PseudoColor, smoothed ones on TrueColor).
  for (const ScreenText& t : texts) {
    const std::string& name = t.name;
    const int g8 = by_depth[kPseudoColorDepth][name].glyph;
    const int g24 = by_depth[kTrueColorDepth][name].glyph;
    // Text fields draw with a core font where the labels' path draws with
    // Xft's core drawing (8-bit): the same text, in another face.
    const int a = t.field ? 1 : 3, b = t.field ? 2 : 4;
    // Multiplying crosswise compares the ratio without fractions. For 100 glyph pixels at depth
    // 24, a label needs 76 to 133 at depth 8 and a field 51 to 199.
    EXPECT_GT(b * g8, a * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
    EXPECT_LT(a * g8, b * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
  }
}

}  // namespace velmo::test
