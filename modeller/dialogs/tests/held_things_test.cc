// Dialogs that hold an object or a record while it goes (an open, a delete, a delete and a new one made at its address) write nothing into another one.
#include <unistd.h>

#include <cstdlib>

#include <functional>

#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/tests/rich_scene.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;
using velmo_ui_test::pump;
using velmo_ui_test::remake_at;

namespace {

// How the held thing goes (velmo_ui_test::Gone): an open of the file the scene came from
// (every object and record new, with the old numbers), a delete, or a delete followed by a
// new thing of the same kind made where the freed one lay (same address where the allocator
// gives it back, same number).
using velmo_ui_test::Gone;

class HeldThingsTest : public DialogTest, public ::testing::WithParamInterface<Gone> {
 public:
  // Opens the scene's file again (every object and record new, with the old numbers).
  void reopen() { ASSERT_EQ(open_data(file().c_str()), 1); pump(); }

 protected:
  void SetUp() override {
    DialogTest::SetUp();
    char tmpl[] = "/tmp/velmo_held_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    for (Widget* w : {&WObjDialog, &WTorusDialog, &WLichtDialog, &WTexturDialog}) {
      if (*w) XtUnmanageChild(*w);
      *w = nullptr;
    }
    DialogTest::TearDown();
    const std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  // The fixture scene (sphere 1, block 2 on it, torus 3) with two point lights and two
  // textures, saved to a file and opened from it.
  void load_scene() {
    velmo_ui_test::write_file(file(), velmo_ui_test::kSceneFixture);
    ASSERT_EQ(open_data(file().c_str()), 1);
    for (float x : {1.0f, 2.0f}) ank_lichtquelle(1, 1, 1, 1, x, 0, 0);
    ank_texturen(1, "holz.rp", "holz");
    ank_texturen(1, "stein.rp", "stein");
    ASSERT_EQ(save_data(file().c_str(), 0, 0), 1);
    ASSERT_EQ(open_data(file().c_str()), 1);
    pump();
  }
  std::string scene_text() { return write_scene(aktuelle_szene, WriteSettings{}); }
  std::string file() const { return dir_ + "/scene.cad"; }
  std::string dir_;
};

// A top-level torus made as the torus dialog's Ok makes one.
grobjekt* make_torus() {
  const unsigned long nr =
      ank_grobjekt(TYP_TORUS, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, vector(), vector());
  grobjekt* g = ank_torus(vector(0.9f, 0.9f, 0), 0.1f, 0.05f, vector());
  create_torus(g, 0, nr);
  return g;
}

// Takes the torus (object 3) away in the way the test names.
void torus_goes(Gone how, HeldThingsTest& t) {
  const void* freed = oliste.readobjp(3);
  switch (how) {
    case Gone::by_open: t.reopen(); break;
    case Gone::by_delete: loesche_ank(3); break;
    case Gone::by_delete_and_remake:
      loesche_ank(3);
      // Each try takes the one before away (the first finds none), so that the newcomer
      // has the number 3 wherever it lies.
      EXPECT_EQ(remake_at(freed, [] { loesche_ank(3); return make_torus(); })->nr, 3u);
      break;
  }
  pump();
}

// The torus's geometry dialog (reached through the attribute dialog) and the transform
// dialog both hold the torus; after it went, their Oks write into no object.
TEST_P(HeldThingsTest, ObjectDialogsWriteIntoNoOtherObject) {
  load_scene();
  grobjekt* torus = oliste.readobjp(3);
  ASSERT_NE(torus, nullptr);
  objdialog(WTop, torus, 0, TYP_TORUS, 3);
  pump();
  press(in(WObjDialog, "ok"));
  ASSERT_NE(WTorusDialog, nullptr);
  objaenderdialog(WTop, nullptr, torus);
  pump();
  ASSERT_NE(WObjAenderDialog, nullptr);
  torus_goes(GetParam(), *this);
  const std::string before = scene_text();
  set_text(in(WTorusDialog, "torusr"), "0.7;0.2");
  press(in(WTorusDialog, "ok"));
  set_text(in(WObjAenderDialog, "objaenderversch"), "1;2;3");
  press(in(WObjAenderDialog, "ok"));
  EXPECT_EQ(scene_text(), before);
  EXPECT_EQ(DrawareaData.translation.x, 0.0f) << "the transform dialog held the torus, not the world";
}

// The attribute dialog holds the object it changes up to its own Ok: gone by then, the Ok
// writes no colour anywhere and opens no geometry dialog.
TEST_P(HeldThingsTest, TheAttributeDialogWritesIntoNoOtherObject) {
  load_scene();
  objdialog(WTop, oliste.readobjp(3), 0, TYP_TORUS, 3);
  pump();
  torus_goes(GetParam(), *this);
  const std::string before = scene_text();
  move_scale(in(WObjDialog, "regler1"), 0);
  press(in(WObjDialog, "ok"));
  EXPECT_EQ(scene_text(), before);
  EXPECT_EQ(WTorusDialog, nullptr);
}

// A new object attached to the torus: the torus goes before the geometry dialog's Ok. The
// new object then stands at the top level rather than hang on whatever is number 3 now.
TEST_P(HeldThingsTest, ANewObjectHangsOnNoOtherParent) {
  load_scene();
  objdialog(WTop, nullptr, 3, TYP_TORUS, 1);
  pump();
  press(in(WObjDialog, "ok"));
  ASSERT_NE(WTorusDialog, nullptr);
  torus_goes(GetParam(), *this);
  const std::size_t before = oliste.size();
  press(in(WTorusDialog, "ok"));
  ASSERT_EQ(oliste.size(), before + 1);
  grobjekt* made = nullptr;
  oliste.getlast(&made);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ankettnr, 0u);
  EXPECT_EQ(made->parent, nullptr);
  if (grobjekt* three = oliste.readobjp(3)) {
    EXPECT_EQ(three->ankanf, nullptr);
  }
}

// Takes the second record of a list away in the way the test names; remove(2) removes it,
// make() appends one of the kind and returns it.
template <class R, class Remove, class Make>
void record_goes(Gone how, HeldThingsTest& t, R* second, Remove remove, Make make) {
  const void* freed = second;
  switch (how) {
    case Gone::by_open: t.reopen(); break;
    case Gone::by_delete: EXPECT_TRUE(remove(2)); break;
    case Gone::by_delete_and_remake:
      EXPECT_TRUE(remove(2));
      EXPECT_EQ(remake_at(freed, make)->nr, 2u);
      break;
  }
}

// Change dialogs of a light and a surface record hold the record the selection dialog
// designated; after it went, their Oks say so and write into no record.
TEST_P(HeldThingsTest, RecordDialogsWriteIntoNoOtherRecord) {
  load_scene();
  // The point light: what the selection dialog's "change" does for record 2.
  lichtx = lichtanf->next;
  LichtDialog_init(lichtx->red, lichtx->blue, lichtx->green, lichtx->intensity,
                   lichtx->position.x, lichtx->position.y, lichtx->position.z);
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  record_goes(GetParam(), *this, lichtanf->next, entf_lichtquelle, [] {
    while (lichtanf->next) entf_lichtquelle(2);  // the last try, when it lay elsewhere
    ank_lichtquelle(1, 1, 1, 1, 5, 5, 5);
    return lichtanf->next;
  });
  std::string before = scene_text();
  set_text(in(WLichtDialog, "lichtpos"), "9;9;9");
  press(in(WLichtDialog, "ok"));
  EXPECT_EQ(scene_text(), before);
  EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{"Die Lichtquelle ist nicht mehr da!"});
  hide_open_boxes("errorbox");

  // The image texture, the same way.
  reopen();
  textx = textanf->next;
  TextDialog_init(textx->sicht, textx->bildname, textx->name);
  texturdialog(WTop, RecordDialogMode::change);
  pump();
  record_goes(GetParam(), *this, textanf->next, entf_texturen, [] {
    while (textanf->next) entf_texturen(2);
    ank_texturen(1, "neu.rp", "neu");
    return textanf->next;
  });
  before = scene_text();
  set_text(in(WTexturDialog, "texttn"), "anders");
  press(in(WTexturDialog, "ok"));
  EXPECT_EQ(scene_text(), before);
  EXPECT_EQ(open_box_messages("errorbox").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldThingsTest,
                         ::testing::Values(Gone::by_open, Gone::by_delete,
                                           Gone::by_delete_and_remake),
                         [](const ::testing::TestParamInfo<Gone>& info) {
                           return std::string(label(info.param));
                         });

// Every dialog that changes a thing it holds, opened for one of each kind of the rich scene:
// when the thing has gone by its "ok" (an open of the scene's file, or a delete), the "ok"
// says so in its family's words, once, and the scene stays as it was.
class GoneThingTest : public HeldThingsTest {};

TEST_P(GoneThingTest, AChangeOfAThingThatHasGoneSaysSoAndChangesNothing) {
  velmo_ui_test::write_file(file(), kRichScene);
  const char* const light = "Die Lichtquelle ist nicht mehr da!";
  const char* const spot = "Der Strahler ist nicht mehr da!";
  const char* const area = "Die Flaechenlichtquelle ist nicht mehr da!";
  const char* const entry = "Der Eintrag ist nicht mehr da!";
  const char* const object = "Das Objekt ist nicht mehr da!";
  struct Row {
    const char* what;
    std::function<Widget()> open;  // opens the change, returns the dialog whose button counts
    std::function<void()> remove;  // the delete way of taking the thing away
    const char* button;
    const char* message;
  };
  auto geometry = [](unsigned long nr, int type, Widget* handle) {
    return [nr, type, handle]() -> Widget {
      objdialog(WTop, oliste.readobjp(nr), 0, type, 3);
      pump();
      press_in(WObjDialog, "ok");
      return *handle;
    };
  };
  auto matrix = [](unsigned long nr, int type, Widget* first, Widget* matrix_shell) {
    return [nr, type, first, matrix_shell]() -> Widget {
      objdialog(WTop, oliste.readobjp(nr), 0, type, 3);
      pump();
      press_in(WObjDialog, "ok");
      press_in(*first, "ok");
      return *matrix_shell;
    };
  };
  auto record = [](int menu_id, Widget* handle) {
    return [menu_id, handle]() -> Widget {
      int id = menu_id;
      CBLicht(nullptr, &id, nullptr);
      pump();
      double_click_item(in(WAusDialog, "auslist"), 1, true);  // record 1
      press_in(WAusDialog, "aender");
      return *handle;
    };
  };
  auto delete_object = [](unsigned long nr) { return [nr] { loesche_ank(nr); }; };
  const Row rows[] = {
      {"attribute dialog", [] { objdialog(WTop, oliste.readobjp(4), 0, TYP_TORUS, 3); pump(); return WObjDialog; },
       delete_object(4), "ok", object},
      {"sphere", geometry(1, TYP_SPHERE, &WSphereDialog), delete_object(1), "ok", object},
      {"ellipsoid", geometry(2, TYP_ELIPSOID, &WElipsoidDialog), delete_object(2), "ok", object},
      {"cone", geometry(3, TYP_ZYLINDER, &WZylinderDialog), delete_object(3), "ok", object},
      {"torus", geometry(4, TYP_TORUS, &WTorusDialog), delete_object(4), "ok", object},
      {"block", geometry(5, TYP_BLOCK, &WBlockDialog), delete_object(5), "ok", object},
      {"polygon", geometry(7, TYP_POLYGON, &WPolygonDialog), delete_object(7), "ok", object},
      {"height field", matrix(6, TYP_YBUFFER, &WYBufferDialog, &WMatrixDialog), delete_object(6), "ok", object},
      {"NURBS", matrix(9, TYP_NURBS, &WNurbsDialog, &WNurbsMatrixDialog), delete_object(9), "ok", object},
      {"Bezier", matrix(10, TYP_BEZIER, &WBezierDialog, &WBezierMatrixDialog), delete_object(10), "ok", object},
      {"transform, ok", [] { objaenderdialog(WTop, nullptr, oliste.readobjp(5)); pump(); return WObjAenderDialog; },
       delete_object(5), "ok", object},
      {"transform, set", [] { objaenderdialog(WTop, nullptr, oliste.readobjp(5)); pump(); return WObjAenderDialog; },
       delete_object(5), "set", object},
      {"point light", record(40, &WLichtDialog), [] { entf_lichtquelle(1); }, "ok", light},
      {"spotlight", record(42, &WStrahlerDialog), [] { entf_strahler(1); }, "ok", spot},
      {"light polygon", record(43, &WLichtPolygonDialog), [] { entf_lichtpoly(1); }, "ok", area},
      {"texture", record(46, &WTexturDialog), [] { entf_texturen(1); }, "ok", entry},
      {"3D texture", record(47, &WText3dDialog), [] { entf_text3d(1); }, "ok", entry},
      {"pattern", record(48, &WMusterDialog), [] { entf_muster(1); }, "ok", entry},
      {"wave", record(49, &WWaveDialog), [] { entf_wave(1); }, "ok", entry},
      {"cover", record(50, &WCoverDialog), [] { entf_cover(1); }, "ok", entry},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    reopen();
    hide_open_boxes("errorbox");
    Widget dialog = r.open();
    ASSERT_NE(dialog, nullptr);
    if (GetParam() == Gone::by_open) {
      reopen();
    } else {
      r.remove();
      pump();
    }
    const std::string before = scene_text();
    press_in(dialog, r.button);
    EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{r.message});
    EXPECT_EQ(scene_text(), before);
    // Whatever is still open of the change goes ("set" keeps the transform dialog open).
    if (WObjAenderDialog) press_in(WObjAenderDialog, "cancel");
    if (WObjDialog) velmo::test::send_wm_delete(WObjDialog);
    pump();
    hide_open_boxes("errorbox");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, GoneThingTest, ::testing::Values(Gone::by_open, Gone::by_delete),
                         [](const ::testing::TestParamInfo<Gone>& info) {
                           return std::string(label(info.param));
                         });

}  // namespace
