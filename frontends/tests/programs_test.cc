// The real Rastel, Soltra and quick programs on Xvfb: their start in a plain C locale, the title from the resource file, the window manager's close, and a missing display.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;

// One of the programs started as a user starts it: its own process, in a working
// directory of its own, with LANG=C (the programs must then switch to UTF-8 themselves).
class Program {
 public:
  Program(const std::string& name, const TempDir& dir, bool with_display = true) : err_(dir.file("stderr")) {
    const std::string path = std::string(VELMO_BIN_DIR) + "/" + name;
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      int fd = open(err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd >= 0) dup2(fd, 2);
      unsetenv("LC_ALL");
      unsetenv("LC_CTYPE");
      setenv("LANG", "C", 1);
      if (!with_display) unsetenv("DISPLAY");
      execl(path.c_str(), name.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~Program() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool started() const { return pid_ > 0; }

  // The exit status once the program has ended by itself; -1 when it is still running
  // after a generous while (it is killed at the end of the test) or ended by a signal.
  int wait_for_end() {
    int status = 0;
    ended_ = velmo::test::wait_until([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    return ended_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string error_output() const {
    std::ifstream in(err_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::string err_;
  pid_t pid_ = -1;
  bool ended_ = false;
};

// The window's title as UTF-8 text, as a window manager shows it.
std::string title_of(Display* d, Window w) {
  XTextProperty prop{};
  if (!XGetWMName(d, w, &prop) || !prop.value) return "";
  char** list = nullptr;
  int count = 0;
  std::string title;
  if (Xutf8TextPropertyToTextList(d, &prop, &list, &count) >= 0 && count > 0) title = list[0];
  if (list) XFreeStringList(list);
  XFree(prop.value);
  return title;
}

TEST(FrontendPrograms, StartWithTheirResourceTitleAndEndOnTheWindowManagersClose) {
  ASSERT_NE(std::getenv("XAPPLRESDIR"), nullptr);
  // The test reads the titles in UTF-8, whatever locale it was started in.
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  struct Case {
    const char* program;
    const char* app_class;
    const char* title;  // as the resource file gives it
  } cases[] = {
      {"Rastel", "XMRastel", "Rastel – Raytracer starten"},
      {"Soltra", "XMSoltra", "Soltra – Datum für den Raytracer"},
      {"quick", "Quick", "Schnellstart"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Program program(c.program, dir);
    ASSERT_TRUE(program.started()) << c.program;
    Window w = find_window(d, c.app_class);
    ASSERT_NE(w, 0u) << c.program << ": no window of class " << c.app_class << "\n" << program.error_output();
    EXPECT_EQ(title_of(d, w), c.title) << c.program;
    ASSERT_TRUE(send_wm_delete(d, w)) << c.program;
    EXPECT_EQ(program.wait_for_end(), 0) << c.program << " did not end with status 0 on the close";
    // Started in the C locale, a program that did not switch to UTF-8 warns about
    // the labels it cannot convert.
    EXPECT_EQ(program.error_output(), "") << c.program;
    // The programs write no files of their own at start-up or on the close.
    EXPECT_FALSE(dir.exists("raytrace_1")) << c.program;
    EXPECT_FALSE(dir.exists("star_data")) << c.program;
  }
  XCloseDisplay(d);
}

TEST(FrontendPrograms, WithoutDisplayEndWithStatusOne) {
  for (const char* name : {"Rastel", "Soltra", "quick"}) {
    TempDir dir;
    Program program(name, dir, false);
    ASSERT_TRUE(program.started()) << name;
    EXPECT_EQ(program.wait_for_end(), 1) << name;
    EXPECT_EQ(program.error_output(), std::string(name) + ": Kann Display nicht öffnen!\n");
  }
}

// Every program of the suite with its standard output and error on a pipe whose reader has
// gone (`Velmo 2>&1 | head -0`): its messages fail to be written, and it ends as it would
// with a reader, not by SIGPIPE (status 141 in a shell).
TEST(SuitePrograms, AClosedOutputPipeEndsNoProgram) {
  struct Case {
    const char* program;
    std::vector<std::string> args;
    int status;  // without a display or with a wrong command line
  } cases[] = {
      {"Velmo", {}, 1}, {"Rastel", {}, 1}, {"Soltra", {}, 1}, {"quick", {}, 1},
      {"show", {}, 255}, {"Trevik", {}, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    TempDir dir;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    close(fds[0]);  // nobody will ever read
    const std::string path = std::string(VELMO_BIN_DIR) + "/" + c.program;
    std::vector<char*> argv{const_cast<char*>(c.program)};
    for (const std::string& a : c.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
      if (chdir(dir.path().c_str()) != 0) _exit(126);
      dup2(fds[1], 1);
      dup2(fds[1], 2);
      signal(SIGPIPE, SIG_DFL);  // as a shell starts it
      unsetenv("DISPLAY");
      execv(path.c_str(), argv.data());
      _exit(127);
    }
    close(fds[1]);
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_TRUE(velmo::test::wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; }));
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "status " << status;
  }
}

}  // namespace
