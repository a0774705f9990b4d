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

// What a waited-for start returns: the program's exit status, 128 + signal number
// when a signal ended it, 127 when it could not be executed, -1 when fork failed.
// Background starts return 0 once the program has been handed off (or 127/-1 as above
// for failures seen before the hand-off).
int start_program(const std::vector<std::string>& argv, LaunchMode mode);

// Runs a fixed command line of the programs themselves, such as "nice -n 5 Lumbra 1 0&"
// or "Ostrel Lumbra": the words separated by blanks become the argument vector, and a
// trailing "&" means in the background (else waited for). No shell is involved, so
// the line must hold no quoting or shell syntax; nothing from outside may be pasted in.
int start_command_line(const std::string& line);

// Runs line through /bin/sh -c, for the rare case where the command line itself is the
// job (shell syntax the user typed on purpose). Never build line from file names or
// environment variables.
int start_shell_line(const std::string& line, LaunchMode mode);

// Test hook: when set, every start is first shown to hook; when it returns true the
// start counts as done and nothing is executed (the start returns 0); when it returns
// false the program is started as usual. Pass an empty function to remove the hook.
using LaunchHook = std::function<bool(const Launch&)>;
void set_launch_hook(LaunchHook hook);

// Splits text into words at blanks, tabs and newlines (empty words dropped).
std::vector<std::string> split_words(const std::string& text);
