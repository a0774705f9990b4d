// Velmo on a 1024 x 768 screen at TrueColor (24-bit) and PseudoColor (8-bit): its main window
// and every box, question, prompt and dialog it pops up, each opened the way the user opens it,
// lie within the screen. Each depth runs in a child on a server of its own.
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/Intrinsic.h>

#include <fstream>
#include <set>
#include <string>

#include "kit/boxes.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/tests/every_shell.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "tests/support/screen_fit.h"
#include "tests/support/screen_text.h"
#include "tests/support/widgets.h"

namespace {

using namespace dialog_test;
using namespace velmo::test;

// The child's part: Velmo as its main() starts it, the scene of the openings, then every
// opening, each shell it opened reported and closed again.
int open_everything() {
  start_with_dialogs(velmo_register_dialogs);
  if (!dialogs_started()) return 2;
  char tmpl[] = "/tmp/velmo_fit_XXXXXX";
  if (!mkdtemp(tmpl)) return 3;
  const std::string dir = tmpl;
  std::ofstream(dir + "/scene.cad") << every_shell_scene();
  if (open_data((dir + "/scene.cad").c_str()) != 1) return 4;
  pump();
  settle(context);
  report_shell_place("main window", WTop);
  for (const ShellOpening& o : every_shell(dir)) {
    const std::set<Widget> before = popped_up();
    o.open();
    pump();
    settle(context);
    for (Widget s : popped_up())
      if (!before.count(s)) report_shell_place(o.what, s);
    close_new(before);
  }
  unlink((dir + "/scene.cad").c_str());
  rmdir(dir.c_str());
  return 0;
}

class ScreenFit : public ::testing::TestWithParam<int> {};

TEST_P(ScreenFit, EveryShellLiesWithinTheScreen) {
  const RunResult r = run_on_server(XvfbScreen{GetParam(), kSmallScreenWidth, kSmallScreenHeight}, open_everything);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::map<std::string, int> seen = expect_shells_within(r.out);
  // Every opening was seen to open a shell.
  EXPECT_EQ(seen["main window"], 1);
  for (const ShellOpening& o : every_shell("")) EXPECT_GE(seen[o.what], 1) << o.what << " opened nothing";
}

INSTANTIATE_TEST_SUITE_P(Depths, ScreenFit, ::testing::Values(kTrueColorDepth, kPseudoColorDepth),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "depth" + std::to_string(info.param);
                         });

}  // namespace
