// Running programs: status, both streams, input, working directory, PATH,
// environment, timeouts, and the temporary directories.
#include "tests/support/outside.h"
#include "tests/support/child.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace velmo::test {
namespace {

namespace fs = std::filesystem;

// The two streams arrive through separate pipes, so each string holds just its own line. The
// signal stays 0 because sh exits by itself.
TEST(RunProgram, CollectsStatusAndBothStreams) {
  RunResult r = run_program({"sh", "-c", "echo out; echo err >&2; exit 3"});
  ASSERT_TRUE(r.started) << r.err;
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.signal, 0);
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.out, "out\n");
  EXPECT_EQ(r.err, "err\n");
}

// sh fills standard error completely before it writes to standard output. 300000 bytes are more
// than a pipe normally holds, so a caller that read one stream to its end before the other would
// leave sh blocked until the timeout.
TEST(RunProgram, LargeOutputOnBothStreamsDoesNotBlock) {
  RunResult r = run_program({"sh", "-c", "head -c 300000 /dev/zero >&2; head -c 500000 /dev/zero"});
  ASSERT_TRUE(r.started);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.err.size(), 300000u);
  EXPECT_EQ(r.out.size(), 500000u);
}

TEST(RunProgram, FeedsInput) {
  RunOptions o;
  // These 200005 bytes exceed what the pipes normally hold, and cat writes while it still reads,
  // so run_program has to feed and drain in the same loop. cat ends only because its input is
  // closed after the last byte.
  o.input = std::string(200000, 'x') + "ende\n";
  RunResult r = run_program({"cat"}, o);
  EXPECT_EQ(r.exit_code, 0);
  EXPECT_EQ(r.out, o.input);
}

TEST(RunProgram, WorkingDirectoryPathAndEnvironment) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  RunOptions o;
  o.cwd = dir.path();
  o.env = {"VELMO_PROBE=wert mit blank"};
  RunResult r = run_program({"sh", "-c", "pwd; echo \"$VELMO_PROBE\"; echo \"$PATH\""}, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  std::string expected_prefix = fs::canonical(dir.path()).string() + "\nwert mit blank\n" + outside_dir() + ":";
  EXPECT_EQ(r.out.substr(0, expected_prefix.size()), expected_prefix);
  EXPECT_TRUE(fs::is_directory(outside_dir()));

  o.outside_on_path = false;
  r = run_program({"sh", "-c", "echo \"$PATH\""}, o);
  EXPECT_EQ(r.out.find(outside_dir()), std::string::npos);
}

// The failures arise at different points: an unknown name is rejected before the fork, while a bad
// directory fails in the child's chdir, whose errno comes back through a pipe. An empty argv
// returns before argv[0] is read.
TEST(RunProgram, MissingProgramOrDirectoryIsReported) {
  RunResult r = run_program({"velmo-gibt-es-nicht"});
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.err.find("velmo-gibt-es-nicht"), std::string::npos);

  RunOptions o;
  o.cwd = "/nonexistent/velmo";
  r = run_program({"true"}, o);
  EXPECT_FALSE(r.started);
  EXPECT_NE(r.err.find("/nonexistent/velmo"), std::string::npos);

  EXPECT_FALSE(run_program({}).started);
}

TEST(RunProgram, SignalAndTimeout) {
  RunResult r = run_program({"sh", "-c", "kill -TERM $$"});
  EXPECT_EQ(r.signal, SIGTERM);
  // A program ended by a signal has no exit status, so the default -1 remains.
  EXPECT_EQ(r.exit_code, -1);

  RunOptions o;
  o.timeout = std::chrono::milliseconds(200);
  r = run_program({"sh", "-c", "echo begonnen; exec sleep 30"}, o);
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.signal, SIGKILL);
  // Output read before the deadline is kept when the program is killed; 200 ms must be enough for
  // sh to start and echo.
  EXPECT_EQ(r.out, "begonnen\n");
}

TEST(RunProgram, BackgroundChildDoesNotHoldTheCallUp) {
  // The background sleep inherits stdout; the call returns when sh ends.
  RunResult r = run_program({"sh", "-c", "sleep 30 & echo $!"});
  ASSERT_EQ(r.exit_code, 0);
  EXPECT_FALSE(r.timed_out);
  // The program's process group is killed only on a timeout, so the sleep outlives this call and
  // the test has to end it by the pid that sh printed.
  pid_t bg = static_cast<pid_t>(std::atol(r.out.c_str()));
  ASSERT_GT(bg, 0);
  EXPECT_EQ(kill(bg, SIGTERM), 0);  // the sleep this test started
}

TEST(TempDir, WritesReadsAndRemovesItself) {
  std::string path;
  {
    TempDir dir;
    path = dir.path();
    ASSERT_TRUE(fs::is_directory(path));
    EXPECT_FALSE(dir.exists("a.txt"));
    EXPECT_FALSE(dir.read("a.txt").has_value());
    // The length 10 counts the embedded zero byte (4 + 1 + 5); without it the string would stop
    // after "zwei".
    EXPECT_TRUE(dir.write("a.txt", std::string("zwei\0bytes", 10)));
    EXPECT_TRUE(dir.exists("a.txt"));
    EXPECT_EQ(dir.read("a.txt").value(), std::string("zwei\0bytes", 10));
    fs::create_directory(dir.file("sub"));
    EXPECT_TRUE(dir.write("sub/b", "x"));
    // write() creates no missing parent directories, so the open fails.
    EXPECT_FALSE(dir.write("fehlt/b", "x"));
  }
  EXPECT_FALSE(fs::exists(path));
}

TEST(TempDir, RemovedWhenItsProcessExitsButNotByAForkedChild) {
  // Must exist before the fork, so that the child inherits both the exit handler and this entry,
  // which carries the parent's pid.
  TempDir mine;
  ASSERT_TRUE(mine.write("bleibt", "x"));
  // A child that ends with exit() runs the exit handlers it inherited, but
  // the directory is its parent's.
  ChildProcess inherits([] {
    std::exit(0);
    return 0;
  });
  EXPECT_EQ(inherits.wait().exit_code, 0);
  EXPECT_TRUE(mine.exists("bleibt"));

  // A directory whose destructor never runs is removed when its process exits.
  ChildProcess own([] {
    auto* leaked = new TempDir;
    leaked->write("weg", "x");
    std::printf("%s", leaked->path().c_str());
    std::fflush(stdout);
    std::exit(0);
    return 0;
  });
  RunResult r = own.wait();
  ASSERT_EQ(r.exit_code, 0);
  // Checked first because an empty or garbled path would not exist either, and the last check
  // would then pass for the wrong reason.
  ASSERT_EQ(r.out.rfind("/tmp/velmo-test-", 0), 0u) << r.out;
  EXPECT_FALSE(fs::exists(r.out));
}

TEST(OutsideLog, ReadsLinesAndPidRecords) {
  TempDir dir;
  EXPECT_TRUE(outside_log(dir.path()).empty());
  dir.write(kOutsideLog, "Brisel\nxedit 'a b'\n");
  EXPECT_EQ(outside_log(dir.path()), (std::vector<std::string>{"Brisel", "xedit 'a b'"}));
  EXPECT_TRUE(lumbra_pids(dir.path()).empty());
  fs::create_directory(dir.file("Lumbra.pids"));
  dir.write("Lumbra.pids/1234", "");
  // Not a pure number, so lumbra_pids skips it.
  dir.write("Lumbra.pids/tmp.x", "");
  EXPECT_EQ(lumbra_pids(dir.path()), std::vector<pid_t>{1234});
}

TEST(Scoped, PathAndWorkDirAreRestored) {
  const std::string old_path = std::getenv("PATH");
  const fs::path old_dir = fs::current_path();
  // Declared outside the inner scope, so the process has left the directory before it is removed.
  TempDir dir;
  {
    ScopedOutsidePath p;
    ScopedWorkDir w(dir.path());
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(std::string(std::getenv("PATH")), outside_dir() + ":" + old_path);
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path()));
  }
  EXPECT_EQ(std::string(std::getenv("PATH")), old_path);
  EXPECT_EQ(fs::current_path(), old_dir);
  // Still alive during the checks below, so they show that a failed change leaves the directory
  // alone.
  ScopedWorkDir bad("/nonexistent/velmo");
  EXPECT_FALSE(bad.ok());
  EXPECT_EQ(fs::current_path(), old_dir);
}

}  // namespace
}  // namespace velmo::test
