// The pattern and 3D texture dialogs' shared colour cell on a PseudoColor server: it shows whichever colour was changed last and is freed on closing.
#include <array>

#include "modeller/dialogs/surfaces/tests/surface_test_support.h"

// An 8-bit PseudoColor server: the default colour map has writable cells.
VELMO_XVFB_ENVIRONMENT(8);
static ::testing::Environment* const release_view_ [[maybe_unused]] =
    ::testing::AddGlobalTestEnvironment(new ::velmo_ui_test::ReleaseViewEnvironment);

using namespace dialog_test;
using namespace dialog_test::surfaces;

namespace {

class SurfaceSwatchTest : public SurfaceTest {};

// The top byte of each 16-bit component of a cell of the default colour map
// (the server keeps only the bits its visual has).
std::array<int, 3> cell_colour(unsigned long pixel) {
  XColor c{};
  c.pixel = pixel;
  XQueryColor(pDisplay, DefaultColormap(pDisplay, DefaultScreen(pDisplay)), &c);
  return {c.red >> 8, c.green >> 8, c.blue >> 8};
}

TEST_F(SurfaceSwatchTest, OneCellShowsTheColourChangedLast) {
  const size_t no_cell = count_open_boxes("keinefarbzelle");
  // colour 1 grey 0.25, colour 2 grey 0.9 (red, blue, green order)
  MusterDialog_init(0.25f, 0.25f, 0.25f, 0.9f, 0.9f, 0.9f, 0.7f, 0.2f, 0.2f, 2, 0, "");
  musterdialog(WTop, RecordDialogMode::create);
  pump();
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), no_cell);
  ASSERT_EQ(MusterDialog.cell.allocated, 1);
  const unsigned long pixel = MusterDialog.cell.farbe.pixel;
  // trunc(0.9f × 65535) = 58981: top byte 230. Colour 2 was stored last.
  EXPECT_EQ(cell_colour(pixel), (std::array<int, 3>{230, 230, 230}));
  move_scale(in(WMusterDialog, "musterr1"), 100);  // "Rot1": colour 1 red 1.0
  // colour 1 now: red 65535, green and blue trunc(0.25 × 65535) = 16383.
  EXPECT_EQ(cell_colour(pixel), (std::array<int, 3>{255, 63, 63}));
  move_scale(in(WMusterDialog, "musterr6"), 50);  // "Blau2": colour 2 blue 0.5
  EXPECT_EQ(cell_colour(pixel), (std::array<int, 3>{230, 230, 127}));
  type_in(WMusterDialog, "musterdn", "m");
  press_in(WMusterDialog, "ok");
  EXPECT_EQ(MusterDialog.cell.allocated, 0);
  ASSERT_NE(mustanf, nullptr);
  EXPECT_FLOAT_EQ(mustanf->red1, 1.0f);
  EXPECT_FLOAT_EQ(mustanf->blue2, 0.5f);
}

TEST_F(SurfaceSwatchTest, CancelOf3dTextureFreesTheCell) {
  Text3dDialog_init(1, 0.2f, 0.2f, 0.2f, 1, 0.2f, 0.7f, 0.07f, 1, 0, 0, vector(0, 0, 0),
                    vector(0, 1, 0), "t");
  text3ddialog(WTop, RecordDialogMode::create);
  pump();
  ASSERT_EQ(Text3dDialog.cell.allocated, 1);
  // Colour 2 (0.2, 1, 0.2) shows: trunc(0.2f × 65535) = 13107, top byte 51.
  EXPECT_EQ(cell_colour(Text3dDialog.cell.farbe.pixel), (std::array<int, 3>{51, 255, 51}));
  press_in(WText3dDialog, "cancel");
  EXPECT_EQ(Text3dDialog.cell.allocated, 0);
  EXPECT_EQ(text3danf, nullptr);
}

}  // namespace
