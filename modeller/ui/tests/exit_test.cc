// The ends of the program and the start-up failures, each in a child process of its own.
#include "modeller/ui/tests/velmo_fixture.h"
#include <Xm/MessageB.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

#include "base/file_replace_calls.h"
#include "kit/boxes.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "platform/view3d/tables.h"
#include "tests/support/file_traps.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

// Runs the program's start-up and its ways of ending in child processes and judges them by exit
// status, standard error and the files left behind. The fixture makes a temporary directory, and
// its run() starts the program there, plays a scenario and keeps the event loop going until the
// program ends itself or the time is up. A check made inside a child can only report through the
// exit status, so the parent compares that number first and then looks at the files. Tests that
// expect start-up to fail, or that set the reported view version, call run_child directly.
VELMO_XVFB_ENVIRONMENT(24);

using namespace velmo_ui_test;

namespace {

// The child's own status when the program went on (did not end by itself).
constexpr int kWentOn = 42;
// A check inside the child failed. A gtest expectation there would be recorded in the child's
// memory only and be lost to the parent.
constexpr int kCheckFailed = 43;

class ExitTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(dir.empty()) << "no temporary directory"; }
  // Starts the modeller in a child in dir, runs scenario, then the event loop until
  // everything the scenario set off is handled; the child ends with kWentOn when
  // nothing ended it.
  ChildResult run(const std::function<void()>& scenario) {
    return run_child([&] {
      if (chdir(dir.c_str()) != 0) _exit(kCheckFailed);
      if (start_velmo() != 0) _exit(kCheckFailed);
      scenario();
      if (!velmo::test::process_until_idle(context)) _exit(kCheckFailed);
      _exit(kWentOn);
    });
  }
  std::string file(const std::string& name) const { return tmp_.file(name); }
  velmo::test::TempDir tmp_;
  const std::string& dir = tmp_.path();
};

// Gives the last entry of the list for this name, or null when no such dialog is open, so that a
// child can test it with a plain if.
Widget managed(const char* name) {
  std::vector<Widget> boxes = open_dialogs(name);
  return boxes.empty() ? nullptr : boxes.back();
}

TEST_F(ExitTest, ExitRightAfterStartEndsAtOnceAndWritesNothing) {
  ChildResult r = run([] { velmo::test::press_button(widget("file.exit")); });
  // Status 0 can only come from the program ending itself, since run() would otherwise give 42.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(file_exists(file("scene.cad")));
}

TEST_F(ExitTest, ExitAfterAChangeAsksTheSaveQuestion) {
  // The question is shown and the program goes on until it is answered.
  ChildResult r = run([] {
    // Callbacks get a pointer to the id as client data, which is not const, hence the cast. This
    // change makes the exit entry ask instead of ending at once.
    CBQButtons(nullptr, const_cast<int*>(&AiQButtonsID[2].id), nullptr);  // qray changes
    velmo::test::press_button(widget("file.exit"));
    pump();
    if (!managed("savefrage")) _exit(kCheckFailed);
  });
  EXPECT_EQ(r.status, kWentOn) << r.err;
  EXPECT_FALSE(file_exists(file("scene.cad")));
}

TEST_F(ExitTest, SaveQuestionAnswers) {
  // The button pressed in the question, the status the child must end with, and whether scene.cad
  // must exist afterwards.
  struct Case {
    int button;
    int status;
    bool written;
  } cases[] = {
      {XmDIALOG_OK_BUTTON, 0, true},        // save, then end
      {XmDIALOG_CANCEL_BUTTON, 0, false},   // end without saving
      {XmDIALOG_HELP_BUTTON, kWentOn, false},  // "Abbruch": back to work
  };
  for (const Case& c : cases) {
    // The three rounds share one directory, so a file saved in the first would falsify the check
    // of the second.
    std::remove(file("scene.cad").c_str());
    ChildResult r = run([&] {
      gespeichert = 0;
      CBFile(nullptr, const_cast<int*>(&AiFileMenuID[6].id), nullptr);
      pump();
      Widget q = managed("savefrage");
      if (!q) _exit(kCheckFailed);
      velmo::test::press_button(XmMessageBoxGetChild(q, c.button));
      pump();
      // For the other two buttons the child should have ended before this line. If it has not, it
      // runs on to status 42, which does not match the expected 0.
      if (c.button == XmDIALOG_HELP_BUTTON && managed("savefrage")) _exit(kCheckFailed);
    });
    EXPECT_EQ(r.status, c.status) << "button " << c.button << " " << r.err;
    EXPECT_EQ(file_exists(file("scene.cad")), c.written) << "button " << c.button;
  }
}

TEST_F(ExitTest, WindowManagerCloseUnchangedEndsWithoutWriting) {
  ChildResult r = run([] { velmo::test::send_wm_delete(WTop); });
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(file_exists(file("scene.cad")));
}

TEST_F(ExitTest, WindowManagerCloseChangedSavesTheModellerFormThenEnds) {
  write_file(file("scene.cad"), kSceneFixture);
  ChildResult r = run([] {
    if (open_data("scene.cad") != 1) _exit(kCheckFailed);
    // The loaded file is removed, so that what the parent reads later can only come from the save
    // at closing.
    std::remove("scene.cad");
    gespeichert = 0;
    velmo::test::send_wm_delete(WTop);
  });
  // No dialog is answered in the scenario, so status 0 also shows that closing the window saves
  // without a question.
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string saved = read_file(file("scene.cad"));
  EXPECT_NE(saved.find("sphere\n1 0\n"), std::string::npos) << saved;
  EXPECT_NE(saved.find("block\n2 1\n"), std::string::npos);
}

TEST_F(ExitTest, CloseAfterARendererSaveKeepsTheRenderersFile) {
  write_file(file("scene.cad"), kSceneFixture);
  ChildResult r = run([] {
    if (open_data("scene.cad") != 1) _exit(kCheckFailed);
    CBFile(nullptr, const_cast<int*>(&AiFileMenuID[3].id), nullptr);  // save_ray
    // Marks the scene changed, so that closing has something to save after the renderer's file was
    // written.
    gespeichert = 0;
    velmo::test::send_wm_delete(WTop);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string renderer = read_file(file("scene"));
  // Must come before the next check: an empty text does not contain the object header either and
  // would pass it.
  ASSERT_NE(renderer, "");
  EXPECT_EQ(renderer.find("sphere\n1 0\n"), std::string::npos)
      << "the renderer's file must not be overwritten with the modeller form";
  EXPECT_NE(read_file(file("scene.cad")).find("sphere\n1 0\n"), std::string::npos);
}

TEST_F(ExitTest, CloseWhenTheSaveFailsShowsTheErrorAndGoesOn) {
  ChildResult r = run([this] {
    gespeichert = 0;
    // A working directory that no longer exists: nothing can be written there.
    if (rmdir(dir.c_str()) != 0) _exit(kCheckFailed);
    velmo::test::send_wm_delete(WTop);
    velmo::test::process_until(context, [] { return managed("errorbox") != nullptr; });
    Widget box = managed("errorbox");
    if (!box || message_of(box) != "Konnte Daten nicht sichern!") _exit(kCheckFailed);
  });
  EXPECT_EQ(r.status, kWentOn) << r.err;
}

// The ends that save a changed scene without a further question (the save question's
// "Speichern", the window manager's close) ask before they replace the file the last open
// could not read whole; the program goes on until that is answered, and the file stays.
TEST_F(ExitTest, EndsThatSaveAskBeforeReplacingADamagedFile) {
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"save question", [] {
         CBFile(nullptr, const_cast<int*>(&AiFileMenuID[6].id), nullptr);
         pump();
         Widget q = managed("savefrage");
         if (!q) _exit(kCheckFailed);
         velmo::test::press_button(XmMessageBoxGetChild(q, XmDIALOG_OK_BUTTON));
       }},
      {"window manager close", [] { velmo::test::send_wm_delete(WTop); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(file("scene.cad"), kDamagedSceneFixture);
    ChildResult r = run([&] {
      CBQButtons(nullptr, const_cast<int*>(&AiQButtonsID[0].id), nullptr);  // qload
      pump();
      if (oliste.size() != 1) _exit(kCheckFailed);
      gespeichert = 0;
      c.end();
      velmo::test::process_until(context, [] { return managed("ueberschreibenfrage") != nullptr; });
      if (!managed("ueberschreibenfrage")) _exit(kCheckFailed);
    });
    EXPECT_EQ(r.status, kWentOn) << r.err;
    EXPECT_EQ(read_file(file("scene.cad")), kDamagedSceneFixture);
  }
}

// The system's write and rename, but the n-th write or rename first has the process sent a
// signal, as a kill from outside during the save would.
int save_signal = 0, signal_at_write = -1, signal_at_rename = -1, save_writes = 0, save_renames = 0;
ssize_t signalling_write(int fd, const void* data, std::size_t n) {
  if (save_writes++ == signal_at_write) kill(getpid(), save_signal);
  return write(fd, data, n);
}
int signalling_rename(const char* from, const char* to) {
  if (save_renames++ == signal_at_rename) kill(getpid(), save_signal);
  return rename(from, to);
}

// A save ended by SIGTERM, SIGINT or SIGHUP: the program ends by that signal, the old files
// stay as they were and no temporary file is left, for the modeller form and for the pair of
// the renderer form (where a signal while the second name is given finishes the pair).
TEST_F(ExitTest, ASaveEndedByASignalLeavesTheOldFilesAndNoTemporary) {
  struct Entry {
    const char* name;
    int id;  // of the file menu
    int at_write, at_rename;
    bool renderer_form;
  } entries[] = {
      {"save", 12, 0, -1, false},
      {"save, during the rename", 12, -1, 0, false},
      {"save_ray, first file", 14, 0, -1, true},
      {"save_ray, second file", 14, 1, -1, true},
  };
  // Many objects, so that the save has something to write.
  std::string many;
  for (int i = 0; i < 100; ++i) many += kSceneFixture;
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (const Entry& e : entries) {
      SCOPED_TRACE(std::string(strsignal(sig)) + ", " + e.name);
      for (const char* name : {"scene.cad", "scene", "scene_kameras"}) write_file(file(name), "alt\n");
      write_file(file("viele.cad"), many);
      ChildResult r = run([&] {
        if (open_data("viele.cad") != 1 || oliste.size() != 300) _exit(kCheckFailed);
        save_signal = sig;
        signal_at_write = e.at_write;
        signal_at_rename = e.at_rename;
        base::FileReplaceCalls calls = base::system_file_replace_calls();
        calls.write = signalling_write;
        calls.rename = signalling_rename;
        base::file_replace_calls() = calls;
        for (const MenuEntry& m : AiFileMenuID)
          if (m.id == e.id) velmo::test::press_button(widget(std::string("file.") + m.name));
      });
      EXPECT_EQ(r.status, 128 + sig) << r.err;
      const bool renamed = e.at_rename >= 0;
      EXPECT_EQ(read_file(file("scene.cad")) == "alt\n", e.renderer_form || !renamed);
      EXPECT_EQ(read_file(file("scene")), "alt\n");
      EXPECT_EQ(read_file(file("scene_kameras")), "alt\n");
      EXPECT_EQ(velmo::test::dir_entries(dir),
                (std::vector<std::string>{"scene", "scene.cad", "scene_kameras", "viele.cad"}))
          << "no temporary left";
    }
  }
}

// "Ja" to the question before the end, and the window manager's close, with a save that fails
// in every way it can: the error box says so and the program goes on with its scene.
TEST_F(ExitTest, AFailingSaveBeforeTheEndEndsNothing) {
  struct Way {
    const char* name;
    void (*end)();
  } ways[] = {
      {"Ja to the question", [] {
         velmo::test::press_button(widget("file.exit"));
         pump();
         Widget q = managed("savefrage");
         if (!q) _exit(kCheckFailed);
         velmo::test::press_button(XmMessageBoxGetChild(q, XmDIALOG_OK_BUTTON));
         pump();
       }},
      {"window manager's close", [] { velmo::test::send_wm_delete(WTop); }},
  };
  for (const FailingSave& kind : failing_saves()) {
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(kind.name) + ", " + way.name);
      ChildResult r = run([&] {
        FailingSaveScope failing(kind, dir);
        model_file_name = failing.target();
        gespeichert = 0;
        way.end();
        velmo::test::process_until(context, [] { return managed("errorbox") != nullptr; });
        Widget box = managed("errorbox");
        if (!box || message_of(box) != "Konnte Daten nicht sichern!") _exit(kCheckFailed);
        if (gespeichert != 0) _exit(kCheckFailed);
      });
      EXPECT_EQ(r.status, kWentOn) << r.err;
    }
  }
}

// With standard error on a pipe that nobody reads any more (`Velmo 2>&1 | head -1`), the
// modeller's warnings fail to be written and the program goes on.
TEST_F(ExitTest, AClosedStandardErrorPipeDoesNotEndTheProgram) {
  write_file(file("scene.cad"), kDamagedSceneFixture);
  ChildResult r = run([] {
    int fds[2];
    if (pipe(fds) != 0) _exit(kCheckFailed);
    close(fds[0]);
    dup2(fds[1], 2);
    close(fds[1]);
    // The reader's messages go to standard error.
    CBQButtons(nullptr, const_cast<int*>(&AiQButtonsID[0].id), nullptr);
    pump();
    if (oliste.size() != 1) _exit(kCheckFailed);
  });
  EXPECT_EQ(r.status, kWentOn);
}

TEST_F(ExitTest, FreshStartHasTheSubStructuresWithTheirFirstLabels) {
  ChildResult r = run([] {
    view3d::Structures& s = structure_store();
    // Returns the label in element 1 of a structure, or -1 when the element is missing or is
    // something other than a label.
    auto first_label = [&](unsigned long st) -> long {
      const view3d::Element* e = s.at(st, 1);
      const auto* l = e ? std::get_if<view3d::Label>(e) : nullptr;
      return l ? l->value : -1;
    };
    if (first_label(kamera_struct) != 17 || first_label(light_struct) != 10 ||
        first_label(strahler_struct) != 16 || first_label(lichtpoly_struct) != 18 ||
        s.size(pick_struct) != 0)
      _exit(kCheckFailed);
  });
  EXPECT_EQ(r.status, kWentOn) << r.err;
}

TEST_F(ExitTest, StartsOnAPseudoColorServer) {
  velmo::test::XvfbServer server(velmo::test::kPseudoColorDepth);
  ASSERT_TRUE(server.ok()) << server.error();
  ChildResult r = run([] {
    // Depth 8 proves that the child has connected to this server and not to the one of the test
    // environment.
    if (DefaultDepth(pDisplay, DefaultScreen(pDisplay)) != 8) _exit(kCheckFailed);
  });
  EXPECT_EQ(r.status, kWentOn) << r.err;
}

TEST_F(ExitTest, ServerWithoutTheViewExtensionEndsWithItsReason) {
  // The test servers always serve the 3D view, so its initialisation is made
  // to fail the way it does on a screen it cannot draw into.
  ChildResult r = run_child([] {
    velmo_view_initialise = [](Display*, view3d::ExtensionInfo&, std::string& error) {
      error = "the default visual's depth 1 is not supported by the 3D view";
      return false;
    };
    const int status = start_velmo();
    // Nothing of the main window is built after the failure.
    _exit(WTop ? 50 : status);
  });
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err,
            "Keine PEX Extension.\n"
            "the default visual's depth 1 is not supported by the 3D view\n");
}

TEST_F(ExitTest, DisplayThatCannotBeOpened) {
  ChildResult r = run_child([] {
    setenv("DISPLAY", ":987", 1);
    _exit(start_velmo());
  });
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Velmo: Kann Display nicht öffnen!\n"), std::string::npos) << r.err;
}

// Starts with the view reporting version major.minor and subset; the child
// ends with start-up's status, or with 10 + the number of edit menu entries.
ChildResult start_with_version(int major, int minor, unsigned long subset) {
  return run_child([=] {
    view3d::ExtensionInfo info;
    info.major_version = major;
    info.minor_version = minor;
    info.subset = subset;
    view3d::set_reported_extension_info(info);
    const int status = start_velmo();
    if (status != 0) _exit(status);
    Widget edit = velmo::test::find_widget(WTop, "edit");
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(edit, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    int managed_entries = 0;
    for (Cardinal i = 0; i < n; ++i)
      if (XtIsManaged(children[i])) ++managed_entries;
    if (velmo::test::find_widget(WTop, "loeschen")) managed_entries += 100;
    _exit(10 + managed_entries);
  });
}

TEST_F(ExitTest, VersionDecidesTheEditMenuAndTheGate) {
  ChildResult v50 = start_with_version(5, 0, 0);
  EXPECT_EQ(v50.status, 15) << "five entries, no loeschen " << v50.err;
  ChildResult v51 = start_with_version(5, 1, 4);
  EXPECT_EQ(v51.status, 116) << "six entries with loeschen " << v51.err;
  // The same subset 4 that is accepted with version 5.1 is refused with 5.0, before any menu is
  // counted.
  ChildResult refused = start_with_version(5, 0, 4);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Strukturen nicht implementiert!\n"), std::string::npos) << refused.err;
}

}  // namespace
