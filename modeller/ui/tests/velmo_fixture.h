// Test fixture of the modeller's main window: Velmo started in-process on a private Xvfb, helpers for stderr, files and children.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <X11/Intrinsic.h>

#include "base/launcher.h"
#include "tests/support/outside.h"
#include "tests/support/xvfb.h"

class grobjekt;

namespace velmo_ui_test {

// Registered after the test binary's Xvfb environment (so torn down before
// it): lets go of the view's window output while the server still runs, so
// that nothing talks to a server that has gone when the process ends.
class ReleaseViewEnvironment : public ::testing::Environment {
 public:
  void TearDown() override;
};

// The depth of the test binary's server: 24 (TrueColor) unless the binary is built
// for another one (VELMO_UI_TEST_DEPTH=8: PseudoColor).
#ifndef VELMO_UI_TEST_DEPTH
#define VELMO_UI_TEST_DEPTH 24
#endif

#define VELMO_UI_TEST_ENVIRONMENT()                                                    \
  VELMO_XVFB_ENVIRONMENT(VELMO_UI_TEST_DEPTH);                                                          \
  static ::testing::Environment* const velmo_ui_release_environment_ [[maybe_unused]] = \
      ::testing::AddGlobalTestEnvironment(new ::velmo_ui_test::ReleaseViewEnvironment)

// The modeller's start-up as its main() runs it, with the command line "Velmo" alone:
// start-up's status (0: the main window is up).
int start_velmo();

// Starts the modeller once in this process (start-up as the program does it,
// command line "Velmo") and handles the first events. Fails the test when the
// start-up does not succeed.
void start_velmo_once();

// Handles pending events of the modeller's connection.
void pump();

// Presses the push button called name (see widget()) and handles the events.
void press(const std::string& name);

// The widget called name below the application shell (dialogs included); a
// dotted path such as "file.open" may start anywhere below the shell.
Widget widget(const std::string& name);

// Runs fn with standard error sent to a file and returns what it wrote.
std::string capture_stderr(const std::function<void()>& fn);

// Reads a whole file ("" when it cannot be read).
std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& text);
bool file_exists(const std::string& path);

// Fills the selection of the file box called name (the last one made) and presses its OK
// button; the test fails unless the box is hidden afterwards.
void choose_in_file_box(const std::string& name, const std::string& file);

// The text of a message box's message (or a label's string).
std::string message_of(Widget box);
std::string label_of(Widget w);

// Managed dialogs of a name below the shell (boxes are kept when closed, so
// several of one name may exist).
std::vector<Widget> open_dialogs(const std::string& name);

// A scene file in the modeller form, written by hand: a red sphere of
// radius 0.5 at the origin (object 1), a block from (0.6, 0.6, 0) to
// (0.8, 0.8, 0.2) attached to it (object 2), and a top-level blue torus
// around (0, -0.6, 0) with radii 0.3 and 0.1 (object 3).
extern const char* const kSceneFixture;

// A scene file the reader reads only in part: a sphere it keeps (object 1), then a second
// sphere it drops (its number line is no pair of numbers).
extern const char* const kDamagedSceneFixture;

// The ways a save of the scene can fail, for the tests of what follows a failed save (the
// questions before an open and before the end). prepare makes the failure in dir (the test's
// working directory) and returns the name the scene is to be saved under; while a case is
// in force, the save under that name fails; undo (where there is one) puts dir right again.
struct FailingSave {
  const char* name;
  std::function<std::string(const std::string& dir)> prepare;
  std::function<void(const std::string& dir)> undo;
};
// The directory is gone; a directory has the file's name; the directory is write-protected
// (only where the test does not run as root, whom no mode keeps out); the file system
// refuses the rename of the finished file.
std::vector<FailingSave> failing_saves();
// For its scope (and in a child that is forked inside it) the case's failure holds: the
// replacement's calls are the system's again when it ends, the directory writable again.
class FailingSaveScope {
 public:
  FailingSaveScope(const FailingSave& kind, const std::string& dir);
  ~FailingSaveScope();
  FailingSaveScope(const FailingSaveScope&) = delete;
  FailingSaveScope& operator=(const FailingSaveScope&) = delete;
  const std::string& target() const { return target_; }

 private:
  const FailingSave& kind_;
  std::string dir_, target_;
};

// Calls make (which makes one object or record and returns it) until what it makes lies at
// the address freed, at most 64 times; returns the last one made. A test that keeps a handle
// on a deleted thing uses it to put a newcomer where the old one was. Under an allocator
// that holds freed memory back (a sanitizer build) the address may never come back; the
// newcomer then simply lies elsewhere.
template <class Make>
auto remake_at(const void* freed, Make make) {
  auto made = make();
  for (int i = 1; i < 64 && static_cast<const void*>(made) != freed; ++i) made = make();
  return made;
}

// The ways a thing that a holder (a dialog, a question, the button bar) keeps can go, for the
// tests that hold one across each: an open that replaces the scene, a delete, and a delete
// followed by a new thing made at the freed address (remake_at).
enum class Gone { by_open, by_delete, by_delete_and_remake };
const char* label(Gone how);
// Test labels print the way's name.
void PrintTo(Gone how, std::ostream* os);

// Makes a top-level sphere of radius 0.1 at (0.9, 0.9, 0) as the sphere dialog's Ok does
// (scene object, primitive, structure) and returns it.
grobjekt* make_sphere();

// Each test: a fresh scene (empty, saved, mode "new"), a fresh working
// directory, the launches recorded instead of run.
class VelmoTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  std::vector<Launch> launches;
  std::string dir;
};

// The result of a child process.
struct ChildResult {
  int status = -1;        // exit status; 128 + signal when a signal ended it; -1 timeout
  std::string err;        // its standard error
};

// Runs fn in a forked child whose standard error is collected; the child ends
// with status 99 when fn returns. Ends the child after limit_ms (by default the suite's
// patience for what only a fault keeps from happening).
ChildResult run_child(const std::function<void()>& fn,
                      int limit_ms = static_cast<int>(velmo::test::kPatience.count()) * 1000);

}  // namespace velmo_ui_test
