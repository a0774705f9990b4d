// An object placed with the transform dialog shows on the screen as the saved scene file holds it:
// every object kind, scaled, turned about a fixed point away from the origin and moved, looks the
// same before "Sichern" and after "Laden" of the file, and a pick where it is drawn finds it.
#include <Xm/Scale.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <tuple>

#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/view/picking.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

// The head of an object record in the modeller form: number 1 at the top level, fixed point at
// the origin, white, cut mode 'N'.
std::string record(const char* keyword, const std::string& geometry) {
  return std::string(keyword) +
         "\n1 0\n0.000000 0.000000 0.000000\n"
         "1.0000 1.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n" +
         geometry + "0\n";
}

// One object of each kind, small and near the origin, so that it stays in the view placed.
struct Kind {
  const char* name;
  std::string scene;
};

void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

const Kind kKinds[] = {
    {"sphere", record("sphere", "0.1000 0.0500 0.0000 0.1500 0.0000 0.0000\n")},
    {"ellipsoid", record("elipsoid", "0.1000 0.0000 0.0000 0.2000 0.1000 0.1500 0.2000 0.0000 0.0000\n")},
    {"cylinder", record("cone", "0.0000 -0.1000 0.0000 0.0000 0.2000 0.0000 0.1000 0.0500 1.0000\n")},
    {"torus", record("torus", "0.0000 0.0000 0.0000 0.2000 0.0500 0.3000 0.0000 0.0000\n")},
    {"block", record("block",
                     "0.0000 0.0000 0.0000\n0.2000 0.0000 0.0000\n0.2000 0.2000 0.0000\n0.0000 0.2000 0.0000\n"
                     "0.0000 0.0000 0.2000\n0.2000 0.0000 0.2000\n0.2000 0.2000 0.2000\n0.0000 0.2000 0.2000\n")},
    {"height_field", record("ybuffer",
                            "0.000000 0.000000 0.000000\n0.300000 0.000000 0.000000\n"
                            "0.300000 0.000000 0.300000\n0.000000 0.000000 0.300000\n"
                            "3 3\n0.0000 0.0500 0.0000 \n0.0500 0.1000 0.0500 \n0.0000 0.0500 0.0000 \n")},
    {"polygon", record("polygon", "4\n0.0000 0.0000 0.0000\n0.3000 0.0000 0.0000\n0.3000 0.2000 0.0000\n"
                                  "0.0000 0.2000 0.0000\n")},
    {"nurbs", record("nurbs", "2 2 3 4 2 2\n4.0 0.0 0.0 1.0 1.0 \n4.0 0.0 0.0 1.0 1.0 \n"
                              "0.0000 0.0000 0.0000 1.0000 0.3000 0.0000 0.0000 1.0000 \n"
                              "0.0000 0.3000 0.1000 1.0000 0.3000 0.3000 0.0000 1.0000 \n")},
    {"bezier", record("bezier",
                      "3 3\n"
                      "0.0000 0.0000 0.0000 0.1000 0.0000 0.0000 0.2000 0.0000 0.0000 0.3000 0.0000 0.0000 \n"
                      "0.0000 0.1000 0.0000 0.1000 0.1000 0.1000 0.2000 0.1000 0.0000 0.3000 0.1000 0.0000 \n"
                      "0.0000 0.2000 0.0000 0.1000 0.2000 0.0000 0.2000 0.2000 0.1000 0.3000 0.2000 0.0000 \n"
                      "0.0000 0.3000 0.0000 0.1000 0.3000 0.0000 0.2000 0.3000 0.0000 0.3000 0.3000 0.0000 \n")},
};

// What the screen shows of the 3D view now, the picture drawn anew.
velmo::test::RgbImage shown_view() {
  redraw(1);
  pump();
  auto img = velmo::test::screenshot(pDisplay, XtWindow(WGdrawarea));
  EXPECT_TRUE(img.has_value());
  return img.value_or(velmo::test::RgbImage{});
}

bool lit(const velmo::test::RgbImage& img, int x, int y) {
  auto p = img.at(x, y);
  return p.r > 128 && p.g > 128 && p.b > 128;  // the object's white, not the green frame
}

// Pixels lit by the object, and pixels that differ between two pictures of the view.
long lit_pixels(const velmo::test::RgbImage& img) {
  long n = 0;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) n += lit(img, x, y);
  return n;
}
long differing_pixels(const velmo::test::RgbImage& a, const velmo::test::RgbImage& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  long n = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) n += !(a.at(x, y) == b.at(x, y));
  return n;
}

// How the transform dialog places the object: its three sliders (hundredths of a radian) and
// its three fields.
struct Move {
  const char* name;
  int x, y, z;
  const char* scale;
  const char* reference;
  const char* translation;
};

// The case first reported (scale 2 about a fixed point away from the origin, no turn), and a
// placement with everything: scale 1.5, a turn on every axis about a fixed point, a move.
void PrintTo(const Move& m, std::ostream* os) { *os << m.name; }

const Move kMoves[] = {
    {"scale_2_fixed_point", 0, 0, 0, "2", "0.25;-0.5;0", "0;0;0"},
    {"scale_turn_move", 40, 70, 110, "1.5", "0.3;-0.2;0.1", "0.1;0.05;-0.1"},
};

// A pick at a pixel where the object is drawn finds it (the pick's box lies below and left of
// the click, so the click goes a little above and right of that pixel).
void expect_picked_where_drawn(const velmo::test::RgbImage& img) {
  int px = -1, py = -1;
  for (int y = 0; y < img.height && px < 0; ++y)
    for (int x = 0; x + 1 < img.width && px < 0; ++x)
      if (lit(img, x, y)) px = x, py = y;
  ASSERT_GE(px, 0) << "nothing of the object is drawn";
  ASSERT_TRUE(velmo::test::queue_button_press(pDisplay, XtWindow(WGdrawarea), px + 2, py - 2));
  grobjekt* picked = nullptr;
  EXPECT_TRUE(pick(&picked, 0).has_value());
  EXPECT_EQ(picked, oliste.readobjp(1));
}

class Placement : public DialogTest, public ::testing::WithParamInterface<std::tuple<Kind, Move>> {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    gespeichert = 1;  // "Laden" asks nothing
    dir_ = tmp_.path();
    ASSERT_EQ(chdir(dir_.c_str()), 0);
  }
  // Opens the transform dialog for object 1, as the transform mode does after its pick.
  void open_transform_dialog() {
    grobjekt* g = oliste.readobjp(1);
    ASSERT_NE(g, nullptr);
    view3d::PickPath path{{g->structure, 1, static_cast<long>(g->nr)}};
    modeller_dialogs().objaenderdialog(WTop, &path, g);
    pump();
    ASSERT_NE(WObjAenderDialog, nullptr);
  }
  velmo::test::TempDir tmp_;
  std::string dir_;
};

// Placed through the transform dialog's widgets, "Sichern" ("qsave"), "Laden" ("qload"): the
// file holds the placed coordinates (the object opens with the identity as its own transform),
// and the view showed them so before: the same pixels, all of them.
TEST_P(Placement, LooksTheSameAfterSavingAndOpeningAndIsPickedWhereDrawn) {
  const auto& [kind, move] = GetParam();
  velmo_ui_test::write_file("scene.cad", kind.scene);
  velmo_ui_test::press("qbox.qload");
  ASSERT_EQ(oliste.size(), 1u);
  open_transform_dialog();
  velmo::test::drag_scale(in(WObjAenderDialog, "objaenderr1"), move.x);
  velmo::test::drag_scale(in(WObjAenderDialog, "objaenderr2"), move.y);
  velmo::test::drag_scale(in(WObjAenderDialog, "objaenderr3"), move.z);
  const ObjAenderDialogState* s = dialog_state<ObjAenderDialogState>(WObjAenderDialog);
  ASSERT_NE(s, nullptr);
  set_text(s->WScal, move.scale);
  set_text(s->WReferenz, move.reference);
  set_text(s->WVersch, move.translation);
  press(in(WObjAenderDialog, "ok"));
  ASSERT_EQ(WObjAenderDialog, nullptr);
  ASSERT_NE(oliste.readobjp(1)->scale, 1.0f);
  const velmo::test::RgbImage before = shown_view();
  EXPECT_GT(lit_pixels(before), 100);
  expect_picked_where_drawn(before);

  velmo_ui_test::press("qbox.qsave");
  ASSERT_EQ(gespeichert, 1);
  velmo_ui_test::press("qbox.qload");
  ASSERT_EQ(oliste.size(), 1u);
  EXPECT_FLOAT_EQ(oliste.readobjp(1)->scale, 1.0f);
  const velmo::test::RgbImage after = shown_view();
  EXPECT_EQ(differing_pixels(before, after), 0);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, Placement, ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kMoves)),
                         [](const ::testing::TestParamInfo<std::tuple<Kind, Move>>& i) {
                           return std::string(std::get<0>(i.param).name) + "_" + std::get<1>(i.param).name;
                         });

}  // namespace
