// The whole render pipeline: Rastel starts the renderer stand-in for three cameras in stereo, show loads the pictures, Trevik turns each into a GIF that giftext reads.
#include <gtest/gtest.h>

#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <algorithm>
#include <cstdlib>

#include "frontends/rastel.h"
#include "base/launcher.h"
#include "picture/programs/show_app.h"

// Carries one set of six small pictures from the Rastel window to GIF files, each stage reading
// what the stage before left in the same temporary directory. The order therefore matters: the
// renders must have ended before the viewer loads the pictures, and the conversions use those same
// files. The size 40x30 typed at the start is the value looked for again in the viewer's output
// and in each GIF.
VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;

TEST(RastelPipeline, ThreeCamerasInStereoToGifs) {
  MotifSession session("XMRastel", "Rastel");
  ASSERT_TRUE(session.ok());
  TempDir dir;
  // Declared after dir and so destroyed before it.
  ScopedWorkDir work(dir.path());
  ScopedOutsidePath path;
  rastel::build_window(session.shell());
  XtRealizeWidget(session.shell());
  process_pending(session.app());

  // The modeller's camera path of three cameras; small pictures keep the test quick.
  ASSERT_TRUE(dir.write("scene_kameras",
                        "3\n0.0000 0.0000 -1.0000 0.0000 0.0000 1.0000\n"
                        "1.0000 0.0000 -1.0000 0.0000 0.0000 1.0000\n"
                        "2.0000 0.0000 -1.0000 0.0000 0.0000 1.0000\n"));
  ASSERT_TRUE(dir.write("scene", ""));
  set_text(rastel::WBildstr, "40x30");
  ASSERT_TRUE(press_button(find_widget(session.shell(), "*starte.Start-3D")));
  const char* pictures[] = {"scene_erg_1_1.rp", "scene_erg_2_1.rp", "scene_erg_3_1.rp",
                            "scene_erg_1_2.rp", "scene_erg_2_2.rp", "scene_erg_3_2.rp"};
  // Waits for both conditions: no renderer process left and all six files there, three cameras
  // times the two endings _1 and _2. A file that exists may still be being written while its
  // renderer runs.
  ASSERT_TRUE(process_until(session.app(), [&] {
    return lumbra_pids(dir.path()).empty() &&
           std::all_of(std::begin(pictures), std::end(pictures), [&](const char* p) { return dir.exists(p); });
  }));
  auto log = outside_log(dir.path());
  // One start per ending, not per camera: two starts account for the six pictures.
  EXPECT_EQ(std::count(log.begin(), log.end(), "Lumbra 1 0"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Lumbra 2 0"), 1);

  // "Show-3D": the viewer's command line, taken from the launcher and run here in-process.
  std::vector<std::string> viewer;
  // Returning true keeps the launcher from executing the start itself. The hook writes to the
  // local viewer, so it is removed right after the press.
  set_launch_hook([&](const Launch& l) {
    viewer = l.argv;
    return true;
  });
  ASSERT_TRUE(press_button(find_widget(session.shell(), "*show.Show-3D")));
  set_launch_hook({});
  ASSERT_EQ(viewer, (std::vector<std::string>{"show", "100", "1", "3"}));
  // The pointers refer to the strings in viewer, which must stay unchanged while args is in use.
  // The closing null is not counted: start gets 4, not 5.
  std::vector<char*> args;
  for (std::string& a : viewer) args.push_back(a.data());
  args.push_back(nullptr);
  show::ShowApp app;
  testing::internal::CaptureStdout();
  int status = show::start(app, static_cast<int>(viewer.size()), args.data());
  std::string out = testing::internal::GetCapturedStdout();
  // The expected status is -1 even with everything loaded, so app.loaded and the printed size show
  // the success.
  EXPECT_EQ(status, -1) << out;
  EXPECT_EQ(app.loaded, 3u) << "one stereo pair per camera";
  EXPECT_NE(out.find("x2 = 40 y2 = 30"), std::string::npos) << out;

  RunOptions here;
  here.cwd = dir.path();
  RunOptions plain = here;
  plain.outside_on_path = false;
  for (const char* p : pictures) {
    RunResult conv = run_program({std::string(VELMO_BIN_DIR) + "/Trevik", p}, here);
    EXPECT_EQ(conv.exit_code, 0) << p << ": " << conv.err;  // Trevik's status after a conversion
    // Drops the three characters ".rp": "scene_erg_1_1.rp" becomes "scene_erg_1_1.gif".
    std::string gif = std::string(p).substr(0, std::string(p).size() - 3) + ".gif";
    ASSERT_TRUE(dir.exists(gif)) << gif;
    RunResult check = run_program({"giftext", gif}, plain);
    EXPECT_TRUE(check.started);
    EXPECT_EQ(check.exit_code, 0) << gif << ": " << check.err;
    EXPECT_NE(check.out.find("Width = 40, Height = 30"), std::string::npos) << check.out;
  }
}

}  // namespace
