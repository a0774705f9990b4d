// The one way the suite starts another program: fork/exec with an argument vector, in the background or waited for.
#pragma once

#include <functional>
#include <string>
#include <vector>

// How the caller deals with the started program.
enum class LaunchMode {
  background,  // returns at once; the program runs on by itself (never becomes a zombie)
  wait,        // returns when the program has ended
};

// One start, as the test hook sees it.
struct Launch {
  std::vector<std::string> argv;  // what is executed; argv[0] is looked up on PATH
  LaunchMode mode = LaunchMode::background;
  bool via_shell = false;          // argv is {"/bin/sh", "-c", line}
};

// Why a program could not be started.
struct LaunchFailure {
  std::string program;    // the program that was to run (after "nice -n N", the one it runs)
  int error_number = 0;   // errno of the exec (ENOENT: not on PATH, EACCES, ...) or of fork
  bool failed() const { return error_number != 0; }
};

// What a waited-for start returns: the program's exit status, 128 + signal number
// when a signal ended it, 127 when it could not be executed, -1 when fork failed.
// Background starts return 0 once the program runs (or 127/-1 as above). Either way the
// launcher learns whether the exec worked before it returns (through a pipe that the exec
// closes), and a start that did not happen fills *failure (when given); a program that
// started and then ended with 127 by itself is no failure to start.
//
// A leading "nice -n N" is done by the launcher itself (the child lowers its priority by N
// and executes the program that follows), so that a missing program is seen as such, not
// as a nice that ended with 127.
int start_program(const std::vector<std::string>& argv, LaunchMode mode, LaunchFailure* failure = nullptr);

// Runs a fixed command line of the programs themselves, such as "nice -n 5 Lumbra 1 0&"
// or "Ostrel Lumbra": the words separated by blanks become the argument vector, and a
// trailing "&" means in the background (else waited for). No shell is involved, so
// the line must hold no quoting or shell syntax; nothing from outside may be pasted in.
int start_command_line(const std::string& line, LaunchFailure* failure = nullptr);

// Runs line through /bin/sh -c, for the rare case where the command line itself is the
// job (shell syntax the user typed on purpose). Never build line from file names or
// environment variables.
int start_shell_line(const std::string& line, LaunchMode mode, LaunchFailure* failure = nullptr);

// Test hook: when set, every start is first shown to hook; when it returns true the
// start counts as done and nothing is executed (the start returns 0); when it returns
// false the program is started as usual. Pass an empty function to remove the hook.
using LaunchHook = std::function<bool(const Launch&)>;
void set_launch_hook(LaunchHook hook);

// Splits text into words at blanks, tabs and newlines (empty words dropped).
std::vector<std::string> split_words(const std::string& text);
