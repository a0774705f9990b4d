// Forked test children and finding top-level windows by name.
#include "tests/support/child.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace velmo::test {
namespace {

constexpr std::chrono::milliseconds kPollStep{5};

// mkstemp fills in the X's in place and creates the file, which the child later opens by name.
// Returns an empty string on failure.
std::string temp_file(const char* tag) {
  std::string tmpl = std::string("/tmp/velmo-child-") + tag + "-XXXXXX";
  int fd = mkstemp(tmpl.data());
  if (fd < 0) return "";
  close(fd);
  return tmpl;
}

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Depth-first search below w for a mapped window called name (unmapped ones,
// such as the toolkit's hidden per-display shell, carry the same class).
Window search(Display* display, Window w, const std::string& name, int depth) {
  XWindowAttributes attrs;
  // A window is viewable only if all its ancestors are mapped, so an unviewable one rules out its
  // whole subtree.
  if (!XGetWindowAttributes(display, w, &attrs) || attrs.map_state != IsViewable) return None;
  char* wm_name = nullptr;
  if (XFetchName(display, w, &wm_name) && wm_name) {
    bool match = name == wm_name;
    XFree(wm_name);
    if (match) return w;
  }
  XClassHint hint{};
  if (XGetClassHint(display, w, &hint)) {
    bool match = (hint.res_name && name == hint.res_name) || (hint.res_class && name == hint.res_class);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    if (match) return w;
  }
  // At depth 0 the window itself has been compared, but its children are not visited.
  if (depth == 0) return None;
  Window root = None, parent = None, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(display, w, &root, &parent, &children, &n)) return None;
  Window found = None;
  for (unsigned i = 0; i < n && found == None; ++i) found = search(display, children[i], name, depth - 1);
  if (children) XFree(children);
  return found;
}

}  // namespace

ChildProcess::ChildProcess(const std::function<int()>& body) {
  out_path_ = temp_file("out");
  err_path_ = temp_file("err");
  std::cout.flush();
  std::cerr.flush();
  // Text still buffered at the fork would exist in both processes, and the child would write its
  // copy into its capture file.
  std::fflush(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    int out = open(out_path_.c_str(), O_WRONLY | O_TRUNC);
    int err = open(err_path_.c_str(), O_WRONLY | O_TRUNC);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    int code = body();
    // _exit runs no destructors or exit handlers, which keeps the child out of the parent's
    // cleanup, but it doesn't flush streams either, so that is done by hand.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    _exit(code);
  }
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    kill(pid_, SIGKILL);  // our own child, not yet reaped
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
  }
  if (!out_path_.empty()) unlink(out_path_.c_str());
  if (!err_path_.empty()) unlink(err_path_.c_str());
}

// Polls without blocking. The call that finds the child ended also collects its status into
// status_ and sets reaped_, after which waitpid is not called again. ECHILD means there is no such
// child left to wait for, and counts as ended.
bool ChildProcess::running() {
  if (pid_ <= 0 || reaped_) return false;
  pid_t r = waitpid(pid_, &status_, WNOHANG);
  if (r == pid_ || (r < 0 && errno == ECHILD)) reaped_ = true;
  return !reaped_;
}

// Polls until the child ends or the timeout passes, then kills it. The capture files last until
// the destructor, so a second call returns the same output.
RunResult ChildProcess::wait(std::chrono::milliseconds timeout) {
  RunResult result;
  if (pid_ <= 0) {
    result.err = "ChildProcess: fork failed";
    return result;
  }
  result.started = true;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  while (running()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      result.timed_out = true;
      kill(pid_, SIGKILL);
      // SIGKILL can't be caught, so this wait is short; it repeats only when a signal interrupts
      // it. A killed child reports both timed_out and signal 9.
      while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      reaped_ = true;
      break;
    }
    std::this_thread::sleep_for(kPollStep);
  }
  // A child ends either by exiting or by a signal, so just one of these two fields is set. Exit
  // codes keep their low 8 bits: 256 from the body arrives as 0.
  if (WIFEXITED(status_)) result.exit_code = WEXITSTATUS(status_);
  if (WIFSIGNALED(status_)) result.signal = WTERMSIG(status_);
  result.out = slurp(out_path_);
  result.err = slurp(err_path_);
  return result;
}

unsigned long find_window(Display* display, const std::string& name, std::chrono::milliseconds timeout) {
  if (!display) return None;
  auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    // Top-level windows sit right below the root, or one or two levels down
    // under a window manager's frames.
    Window found = search(display, DefaultRootWindow(display), name, 3);
    // The deadline is checked after the search, so even a zero timeout looks once. None means that
    // no match appeared in time.
    if (found != None || std::chrono::steady_clock::now() >= deadline) return found;
    std::this_thread::sleep_for(kPollStep);
  }
}

}  // namespace velmo::test
