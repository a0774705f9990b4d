// Running programs from tests in temporary directories with the outside
// stand-ins first on PATH.
#include "tests/support/outside.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace velmo::test {
namespace {

namespace fs = std::filesystem;

// Where running Lumbra stand-ins record themselves, one file per pid.
constexpr const char* kLumbraPidDir = "Lumbra.pids";
constexpr std::chrono::milliseconds kKillGrace{2000};
// How often the output loop looks whether the program has ended.
constexpr std::chrono::milliseconds kReadSlice{20};

std::string current_path_var() {
  const char* p = std::getenv("PATH");
  return p ? p : "/usr/local/bin:/usr/bin:/bin";
}

// The first executable file called name on path, or "".
std::string find_on_path(const std::string& name, const std::string& path) {
  std::istringstream dirs(path + ":");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    const std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
    struct stat st;
    if (stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return "";
}

// Temporary directories still alive in this process, for removal at exit:
// a test that ends its process with exit() (a death test's child, an exit
// path under test) never runs their destructors. Each entry keeps the pid
// that made it, so that a forked child never removes its parent's.
struct LiveDirs {
  std::mutex lock;
  std::vector<std::pair<pid_t, std::string>> dirs;
};

LiveDirs& live_dirs() {
  static LiveDirs* dirs = [] {
    auto* d = new LiveDirs;  // never destroyed: still needed by the exit handler
    std::atexit([] {
      LiveDirs& l = live_dirs();
      std::lock_guard<std::mutex> g(l.lock);
      for (const auto& [pid, path] : l.dirs) {
        std::error_code ec;
        if (pid == getpid()) fs::remove_all(path, ec);
      }
      l.dirs.clear();
    });
    return d;
  }();
  return *dirs;
}

void set_nonblocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

}  // namespace

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

std::string outside_dir() { return VELMO_OUTSIDE_DIR; }

std::string path_with_outside() { return outside_dir() + ":" + current_path_var(); }

TempDir::TempDir() {
  char tmpl[] = "/tmp/velmo-test-XXXXXX";
  if (!mkdtemp(tmpl)) return;
  path_ = tmpl;
  LiveDirs& l = live_dirs();
  std::lock_guard<std::mutex> g(l.lock);
  l.dirs.emplace_back(getpid(), path_);
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  {
    LiveDirs& l = live_dirs();
    std::lock_guard<std::mutex> g(l.lock);
    std::erase_if(l.dirs, [&](const auto& e) { return e.second == path_; });
  }
  std::error_code ec;
  fs::remove_all(path_, ec);
}

std::string TempDir::file(const std::string& name) const { return path_ + "/" + name; }

bool TempDir::write(const std::string& name, const std::string& content) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out << content;
  return static_cast<bool>(out.flush());
}

std::optional<std::string> TempDir::read(const std::string& name) const {
  std::ifstream in(file(name), std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TempDir::exists(const std::string& name) const {
  std::error_code ec;
  return fs::exists(file(name), ec);
}

std::vector<std::string> outside_log(const std::string& dir) {
  std::vector<std::string> lines;
  std::ifstream in(dir + "/" + kOutsideLog);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

std::vector<pid_t> lumbra_pids(const std::string& dir) {
  std::vector<pid_t> pids;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir + "/" + kLumbraPidDir, ec)) {
    const std::string name = entry.path().filename().string();
    char* end = nullptr;
    long pid = std::strtol(name.c_str(), &end, 10);
    if (end && *end == '\0' && pid > 0) pids.push_back(static_cast<pid_t>(pid));
  }
  return pids;
}

RunResult run_program(const std::vector<std::string>& argv, const RunOptions& options) {
  RunResult result;
  if (argv.empty()) {
    result.err = "run_program: no program given";
    return result;
  }
  const std::string path = options.outside_on_path ? path_with_outside() : current_path_var();
  std::string program = argv[0];
  if (program.find('/') == std::string::npos) program = find_on_path(program, path);
  if (program.empty()) {
    result.err = "run_program: " + argv[0] + " not found on " + path;
    return result;
  }

  // Everything the child needs is built here: after fork only exec-safe calls.
  std::vector<std::string> env_strings;
  auto overridden = [&](const std::string& entry) {
    std::string key = entry.substr(0, entry.find('=') + 1);
    if (key == "PATH=") return true;
    for (const auto& e : options.env)
      if (e.compare(0, key.size(), key) == 0) return true;
    return false;
  };
  for (char** e = environ; *e; ++e)
    if (!overridden(*e)) env_strings.emplace_back(*e);
  env_strings.push_back("PATH=" + path);
  for (const auto& e : options.env) env_strings.push_back(e);
  std::vector<char*> envp;
  for (auto& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = argv;
  std::vector<char*> cargv;
  for (auto& a : args) cargv.push_back(a.data());
  cargv.push_back(nullptr);

  int in_pipe[2], out_pipe[2], err_pipe[2];
  if (pipe2(in_pipe, O_CLOEXEC) != 0) return result;
  if (pipe2(out_pipe, O_CLOEXEC) != 0) {
    close(in_pipe[0]);
    close(in_pipe[1]);
    return result;
  }
  if (pipe2(err_pipe, O_CLOEXEC) != 0) {
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) close(fd);
    return result;
  }
  int exec_pipe[2];  // carries errno when exec fails; closes on success
  if (pipe2(exec_pipe, O_CLOEXEC) != 0) {
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]}) close(fd);
    return result;
  }
  const char* cwd = options.cwd.empty() ? nullptr : options.cwd.c_str();

  pid_t pid = fork();
  if (pid < 0) {
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1], exec_pipe[0],
                   exec_pipe[1]})
      close(fd);
    result.err = std::string("run_program: fork: ") + std::strerror(errno);
    return result;
  }
  if (pid == 0) {
    setpgid(0, 0);  // its own group, so a timeout ends what it started too
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    int err = 0;
    if (cwd && chdir(cwd) != 0)
      err = errno;
    else {
      execve(program.c_str(), cargv.data(), envp.data());
      err = errno;
    }
    ssize_t ignored = ::write(exec_pipe[1], &err, sizeof err);
    (void)ignored;
    _exit(127);
  }
  setpgid(pid, pid);
  close(in_pipe[0]);
  close(out_pipe[1]);
  close(err_pipe[1]);
  close(exec_pipe[1]);
  int exec_errno = 0;
  ssize_t got_errno;
  do {
    got_errno = ::read(exec_pipe[0], &exec_errno, sizeof exec_errno);
  } while (got_errno < 0 && errno == EINTR);
  close(exec_pipe[0]);
  if (got_errno == static_cast<ssize_t>(sizeof exec_errno)) {
    for (int fd : {in_pipe[1], out_pipe[0], err_pipe[0]}) close(fd);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.err = "run_program: cannot run " + program + (cwd ? " in " + options.cwd : std::string()) + ": " +
                 std::strerror(exec_errno);
    return result;
  }
  result.started = true;

  // Feed the input, then read both streams until they close or time is up.
  int in_fd = in_pipe[1];
  size_t written = 0;
  if (options.input.empty()) {
    close(in_fd);
    in_fd = -1;
  } else {
    set_nonblocking(in_fd);
  }
  set_nonblocking(out_pipe[0]);
  set_nonblocking(err_pipe[0]);
  int out_fd = out_pipe[0], err_fd = err_pipe[0];
  auto deadline = std::chrono::steady_clock::now() + options.timeout;
  sighandler_t old_pipe = signal(SIGPIPE, SIG_IGN);
  int status = 0;
  bool ended = false;
  bool draining = false;
  while (out_fd >= 0 || err_fd >= 0 || in_fd >= 0) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      result.timed_out = true;
      break;
    }
    if (draining) left = std::chrono::milliseconds(0);
    else if (left > kReadSlice) left = kReadSlice;
    pollfd fds[3];
    int n = 0;
    if (out_fd >= 0) fds[n++] = {out_fd, POLLIN, 0};
    if (err_fd >= 0) fds[n++] = {err_fd, POLLIN, 0};
    if (in_fd >= 0) fds[n++] = {in_fd, POLLOUT, 0};
    int r = poll(fds, n, static_cast<int>(left.count()));
    if (r < 0 && errno != EINTR) break;
    for (int i = 0; i < n && r > 0; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == in_fd) {
        ssize_t w = ::write(in_fd, options.input.data() + written, options.input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 && errno != EAGAIN && errno != EINTR) written = options.input.size();
        if (written >= options.input.size()) {
          close(in_fd);
          in_fd = -1;
        }
        continue;
      }
      char buf[4096];
      ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
      if (got > 0) {
        (fds[i].fd == out_fd ? result.out : result.err).append(buf, static_cast<size_t>(got));
      } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
        if (fds[i].fd == out_fd) {
          close(out_fd);
          out_fd = -1;
        } else {
          close(err_fd);
          err_fd = -1;
        }
      }
    }
    // A background child of the program may hold the streams open: once the
    // program itself has ended, take what is there and stop.
    if (draining && r <= 0) break;
    if (!ended && waitpid(pid, &status, WNOHANG) == pid) {
      ended = true;
      draining = true;
    }
  }
  signal(SIGPIPE, old_pipe);
  for (int fd : {in_fd, out_fd, err_fd})
    if (fd >= 0) close(fd);

  // The streams may close before the program ends (or stay open in a
  // background child it left): wait for the program itself, bounded.
  while (!ended) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) break;
    if (r < 0 && errno != EINTR) return result;
    if (result.timed_out || std::chrono::steady_clock::now() >= deadline) {
      result.timed_out = true;
      kill(-pid, SIGKILL);  // the group this call created for the program
      auto grace = std::chrono::steady_clock::now() + kKillGrace;
      while (waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < grace)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) result.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  return result;
}

namespace {
// Sets the variable name back to old, or unsets it where it was unset.
void restore_variable(const char* name, const std::optional<std::string>& old) {
  if (old)
    setenv(name, old->c_str(), 1);
  else
    unsetenv(name);
}
}  // namespace

ScopedOutsidePath::ScopedOutsidePath() {
  if (const char* p = std::getenv("PATH")) old_ = p;
  setenv("PATH", path_with_outside().c_str(), 1);
}

ScopedOutsidePath::~ScopedOutsidePath() { restore_variable("PATH", old_); }

ScopedPath::ScopedPath(const std::string& path, const char* editor) {
  if (const char* p = std::getenv("PATH")) old_path_ = p;
  setenv("PATH", path.c_str(), 1);
  if (editor) {
    if (const char* e = std::getenv("EDITOR")) old_editor_ = e;
    setenv("EDITOR", editor, 1);
    editor_set_ = true;
  }
}

ScopedPath::~ScopedPath() {
  restore_variable("PATH", old_path_);
  if (editor_set_) restore_variable("EDITOR", old_editor_);
}

ScopedWorkDir::ScopedWorkDir(const std::string& dir) {
  std::error_code ec;
  old_ = fs::current_path(ec).string();
  ok_ = !ec && chdir(dir.c_str()) == 0;
}

ScopedWorkDir::~ScopedWorkDir() {
  if (ok_ && chdir(old_.c_str()) != 0) {
    // Nothing sensible is left to do in a destructor; the next test's
    // fixture sets its own directory.
  }
}

}  // namespace velmo::test
