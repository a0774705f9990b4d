// Starting and ending private Xvfb servers for the tests.
#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace velmo::test {
namespace {

// How long the server may take to come up, and to go after SIGTERM.
constexpr int kStartTimeoutMs = 20000;
constexpr int kStopTimeoutMs = 5000;

// The binary-wide server. Its holder is constructed before every other static
// object (highest init priority), so it is destroyed after all of them and
// after every exit handler: programs under test may still use their
// connections on the way out.
struct EnvironmentHolder {
  EnvironmentHolder() {}  // not constexpr: initialised (and its end registered) first
  ~EnvironmentHolder() { owner.reset(); }
  std::unique_ptr<XvfbServer> owner;
};
EnvironmentHolder g_environment __attribute__((init_priority(101)));
XvfbServer* g_environment_server = nullptr;

std::string read_file(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Waits up to timeout_ms for child pid to end; true when it was reaped
// (or is no longer our child).
bool wait_for_exit(pid_t pid, int timeout_ms) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    int status = 0;
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return true;  // reaped elsewhere: nothing left to end
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// True while pid is a child of this process that has not been reaped: only
// then may it be signalled without risk of hitting a process that reused
// the number (for instance when the test code reaps every child itself).
bool still_our_child(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return false;
  std::istringstream rest(stat.substr(close + 1));
  std::string state;
  long ppid = 0;
  rest >> state >> ppid;
  return ppid == static_cast<long>(getpid());
}

}  // namespace

XvfbServer::XvfbServer(const XvfbScreen& screen_size) : depth_(screen_size.depth) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  char log_template[] = "/tmp/velmo-xvfb-XXXXXX";
  int log_fd = mkstemp(log_template);
  std::string log_path = log_fd >= 0 ? log_template : "";

  const std::string fd_arg = std::to_string(fds[1]);
  const std::string screen = std::to_string(screen_size.width) + "x" + std::to_string(screen_size.height) + "x" +
                             std::to_string(depth_);
  std::vector<std::string> args = {"Xvfb", "-displayfd", fd_arg, "-screen", "0", screen, "-nolisten", "tcp",
                                   // Without this the server resets whenever its last client
                                   // leaves, and a client connecting just then is refused.
                                   "-noreset"};
  if (screen_size.visual_class >= 0) {
    args.push_back("-cc");
    args.push_back(std::to_string(screen_size.visual_class));
  }
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    close(fds[0]);
    close(fds[1]);
    if (log_fd >= 0) close(log_fd);
    return;
  }
  if (pid == 0) {
    // Child: the server ends with us, writes its number to fds[1], and
    // keeps its messages in the log file.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(127);
    setpgid(0, 0);  // keep terminal signals meant for the test runner away
    int flags = fcntl(fds[1], F_GETFD);
    fcntl(fds[1], F_SETFD, flags & ~FD_CLOEXEC);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) dup2(devnull, 0);
    if (log_fd >= 0) {
      dup2(log_fd, 1);
      dup2(log_fd, 2);
    }
    execvp("Xvfb", argv.data());
    _exit(127);
  }
  close(fds[1]);
  if (log_fd >= 0) close(log_fd);

  std::string number;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
  bool done = false;
  while (!done) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    deadline - std::chrono::steady_clock::now())
                                    .count());
    if (left <= 0) {
      error_ = "Xvfb did not report a display within " + std::to_string(kStartTimeoutMs) + " ms";
      break;
    }
    pollfd p{fds[0], POLLIN, 0};
    int r = poll(&p, 1, left);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) continue;
    char buf[32];
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_ = "Xvfb ended before it reported a display";
      break;
    }
    for (ssize_t i = 0; i < n; ++i) {
      if (buf[i] == '\n') {
        done = true;
        break;
      }
      if (buf[i] < '0' || buf[i] > '9' || number.size() > 8) {
        error_ = "Xvfb reported an unreadable display number";
        done = true;
        break;
      }
      number += buf[i];
    }
  }
  close(fds[0]);
  if (error_.empty() && number.empty()) error_ = "Xvfb reported an empty display number";

  if (!error_.empty()) {
    kill(pid, SIGKILL);
    wait_for_exit(pid, kStopTimeoutMs);
    if (!log_path.empty()) {
      error_ += "; server output: " + read_file(log_path);
      unlink(log_path.c_str());
    }
    error_ += " (command: Xvfb -displayfd N -screen 0 " + screen + " -nolisten tcp -noreset" +
              (screen_size.visual_class >= 0 ? " -cc " + std::to_string(screen_size.visual_class) : "") + ")";
    return;
  }
  if (!log_path.empty()) unlink(log_path.c_str());  // the server keeps writing to the open file

  pid_ = pid;
  display_ = ":" + number;
  if (const char* old = std::getenv("DISPLAY")) old_display_ = old;
  setenv("DISPLAY", display_.c_str(), 1);
}

XvfbServer::~XvfbServer() { stop(); }

void XvfbServer::stop() {
  if (pid_ <= 0) return;
  if (still_our_child(pid_)) {
    kill(pid_, SIGTERM);
    if (!wait_for_exit(pid_, kStopTimeoutMs) && still_our_child(pid_)) {
      kill(pid_, SIGKILL);
      wait_for_exit(pid_, kStopTimeoutMs);
    }
  }
  pid_ = -1;
  const char* now = std::getenv("DISPLAY");
  if (now && now == display_) {
    if (old_display_)
      setenv("DISPLAY", old_display_->c_str(), 1);
    else
      unsetenv("DISPLAY");
  }
}

void XvfbEnvironment::SetUp() {
  auto& owner = g_environment.owner;
  owner = std::make_unique<XvfbServer>(depth_);
  if (!owner->ok()) {
    std::string why = owner->error();
    owner.reset();
    g_environment_server = nullptr;
    FAIL() << "cannot start Xvfb: " << why;
  }
  g_environment_server = owner.get();
}

void XvfbEnvironment::TearDown() {
  // The server stays up until the process ends (g_environment goes last):
  // a program under test may still hold its connection and touch it
  // on the way out, and a server gone by then turns a clean exit into an
  // X I/O error.
}

XvfbServer* XvfbEnvironment::server() { return g_environment_server; }

}  // namespace velmo::test
