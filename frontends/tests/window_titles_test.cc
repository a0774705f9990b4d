// The titles the window manager shows for every box the front ends pop up: each front end is
// driven through every menu entry and button that does not end it (with nothing on PATH, so
// that no program starts and each start that fails shows its box), and every shell it opened
// on the way is read from its window (WM_NAME); none may be titled by its widget name.
#include <gtest/gtest.h>

#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"
#include "frontends/tests/gui_util.h"
#include "kit/boxes.h"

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

// A front end's window with nothing on PATH: every program it starts cannot be found, and is
// told in a box whose title counts too.
class TitlesWindow : public frontend_test::FrontendWindow {
 protected:
  TitlesWindow(const char* app_class, const char* name, void (*build)(Widget))
      : FrontendWindow(app_class, name, build) {}
  void SetUp() override {
    FrontendWindow::SetUp();
    ASSERT_TRUE(std::filesystem::create_directory(dir_.file("leer")));
    nothing_.emplace(dir_.file("leer"));
  }
  void TearDown() override {
    nothing_.reset();
    FrontendWindow::TearDown();
  }
  // Presses the widgets called names, in order.
  std::function<void()> press(std::vector<const char*> names) {
    return [this, names] {
      for (const char* name : names) ASSERT_TRUE(press_button(find(name))) << name;
    };
  }
  const std::map<std::string, std::string> error_{{"errorbox_popup", "Fehler"}};
  std::optional<frontend_test::NothingOnPath> nothing_;
};

class RastelTitles : public TitlesWindow {
 protected:
  RastelTitles() : TitlesWindow("XMRastel", "Rastel", rastel::build_window) {}
};

TEST_F(RastelTitles, EveryBoxIsTitled) {
  expect_titled_shells(
      session_.app(), session_.shell(),
      {
          {"a field that does not read",
           [this] {
             ASSERT_TRUE(set_text(rastel::WPixelstr, "viele"));
             press({"*quickframe*Kamera OK"})();
             ASSERT_TRUE(set_text(rastel::WPixelstr, "64"));
           },
           error_},
          {"no camera list to show", press({"*show.Show-M"}), error_},
          {"notice", press({"*hilfe.Hinweis"}), {{"helpfiledialog", "Hinweis"}}},
          {"programs that cannot be started",
           press({"*starte.Start", "*starte.Start-3D", "*starte.Start&", "*starte.Start-3D&", "*kill.Kill",
                  "*edit.Scene", "*edit.Date", "*hilfe.Doku", "*hilfe.README", "*quickframe*QStart"}),
           error_},
      });
}

class SoltraTitles : public TitlesWindow {
 protected:
  SoltraTitles() : TitlesWindow("XMSoltra", "Soltra", soltra::build_window) {}
};

TEST_F(SoltraTitles, EveryBoxIsTitled) {
  expect_titled_shells(session_.app(), session_.shell(),
                       {
                           {"a date that does not read",
                            [this] {
                              ASSERT_TRUE(set_text(soltra::DateWText, "24.10.1965"));
                              press({"*quickframe*OK"})();
                              ASSERT_TRUE(set_text(soltra::DateWText, "24.10.1965 02.03"));
                            },
                            error_},
                           {"a star program that cannot be started", press({"*quickframe*OK"}), error_},
                           {"notice", press({"*hilfe.Hinweis"}), {{"helpfiledialog", "Hinweis"}}},
                           {"programs that cannot be started", press({"*hilfe.Doku", "*hilfe.README"}), error_},
                       });
}

class QuickTitles : public TitlesWindow {
 protected:
  QuickTitles() : TitlesWindow("Quick", "quick", quick::build_window) {}
};

TEST_F(QuickTitles, EveryBoxIsTitled) {
  expect_titled_shells(session_.app(), session_.shell(),
                       {{"programs that cannot be started", [this] {
                           for (int i = 0; i < quick::kButtons; ++i)
                             ASSERT_TRUE(press_button(find_widget(session_.shell(), quick::AIQuick[i])));
                         }, error_}});
}

}  // namespace
