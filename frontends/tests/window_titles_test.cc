// The titles the window manager shows for every box the front ends pop up: each front end is
// driven through every menu entry and button that does not end it, and every shell it opened
// on the way is read from its window (WM_NAME); none may be titled by its widget name.
#include <gtest/gtest.h>

#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"
#include "frontends/tests/gui_util.h"
#include "modeller/boxes/boxes.h"
#include "modeller/boxes/launcher.h"

VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;

// One user action, and the shells (widget name: title) it must have opened.
struct Step {
  const char* what;
  std::function<void()> act;
  std::map<std::string, std::string> opens;
};

// Runs the steps under top, then reads every shell that top holds.
void expect_titled_shells(XtAppContext app, Widget top, const std::vector<Step>& steps) {
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    process_pending(app);
    for (const auto& [name, title] : s.opens) {
      Widget shell = nullptr;
      for (Widget w : realized_popup_shells(top))
        if (name == XtName(w) && viewable(w)) shell = w;
      ASSERT_NE(shell, nullptr) << name << " did not open";
      EXPECT_EQ(window_title(shell), title) << name;
    }
  }
  for (Widget w : realized_popup_shells(top)) EXPECT_FALSE(titled_by_widget_name(w)) << XtName(w);
}

class RastelTitles : public frontend_test::FrontendWindow {
 protected:
  RastelTitles() : FrontendWindow("XMRastel", "Rastel", rastel::build_window) {}
  void SetUp() override {
    FrontendWindow::SetUp();
    record_starts();
  }
  std::function<void()> press(const char* name) {
    return [this, name] { ASSERT_TRUE(press_button(find(name))) << name; };
  }
};

TEST_F(RastelTitles, EveryBoxIsTitled) {
  const std::map<std::string, std::string> error = {{"errorbox_popup", "Fehler"}};
  expect_titled_shells(
      session_.app(), session_.shell(),
      {
          {"a field that does not read",
           [this] {
             ASSERT_TRUE(set_text(rastel::WPixelstr, "viele"));
             press("*quickframe*Kamera OK")();
           },
           error},
          {"no camera list to show", press("*show.Show-M"), error},
          {"notice", press("*hilfe.Hinweis"), {{"helpfiledialog", "Hinweis"}}},
          {"the other entries", [this] {
             for (const char* name : {"*starte.Start", "*starte.Start-3D", "*show.Show-3D", "*kill.Kill",
                                      "*edit.Scene", "*edit.Date", "*hilfe.Doku", "*hilfe.README",
                                      "*quickframe*QStart"})
               press(name)();
           }, {}},
      });
}

class SoltraTitles : public frontend_test::FrontendWindow {
 protected:
  SoltraTitles() : FrontendWindow("XMSoltra", "Soltra", soltra::build_window) {}
  void SetUp() override {
    FrontendWindow::SetUp();
    record_starts();
  }
  std::function<void()> press(const char* name) {
    return [this, name] { ASSERT_TRUE(press_button(find(name))) << name; };
  }
};

TEST_F(SoltraTitles, EveryBoxIsTitled) {
  expect_titled_shells(session_.app(), session_.shell(),
                       {
                           {"a date that does not read",
                            [this] {
                              ASSERT_TRUE(set_text(soltra::DateWText, "24.10.1965"));
                              press("*quickframe*OK")();
                            },
                            {{"errorbox_popup", "Fehler"}}},
                           {"notice", press("*hilfe.Hinweis"), {{"helpfiledialog", "Hinweis"}}},
                           {"the other entries", [this] {
                              for (const char* name : {"*hilfe.Doku", "*hilfe.README"}) press(name)();
                            }, {}},
                       });
}

class QuickTitles : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.ok());
    quick::build_window(session_.shell());
    XtRealizeWidget(session_.shell());
    process_pending(session_.app());
    set_launch_hook([](const Launch&) { return false; });
  }
  void TearDown() override { set_launch_hook({}); }
  MotifSession session_{"Quick", "quick"};
};

TEST_F(QuickTitles, EveryBoxIsTitled) {
  expect_titled_shells(session_.app(), session_.shell(),
                       {{"every button", [this] {
                           for (int i = 0; i < quick::kButtons; ++i)
                             ASSERT_TRUE(press_button(find_widget(session_.shell(), quick::AIQuick[i])));
                         }, {}}});
}

}  // namespace
