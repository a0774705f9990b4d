// Rastel on a private X server: its window from the resource file, its menus, buttons and toggles driving the files and starts.
#include <gtest/gtest.h>

#include "tests/support/file_traps.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <Xm/MessageB.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "frontends/rastel.h"
#include "kit/boxes.h"
#include "frontends/tests/gui_util.h"
#include "base/launcher.h"

// Operates Rastel's real window through its menus, buttons, toggles and text fields, and checks
// what comes out: the files in the working directory, the programs started, the error boxes and
// the messages. A fixture gives each test a new session, directory and window, and a launch hook
// records each start before deciding whether it may run. Tests that need a running renderer set a
// flag and put the outside programs on the path first. Tests that end the process use a derived
// fixture, where the press happens in a child process and the parent checks status and message.
VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;
using frontend_test::label_of;
using frontend_test::shown_boxes;


// A click on a toggle as the user makes it: the press arms it, the release selects and
// disarms it (events through the server, so the toggle's own translations run).
void click_toggle(Widget w, XtAppContext app) {
  Dimension width = 0, height = 0;
  XtVaGetValues(w, XmNwidth, &width, XmNheight, &height, nullptr);
  // Aims at the middle of the toggle. The widget must be realized by now, as the events go to its
  // window.
  ASSERT_TRUE(queue_button_press(XtDisplay(w), XtWindow(w), width / 2, height / 2, 1, 0, true));
  process_pending(app);
}

// Rastel's window in a fresh session and working directory; starts are recorded and
// (unless a test lets them run) not executed.
class RastelWindow : public frontend_test::FrontendWindow {
 protected:
  RastelWindow() : FrontendWindow("XMRastel", "Rastel", rastel::build_window) {}
  void SetUp() override {
    FrontendWindow::SetUp();
    record_starts();
  }

  void press(const std::string& name) { ASSERT_TRUE(press_button(find(name))) << name; }
  std::string file(const std::string& name) { return dir_.read(name).value_or("<none>"); }
  int error_boxes() { return shown_boxes(session_.shell(), "errorbox"); }
};

// The complete "raytrace_1" for a window whose settings nobody has touched.
const char kDefaults[] =
    "x1:0 y1:0 x2:200 y2:200\n"
    "x1:0 y1:0 x2:200 y2:200\n"
    "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\n"
    "Meth:N Pixel:2 Blende:0 Entf:10\n";

TEST_F(RastelWindow, LabelsComeFromTheResourceFile) {
  struct Case {
    const char* path;
    const char* label;
  } cases[] = {
      {"*menubar.Starte", "Starten"},
      {"*menubar.Hilfe", "Hilfe"},
      {"*hilfe.Hinweis", "Über Rastel"},
      {"*show.Show-3D", "Bilder zeigen (3D)"},
      {"*starte.Start&", "Start (Hintergrund)"},  // '&' may stand in a resource name
      {"*starte.Start-3D&", "Start 3D (Hintergrund)"},
      {"*quickframe*QStart", "Schnellstart"},
      {"*quickframe*Kamera OK", "Kamera OK"},  // no resource name possible: its own name
      {"*Vorgabe", "Größe:"},
      {"*metha.No", "Kein"},
  };
  for (const auto& c : cases) {
    Widget w = XtNameToWidget(session_.shell(), c.path);
    ASSERT_NE(w, nullptr) << c.path;
    EXPECT_EQ(label_of(w), c.label) << c.path;
  }
  // The start-up state of the settings.
  EXPECT_EQ(get_text(rastel::WPosV1), "0.0;0.0;-1.0");
  EXPECT_EQ(get_text(rastel::WPosV2), "0.0;0.0;1.0");
  EXPECT_EQ(get_text(rastel::WBildstr), "200x200");
  // Index 4 is the method printed as RDY and index 0 of the second group the one printed as N,
  // which matches kDefaults.
  EXPECT_TRUE(toggle_state(rastel::AWButtonD[4]));
  EXPECT_TRUE(toggle_state(rastel::AWButtonaD[0]));
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(toggle_state(rastel::AWButtonD[i]));
}

TEST_F(RastelWindow, UmlautLabelsAreDrawnWithTheXftTable) {
  // The resource file's render table is an Xft one, and the label with umlauts shows ink.
  Widget label = XtNameToWidget(session_.shell(), "*Vorgabe.OptionLabel");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label_of(label), "Größe:");
  XmRenderTable table = nullptr;
  XtVaGetValues(label, XmNrenderTable, &table, nullptr);
  ASSERT_NE(table, nullptr);
  XmRendition rendition = XmRenderTableGetRendition(table, const_cast<char*>("rt"));
  ASSERT_NE(rendition, nullptr);
  // Starts with the other font type, so a retrieval that sets nothing cannot pass the check below.
  XmFontType type = XmFONT_IS_FONT;
  Arg arg;
  // For a retrieval the argument carries the address the value is written to, not the value
  // itself.
  XtSetArg(arg, XmNfontType, &type);
  XmRenditionRetrieve(rendition, &arg, 1);
  // The rendition handed out by the table is the caller's own and has to be freed here.
  XmRenditionFree(rendition);
  EXPECT_EQ(type, XmFONT_IS_XFT);
  XtVaSetValues(session_.shell(), XmNwidth, 700, XmNheight, 400, nullptr);
  process_pending(session_.app());
  // The option label is a gadget: it draws into its parent's window, within its own bounds.
  Position lx = 0, ly = 0;
  Dimension lw = 0, lh = 0;
  XtVaGetValues(label, XmNx, &lx, XmNy, &ly, XmNwidth, &lw, XmNheight, &lh, nullptr);
  // A gadget has no window, so the ...OfObject calls are needed to reach that of its parent.
  auto shot = screenshot(XtDisplayOfObject(label), XtWindowOfObject(label));
  ASSERT_TRUE(shot.has_value());
  int ink = 0;
  // The label must lie inside the picture, or the loop below would read pixels beyond its edge.
  ASSERT_LE(lx + lw, shot->width);
  ASSERT_LE(ly + lh, shot->height);
  // The label's top left pixel serves as background, and each pixel of another colour counts as
  // ink. A label without drawn text would give 0.
  for (int y = ly; y < ly + lh; ++y)
    for (int x = lx; x < lx + lw; ++x)
      if (!(shot->at(x, y) == shot->at(lx, ly))) ++ink;
  EXPECT_GT(ink, 20) << "the label's text was not drawn";
}

TEST_F(RastelWindow, StartWritesSettingsAndStartsTheRenderer) {
  ScopedOutsidePath path;
  run_starts_ = true;
  ASSERT_TRUE(dir_.write("scene_kameras", "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n"));
  // The capture encloses just the press, since the command line is printed while the callback
  // runs.
  testing::internal::CaptureStdout();
  press("*starte.Start");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "nice -n 5 Lumbra 1 0&\n");
  EXPECT_EQ(file("raytrace_1"), kDefaults);
  ASSERT_EQ(starts_.size(), 1u);
  EXPECT_EQ(starts_[0].mode, LaunchMode::background);
  // The renderer runs in the background, so its picture appears some time after the press has
  // returned.
  ASSERT_TRUE(process_until(session_.app(), [&] { return dir_.exists("scene_erg_1_1.rp"); }));
  auto log = outside_log(dir_.path());
  EXPECT_NE(std::find(log.begin(), log.end(), "Lumbra 1 0"), log.end());
  // The start leaves the camera list alone.
  EXPECT_EQ(file("scene_kameras"), "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
}

// Of these four entries only QStart prints its command line. All of them write the settings first,
// and the stereo entries start run 1 before run 2.
TEST_F(RastelWindow, OtherStartsPrintNothing) {
  struct Case {
    const char* entry;
    std::vector<std::vector<std::string>> argv;
  } cases[] = {
      {"*starte.Start-3D", {{"nice", "-n", "5", "Lumbra", "1", "0"}, {"nice", "-n", "5", "Lumbra", "2", "0"}}},
      {"*starte.Start&", {{"nice", "-n", "5", "Lumbra", "1", "1"}}},
      {"*starte.Start-3D&", {{"nice", "-n", "5", "Lumbra", "1", "1"}, {"nice", "-n", "5", "Lumbra", "2", "1"}}},
      {"*quickframe*QStart", {{"nice", "-n", "5", "Lumbra", "1", "0"}}},
  };
  for (const auto& c : cases) {
    starts_.clear();
    // Removes the file of the previous round, so the text found below must come from this press.
    std::filesystem::remove(dir_.file("raytrace_1"));
    testing::internal::CaptureStdout();
    press(c.entry);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, std::string(c.entry) == "*quickframe*QStart" ? "nice -n 5 Lumbra 1 0&\n" : "") << c.entry;
    EXPECT_EQ(started(), c.argv) << c.entry;
    EXPECT_EQ(file("raytrace_1"), kDefaults) << c.entry;
  }
}

// The flags follow the user's clicks, and writeconfig turns them into text: T gives t:1, Rad gives
// m:RD and Rand gives Meth:R. A second click on T takes it back to t:0.
TEST_F(RastelWindow, TogglesActOnDisarm) {
  click_toggle(find("*scalframe*T"), session_.app());
  click_toggle(find("*meth.Rad"), session_.app());
  click_toggle(find("*metha.Rand"), session_.app());
  EXPECT_TRUE(toggle_state(rastel::AWButtonD[3]));
  EXPECT_FALSE(toggle_state(rastel::AWButtonD[4]));  // radio box: the old choice went off
  EXPECT_EQ(rastel::Methode, 3);
  EXPECT_EQ(rastel::Methodealias, 2);
  ASSERT_TRUE(rastel::writeconfig());
  EXPECT_EQ(file("raytrace_1"),
            "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
            "x:1.00 m:RD p:64 a:0.050000 t:1 d:0\nMeth:R Pixel:2 Blende:0 Entf:10\n");
  click_toggle(find("*scalframe*T"), session_.app());
  click_toggle(find("*scalframe*D"), session_.app());
  ASSERT_TRUE(rastel::writeconfig());
  EXPECT_NE(file("raytrace_1").find(" t:0 d:1\n"), std::string::npos);
  // A value change without a disarm (set by the program) leaves the flag alone.
  XmToggleButtonSetState(find("*scalframe*D"), False, True);
  // The toggle now shows off, while Diff keeps the 1 from the click before.
  EXPECT_EQ(rastel::Diff, 1);
}

TEST_F(RastelWindow, SizeMenuFillsTheField) {
  press("*pd.400x400");
  EXPECT_EQ(get_text(rastel::WBildstr), "400x400");
  testing::internal::CaptureStderr();
  // Callbacks get their identifier through a pointer to an int. 7 belongs to no size, so the field
  // must keep its text.
  int bad = 7;
  rastel::CBBildPulldown(nullptr, &bad, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Falsche CBBildPulldownID!\n");
  EXPECT_EQ(get_text(rastel::WBildstr), "400x400");
  ASSERT_TRUE(rastel::writeconfig());
  // The first 24 characters are exactly the first line with its line break.
  EXPECT_EQ(file("raytrace_1").substr(0, 24), "x1:0 y1:0 x2:400 y2:400\n");
}

// This button writes the settings as well as the camera list, but starts nothing.
TEST_F(RastelWindow, KameraOkWritesTheCameraList) {
  set_text(rastel::WPosV2, "1;2;3.5");
  press("*quickframe*Kamera OK");
  EXPECT_EQ(file("scene_kameras"), "1\n0.0 0.0 -1.0 1.0 2.0 3.5\n");
  EXPECT_EQ(file("raytrace_1"), kDefaults);
  EXPECT_TRUE(starts_.empty());
}

// The camera points are read before any file is written, so a bad point also keeps "raytrace_1"
// from appearing. The first box stays up, which is why the second failure brings the count to 2.
TEST_F(RastelWindow, FieldsThatDoNotReadShowTheErrorBoxAndWriteNothing) {
  set_text(rastel::WPosV2, "1;2");
  press("*quickframe*Kamera OK");
  EXPECT_EQ(error_boxes(), 1);
  EXPECT_FALSE(dir_.exists("scene_kameras"));
  EXPECT_FALSE(dir_.exists("raytrace_1"));
  set_text(rastel::WPosV2, "0;0;1");
  set_text(rastel::WBildstr, "640-480");
  press("*starte.Start-3D");
  EXPECT_EQ(error_boxes(), 2);
  EXPECT_FALSE(dir_.exists("raytrace_1"));
  EXPECT_TRUE(starts_.empty());
  Widget box = XtNameToWidget(session_.shell(), "*errorbox");
  ASSERT_NE(box, nullptr);
}

// "Kamera OK" pressed twice over a field that does not read: the second press raises the
// box the first one opened instead of piling an identical one on it.
TEST_F(RastelWindow, TheSameFaultTwiceShowsOneBox) {
  ASSERT_TRUE(set_text(rastel::WPixelstr, "viele"));
  press("*quickframe*Kamera OK");
  press("*quickframe*Kamera OK");
  process_pending(session_.app());
  const std::vector<std::string> boxes = shown_box_messages(session_.shell(), "errorbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("viele"), std::string::npos) << boxes[0];
  EXPECT_FALSE(dir_.exists("raytrace_1"));
}

// The number in the first line of the camera list becomes the last argument of show; the argument
// before it is 1 for 3D and 0 for the other entry.
TEST_F(RastelWindow, ShowEntriesPassTheCameraCount) {
  ASSERT_TRUE(dir_.write("scene_kameras", "3\n0 0 0 0 0 1\n0 0 1 0 0 1\n0 0 2 0 0 1\n"));
  press("*show.Show-3D");
  press("*show.Show-M");
  EXPECT_EQ(started(), (std::vector<std::vector<std::string>>{{"show", "100", "1", "3"}, {"show", "100", "0", "3"}}));
  EXPECT_EQ(starts_[0].mode, LaunchMode::background);
  // A first line that is no number: the error box, no viewer.
  starts_.clear();
  ASSERT_TRUE(dir_.write("scene_kameras", "drei\n"));
  press("*show.Show-M");
  EXPECT_TRUE(starts_.empty());
  EXPECT_EQ(error_boxes(), 1);
}

TEST_F(RastelWindow, OtherEntriesStartTheirPrograms) {
  // Fixes the editor, so the expected arguments do not depend on the environment the test was
  // started in.
  setenv("EDITOR", "xedit", 1);
  struct Case {
    const char* entry;
    std::vector<std::string> argv;
    LaunchMode mode;
  } cases[] = {
      {"*kill.Kill", {"Ostrel", "Lumbra"}, LaunchMode::wait},
      {"*edit.Scene", {"xedit", "scene"}, LaunchMode::background},
      {"*edit.Date", {"Soltra"}, LaunchMode::background},
      {"*hilfe.Doku", {"Fenrak"}, LaunchMode::background},
      {"*hilfe.README", {"Lirrow"}, LaunchMode::background},
  };
  for (const auto& c : cases) {
    starts_.clear();
    press(c.entry);
    ASSERT_EQ(starts_.size(), 1u) << c.entry;
    EXPECT_EQ(starts_[0].argv, c.argv) << c.entry;
    EXPECT_EQ(starts_[0].mode, c.mode) << c.entry;
  }
  starts_.clear();
  // Identifier 12 is handed straight to the callback here, without a menu entry.
  int tamsil = 12;
  rastel::CBhilfe(nullptr, &tamsil, nullptr);
  EXPECT_EQ(started(), (std::vector<std::vector<std::string>>{{"Tamsil"}}));
}

TEST_F(RastelWindow, KillWaitsForTheKiller) {
  ScopedOutsidePath path;
  run_starts_ = true;
  ASSERT_TRUE(dir_.write("scene_kameras", "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n"));
  ASSERT_TRUE(rastel::writeconfig());
  // A renderer that takes its time, then the killer: when Kill returns it has ended.
  setenv("LUMBRA_SLEEP", "30", 1);
  start_command_line("Lumbra 1 0&");
  // The renderer just started has its own copy of the environment, so the variable can go again
  // and later starts are not slowed down.
  unsetenv("LUMBRA_SLEEP");
  // The renderer has to be seen running first; otherwise the empty list at the end would prove
  // nothing.
  ASSERT_TRUE(process_until(session_.app(), [&] { return !lumbra_pids(dir_.path()).empty(); }));
  press("*kill.Kill");
  auto log = outside_log(dir_.path());
  EXPECT_NE(std::find(log.begin(), log.end(), "Ostrel Lumbra"), log.end());
  // Checked without further waiting, so the renderer must be gone by the time the press returns.
  EXPECT_TRUE(lumbra_pids(dir_.path()).empty());
}

TEST_F(RastelWindow, NoticeBoxHasTheFrontEndForm) {
  press("*hilfe.Hinweis");
  Widget shell = WHelpDialog;
  ASSERT_NE(shell, nullptr);
  EXPECT_TRUE(is_dialog_managed(XtNameToWidget(shell, "helpfilerow")));
  Widget ok = XtNameToWidget(shell, "helpfilerow.OK");
  ASSERT_NE(ok, nullptr);
  std::string text = get_text(find_widget(shell, "helptext"));
  // Searching backwards from position 0 can match only at the very start, so this tests how the
  // text begins.
  EXPECT_EQ(text.rfind("     Das Startprogramm für den Raytracer\n", 0), 0u) << text;
  ASSERT_TRUE(press_button(ok));
  // OK must also reset the global pointer, not merely hide the box.
  EXPECT_EQ(WHelpDialog, nullptr);
}

// Each callback accepts only its own identifiers: 9 starts Soltra from the edit menu but is
// refused by CBstart, and 13 is valid for CBhilfe but not for a button. A refusal gives one
// message, no start and no file.
TEST_F(RastelWindow, UnknownIdentifiersAreReported) {
  struct Case {
    XtCallbackProc cb;
    int id;
    const char* message;
  } cases[] = {
      {rastel::CBstart, 0, "Falsche Menue-ID!\n"},
      {rastel::CBstart, 9, "Falsche Menue-ID!\n"},
      {rastel::CBedit, 7, "Falsche Menue-ID!\n"},
      {rastel::CBhilfe, 14, "Falsche Menue-ID!\n"},
      {rastel::CBQButton, 13, "Falsche QButton-ID!\n"},
      {rastel::CBBildPulldown, -1, "Falsche CBBildPulldownID!\n"},
  };
  // Needed for the CBshow call at the end, as a missing camera list makes that path end the
  // program.
  ASSERT_TRUE(dir_.write("scene_kameras", "2\n"));
  for (const auto& c : cases) {
    int id = c.id;
    testing::internal::CaptureStderr();
    c.cb(nullptr, &id, nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.id;
  }
  int id = 4;
  testing::internal::CaptureStderr();
  rastel::CBshow(nullptr, &id, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Falsche Menue-ID!\n");
  EXPECT_TRUE(starts_.empty());
  EXPECT_FALSE(dir_.exists("raytrace_1"));
}

// Exit paths run in a child process of their own (a fresh test binary with its own server).
class RastelExit : public RastelWindow {
 protected:
  void SetUp() override {
    // In this style the child starts the test binary again and runs this test from its beginning,
    // SetUp included. It must be set before EXPECT_EXIT is reached.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    RastelWindow::SetUp();
  }
};

// The press runs in the child only, so the parent's window and process live on.
TEST_F(RastelExit, EndeEndsWithStatusZero) {
  EXPECT_EXIT(press("*ende.Ende"), testing::ExitedWithCode(0), "");
}

TEST_F(RastelExit, WindowManagerCloseEndsWithStatusZero) {
  EXPECT_EXIT(
      {
        send_wm_delete(session_.shell());
        for (int i = 0; i < 200; ++i) process_pending(session_.app());
        std::exit(3);  // still running: the close did not end the program
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(RastelExit, UnwritableSettingsEndWithStatusOne) {
  // A working directory that no longer exists: no file can be made in it, not even by root.
  std::filesystem::create_directory(dir_.file("gone"));
  // The directory is entered first and removed afterwards, which leaves the process in a place
  // where no file can be created.
  ScopedWorkDir gone(dir_.file("gone"));
  std::filesystem::remove(dir_.file("gone"));
  EXPECT_EXIT(press("*starte.Start"), testing::ExitedWithCode(1),
              "Rastel: Fehler beim öffnen der Datei 'raytrace_1'\n");
  EXPECT_TRUE(starts_.empty());
}

TEST_F(RastelExit, UnwritableCameraListEndsWithStatusOneAfterTheSettings) {
  // The child runs the test anew: it finds the parent's directory in the environment.
  if (!std::getenv("RASTEL_TEST_DIR")) setenv("RASTEL_TEST_DIR", dir_.path().c_str(), 1);
  // The child inherits the variable and keeps its value, so both processes name the parent's
  // directory although the child has made one of its own.
  const std::string shared = std::getenv("RASTEL_TEST_DIR");
  // A directory in the place of the camera list: it cannot be written, even by root.
  std::filesystem::create_directories(shared + "/scene_kameras");
  EXPECT_EXIT(
      {
        ScopedWorkDir there(shared);
        press("*quickframe*Kamera OK");
      },
      testing::ExitedWithCode(1), "Rastel: Fehler beim öffnen der Datei 'scene_kameras'\n");
  // Cleared so that a later run of this test in the same process does not pick up an old
  // directory.
  unsetenv("RASTEL_TEST_DIR");
  // The child wrote this file into the parent's directory before it failed, which proves that the
  // settings come before the camera list.
  EXPECT_EQ(file("raytrace_1"), kDefaults);
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("scene_kameras")));
}

// Every trap on each file Rastel writes. The save runs in a forked child (under the trap's
// size limit, or as nobody for the permission traps when root), which shares this process's
// display connection: it calls the functions behind "Start" and "Kamera OK", which read the
// fields without drawing, rather than pressing the buttons.
class RastelTrap : public RastelWindow, public testing::WithParamInterface<FileTrap> {};

TEST_P(RastelTrap, EachFileEndsWithItsMessageAndKeepsTheOldOne) {
  struct Case {
    const char* file;
    bool (*write)();
    const char* message;
  } cases[] = {
      {"raytrace_1", rastel::writeconfig, "Rastel: Fehler beim öffnen der Datei 'raytrace_1'\n"},
      {"scene_kameras", rastel::writekamera, "Rastel: Fehler beim öffnen der Datei 'scene_kameras'\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string sub = dir_.file(std::string("fall-") + c.file);
    ASSERT_TRUE(std::filesystem::create_directory(sub));
    ScopedWorkDir there(sub);
    TrappedFile trap(sub, c.file, GetParam());
    ASSERT_EQ(trap.error(), "");
    ChildOutcome out = trap.run([&] { return c.write() ? 0 : 2; });
    if (out.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
    EXPECT_TRUE(ended_with(out, 1));
    EXPECT_EQ(out.output, c.message);
    trap.expect_untouched();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrap, RastelTrap, testing::ValuesIn(all_file_traps()), FileTrapName());

TEST_F(RastelWindow, FilesAreWrittenThroughLinksAndKeepTheirModes) {
  link_to_private_files(dir_.path(), {"raytrace_1", "scene_kameras"});
  press("*starte.Start");
  press("*quickframe*Kamera OK");
  expect_written_through_private_links(dir_.path(), {"raytrace_1", "scene_kameras"});
  EXPECT_EQ(file("ablage/raytrace_1"), kDefaults);
  EXPECT_EQ(file("ablage/scene_kameras"), "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
}

}  // namespace
