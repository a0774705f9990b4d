// Opening hostile scene files through the modeller's own entries ("Laden", "Öffnen"): devices,
// endless pipes, objects of any size and scenes that do not fit end with a message, never
// with an abort, and the scene on the screen stays.
#include "modeller/ui/tests/velmo_fixture.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <ostream>
#include <string>

#include "modeller/scene/scene.h"
#include "geometry/patch.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/memory_bound.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

using velmo::test::AddressSpaceBound;
constexpr rlim_t kMB = velmo::test::kMegabyte;

std::string sphere_record(unsigned long nr, const char* radius) {
  return "sphere\n" + std::to_string(nr) +
         " 0\n0.000000 0.000000 0.000000\n"
         "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
         "0.0000 0.0000 0.0000 " + radius + " 0.0000 0.0000\n0\n";
}

class HostileOpen : public VelmoTest {
 protected:
  void SetUp() override {
    VelmoTest::SetUp();
    write_file("start.cad", kSceneFixture);
    ASSERT_EQ(open_data("start.cad"), 1);
    ASSERT_EQ(oliste.size(), 3u);
    pump();
  }
  // The texts of the error boxes opened since `before` boxes were there.
  static std::vector<std::string> new_boxes(std::size_t before) {
    std::vector<Widget> boxes = open_dialogs("errorbox");
    std::vector<std::string> out;
    for (std::size_t i = before; i < boxes.size(); ++i) out.push_back(message_of(boxes[i]));
    return out;
  }
  static bool any_contains(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  // The start scene is what the view shows: three objects, each with a structure of its own.
  static void expect_start_scene() {
    ASSERT_EQ(oliste.size(), 3u);
    EXPECT_EQ(oliste.readobjp(1)->typ, TYP_SPHERE);
    EXPECT_EQ(oliste.readobjp(2)->typ, TYP_BLOCK);
    EXPECT_EQ(oliste.readobjp(3)->typ, TYP_TORUS);
    for (unsigned long i = 1; i <= 3; ++i) {
      const grobjekt* g = oliste.readobjp(i);
      ASSERT_NE(g->structure, 0u);
      EXPECT_GT(structure_store().size(g->structure), 0) << "object " << i;
    }
  }
};

TEST_F(HostileOpen, QuickLoadOfALinkToDevZeroEndsWithAMessage) {
  ASSERT_EQ(symlink("/dev/zero", "scene.cad"), 0);
  const std::size_t before = open_dialogs("errorbox").size();
  {
    AddressSpaceBound bound(300 * kMB);
    ASSERT_TRUE(bound.ok());
    capture_stderr([] { press("qbox.qload"); });
  }
  std::vector<std::string> boxes = new_boxes(before);
  EXPECT_TRUE(any_contains(boxes, "\"scene.cad\" ist keine gewöhnliche Datei, nicht gelesen!"));
  expect_start_scene();
  struct stat st;
  ASSERT_EQ(lstat("scene.cad", &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link is left as it was";
  ASSERT_EQ(stat("/dev/zero", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_F(HostileOpen, QuickLoadOfAnEndlessPipeEndsWithAMessage) {
  ASSERT_EQ(mkfifo("scene.cad", 0600), 0);
  pid_t writer = fork();
  if (writer == 0) {  // `yes sphere > scene.cad`
    int fd = open("scene.cad", O_WRONLY);
    for (;;)
      if (write(fd, "sphere\n", 7) < 0) _exit(0);
  }
  ASSERT_GT(writer, 0);
  const std::size_t before = open_dialogs("errorbox").size();
  {
    AddressSpaceBound bound(300 * kMB);
    ASSERT_TRUE(bound.ok());
    capture_stderr([] { press("qbox.qload"); });
  }
  kill(writer, SIGKILL);
  waitpid(writer, nullptr, 0);
  EXPECT_TRUE(any_contains(new_boxes(before), "ist keine gewöhnliche Datei"));
  expect_start_scene();
}

struct HugeSphere {
  const char* name;
  const char* radius;
};

// Test labels show the case's name, not its bytes.
void PrintTo(const HugeSphere& c, std::ostream* os) { *os << c.name; }

class HugeSphereOpen : public HostileOpen, public ::testing::WithParamInterface<HugeSphere> {};

// A 112-byte scene of one sphere of radius 100, 1000 or 1e38 once needed gigabytes for its
// wire mesh; now it opens coarsened, with the warning, in a bounded address space.
TEST_P(HugeSphereOpen, OpensCoarsenedWithTheWarning) {
  write_file("scene.cad", sphere_record(1, GetParam().radius));
  std::string err;
  {
    AddressSpaceBound bound(400 * kMB);
    ASSERT_TRUE(bound.ok());
    err = capture_stderr([] { press("qbox.qload"); });
  }
  EXPECT_NE(err.find("Warnung: Ellipsoid zu fein unterteilt, Unterteilung vergröbert"), std::string::npos) << err;
  ASSERT_EQ(oliste.size(), 1u) << err;
  EXPECT_EQ(gespeichert, 1);
  const grobjekt* g = oliste.readobjp(1);
  long polylines = 0;
  for (long i = 1; i <= structure_store().size(g->structure); ++i)
    if (std::holds_alternative<view3d::Polyline>(*structure_store().at(g->structure, i))) ++polylines;
  EXPECT_GT(polylines, 100);  // a wire mesh is drawn, within the leaf budget
  EXPECT_LE(polylines, long(kDefaultLeafLimit));
}

INSTANTIATE_TEST_SUITE_P(Radii, HugeSphereOpen,
                         ::testing::Values(HugeSphere{"r100", "100.0000"}, HugeSphere{"r1000", "1000.0000"},
                                           HugeSphere{"r1e38", "1e38"}),
                         [](const ::testing::TestParamInfo<HugeSphere>& i) { return std::string(i.param.name); });

// An ellipsoid of axes 1000 x 1e-30 x 1000: nearly every ray of its grid misses the flat body.
// The warning about it comes once, with its count, not once per ray (14,878 lines before).
TEST_F(HostileOpen, AFlatEllipsoidSaysItsWarningOnce) {
  write_file("scene.cad",
             "elipsoid\n1 0\n0.000000 0.000000 0.000000\n"
             "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
             "0.0000 0.0000 0.0000 1000.0000 1e-30 1000.0000 0.0000 0.0000 0.0000\n0\n");
  const std::string err = capture_stderr([] { press("qbox.qload"); });
  ASSERT_EQ(oliste.size(), 1u) << err;
  std::size_t lines = 0, at = 0;
  while ((at = err.find("Interner Fehler", at)) != std::string::npos) {
    ++lines;
    ++at;
  }
  EXPECT_EQ(lines, 1u) << err.substr(0, 500);
  EXPECT_NE(err.find("Interner Fehler in void ellippatch::genelem(void) ("), std::string::npos) << err.substr(0, 500);
  EXPECT_LT(err.size(), 500u) << "a few lines in all";
}

// The resident memory of this process in kB (VmRSS).
long resident_kb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// 60,000 small spheres do not fit into 900 MB beside the modeller: the open is refused and
// the start scene stays. What the attempt took (nearly all of the 900 MB, in small pieces) is
// given back to the system, not kept by the allocator for a scene that is not there.
TEST_F(HostileOpen, AnOpenThatDoesNotFitGivesItsMemoryBack) {
  if (!velmo::test::kBoundFailsAllocations) GTEST_SKIP() << "the address-space bound makes no allocation fail here";
  std::string text;
  for (unsigned long i = 1; i <= 60000; ++i) text += sphere_record(i, "0.1000");
  write_file("scene.cad", text);
  text.clear();
  text.shrink_to_fit();
  const long before = resident_kb();
  std::string err;
  {
    AddressSpaceBound bound(900 * kMB);
    ASSERT_TRUE(bound.ok());
    err = capture_stderr([] { press("qbox.qload"); });
  }
  ASSERT_NE(err.find("Nicht genug Speicher"), std::string::npos) << "the open must have been refused";
  expect_start_scene();
  EXPECT_LT(resident_kb() - before, 64 * 1024) << "kB still held after the refused open";
}

// 10,000 spheres of radius 0.1 once took 1.74 GB (about 174 kB each); now the open, its
// structures and the first picture fit into 350 MB of address space beside what the
// modeller holds already.
TEST_F(HostileOpen, TenThousandSmallSpheresOpenWithin350MB) {
  std::string text;
  for (unsigned long i = 1; i <= 10000; ++i) text += sphere_record(i, "0.1000");
  write_file("scene.cad", text);
  text.clear();
  text.shrink_to_fit();
  std::string err;
  {
    AddressSpaceBound bound(350 * kMB);
    ASSERT_TRUE(bound.ok());
    err = capture_stderr([] { press("qbox.qload"); });
  }
  ASSERT_EQ(oliste.size(), 10000u) << err;
  EXPECT_EQ(gespeichert, 1);
  for (unsigned long i : {1ul, 5000ul, 10000ul}) {
    const grobjekt* g = oliste.readobjp(i);
    ASSERT_NE(g->structure, 0u) << i;
    EXPECT_GT(structure_store().size(g->structure), 0) << i;
  }
}

TEST_F(HostileOpen, ASceneThatDoesNotFitKeepsTheOldSceneOnTheScreen) {
  if (!velmo::test::kBoundFailsAllocations) GTEST_SKIP() << "the address-space bound makes no allocation fail here";
  // 300 spheres of radius 10: each one's mesh is within the budget, all of them together need
  // gigabytes, far beyond the address space left to the open here.
  std::string text;
  for (unsigned long i = 1; i <= 300; ++i) text += sphere_record(i, "10.0000");
  const std::size_t before_boxes = open_dialogs("errorbox").size();
  for (const char* entry : {"qbox.qload", "file.open"}) {
    SCOPED_TRACE(entry);
    write_file("scene.cad", text);
    {
      AddressSpaceBound bound(200 * kMB);
      ASSERT_TRUE(bound.ok());
      capture_stderr([&] {
        if (std::string(entry) == "file.open") {
          press("file.open");
          choose_in_file_box("fileopen", dir + "/scene.cad");
        } else {
          press(entry);
        }
      });
    }
    expect_start_scene();
  }
  std::vector<std::string> boxes = new_boxes(before_boxes);
  EXPECT_TRUE(any_contains(boxes, "Nicht genug Speicher für \"scene.cad\", die Szene bleibt unverändert!"));
  EXPECT_EQ(boxes.size(), 2u) << "one box for each failed open";
  // The window still draws the old scene.
  unsigned long drawn = view_redraw_count();
  redraw(1);
  EXPECT_GT(view_redraw_count(), drawn);
}

}  // namespace
