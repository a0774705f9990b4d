// Tests of the attribute dialog's colour swatch on a PseudoColor server, where the swatch owns one read/write cell.
#include <gtest/gtest.h>

#include "modeller/dialogs/objects/tests/objects_fixture.h"
#include "modeller/scene/grobjekt.h"

using namespace dialog_test;
using namespace dialog_test::objects;

namespace {

// An 8-bit server: the default visual has writable cells.
static ::testing::Environment* const pseudo_colour_xvfb [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new ::velmo::test::XvfbEnvironment(8));
static ::testing::Environment* const release_view [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new ReleaseView);

XColor cell_colour() {
  XColor c{};
  c.pixel = ObjDialog.swatch.farbe.pixel;
  XQueryColor(pDisplay, ObjDialog.swatch.cmap, &c);
  return c;
}

TEST_F(ObjectsTest, SwatchCellFollowsColourScalesAndIsFreedOnClosing) {
  // red 1, blue 0.5, green 0.25 (record order).
  ObjDialog_init(1, 0.5f, 0.25f, 0, 1, 0, 0, 1, 1, 1, 1, 'N');
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  EXPECT_TRUE(open_box_messages("keinefarbzelle").empty());
  ASSERT_EQ(ObjDialog.swatch.allocated, 1);
  XColor c = cell_colour();
  // Each component × 65535, truncated (the server may drop low bits).
  EXPECT_EQ(c.red >> 8, 65535 >> 8);
  EXPECT_EQ(c.green >> 8, 16383 >> 8);
  EXPECT_EQ(c.blue >> 8, 32767 >> 8);
  move_scale(in(WObjDialog, "regler1"), 0);
  c = cell_colour();
  EXPECT_EQ(c.red >> 8, 0);
  // A surface value leaves the cell alone.
  move_scale(in(WObjDialog, "regler5"), 10);
  c = cell_colour();
  EXPECT_EQ(c.red >> 8, 0);
  EXPECT_EQ(c.green >> 8, 16383 >> 8);
  press(in(WObjDialog, "cancel"));
  EXPECT_EQ(ObjDialog.swatch.allocated, 0);
}

}  // namespace
