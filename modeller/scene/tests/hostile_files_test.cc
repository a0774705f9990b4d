// Tests of what the scene file reader refuses and of an open that runs out of memory: devices,
// pipes and oversized files end with a message, and the current scene stays as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <new>
#include <ostream>
#include <string>
#include <vector>

#include "fakes.h"
#include "modeller/scene/scene_file.h"
#include "tests/support/memory_bound.h"

namespace {

const std::string kOneSphere =
    "sphere\n1 0\n0 0 0\n1 0 0 0 1 0 0 1 1 1 1 N\n0 0 0 0.5 0 0\n0\n";
const std::string kTwoSpheres =
    kOneSphere + "sphere\n2 0\n0 0 0\n0 1 0 0 1 0 0 1 1 1 1 N\n1 1 1 0.25 0 0\n0\n";

// Runs fn in a forked child whose address space is held to what it has now plus 300 MB, so
// that a case which reads or allocates without bound fails there instead of growing. Returns
// fn's result, or -1 when the child ended otherwise (a signal, an abort).
int with_bounded_memory(const std::function<int()>& fn) {
  pid_t pid = fork();
  if (pid == 0) {
    velmo::test::AddressSpaceBound bound(300 * velmo::test::kMegabyte);
    _exit(bound.ok() ? fn() : 99);
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class HostileFiles : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    Scene s;
    std::vector<ReadDiagnostic> d;
    read_scene_text(kTwoSpheres, &s, &d);
    install_scene(std::move(s));
  }
  // The current scene as the modeller form, to compare before and after.
  static std::string current() {
    WriteSettings w;
    w.world = DrawareaData;
    return write_scene(aktuelle_szene, w);
  }
  TempDir dir;
};

struct RefusedCase {
  const char* name;
  // Makes the file at path (and may start a writer, whose pid goes to *writer).
  std::function<void(const std::string& path, pid_t* writer)> make;
  const char* message;  // part of the text the error sink must get ("" for none)
};

const RefusedCase kRefused[] = {
    {"link_to_dev_zero", [](const std::string& p, pid_t*) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
     "keine gewöhnliche Datei"},
    {"named_pipe_without_writer", [](const std::string& p, pid_t*) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "keine gewöhnliche Datei"},
    {"named_pipe_fed_without_end",
     [](const std::string& p, pid_t* writer) {
       ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
       *writer = fork();
       if (*writer == 0) {  // as `yes sphere > p`
         int fd = open(p.c_str(), O_WRONLY);
         for (;;)
           if (write(fd, "sphere\n", 7) < 0) _exit(0);
       }
     },
     "keine gewöhnliche Datei"},
    // Sparse: larger than the bound without taking disk space.
    {"file_over_the_size_bound",
     [](const std::string& p, pid_t*) {
       int fd = open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
       ASSERT_GE(fd, 0);
       ASSERT_EQ(write(fd, kOneSphere.data(), kOneSphere.size()), ssize_t(kOneSphere.size()));
       ASSERT_EQ(ftruncate(fd, off_t(kMaxSceneFileBytes) + 1), 0);
       close(fd);
     },
     "ist größer als 256 MB"},
    {"directory", [](const std::string& p, pid_t*) { ASSERT_EQ(mkdir(p.c_str(), 0700), 0); }, ""},
};

// Test labels show the case's name, not its bytes.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedFile : public HostileFiles, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedFile, EndsWithAMessageAndKeepsTheScene) {
  const RefusedCase& c = GetParam();
  std::string path = dir.file("scene.cad");
  pid_t writer = 0;
  c.make(path, &writer);
  const std::string before = current();
  int rc = with_bounded_memory([&] {
    int ok = open_data(path.c_str());
    bool told = std::string(c.message).empty() ? sink.texts.empty()
                                               : sink.texts.size() == 1 &&
                                                     sink.texts[0].find(c.message) != std::string::npos &&
                                                     sink.texts[0].find("scene.cad") != std::string::npos;
    return ok == 0 && told && current() == before ? 0 : 1;
  });
  if (writer > 0) {
    kill(writer, SIGKILL);
    waitpid(writer, nullptr, 0);
  }
  EXPECT_EQ(rc, 0) << "open_data did not refuse the file with its message, or changed the scene";
  // In this process too (no memory bound): the same result and the messages themselves.
  if (std::string(c.name) != "named_pipe_fed_without_end") {
    EXPECT_EQ(open_data(path.c_str()), 0);
    EXPECT_EQ(current(), before);
    for (const std::string& t : sink.texts) EXPECT_NE(t.find(c.message), std::string::npos) << t;
  }
  // The device behind the link is still the device.
  struct stat st;
  ASSERT_EQ(stat("/dev/zero", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

INSTANTIATE_TEST_SUITE_P(Files, RefusedFile, ::testing::ValuesIn(kRefused),
                         [](const ::testing::TestParamInfo<RefusedCase>& i) { return std::string(i.param.name); });

TEST_F(HostileFiles, AFileOfExactlyTheBoundIsReadAndOneByteMoreIsNot) {
  std::size_t saved = scene_file_limit;
  write_file(dir.file("scene.cad"), kOneSphere);
  const std::string before = current();
  scene_file_limit = kOneSphere.size() - 1;
  EXPECT_EQ(open_data(dir.file("scene.cad").c_str()), 0);
  EXPECT_EQ(current(), before);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("ist größer als"), std::string::npos);
  scene_file_limit = kOneSphere.size();
  EXPECT_EQ(open_data(dir.file("scene.cad").c_str()), 1);
  scene_file_limit = saved;
  EXPECT_EQ(oliste.size(), 1u);
}

TEST_F(HostileFiles, AMessageQuotesAtMostTwoHundredBytesOfTheName) {
  std::string name = dir.path() + "/" + std::string(220, 'x');
  ASSERT_EQ(symlink("/dev/zero", name.c_str()), 0);
  EXPECT_EQ(open_data(name.c_str()), 0);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_LT(sink.texts[0].size(), 300u);
  EXPECT_NE(sink.texts[0].find("...\""), std::string::npos);
}

// The cut of a quoted name at 200 bytes, around the bound and through characters of two to four
// bytes: never inside a character, "..." only when something was cut.
TEST(QuotedFileName, CutAtTwoHundredBytesNeverInsideACharacter) {
  const std::string a199(199, 'a'), a198(198, 'a'), a197(197, 'a');
  const std::string ae = "\xC3\xA4", euro = "\xE2\x82\xAC", clef = "\xF0\x9D\x84\x9E";
  struct Case {
    const char* name;
    std::string in, want;
  } cases[] = {
      {"199 bytes", a199, a199},
      {"200 bytes", a199 + "b", a199 + "b"},
      {"201 bytes", a199 + "bc", a199 + "b..."},
      {"two-byte character over the bound", a199 + ae, a199 + "..."},
      {"two-byte character ending at the bound", a198 + ae + "z", a198 + ae + "..."},
      {"three-byte character over the bound", a198 + euro, a198 + "..."},
      {"four-byte character over the bound", a197 + clef, a197 + "..."},
      {"four-byte character ending at the bound", std::string(196, 'a') + clef + "z",
       std::string(196, 'a') + clef + "..."},
  };
  for (const Case& c : cases) EXPECT_EQ(quoted_file_name(c.in), c.want) << c.name;
}

// A view whose rebuild runs out of memory at the object numbered fail_at of a scene with
// more than one object, once.
class FailingView : public RecordingView {
 public:
  unsigned long fail_at = 0;
  void create_object(grobjekt& g) override {
    RecordingView::create_object(g);
    if (fail_at && g.nr == fail_at && oliste.size() > 2) {
      fail_at = 0;
      throw std::bad_alloc();
    }
  }
  void structure_released(grobjekt& g) override {
    RecordingView::structure_released(g);
    g.structure = 0;
  }
};

TEST_F(HostileFiles, AnOpenThatRunsOutOfMemoryKeepsTheOldScene) {
  FailingView view;
  set_scene_view(&view);
  DrawareaData_init(2, {1, 0, 0}, {0, 1, 0}, {}, 100, 0.1f, 5);
  AmbDialog.red = 0.25f;
  const std::string before = current();
  std::string three = kTwoSpheres + "sphere\n3 1\n0 0 0\n0 0 1 0 1 0 0 1 1 1 1 N\n2 2 2 1 0 0\n0\n"
                      "ambient\n0.9 0.9 0.9\n";
  write_file(dir.file("scene.cad"), three);
  view.fail_at = 2;
  view.calls.clear();
  EXPECT_EQ(open_data(dir.file("scene.cad").c_str()), 0);
  EXPECT_EQ(current(), before);  // objects, ambient colour and world transform as they were
  EXPECT_EQ(DrawareaData.scale, 2.0f);
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_NE(sink.texts[0].find("Nicht genug Speicher"), std::string::npos);
  // The new scene's two built objects were let go, the old two rebuilt and drawn.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"released 2", "released 1", "create_structure", "assigned 1", "create 1",
                                      "assigned 2", "create 2", "released 2", "released 1", "create_structure",
                                      "assigned 1", "create 1", "assigned 2", "create 2", "light_markers",
                                      "create_kamera", "redraw 1"}));
  // The next open of the same file goes through.
  EXPECT_EQ(open_data(dir.file("scene.cad").c_str()), 1);
  EXPECT_EQ(oliste.size(), 3u);
  EXPECT_EQ(AmbDialog.red, 0.9f);
}

}  // namespace
