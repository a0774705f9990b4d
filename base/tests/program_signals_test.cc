// Signals during a file replacement: an end asked for by SIGTERM, SIGINT or SIGHUP waits until
// the temporary is gone and the old file (or the finished pair) stands; each case in a child.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/file_replace.h"
#include "base/file_replace_calls.h"
#include "base/program_signals.h"
#include "tests/support/file_traps.h"
#include "tests/support/outside.h"

namespace {

using velmo::test::TempDir;

// How a child ended: by exit (status) or by a signal.
struct End {
  bool exited = false;
  int status = -1;
  int signal = 0;
};

// Runs body in a forked child that ends with body's result (or is ended by a signal). A child
// still running after 30 seconds ends by SIGALRM.
End in_child(const std::function<int()>& body) {
  End e;
  pid_t pid = fork();
  if (pid == 0) {
    alarm(30);
    _exit(body());
  }
  int st = 0;
  if (pid < 0 || waitpid(pid, &st, 0) != pid) return e;
  e.exited = WIFEXITED(st);
  e.status = e.exited ? WEXITSTATUS(st) : -1;
  e.signal = WIFSIGNALED(st) ? WTERMSIG(st) : 0;
  return e;
}

// The signal a fake call raises, and at which call: the signal comes in the middle of a save,
// as one sent from outside would.
int signal_to_raise = 0;
int raise_at_write = -1;   // the n-th write (from 0), -1 none
int raise_at_rename = -1;  // the n-th rename (from 0), -1 none
int writes = 0, renames = 0;

ssize_t raising_write(int fd, const void* data, std::size_t n) {
  if (writes++ == raise_at_write) raise(signal_to_raise);
  return write(fd, data, n);
}

int raising_rename(const char* from, const char* to) {
  if (renames++ == raise_at_rename) raise(signal_to_raise);
  return rename(from, to);
}

void install_raising_calls(int sig, int at_write, int at_rename) {
  signal_to_raise = sig;
  raise_at_write = at_write;
  raise_at_rename = at_rename;
  writes = renames = 0;
  base::FileReplaceCalls calls = base::system_file_replace_calls();
  calls.write = raising_write;
  calls.rename = raising_rename;
  base::file_replace_calls() = calls;
}

const std::string kOld1 = "alte Szene\n", kOld2 = "alte Kameras\n";
const std::string kNew1 = "neue Szene\n1 2 3\n", kNew2 = "neue Kameras\n4 5 6\n";

struct Moment {
  const char* name;
  bool pair;
  int at_write, at_rename;
  bool new_stands;  // the signal came while a name was given: that save (or pair) is finished
};

const Moment kMoments[] = {
    {"writing the file", false, 0, -1, false},
    {"giving the file its name", false, -1, 0, true},
    {"writing the first of a pair", true, 0, -1, false},
    {"writing the second of a pair", true, 1, -1, false},
    {"giving the second file its name", true, -1, 0, true},
    {"giving the first file its name", true, -1, 1, true},
};

// The signal ends the program, but only once no temporary is left: the old file stays (a file
// or pair whose name was being given is finished), and the directory holds nothing else.
TEST(TerminationDuringASave, EndsTheProgramWithTheOldFileAndNoTemporary) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    for (const Moment& m : kMoments) {
      SCOPED_TRACE(std::string(strsignal(sig)) + ", " + m.name);
      TempDir dir;
      ASSERT_TRUE(dir.write("scene", kOld1));
      ASSERT_TRUE(dir.write("kameras", kOld2));
      End e = in_child([&] {
        signal(sig, SIG_DFL);
        install_raising_calls(sig, m.at_write, m.at_rename);
        if (m.pair)
          base::replace_file_pair(dir.file("scene"), kNew1, dir.file("kameras"), kNew2);
        else
          base::replace_file(dir.file("scene"), kNew1);
        return 0;  // the program went on: the signal was lost
      });
      EXPECT_FALSE(e.exited) << "status " << e.status;
      EXPECT_EQ(e.signal, sig);
      EXPECT_EQ(dir.read("scene"), m.new_stands ? kNew1 : kOld1);
      EXPECT_EQ(dir.read("kameras"), m.new_stands && m.pair ? kNew2 : kOld2);
      EXPECT_EQ(velmo::test::dir_entries(dir.path()), (std::vector<std::string>{"kameras", "scene"}));
    }
  }
}

// What the program had for the signal before is what it gets: ignored stays ignored (the save
// is done and the program goes on); its own handler runs once the save has stopped.
TEST(TerminationDuringASave, KeepsWhatTheProgramHadForTheSignal) {
  static volatile sig_atomic_t handled = 0;
  struct Before {
    const char* name;
    void (*handler)(int);
    bool saved;  // the save went through
    int status;  // the child's status: 1 + what it saw
  } befores[] = {
      {"ignored", SIG_IGN, true, 0},
      {"own handler", [](int) { handled = 1; }, false, 0},
  };
  for (const Before& b : befores) {
    SCOPED_TRACE(b.name);
    TempDir dir;
    ASSERT_TRUE(dir.write("scene", kOld1));
    End e = in_child([&] {
      handled = 0;
      signal(SIGTERM, b.handler);
      install_raising_calls(SIGTERM, 0, -1);
      const bool ok = base::replace_file(dir.file("scene"), kNew1).ok();
      if (ok != b.saved) return 10 + ok;
      if ((b.handler != SIG_IGN) != (handled == 1)) return 20 + handled;
      // Afterwards the program's own disposition is back.
      struct sigaction now;
      sigaction(SIGTERM, nullptr, &now);
      return now.sa_handler == b.handler ? 0 : 30;
    });
    EXPECT_TRUE(e.exited) << "signal " << e.signal;
    EXPECT_EQ(e.status, b.status);
    EXPECT_EQ(dir.read("scene"), b.saved ? kNew1 : kOld1);
    EXPECT_EQ(velmo::test::dir_entries(dir.path()), std::vector<std::string>{"scene"});
  }
}

// Outside a save the signals are the program's as before.
TEST(TerminationDuringASave, OutsideASaveNothingIsHeld) {
  TempDir dir;
  End e = in_child([&] {
    signal(SIGTERM, SIG_DFL);
    if (!base::replace_file(dir.file("scene"), kNew1).ok()) return 1;
    raise(SIGTERM);
    return 2;
  });
  EXPECT_EQ(e.signal, SIGTERM);
  EXPECT_EQ(dir.read("scene"), kNew1);
}

// A write to a pipe nobody reads fails with EPIPE once the program settled its signals, and
// the child a launcher starts gets the default back.
TEST(BrokenPipe, IsAWriteErrorAfterTheSettlingAndTheDefaultAfterTheRestore) {
  for (bool restored : {false, true}) {
    SCOPED_TRACE(restored ? "restored" : "settled");
    End e = in_child([&] {
      signal(SIGPIPE, SIG_DFL);
      int fds[2];
      if (pipe(fds) != 0) return 50;
      close(fds[0]);
      base::settle_program_signals();
      if (restored) base::restore_default_signals();
      errno = 0;
      ssize_t n = write(fds[1], "x", 1);
      return n < 0 && errno == EPIPE ? 0 : 51;
    });
    if (restored) {
      EXPECT_EQ(e.signal, SIGPIPE);
    } else {
      EXPECT_TRUE(e.exited) << "signal " << e.signal;
      EXPECT_EQ(e.status, 0);
    }
  }
}

}  // namespace
