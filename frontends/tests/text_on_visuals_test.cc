// Rastel, Soltra and quick started as their main() starts them, on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: menu, button and field labels and the text fields' texts read as text from the screen, not as bars or in a colour not their own.
#include <gtest/gtest.h>

#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"

#include <Xm/RowColumn.h>
#include <Xm/TextF.h>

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
// the labels read back: widget names below the shell ("Vorgabe" is the
// label of the option menu of that name) with the texts the resource files
// give them (empty: a text that changes, not compared). Several widgets are
// named as their texts read: a label showing its name instead of the
// resource's text fails on the others.
struct FrontEnd {
  const char* name;
  const char* app_class;
  void (*build)(Widget);
  std::vector<ScreenText> labels;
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
  for (const ScreenText& l : f.labels) {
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
    report_text(l.name, text);
  }
  return 0;
}

class FrontEndText : public ::testing::TestWithParam<FrontEnd> {};

TEST_P(FrontEndText, LabelsReadOnEveryDepthAlike) {
  const FrontEnd& f = GetParam();
  expect_texts_read_alike(f.labels, [&] { return measure(f); });
}

INSTANTIATE_TEST_SUITE_P(Programs, FrontEndText, ::testing::ValuesIn(kFrontEnds),
                         [](const ::testing::TestParamInfo<FrontEnd>& info) { return std::string(info.param.name); });

}  // namespace
