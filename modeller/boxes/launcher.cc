// The one program launcher: fork/exec with an argument vector, a test hook, background starts without zombies.
#include "modeller/boxes/launcher.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "base/program_signals.h"

namespace {

// Exit status of a child that could not execute its program (as the shell uses).
constexpr int kExecFailed = 127;

LaunchHook& hook_slot() {
  static LaunchHook hook;
  return hook;
}

// Waits for pid, going on after signals; returns its exit status in the form that
// start_program documents.
int wait_for(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

// In a freshly forked child: executes argv or ends with kExecFailed after a short
// message. Only calls that are safe after fork are used.
[[noreturn]] void exec_in_child(char* const* argv) {
  // The program gets the usual signal defaults, not the ones the suite chose for itself.
  base::restore_default_signals();
  execvp(argv[0], argv);
  const char* reason = strerror(errno);
  // write(2) directly: stdio buffers belong to the parent.
  ssize_t ignored = write(2, argv[0], strlen(argv[0]));
  ignored = write(2, ": ", 2);
  ignored = write(2, reason, strlen(reason));
  ignored = write(2, "\n", 1);
  (void)ignored;
  _exit(kExecFailed);
}

int run(const Launch& launch) {
  if (launch.argv.empty() || launch.argv[0].empty()) return kExecFailed;
  if (const LaunchHook& hook = hook_slot(); hook && hook(launch)) return 0;

  // Everything the child needs is prepared before fork.
  std::vector<char*> args;
  args.reserve(launch.argv.size() + 1);
  for (const std::string& word : launch.argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);

  std::fflush(nullptr);  // so that buffered output is not written twice by the child
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (launch.mode == LaunchMode::wait) exec_in_child(args.data());
    // In the background: hand the program to a grandchild and end at once, so the
    // program is adopted by init and the caller never collects a zombie.
    // Like a shell's "&" job, it ignores the terminal's interrupt and quit keys.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    pid_t grandchild = fork();
    if (grandchild < 0) _exit(kExecFailed);
    if (grandchild == 0) exec_in_child(args.data());
    _exit(0);
  }
  return wait_for(pid);
}

}  // namespace

std::vector<std::string> split_words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

int start_program(const std::vector<std::string>& argv, LaunchMode mode) {
  Launch launch;
  launch.argv = argv;
  launch.mode = mode;
  return run(launch);
}

int start_command_line(const std::string& line) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
  LaunchMode mode = LaunchMode::wait;
  if (!text.empty() && text.back() == '&') {
    mode = LaunchMode::background;
    text.pop_back();
  }
  return start_program(split_words(text), mode);
}

int start_shell_line(const std::string& line, LaunchMode mode) {
  Launch launch;
  launch.argv = {"/bin/sh", "-c", line};
  launch.mode = mode;
  launch.via_shell = true;
  return run(launch);
}

void set_launch_hook(LaunchHook hook) { hook_slot() = std::move(hook); }
