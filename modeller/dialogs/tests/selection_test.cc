// Tests of the selection dialog of the light and surface menu: listing, new, change, delete and the guards, driven from the menu on Xvfb.
#include "modeller/dialogs/surfaces/tests/surface_test_support.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"

#include <Xm/MessageB.h>

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <type_traits>

#include "modeller/scene/scene_file.h"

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
  // The cover uses the pattern: asked first, with how many things use it.
  ASSERT_EQ(count_open_boxes("verweisfrage"), 1u);
  EXPECT_EQ(message_text(velmo_ui_test::open_dialogs("verweisfrage").back()),
            "Dieser Eintrag wird noch 1-mal verwendet.\nSoll er trotzdem gelöscht werden?\n"
            "Die Verweise darauf zeigen danach auf keinen Eintrag.");
  EXPECT_NE(mustanf->next->next, nullptr);  // nothing removed yet
  answer_box("verweisfrage", XmDIALOG_OK_BUTTON);
  ASSERT_NE(mustanf->next, nullptr);
  EXPECT_STREQ(mustanf->next->name, "drei");
  EXPECT_EQ(mustanf->next->nr, 2u);
  EXPECT_EQ(mustanf->next->next, nullptr);
  // The cover still names "drei", now number 2; its reference to "zwei" names none.
  EXPECT_EQ(coveranf->mustM, 2);
  EXPECT_EQ(coveranf->mustV, 0);
}

// ---------------------------------------------------------------------------
// Deleting a record that other records, objects or the background name by number.

// A scene whose references name records of every kind that can be named: three textures,
// patterns, waves and 3D textures each, three covers using them in different places, four
// objects on the covers (one on none) and a background on textures and patterns.
void referring_scene() {
  for (const char* n : {"Holz", "Stein", "Glas"}) ank_texturen(1, "bild.gif", n);
  for (const char* n : {"Punkte", "Streifen", "Karo"}) ank_muster(n, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.5f, 3, 1, 0.1f, 0.2f);
  float v[21] = {};
  for (const char* n : {"See", "Meer", "Bach"}) ank_wave(n, v);
  for (const char* n : {"Kugeln", "Ringe", "Wolken"})
    ank_text3d(1, 0.2f, 0.2f, 0.2f, 1, 0.2f, 0.7f, 0.07f, 1, 0, 0, vector(0.1f, 0.1f, 0.1f), vector(0, 1, 0), n);
  // Covers told apart by their scale; texture M, V, pattern M, V, wave, 3D texture.
  ank_cover(0, 1, 0, 1, 0, 0, 1.5f, 1, 2, 3, 0, 1, 0, 0, 2, 3);
  ank_cover(0, 1, 0, 1, 0, 0, 2.5f, 3, 3, 1, 2, 1, 0, 0, 3, 1);
  ank_cover(0, 1, 0, 1, 0, 0, 3.5f, 2, 0, 2, 3, 1, 0, 0, 1, 2);
  for (unsigned long c : {2ul, 3ul, 1ul, 0ul}) velmo_ui_test::make_sphere()->covernr = c;
  BackgDialog.himmel.texture = 3;
  BackgDialog.himmel.muster = 2;
  BackgDialog.boden.texture = 1;
  BackgDialog.boden.muster = 3;
}

// What a record of the scene is called: its name (a cover: its scale), "none" for 0, and
// "missing n" for a number that names no record.
template <class R>
std::string called(const RecordList<R>& list, unsigned long n) {
  if (n == 0) return "none";
  for (const R* r = list.anf; r; r = r->next) {
    if (r->nr != n) continue;
    if constexpr (std::is_same_v<R, cover>) return "cover " + std::to_string(r->scale).substr(0, 3);
    else return r->name;
  }
  return "missing " + std::to_string(n);
}

// What every reference of s names, keyed by where it sits (objects by number, covers by their
// scale, which a delete changes neither).
std::map<std::string, std::string> named_by_references(const Scene& s) {
  std::map<std::string, std::string> out;
  const RecordLists& r = s.records;
  for (const grobjekt* g = s.objects.grobjektanf; g; g = g->next)
    out["object " + std::to_string(g->nr) + " cover"] = called(r.cov, g->covernr);
  for (const cover* c = r.cov.anf; c; c = c->next) {
    const std::string at = called(r.cov, c->nr);
    out[at + " texture M"] = called(r.text, static_cast<unsigned long>(c->textM));
    out[at + " texture V"] = called(r.text, static_cast<unsigned long>(c->textV));
    out[at + " pattern M"] = called(r.must, static_cast<unsigned long>(c->mustM));
    out[at + " pattern V"] = called(r.must, static_cast<unsigned long>(c->mustV));
    out[at + " wave"] = called(r.wav, c->wavenr);
    out[at + " 3D texture"] = called(r.text3, c->text3dnr);
  }
  out["sky texture"] = called(r.text, static_cast<unsigned long>(s.backg.himmel.texture));
  out["sky pattern"] = called(r.must, static_cast<unsigned long>(s.backg.himmel.muster));
  out["ground texture"] = called(r.text, static_cast<unsigned long>(s.backg.boden.texture));
  out["ground pattern"] = called(r.must, static_cast<unsigned long>(s.backg.boden.muster));
  return out;
}

struct DeleteCase {
  const char* entry;  // the light and surface menu's entry of the kind
  int kind;
  unsigned long picked;
};

void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.entry << " " << c.picked; }

class ReferenceDelete : public SelectionTest, public ::testing::WithParamInterface<DeleteCase> {};

// Picked in the selection list, "loesch", the question answered, "Speichern": the saved file
// names through every reference what the scene named before the delete, and none where it
// named the deleted record; a deleted cover takes its own references with it.
TEST_P(ReferenceDelete, TheSavedFileNamesWhatTheSceneNamedBefore) {
  const DeleteCase& c = GetParam();
  referring_scene();
  const std::map<std::string, std::string> before = named_by_references(aktuelle_szene);
  std::string deleted;
  switch (c.kind) {
    case 46: deleted = called(aktuelle_szene.records.text, c.picked); break;
    case 47: deleted = called(aktuelle_szene.records.text3, c.picked); break;
    case 48: deleted = called(aktuelle_szene.records.must, c.picked); break;
    case 49: deleted = called(aktuelle_szene.records.wav, c.picked); break;
    default: deleted = called(aktuelle_szene.records.cov, c.picked);
  }
  std::map<std::string, std::string> expected;
  std::size_t uses = 0;
  for (const auto& [where, what] : before) {
    if (where.rfind(deleted + " ", 0) == 0) continue;  // the deleted cover's own references
    uses += what == deleted;
    expected[where] = what == deleted ? "none" : what;
  }
  ASSERT_GT(uses, 0u) << deleted;

  press(c.entry);
  ASSERT_EQ(Objart, c.kind);
  double_click_item(in(WAusDialog, "auslist"), static_cast<int>(c.picked), true);
  press_in(WAusDialog, "loesch");
  ASSERT_EQ(count_open_boxes("verweisfrage"), 1u);
  EXPECT_NE(message_text(velmo_ui_test::open_dialogs("verweisfrage").back())
                .find("noch " + std::to_string(uses) + "-mal verwendet"),
            std::string::npos);
  answer_box("verweisfrage", XmDIALOG_OK_BUTTON);
  press("file.save");

  Scene saved;
  std::vector<ReadDiagnostic> diag;
  read_scene_text(velmo_ui_test::read_file("scene.cad"), &saved, &diag);
  EXPECT_TRUE(diag.empty());
  EXPECT_EQ(named_by_references(saved), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, ReferenceDelete,
    ::testing::Values(DeleteCase{"licht.texture", 46, 1}, DeleteCase{"licht.texture", 46, 2},
                      DeleteCase{"licht.texture3d", 47, 1}, DeleteCase{"licht.texture3d", 47, 2},
                      DeleteCase{"licht.muster", 48, 1}, DeleteCase{"licht.muster", 48, 2},
                      DeleteCase{"licht.wave", 49, 1}, DeleteCase{"licht.wave", 49, 2},
                      DeleteCase{"licht.cover", 50, 1}, DeleteCase{"licht.cover", 50, 2}),
    [](const ::testing::TestParamInfo<DeleteCase>& i) {
      std::string n = std::string(i.param.entry).substr(6) + "_" + std::to_string(i.param.picked);
      return n;
    });

TEST_F(SelectionTest, CancelInTheQuestionKeepsRecordAndReferences) {
  referring_scene();
  const std::map<std::string, std::string> before = named_by_references(aktuelle_szene);
  press("licht.texture");
  double_click_item(in(WAusDialog, "auslist"), 3, true);
  press_in(WAusDialog, "loesch");
  answer_box("verweisfrage", XmDIALOG_CANCEL_BUTTON);
  EXPECT_EQ(aktuelle_szene.records.text.size(), 3u);
  EXPECT_EQ(named_by_references(aktuelle_szene), before);
}

TEST_F(SelectionTest, ARecordNothingUsesGoesWithoutAQuestion) {
  referring_scene();
  float v[21] = {};
  ank_wave("Teich", v);  // wave 4: no cover uses it
  const std::map<std::string, std::string> before = named_by_references(aktuelle_szene);
  press("licht.wave");
  double_click_item(in(WAusDialog, "auslist"), 4, true);
  const size_t questions = count_open_boxes("verweisfrage");
  press_in(WAusDialog, "loesch");
  EXPECT_EQ(count_open_boxes("verweisfrage"), questions);
  EXPECT_EQ(aktuelle_szene.records.wav.size(), 3u);
  EXPECT_EQ(named_by_references(aktuelle_szene), before);
}

// While a dialog shows numbers of the kind in its lists (and would write them back), a record
// of the kind is not deleted: the cover dialog for textures, patterns, waves and 3D textures,
// the background dialog for textures and patterns, an object dialog for covers.
TEST_F(SelectionTest, NoDeleteWhileADialogShowsNumbersOfTheKind) {
  referring_scene();
  struct Case {
    const char* what;
    std::function<void()> open, close;
    const char* entry;
  } cases[] = {
      {"cover dialog, texture", [] { press("licht.cover"); press_in(WAusDialog, "neu"); },
       [] { press_in(WCoverDialog, "cancel"); }, "licht.texture"},
      {"cover dialog, wave", [] { press("licht.cover"); press_in(WAusDialog, "neu"); },
       [] { press_in(WCoverDialog, "cancel"); }, "licht.wave"},
      {"background dialog, pattern", [] { press("licht.background"); }, [] { press_in(WBackgDialog, "ok"); },
       "licht.muster"},
      {"object dialog, cover", [] { press("obj.kugel"); }, [] { press_in(*modeller_dialogs().WObjDialog, "cancel"); },
       "licht.cover"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::map<std::string, std::string> before = named_by_references(aktuelle_szene);
    k.open();
    press(k.entry);
    double_click_item(in(WAusDialog, "auslist"), 1, true);
    hide_open_boxes("verweisoffen");
    const size_t questions = count_open_boxes("verweisfrage");
    press_in(WAusDialog, "loesch");
    EXPECT_EQ(count_open_boxes("verweisoffen"), 1u);
    EXPECT_EQ(count_open_boxes("verweisfrage"), questions);  // not even asked
    EXPECT_EQ(named_by_references(aktuelle_szene), before);
    EXPECT_EQ(aktuelle_szene.records.cov.size(), 3u);
    k.close();
  }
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
