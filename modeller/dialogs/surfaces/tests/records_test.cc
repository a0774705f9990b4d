// Tests of the image texture, pattern, 3D texture, wave and cover dialogs, driven through their real widgets on Xvfb.
#include <cmath>

#include "modeller/dialogs/surfaces/tests/surface_test_support.h"

using namespace dialog_test;
using namespace dialog_test::surfaces;

// Drives the surface dialogs through their widgets and checks the records that come out. A test
// loads a dialog's values with its init call, opens it in create or change mode, fills fields by
// widget name, presses ok or cancel, and then looks at the head of the record list. For a change,
// the cursor (textx, text3dx or wavex) has to point at the record before the dialog opens. Refused
// input shows as a message taken from the error box and a list that is still empty. The last test
// calls read_floats directly.
VELMO_UI_TEST_ENVIRONMENT();

namespace {

class SurfaceRecordTest : public SurfaceTest {};

// The texture dialog as the selection dialog opens it for a new texture.
Widget open_new_texture() {
  // Both names start empty, so there is no kept name to fall back on and ok is refused until both
  // fields are filled.
  TextDialog_init(1.0f, "", "");
  texturdialog(WTop, RecordDialogMode::create);
  pump();
  return WTexturDialog;
}

TEST_F(SurfaceRecordTest, NewTextureIsAppendedWithTheScaleVisibility) {
  Widget d = open_new_texture();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(velmo::test::is_dialog_managed(d));
  EXPECT_EQ(scale_value(in(d, "textprozent")), 100);
  type_in(d, "textdn", "holz.gif");
  type_in(d, "texttn", "  holz");  // leading blanks are not part of the name
  move_scale(in(d, "textprozent"), 37);
  press_in(d, "ok");
  ASSERT_NE(textanf, nullptr);
  // Numbers start at 1, which leaves 0 free to mean "none" in the cover dialog's lists.
  EXPECT_EQ(textanf->nr, 1u);
  EXPECT_STREQ(textanf->bildname, "holz.gif");
  EXPECT_STREQ(textanf->name, "holz");
  EXPECT_FLOAT_EQ(textanf->sicht, 0.37f);
  // A successful ok clears the global, so d is needed to ask about the widget that was open.
  EXPECT_EQ(WTexturDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(d));
}

// Names go to the scene file as one word each: anything else is refused with
// the error box, the dialog stays open and no record is made.
TEST_F(SurfaceRecordTest, TextureNamesTheFileCannotHoldAreRefused) {
  // A row holds the two field texts and the message expected for them. A null name selects
  // long_name, built below.
  struct Case {
    const char* file;
    const char* name;
    const char* message;
  } cases[] = {
      {"holz.gif", "", surface_frame::kNameMissing},
      {"", "holz", surface_frame::kNameMissing},
      {"zwei worte.gif", "holz", surface_frame::kNameBlank},
      {"holz.gif", "a b", surface_frame::kNameBlank},
      {"holz.gif", nullptr, surface_frame::kNameLong},
  };
  // 256 bytes is one more than a name may have, so this is the shortest name refused for its
  // length.
  const std::string long_name(256, 'x');
  // The dialog is set up afresh in each pass because an empty field keeps an earlier name: a
  // "holz.gif" still held from the first row could let the second row's empty file name through.
  for (const Case& c : cases) {
    Widget d = open_new_texture();
    type_in(d, "textdn", c.file);
    type_in(d, "texttn", c.name ? c.name : long_name.c_str());
    press_in(d, "ok");
    EXPECT_EQ(take_open_boxes("errorbox"), c.message) << c.file << "/" << (c.name ? c.name : "long");
    EXPECT_EQ(textanf, nullptr);
    // A refusal leaves the same dialog open, so it has to be cancelled before the next pass.
    EXPECT_EQ(WTexturDialog, d);
    press_in(d, "cancel");
    EXPECT_EQ(WTexturDialog, nullptr);
  }
}

TEST_F(SurfaceRecordTest, ChangedTextureKeepsItsNameWhenTheFieldIsEmptied) {
  ank_texturen(0.375f, "alt.gif", "alt");
  // Change mode works on the record under the cursor, so textx is set before the dialog opens; the
  // init call only supplies the values to show.
  textx = textanf;
  TextDialog_init(textx->sicht, textx->bildname, textx->name);
  texturdialog(WTop, RecordDialogMode::change);
  Widget d = WTexturDialog;
  EXPECT_EQ(scale_value(in(d, "textprozent")), 37);  // trunc(37.5)
  EXPECT_EQ(text_in(d, "textdn"), "alt.gif");
  type_in(d, "texttn", "");
  type_in(d, "textdn", "neu.gif");
  press_in(d, "ok");
  EXPECT_STREQ(textanf->name, "alt");
  EXPECT_STREQ(textanf->bildname, "neu.gif");
  // Reading the scale back would give 37 / 100 = 0.37, so 0.375 proves that the stored value was
  // kept and not the displayed step.
  EXPECT_FLOAT_EQ(textanf->sicht, 0.375f);  // the scale was not moved
  // Still a single record: the change was written in place and nothing was appended.
  EXPECT_EQ(textanf->next, nullptr);
}

TEST_F(SurfaceRecordTest, ChangeOfARecordDeletedMeanwhileWritesNothing) {
  ank_texturen(1.0f, "a.gif", "a");
  ank_texturen(1.0f, "b.gif", "b");
  textx = textanf;
  TextDialog_init(1.0f, "a.gif", "a");
  texturdialog(WTop, RecordDialogMode::change);
  ASSERT_TRUE(entf_texturen(1));
  // With the cursor on "b", an ok that simply wrote through textx would rename the wrong record.
  // The dialog has to notice that the record it was opened for is gone.
  textx = textanf;  // the cursor now designates another record
  type_in(WTexturDialog, "texttn", "neu");
  press_in(WTexturDialog, "ok");
  EXPECT_EQ(take_open_boxes("errorbox"), surface_frame::kRecordGone);
  ASSERT_NE(textanf, nullptr);
  EXPECT_STREQ(textanf->name, "b");
  // Unlike a refused name, a vanished record closes the dialog, as there is nothing left to
  // correct.
  EXPECT_EQ(WTexturDialog, nullptr);
}

// Opening a scene file while a change dialog is open replaces every list: the new scene's
// records are not the one the dialog was opened for, even where one of them takes the freed
// record's place in memory, and none of them is overwritten.
TEST_F(SurfaceRecordTest, ChangeAfterASceneWasLoadedWritesNothing) {
  ank_texturen(1.0f, "a.gif", "a");
  textx = textanf;
  TextDialog_init(1.0f, "a.gif", "a");
  texturdialog(WTop, RecordDialogMode::change);
  install_scene(Scene{});
  // The new record differs from the dialog's values in file name, name and sicht, so a write to
  // any of the three would show in the checks below.
  ank_texturen(0.5f, "b.gif", "b");
  type_in(WTexturDialog, "texttn", "neu");
  press_in(WTexturDialog, "ok");
  EXPECT_EQ(take_open_boxes("errorbox"), surface_frame::kRecordGone);
  ASSERT_NE(textanf, nullptr);
  EXPECT_STREQ(textanf->name, "b");
  EXPECT_STREQ(textanf->bildname, "b.gif");
  EXPECT_FLOAT_EQ(textanf->sicht, 0.5f);
  EXPECT_EQ(WTexturDialog, nullptr);
}

// A close through the window manager acts as Cancel, so the dialog can be
// opened again afterwards.
TEST_F(SurfaceRecordTest, WindowManagerCloseActsAsCancel) {
  Widget d = open_new_texture();
  type_in(d, "texttn", "holz");
  ASSERT_TRUE(velmo::test::send_wm_delete(d));
  pump();
  EXPECT_EQ(WTexturDialog, nullptr);
  EXPECT_EQ(textanf, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(d));
}

TEST_F(SurfaceRecordTest, HelpShowsTheTextThenRefusesASecondHelpBox) {
  Widget d = open_new_texture();
  press_in(d, "help");
  ASSERT_NE(WHelpDialog, nullptr);
  // The count is compared with its value before the second press, so boxes that were already open
  // do not disturb the check.
  const size_t before = count_open_boxes("helpnureinmal");
  press_in(d, "help");
  EXPECT_EQ(count_open_boxes("helpnureinmal"), before + 1);
  Widget text = velmo::test::find_widget(WHelpDialog, "helptext");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(velmo::test::get_text(text).find("Definition einer Pixmap-Textur."), std::string::npos);
  press_in(WHelpDialog, "ok");
  press_in(d, "cancel");
}

// ---------------------------------------------------------------------------

void open_default_pattern(int art = 2) {
  // The components within each colour are equal, so their argument order does not matter here.
  // After the colours come sicht 0.7, bereich 0.2;0.2, the kind, ausfaelle 0 and an empty name,
  // which means a test has to type a name before ok can succeed.
  MusterDialog_init(0.25f, 0.25f, 0.25f, 0.9f, 0.9f, 0.9f, 0.7f, 0.2f, 0.2f, art, 0, "");
  musterdialog(WTop, RecordDialogMode::create);
  pump();
}

TEST_F(SurfaceRecordTest, NewPatternOpensTruncatedAndStoresWhatWasEntered) {
  const size_t no_cell = count_open_boxes("keinefarbzelle");
  open_default_pattern();
  Widget d = WMusterDialog;
  ASSERT_NE(d, nullptr);
  // Depth 24 has no writable cells and needs none: no box.
  EXPECT_EQ(count_open_boxes("keinefarbzelle"), no_cell);
  EXPECT_EQ(scale_value(in(d, "musterr1")), 25);
  // The frame takes the product in single precision, so a value the scale
  // stored (0.9f = 90 / 100) shows as the same step again.
  EXPECT_EQ(scale_value(in(d, "musterr5")), 90);
  EXPECT_EQ(scale_value(in(d, "mustersicht")), 70);
  EXPECT_TRUE(velmo::test::toggle_state(in(d, "Kar")));
  EXPECT_EQ(text_in(d, "musterbereich"), "0.20;0.20");
  move_scale(in(d, "musterr3"), 50);  // "Blau1"
  // "Kar" is kind 2 and "Wol" is kind 7, so the stored art must move from 2 to 7.
  ASSERT_TRUE(velmo::test::set_toggle(in(d, "Wol"), true));
  ASSERT_TRUE(velmo::test::set_toggle(in(d, "Ausfälle xy:"), true));
  type_in(d, "musterdn", "karo");
  type_in(d, "musterbereich", "0.5");  // only the first value
  press_in(d, "ok");
  ASSERT_NE(mustanf, nullptr);
  const muster& m = *mustanf;
  EXPECT_STREQ(m.name, "karo");
  EXPECT_FLOAT_EQ(m.red1, 0.25f);
  EXPECT_FLOAT_EQ(m.green1, 0.25f);
  EXPECT_FLOAT_EQ(m.blue1, 0.5f);
  EXPECT_FLOAT_EQ(m.green2, 0.9f);
  EXPECT_FLOAT_EQ(m.sicht, 0.7f);
  EXPECT_FLOAT_EQ(m.bereich1, 0.5f);
  // The field held one number, so the second value keeps the 0.2 it was opened with.
  EXPECT_FLOAT_EQ(m.bereich2, 0.2f);
  EXPECT_EQ(m.art, 7);
  EXPECT_EQ(m.ausfaelle, 1);
  EXPECT_EQ(WMusterDialog, nullptr);
}

TEST_F(SurfaceRecordTest, PatternKindOutsideTheSevenOpensAsFar) {
  open_default_pattern(9);
  Widget d = WMusterDialog;
  EXPECT_TRUE(velmo::test::toggle_state(in(d, "Far")));
  type_in(d, "musterdn", "m");
  press_in(d, "ok");
  ASSERT_NE(mustanf, nullptr);
  // The record gets the kind that was shown, not the 9 passed in. The 3D texture dialog differs:
  // there a kind without a toggle is kept.
  EXPECT_EQ(mustanf->art, 1);
}

// Numbers the renderer cannot use are refused; the record list stays empty.
TEST_F(SurfaceRecordTest, PatternBereichThatIsNoFiniteNumberIsRefused) {
  // The rows put the bad number first, second or alone. "1e39" is an ordinary decimal number but
  // lies above the largest float, about 3.4e38, so it counts as infinite.
  for (const char* text : {"nan;1", "0.1;inf", "1e39", "-INFINITY"}) {
    open_default_pattern();
    Widget d = WMusterDialog;
    type_in(d, "musterdn", "m");
    type_in(d, "musterbereich", text);
    press_in(d, "ok");
    EXPECT_EQ(take_open_boxes("errorbox"), surface_frame::kBadNumber) << text;
    EXPECT_EQ(mustanf, nullptr) << text;
    // In "0.1;inf" the first number is valid, yet bereich1 stays 0.2: one bad number stops the
    // whole field from being stored.
    EXPECT_FLOAT_EQ(MusterDialog.bereich1, 0.2f) << text;
    press_in(d, "cancel");
  }
}

TEST_F(SurfaceRecordTest, UnknownPatternScaleIsReported) {
  open_default_pattern();
  // It is static because the lambda below captures nothing and could not otherwise use it.
  static int seven = 7;  // a scale's client data is the address of its identifier
  const std::string err = capture_stderr([] { CBMusterScaleCanged(nullptr, &seven, nullptr); });
  EXPECT_EQ(err, "MusterRegler 7\n");
  press_in(WMusterDialog, "cancel");
}

// ---------------------------------------------------------------------------

void open_default_text3d() {
  // Each colour is passed as red, green, blue, whereas ank_text3d takes red, blue, green. Here
  // colour 1 is (1, 0.2, 0.2) and colour 2 is (0.2, 1, 0.2). The name is already filled in, so ok
  // works without typing one.
  Text3dDialog_init(1, 0.2f, 0.2f, 0.2f, 1, 0.2f, 0.7f, 0.07f, 1, 0, 0,
                    vector(0.133f, 0.133f, 0.133f), vector(0, 1, 0), "text3d1");
  text3ddialog(WTop, RecordDialogMode::create);
  pump();
}

TEST_F(SurfaceRecordTest, New3dTextureShowsTheDefaultsAndKeepsUntouchedComponents) {
  open_default_text3d();
  Widget d = WText3dDialog;
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(text_in(d, "text3ddn"), "text3d1");
  EXPECT_EQ(text_in(d, "text3danz"), "0");
  EXPECT_EQ(text_in(d, "text3dabs"), "0.07");
  EXPECT_EQ(text_in(d, "text3dd"), "0.13;0.13;0.13");
  EXPECT_EQ(text_in(d, "text3dr"), "0.00;1.00;0.00");
  EXPECT_TRUE(velmo::test::toggle_state(in(d, "Kugel")));
  EXPECT_FALSE(velmo::test::toggle_state(in(d, "Zylinder")));
  EXPECT_EQ(scale_value(in(d, "text3dr1")), 100);
  EXPECT_EQ(scale_value(in(d, "text3dr2")), 20);
  EXPECT_EQ(scale_value(in(d, "text3dr5")), 100);  // colour 2 green
  EXPECT_EQ(scale_value(in(d, "text3dsicht")), 70);
  type_in(d, "text3dd", "1;2");
  type_in(d, "text3danz", "12");
  press_in(d, "ok");
  ASSERT_NE(text3danf, nullptr);
  const text3d& t = *text3danf;
  EXPECT_FLOAT_EQ(t.d.x, 1.0f);
  EXPECT_FLOAT_EQ(t.d.y, 2.0f);
  // The field showed 0.13 for z, but only two numbers were typed, so z keeps the full 0.133 and
  // not its rounded display.
  EXPECT_FLOAT_EQ(t.d.z, 0.133f);
  EXPECT_EQ(t.anz, 12);
  EXPECT_FLOAT_EQ(t.red1, 1.0f);
  EXPECT_FLOAT_EQ(t.green1, 0.2f);
  EXPECT_FLOAT_EQ(t.green2, 1.0f);
  EXPECT_FLOAT_EQ(t.blue2, 0.2f);
  EXPECT_STREQ(t.name, "text3d1");
}

// A change stores the colours in the record's own order: opening it again
// shows every component on its own scale.
TEST_F(SurfaceRecordTest, Changed3dTextureOpensAgainWithTheSameColours) {
  // Red, green and blue of a colour all differ, so a swapped pair cannot go unnoticed.
  ank_text3d(0.1f, 0.9f, 0.5f, 0.3f, 0.4f, 0.6f, 0.5f, 0.1f, 3, 0, 2, vector(1, 1, 1),
             vector(0, 0, 1), "t");  // red, blue, green; kind 3 from a file
  // The first round's ok writes the record and the second round reads it back. If storing
  // exchanged green and blue, text3dr2 would show 90 instead of 50 in round 1.
  for (int round = 0; round < 2; ++round) {
    text3dx = text3danf;
    const text3d& r = *text3danf;
    Text3dDialog_init(r.red1, r.green1, r.blue1, r.red2, r.green2, r.blue2, r.sicht, r.abs, r.art,
                      r.ausfaelle, r.anz, r.d, r.r, r.name);
    text3ddialog(WTop, RecordDialogMode::change);
    Widget d = WText3dDialog;
    EXPECT_EQ(scale_value(in(d, "text3dr1")), 10) << round;
    EXPECT_EQ(scale_value(in(d, "text3dr2")), 50) << round;  // green 1
    EXPECT_EQ(scale_value(in(d, "text3dr3")), 90) << round;  // blue 1
    // Kind 3 has no toggle, so both stay off, and ok must leave the 3 in the record.
    EXPECT_FALSE(velmo::test::toggle_state(in(d, "Kugel")));
    EXPECT_FALSE(velmo::test::toggle_state(in(d, "Zylinder")));
    press_in(d, "ok");
  }
  EXPECT_FLOAT_EQ(text3danf->blue1, 0.9f);
  EXPECT_FLOAT_EQ(text3danf->green1, 0.5f);
  EXPECT_EQ(text3danf->art, 3);
  EXPECT_EQ(text3danf->next, nullptr);
}

TEST_F(SurfaceRecordTest, ThreeDTextureFieldErrors) {
  // Counts may run from 0 to 100000, so -1 and 100001 are the nearest values outside. The 20-digit
  // number does not fit an int and must be refused as out of range, not wrapped into some valid
  // count.
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"text3danz", "-1", surface_frame::kBadCount},
      {"text3danz", "100001", surface_frame::kBadCount},
      {"text3danz", "99999999999999999999", surface_frame::kBadCount},
      {"text3dabs", "nan", surface_frame::kBadNumber},
      {"text3dr", "0;inf;0", surface_frame::kBadNumber},
      {"text3ddn", "zwei namen", surface_frame::kNameBlank},
  };
  for (const Case& c : cases) {
    // The defaults are valid, name included, so the one field typed below is the only possible
    // cause of the message.
    open_default_text3d();
    type_in(WText3dDialog, c.field, c.text);
    press_in(WText3dDialog, "ok");
    EXPECT_EQ(take_open_boxes("errorbox"), c.message) << c.field << " " << c.text;
    EXPECT_EQ(text3danf, nullptr);
    press_in(WText3dDialog, "cancel");
    EXPECT_EQ(WText3dDialog, nullptr);
  }
}

// ---------------------------------------------------------------------------

TEST_F(SurfaceRecordTest, NewWaveShowsZerosAndStoresTheFields) {
  const float zero[21] = {};
  WaveDialog_init(zero, "");
  wavedialog(WTop, RecordDialogMode::create);
  Widget d = WWaveDialog;
  ASSERT_NE(d, nullptr);
  for (const char* f : {"wavepos1", "wavepos2", "wavepos3"}) EXPECT_EQ(text_in(d, f), "0.00;0.00;0.00");
  for (const char* f : {"wavefreq1", "wavelaenge3"}) EXPECT_EQ(text_in(d, f), "0.00");
  EXPECT_EQ(scale_value(in(d, "waveamp2")), 0);
  type_in(d, "wavename", "see");
  type_in(d, "wavepos2", "1.5;-2");  // z keeps 0
  type_in(d, "wavefreq3", "4");
  type_in(d, "wavelaenge1", "0.25");
  move_scale(in(d, "waveamp1"), 50);
  move_scale(in(d, "wavedamp3"), 7);
  press_in(d, "ok");
  ASSERT_NE(waveanf, nullptr);
  const wave& w = *waveanf;
  EXPECT_STREQ(w.name, "see");
  // Widget names count the components from 1 and the array k from 0, so "wavepos2" fills k[1].
  EXPECT_FLOAT_EQ(w.k[1].position.x, 1.5f);
  EXPECT_FLOAT_EQ(w.k[1].position.y, -2.0f);
  EXPECT_FLOAT_EQ(w.k[1].position.z, 0.0f);
  EXPECT_FLOAT_EQ(w.k[2].frequenz, 4.0f);
  EXPECT_FLOAT_EQ(w.k[0].wellenlaenge, 0.25f);
  // Scales work in hundredths: 50 is stored as 0.5, and the 7 on "wavedamp3" as 0.07.
  EXPECT_FLOAT_EQ(w.k[0].amplitude, 0.5f);
  EXPECT_FLOAT_EQ(w.k[2].daempfung, 0.07f);
  EXPECT_FLOAT_EQ(w.k[0].daempfung, 0.0f);
}

TEST_F(SurfaceRecordTest, ChangedWaveKeepsAnUntouchedAmplitude) {
  // Each component takes seven floats, with the frequency at offset 3 and the amplitude at offset
  // 4. So v[4] belongs to k[0] and v[10] to k[1].
  float v[21] = {};
  v[4] = 0.5f;    // component 1 amplitude
  v[7 + 3] = 2;   // component 2 frequency
  ank_wave("w", v);
  wavex = waveanf;
  WaveDialog_init(v, "w");
  wavedialog(WTop, RecordDialogMode::change);
  Widget d = WWaveDialog;
  EXPECT_EQ(scale_value(in(d, "waveamp1")), 50);
  EXPECT_EQ(text_in(d, "wavefreq2"), "2.00");
  type_in(d, "wavefreq2", "x");  // not a number: the value stays
  press_in(d, "ok");
  EXPECT_FLOAT_EQ(waveanf->k[0].amplitude, 0.5f);
  EXPECT_FLOAT_EQ(waveanf->k[1].frequenz, 2.0f);
}

TEST_F(SurfaceRecordTest, WaveWithoutNameOrWithInfiniteFieldIsRefused) {
  const float zero[21] = {};
  for (int c = 0; c < 2; ++c) {
    WaveDialog_init(zero, "");
    wavedialog(WTop, RecordDialogMode::create);
    // Pass 0 leaves only the name missing. Pass 1 supplies a name, so the infinite z is the only
    // fault left to report.
    if (c == 1) {
      type_in(WWaveDialog, "wavename", "w");
      type_in(WWaveDialog, "wavepos3", "1;2;inf");
    }
    press_in(WWaveDialog, "ok");
    EXPECT_EQ(take_open_boxes("errorbox"), c == 0 ? surface_frame::kNameMissing : surface_frame::kBadNumber);
    EXPECT_EQ(waveanf, nullptr);
    press_in(WWaveDialog, "cancel");
  }
}

// ---------------------------------------------------------------------------

void open_cover(int T = 0) {
  // A cover is stored without a name, so pressing ok straight after opening already makes a
  // record.
  CoverDialog_init(0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, T, 0, 0, 0, 0);
  coverdialog(WTop, RecordDialogMode::create);
  pump();
}

TEST_F(SurfaceRecordTest, CoverListsTheRecordsAndStoresTheChoices) {
  ank_texturen(1, "a.gif", "a");
  ank_texturen(1, "b.gif", "b");
  float v[21] = {};
  ank_wave("welle", v);
  open_cover();
  Widget d = WCoverDialog;
  ASSERT_NE(d, nullptr);
  // Entry 0 stands for no texture, so the list position, counted from 1, is always one more than
  // the record number.
  const std::vector<std::string> textures = {"0: keine", "1: a", "2: b"};
  EXPECT_EQ(list_items(in(d, "covertextmlist")), textures);
  EXPECT_EQ(list_items(in(d, "covertextvlist")), textures);
  EXPECT_EQ(list_items(in(d, "covermustmlist")), std::vector<std::string>{"0: kein"});
  EXPECT_EQ(list_items(in(d, "coverwavelist")), (std::vector<std::string>{"0: keine", "1: welle"}));
  EXPECT_EQ(text_in(d, "coverx2"), "1.00");
  EXPECT_EQ(text_in(d, "covery1"), "0.00");
  ASSERT_NE(dialog_state<CoverDialogState>(WCoverDialog), nullptr);
  Widget texture_m = dialog_state<CoverDialogState>(WCoverDialog)->CoverTextureMLabel;
  EXPECT_EQ(label_of(texture_m), "0");
  EXPECT_TRUE(velmo::test::toggle_state(in(d, "kein")));
  // Position 3 is the entry "2: b", so the label must show record number 2.
  double_click_item(in(d, "covertextmlist"), 3, true);
  EXPECT_EQ(label_of(texture_m), "2");
  double_click_item(in(d, "coverwavelist"), 2, true);
  double_click_item(in(d, "coverwavelist"), 1, true);  // item 0: none again
  EXPECT_EQ(label_of(dialog_state<CoverDialogState>(WCoverDialog)->CoverWaveLabel), "0");
  double_click_item(in(d, "covertextvlist"), 2, true);
  ASSERT_TRUE(velmo::test::set_toggle(in(d, "Beides"), true));
  ASSERT_TRUE(velmo::test::set_toggle(in(d, "NormalVelt"), true));
  type_in(d, "coverx1", "0.25");
  type_in(d, "coververy", "-1");
  type_in(d, "coveranzf", "3");
  type_in(d, "coverscal", "2.5");
  press_in(d, "ok");
  ASSERT_NE(coveranf, nullptr);
  const cover& c = *coveranf;
  EXPECT_EQ(c.textM, 2);
  EXPECT_EQ(c.textV, 1);
  EXPECT_EQ(c.mustM, 0);
  // Wave 1 was picked first and then entry 0, and the later choice is the one stored.
  EXPECT_EQ(c.wavenr, 0u);
  // "Beides" is kind 3, and the untouched default "kein" is kind 0.
  EXPECT_EQ(c.T, 3);
  EXPECT_EQ(c.NormalV, 1);
  EXPECT_EQ(c.anzf, 3);
  EXPECT_FLOAT_EQ(c.x1, 0.25f);
  EXPECT_FLOAT_EQ(c.x2, 1.0f);
  EXPECT_FLOAT_EQ(c.shifty, -1.0f);
  EXPECT_FLOAT_EQ(c.scale, 2.5f);
  EXPECT_TRUE(CoverDialog.textur_items.empty());  // the items were freed
  EXPECT_EQ(WCoverDialog, nullptr);
}

TEST_F(SurfaceRecordTest, CoverKindFromAFile) {
  open_cover(4);  // no toggle for 4: kept
  for (const char* t : {"kein", "Muster", "Farbe", "Beides"})
    EXPECT_FALSE(velmo::test::toggle_state(in(WCoverDialog, t))) << t;
  press_in(WCoverDialog, "ok");
  open_cover(5);  // outside: "kein"
  EXPECT_TRUE(velmo::test::toggle_state(in(WCoverDialog, "kein")));
  press_in(WCoverDialog, "ok");
  ASSERT_NE(coveranf, nullptr);
  // Checked before next is read below, since a missing second record would otherwise crash the
  // test instead of failing it.
  ASSERT_NE(coveranf->next, nullptr);
  // Records are appended, so the head is the cover opened with 4, kept as it was, and the next one
  // was opened with 5 and stored as the 0 its toggle showed.
  EXPECT_EQ(coveranf->T, 4);
  EXPECT_EQ(coveranf->next->T, 0);
}

TEST_F(SurfaceRecordTest, CoverFieldErrors) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"coveranzf", "-3", surface_frame::kBadCount},
      {"coveranzf", "1000000", surface_frame::kBadCount},
      {"coverscal", "inf", surface_frame::kBadNumber},
      {"covery2", "nan", surface_frame::kBadNumber},
  };
  // The dialog opens with valid values and needs no name, so the typed field alone decides the
  // message.
  for (const Case& c : cases) {
    open_cover();
    type_in(WCoverDialog, c.field, c.text);
    press_in(WCoverDialog, "ok");
    EXPECT_EQ(take_open_boxes("errorbox"), c.message) << c.field;
    EXPECT_EQ(coveranf, nullptr);
    press_in(WCoverDialog, "cancel");
    EXPECT_EQ(WCoverDialog, nullptr);
  }
}

// ---------------------------------------------------------------------------

TEST(SurfaceFieldReading, NumbersAreScannedLikeSemicolonSeparatedFloats) {
  // x, y and z are the array's contents after the scan, which starts from 7, 8, 9. Text without a
  // number still counts as ok and just leaves the values alone; only a number that is not finite
  // gives false.
  struct Case {
    const char* text;
    bool ok;
    float x, y, z;
  } cases[] = {
      {"1;2;3", true, 1, 2, 3},
      {"2;3", true, 2, 3, 9},          // z keeps its value
      {"a;2;3", true, 7, 8, 9},        // nothing converted
      {"1 ;2;3", true, 1, 8, 9},       // a blank before ';' ends the scan
      {"1; 2;3", true, 1, 2, 3},       // blanks after ';' are skipped
      {"-1.5e1;0x10;3", true, -15, 16, 3},
      {"1;nan;3", false, 7, 8, 9},
      {"1e40", false, 7, 8, 9},
  };
  for (const Case& c : cases) {
    // Refilled for every row, so leftovers show how far the scan got: "1 ;2;3" gives 1, 8, 9
    // because it stopped after the first number.
    float v[3] = {7, 8, 9};
    EXPECT_EQ(surface_frame::read_floats(c.text, v, 3), c.ok) << c.text;
    // For "1;nan;3" this must still be 7, not 1: a failed scan writes nothing, not even the valid
    // numbers ahead of the bad one.
    EXPECT_FLOAT_EQ(v[0], c.x) << c.text;
    EXPECT_FLOAT_EQ(v[1], c.y) << c.text;
    EXPECT_FLOAT_EQ(v[2], c.z) << c.text;
  }
}

}  // namespace
