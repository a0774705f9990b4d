// Dialogs that hold an object or a record while it goes (an open, a delete, a delete and a new one made at its address) write nothing into another one.
#include <unistd.h>

#include <cstdlib>

#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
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

}  // namespace
