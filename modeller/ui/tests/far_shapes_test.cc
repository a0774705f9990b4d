// Scenes of far-off shapes opened with "Laden": each opens, and the modeller takes the next
// command at once. Every scenario runs in a child of its own with the modeller started there,
// so that a modeller that no longer answers fails its test instead of stopping the run.
#include "modeller/ui/tests/velmo_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <ostream>
#include <string>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "tests/support/outside.h"
#include "tests/support/xvfb.h"

VELMO_XVFB_ENVIRONMENT(24);

using namespace velmo_ui_test;

namespace {

constexpr int kCheckFailed = 43;

struct FarPolygon {
  const char* name;
  int corners;      // 3 or 4
  const char* far;  // x of the second and third corner
};

void PrintTo(const FarPolygon& c, std::ostream* os) { *os << c.name; }

std::string polygon_record(const FarPolygon& c) {
  return std::string("polygon\n1 0\n0.000000 0.000000 0.000000\n"
                     "1.0000 1.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n") +
         std::to_string(c.corners) + "\n0 0 0\n" + c.far + " 0 0\n" + c.far + " 1 0\n" +
         (c.corners == 4 ? "0 1 0\n" : "") + "0\n";
}

class FarPolygonOpen : public ::testing::TestWithParam<FarPolygon> {
 protected:
  velmo::test::TempDir tmp_;
};

// A polygon with corners at 1e38 (or 1e20, 1e17, -1e38) once kept the modeller cutting strips
// of its faces for good, and the unsaved work was lost.
TEST_P(FarPolygonOpen, OpensAndTheModellerAnswersAfterwards) {
  ASSERT_TRUE(tmp_.write("scene.cad", polygon_record(GetParam())));
  const std::string dir = tmp_.path();
  ChildResult r = run_child(
      [&] {
        if (chdir(dir.c_str()) != 0 || start_velmo() != 0) _exit(kCheckFailed);
        std::string err = capture_stderr([] { press("qbox.qload"); });
        if (oliste.size() != 1 || oliste.readobjp(1)->typ != TYP_POLYGON) {
          std::fprintf(stderr, "not opened: %s\n", err.c_str());
          _exit(kCheckFailed);
        }
        press("edit.aender");
        if (statusstr != "Eingabe: aendern, jedes Objekt picken...") _exit(kCheckFailed);
        _exit(0);
      },
      120000);
  EXPECT_EQ(r.status, 0) << (r.status == -1 ? "the modeller did not answer within two minutes\n" : "") << r.err;
}

INSTANTIATE_TEST_SUITE_P(Corners, FarPolygonOpen,
                         ::testing::Values(FarPolygon{"quad_1e38", 4, "1e38"}, FarPolygon{"triangle_1e38", 3, "1e38"},
                                           FarPolygon{"quad_minus1e38", 4, "-1e38"}, FarPolygon{"quad_1e20", 4, "1e20"},
                                           FarPolygon{"triangle_1e17", 3, "1e17"}),
                         [](const ::testing::TestParamInfo<FarPolygon>& i) { return std::string(i.param.name); });

}  // namespace
