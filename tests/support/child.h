// Running part of a test in a forked child (for exit paths), and finding a
// program's top-level window on the server.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

#include "tests/support/outside.h"

// Xlib's Display, declared here so that this header does not bring Xlib's
// macros (None, Bool) into tests that include GoogleTest after it.
struct _XDisplay;

namespace velmo::test {

// A forked copy of the test process that runs body and ends with its result.
//
// For exit paths: a program's start-up and event loop run in the child (which
// opens its own display connection; it must not use one of the parent's), the
// test drives it from outside and then checks the exit status and output.
// The child's standard output and error go to files that wait() returns.
// body should not use GoogleTest assertions (they would be the child's).
// The destructor kills (SIGKILL) and reaps a child that is still running.
class ChildProcess {
 public:
  explicit ChildProcess(const std::function<int()>& body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  bool started() const { return pid_ > 0; }
  // Still running (not yet ended and reaped).
  bool running();
  // Waits for the end, at most timeout; kills it then (timed_out set).
  RunResult wait(std::chrono::milliseconds timeout = kPatience);

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
  std::string out_path_, err_path_;
};

// The first mapped top-level window (a child of the root, or below it) whose
// WM_NAME, or WM_CLASS instance or class, is name. Polls until it appears or the time is
// up; None (0) then. The result is an X Window.
unsigned long find_window(_XDisplay* display, const std::string& name,
                          std::chrono::milliseconds timeout = kPatience);

}  // namespace velmo::test
