// The modeller's in-process test fixture: start-up once, a fresh scene per test, stderr capture and child processes.
#include "modeller/ui/tests/velmo_fixture.h"

#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "base/file_replace_calls.h"
#include "kit/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

namespace velmo_ui_test {

// The second number on an object's number line names the object it hangs from: "2 1" attaches
// object 2 to object 1, while "1 0" and "3 0" stand at the top level.
const char* const kSceneFixture =
    "ambient\n"
    "0.3000 0.3000 0.3000\n"
    "backgrnd\n"
    "0.0000 0.0000 0.5000\n"
    "0 0 0.0000 0.0000 0 0 0 1.0000\n"
    "0 0 0.0000 0.0000 0 0 0 1.0000\n"
    "sphere\n"
    "1 0\n"
    "0.000000 0.000000 0.000000\n"
    "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 0.0000 0.0000 0.5000 0.0000 0.0000\n"
    "0\n"
    "block\n"
    "2 1\n"
    "0.000000 0.000000 0.000000\n"
    "0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.6000 0.6000 0.0000\n"
    "0.8000 0.6000 0.0000\n"
    "0.8000 0.8000 0.0000\n"
    "0.6000 0.8000 0.0000\n"
    "0.6000 0.6000 0.2000\n"
    "0.8000 0.6000 0.2000\n"
    "0.8000 0.8000 0.2000\n"
    "0.6000 0.8000 0.2000\n"
    "0\n"
    "torus\n"
    "3 0\n"
    "0.000000 0.000000 0.000000\n"
    "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 -0.6000 0.0000 0.3000 0.1000 0.0000 0.0000 0.0000\n"
    "0\n";

const char* const kDamagedSceneFixture =
    "sphere\n1 0\n0.000000 0.000000 0.000000\n"
    "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 0.0000 0.0000 0.5000 0.0000 0.0000\n0\n"
    "sphere\nkaputt\n";

// Set only after start-up returned 0, so a failed start is tried again by the next test and the
// environment's TearDown has nothing to release.
static bool started = false;

// Pending events are handled while the view still has its output; the closing XSync waits until
// the server has processed the requests sent so far.
void ReleaseViewEnvironment::TearDown() {
  if (!started) return;
  pump();
  setup_renderer(nullptr, 0);
  if (pDisplay) XSync(pDisplay, False);
}

int start_velmo() {
  // Static and writable: argv wants char*, not a literal, and the strings stay valid after this
  // function returns.
  static char arg0[] = "Velmo";
  static char* argv[] = {arg0, nullptr};
  int argc = 1;
  return velmo_startup(argc, argv);
}

void start_velmo_once() {
  if (started) return;
  // A fatal assertion leaves only this function, which is why SetUp checks started again
  // afterwards.
  ASSERT_EQ(start_velmo(), 0);
  started = true;
  pump();
}

void pump() {
  if (context) velmo::test::process_pending(context);
}

Widget widget(const std::string& name) {
  // A dotted path is taken from anywhere below the shell.
  if (name.find('.') != std::string::npos && name[0] != '*')
    return velmo::test::find_widget(WTop, "*" + name);
  return velmo::test::find_widget(WTop, name);
}

// Redirects descriptor 2 itself rather than the stdio stream, so output that bypasses stdio is
// caught too. The first flush keeps earlier text out of the file, the second gets fn's text into
// it before the descriptor is put back. Without a temporary file fn still runs, but the result is
// empty.
std::string capture_stderr(const std::function<void()>& fn) {
  std::fflush(stderr);
  char path[] = "/tmp/velmo_ui_stderr_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    fn();
    return "";
  }
  int saved = dup(2);
  dup2(fd, 2);
  fn();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(fd);
  std::string text = read_file(path);
  unlink(path);
  return text;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return "";
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// True for a directory as well; a symbolic link counts only if its target exists.
bool file_exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

using velmo::test::string_resource;

std::string message_of(Widget box) { return string_resource(box, XmNmessageString); }
std::string label_of(Widget w) { return string_resource(w, XmNlabelString); }

void press(const std::string& name) {
  Widget w = widget(name);
  ASSERT_NE(w, nullptr) << name;
  ASSERT_TRUE(velmo::test::press_button(w)) << name;
  pump();
}

// Walks depth first, a widget before its popups and those before its children. Xt keeps popup
// shells in a list apart from the composite's children, so both have to be followed. A widget
// being destroyed is skipped with everything below it.
static void collect(Widget w, const std::string& name, std::vector<Widget>* out) {
  if (!w || w->core.being_destroyed) return;
  if (name == XtName(w) && velmo::test::is_dialog_managed(w)) out->push_back(w);
  if (XtIsWidget(w)) {
    WidgetList popups = w->core.popup_list;
    for (Cardinal i = 0; i < w->core.num_popups; ++i) collect(popups[i], name, out);
  }
  if (XtIsComposite(w)) {
    WidgetList children = nullptr;
    Cardinal n = 0;
    // Xt hands back a pointer to the composite's own list, not a copy: it must not be freed, and
    // the walk must not add or remove children.
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i) collect(children[i], name, out);
  }
}

std::vector<Widget> open_dialogs(const std::string& name) {
  std::vector<Widget> out;
  collect(WTop, name, &out);
  return out;
}

void choose_in_file_box(const std::string& name, const std::string& file) {
  std::vector<Widget> boxes = open_dialogs(name);
  ASSERT_FALSE(boxes.empty()) << name;
  // Xt appends new popup shells to the parent's list, so among siblings the last one found is the
  // newest.
  Widget box = boxes.back();
  Widget text = XmFileSelectionBoxGetChild(box, XmDIALOG_TEXT);
  ASSERT_TRUE(velmo::test::set_text(text, file));
  ASSERT_TRUE(velmo::test::press_button(XmFileSelectionBoxGetChild(box, XmDIALOG_OK_BUTTON)));
  pump();
  // The box is read again after the events are handled, so OK has to hide it, not destroy it.
  EXPECT_FALSE(velmo::test::is_dialog_managed(box)) << "the box is hidden after OK";
}

const char* label(Gone how) {
  switch (how) {
    case Gone::by_open: return "by_open";
    case Gone::by_delete: return "by_delete";
    case Gone::by_delete_and_remake: return "by_delete_and_remake";
  }
  return "?";
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Gone.
void PrintTo(Gone how, std::ostream* os) { *os << label(how); }

grobjekt* make_sphere() {
  const unsigned long nr =
      ank_grobjekt(TYP_SPHERE, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, vector(), vector());
  grobjekt* g = ank_sphere(0.1f, 0, 0, vector(0.9f, 0.9f, 0));
  create_sphere(g, 0, nr);
  return g;
}

void VelmoTest::SetUp() {
  start_velmo_once();
  ASSERT_TRUE(started);
  char tmpl[] = "/tmp/velmo_ui_XXXXXX";
  // mkdtemp writes the final name into tmpl, so dir can be set only afterwards.
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  dir = tmpl;
  // Relative names such as "scene.cad" now land in the test's own directory.
  ASSERT_EQ(chdir(dir.c_str()), 0);
  // The hook captures this fixture, so TearDown has to remove it before the fixture goes.
  set_launch_hook([this](const Launch& l) {
    launches.push_back(l);
    return true;
  });
  if (lichton) delete_lichtquellen(0);
  lichton = 0;
  install_scene(Scene{});
  DrawareaData_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0), 100, 0.1f, -1.0f);
  Transformstruct_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0));
  set_patchweite(kPatchweiteStart);
  // The button bar as at start: only "x" set.
  if (Widget x = widget("drawradio.x")) velmo::test::set_toggle(x, true);
  gespeichert = 1;
  operation = 1;
  show_mode_text("Neu");
  datei_name = "scene.cad";
  model_file_name = "scene.cad";
  // Otherwise a damaged file opened by an earlier test could bring up the overwrite question here.
  forget_damaged_file();
  pump();
}

void VelmoTest::TearDown() {
  set_launch_hook({});
  // The directory is left before it is deleted. GoogleTest runs TearDown even when SetUp failed
  // early; dir is then empty and rm gets an empty name, which removes nothing.
  if (chdir("/tmp") == 0) {
    std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
}

namespace {
int refuse_rename(const char*, const char*) {
  errno = EIO;
  return -1;
}
}  // namespace

std::vector<FailingSave> failing_saves() {
  std::vector<FailingSave> kinds = {
      {"directory gone", [](const std::string& dir) { return dir + "/weg/scene.cad"; }},
      {"directory in the way",
       [](const std::string& dir) {
         const std::string name = dir + "/verzeichnis.cad";
         mkdir(name.c_str(), 0755);
         return name;
       }},
      {"rename refused",
       [](const std::string& dir) {
         // This changes a process-wide table; the case needs no undo because FailingSaveScope's
         // destructor resets the table for every kind.
         base::file_replace_calls().rename = refuse_rename;
         return dir + "/scene.cad";
       }},
  };
  if (geteuid() != 0)
    kinds.push_back({"write-protected directory",
                     [](const std::string& dir) {
                       const std::string sub = dir + "/geschuetzt";
                       mkdir(sub.c_str(), 0755);
                       std::ofstream(sub + "/scene.cad") << "alt\n";
                       // Only after the old file is written, since the mode forbids creating
                       // entries; undo restores write permission, which also lets TearDown delete
                       // the directory's contents.
                       chmod(sub.c_str(), 0555);
                       return sub + "/scene.cad";
                     },
                     [](const std::string& dir) { chmod((dir + "/geschuetzt").c_str(), 0755); }});
  return kinds;
}

// Holds kind by reference, so the FailingSave must outlive the scope; prepare runs here, and the
// failure is in force once construction ends.
FailingSaveScope::FailingSaveScope(const FailingSave& kind, const std::string& dir)
    : kind_(kind), dir_(dir), target_(kind.prepare(dir)) {}

FailingSaveScope::~FailingSaveScope() {
  base::file_replace_calls() = base::system_file_replace_calls();
  if (kind_.undo) kind_.undo(dir_);
}

ChildResult run_child(const std::function<void()>& fn, int limit_ms) {
  ChildResult r;
  char path[] = "/tmp/velmo_ui_child_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return r;
  // Text still buffered at the fork would exist in both processes and could be written twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fd, 2);
    // End the child without the parent's clean-up (its X server stays up).
    velmo_exit_function = _exit;
    fn();
    // _exit does not flush stdio, so this has to come first.
    std::fflush(nullptr);
    _exit(99);
  }
  close(fd);
  int status = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
  bool done = false;
  while (std::chrono::steady_clock::now() < until) {
    // WNOHANG keeps the wait from blocking, so the time limit is checked about every 10 ms.
    if (waitpid(pid, &status, WNOHANG) == pid) {
      done = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (!done) {
    kill(pid, SIGKILL);
    // SIGKILL cannot be caught, so this blocking wait ends soon and leaves no zombie.
    waitpid(pid, &status, 0);
    r.status = -1;
  } else if (WIFEXITED(status)) {
    r.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    // Signal 11, for example, gives 139, as in a shell.
    r.status = 128 + WTERMSIG(status);
  }
  // Read only once the child has been waited for, so its own output is complete.
  r.err = read_file(path);
  unlink(path);
  return r;
}

}  // namespace velmo_ui_test
