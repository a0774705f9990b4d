// An object placed with the transform dialog shows on the screen as the saved scene file holds it:
// it looks the same before "Sichern" and after "Laden" of the file, and a pick where it is drawn
// finds it.
#include <Xm/Scale.h>
#include <unistd.h>

#include <string>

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

// A sphere of radius 0.15 about (0.1, 0.05, 0).
const std::string kSphere = record("sphere", "0.1000 0.0500 0.0000 0.1500 0.0000 0.0000\n");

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

class Placement : public DialogTest {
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

// The case first reported: a sphere of scale 2 with its fixed point away from the origin and no
// turn. Every coordinate the file holds is exact, so the pictures are the same, pixel for pixel.
TEST_F(Placement, AScaledSphereIsPixelIdenticalAfterSavingAndOpening) {
  velmo_ui_test::write_file("scene.cad", kSphere);
  velmo_ui_test::press("qbox.qload");
  open_transform_dialog();
  const ObjAenderDialogState* s = dialog_state<ObjAenderDialogState>(WObjAenderDialog);
  ASSERT_NE(s, nullptr);
  set_text(s->WScal, "2");
  set_text(s->WReferenz, "0.25;-0.5;0");
  press(in(WObjAenderDialog, "ok"));
  const velmo::test::RgbImage before = shown_view();
  expect_picked_where_drawn(before);
  velmo_ui_test::press("qbox.qsave");
  velmo_ui_test::press("qbox.qload");
  const velmo::test::RgbImage after = shown_view();
  ASSERT_EQ(before.rgb.size(), after.rgb.size());
  long drawn = 0, differ = 0;
  for (int y = 0; y < before.height; ++y)
    for (int x = 0; x < before.width; ++x) {
      drawn += lit(before, x, y);
      differ += !(before.at(x, y) == after.at(x, y));
    }
  EXPECT_GT(drawn, 100);
  EXPECT_EQ(differ, 0);
}

}  // namespace
