// Command-line tests of show and Trevik run as processes: usage, statuses,
// messages and the files they write.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "base/file_replace_calls.h"
#include "picture/codecs/colour_reduce.h"
#include "picture/codecs/tests/test_util.h"
#include "tests/support/file_traps.h"
#include "tests/support/sanitizers.h"
// Last: it brings Xlib, whose macros (None, Bool) GoogleTest must not see.
#include "picture/programs/trevik_app.h"

using namespace picture_test;

namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

std::string quote(const std::string& s) { return "'" + s + "'"; }

// Runs a program of the build in dir with the given arguments (already
// quoted) and without an X display.
Result run_program(const TempDir& dir, const std::string& prog, const std::string& args,
                   const std::string& env = "env -u DISPLAY") {
  Result r;
  std::string out = dir.file(".stdout"), err = dir.file(".stderr");
  r.status = run("cd " + quote(dir.path()) + " && " + env + " " + quote(std::string(VELMO_BIN_DIR) + "/" + prog) +
                 " " + args + " >" + quote(out) + " 2>" + quote(err));
  Bytes o = read_file(out), e = read_file(err);
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  std::remove(out.c_str());
  std::remove(err.c_str());
  return r;
}

const char* const kTrevikUsage =
    "Trevik: Falsche Parameter angegeben!\n\tTrevik -srp name.rp -> anzeige\n"
    "\tTrevik -sgif name.gif -> anzeige\n\tTrevik name.rp -> erzeugt name.gif\n";

Bytes gradient_rp(unsigned w, unsigned h) {
  Bytes rgb;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) rgb.insert(rgb.end(), {uint8_t(x * 255 / w), uint8_t(y * 255 / h), uint8_t((x ^ y) & 255)});
  return rp_bytes(0, 0, w, h, rgb);
}

TEST(TrevikCommandLine, UsageAndStatuses) {
  TempDir dir;
  write_file(dir.file("bild.rp"), gradient_rp(8, 4));
  write_file(dir.file("leer.rp"), rp_bytes(5, 5, 5, 9, {}));
  write_file(dir.file("kurz.rp"), {1, 2, 3});
  write_file(dir.file("breit.rp"), rp_bytes(0, 0, 40000, 1, {}));
  struct Case {
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"", 255, "", kTrevikUsage},
      {"bild.rp -srpx", 255, "", kTrevikUsage},
      {"-x bild.rp", 255, "", kTrevikUsage},
      // Success and failure end with different statuses.
      {"bild.rp", 0, "Trevik: Konvertierung von bild.rp\n", "Trevik: OK!\n"},
      {"fehlt.rp", 1, "Trevik: Konvertierung von fehlt.rp\n", "Trevik: Fehler beim öffnen der Datei fehlt.rp\n"},
      // A single argument is always a path, even "-srp".
      {"-srp", 1, "Trevik: Konvertierung von -srp\n", "Trevik: Fehler beim öffnen der Datei -srp\n"},
      {"ab", 255, "Trevik: Konvertierung von ab\n", "Trevik: Dateiname ab ist zu kurz\n"},
      {"leer.rp", 1, "Trevik: Konvertierung von leer.rp\n", "Trevik: leer.rp falsches Dateiformat\n"},
      {"kurz.rp", 1, "Trevik: Konvertierung von kurz.rp\n", "Trevik: kurz.rp falsches Dateiformat\n"},
      {"-srp breit.rp", 1, "Trevik: Anzeige rp von breit.rp\n", "Trevik: Bild breit.rp ist zu groß für die Anzeige\n"},
      {"-srp fehlt.rp", 1, "Trevik: Anzeige rp von fehlt.rp\n", "Trevik: Fehler beim öffnen der Datei fehlt.rp\n"},
      {"-sgif fehlt.gif", 1, "Trevik: Anzeige gif von fehlt.gif\n",
       "Trevik: Fehler beim öffnen der Datei fehlt.gif\n"},
      {"-sgif bild.rp", 1, "Trevik: Anzeige gif von bild.rp\n", "Falsches Dateiformat, keine *.gif Datei.\n"},
      // An endless stream is read only as far as its first bytes.
      {"-sgif /dev/zero", 1, "Trevik: Anzeige gif von /dev/zero\n", "Falsches Dateiformat, keine *.gif Datei.\n"},
  };
  for (const Case& c : cases) {
    Result r = run_program(dir, "Trevik", c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

TEST(TrevikCommandLine, NoDisplayEndsWithStatusOne) {
  TempDir dir;
  write_file(dir.file("bild.rp"), gradient_rp(8, 4));
  Result r = run_program(dir, "Trevik", "-srp bild.rp", "env DISPLAY=:9999");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Trevik: Verbindung zum X Server :9999 konnte nicht hergestellt werden\n");
}

// A few hundred bytes whose header claims more pixels than a window shows: the program
// refuses them before it allocates or connects, in an address space of 400 MB.
TEST(TrevikCommandLine, PicturesTooLargeToShowAreRefusedFromTheirHeader) {
  TempDir dir;
  const unsigned side = 32767;
  write_file(dir.file("gross.gif"), claimed_gif(side, side));
  write_file(dir.file("gross.rp"), rp_bytes(0, 0, side, side, Bytes(292, 0)));
  struct Case {
    std::string args, out, err;
  } cases[] = {
      {"-sgif gross.gif", "Trevik: Anzeige gif von gross.gif\n", "Bild in *.gif Datei ist zu groß.\n"},
      {"-srp gross.rp", "Trevik: Anzeige rp von gross.rp\n", "Trevik: Bild gross.rp ist zu groß für die Anzeige\n"},
  };
  // A program built with AddressSanitizer cannot start in 400 MB (its shadow memory alone
  // takes terabytes of address space): there it runs without the bound.
  const std::string bound = velmo::test::kAddressSanitizer ? "" : "ulimit -v 409600; ";
  for (const Case& c : cases) {
    Result r = run_program(dir, "Trevik", c.args, bound + "env DISPLAY=:9999");
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

TEST(TrevikCommandLine, OutputNames) {
  struct Case { std::string in, out; } cases[] = {
      {"bild.rp", "bild.gif"}, {"picture", "pict.gif"}, {"sub/x.rp", "sub/x.gif"}, {"abc", ".gif"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    mkdir(dir.file("sub").c_str(), 0755);
    write_file(dir.file(c.in), gradient_rp(6, 5));
    Result r = run_program(dir, "Trevik", quote(c.in));
    EXPECT_EQ(r.status, 0) << c.in << r.err;
    struct stat st;
    EXPECT_EQ(stat(dir.file(c.out).c_str(), &st), 0) << c.in;
  }
}

TEST(TrevikConversion, GifHoldsTheReducedPicture) {
  TempDir dir;
  unsigned w = 320, h = 200;
  Bytes rp = gradient_rp(w, h);
  write_file(dir.file("bild.rp"), rp);
  chmod(dir.file("bild.rp").c_str(), 0444);
  Result r = run_program(dir, "Trevik", "bild.rp");
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(run("giftopnm " + quote(dir.file("bild.gif")) + " 2>/dev/null | ppmtoppm > " + quote(dir.file("g.ppm"))), 0);
  Pnm p;
  ASSERT_TRUE(parse_pnm(read_file(dir.file("g.ppm")), p));
  EXPECT_EQ(p.w, 320);
  EXPECT_EQ(p.h, 200);
  unsigned char rm[256] = {}, gm[256] = {}, bm[256] = {};
  unsigned char* idx = picture::Conv24to8(rp.data() + 8, int(w), int(h), 256, rm, gm, bm);
  unsigned char* want = picture::Conv8to24(idx, int(w), int(h), rm, gm, bm);
  EXPECT_EQ(0, std::memcmp(p.rgb.data(), want, p.rgb.size()));
  std::free(idx);
  std::free(want);
}

TEST(TrevikConversion, FailedSaveKeepsTheOldName) {
  TempDir dir;
  write_file(dir.file("bild.rp"), gradient_rp(8, 8));
  // bild.gif is a folder: the finished temporary cannot be renamed over it.
  mkdir(dir.file("bild.gif").c_str(), 0755);
  Result r = run_program(dir, "Trevik", "bild.rp");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, "Trevik: Fehler!\n");
  int entries = 0;
  for (auto& e : std::filesystem::directory_iterator(dir.path())) entries += e.path().filename() != "bild.rp";
  EXPECT_EQ(entries, 1);  // the folder only: no temporary left behind
}

// Trevik's conversion with every trap on the GIF it writes: the program itself, in a child
// under the trap's conditions (size limit; as nobody for the permission traps when root).
class TrevikTrap : public testing::TestWithParam<velmo::test::FileTrap> {};

TEST_P(TrevikTrap, SaveFailsWithItsMessageAndKeepsTheOldFile) {
  using velmo::test::FileTrap;
  TempDir dir;
  write_file(dir.file("bild.rp"), gradient_rp(40, 30));
  velmo::test::TrappedFile trap(dir.path(), "bild.gif", GetParam());
  ASSERT_EQ(trap.error(), "");
  const std::string trevik = std::string(VELMO_BIN_DIR) + "/Trevik";
  velmo::test::ChildOutcome c = trap.run([&] {
    if (chdir(dir.path().c_str()) != 0) return 126;
    unsetenv("DISPLAY");
    execl(trevik.c_str(), "Trevik", "bild.rp", static_cast<char*>(nullptr));
    return 127;
  });
  if (c.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
  // What cannot be opened for writing is reported as such; a failure while writing, or a
  // folder in the way (found when the finished file is to take its name), as a failure.
  const bool cannot_open = GetParam() != FileTrap::full_disk && GetParam() != FileTrap::size_limit &&
                           GetParam() != FileTrap::directory_in_the_way;
  EXPECT_TRUE(velmo::test::ended_with(c, cannot_open ? 1 : 255));
  const char* message = cannot_open ? "Trevik: Fehler beim öffnen der Datei bild.gif\n" : "Trevik: Fehler!\n";
  EXPECT_NE(c.output.find(message), std::string::npos) << c.output;
  EXPECT_EQ(c.output.find("OK!"), std::string::npos) << c.output;
  trap.expect_untouched();
}

INSTANTIATE_TEST_SUITE_P(EveryTrap, TrevikTrap, testing::ValuesIn(velmo::test::all_file_traps()),
                         velmo::test::FileTrapName());

// The system's write, but the first one has the process sent the signal, as a kill from
// outside during the save would.
int gif_signal = 0;
bool gif_signalled = false;
ssize_t signalling_write(int fd, const void* data, std::size_t n) {
  if (!gif_signalled) {
    gif_signalled = true;
    kill(getpid(), gif_signal);
  }
  return write(fd, data, n);
}

// SIGTERM, SIGINT or SIGHUP while Trevik writes its GIF end the program by that signal, with
// the old GIF as it was and no temporary left.
TEST(TrevikConversion, ASignalDuringTheSaveLeavesTheOldGifAndNoTemporary) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir dir;
    write_file(dir.file("bild.rp"), gradient_rp(40, 30));
    write_file(dir.file("bild.gif"), {'a', 'l', 't'});
    pid_t pid = fork();
    if (pid == 0) {
      alarm(30);
      signal(sig, SIG_DFL);
      gif_signal = sig;
      base::FileReplaceCalls calls = base::system_file_replace_calls();
      calls.write = signalling_write;
      base::file_replace_calls() = calls;
      _exit(trevik::konvert(dir.file("bild.rp")) == 0 ? 50 : 51);
    }
    ASSERT_GT(pid, 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "status " << status;
    EXPECT_EQ(read_file(dir.file("bild.gif")), (Bytes{'a', 'l', 't'}));
    EXPECT_EQ(velmo::test::dir_entries(dir.path()), (std::vector<std::string>{"bild.gif", "bild.rp"}));
  }
}

TEST(TrevikConversion, SaveWritesThroughALinkAndKeepsAPrivateMode) {
  TempDir dir;
  write_file(dir.file("bild.rp"), gradient_rp(8, 8));
  velmo::test::link_to_private_files(dir.path(), {"bild.gif"});
  Result r = run_program(dir, "Trevik", "bild.rp");
  EXPECT_EQ(r.status, 0) << r.err;
  velmo::test::expect_written_through_private_links(dir.path(), {"bild.gif"});
  Bytes gif = read_file(dir.file("ablage/bild.gif"));
  ASSERT_GE(gif.size(), 6u);
  EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF87a");
}

TEST(ShowCommandLine, UsageAndStatuses) {
  TempDir dir;
  const std::string usage =
      "Bitte geben Sie\n als 1. Parameter die Millisekunden Pause an.\n"
      " als 2. Parameter 1=Stereo 0=Mono an.\n"
      " als 3. Parameter die Max. Anzahl der Bilder (eine Seite).\n";
  struct Case {
    std::string args;
    int status;
    std::string out, err;
  } cases[] = {
      {"", 255, usage, ""},
      {"100 0", 255, usage, ""},
      {"100 0 3", 1, "Millisek: 100, Stereo: 0, Max. Anzahl: 3\n",
       "show: Fehler beim öffnen der Datei ./scene_erg_1_1.rp\n"},
      {"x y z", 1, "Millisek: 0, Stereo: 0, Max. Anzahl: 0\n",
       "show: Fehler beim öffnen der Datei ./scene_erg_1_1.rp\n"},
  };
  for (const Case& c : cases) {
    Result r = run_program(dir, "show", c.args);
    EXPECT_EQ(r.status, c.status) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
  write_file(dir.file("scene_erg_1_1.rp"), rp_bytes(0, 0, 4, 3, Bytes(36, 9)));
  Result r = run_program(dir, "show", "100 1 2", "env DISPLAY=:9999");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "Millisek: 100, Stereo: 1, Max. Anzahl: 2\nx1 = 0 y1 = 0\nx2 = 4 y2 = 3\n");
  EXPECT_NE(r.err.find("Verbindung zum X Server :9999 konnte nicht hergestellt werden\n"), std::string::npos);
  write_file(dir.file("scene_erg_1_1.rp"), rp_bytes(3, 3, 3, 9, {}));
  r = run_program(dir, "show", "100 0 2");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "show: ./scene_erg_1_1.rp falsches Dateiformat\n");
  write_file(dir.file("scene_erg_1_1.rp"), rp_bytes(0, 0, 40000, 3, {}));
  r = run_program(dir, "show", "100 0 2");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "show: Bild ./scene_erg_1_1.rp ist zu groß für die Anzeige\n");
}

}  // namespace
