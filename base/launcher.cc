// The one program launcher: fork/exec with an argument vector, a test hook, background starts without zombies.
#include "base/launcher.h"

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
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

// The pipe through which a child tells the launcher that its exec failed: both ends close
// on exec, so the launcher reads end of file when the program runs and the errno otherwise.
class ExecReport {
 public:
  ExecReport() {
    if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
  }
  ~ExecReport() {
    for (int fd : fds_)
      if (fd >= 0) close(fd);
  }
  ExecReport(const ExecReport&) = delete;
  ExecReport& operator=(const ExecReport&) = delete;

  // In a child: tells err (async-signal-safe).
  void tell(int err) const {
    if (fds_[1] < 0) return;
    ssize_t ignored = write(fds_[1], &err, sizeof err);
    (void)ignored;
  }
  // In the launcher after fork: the errno a child told, 0 when the exec worked. Waits until
  // every child has executed its program or ended.
  int outcome() {
    if (fds_[1] >= 0) close(fds_[1]);
    fds_[1] = -1;
    if (fds_[0] < 0) return 0;
    int err = 0;
    ssize_t n;
    while ((n = read(fds_[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    return n == static_cast<ssize_t>(sizeof err) ? err : 0;
  }

 private:
  int fds_[2] = {-1, -1};
};

// What the child executes: argv, or after a leading "nice -n N" the program that follows,
// with the increment N.
struct Executable {
  char* const* argv;
  int nice_increment = 0;
};

Executable executable_of(const std::vector<std::string>& words, const std::vector<char*>& args) {
  if (words.size() > 3 && words[0] == "nice" && words[1] == "-n") {
    char* end = nullptr;
    long n = std::strtol(words[2].c_str(), &end, 10);
    if (!words[2].empty() && *end == '\0' && n >= -40 && n <= 40) return {args.data() + 3, static_cast<int>(n)};
  }
  return {args.data(), 0};
}

// In a freshly forked child: executes e or tells the report why it could not and ends
// with kExecFailed. Only calls that are safe after fork are used.
[[noreturn]] void exec_in_child(const Executable& e, const ExecReport& report) {
  // The program gets the usual signal defaults, not the ones the suite chose for itself.
  base::restore_default_signals();
  if (e.nice_increment != 0) {
    errno = 0;
    if (nice(e.nice_increment) == -1 && errno != 0) {
      // As nice(1): the program runs at the priority it has.
    }
  }
  execvp(e.argv[0], e.argv);
  report.tell(errno);
  _exit(kExecFailed);
}

int run(const Launch& launch, LaunchFailure* failure) {
  if (failure) *failure = {};
  if (launch.argv.empty() || launch.argv[0].empty()) {
    if (failure) *failure = {"", ENOENT};
    return kExecFailed;
  }
  if (const LaunchHook& hook = hook_slot(); hook && hook(launch)) return 0;

  // Everything the child needs is prepared before fork.
  std::vector<char*> args;
  args.reserve(launch.argv.size() + 1);
  for (const std::string& word : launch.argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  const Executable e = executable_of(launch.argv, args);
  ExecReport report;

  std::fflush(nullptr);  // so that buffered output is not written twice by the child
  pid_t pid = fork();
  if (pid < 0) {
    if (failure) *failure = {e.argv[0], errno};
    return -1;
  }
  if (pid == 0) {
    if (launch.mode == LaunchMode::wait) exec_in_child(e, report);
    // In the background: hand the program to a grandchild and end at once, so the
    // program is adopted by init and the caller never collects a zombie.
    // Like a shell's "&" job, it ignores the terminal's interrupt and quit keys.
    signal(SIGINT, SIG_IGN);
    signal(SIGQUIT, SIG_IGN);
    pid_t grandchild = fork();
    if (grandchild < 0) {
      report.tell(errno);
      _exit(kExecFailed);
    }
    if (grandchild == 0) exec_in_child(e, report);
    _exit(0);
  }
  const int exec_error = report.outcome();
  const int status = wait_for(pid);
  if (exec_error == 0) return status;
  if (failure) *failure = {e.argv[0], exec_error};
  return kExecFailed;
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

int start_program(const std::vector<std::string>& argv, LaunchMode mode, LaunchFailure* failure) {
  Launch launch;
  launch.argv = argv;
  launch.mode = mode;
  return run(launch, failure);
}

int start_command_line(const std::string& line, LaunchFailure* failure) {
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\t')) text.pop_back();
  LaunchMode mode = LaunchMode::wait;
  if (!text.empty() && text.back() == '&') {
    mode = LaunchMode::background;
    text.pop_back();
  }
  return start_program(split_words(text), mode, failure);
}

int start_shell_line(const std::string& line, LaunchMode mode, LaunchFailure* failure) {
  Launch launch;
  launch.argv = {"/bin/sh", "-c", line};
  launch.mode = mode;
  launch.via_shell = true;
  return run(launch, failure);
}

void set_launch_hook(LaunchHook hook) { hook_slot() = std::move(hook); }
