// The colour swatch on a PseudoColor server (writable cells): the cell follows the scales, is freed on closing, the swatch shows the colour.
#include "modeller/dialogs/lights/tests/lights_fixture.h"

#include "kit/boxes.h"
#include "tests/support/widgets.h"

// An 8-bit PseudoColor server: the default colour map has writable cells.
VELMO_XVFB_ENVIRONMENT(8);
static ::testing::Environment* const release_view_ [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new ::velmo_ui_test::ReleaseViewEnvironment);

using namespace dialog_test;
using namespace dialog_test::lights;

namespace {

class SwatchTest : public LightsTest {};

// The 16-bit colour of a cell of the default colour map.
XColor cell_colour(unsigned long pixel) {
  XColor c{};
  c.pixel = pixel;
  XQueryColor(pDisplay, DefaultColormap(pDisplay, DefaultScreen(pDisplay)), &c);
  return c;
}

TEST_F(SwatchTest, CellHoldsTheDialogColourAndFollowsTheScales) {
  LichtDialog_init(0.5f, 0.25f, 1.0f, 1.0f, 0, 0, 0);  // red, blue, green
  lichtdialog(WTop, RecordDialogMode::create);
  pump();
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), 0u);
  ASSERT_EQ(LichtDialog.swatch.allocated, 1);
  const unsigned long pixel = LichtDialog.swatch.farbe.pixel;
  // trunc(component × 65535): 0.5 gives 32767, 0.25 gives 16383. The server
  // keeps the top bits its visual has; compare the top byte.
  XColor c = cell_colour(pixel);
  EXPECT_EQ(c.red >> 8, 32767 >> 8);
  EXPECT_EQ(c.green >> 8, 65535 >> 8);
  EXPECT_EQ(c.blue >> 8, 16383 >> 8);

  move_scale(in(WLichtDialog, "lichtr1"), 0);
  c = cell_colour(pixel);
  EXPECT_EQ(c.red, 0);
  // The intensity scale leaves the cell alone.
  move_scale(in(WLichtDialog, "lichtr4"), 10);
  EXPECT_EQ(cell_colour(pixel).red, 0);

  // The drawing area shows the cell: green and a quarter blue, no red.
  Widget area = in(WLichtDialog, "lichtdrawcol");
  ASSERT_NE(area, nullptr);
  XSync(pDisplay, False);
  pump();
  LichtFarbanzeige();
  XSync(pDisplay, False);
  std::optional<velmo::test::RgbImage> shot = velmo::test::screenshot(pDisplay, XtWindow(area));
  ASSERT_TRUE(shot.has_value());
  ASSERT_GT(shot->width, 5);
  const auto p = shot->at(3, 3);
  EXPECT_EQ(p.r, 0);
  EXPECT_EQ(p.g, 255);
  EXPECT_EQ(p.b, 63);

  press_in(WLichtDialog, "cancel");
  EXPECT_EQ(LichtDialog.swatch.allocated, 0);
}

TEST_F(SwatchTest, ClosingFreesTheCellForTheNextOpening) {
  // Each opening takes one cell and gives it back: many openings in a row
  // never run the colour map out of cells.
  for (int i = 0; i < 300; ++i) {
    LichtDialog_init(1, 1, 1, 1, 0, 0, 0);
    lichtdialog(WTop, RecordDialogMode::create);
    ASSERT_EQ(LichtDialog.swatch.allocated, 1) << "opening " << i;
    CBLichtCancel(nullptr, nullptr, nullptr);
  }
  pump();
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), 0u);
}

TEST_F(SwatchTest, ComponentsOutsideTheUnitRangeAreHeldToIt) {
  // A light read from a file may carry components above 1 or below 0.
  LichtDialog_init(1.7f, -0.5f, 0.5f, 1, 0, 0, 0);
  lichtdialog(WTop, RecordDialogMode::create);
  pump();
  ASSERT_EQ(LichtDialog.swatch.allocated, 1);
  const XColor c = cell_colour(LichtDialog.swatch.farbe.pixel);
  EXPECT_EQ(c.red >> 8, 255);
  EXPECT_EQ(c.blue, 0);
  press_in(WLichtDialog, "cancel");
}

}  // namespace
