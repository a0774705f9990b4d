// The camera dialog and the camera path dialog in-process: defaults, rows, "@" positions, refused rows and counts, the path display.
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/records.h"
#include "modeller/view/lights.h"

// Drives the camera dialog and the matrix dialog through their own widgets, then compares the
// global results: the list at kameraliste, the settings in kameradialogs and the elements of
// kamera_struct that draw the path. Confirming the camera dialog stores the settings, sizes
// WKameraMatrix and opens the matrix dialog; confirming that one rebuilds the list and redraws the
// path. WKameraMatrix is emptied when the matrix dialog closes, so its fields can be indexed only
// while that dialog is open.
TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

class KameraTest : public DialogTest {};

void open_kamera() {
  int id = 60;  // option menu: "kamera"
  CBOption(nullptr, &id, nullptr);
  pump();
}

// The pointers lead into the live list. The matrix dialog's "ok" clears and rebuilds that list, so
// a vector taken earlier must not be dereferenced after it; call this again instead.
std::vector<const kameral*> cameras() {
  std::vector<const kameral*> out;
  for (const kameral* k = kameraliste; k; k = k->next) out.push_back(k);
  return out;
}

// The drawing elements of the path display.
struct PathDisplay {
  std::vector<view3d::Polyline> lines;
  std::vector<view3d::Markers> markers;
};

// Element positions in a structure count from 1, hence the inclusive upper bound. Elements of
// other kinds are skipped, and the order within each kind is kept: lines[0] is the path itself and
// lines[i + 1] the tick of camera i.
PathDisplay path_display() {
  PathDisplay d;
  for (long i = 1; i <= structure_store().size(kamera_struct); ++i) {
    const view3d::Element* e = structure_store().at(kamera_struct, i);
    if (const auto* p = std::get_if<view3d::Polyline>(e)) d.lines.push_back(*p);
    if (const auto* m = std::get_if<view3d::Markers>(e)) d.markers.push_back(*m);
  }
  return d;
}

// Opens both dialogs with count and confirms the camera dialog.
void open_matrix(const std::string& count) {
  open_kamera();
  // A failed assertion here leaves only this helper, not the calling test, so a test that indexes
  // matrix fields has to check for the dialog or the table size itself.
  ASSERT_NE(WKameraDialog, nullptr);
  type_in(WKameraDialog, "kameraa", count);
  press(in(WKameraDialog, "ok"));
}

// The tolerance is needed because 0.05 and 0.1 have no exact binary form and relative rows add
// them up again and again.
void expect_vector(vector v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5);
  EXPECT_NEAR(v.y, y, 1e-5);
  EXPECT_NEAR(v.z, z, 1e-5);
}

TEST_F(KameraTest, FreshSceneGivesTwelveDefaultCamerasAndTheirPath) {
  open_kamera();
  ASSERT_NE(WKameraDialog, nullptr);
  EXPECT_TRUE(is_shown(WKameraDialog));
  EXPECT_EQ(text_in(WKameraDialog, "kameram"), "1.50");
  EXPECT_EQ(text_in(WKameraDialog, "kameraa"), "12");
  Widget camera_shell = WKameraDialog;
  press(in(WKameraDialog, "ok"));
  EXPECT_EQ(WKameraDialog, nullptr);
  EXPECT_FALSE(is_shown(camera_shell));
  ASSERT_NE(WKameraMatrixDialog, nullptr);
  EXPECT_TRUE(is_shown(WKameraMatrixDialog));
  // Three fields per camera in row order: field f belongs to row f / 3, and f % 3 selects
  // position, value or look-at point. Twelve cameras give 36 fields.
  ASSERT_EQ(WKameraMatrix.size(), 36u);
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[0]), "0;0;-1.0");
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[1]), "1");
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[2]), "0;0;0");
  for (int r = 1; r < 12; ++r) {
    EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * r]), "@0.05;0;0.1");
    EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * r + 1]), "1");
    EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * r + 2]), "0;0;0");
  }
  // The list stays as it was until the matrix's "ok".
  EXPECT_EQ(kameraliste, nullptr);
  press(in(WKameraMatrixDialog, "ok"));
  EXPECT_EQ(WKameraMatrixDialog, nullptr);
  EXPECT_TRUE(WKameraMatrix.empty());
  const auto cams = cameras();
  ASSERT_EQ(cams.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // Row 0 is absolute and each later row adds (0.05, 0, 0.1) to the position before it, so
    // camera 11 stands at (0.55, 0, -1 + 1.1) = (0.55, 0, 0.1). The look-at texts carry no "@" and
    // therefore do not add up.
    expect_vector(cams[i]->position, 0.05f * i, 0, -1.0f + 0.1f * i);
    expect_vector(cams[i]->blick, 0, 0, 0);
    EXPECT_FLOAT_EQ(cams[i]->wert, 1.0f);
  }
  EXPECT_FLOAT_EQ(kameradialogs.masse, 1.5f);
  EXPECT_EQ(kameradialogs.anzahl, 12u);
  // Path: one line through the twelve positions, twelve markers, twelve ticks of 0.1.
  const PathDisplay d = path_display();
  ASSERT_EQ(d.lines.size(), 13u);
  ASSERT_EQ(d.lines[0].points.size(), 12u);
  EXPECT_NEAR(d.lines[0].points[11].x, 0.55, 1e-5);
  EXPECT_NEAR(d.lines[0].points[11].z, 0.1, 1e-5);
  ASSERT_EQ(d.markers.size(), 1u);
  EXPECT_EQ(d.markers[0].points.size(), 12u);
  // First tick: from (0, 0, -1) a tenth towards the origin.
  ASSERT_EQ(d.lines[1].points.size(), 2u);
  EXPECT_NEAR(d.lines[1].points[1].z, -0.9, 1e-5);
}

TEST_F(KameraTest, ReopeningShowsTheListAndTheCountDecidesTheRows) {
  open_matrix("12");
  press(in(WKameraMatrixDialog, "ok"));
  ASSERT_EQ(cameras().size(), 12u);

  // Count 15: the twelve cameras, then three default rows relative to the camera before.
  open_matrix("15");
  ASSERT_EQ(WKameraMatrix.size(), 45u);
  // The stored sums (0.05 added eleven times in single precision) with two decimals.
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * 11]), "0.55;0.00;0.10");
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * 11 + 1]), "1.00");
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[3 * 12]), "@0.05;0;0.1");
  press(in(WKameraMatrixDialog, "ok"));
  auto cams = cameras();
  ASSERT_EQ(cams.size(), 15u);
  // The existing rows are read back from their two-decimal texts, so camera 11 is now taken from
  // "0.55;0.00;0.10". Three relative rows follow: 0.55 + 3 * 0.05 = 0.7 and 0.1 + 3 * 0.1 = 0.4.
  expect_vector(cams[14]->position, 0.7f, 0, 0.4f);

  // Count 10: the first ten rows, and "ok" leaves ten cameras.
  open_matrix("10");
  ASSERT_EQ(WKameraMatrix.size(), 30u);
  // The list shrinks because "ok" clears it and appends just the rows the dialog held; cameras
  // past the count are dropped.
  press(in(WKameraMatrixDialog, "ok"));
  cams = cameras();
  ASSERT_EQ(cams.size(), 10u);
  expect_vector(cams[9]->position, 0.45f, 0, -0.1f);
}

TEST_F(KameraTest, RowsWithAtAndOwnValues) {
  open_matrix("3");
  ASSERT_EQ(WKameraMatrix.size(), 9u);
  set_text(WKameraMatrix[0], "@1;2;3");  // taken as absolute on the first row
  set_text(WKameraMatrix[1], "2.5");
  set_text(WKameraMatrix[2], "@0;1;0");
  // Added to row 0's position: (1, 2, 3) + (1, 0, 0) = (2, 2, 3).
  set_text(WKameraMatrix[3], "@1;0;0");
  set_text(WKameraMatrix[4], "kein");  // keeps the row before's value
  set_text(WKameraMatrix[5], "@0;1;0");  // relative to the look-at point before
  // Each component is an expression worked out in real numbers, so 1/4 gives 0.25 and not 0.
  set_text(WKameraMatrix[6], "2*3;0;1/4");
  set_text(WKameraMatrix[7], "7");
  set_text(WKameraMatrix[8], "6;0;0.25");  // looks from its own position: a zero tick
  press(in(WKameraMatrixDialog, "ok"));
  const auto cams = cameras();
  ASSERT_EQ(cams.size(), 3u);
  expect_vector(cams[0]->position, 1, 2, 3);
  expect_vector(cams[0]->blick, 0, 1, 0);
  EXPECT_FLOAT_EQ(cams[0]->wert, 2.5f);
  expect_vector(cams[1]->position, 2, 2, 3);
  expect_vector(cams[1]->blick, 0, 2, 0);
  EXPECT_FLOAT_EQ(cams[1]->wert, 2.5f);
  expect_vector(cams[2]->position, 6, 0, 0.25f);
  EXPECT_FLOAT_EQ(cams[2]->wert, 7.0f);
  const PathDisplay d = path_display();
  // One path line and three ticks. The last camera has no viewing direction, yet its tick stays in
  // the structure with both ends at the same point, so the tick numbering still matches the
  // cameras.
  ASSERT_EQ(d.lines.size(), 4u);
  ASSERT_EQ(d.lines[3].points.size(), 2u);
  EXPECT_EQ(d.lines[3].points[0], d.lines[3].points[1]);
  EXPECT_EQ(d.markers.at(0).points.size(), 3u);
}

TEST_F(KameraTest, ARefusedRowLosesNoCameraAndKeepsTheDialog) {
  open_matrix("4");
  press(in(WKameraMatrixDialog, "ok"));
  ASSERT_EQ(cameras().size(), 4u);
  const PathDisplay before = path_display();
  struct Case {
    // Index into the flat field table, while the messages count rows from 1: field 6 is row 2,
    // column 0, hence "Position 3", and field 11 is row 3, column 2, hence "Blick-Richtung 4".
    int field;
    const char* text;
    const char* message;
    const char* parser;  // the parser's message, the cause, on the box's first line
  } cases[] = {
      {6, "1;2", "Vektor Position 3 ist ungültig!", "Parsing: Der Ausdruck ist zu lang!"},
      {0, "1;2;3;4", "Vektor Position 1 ist ungültig!", "Parsing: Der Ausdruck ist zu lang!"},
      {11, "", "Vektor Blick-Richtung 4 ist ungültig!", "Parsing: Der Ausdruck ist zu lang!"},
      {5, "1e30*1e30;0;0", "Vektor Blick-Richtung 2 ist ungültig!",
       "Parsing: Kein Mathematisch richtiger Ausdruck!"},
      // An expression the parser reports faulty refuses its row, rather than giving a camera
      // at the parser's stand-in value.
      {3, "1/0;0;0", "Vektor Position 2 ist ungültig!", "Parsing: Division durch Null!"},
      {8, "0;(1;0", "Vektor Blick-Richtung 3 ist ungültig!",
       "Parsing: Kein Mathematisch richtiger Ausdruck!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open_matrix("4");
    ASSERT_EQ(WKameraMatrix.size(), 12u);
    // A valid change in the first row. Where a later field is refused, this row has already been
    // read, and the check on cams[0] below shows that it still did not reach the list.
    set_text(WKameraMatrix[0], "9;9;9");
    set_text(WKameraMatrix[c.field], c.text);
    press(in(WKameraMatrixDialog, "ok"));
    EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{std::string(c.parser) + "\n" + c.message});
    // Nothing of the old list is lost, the path is unchanged, the dialog still open.
    const auto cams = cameras();
    ASSERT_EQ(cams.size(), 4u);
    expect_vector(cams[0]->position, 0, 0, -1);
    EXPECT_EQ(path_display().lines.size(), before.lines.size());
    ASSERT_NE(WKameraMatrixDialog, nullptr);
    EXPECT_TRUE(is_shown(WKameraMatrixDialog));
    // An open matrix dialog would make the next pass's camera dialog refuse to open, and a box
    // left showing would be counted among the next case's messages.
    press(in(WKameraMatrixDialog, "cancel"));
    hide_open_boxes("errorbox");
  }
}

TEST_F(KameraTest, CancelKeepsListAndPathButTheTypedSettings) {
  open_matrix("3");
  press(in(WKameraMatrixDialog, "ok"));
  open_kamera();
  type_in(WKameraDialog, "kameram", "2.25");
  type_in(WKameraDialog, "kameraa", "5");
  press(in(WKameraDialog, "ok"));
  ASSERT_NE(WKameraMatrixDialog, nullptr);
  press(in(WKameraMatrixDialog, "cancel"));
  EXPECT_EQ(WKameraMatrixDialog, nullptr);
  EXPECT_EQ(cameras().size(), 3u);
  // The count is already 5 here, but the path is redrawn only by the matrix dialog's "ok", so the
  // three old markers remain.
  EXPECT_EQ(path_display().markers.at(0).points.size(), 3u);
  // The camera dialog's "ok" stores mass and count before the matrix dialog opens, and cancelling
  // the latter does not take them back.
  EXPECT_FLOAT_EQ(kameradialogs.masse, 2.25f);
  EXPECT_EQ(kameradialogs.anzahl, 5u);
  // The camera dialog's own cancel changes nothing.
  open_kamera();
  type_in(WKameraDialog, "kameraa", "7");
  press(in(WKameraDialog, "cancel"));
  EXPECT_EQ(WKameraDialog, nullptr);
  EXPECT_EQ(kameradialogs.anzahl, 5u);
}

TEST_F(KameraTest, CountFieldIsBoundedAndMassMustBeANumber) {
  struct Case {
    const char* count;
    const char* mass;
    bool accepted;
    unsigned long count_after;
    // The count is checked first, so a refused count also discards a good mass: "1" is typed, but
    // 1.5 stays. A bad mass alone raises no box and simply keeps the previous value.
    float mass_after;
  } cases[] = {
      {"-1", "1", false, 12, 1.5f},
      {"abc", "1", false, 12, 1.5f},
      {"", "1", false, 12, 1.5f},
      {"1001", "1", false, 12, 1.5f},
      {"99999999999999999999", "1", false, 12, 1.5f},
      {"3x", "1", false, 12, 1.5f},
      {"1000", "2", true, 1000, 2.0f},
      {"2", "nan", true, 2, 1.5f},
      {"2", "Masse", true, 2, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.count) + " / " + c.mass);
    // Without the reset an accepted case, such as the one with 1000 cameras, would carry its count
    // and mass into the next.
    kameradialogs = kameradialogs_rec{};
    open_kamera();
    ASSERT_NE(WKameraDialog, nullptr);
    type_in(WKameraDialog, "kameraa", c.count);
    type_in(WKameraDialog, "kameram", c.mass);
    press(in(WKameraDialog, "ok"));
    EXPECT_EQ(kameradialogs.anzahl, c.count_after);
    EXPECT_FLOAT_EQ(kameradialogs.masse, c.mass_after);
    if (c.accepted) {
      EXPECT_TRUE(open_box_messages("errorbox").empty());
      EXPECT_EQ(WKameraDialog, nullptr);
      ASSERT_NE(WKameraMatrixDialog, nullptr);
      EXPECT_EQ(WKameraMatrix.size(), 3 * c.count_after);
      press(in(WKameraMatrixDialog, "cancel"));
    } else {
      EXPECT_EQ(open_box_messages("errorbox").size(), 1u);
      EXPECT_EQ(WKameraMatrixDialog, nullptr);
      ASSERT_NE(WKameraDialog, nullptr);  // stays open for a correction
      press(in(WKameraDialog, "cancel"));
      hide_open_boxes("errorbox");
    }
  }
}

TEST_F(KameraTest, CountZeroGivesAnEmptyPathAndTwelveNextTime) {
  open_matrix("3");
  press(in(WKameraMatrixDialog, "ok"));
  // Zero is a permitted count: the matrix dialog opens without rows, and its "ok" clears the list
  // and appends nothing.
  open_matrix("0");
  ASSERT_NE(WKameraMatrixDialog, nullptr);
  EXPECT_TRUE(WKameraMatrix.empty());
  press(in(WKameraMatrixDialog, "ok"));
  EXPECT_EQ(kameraliste, nullptr);
  EXPECT_TRUE(path_display().lines.empty());
  EXPECT_TRUE(path_display().markers.empty());
  // A stored count of 0 is replaced by the default when the camera dialog opens, so the zero does
  // not come back in the field.
  open_kamera();
  EXPECT_EQ(text_in(WKameraDialog, "kameraa"), "12");
}

TEST_F(KameraTest, ALongerListShowsOnlyCountCameras) {
  // Appending directly bypasses the dialogs, which is how the list can grow longer than the count.
  for (int i = 0; i < 5; ++i) ank_kamera(vector(i, 0, 0), vector(0, 0, 0), 1);
  kameradialogs.anzahl = 3;
  kameradialogs.masse = 1;
  create_kamera();
  EXPECT_EQ(path_display().markers.at(0).points.size(), 3u);
  open_matrix("3");
  ASSERT_EQ(WKameraMatrix.size(), 9u);
  // Field 6 is the position in row 2, so the rows show the first cameras of the list and stop at
  // the count.
  EXPECT_EQ(velmo::test::get_text(WKameraMatrix[6]), "2.00;0.00;0.00");
}

TEST_F(KameraTest, OnlyOnceClosesTheAnimationAndRefusesASecondMatrix) {
  int id = 61;
  CBOption(nullptr, &id, nullptr);
  pump();
  ASSERT_NE(WAnimationDialog, nullptr);
  Widget animation = WAnimationDialog;
  open_kamera();
  EXPECT_EQ(WAnimationDialog, nullptr);
  EXPECT_FALSE(is_shown(animation));
  Widget first = WKameraDialog;
  open_kamera();
  EXPECT_EQ(WKameraDialog, first);
  EXPECT_EQ(open_box_messages("nureinmal").size(), 1u);
  // Hidden so that the single box counted at the end can only come from the refusal by the open
  // matrix dialog.
  hide_open_boxes("nureinmal");
  press(in(WKameraDialog, "ok"));
  ASSERT_NE(WKameraMatrixDialog, nullptr);
  // While the path dialog is open the camera dialog is refused.
  open_kamera();
  EXPECT_EQ(WKameraDialog, nullptr);
  EXPECT_EQ(open_box_messages("nureinmal").size(), 1u);
}

TEST_F(KameraTest, HelpShowsTheTextOnce) {
  open_kamera();
  press(in(WKameraDialog, "help"));
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_EQ(help_text(), "Definition der Kameraführung.");
  press(in(WKameraDialog, "help"));
  EXPECT_EQ(open_box_messages("helpnureinmal").size(), 1u);
}

// A close through the window manager acts as "cancel" for the camera dialog and for the
// path dialog: neither stays set on a hidden dialog, and the camera list is kept.
TEST_F(KameraTest, WindowManagerCloseActsAsCancel) {
  open_kamera();
  ASSERT_NE(WKameraDialog, nullptr);
  ASSERT_TRUE(velmo::test::send_wm_delete(WKameraDialog));
  pump();
  EXPECT_EQ(WKameraDialog, nullptr);
  EXPECT_EQ(WKameraMatrixDialog, nullptr);

  const std::vector<const kameral*> before = cameras();
  open_matrix("2");
  ASSERT_NE(WKameraMatrixDialog, nullptr);
  // This text must be lost: closing empties the field table without reading it.
  set_text(WKameraMatrix[0], "5;5;5");
  ASSERT_TRUE(velmo::test::send_wm_delete(WKameraMatrixDialog));
  pump();
  EXPECT_EQ(WKameraMatrixDialog, nullptr);
  // Compares addresses, so a list rebuilt with equal values would normally fail here too.
  EXPECT_EQ(cameras(), before);
  // Opens only if both dialog pointers were reset; either one left set would bring up the
  // "nureinmal" box instead.
  open_kamera();
  EXPECT_NE(WKameraDialog, nullptr);
  EXPECT_TRUE(open_box_messages("nureinmal").empty());
}

}  // namespace
