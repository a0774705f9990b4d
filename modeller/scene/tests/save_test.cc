// Tests of saving and opening files: atomic replacement, failures, one error box per open.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <filesystem>
#include <string>

#include "fakes.h"
#include "full_scene.h"
#include "modeller/scene/scene_file.h"
#include "tests/support/file_traps.h"

namespace {

// Runs the test body with the current directory set to a fresh temporary directory.
class SceneFiles : public SceneTest {
 protected:
  // All file names in the tests are relative, so the files land in the temporary directory and its
  // listing shows exactly what a save leaves behind.
  void SetUp() override {
    SceneTest::SetUp();
    // With a null buffer getcwd allocates the string itself, so TearDown has to free it.
    old_cwd_ = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
  }
  void TearDown() override {
    // Null when getcwd failed; then there is no directory to go back to.
    if (old_cwd_) {
      EXPECT_EQ(chdir(old_cwd_), 0);
      free(old_cwd_);
    }
    SceneTest::TearDown();
  }
  void add_sphere() {
    ank_grobjekt(TYP_SPHERE, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
    ank_sphere(1, 0, 0, {});
  }
  // save_data run as a user without special rights (root may write any file): in a child
  // process that drops to nobody when the test runs as root. -1 when that is impossible.
  int save_unprivileged(const char* name, unsigned char ray) {
    if (geteuid() != 0) return save_data(name, ray, 0);
    if (chmod(dir.path().c_str(), 0777) != 0) return -1;  // the directory stays writable
    pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
      // The group goes first: once the user id is given up, the process may no longer change its
      // group. 77 cannot be mistaken for a result of save_data, which is 0 or 1 in these tests.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
      // _exit ends the child at once and hands the result over as exit status. A normal return
      // would run the rest of the tests a second time in the child.
      _exit(save_data(name, ray, 0));
    }
    int status = 0;
    // A child that crashed or could not drop its rights says nothing about the save, so both count
    // as impossible and not as a failed save.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) == 77)
      return -1;
    return WEXITSTATUS(status);
  }
  TempDir dir;
  char* old_cwd_ = nullptr;
};

TEST_F(SceneFiles, SaveAndOpenBothForms) {
  build_full_scene();
  ASSERT_EQ(save_data("scene.cad", 0, 0), 1);
  EXPECT_EQ(read_file("scene.cad"), kFullModellerForm);
  ASSERT_EQ(save_data("scene", 1, 1), 1);
  // The third argument of save_data adds the star blocks, which belong directly before the first
  // sphere. The stored golden text is without them.
  EXPECT_EQ(read_file("scene"), std::string(kFullRendererForm).insert(
                                    std::string(kFullRendererForm).find("sphere\n"),
                                    star_blocks()));
  EXPECT_EQ(read_file("scene_kameras"), kFullKameras);
  // Exactly the three requested files: no temporary file may remain.
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"scene", "scene.cad", "scene_kameras"}));

  // Emptied first, so that the ten objects counted below can only come from the file.
  aktuelle_szene.clear();
  ASSERT_EQ(open_data("scene.cad"), 1);
  EXPECT_TRUE(sink.texts.empty());
  EXPECT_EQ(oliste.size(), 10u);
  ASSERT_EQ(save_data("again.cad", 0, 0), 1);
  EXPECT_EQ(read_file("again.cad"), kFullModellerForm);
}

TEST_F(SceneFiles, ReplacingKeepsTheFileMode) {
  write_file("scene.cad", "alt\n");
  // The save must carry this mode over to the new contents instead of giving the file the mode of
  // a newly created one.
  ASSERT_EQ(chmod("scene.cad", 0640), 0);
  ASSERT_EQ(save_data("scene.cad", 0, 0), 1);
  struct stat st;
  ASSERT_EQ(stat("scene.cad", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(SceneFiles, ReplacingKeepsTheOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
  write_file("scene.cad", "alt\n");
  ASSERT_EQ(chown("scene.cad", 65534, 65534), 0);
  add_sphere();
  ASSERT_EQ(save_data("scene.cad", 0, 0), 1);
  struct stat st;
  ASSERT_EQ(stat("scene.cad", &st), 0);
  EXPECT_EQ(st.st_uid, 65534u);
  EXPECT_EQ(st.st_gid, 65534u);
  // Makes sure that the file was really replaced. A save that did nothing would keep the owner as
  // well.
  EXPECT_NE(read_file("scene.cad"), "alt\n");
}

TEST_F(SceneFiles, AFailedOpenKeepsTheScene) {
  add_sphere();
  EXPECT_EQ(open_data("fehlt.cad"), 0);
  EXPECT_EQ(oliste.size(), 1u);
}

// An empty file is a valid scene without content and opens without an error box. A directory fails
// to open and leaves the scene as it was.
TEST_F(SceneFiles, AnEmptyFileEmptiesTheScene) {
  add_sphere();
  write_file("leer.cad", "");
  EXPECT_EQ(open_data("leer.cad"), 1);
  EXPECT_EQ(oliste.size(), 0u);
  EXPECT_TRUE(sink.texts.empty());
  ASSERT_EQ(mkdir("ordner", 0755), 0);
  add_sphere();
  EXPECT_EQ(open_data("ordner"), 0);  // a directory cannot be read
  EXPECT_EQ(oliste.size(), 1u);
}

TEST_F(SceneFiles, OneErrorBoxForAWrongFile) {
  add_sphere();
  std::string junk;
  for (int i = 0; i < 1000; ++i) junk += "wort ";
  write_file("junk.txt", junk);
  // Every report goes to stderr, while the error box shows just the first one with the total.
  testing::internal::CaptureStderr();
  EXPECT_EQ(open_data("junk.txt"), 1);
  std::string err = testing::internal::GetCapturedStderr();
  ASSERT_EQ(sink.texts.size(), 1u);
  EXPECT_EQ(sink.texts[0], "Undef. Objekttyp gelesen! Zeile 1 (1000 Meldungen insgesamt)");
  EXPECT_NE(err.find("Undef. Objekttyp gelesen! Zeile 1000\n"), std::string::npos);
  EXPECT_EQ(oliste.size(), 0u);  // the file was read: its (empty) scene is the scene now
}

TEST_F(SceneFiles, FullDeviceFailsAndChangesNothing) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // /dev/full accepts opening but fails each write as if the disk were full. The link gives it a
  // name inside the test directory.
  ASSERT_EQ(symlink("/dev/full", "scene.cad"), 0);
  add_sphere();
  EXPECT_EQ(save_data("scene.cad", 0, 0), 0);
  char target[64] = {};
  // readlink writes no terminating NUL. The zeroed buffer and the byte held back provide it.
  ASSERT_GT(readlink("scene.cad", target, sizeof target - 1), 0);
  // The link itself must survive and not be replaced by a regular file.
  EXPECT_STREQ(target, "/dev/full");
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"scene.cad"});
}

// The second file of the pair cannot be written because a directory has its name. The first must
// then stay as it was, or scene and cameras would no longer match.
TEST_F(SceneFiles, KamerasBeingADirectoryChangesNeither) {
  write_file("scene", "alte szene\n");
  ASSERT_EQ(mkdir("scene_kameras", 0755), 0);
  add_sphere();
  EXPECT_EQ(save_data("scene", 1, 0), 0);
  EXPECT_EQ(read_file("scene"), "alte szene\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"scene", "scene_kameras"}));
}

TEST_F(SceneFiles, RendererPairReplacesBoth) {
  write_file("scene", "alt\n");
  write_file("scene_kameras", "alt\n");
  ASSERT_EQ(save_data("scene", 1, 0), 1);
  // No camera was added to the scene, so the file gets a count of 1 and a single standard camera
  // line.
  EXPECT_EQ(read_file("scene_kameras"), "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
  EXPECT_NE(read_file("scene"), "alt\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"scene", "scene_kameras"}));
}

TEST_F(SceneFiles, UnwritableDirectoryChangesNothing) {
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // reachable for the unprivileged child
  // As root creates it, mode 0755 lets the unprivileged child enter the directory but not write in
  // it.
  ASSERT_EQ(mkdir("ro", 0755), 0);
  write_file("ro/scene.cad", "alt\n");
  add_sphere();
  int result;
  if (geteuid() == 0) {
    // Root writes anywhere: save as an unprivileged user in a child process.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(77);
      _exit(save_data("ro/scene.cad", 0, 0));
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "cannot drop privileges";
    result = WEXITSTATUS(status);
  } else {
    // Without root the test user owns the directory, so its own write permission has to be taken
    // away.
    ASSERT_EQ(chmod("ro", 0555), 0);
    result = save_data("ro/scene.cad", 0, 0);
  }
  EXPECT_EQ(result, 0);
  EXPECT_EQ(read_file("ro/scene.cad"), "alt\n");
  // Write permission is given back so that the directory can be emptied again.
  chmod("ro", 0755);
  EXPECT_EQ(read_file("ro/scene.cad"), "alt\n");
  std::string listing;
  // -A also lists names that begin with a dot, so a hidden temporary file would be noticed.
  std::string cmd = "ls -A '" + dir.path() + "/ro'";
  FILE* p = popen(cmd.c_str(), "r");
  char buf[256];
  while (p && fgets(buf, sizeof buf, p)) listing += buf;
  if (p) pclose(p);
  EXPECT_EQ(listing, "scene.cad\n");
}

TEST_F(SceneFiles, WriteProtectedFilesAreNotReplaced) {
  // A file protected against writing stays as it is even though the directory is writable
  // (renaming over it would be allowed); for the renderer form neither file changes.
  struct Case {
    const char* protect;
    // Nonzero saves the renderer form, which writes scene and scene_kameras together. The last two
    // cases protect one file of that pair each.
    unsigned char ray;
  } cases[] = {{"scene.cad", 0}, {"scene", 1}, {"scene_kameras", 1}};
  add_sphere();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.protect);
    for (const char* f : {"scene.cad", "scene", "scene_kameras"}) {
      // The round before may have left the file write-protected, which would stop write_file. In
      // the first round the file does not exist yet, so the result is not checked.
      chmod(f, 0666);
      write_file(f, std::string("alt ") + f + "\n");
      ASSERT_EQ(chmod(f, 0666), 0);  // writable for the unprivileged saver
    }
    ASSERT_EQ(chmod(c.protect, 0444), 0);
    int result = save_unprivileged(c.ray ? "scene" : "scene.cad", c.ray);
    if (result < 0) GTEST_SKIP() << "cannot drop privileges";
    EXPECT_EQ(result, 0);
    // All three files are compared, so the unprotected partner of a protected file must be
    // unchanged too.
    for (const char* f : {"scene.cad", "scene", "scene_kameras"})
      EXPECT_EQ(read_file(f), std::string("alt ") + f + "\n") << f;
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"scene", "scene.cad", "scene_kameras"}));
  }
  // Writable again: the save goes through.
  ASSERT_EQ(chmod("scene_kameras", 0666), 0);
  EXPECT_EQ(save_unprivileged("scene", 1), 1);
  EXPECT_EQ(read_file("scene_kameras"), "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
}

// Here the camera file can be opened and fails only while being written. The scene file must still
// hold its old text afterwards, so it may not be replaced before the cameras are written
// completely.
TEST_F(SceneFiles, KamerasOnAFullDeviceChangesNeither) {
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  write_file("scene", "alte szene\n");
  ASSERT_EQ(symlink("/dev/full", "scene_kameras"), 0);
  add_sphere();
  EXPECT_EQ(save_data("scene", 1, 0), 0);
  EXPECT_EQ(read_file("scene"), "alte szene\n");
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"scene", "scene_kameras"}));
}


// Number of lines of text that are exactly line.
long count_lines(const std::string& text, const std::string& line) {
  long n = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    if (text.compare(at, end - at, line) == 0) ++n;
    at = end + 1;
  }
  return n;
}

// A chain: each sphere (centre (1, 0, 0)) hangs on the one before and is turned by `angle`
// about y; cut mode 'N' everywhere.
void build_chain(long n, float angle) {
  for (long i = 1; i <= n; ++i) {
    ASSERT_NE(ank_grobjekt(TYP_SPHERE, static_cast<unsigned long>(i - 1), 1, 1, 1, 0, 1, 0, 0, 1,
                           1, 1, 1, 'N', 0, {}, vector(0, angle, 0)),
              0u);
    ank_sphere(0.5f, 0, 0, vector(1, 0, 0));
  }
}

TEST_F(SceneFiles, RendererFormWritesEveryObjectOfAChainOnce) {
  // Every sphere of a chain of 'N' spheres belongs to the tree of the first one: the file
  // holds each once, in the order of the chain.
  build_chain(300, 0);
  ASSERT_EQ(save_data("scene", 1, 0), 1);
  const std::string text = read_file("scene");
  EXPECT_EQ(count_lines(text, "sphere"), 300);
  EXPECT_EQ(count_lines(text, "1.0000 1.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N"), 300);
}

TEST_F(SceneFiles, DeepChainKeepsEveryAncestorsTransform) {
  // Sphere d (1-based) is turned by d times the angle about y (all fixed points are the
  // origin): its centre is (cos(d a), 0, -sin(d a)). Deep enough that the writer's composed
  // transform of far ancestors is used.
  const long n = 200;
  const double a = 0.01;
  build_chain(n, static_cast<float>(a));
  ASSERT_EQ(save_data("scene.cad", 0, 0), 1);
  std::istringstream in(read_file("scene.cad"));
  long d = 0;
  for (std::string line; std::getline(in, line);) {
    if (line != "sphere") continue;
    ++d;
    std::string numbers, surface, geometry;
    std::getline(in, numbers);
    std::getline(in, surface);  // fixed point
    std::getline(in, surface);
    std::getline(in, geometry);
    double x = 0, y = 0, z = 0;
    ASSERT_EQ(std::sscanf(geometry.c_str(), "%lf %lf %lf", &x, &y, &z), 3) << geometry;
    EXPECT_NEAR(x, std::cos(d * a), 2e-4) << "sphere " << d;
    EXPECT_NEAR(y, 0, 2e-4) << "sphere " << d;
    EXPECT_NEAR(z, -std::sin(d * a), 2e-4) << "sphere " << d;
  }
  EXPECT_EQ(d, n);
}

// Every trap on each file Velmo saves: the modeller form, the renderer form and its camera
// list file. The save runs in a child (under the trap's size limit, or as nobody when the
// trap is a permission and the test runs as root) and must return 0, leave the trapped file
// and the other file of the pair as they were, and leave no temporary file.
class SceneSaveTrap : public SceneFiles, public testing::WithParamInterface<velmo::test::FileTrap> {};

TEST_P(SceneSaveTrap, EveryFileFailsAndKeepsTheOldOnes) {
  struct Case {
    const char* what;
    const char* trapped;  // the file the trap is on
    const char* other;    // the other file of the renderer form, which must not change either
    unsigned char ray;
  } cases[] = {
      {"modeller form", "scene.cad", nullptr, 0},
      {"renderer form", "scene", "scene_kameras", 1},
      {"camera list file", "scene_kameras", "scene", 1},
  };
  add_sphere();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const std::string& e : dir.entries()) std::filesystem::remove_all(dir.file(e));
    ASSERT_EQ(chmod(dir.path().c_str(), 0700), 0);
    const std::string other_old = "alt, bleibt\n";
    if (c.other) {
      write_file(c.other, other_old);
      ASSERT_EQ(chmod(c.other, 0666), 0);  // only the trap may stand in the way
    }
    velmo::test::TrappedFile trap(dir.path(), c.trapped, GetParam());
    ASSERT_EQ(trap.error(), "");
    velmo::test::ChildOutcome out = trap.run([&] { return save_data(c.ray ? "scene" : "scene.cad", c.ray, 0); });
    if (out.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
    EXPECT_TRUE(velmo::test::ended_with(out, 0)) << "the failure is reported";
    trap.expect_untouched();
    if (c.other) {
      EXPECT_EQ(read_file(c.other), other_old);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrap, SceneSaveTrap, testing::ValuesIn(velmo::test::all_file_traps()),
                         velmo::test::FileTrapName());

TEST_F(SceneFiles, SavesWriteThroughLinksAndKeepPrivateModes) {
  // Both forms through links to private files elsewhere: the links stay, the files they name
  // get the new content and stay private; a link to /dev/null takes the modeller form in place.
  velmo::test::link_to_private_files(dir.path(), {"scene.cad", "scene", "scene_kameras"});
  add_sphere();
  ASSERT_EQ(save_data("scene.cad", 0, 0), 1);
  ASSERT_EQ(save_data("scene", 1, 0), 1);
  velmo::test::expect_written_through_private_links(dir.path(), {"scene.cad", "scene", "scene_kameras"});
  EXPECT_EQ(read_file("scene_kameras"), "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
  EXPECT_NE(read_file("scene.cad").find("sphere\n"), std::string::npos);
  EXPECT_EQ(dir.entries(), (std::vector<std::string>{"ablage", "scene", "scene.cad", "scene_kameras"}));

  ASSERT_EQ(symlink("/dev/null", "null.cad"), 0);
  EXPECT_EQ(save_data("null.cad", 0, 0), 1);
  char target[64] = {};
  ASSERT_GT(readlink("null.cad", target, sizeof target - 1), 0);
  EXPECT_STREQ(target, "/dev/null");
  struct stat st;
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

}  // namespace
