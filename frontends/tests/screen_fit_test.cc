// The front ends on a 1024 x 768 screen at TrueColor (24-bit) and PseudoColor (8-bit): the
// main window of Rastel, Soltra and quick and every box they pop up (the error box after a
// field that does not read, the notice) lie within the screen. Each program and depth runs in
// a child on a server of its own.
#include <gtest/gtest.h>

#include "tests/support/screen_fit.h"
#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"
#include "base/launcher.h"

namespace {

using namespace velmo::test;

// One front end: its application class and name, its window, and how the user opens each
// of its boxes (what, action).
struct Frontend {
  const char* app_class;
  const char* name;
  void (*build)(Widget);
  std::vector<std::pair<const char*, std::function<void(Widget top)>>> openings;
};

std::function<void(Widget)> press(const char* name) {
  return [name](Widget top) { press_button(find_widget(top, name)); };
}

std::function<void(Widget)> type_and_press(Widget* field, const char* text, const char* button) {
  return [field, text, button](Widget top) {
    set_text(*field, text);
    press_button(find_widget(top, button));
  };
}

const Frontend kFrontends[] = {
    {"XMRastel", "Rastel", rastel::build_window,
     {{"a field that does not read", type_and_press(&rastel::WPixelstr, "viele", "*quickframe*Kamera OK")},
      {"no camera list to show", press("*show.Show-M")},
      {"notice", press("*hilfe.Hinweis")}}},
    {"XMSoltra", "Soltra", soltra::build_window,
     {{"a date that does not read", type_and_press(&soltra::DateWText, "24.10.1965", "*quickframe*OK")},
      {"notice", press("*hilfe.Hinweis")}}},
    {"Quick", "quick", quick::build_window, {}},
};

// The shells under top that are up.
std::set<Widget> shells_up(Widget top) {
  std::set<Widget> out;
  for (Widget s : realized_popup_shells(top))
    if (viewable(s)) out.insert(s);
  return out;
}

// The child's part: the front end's window as its start-up builds it, then each opening, the
// shells it opened reported and popped down again.
int open_everything(const Frontend& f) {
  TempDir dir;
  ScopedWorkDir work(dir.path());  // the front ends read and write their files there
  MotifSession session(f.app_class, f.name);
  if (!session.ok()) return 2;
  set_launch_hook([](const Launch&) { return false; });
  f.build(session.shell());
  XtRealizeWidget(session.shell());
  settle(session.app());
  report_shell_place("main window", session.shell());
  for (const auto& [what, open] : f.openings) {
    const std::set<Widget> before = shells_up(session.shell());
    open(session.shell());
    settle(session.app());
    for (Widget s : shells_up(session.shell()))
      if (!before.count(s)) {
        report_shell_place(what, s);
        XtPopdown(s);
      }
    settle(session.app());
  }
  set_launch_hook({});
  return 0;
}

struct Case {
  const Frontend* frontend;
  int depth;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.frontend->name << " at depth " << c.depth; }

class FrontendScreenFit : public ::testing::TestWithParam<Case> {};

TEST_P(FrontendScreenFit, EveryShellLiesWithinTheScreen) {
  const Case c = GetParam();
  const RunResult r = run_on_server(XvfbScreen{c.depth, kSmallScreenWidth, kSmallScreenHeight},
                                    [&] { return open_everything(*c.frontend); });
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::map<std::string, int> seen = expect_shells_within(r.out);
  EXPECT_EQ(seen["main window"], 1);
  for (const auto& o : c.frontend->openings) EXPECT_GE(seen[o.first], 1) << o.first << " opened nothing";
}

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const Frontend& f : kFrontends)
    for (int depth : {kTrueColorDepth, kPseudoColorDepth}) out.push_back({&f, depth});
  return out;
}

INSTANTIATE_TEST_SUITE_P(Programs, FrontendScreenFit, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.frontend->name) + "_depth" +
                                  std::to_string(info.param.depth);
                         });

}  // namespace
