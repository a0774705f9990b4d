// Running programs from tests: temporary working directories, the outside
// stand-ins first on PATH, and the log the stand-ins write.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velmo::test {

// How long a test waits for what another process, a server or a child makes true: so long
// that only a fault reaches it, on a loaded machine and under the sanitizers too.
inline constexpr std::chrono::seconds kPatience{60};

// Asks done() every few milliseconds until it is true or limit has passed; returns done().
// For waiting on something outside the test's own thread, never for timing it.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience);

// The folder of the outside-program stand-ins (platform/outside).
std::string outside_dir();

// PATH with the stand-ins in front of the current PATH.
std::string path_with_outside();

// The log file every stand-in appends one line to, in its working directory.
// A line is the program's name and its arguments separated by single blanks;
// an argument that is empty or holds anything but letters, digits and
// @%+=:,./_- is single-quoted in the shell's way, e.g. "xedit 'my scene'".
inline constexpr const char* kOutsideLog = "outside.log";

// A fresh directory under /tmp, removed with everything in it at the end of
// its scope, or when the process that made it calls exit() first (a forked
// child that exits leaves its parent's directories alone).
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path()/name.
  std::string file(const std::string& name) const;
  // Writes content to path()/name (replacing it); false on failure.
  bool write(const std::string& name, const std::string& content) const;
  // The whole file, or nothing when it cannot be read.
  std::optional<std::string> read(const std::string& name) const;
  bool exists(const std::string& name) const;

 private:
  std::string path_;
};

// The lines of outside.log in dir (empty when there is none), without their
// line ends.
std::vector<std::string> outside_log(const std::string& dir);

// The pids that running Lumbra stand-ins in dir have recorded.
std::vector<pid_t> lumbra_pids(const std::string& dir);

struct RunOptions {
  std::string cwd;                  // working directory; empty: the current one
  std::vector<std::string> env;     // extra "NAME=value" entries (override)
  std::string input;                // fed to standard input, which is then closed
  std::chrono::milliseconds timeout{60000};
  bool outside_on_path = true;      // put platform/outside first on PATH
};

struct RunResult {
  bool started = false;   // false: the program was not found or could not run
  int exit_code = -1;     // when it exited
  int signal = 0;         // when a signal ended it
  bool timed_out = false; // it was still running at the timeout and was killed
  std::string out;
  std::string err;
};

// Runs argv (fork/exec, no shell) and collects its status and both output
// streams. argv[0] without a '/' is looked up on the PATH the child gets.
// A program still running at the timeout is killed with its process group.
RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options = {});

// For the duration of a scope: platform/outside first on this process's
// PATH (so that programs the code under test starts find the stand-ins).
class ScopedOutsidePath {
 public:
  ScopedOutsidePath();
  ~ScopedOutsidePath();
  ScopedOutsidePath(const ScopedOutsidePath&) = delete;
  ScopedOutsidePath& operator=(const ScopedOutsidePath&) = delete;

 private:
  std::optional<std::string> old_;
};

// For the duration of a scope: this process's PATH is path and, when editor is given, its
// EDITOR is editor; both are as they were afterwards (unset where they were unset).
class ScopedPath {
 public:
  explicit ScopedPath(const std::string& path, const char* editor = nullptr);
  ~ScopedPath();
  ScopedPath(const ScopedPath&) = delete;
  ScopedPath& operator=(const ScopedPath&) = delete;

 private:
  std::optional<std::string> old_path_, old_editor_;
  bool editor_set_ = false;
};

// For the duration of a scope: this process works in dir.
class ScopedWorkDir {
 public:
  explicit ScopedWorkDir(const std::string& dir);
  ~ScopedWorkDir();
  ScopedWorkDir(const ScopedWorkDir&) = delete;
  ScopedWorkDir& operator=(const ScopedWorkDir&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string old_;
  bool ok_ = false;
};

}  // namespace velmo::test
