// The titles the window manager shows for every box, question, prompt and dialog the modeller
// pops up: each is opened the way the user opens it and read from its window (WM_NAME), and
// none may be titled by its widget name, as a box is whose title the resource file forgot.
#include "modeller/dialogs/tests/transform_camera_fixture.h"

#include <fstream>
#include <set>

#include "modeller/dialogs/tests/every_shell.h"
#include "modeller/scene/scene_file.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

class WindowTitlesTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    char tmpl[] = "/tmp/velmo_titles_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::ofstream(dir_ + "/scene.cad") << every_shell_scene();
    ASSERT_EQ(open_data((dir_ + "/scene.cad").c_str()), 1);
    pump();
  }
  void TearDown() override {
    DialogTest::TearDown();
    unlink((dir_ + "/scene.cad").c_str());
    rmdir(dir_.c_str());
  }
  std::string dir_;
};

TEST_F(WindowTitlesTest, EveryShellIsTitledInTheWordsOfItsOwnQuestion) {
  for (const ShellOpening& c : every_shell(dir_)) {
    SCOPED_TRACE(c.what);
    const std::set<Widget> before = popped_up();
    c.open();
    pump();
    Widget found = nullptr;
    for (Widget s : popped_up())
      if (!before.count(s) && std::string(XtName(s)) == c.shell) found = s;
    EXPECT_NE(found, nullptr) << c.shell << " did not open";
    if (found) EXPECT_EQ(velmo::test::window_title(found), c.title);
    for (Widget s : popped_up())
      if (!before.count(s)) EXPECT_FALSE(velmo::test::titled_by_widget_name(s)) << XtName(s);
    close_new(before);
  }
  // Every shell the modeller made on the way, shown or hidden since.
  for (Widget s : velmo::test::realized_popup_shells(WTop))
    EXPECT_FALSE(velmo::test::titled_by_widget_name(s)) << XtName(s);
}

}  // namespace
