// The ambient light and background dialogs from the light menu: live edits of the scene's records, choice lists, modes, texts, "nureinmal".
#include "modeller/dialogs/lights/tests/lights_fixture.h"

#include <Xm/ToggleB.h>

#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/state.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::lights;

namespace {

// Two empty fixtures give the dialogs separate suite names, while both inherit the SetUp of
// LightsTest, which registers the dialogs and hides leftover boxes.
class AmbientTest : public LightsTest {};
class BackgroundTest : public LightsTest {};

// Reads WAmbDialog at each call, because "ok" sets it to null and a new opening sets it again.
// Call it only while the dialog is open.
Widget amb(const char* name) { return in(WAmbDialog, name); }
Widget bg(const char* name) { return in(WBackgDialog, name); }

TEST_F(AmbientTest, ScalesEditTheSceneColourAtOnce) {
  press("licht.ambient");
  ASSERT_NE(WAmbDialog, nullptr);
  // Start-up ambient 0.2 grey.
  EXPECT_EQ(scale_value(amb("ambr1")), 20);
  // The scales count hundredths: 20 stands for 0.2, and moving to 70 stores 0.7.
  EXPECT_EQ(scale_value(amb("ambr2")), 20);
  EXPECT_EQ(scale_value(amb("ambr3")), 20);
  move_scale(amb("ambr2"), 70);
  // Already in the scene, before "ok": green, and blue untouched.
  EXPECT_FLOAT_EQ(AmbDialog.green, 0.7f);
  EXPECT_FLOAT_EQ(AmbDialog.blue, 0.2f);
  press_in(WAmbDialog, "ok");
  EXPECT_EQ(WAmbDialog, nullptr);
  press("licht.ambient");
  // The reopened dialog shows 70, so its scales are filled from the edited record and not from
  // start-up values.
  EXPECT_EQ(scale_value(amb("ambr2")), 70);
  press_in(WAmbDialog, "ok");
}

// The second press must leave the first dialog in place and raise one "nureinmal" box. After "ok"
// the third press opens normally; the count stays 1 because the earlier box is still up.
TEST_F(AmbientTest, SecondOpeningIsRefusedWithNureinmal) {
  press("licht.ambient");
  Widget first = WAmbDialog;
  press("licht.ambient");
  EXPECT_EQ(WAmbDialog, first);
  EXPECT_EQ(count_open_boxes("nureinmal"), 1u);
  press_in(WAmbDialog, "ok");
  press("licht.ambient");
  EXPECT_NE(WAmbDialog, nullptr);
  EXPECT_EQ(count_open_boxes("nureinmal"), 1u);
  press_in(WAmbDialog, "ok");
}

TEST_F(AmbientTest, WithoutWritableCellsTheSwatchHoldsASharedColour) {
  // Depth 24 has no writable colour cells: nothing is missing, no
  // "keinefarbzelle" box; the swatch holds a shared colour until "ok".
  press("licht.ambient");
  pump();
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), 0u);
  move_scale(amb("ambr1"), 5);
  EXPECT_FLOAT_EQ(AmbDialog.red, 0.05f);
  press_in(WAmbDialog, "ok");
  // Events are handled once more after closing, so a box raised by the closing itself would be
  // counted too.
  pump();
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), 0u);
  EXPECT_EQ(WAmbDialog, nullptr);
}

TEST_F(BackgroundTest, OpensWithTheStartUpValues) {
  press("licht.background");
  ASSERT_NE(WBackgDialog, nullptr);
  EXPECT_EQ(scale_value(bg("backgr1")), 0);
  EXPECT_EQ(scale_value(bg("backgr2")), 0);
  // The start-up background is blue 0.5, with red and green at zero.
  EXPECT_EQ(scale_value(bg("backgr3")), 50);
  // backgdrow4 belongs to the sky (himmel) and backgdrow5 to the ground (boden). Both rows use the
  // same child names, so each lookup has to start from its row.
  for (const char* row : {"backgdrow4", "backgdrow5"}) {
    SCOPED_TRACE(row);
    Widget r = bg(row);
    EXPECT_TRUE(XmToggleButtonGetState(in(r, "kein")));
    EXPECT_FALSE(XmToggleButtonGetState(in(r, "Beides")));
    EXPECT_FALSE(XmToggleButtonGetState(in(r, "Rauschen")));
    EXPECT_EQ(velmo::test::get_text(in(r, "backgxh")), "0.00");
    EXPECT_EQ(velmo::test::get_text(in(r, "backgyh")), "0.00");
    EXPECT_EQ(velmo::test::get_text(in(r, "backgscalm")), "1.00");
  }
  // register_light_dialogs, called by the fixture's SetUp, puts this "0" in place.
  EXPECT_EQ(label_of(BackgTextureHLabel), "0");
  EXPECT_EQ(label_of(BackgMusterBLabel), "0");
  EXPECT_EQ(list_items(bg("backtexturehlist")), std::vector<std::string>{"0: keine"});
  press_in(WBackgDialog, "ok");
  EXPECT_EQ(WBackgDialog, nullptr);
}

TEST_F(BackgroundTest, ChoiceListsPickRecordsByPosition) {
  for (const char* name : {"holz", "stein", "gras"})
    ank_muster(name, 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1);
  press("licht.background");
  const std::vector<std::string> expected = {"0: kein", "1: holz", "2: stein", "3: gras"};
  EXPECT_EQ(list_items(bg("backmusthlist")), expected);
  EXPECT_EQ(list_items(bg("backmustblist")), expected);
  // List positions count from 1 and the first item is "0: kein", so position 3 is "2: stein" and
  // the sky's pattern becomes 2. The ground must stay at 0.
  double_click_item(bg("backmusthlist"), 3, true);  // the second pattern
  EXPECT_EQ(BackgDialog.himmel.muster, 2);
  EXPECT_EQ(BackgDialog.boden.muster, 0);
  EXPECT_EQ(label_of(BackgMusterHLabel), "2");
  double_click_item(bg("backtextureblist"), 1, true);  // "0: keine"
  EXPECT_EQ(BackgDialog.boden.texture, 0);
  press_in(WBackgDialog, "ok");
  // The label shows the chosen number at the next opening too.
  press("licht.background");
  EXPECT_EQ(label_of(BackgMusterHLabel), "2");
  press_in(WBackgDialog, "ok");
}

TEST_F(BackgroundTest, ModesNoiseAndFrequencyTakeEffectAtOnce) {
  press("licht.background");
  ASSERT_TRUE(velmo::test::set_toggle(in(bg("backgdrow5"), "Beides"), true));
  pump();
  // The toggles stand for numbers: kein 0, Muster 1, Farbe 2, Beides 3. Only the ground's row was
  // touched, so the sky keeps 0.
  EXPECT_EQ(BackgDialog.boden.mode, 3);
  EXPECT_EQ(BackgDialog.himmel.mode, 0);
  ASSERT_TRUE(velmo::test::set_toggle(in(bg("backgdrow4"), "Rauschen"), true));
  pump();
  EXPECT_EQ(BackgDialog.himmel.rauschen, 1);
  move_scale(bg("backgfreqB"), 42);
  // The frequency is stored as the scale's own number, 42, without the division by 100 that the
  // colours get.
  EXPECT_EQ(BackgDialog.boden.frequenz, 42);
  // Closing through the window manager keeps them (it reads no text).
  ASSERT_TRUE(velmo::test::send_wm_delete(WBackgDialog));
  // The close request is handled in the event loop, so events are pumped until the dialog is gone.
  // The limit of 50 rounds turns a dialog that stays open into a failed check, not a hang.
  for (int i = 0; i < 50 && WBackgDialog; ++i) pump();
  EXPECT_EQ(WBackgDialog, nullptr);
  EXPECT_EQ(BackgDialog.boden.mode, 3);
}

TEST_F(BackgroundTest, AModeOutsideTheFourIsShownAndKeptAsKein) {
  BackgDialog.himmel.mode = 7;
  press("licht.background");
  EXPECT_TRUE(XmToggleButtonGetState(in(bg("backgdrow4"), "kein")));
  // Checked before "ok": opening the dialog has already replaced 7 by 0 in the record.
  EXPECT_EQ(BackgDialog.himmel.mode, 0);
  press_in(WBackgDialog, "ok");
}

// The sky's mode from a scene file through the dialog's opening and "ok" into the saved file:
// 0..4 stay (4 has no toggle and shows none set), only values below 0 or above 4 become 0.
TEST_F(BackgroundTest, AModeFromAFileIsResetOnlyOutsideZeroToFour) {
  struct Case {
    int from_file, after;
  } cases[] = {{4, 4}, {3, 3}, {0, 0}, {5, 0}, {7, 0}, {-1, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from_file);
    // After the colour come one line for the sky and one for the ground, with the mode as fifth
    // number. The ground's mode is fixed at 2 to show that the sky's reset leaves it alone.
    write_file("in.cad", "backgrnd\n0.0000 0.0000 0.5000\n0 0 0.0000 0.0000 " +
                             std::to_string(c.from_file) +
                             " 0 0 1.0000\n0 0 0.0000 0.0000 2 0 0 1.0000\n");
    ASSERT_EQ(open_data("in.cad"), 1);
    // Loading keeps the number as it stands in the file, even 7 or -1; the reset comes only when
    // the dialog opens.
    ASSERT_EQ(BackgDialog.himmel.mode, c.from_file);
    press("licht.background");
    ASSERT_NE(WBackgDialog, nullptr);
    for (const char* name : {"kein", "Muster", "Farbe", "Beides"}) {
      const bool set = XmToggleButtonGetState(in(bg("backgdrow4"), name));
      // Turns the toggle's name into its mode number. Mode 4 equals none of 0 to 3, so all four
      // toggles are expected to be off.
      const int index = std::string(name) == "kein" ? 0 : std::string(name) == "Muster" ? 1
                        : std::string(name) == "Farbe" ? 2 : 3;
      EXPECT_EQ(set, c.after == index) << name;
    }
    press_in(WBackgDialog, "ok");
    EXPECT_EQ(BackgDialog.himmel.mode, c.after);
    EXPECT_EQ(BackgDialog.boden.mode, 2);
    ASSERT_EQ(save_data("out.cad", 0, 0), 1);
    const std::string saved = read_file("out.cad");
    // The sky line is expected with the mode after the reset: a file that came in with 5 is saved
    // with 0, one with 4 keeps its 4.
    const std::string sky = "\n0 0 0.0000 0.0000 " + std::to_string(c.after) + " 0 0 1.0000\n";
    EXPECT_NE(saved.find("backgrnd\n0.0000 0.0000 0.5000" + sky), std::string::npos) << saved;
  }
}

// A number is read as far as it goes: "-3e-1x" gives -0.3, while "abc" and the empty text leave
// the shift at 0.
TEST_F(BackgroundTest, TextsAreReadOnlyByOk) {
  struct Case {
    const char* text;
    float expected;  // ground shift X, from 0
  } cases[] = {{"0.5", 0.5f}, {"-3e-1x", -0.3f}, {"abc", 0.0f}, {"", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The record outlives the dialog, so the shift is cleared for each case; otherwise the 0.5 of
    // the first would carry over.
    BackgDialog.boden.verschx = 0.0f;
    press("licht.background");
    ASSERT_TRUE(velmo::test::set_text(in(bg("backgdrow5"), "backgxh"), c.text));
    ASSERT_TRUE(velmo::test::set_text(in(bg("backgdrow4"), "backgscalm"), "2"));
    // The text is already typed but the record still holds 0, because only "ok" reads the fields.
    EXPECT_FLOAT_EQ(BackgDialog.boden.verschx, 0.0f);
    press_in(WBackgDialog, "ok");
    EXPECT_FLOAT_EQ(BackgDialog.boden.verschx, c.expected);
    EXPECT_FLOAT_EQ(BackgDialog.himmel.scalierung, 2.0f);
    // Back to the start-up value, so that the next round again sees "ok" change the scaling from 1
    // to 2.
    BackgDialog.himmel.scalierung = 1.0f;
  }
}

// Pairs a good sky text with an infinite ground scaling, to show that one bad field stops the
// storing of all of them.
TEST_F(BackgroundTest, ANumberThatIsNotFiniteIsRefused) {
  press("licht.background");
  ASSERT_TRUE(velmo::test::set_text(in(bg("backgdrow4"), "backgxh"), "3"));
  ASSERT_TRUE(velmo::test::set_text(in(bg("backgdrow5"), "backgscalm"), "inf"));
  press_in(WBackgDialog, "ok");
  EXPECT_EQ(last_error(), "Scalierung (Boden) liefert eine ungueltige Zahl!");
  EXPECT_NE(WBackgDialog, nullptr);
  // Nothing was stored, not even the good sky text.
  EXPECT_FLOAT_EQ(BackgDialog.himmel.verschx, 0.0f);
  EXPECT_FLOAT_EQ(BackgDialog.boden.scalierung, 1.0f);
  // The refused dialog still counts as open, so the menu entry raises "nureinmal" instead of
  // opening another.
  press("licht.background");
  EXPECT_EQ(count_open_boxes("nureinmal"), 1u);
  // Another "ok" would be refused again because "inf" is still in the field; closing through the
  // window manager reads no text.
  ASSERT_TRUE(velmo::test::send_wm_delete(WBackgDialog));
  for (int i = 0; i < 50 && WBackgDialog; ++i) pump();
  EXPECT_EQ(WBackgDialog, nullptr);
}

TEST_F(BackgroundTest, LongRecordNamesAreCutInTheList) {
  ank_muster(std::string(255, 'm').c_str(), 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1);
  press("licht.background");
  const std::vector<std::string> items = list_items(bg("backmusthlist"));
  ASSERT_EQ(items.size(), 2u);
  // The prefix "1: " and 255 letters would make 258 characters. The item is cut to 255, which
  // leaves 252 letters of the name.
  EXPECT_EQ(items[1].size(), 255u);
  EXPECT_EQ(items[1].substr(0, 4), "1: m");
  press_in(WBackgDialog, "ok");
}

// Calls the scale callbacks directly, with no dialog open and a null widget. Each must name its
// own dialog and the identifier on stderr and leave the colours as they were.
TEST_F(AmbientTest, UnknownScaleIdentifiersAreReportedByEachDialog) {
  struct Case {
    XtCallbackProc cb;
    int id;
    const char* message;
  } cases[] = {
      {CBAmbScaleCanged, 4, "AmbientRegler 4\n"},
      {CBBackgScaleCanged, 0, "BackgroundRegler 0\n"},
      {CBStrahlerScaleCanged, 5, "StrahlerRegler 5\n"},
      {CBLichtPolygonScaleCanged, 8, "LichtPolygonRegler 8\n"},
  };
  const AmbDialogRec amb_before = AmbDialog;
  const float bg_red = BackgDialog.red;
  for (const Case& c : cases) {
    // The callback takes a pointer to a changeable int, and the case is const, so the identifier
    // is copied first.
    int id = c.id;
    XmScaleCallbackStruct cbs{};
    // On a colour scale 55 would be stored as 0.55, which differs from the start-up ambient of
    // 0.2, so a wrong write would show in the checks below.
    cbs.value = 55;
    EXPECT_EQ(capture_stderr([&] { c.cb(nullptr, &id, &cbs); }), c.message);
  }
  EXPECT_FLOAT_EQ(AmbDialog.red, amb_before.red);
  EXPECT_FLOAT_EQ(AmbDialog.green, amb_before.green);
  EXPECT_FLOAT_EQ(AmbDialog.blue, amb_before.blue);
  EXPECT_FLOAT_EQ(BackgDialog.red, bg_red);
}

}  // namespace
