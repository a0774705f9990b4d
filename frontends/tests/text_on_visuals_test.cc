// Rastel, Soltra and quick started as their main() starts them, on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: menu, button and field labels read as text from the screen, not as bars.
#include <gtest/gtest.h>

#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"

#include <Xm/RowColumn.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "frontends/frontend.h"
#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"

namespace {

using namespace velmo::test;

// One front end: its program name, application class, window builder and
// the labels read back (widget names below the shell; "Vorgabe" is the
// label of the option menu of that name).
struct FrontEnd {
  const char* name;
  const char* app_class;
  void (*build)(Widget);
  std::vector<std::string> labels;  // widget name; the text from the resource file in the comment
};

const FrontEnd kFrontEnds[] = {
    // "Starten", "Schnellstart", "Kamera:", "Bild:", "Methode:", "Anti-Alias:", "Größe:"
    {"Rastel", "XMRastel", rastel::build_window,
     {"Starte", "QStart", "Kamera:", "Bild:", "Methode:", "Anti-Alias:", "Vorgabe"}},
    // "Ende", "Hilfe", "Berechnen", the weekday line
    {"Soltra", "XMSoltra", soltra::build_window, {"*menubar.Ende", "*menubar.Hilfe", "OK", "weekday"}},
    // "Ende", "Handbücher", "Modellierer", "Bildschoner"
    {"quick", "Quick", quick::build_window, {"*menubar.Ende", "XMan", "CAD", "Schoner"}},
};

void PrintTo(const FrontEnd& f, std::ostream* os) { *os << f.name; }

Widget label_widget(Widget top, const std::string& name) {
  if (name == "Vorgabe") {
    Widget option = find_widget(top, "Vorgabe");
    return option ? XmOptionLabelGadget(option) : nullptr;
  }
  if (name == "weekday") return soltra::WLabel1;
  return find_widget(top, name);
}

// The child's part: the program's own start-up, its window on the screen,
// one report line per label.
int measure(const FrontEnd& f) {
  std::string arg0 = f.name;
  char* argv[] = {arg0.data(), nullptr};
  int argc = 1;
  frontend::Application a = frontend::open_application(f.app_class, argc, argv);
  f.build(a.top);
  XtRealizeWidget(a.top);
  Display* d = XtDisplay(a.top);
  const bool shown = process_until(a.app, [&] {
    XWindowAttributes at;
    return XGetWindowAttributes(d, XtWindow(a.top), &at) && at.map_state == IsViewable;
  });
  if (!shown) return 3;
  for (int i = 0; i < 3; ++i) {
    XSync(d, False);
    process_pending(a.app);
  }
  for (const std::string& name : f.labels) {
    std::optional<LabelPixels> p = read_label(label_widget(a.top, name));
    if (p) std::fputs(report_line(name, *p).c_str(), stdout);
  }
  return 0;
}

class FrontEndText : public ::testing::TestWithParam<FrontEnd> {};

TEST_P(FrontEndText, LabelsReadOnEveryDepthAlike) {
  const FrontEnd& f = GetParam();
  std::map<int, std::map<std::string, LabelPixels>> by_depth;
  for (int depth : kDisplayDepths) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    RunResult r = run_on_server(depth, [&] { return measure(f); });
    ASSERT_EQ(r.exit_code, 0) << r.err;
    by_depth[depth] = parse_report(r.out);
    for (const std::string& name : f.labels) {
      ASSERT_EQ(by_depth[depth].count(name), 1u) << name << " not on the screen\n" << r.out << r.err;
      EXPECT_TRUE(readable(by_depth[depth][name])) << name;
    }
  }
  // The same text has about as many glyph pixels on every visual (sharp
  // glyphs on PseudoColor, smoothed ones on TrueColor).
  for (const std::string& name : f.labels) {
    const int g8 = by_depth[kPseudoColorDepth][name].glyph;
    const int g24 = by_depth[kTrueColorDepth][name].glyph;
    EXPECT_GT(4 * g8, 3 * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
    EXPECT_LT(3 * g8, 4 * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FrontEndText, ::testing::ValuesIn(kFrontEnds),
                         [](const ::testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

}  // namespace
