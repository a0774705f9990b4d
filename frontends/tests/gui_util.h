// What the front ends' GUI tests share: a widget's label text, the boxes that are up, and
// the fixture of a front end's window in a fresh session and working directory.
#pragma once

#include <gtest/gtest.h>

#include "tests/support/outside.h"
#include "tests/support/widgets.h"

#include <X11/IntrinsicP.h>
#include <Xm/Xm.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "base/launcher.h"

namespace frontend_test {

// The label of a label, button or toggle as plain text.
inline std::string label_of(Widget w) { return velmo::test::string_resource(w, XmNlabelString); }

// How many boxes called name are shown under top (each sits in a popup shell of its own).
inline int shown_boxes(Widget top, const char* name) { return velmo::test::shown_boxes(top, name); }

// For a test's scope: PATH is an empty folder, so no program can be found, and EDITOR names
// an editor that does not exist.
class NothingOnPath : public velmo::test::ScopedPath {
 public:
  explicit NothingOnPath(const std::string& empty_dir) : ScopedPath(empty_dir, "velmo-kein-editor") {}
};

// A front end's window in a fresh session and working directory: SetUp builds it with the
// front end's build function, realizes it and handles the first events.
class FrontendWindow : public testing::Test {
 protected:
  FrontendWindow(const char* app_class, const char* name, void (*build)(Widget))
      : session_(app_class, name), build_(build) {}
  void SetUp() override {
    ASSERT_TRUE(session_.ok());
    ASSERT_TRUE(workdir_.ok());
    build_(session_.shell());
    XtRealizeWidget(session_.shell());
    velmo::test::process_pending(session_.app());
  }
  void TearDown() override { set_launch_hook({}); }

  Widget find(const std::string& name) {
    Widget w = velmo::test::find_widget(session_.shell(), name);
    EXPECT_NE(w, nullptr) << name;
    return w;
  }
  // From here on every start asked of the launcher is kept in starts_ and executed only
  // while run_starts_ is set (TearDown ends the recording).
  void record_starts() {
    set_launch_hook([this](const Launch& l) {
      starts_.push_back(l);
      return !run_starts_;
    });
  }
  // The argument lists of the recorded starts.
  std::vector<std::vector<std::string>> started() const {
    std::vector<std::vector<std::string>> out;
    for (const Launch& l : starts_) out.push_back(l.argv);
    return out;
  }

  velmo::test::MotifSession session_;
  velmo::test::TempDir dir_;
  velmo::test::ScopedWorkDir workdir_{dir_.path()};
  std::vector<Launch> starts_;
  bool run_starts_ = false;

 private:
  void (*build_)(Widget);
};

}  // namespace frontend_test
