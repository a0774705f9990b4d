// Rastel, Soltra and quick started as their main() starts them, on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: menu, button and field labels and the text fields' texts read as text from the screen, not as bars or in a colour not their own.
#include <gtest/gtest.h>

#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"

#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "frontends/frontend.h"
#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"

namespace {

using namespace velmo::test;

// One front end: its program name, application class, window builder and
// the labels read back: widget names below the shell ("Vorgabe" is the
// label of the option menu of that name) with the texts the resource files
// give them (empty: a text that changes, not compared). Several widgets are
// named as their texts read: a label showing its name instead of the
// resource's text fails on the others.
struct Label {
  std::string name;
  std::string text;
  bool field = false;  // a text field's text, not a label
};
struct FrontEnd {
  const char* name;
  const char* app_class;
  void (*build)(Widget);
  std::vector<Label> labels;
};

const FrontEnd kFrontEnds[] = {
    {"Rastel", "XMRastel", rastel::build_window,
     {{"Starte", "Starten"}, {"QStart", "Schnellstart"}, {"Kamera:", "Kamera:"}, {"Bild:", "Bild:"},
      {"Methode:", "Methode:"}, {"Anti-Alias:", "Anti-Alias:"}, {"Vorgabe", "Größe:"},
      {"*bildstr", "200x200", true}, {"*scalestr", "1.00", true}}},
    {"Soltra", "XMSoltra", soltra::build_window,
     {{"*menubar.Ende", "Ende"}, {"*menubar.Hilfe", "Hilfe"}, {"OK", "Berechnen"}, {"weekday", ""},
      {"*datum", "", true}}},
    {"quick", "Quick", quick::build_window,
     {{"*menubar.Ende", "Ende"}, {"XMan", "Handbücher"}, {"CAD", "Modellierer"}, {"Schoner", "Bildschoner"}}},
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
  for (const Label& l : f.labels) {
    Widget w = label_widget(a.top, l.name);
    std::optional<LabelPixels> p = l.field ? read_text(w) : read_label(w);
    if (p) std::fputs(report_line(l.name, *p).c_str(), stdout);
    std::string text;
    if (l.field && w) {
      char* t = XmTextFieldGetString(w);
      text = t ? t : "";
      XtFree(t);
    } else {
      text = string_resource(w, XmNlabelString);
    }
    std::fprintf(stderr, "text %s=%s\n", l.name.c_str(), text.c_str());
  }
  return 0;
}

// The texts the child reported on standard error, by label name.
std::map<std::string, std::string> parse_texts(const std::string& err) {
  std::map<std::string, std::string> out;
  std::istringstream in(err);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("text ", 0) != 0) continue;
    const size_t eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(5, eq - 5)] = line.substr(eq + 1);
  }
  return out;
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
    const std::map<std::string, std::string> texts = parse_texts(r.err);
    for (const Label& l : f.labels) {
      ASSERT_EQ(by_depth[depth].count(l.name), 1u) << l.name << " not on the screen\n" << r.out << r.err;
      // A field's text area is wide and its text short: more glyph pixels
      // than an idle cursor has, in the field's own text colour.
      EXPECT_TRUE(readable(by_depth[depth][l.name], l.field ? 25 : 8)) << l.name;
      ASSERT_EQ(texts.count(l.name), 1u) << l.name;
      if (!l.text.empty()) {
        EXPECT_EQ(texts.at(l.name), l.text) << l.name;
      }
    }
  }
  // The same text has about as many glyph pixels on every visual (sharp
  // glyphs on PseudoColor, smoothed ones on TrueColor).
  for (const Label& l : f.labels) {
    const std::string& name = l.name;
    const int g8 = by_depth[kPseudoColorDepth][name].glyph;
    const int g24 = by_depth[kTrueColorDepth][name].glyph;
    // Text fields draw with a core font where the labels' path draws with
    // Xft's core drawing (8-bit): the same text, in another face.
    const int a = l.field ? 1 : 3, b = l.field ? 2 : 4;
    EXPECT_GT(b * g8, a * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
    EXPECT_LT(a * g8, b * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, FrontEndText, ::testing::ValuesIn(kFrontEnds),
                         [](const ::testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

}  // namespace
