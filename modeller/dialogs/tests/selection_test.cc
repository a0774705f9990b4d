// Tests of the selection dialog of the light and surface menu: listing, new, change, delete and the guards, driven from the menu on Xvfb.
#include "modeller/dialogs/surfaces/tests/surface_test_support.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"

using namespace dialog_test;
using namespace dialog_test::surfaces;

VELMO_UI_TEST_ENVIRONMENT();

namespace {

class SelectionTest : public SurfaceTest {
 protected:
  void TearDown() override {
    // Leave no dialog open for the next test.
    for (Widget* w : {&WAusDialog, &WMusterDialog, &WTexturDialog, &WCoverDialog})
      if (*w) press_in(*w, "cancel");
    SurfaceTest::TearDown();
  }
};

void three_patterns() {
  for (const char* n : {"eins", "zwei", "drei"})
    ank_muster(n, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.5f, 3, 1, 0.1f, 0.2f);
}

TEST_F(SelectionTest, MenuOpensTheListOfTheKindOnce) {
  three_patterns();
  press("licht.muster");
  ASSERT_NE(WAusDialog, nullptr);
  EXPECT_EQ(Objart, 48);
  EXPECT_EQ(list_items(WList), (std::vector<std::string>{"1: eins", "2: zwei", "3: drei"}));
  const size_t before = count_open_boxes("nureinmal");
  press("licht.texture");
  EXPECT_EQ(count_open_boxes("nureinmal"), before + 1);
  EXPECT_EQ(Objart, 48);
  double_click_item(in(WAusDialog, "auslist"), 2, true);
  EXPECT_EQ(label_of(WLabel), "2: zwei");
  press_in(WAusDialog, "cancel");
  EXPECT_EQ(WAusDialog, nullptr);
  EXPECT_NE(mustanf, nullptr);
}

TEST_F(SelectionTest, NeuOpensTheKindsDialogWithItsDefaults) {
  press("licht.texture3d");
  ASSERT_NE(WAusDialog, nullptr);
  EXPECT_TRUE(list_items(WList).empty());
  Widget aus = WAusDialog;
  press_in(aus, "neu");
  EXPECT_EQ(WAusDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(aus));
  ASSERT_NE(WText3dDialog, nullptr);
  ASSERT_NE(dialog_state<Text3dDialogState>(WText3dDialog), nullptr);
  EXPECT_EQ(dialog_state<Text3dDialogState>(WText3dDialog)->Text3dDialogArt, RecordDialogMode::create);
  EXPECT_EQ(text_in(WText3dDialog, "text3ddn"), "text3d1");
  EXPECT_EQ(text_in(WText3dDialog, "text3dabs"), "0.07");
  press_in(WText3dDialog, "ok");
  ASSERT_NE(text3danf, nullptr);
  EXPECT_FLOAT_EQ(text3danf->green1, 0.2f);
  EXPECT_FLOAT_EQ(text3danf->green2, 1.0f);
  EXPECT_FLOAT_EQ(text3danf->sicht, 0.7f);
}

TEST_F(SelectionTest, AenderChangesThePickedRecord) {
  three_patterns();
  press("licht.muster");
  press_in(WAusDialog, "aender");  // nothing picked: stays open
  ASSERT_NE(WAusDialog, nullptr);
  double_click_item(in(WAusDialog, "auslist"), 2, true);
  press_in(WAusDialog, "aender");
  EXPECT_EQ(WAusDialog, nullptr);
  ASSERT_NE(WMusterDialog, nullptr);
  ASSERT_NE(dialog_state<MusterDialogState>(WMusterDialog), nullptr);
  EXPECT_EQ(dialog_state<MusterDialogState>(WMusterDialog)->MusterDialogArt, RecordDialogMode::change);
  EXPECT_EQ(mustx, mustanf->next);
  EXPECT_EQ(text_in(WMusterDialog, "musterdn"), "zwei");
  EXPECT_TRUE(velmo::test::toggle_state(in(WMusterDialog, "Lin")));
  EXPECT_EQ(scale_value(in(WMusterDialog, "musterr2")), 30);  // green 1 (stored third)
  type_in(WMusterDialog, "musterdn", "neu");
  press_in(WMusterDialog, "ok");
  EXPECT_STREQ(mustanf->name, "eins");
  EXPECT_STREQ(mustanf->next->name, "neu");
  EXPECT_FLOAT_EQ(mustanf->next->green1, 0.3f);
  EXPECT_FLOAT_EQ(mustanf->next->blue1, 0.2f);
  EXPECT_EQ(mustanf->next->next->next, nullptr);
}

TEST_F(SelectionTest, LoeschRemovesThePickedRecordAndRenumbers) {
  three_patterns();
  ank_cover(0, 1, 0, 1, 0, 0, 0, 0, 0, 3, 2, 0, 0, 0, 0, 0);
  press("licht.muster");
  double_click_item(in(WAusDialog, "auslist"), 2, true);
  press_in(WAusDialog, "loesch");
  EXPECT_EQ(WAusDialog, nullptr);
  ASSERT_NE(mustanf->next, nullptr);
  EXPECT_STREQ(mustanf->next->name, "drei");
  EXPECT_EQ(mustanf->next->nr, 2u);
  EXPECT_EQ(mustanf->next->next, nullptr);
  // References by number are left as they were.
  EXPECT_EQ(coveranf->mustM, 3);
  EXPECT_EQ(coveranf->mustV, 2);
}

TEST_F(SelectionTest, LoeschOfAPointLightRemovesItAndRedraws) {
  ank_lichtquelle(1, 1, 1, 10, 1, 1, 0);
  ank_lichtquelle(1, 1, 1, 10, 2, 2, 0);
  press("licht.lichtquelle");
  EXPECT_EQ(list_items(WList), (std::vector<std::string>{"Lichtquelle 1", "Lichtquelle 2"}));
  double_click_item(in(WAusDialog, "auslist"), 1, true);
  const unsigned long redraws = view_redraw_count();
  press_in(WAusDialog, "loesch");
  ASSERT_NE(lichtanf, nullptr);
  EXPECT_EQ(lichtanf->nr, 1u);
  EXPECT_FLOAT_EQ(lichtanf->position.x, 2.0f);
  EXPECT_EQ(lichtanf->next, nullptr);
  EXPECT_GT(view_redraw_count(), redraws);
}

TEST_F(SelectionTest, AKindWhoseDialogIsOpenIsRefusedWithItsKey) {
  three_patterns();
  MusterDialog_init(0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f, 4, 0, "offen");
  musterdialog(WTop, RecordDialogMode::create);
  struct Case {
    const char* button;
    bool pick;
  } cases[] = {{"neu", false}, {"aender", true}, {"loesch", true}};
  for (const Case& c : cases) {
    press("licht.muster");
    ASSERT_NE(WAusDialog, nullptr);
    if (c.pick) double_click_item(in(WAusDialog, "auslist"), 1, true);
    press_in(WAusDialog, c.button);
    // One box: a later refusal raises the one that is open.
    EXPECT_EQ(count_open_boxes("musternureinmal"), 1u) << c.button;
    EXPECT_EQ(WAusDialog, nullptr) << c.button;
    // The open dialog keeps what it shows, no record is removed.
    EXPECT_EQ(text_in(WMusterDialog, "musterdn"), "offen") << c.button;
    EXPECT_STREQ(MusterDialog.name, "offen") << c.button;
    EXPECT_EQ(mustanf->next->next->nr, 3u) << c.button;
  }
}

TEST_F(SelectionTest, LightKindsOpenTheLightDialogs) {
  ank_lichtquelle(0.1f, 0.2f, 0.3f, 0.5f, 4, 5, 6);  // red, green, blue
  press("licht.lichtquelle");
  double_click_item(in(WAusDialog, "auslist"), 1, true);
  press_in(WAusDialog, "aender");
  ASSERT_NE(WLichtDialog, nullptr);
  EXPECT_EQ(lichtx, lichtanf);
  // The dialog holds red, blue, green: every value in its own place.
  EXPECT_FLOAT_EQ(LichtDialog.red, 0.1f);
  EXPECT_FLOAT_EQ(LichtDialog.green, 0.2f);
  EXPECT_FLOAT_EQ(LichtDialog.blue, 0.3f);
  EXPECT_FLOAT_EQ(LichtDialog.z, 6.0f);
  press("licht.lichtquelle");
  const size_t before = count_open_boxes("lichtnureinmal");
  press_in(WAusDialog, "neu");
  EXPECT_EQ(count_open_boxes("lichtnureinmal"), before + 1);
  EXPECT_FLOAT_EQ(LichtDialog.x, 4.0f);  // not reloaded
  press_in(WLichtDialog, "cancel");
  press("licht.lichtpolygon");
  press_in(WAusDialog, "neu");
  ASSERT_NE(WLichtPolygonDialog, nullptr);
  EXPECT_EQ(LichtPolygonDialog.X, 3);
  EXPECT_FLOAT_EQ(LichtPolygonDialog.p4.x, -1.4f);
  press_in(WLichtPolygonDialog, "cancel");
}

TEST_F(SelectionTest, LongNamesAreListedCut) {
  const std::string name(200, 'n');
  ank_texturen(1, "a.gif", name.c_str());
  press("licht.texture");
  std::vector<std::string> items = list_items(WList);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0], "1: " + std::string(76, 'n'));
}

TEST_F(SelectionTest, CoverItemsAndNewCover) {
  ank_muster("m", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  ank_cover(0, 1, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0);
  press("licht.cover");
  ASSERT_NE(WAusDialog, nullptr);
  EXPECT_EQ(list_items(WList), std::vector<std::string>{"1: Cover"});
  press_in(WAusDialog, "neu");
  ASSERT_NE(WCoverDialog, nullptr);
  ASSERT_NE(dialog_state<CoverDialogState>(WCoverDialog), nullptr);
  EXPECT_EQ(label_of(dialog_state<CoverDialogState>(WCoverDialog)->CoverMusterMLabel), "0");
  EXPECT_EQ(text_in(WCoverDialog, "coverx2"), "1.00");
  press_in(WCoverDialog, "ok");
  ASSERT_NE(coveranf->next, nullptr);
  EXPECT_EQ(coveranf->next->nr, 2u);
  EXPECT_EQ(coveranf->next->mustM, 0);
}

TEST_F(SelectionTest, UnknownKindIsReported) {
  std::string err = capture_stderr([] { ausdialog(WTop, 99); });
  EXPECT_EQ(err, "Auswahldialog art= 99\n");
  err = capture_stderr([] { press_in(WAusDialog, "neu"); });
  EXPECT_EQ(err, "CBAusNeu art= 99\n");
  EXPECT_EQ(WAusDialog, nullptr);
}

TEST_F(SelectionTest, HelpShowsTheSelectionText) {
  press("licht.wave");
  press_in(WAusDialog, "help");
  ASSERT_NE(WHelpDialog, nullptr);
  Widget text = velmo::test::find_widget(WHelpDialog, "helptext");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(velmo::test::get_text(text).find("Waehlen Sie das zu aendernde Objekt aus oder NEU."),
            std::string::npos);
  press_in(WHelpDialog, "ok");
}

// The shell's window title, as the window manager shows it.
std::string title_of(Widget shell) {
  String t = nullptr;
  XtVaGetValues(shell, XmNtitle, &t, nullptr);
  return t ? t : "";
}

// Every dialog of the light and surface menu, and the selection dialog itself, shows the
// title the modeller's resource file gives it.
TEST_F(SelectionTest, DialogsShowTheirTitlesFromTheResources) {
  dialog_test::load_dialog_resources();
  ank_muster("m", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);  // so that covers are offered
  struct Case {
    const char* entry;
    Widget* shell;
    const char* title;
  } cases[] = {
      {"licht.lichtquelle", &WLichtDialog, "Punktlichtquelle"},
      {"licht.lichtstrahler", &WStrahlerDialog, "Strahler"},
      {"licht.lichtpolygon", &WLichtPolygonDialog, "Fl\xc3\xa4" "chenlichtquelle"},
      {"licht.texture", &WTexturDialog, "Textur"},
      {"licht.texture3d", &WText3dDialog, "3D-Textur"},
      {"licht.muster", &WMusterDialog, "Muster"},
      {"licht.wave", &WWaveDialog, "Welle"},
      {"licht.cover", &WCoverDialog, "Cover"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    press(c.entry);
    ASSERT_NE(WAusDialog, nullptr);
    EXPECT_EQ(title_of(WAusDialog), "Auswahl");
    press_in(WAusDialog, "neu");
    ASSERT_NE(*c.shell, nullptr);
    EXPECT_EQ(title_of(*c.shell), c.title);
    press_in(*c.shell, "cancel");
    EXPECT_EQ(*c.shell, nullptr);
  }
  press("licht.ambient");
  ASSERT_NE(WAmbDialog, nullptr);
  EXPECT_EQ(title_of(WAmbDialog), "Umgebungslicht");
  press_in(WAmbDialog, "ok");
  press("licht.background");
  ASSERT_NE(WBackgDialog, nullptr);
  EXPECT_EQ(title_of(WBackgDialog), "Hintergrund");
  press_in(WBackgDialog, "ok");
}

}  // namespace
