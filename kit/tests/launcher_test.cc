// Tests of the program launcher and the editor start: argument vectors, waiting, background starts, the test hook.
#include "base/launcher.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "kit/boxes.h"
#include "tests/support/outside.h"

namespace fs = std::filesystem;

namespace {

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A private working directory for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    char tmpl[] = "/tmp/velmo-launcher-XXXXXX";
    path_ = mkdtemp(tmpl);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// Records every start and lets none run.
struct Recorder {
  std::vector<Launch> starts;
  Recorder() {
    set_launch_hook([this](const Launch& l) {
      starts.push_back(l);
      return true;
    });
  }
  ~Recorder() { set_launch_hook({}); }
};

// Waits until path exists with some content (a background program writes it).
bool appears(const fs::path& path) {
  return velmo::test::wait_until([&] { return fs::exists(path) && fs::file_size(path) > 0; });
}

TEST(LauncherSplitWords, Table) {
  struct Case {
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"   \t ", {}},
      {"xedit", {"xedit"}},
      {"  emacs   -nw ", {"emacs", "-nw"}},
      {"nice -n 5 Lumbra 1 0", {"nice", "-n", "5", "Lumbra", "1", "0"}},
      {"a\tb\nc", {"a", "b", "c"}},
  };
  for (const Case& c : cases) EXPECT_EQ(split_words(c.text), c.words) << '"' << c.text << '"';
}

TEST(LauncherCommandLine, FixedLinesBecomeArgumentVectors) {
  struct Case {
    const char* line;
    std::vector<std::string> argv;
    LaunchMode mode;
  } cases[] = {
      {"nice -n 5 Lumbra 1 0&", {"nice", "-n", "5", "Lumbra", "1", "0"}, LaunchMode::background},
      {"nice -n 5 Lumbra 1 0&\n", {"nice", "-n", "5", "Lumbra", "1", "0"}, LaunchMode::background},
      {"Ostrel Lumbra", {"Ostrel", "Lumbra"}, LaunchMode::wait},
      {"show 100 1 3&", {"show", "100", "1", "3"}, LaunchMode::background},
      {"xterm -ls -geometry 80x25+170+228 &", {"xterm", "-ls", "-geometry", "80x25+170+228"},
       LaunchMode::background},
      {"Orbisk", {"Orbisk"}, LaunchMode::wait},
  };
  for (const Case& c : cases) {
    Recorder rec;
    EXPECT_EQ(start_command_line(c.line), 0);
    ASSERT_EQ(rec.starts.size(), 1u) << c.line;
    EXPECT_EQ(rec.starts[0].argv, c.argv) << c.line;
    EXPECT_EQ(rec.starts[0].mode, c.mode) << c.line;
    EXPECT_FALSE(rec.starts[0].via_shell);
  }
}

TEST(LauncherProgram, WaitedForGivesExitStatus) {
  EXPECT_EQ(start_program({"sh", "-c", "exit 3"}, LaunchMode::wait), 3);
  EXPECT_EQ(start_program({"true"}, LaunchMode::wait), 0);
  EXPECT_EQ(start_program({"sh", "-c", "kill -9 $$"}, LaunchMode::wait), 128 + 9);
  LaunchFailure failure;
  EXPECT_EQ(start_program({"velmo-no-such-program-here"}, LaunchMode::wait, &failure), 127);
  EXPECT_EQ(failure.program, "velmo-no-such-program-here");
  EXPECT_EQ(failure.error_number, ENOENT);
  EXPECT_EQ(start_program({}, LaunchMode::wait), 127);
}

// A start that does not happen is seen by the launcher itself, waited for or in the
// background, also behind "nice -n N"; a program that ran and ended with 127 is no failure.
TEST(LauncherProgram, AFailedStartIsToldWithItsReason) {
  TempDir dir;
  // Not executable, and a script that ends with 127 by itself.
  { std::ofstream(dir.path() / "verboten") << "#!/bin/sh\nexit 0\n"; }
  fs::permissions(dir.path() / "verboten", fs::perms::owner_read | fs::perms::owner_write);
  { std::ofstream(dir.path() / "endet127") << "#!/bin/sh\nexit 127\n"; }
  fs::permissions(dir.path() / "endet127", fs::perms::owner_all);
  struct Case {
    std::vector<std::string> argv;
    int err;              // 0: the program ran
    const char* program;  // what the failure names
  } cases[] = {
      {{"fehlt"}, ENOENT, "fehlt"},
      {{"verboten"}, EACCES, "verboten"},
      {{"nice", "-n", "5", "fehlt", "1", "0"}, ENOENT, "fehlt"},
      {{"endet127"}, 0, ""},
      {{"nice", "-n", "5", "endet127"}, 0, ""},
  };
  velmo::test::ScopedPath path(dir.path().string() + ":/usr/bin:/bin");
  for (const Case& c : cases) {
    for (LaunchMode mode : {LaunchMode::wait, LaunchMode::background}) {
      if (!c.err && mode == LaunchMode::background) continue;  // it would outlive the folder
      SCOPED_TRACE(c.argv[0] + " " + c.argv.back() + (mode == LaunchMode::wait ? ", waited for" : ", background"));
      LaunchFailure failure{"old", 99};
      const int status = start_program(c.argv, mode, &failure);
      EXPECT_EQ(failure.error_number, c.err);
      EXPECT_EQ(failure.program, c.program);
      EXPECT_EQ(failure.failed(), c.err != 0);
      EXPECT_EQ(status, 127);  // cannot start, or ran and ended so
    }
  }
}

// "nice -n N" lowers the priority of the program it runs by N, as nice(1) does.
TEST(LauncherProgram, NiceLowersThePriority) {
  TempDir dir;
  const fs::path out = dir.path() / "ni";
  ASSERT_EQ(start_program({"nice", "-n", "7", "sh", "-c", "cut -d' ' -f19 /proc/$$/stat > \"$0\"", out.string()},
                          LaunchMode::wait),
            0);
  const int before = getpriority(PRIO_PROCESS, 0);
  EXPECT_EQ(std::stoi(read_file(out)), std::min(before + 7, 19));
}

TEST(LauncherProgram, ArgumentsReachTheProgramUnchanged) {
  TempDir dir;
  const fs::path out = dir.path() / "args";
  // Shell syntax in an argument must arrive as plain text, nothing expanded.
  const std::string tricky = "a b;$(touch " + (dir.path() / "pwned").string() + ")`x`&|*";
  ASSERT_EQ(start_program({"sh", "-c", "printf '%s\\n' \"$@\" > \"$0\"", out.string(), tricky, ""},
                          LaunchMode::wait),
            0);
  EXPECT_EQ(read_file(out), tricky + "\n\n");
  EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(LauncherProgram, BackgroundReturnsAtOnceAndLeavesNoChild) {
  TempDir dir;
  const fs::path out = dir.path() / "done", go = dir.path() / "go";
  // The program goes on only when the test lets it, after the start returned: a start that
  // waited for it would come back only when the program gave up waiting, with "zu spaet".
  const std::string script =
      "if timeout 60 sh -c 'until [ -e \"$0\" ]; do sleep 0.01; done' \"$1\"; "
      "then echo fertig > \"$0\"; else echo zu spaet > \"$0\"; fi";
  ASSERT_EQ(start_program({"sh", "-c", script, out.string(), go.string()}, LaunchMode::background), 0);
  EXPECT_FALSE(fs::exists(out));
  std::ofstream(go.string()) << "los\n";
  // No child of ours is left to collect: the program was handed to init.
  int status = 0;
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
  ASSERT_TRUE(appears(out));
  EXPECT_EQ(read_file(out), "fertig\n");
}

TEST(LauncherShellLine, RunsThroughTheShell) {
  TempDir dir;
  const fs::path out = dir.path() / "x";
  EXPECT_EQ(start_shell_line("echo a | tr a b > " + out.string(), LaunchMode::wait), 0);
  EXPECT_EQ(read_file(out), "b\n");
  Recorder rec;
  start_shell_line("echo hallo", LaunchMode::background);
  ASSERT_EQ(rec.starts.size(), 1u);
  EXPECT_TRUE(rec.starts[0].via_shell);
  EXPECT_EQ(rec.starts[0].argv, (std::vector<std::string>{"/bin/sh", "-c", "echo hallo"}));
}

TEST(LauncherHook, FalseLetsTheProgramRun) {
  int seen = 0;
  set_launch_hook([&](const Launch&) {
    ++seen;
    return false;
  });
  EXPECT_EQ(start_program({"sh", "-c", "exit 5"}, LaunchMode::wait), 5);
  set_launch_hook({});
  EXPECT_EQ(seen, 1);
}

// starteditor: what is started for each EDITOR and file name, and the length refusal.
class BoxesEditorStart : public testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("EDITOR");
    had_editor_ = old != nullptr;
    if (old) old_editor_ = old;
  }
  void TearDown() override {
    if (had_editor_) setenv("EDITOR", old_editor_.c_str(), 1);
    else unsetenv("EDITOR");
  }
  // Runs starteditor with EDITOR as given (null: unset); returns what stderr got.
  std::string start(const char* editor, const std::string& file) {
    if (editor) setenv("EDITOR", editor, 1);
    else unsetenv("EDITOR");
    testing::internal::CaptureStderr();
    starteditor(file.c_str());
    return testing::internal::GetCapturedStderr();
  }

 private:
  bool had_editor_ = false;
  std::string old_editor_;
};

const char kNoEditor[] = "Rastel: Bitte setzen sie die Umgebungsvariable EDITOR !\n";
const char kTooLong[] = "Rastel: Variable EDITOR ist zu gross!?\n";

TEST_F(BoxesEditorStart, Table) {
  struct Case {
    std::optional<std::string> editor;  // nullopt: unset
    std::string file;
    std::vector<std::string> argv;  // empty: nothing started
    std::string err;
  } cases[] = {
      {std::nullopt, "scene.cad", {"xedit", "scene.cad"}, kNoEditor},
      {"", "scene", {"xedit", "scene"}, kNoEditor},
      {"  \t", "scene", {"xedit", "scene"}, kNoEditor},
      {"emacs", "scene", {"emacs", "scene"}, ""},
      {"emacs -nw  +3", "scene", {"emacs", "-nw", "+3", "scene"}, ""},
      {"vi", "my scene; rm -rf $HOME `x` &", {"vi", "my scene; rm -rf $HOME `x` &"}, ""},
      {"vi", "-rf", {"vi", "./-rf"}, ""},
      // 40 + 36 characters and " &\n" with the NUL fill the old 80-byte line exactly.
      {std::string(40, 'e'), std::string(36, 'f'), {std::string(40, 'e'), std::string(36, 'f')}, ""},
      {std::string(40, 'e'), std::string(37, 'f'), {}, kTooLong},
      // Unset EDITOR: "xedit" is what is measured.
      {std::nullopt, std::string(71, 'f'), {"xedit", std::string(71, 'f')}, kNoEditor},
      {std::nullopt, std::string(72, 'f'), {}, std::string(kNoEditor) + kTooLong},
  };
  for (const Case& c : cases) {
    Recorder rec;
    std::string err = start(c.editor ? c.editor->c_str() : nullptr, c.file);
    SCOPED_TRACE(c.file);
    EXPECT_EQ(err, c.err);
    if (c.argv.empty()) {
      EXPECT_TRUE(rec.starts.empty());
    } else {
      ASSERT_EQ(rec.starts.size(), 1u);
      EXPECT_EQ(rec.starts[0].argv, c.argv);
      EXPECT_EQ(rec.starts[0].mode, LaunchMode::background);
      EXPECT_FALSE(rec.starts[0].via_shell);
    }
  }
}

TEST_F(BoxesEditorStart, RealEditorGetsTheNameAsOneArgument) {
  TempDir dir;
  const fs::path log = dir.path() / "log";
  {
    std::ofstream script(dir.path() / "velmoed");
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > log\n";
  }
  fs::permissions(dir.path() / "velmoed", fs::perms::owner_all);
  const fs::path old_cwd = fs::current_path();
  const std::string old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
  fs::current_path(dir.path());
  setenv("PATH", (dir.path().string() + ":" + old_path).c_str(), 1);
  // Run through a shell, this name would create the file "pwned" and start a second command.
  const std::string file = "a b$(touch pwned);touch pwned2 &";
  setenv("EDITOR", "velmoed -q", 1);
  starteditor(file.c_str());
  bool logged = appears(log);
  setenv("PATH", old_path.c_str(), 1);
  fs::current_path(old_cwd);
  ASSERT_TRUE(logged);
  EXPECT_EQ(read_file(log), "2\n-q\n" + file + "\n");
  EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
  EXPECT_FALSE(fs::exists(dir.path() / "pwned2"));
}

}  // namespace
