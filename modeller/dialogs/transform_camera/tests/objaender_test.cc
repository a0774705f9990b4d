// The object transform dialog in-process: opening for an object or the world, sliders, set/ok/cancel, field errors.
#include <Xm/Scale.h>

#include <cmath>
#include <fstream>

#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/scene_file.h"
#include "modeller/view/picking.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

// The open transform dialog's fields (null while it is closed).
const ObjAenderDialogState* open_state() {
  return dialog_state<ObjAenderDialogState>(WObjAenderDialog);
}
Widget versch_field() { return open_state() ? open_state()->WVersch : nullptr; }
Widget scal_field() { return open_state() ? open_state()->WScal : nullptr; }
Widget referenz_field() { return open_state() ? open_state()->WReferenz : nullptr; }

// A red sphere (object 1), a block attached to it (object 2) and a top-level torus
// (object 3), in the modeller's scene file form.
const char* const kScene =
    "sphere\n1 0\n0.000000 0.000000 0.000000\n"
    "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 0.0000 0.0000 0.5000 0.0000 0.0000\n0\n"
    "block\n2 1\n0.000000 0.000000 0.000000\n"
    "0.0000 1.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.6000 0.6000 0.0000\n0.8000 0.6000 0.0000\n0.8000 0.8000 0.0000\n0.6000 0.8000 0.0000\n"
    "0.6000 0.6000 0.2000\n0.8000 0.6000 0.2000\n0.8000 0.8000 0.2000\n0.6000 0.8000 0.2000\n0\n"
    "torus\n3 0\n0.000000 0.000000 0.000000\n"
    "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 -0.6000 0.0000 0.3000 0.1000 0.0000 0.0000 0.0000\n0\n";

class ObjAenderTest : public DialogTest {
 protected:
  void load_scene() {
    char tmpl[] = "/tmp/velmo_db_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    const std::string file = dir_ + "/scene.cad";
    std::ofstream(file) << kScene;
    ASSERT_EQ(open_data(file.c_str()), 1);
    pump();
  }
  void TearDown() override {
    DialogTest::TearDown();
    if (!dir_.empty()) {
      unlink((dir_ + "/scene.cad").c_str());
      rmdir(dir_.c_str());
    }
  }
  // Opens the dialog for object nr as the transform mode does after a pick.
  grobjekt* open_for(unsigned long nr) {
    grobjekt* g = oliste.readobjp(nr);
    EXPECT_NE(g, nullptr);
    if (!g) return nullptr;
    view3d::PickPath path;
    if (g->parent) path.push_back({g->parent->structure, 1, static_cast<long>(g->parent->nr)});
    path.push_back({g->structure, 1, static_cast<long>(g->nr)});
    modeller_dialogs().objaenderdialog(WTop, &path, g);
    pump();
    return g;
  }
  Widget field(const char* which) {
    if (std::string(which) == "versch") return versch_field();
    if (std::string(which) == "scal") return scal_field();
    return referenz_field();
  }
  std::string dir_;
};

void expect_near(view3d::Vec3d a, view3d::Vec3d b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

void open_world() {
  int id = 25;  // edit menu: world settings
  CBEdit(nullptr, &id, nullptr);
  pump();
}

TEST_F(ObjAenderTest, WorldSettingsFromTheEditMenuGoIntoTheWorldTransform) {
  open_world();
  ASSERT_NE(WObjAenderDialog, nullptr);
  Widget shell = WObjAenderDialog;
  Widget ok = in(shell, "ok");
  EXPECT_TRUE(is_shown(shell));
  EXPECT_EQ(velmo::test::get_text(versch_field()), "0.00;0.00;0.00");
  EXPECT_EQ(velmo::test::get_text(scal_field()), "1.00");
  EXPECT_EQ(velmo::test::get_text(referenz_field()), "0.00;0.00;0.00");
  set_text(versch_field(), "1;2;3");
  set_text(scal_field(), "2");
  set_text(referenz_field(), "1;0;0");
  press(ok);
  EXPECT_EQ(WObjAenderDialog, nullptr);
  EXPECT_FLOAT_EQ(DrawareaData.scale, 2.0f);
  EXPECT_FLOAT_EQ(DrawareaData.translation.y, 2.0f);
  EXPECT_FLOAT_EQ(DrawareaData.fixpunkt.x, 1.0f);
  // As the scene file means it: scaled by 2 about the origin, turned about (1, 0, 0) (no
  // angle here), moved by (1, 2, 3): (2, 0, 0) -> (4, 0, 0) -> (5, 2, 3).
  expect_near(transformed(root_struct, {2, 0, 0}), {5, 2, 3});
  EXPECT_FALSE(is_shown(shell));
}

// The torus ring at (0.3, -0.6, 0) in the 500 x 500 view (window +-1.025), a few pixels
// up and right, since the hit box lies below and left of the click.
constexpr int kTorusX = 326, kTorusY = 394;

TEST_F(ObjAenderTest, TransformModeOpensTheDialogForThePickedObject) {
  load_scene();
  int id = 23;  // edit menu: transform mode
  CBEdit(nullptr, &id, nullptr);
  ASSERT_TRUE(velmo::test::queue_button_press(pDisplay, XtWindow(WGdrawarea), kTorusX, kTorusY));
  id = 34;  // object menu: torus
  CBObj(nullptr, &id, nullptr);
  pump();
  ASSERT_NE(WObjAenderDialog, nullptr);
  grobjekt* torus = oliste.readobjp(3);
  set_text(versch_field(), "0.5;0;0");
  press(in(WObjAenderDialog, "ok"));
  EXPECT_FLOAT_EQ(torus->translation.x, 0.5f);
  expect_near(transformed(torus->structure, {0.3, -0.6, 0}), {0.8, -0.6, 0});
  EXPECT_FLOAT_EQ(oliste.readobjp(1)->translation.x, 0.0f);
}

TEST_F(ObjAenderTest, SetChangesOnlyThePickedObjectAndItsOwnStructure) {
  load_scene();
  grobjekt* block = open_for(2);
  ASSERT_NE(block, nullptr);
  grobjekt* sphere = oliste.readobjp(1);
  set_text(versch_field(), "@1;0;0");  // the "@" changes nothing here
  press(in(WObjAenderDialog, "set"));
  ASSERT_NE(WObjAenderDialog, nullptr);  // "set" keeps the dialog open
  EXPECT_FLOAT_EQ(block->translation.x, 1.0f);
  EXPECT_FLOAT_EQ(block->translation.y, 0.0f);
  expect_near(transformed(block->structure, {0.6, 0.6, 0}), {1.6, 0.6, 0});
  // The parent and the other object are not moved.
  EXPECT_FLOAT_EQ(sphere->translation.x, 0.0f);
  expect_near(transformed(sphere->structure, {0.5, 0, 0}), {0.5, 0, 0});
  // The pick's yellow echo is replaced by the normal colour.
  const auto* c = std::get_if<view3d::SurfaceColour>(element_after_label(block->structure, 1));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->colour, normal_color);
  // A second "set" with the same fields leaves the object where the first put it.
  press(in(WObjAenderDialog, "set"));
  EXPECT_FLOAT_EQ(block->translation.x, 1.0f);
  expect_near(transformed(block->structure, {0.6, 0.6, 0}), {1.6, 0.6, 0});
}

TEST_F(ObjAenderTest, SliderTurnsTheViewAtOnceAndCancelPutsTheOpeningBack) {
  load_scene();
  grobjekt* torus = open_for(3);
  ASSERT_NE(torus, nullptr);
  Widget z = in(WObjAenderDialog, "objaenderr3");
  ASSERT_NE(z, nullptr);
  XmScaleCallbackStruct cb{};
  cb.reason = XmCR_VALUE_CHANGED;
  cb.value = 157;  // 1.57 radians
  XtCallCallbacks(z, XmNvalueChangedCallback, &cb);
  pump();
  EXPECT_FLOAT_EQ(ObjAenderDialog.anglez, 1.57f);
  // Shown at once: (1, 0, 0) turned about z by 1.57 rad.
  expect_near(transformed(torus->structure, {1, 0, 0}), {std::cos(1.57), std::sin(1.57), 0});
  // ... but the object itself keeps its angle until "set" or "ok".
  EXPECT_FLOAT_EQ(torus->angles.z, 0.0f);
  press(in(WObjAenderDialog, "cancel"));
  EXPECT_EQ(WObjAenderDialog, nullptr);
  EXPECT_FLOAT_EQ(ObjAenderDialog.anglez, 0.0f);
  expect_near(transformed(torus->structure, {1, 0, 0}), {1, 0, 0});
}

TEST_F(ObjAenderTest, CancelAfterSetPutsTheObjectBackAsWell) {
  load_scene();
  grobjekt* torus = open_for(3);
  ASSERT_NE(torus, nullptr);
  set_text(versch_field(), "0;1;0");
  set_text(scal_field(), "3");
  press(in(WObjAenderDialog, "set"));
  EXPECT_FLOAT_EQ(torus->translation.y, 1.0f);
  EXPECT_FLOAT_EQ(torus->scale, 3.0f);
  press(in(WObjAenderDialog, "cancel"));
  // Object and picture agree again: both as at the opening.
  EXPECT_FLOAT_EQ(torus->translation.y, 0.0f);
  EXPECT_FLOAT_EQ(torus->scale, 1.0f);
  expect_near(transformed(torus->structure, {0.3, -0.6, 0}), {0.3, -0.6, 0});
}

TEST_F(ObjAenderTest, SliderPositionsAndTheRightEnd) {
  load_scene();
  grobjekt* g = oliste.readobjp(1);
  g->angles = vector(6.2831855f, 1.0f, 0.014f);  // as the button bar leaves a full turn
  open_for(1);
  int x = -1, y = -1, z = -1, max = 0;
  XtVaGetValues(in(WObjAenderDialog, "objaenderr1"), XmNvalue, &x, XmNmaximum, &max, nullptr);
  XtVaGetValues(in(WObjAenderDialog, "objaenderr2"), XmNvalue, &y, nullptr);
  XtVaGetValues(in(WObjAenderDialog, "objaenderr3"), XmNvalue, &z, nullptr);
  EXPECT_EQ(max, 628);
  EXPECT_EQ(x, 628);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(z, 1);
  XmScaleCallbackStruct cb{};
  cb.value = 628;
  XtCallCallbacks(in(WObjAenderDialog, "objaenderr1"), XmNvalueChangedCallback, &cb);
  EXPECT_FLOAT_EQ(ObjAenderDialog.anglex, 6.28f);
}

TEST_F(ObjAenderTest, ZeroScaleShowsOneAndCancelRestoresIt) {
  load_scene();
  grobjekt* g = oliste.readobjp(1);
  g->scale = 0.0f;
  open_for(1);
  EXPECT_EQ(velmo::test::get_text(scal_field()), "1.00");
  XmScaleCallbackStruct cb{};
  cb.value = 0;
  XtCallCallbacks(in(WObjAenderDialog, "objaenderr1"), XmNvalueChangedCallback, &cb);
  expect_near(transformed(g->structure, {0.5, 0, 0}), {0.5, 0, 0});  // shown with scale 1
  press(in(WObjAenderDialog, "cancel"));
  EXPECT_FLOAT_EQ(ObjAenderDialog.scale, 0.0f);
  expect_near(transformed(g->structure, {0.5, 0, 0}), {0, 0, 0});  // scale 0 again
  EXPECT_FLOAT_EQ(g->scale, 0.0f);
}

TEST_F(ObjAenderTest, BadFieldsAreRefusedAndChangeNothing) {
  struct Case {
    const char* versch;
    const char* scal;
    const char* referenz;
    const char* message;  // the dialog's own error box, null for none
    float scale_after;
    const char* parser = nullptr;  // the parser's message, the cause, on the box's first line
  } cases[] = {
      {"1;2", "2", "0;0;0", "Verschiebevektor liefert eine ungueltige Zahl!", 1.0f, "Parsing: Der Ausdruck ist zu lang!"},
      {"1;2;3;4", "2", "0;0;0", "Verschiebevektor liefert eine ungueltige Zahl!", 1.0f, "Parsing: Der Ausdruck ist zu lang!"},
      {"1e30*1e30;0;0", "2", "0;0;0", "Verschiebevektor liefert eine ungueltige Zahl!", 1.0f,
       "Parsing: Kein Mathematisch richtiger Ausdruck!"},
      {"0;0;0", "2", "a;b", "Referenzpunkt liefert eine ungueltige Zahl!", 1.0f, "Parsing: Der Ausdruck ist zu lang!"},
      {"0;0;0", "2", "", "Referenzpunkt liefert eine ungueltige Zahl!", 1.0f, "Parsing: Der Ausdruck ist zu lang!"},
      // An expression the parser reports faulty is refused, not taken with its stand-in value.
      {"1/0;0;0", "2", "0;0;0", "Verschiebevektor liefert eine ungueltige Zahl!", 1.0f,
       "Parsing: Division durch Null!"},
      {"0;0;0", "2", "1;(2;3", "Referenzpunkt liefert eine ungueltige Zahl!", 1.0f,
       "Parsing: Kein Mathematisch richtiger Ausdruck!"},
      // A scale that is no finite number leaves the previous one; the rest is taken.
      {"0;0;0", "nan", "0;0;0", nullptr, 1.0f},
      {"0;0;0", "inf", "0;0;0", nullptr, 1.0f},
      {"0;0;0", "Hallo", "0;0;0", nullptr, 1.0f},
  };
  load_scene();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.versch) + " | " + c.scal + " | " + c.referenz);
    grobjekt* g = open_for(1);
    ASSERT_NE(g, nullptr);
    set_text(versch_field(), c.versch);
    set_text(scal_field(), c.scal);
    set_text(referenz_field(), c.referenz);
    press(in(WObjAenderDialog, "ok"));
    const std::vector<std::string> boxes = open_box_messages("errorbox");
    if (c.message) {
      EXPECT_EQ(boxes, std::vector<std::string>{std::string(c.parser) + "\n" + c.message});
      EXPECT_FLOAT_EQ(g->scale, 1.0f);
      // A refused field keeps the dialog open for mending; cancel then closes it.
      ASSERT_NE(WObjAenderDialog, nullptr);
      press(in(WObjAenderDialog, "cancel"));
      EXPECT_EQ(WObjAenderDialog, nullptr);
    } else {
      EXPECT_EQ(WObjAenderDialog, nullptr);
      EXPECT_TRUE(boxes.empty()) << boxes.front();
      EXPECT_FLOAT_EQ(g->scale, c.scale_after);
      EXPECT_TRUE(std::isfinite(g->scale));
    }
    EXPECT_FLOAT_EQ(g->translation.x, 0.0f);
    EXPECT_FLOAT_EQ(g->fixpunkt.x, 0.0f);
    hide_open_boxes("errorbox");
  }
}

TEST_F(ObjAenderTest, OpensOnlyOnceAndHelpOnlyOnce) {
  open_world();
  Widget first = WObjAenderDialog;
  ASSERT_NE(first, nullptr);
  open_world();
  EXPECT_EQ(WObjAenderDialog, first);
  EXPECT_EQ(open_box_messages("nureinmal").size(), 1u);
  press(in(WObjAenderDialog, "help"));
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_EQ(help_text(), "Aenderung des Objektes.");
  press(in(WObjAenderDialog, "help"));
  EXPECT_EQ(open_box_messages("helpnureinmal").size(), 1u);
}

TEST_F(ObjAenderTest, AnObjectDeletedWhileTheDialogIsOpenIsNotTouched) {
  load_scene();
  grobjekt* g = open_for(3);
  ASSERT_NE(g, nullptr);
  loesche_ank(3);
  pump();
  set_text(versch_field(), "1;1;1");
  press(in(WObjAenderDialog, "set"));
  XmScaleCallbackStruct cb{};
  cb.value = 10;
  XtCallCallbacks(in(WObjAenderDialog, "objaenderr1"), XmNvalueChangedCallback, &cb);
  press(in(WObjAenderDialog, "cancel"));
  EXPECT_EQ(WObjAenderDialog, nullptr);
  EXPECT_EQ(oliste.readobjp(3), nullptr);
  // The other objects are where they were.
  expect_near(transformed(oliste.readobjp(1)->structure, {0.5, 0, 0}), {0.5, 0, 0});
}

// A close through the window manager acts as "cancel": the opening's transform is shown
// again and the dialog can be opened once more.
TEST_F(ObjAenderTest, WindowManagerCloseActsAsCancel) {
  load_scene();
  grobjekt* torus = open_for(3);
  ASSERT_NE(torus, nullptr);
  Widget shell = WObjAenderDialog;
  XmScaleCallbackStruct cb{};
  cb.reason = XmCR_VALUE_CHANGED;
  cb.value = 157;
  XtCallCallbacks(in(shell, "objaenderr3"), XmNvalueChangedCallback, &cb);
  pump();
  ASSERT_TRUE(velmo::test::send_wm_delete(shell));
  pump();
  EXPECT_EQ(WObjAenderDialog, nullptr);
  EXPECT_FLOAT_EQ(torus->angles.z, 0.0f);
  expect_near(transformed(torus->structure, {1, 0, 0}), {1, 0, 0});
  open_world();
  EXPECT_NE(WObjAenderDialog, nullptr);
  EXPECT_TRUE(open_box_messages("nureinmal").empty());
}

}  // namespace
