// The outside-program stand-ins, each run in a temporary directory as the
// suite's programs run them.
#include "tests/support/outside.h"
#include "tests/support/memory_bound.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace velmo::test {
namespace {

namespace fs = std::filesystem;

// Alive and not a zombie (state read from /proc).
bool running(pid_t pid) {
  // A process that is gone has no stat file, so the failed read counts as not running.
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return false;
  // The command name stands in parentheses and may itself hold spaces or a ')', so the last ')' is
  // the one that closes it. The state letter follows after one space: in "12 (sh) S 1" it is the
  // S.
  size_t close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size()) return false;
  char state = stat[close + 2];
  return state != 'Z' && state != 'X';
}


// A well-formed request for Orbisk: one line per body, numbered from 1 in order. Each line is 10 +
// 3 + 3 characters and a newline, 17 in all for numbers below 1000; the garbled-date case below
// relies on that length.
std::string star_request(int lines = 11) {
  std::string out;
  char buf[64];
  for (int k = 1; k <= lines; ++k) {
    std::snprintf(buf, sizeof buf, "%s%3d%3d\n", "2439058.09", k, 3);
    out += buf;
  }
  return out;
}

TEST(Standins, ExactlyTheOutsideProgramsAreOnPath) {
  // No stand-in shadows a real system tool such as nice.
  const std::set<std::string> expected = {"Brisel", "Drowsel", "Fenrak", "Lirrow", "Lumbra", "Mosaic",
                                          "Orbisk", "Ostrel",  "Pendru", "Quovel", "Tamsil", "emacs",
                                          "tkman",  "xedit",   "xterm",  "xv"};
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(outside_dir())) {
    struct stat st;
    // stat follows links, so a link to an executable file counts as well. Directories and files
    // without execute permission are passed over.
    if (stat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(e.path().c_str(), X_OK) == 0)
      found.insert(e.path().filename().string());
  }
  // Comparing whole sets catches a missing program as well as one too many.
  EXPECT_EQ(found, expected);
  RunResult nice = run_program({"sh", "-c", "command -v nice"});
  EXPECT_EQ(nice.exit_code, 0);
  EXPECT_EQ(nice.out.find(outside_dir()), std::string::npos) << nice.out;
}

TEST(Standins, EachLogsItsNameAndArguments) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path();
  o.env = {"BRISEL_SLEEP=0"};
  // Lumbra, Orbisk and Ostrel are not in this list; their own tests check their log lines.
  const char* names[] = {"Brisel", "Fenrak", "Lirrow", "Tamsil", "Quovel", "Pendru", "Drowsel",
                         "xedit",  "xterm",  "emacs",  "Mosaic", "xv",     "tkman"};
  std::vector<std::string> expected;
  for (const char* name : names) {
    RunResult r = run_program({name, "-geometry", "-0+0", "zwei Worte", "", "it's"}, o);
    ASSERT_TRUE(r.started) << name << ": " << r.err;
    EXPECT_EQ(r.exit_code, 0) << name << ": " << r.err;
    // The log quotes arguments as a shell would, so their boundaries can be read back: an empty
    // one is '', and the apostrophe in it's closes the single quotes, stands in double quotes and
    // opens them again.
    expected.push_back(std::string(name) + " -geometry -0+0 'zwei Worte' '' 'it'\"'\"'s'");
  }
  // The runs follow one another in the same directory, so the log must hold their lines in the
  // order of names.
  EXPECT_EQ(outside_log(dir.path()), expected);
}

TEST(Standins, StartedThroughTheShellAsTheProgramsDo) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path();
  RunResult r = run_program({"sh", "-c", "xterm -ls -geometry 80x25+170+228 &\nxedit scene.cad&\n"}, o);
  // The shell exits once it has put both programs in the background, so its exit code says nothing
  // about them; the log has to be polled.
  ASSERT_EQ(r.exit_code, 0) << r.err;
  ASSERT_TRUE(velmo::test::wait_until([&] { return outside_log(dir.path()).size() == 2; }));
  std::vector<std::string> log = outside_log(dir.path());
  // Two background programs may log in either order, so the lines are sorted before comparing.
  std::sort(log.begin(), log.end());
  EXPECT_EQ(log, (std::vector<std::string>{"xedit scene.cad", "xterm -ls -geometry 80x25+170+228"}));
}

TEST(Standins, FailOnRequest) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path();
  o.env = {"OUTSIDE_FAIL=Lirrow, Orbisk"};
  // With a good request in place, Orbisk's exit code 1 can only come from OUTSIDE_FAIL, not from
  // missing input.
  dir.write("star_data", star_request());
  EXPECT_EQ(run_program({"Lirrow"}, o).exit_code, 1);
  EXPECT_EQ(run_program({"Orbisk"}, o).exit_code, 1);
  EXPECT_EQ(run_program({"Fenrak"}, o).exit_code, 0);
  EXPECT_FALSE(dir.exists("star_erg"));
  // A run that is made to fail is logged all the same.
  EXPECT_EQ(outside_log(dir.path()), (std::vector<std::string>{"Lirrow", "Orbisk", "Fenrak"}));
}

TEST(Brisel, BadPauseIsRefused) {
  TempDir dir;
  RunOptions o;
  o.cwd = dir.path();
  o.env = {"BRISEL_SLEEP=lang"};
  RunResult r = run_program({"Brisel"}, o);
  EXPECT_NE(r.exit_code, 0);
  // The message has to name the variable, so that a failure for some other reason does not pass.
  EXPECT_NE(r.err.find("BRISEL_SLEEP"), std::string::npos);
}

// Lumbra's pictures: size, header and the corners of the gradient, computed
// from the rp layout (8 header bytes, then 3 bytes per pixel).
struct PictureCase {
  // Written into raytrace_1 and also used as the test's name, so it must differ from case to case.
  const char* settings_line;
  // The same corners as in settings_line, repeated as numbers. x2 and y2 are exclusive: x1 = 10
  // and x2 = 14 make a picture 4 pixels wide.
  unsigned x1, y1, x2, y2;
  int cameras;
  // Lumbra's first argument, and the last number in the picture's file name.
  int eye;
};

// Test labels show the case, not its bytes.
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.settings_line; }

class LumbraPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(LumbraPictures, OnePicturePerCamera) {
  const PictureCase& c = GetParam();
  TempDir dir;
  dir.write("raytrace_1", std::string(c.settings_line) + "\n" + c.settings_line +
                              "\nx:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:10\n");
  // Only one camera line follows, whatever the count: the number of pictures expected depends on
  // the first line alone.
  dir.write("scene_kameras", std::to_string(c.cameras) + "\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
  RunOptions o;
  o.cwd = dir.path();
  RunResult r = run_program({"Lumbra", std::to_string(c.eye), "0"}, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(outside_log(dir.path()), std::vector<std::string>{"Lumbra " + std::to_string(c.eye) + " 0"});

  const unsigned w = c.x2 - c.x1, h = c.y2 - c.y1;
  std::set<int> blues;
  for (int cam = 1; cam <= c.cameras; ++cam) {
    const std::string name = "scene_erg_" + std::to_string(cam) + "_" + std::to_string(c.eye) + ".rp";
    auto data = dir.read(name);
    ASSERT_TRUE(data.has_value()) << name;
    // A picture of 4 by 3 has 8 + 36 = 44 bytes.
    ASSERT_EQ(data->size(), 8u + 3u * w * h) << name;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(data->data());
    // The header is four 16-bit numbers, low byte first: 640 is stored as 128, 2 and read back as
    // 128 | 2 << 8.
    EXPECT_EQ(b[0] | b[1] << 8, static_cast<int>(c.x1));
    EXPECT_EQ(b[2] | b[3] << 8, static_cast<int>(c.y1));
    EXPECT_EQ(b[4] | b[5] << 8, static_cast<int>(c.x2));
    EXPECT_EQ(b[6] | b[7] << 8, static_cast<int>(c.y2));
    const unsigned char* first = b + 8;
    // The last pixel, at the right and bottom end: for 4 by 3 it starts at byte 8 + 3 * 11 = 41.
    const unsigned char* last = b + 8 + 3 * (w * h - 1);
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[1], 0);
    // The first byte grows from 0 to 255 across the picture and the second down it. With a single
    // column or row, start and end are the same pixel, so the value stays 0.
    EXPECT_EQ(last[0], w > 1 ? 255 : 0);
    EXPECT_EQ(last[1], h > 1 ? 255 : 0);
    // The third byte is the same at both corners and marks the camera; the set below shows that no
    // two cameras share it.
    EXPECT_EQ(first[2], last[2]);
    blues.insert(first[2]);
  }
  EXPECT_EQ(static_cast<int>(blues.size()), c.cameras) << "each camera has its own colour";
  EXPECT_FALSE(dir.exists("scene_erg_" + std::to_string(c.cameras + 1) + "_" + std::to_string(c.eye) + ".rp"));
  // A renderer that ended normally must not leave a record behind.
  EXPECT_TRUE(lumbra_pids(dir.path()).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, LumbraPictures,
    ::testing::Values(PictureCase{"x1:0 y1:0 x2:200 y2:200", 0, 0, 200, 200, 1, 1},
                      PictureCase{"x1:0 y1:0 x2:4 y2:3", 0, 0, 4, 3, 3, 2},
                      PictureCase{"x1:10 y1:20 x2:14 y2:23", 10, 20, 14, 23, 2, 1},
                      PictureCase{"x1:0 y1:0 x2:1 y2:1", 0, 0, 1, 1, 1, 1},
                      PictureCase{"x1:0 y1:0 x2:640 y2:480", 0, 0, 640, 480, 2, 2}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
      // Test names may hold only letters, digits and underscores, so "x1:0 y1:0" becomes
      // "x1_0_y1_0".
      std::string n = info.param.settings_line;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(Lumbra, BothEyesGiveDifferentPictures) {
  TempDir dir;
  // The size line alone is enough for the settings, and the count alone for the camera list.
  dir.write("raytrace_1", "x1:0 y1:0 x2:3 y2:2\n");
  dir.write("scene_kameras", "2\n");
  RunOptions o;
  o.cwd = dir.path();
  ASSERT_EQ(run_program({"Lumbra", "1", "1"}, o).exit_code, 0);
  ASSERT_EQ(run_program({"Lumbra", "2", "1"}, o).exit_code, 0);
  std::set<std::string> pictures;
  for (const char* n : {"scene_erg_1_1.rp", "scene_erg_2_1.rp", "scene_erg_1_2.rp", "scene_erg_2_2.rp"}) {
    auto data = dir.read(n);
    ASSERT_TRUE(data.has_value()) << n;
    pictures.insert(*data);
  }
  // The set holds the files' contents, so four entries mean that no two pictures are equal,
  // neither between eyes nor between cameras.
  EXPECT_EQ(pictures.size(), 4u);
}

struct BadInput {
  const char* what;
  std::vector<std::string> args;
  const char* settings;  // nullptr: no file
  const char* cameras;
  // A part of the error text that shows the run was refused for the intended reason.
  const char* message;
};

void PrintTo(const BadInput& c, std::ostream* os) { *os << c.what; }

class LumbraRefuses : public ::testing::TestWithParam<BadInput> {};

TEST_P(LumbraRefuses, WithAMessageAndNoPicture) {
  const BadInput& c = GetParam();
  TempDir dir;
  // A null pointer leaves the file out altogether, which is a different case from an empty file.
  if (c.settings) dir.write("raytrace_1", c.settings);
  if (c.cameras) dir.write("scene_kameras", c.cameras);
  RunOptions o;
  o.cwd = dir.path();
  std::vector<std::string> argv = {"Lumbra"};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  RunResult r = run_program(argv, o);
  EXPECT_NE(r.exit_code, 0) << c.what;
  EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
  // "Traceback" begins Python's report of an uncaught exception; a refusal has to be a worded
  // message instead.
  EXPECT_EQ(r.err.find("Traceback"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("scene_erg_1_1.rp")) << c.what;
  EXPECT_TRUE(lumbra_pids(dir.path()).empty()) << c.what;
}

// A valid size line for a 2 by 2 picture, used wherever the settings are not what is being tested.
const char* kSize = "x1:0 y1:0 x2:2 y2:2\n";
// Each case spoils one input and keeps the others good, so the message can be tied to it. The
// empty picture has x1 = x2 = 5, and 70000 does not fit the header's 16-bit corners, whose largest
// value is 65535.
INSTANTIATE_TEST_SUITE_P(
    Inputs, LumbraRefuses,
    ::testing::Values(BadInput{"no arguments", {}, kSize, "1\n", "usage"},
                      BadInput{"eye 3", {"3", "0"}, kSize, "1\n", "EYE"},
                      BadInput{"eye not a number", {"x", "0"}, kSize, "1\n", "EYE"},
                      BadInput{"no settings", {"1", "0"}, nullptr, "1\n", "raytrace_1"},
                      BadInput{"size line garbled", {"1", "0"}, "x1:0 y1:0 x2:2\n", "1\n", "raytrace_1"},
                      BadInput{"empty picture", {"1", "0"}, "x1:5 y1:0 x2:5 y2:2\n", "1\n", "raytrace_1"},
                      BadInput{"corner too large", {"1", "0"}, "x1:0 y1:0 x2:70000 y2:2\n", "1\n", "65535"},
                      BadInput{"no camera list", {"1", "0"}, kSize, nullptr, "scene_kameras"},
                      BadInput{"count garbled", {"1", "0"}, kSize, "zwei\n", "scene_kameras"},
                      BadInput{"count negative", {"1", "0"}, kSize, "-1\n", "scene_kameras"}),
    [](const auto& info) {
      std::string n = info.param.what;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Files that are no input: one endless line, a device or a pipe. The stand-ins read them
// with bounds, in a bounded address space, and end with a message quoting a short cut.
TEST(Standins, HostileInputFilesEndWithAShortMessage) {
  // 31,457,280 characters without a newline.
  const std::string long_line(30u << 20, '7');
  struct Case {
    const char* what;
    const char* program;
    const char* file;  // the file made hostile; the others are good
    int kind;          // 0: a line of 30 MB, 1: a link to /dev/zero, 2: a pipe nobody writes
    const char* message;
  } cases[] = {
      {"settings_line_of_30_MB", "Lumbra", "raytrace_1", 0, "line 1 of 'raytrace_1' is longer than 256 characters: '777"},
      {"settings_dev_zero", "Lumbra", "raytrace_1", 1, "'raytrace_1' is no regular file"},
      {"settings_pipe", "Lumbra", "raytrace_1", 2, "'raytrace_1' is no regular file"},
      {"camera_line_of_30_MB", "Lumbra", "scene_kameras", 0, "line 1 of 'scene_kameras' is longer than 256"},
      {"cameras_dev_zero", "Lumbra", "scene_kameras", 1, "'scene_kameras' is no regular file"},
      {"request_line_of_30_MB", "Orbisk", "star_data", 0, "line 1 of 'star_data' is longer than 256"},
      {"request_pipe", "Orbisk", "star_data", 2, "'star_data' is no regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    dir.write("raytrace_1", kSize);
    dir.write("scene_kameras", "1\n");
    dir.write("star_data", star_request());
    const std::string path = dir.file(c.file);
    // The good file has to go first: symlink and mkfifo fail if the name already exists.
    ASSERT_EQ(::unlink(path.c_str()), 0);
    if (c.kind == 0) ASSERT_TRUE(dir.write(c.file, long_line));
    if (c.kind == 1) ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    if (c.kind == 2) ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    RunOptions o;
    o.cwd = dir.path();
    o.timeout = std::chrono::seconds(20);
    RunResult r;
    {
      // The block keeps the bound to this one run. A line of 30 MB fits into 300 MB, so in those
      // cases it is the message that shows the length was checked.
      AddressSpaceBound bound(300 * kMegabyte);
      ASSERT_TRUE(bound.ok());
      // Lumbra gets valid arguments, since without them it would stop at its usage message before
      // the file mattered.
      r = run_program(std::string(c.program) == "Lumbra" ? std::vector<std::string>{"Lumbra", "1", "0"}
                                                         : std::vector<std::string>{c.program},
                      o);
    }
    EXPECT_FALSE(r.timed_out);
    EXPECT_EQ(r.exit_code, 1) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err.substr(0, 300);
    // The message may quote only a short piece of the line. The test's own output is cut to 300
    // characters too, so that a failure does not print megabytes.
    EXPECT_LT(r.err.size(), 200u) << r.err.substr(0, 300);
    EXPECT_FALSE(dir.exists("scene_erg_1_1.rp"));
    EXPECT_FALSE(dir.exists("star_erg"));
  }
}

TEST(Lumbra, NoCamerasNoPictures) {
  TempDir dir;
  dir.write("raytrace_1", kSize);
  dir.write("scene_kameras", "0\n");
  RunOptions o;
  o.cwd = dir.path();
  // A count of 0 is valid and ends with success, unlike the negative count refused above.
  EXPECT_EQ(run_program({"Lumbra", "1", "0"}, o).exit_code, 0);
  EXPECT_FALSE(dir.exists("scene_erg_1_1.rp"));
}

// A renderer started in the background (as "nice -n 5 Lumbra 1 0&" is) and
// told to take its time is ended by Ostrel; a process that merely has a
// record but is no renderer is left alone.
TEST(Ostrel, EndsOnlyTheRecordedRenderers) {
  TempDir dir;
  dir.write("raytrace_1", kSize);
  dir.write("scene_kameras", "1\n");
  RunOptions o;
  o.cwd = dir.path();
  o.env = {"LUMBRA_SLEEP=60"};
  ASSERT_EQ(run_program({"sh", "-c", "nice -n 5 Lumbra 1 0 &\nnice -n 5 Lumbra 2 0 &\n"}, o).exit_code, 0);
  // The shell returns while the renderers may still be starting, so this waits until both have a
  // record.
  ASSERT_TRUE(velmo::test::wait_until([&] { return lumbra_pids(dir.path()).size() == 2; }));
  // Taken before the forged record is written, so the list holds just the two real renderers.
  std::vector<pid_t> renderers = lumbra_pids(dir.path());

  // A bystander with a forged record.
  RunResult bystander = run_program({"sh", "-c", "sleep 60 >/dev/null 2>&1 & echo $!"}, o);
  // The shell printed the pid of its background sleep. The sleep's own output goes to /dev/null,
  // so that it does not keep the shell's output open for 60 seconds.
  pid_t sleeper = static_cast<pid_t>(std::atol(bystander.out.c_str()));
  // atol gives 0 for text that is no number, and kill with pid 0 at the end would signal the
  // test's own process group.
  ASSERT_GT(sleeper, 0);
  // A record is a file named after the pid; this one is empty.
  dir.write("Lumbra.pids/" + std::to_string(sleeper), "");

  // A name other than Lumbra is refused, and the renderers go on running.
  EXPECT_EQ(run_program({"Ostrel", "Vim"}, o).exit_code, 1);
  for (pid_t p : renderers) EXPECT_TRUE(running(p));

  RunResult r = run_program({"Ostrel", "Lumbra"}, o);
  EXPECT_EQ(r.exit_code, 0) << r.err;
  // There is no polling here: the renderers must have ended by the time Ostrel returns. A killed
  // one may remain as a zombie for a while, which running() counts as ended.
  for (pid_t p : renderers) EXPECT_FALSE(running(p)) << p;
  EXPECT_TRUE(running(sleeper));
  // The forged record is no longer listed either, although its process lives on.
  EXPECT_TRUE(lumbra_pids(dir.path()).empty());
  EXPECT_FALSE(dir.exists("scene_erg_1_1.rp"));
  EXPECT_FALSE(dir.exists("scene_erg_1_2.rp"));
  kill(sleeper, SIGTERM);  // the bystander this test started

  // The two renderers start side by side and may log in either order, so lines are counted and not
  // compared as a list.
  std::vector<std::string> log = outside_log(dir.path());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ostrel Lumbra"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Ostrel Vim"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Lumbra 1 0"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "Lumbra 2 0"), 1);

  // Nothing left to end.
  EXPECT_EQ(run_program({"Ostrel", "Lumbra"}, o).exit_code, 0);
}

TEST(Orbisk, AnswersElevenDirections) {
  TempDir dir;
  dir.write("star_data", star_request());
  RunOptions o;
  o.cwd = dir.path();
  RunResult r = run_program({"Orbisk"}, o);
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_EQ(outside_log(dir.path()), std::vector<std::string>{"Orbisk"});
  auto answer = dir.read("star_erg");
  ASSERT_TRUE(answer.has_value());
  std::istringstream lines(*answer);
  std::string line;
  int count = 0;
  std::set<std::string> directions;
  while (std::getline(lines, line)) {
    ++count;
    double v[6];
    char rest;
    // The %c would take any character after the sixth number and make the result 7, so exactly 6
    // means six numbers and nothing more.
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf %c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5],
                          &rest),
              6)
        << line;
    double sum = 0;
    // The first three numbers are angles in radians between a direction and the three axes, so
    // their squared cosines add up to 1: angles of 90, 90 and 0 degrees give 0 + 0 + 1. The other
    // three numbers only have to be readable.
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(v[i], 0.0);
      EXPECT_LE(v[i], M_PI);
      sum += std::cos(v[i]) * std::cos(v[i]);
    }
    // Direction cosines of a real direction.
    EXPECT_NEAR(sum, 1.0, 1e-5) << line;
    // The nested finds reach the third space, so the text before it, the three angles, stands for
    // the direction: "a b c d e f" gives "a b c".
    directions.insert(line.substr(0, line.find(' ', line.find(' ', line.find(' ') + 1) + 1)));
  }
  EXPECT_EQ(count, 11);
  // One answer per requested line, and no direction twice.
  EXPECT_EQ(directions.size(), 11u);
}

struct BadRequest {
  const char* what;
  std::string content;
  // False means that no file is written, and content is then ignored.
  bool present;
};

void PrintTo(const BadRequest& c, std::ostream* os) { *os << c.what; }

class OrbiskRefuses : public ::testing::TestWithParam<BadRequest> {};

TEST_P(OrbiskRefuses, WithAMessageAndNoAnswer) {
  TempDir dir;
  if (GetParam().present) dir.write("star_data", GetParam().content);
  RunOptions o;
  o.cwd = dir.path();
  RunResult r = run_program({"Orbisk"}, o);
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("star_data"), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find("Traceback"), std::string::npos) << r.err;
  EXPECT_FALSE(dir.exists("star_erg"));
}

// The request with its first two lines exchanged: every line is well formed and only the order 2,
// 1, 3 and so on is wrong. With lines of 17 characters, second is 17 and third is 34.
std::string swapped_bodies() {
  std::string s = star_request();
  size_t second = s.find('\n') + 1;
  size_t third = s.find('\n', second) + 1;
  return s.substr(second, third - second) + s.substr(0, second) + s.substr(third);
}

// The line counts lie one below and one above the eleven that are accepted, and the twelfth line
// has the form star_request would give it. For the garbled date, substr(17) drops the first line,
// and one without a number for its date takes its place.
INSTANTIATE_TEST_SUITE_P(Requests, OrbiskRefuses,
                         ::testing::Values(BadRequest{"missing", "", false},
                                           BadRequest{"ten lines", star_request(10), true},
                                           BadRequest{"twelve lines", star_request() + "2439058.09 12  3\n", true},
                                           BadRequest{"bodies out of order", swapped_bodies(), true},
                                           BadRequest{"date garbled", "heute  1  3\n" + star_request().substr(17),
                                                      true}),
                         [](const auto& info) {
                           // Replacing spaces is enough, as these labels hold only letters and
                           // spaces; a label with other punctuation would need the wider rule used
                           // for the Lumbra cases.
                           std::string n = info.param.what;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

}  // namespace
}  // namespace velmo::test
