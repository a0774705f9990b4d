// The button bar, picking from the menus (echo, type filters, attach, delete with its question) in-process.
#include "modeller/ui/tests/velmo_fixture.h"

#include <Xm/MessageB.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cmath>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/state.h"
#include "modeller/ui/dialog_hooks.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

// Pixel positions in the 500 x 500 view of points on the view plane (z = 0):
// the window +-1.025 maps x to (x + 1.025) / 2.05 * 500 and y to the row
// (1.025 - y) / 2.05 * 500. The hit box lies below and left of the click, so
// the clicks are put a few pixels above and right of the point.
constexpr int kSphereX = 253, kSphereY = 247;   // the sphere's centre (0, 0, 0)
constexpr int kTorusX = 326, kTorusY = 394;     // its ring at (0.3, -0.6, 0)
constexpr int kEmptyX = 60, kEmptyY = 250;      // beside every object (-0.8, 0, 0)

class ButtonBarTest : public VelmoTest {
 protected:

  void axis(const char* name) {
    Widget t = widget(std::string("drawradio.") + name);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(velmo::test::set_toggle(t, true));
    pump();
  }
  // Queues a left click into the view; the next pick takes it.
  void click(int x, int y, unsigned button = 1) {
    ASSERT_TRUE(velmo::test::queue_button_press(pDisplay, XtWindow(WGdrawarea), x, y, button));
  }
  void load_fixture() {
    write_file("scene.cad", kSceneFixture);
    ASSERT_EQ(open_data("scene.cad"), 1);
    ASSERT_EQ(oliste.size(), 3u);
    pump();
  }
  grobjekt* object(unsigned long nr) { return oliste.readobjp(nr); }
};

// Where the transform after label 2 of structure s takes the origin.
view3d::Vec4d moved_origin(unsigned long s) {
  view3d::Structures& st = structure_store();
  for (long i = 1; i < st.size(s); ++i) {
    const auto* l = std::get_if<view3d::Label>(st.at(s, i));
    if (l && l->value == 2) {
      const auto* t = std::get_if<view3d::LocalTransform>(st.at(s, i + 1));
      if (t) return view3d::apply(t->matrix, view3d::Vec3d{0, 0, 0});
    }
  }
  return {NAN, NAN, NAN, NAN};
}

// The surface colour after label 1 of structure s.
view3d::Colour display_colour(unsigned long s) {
  view3d::Structures& st = structure_store();
  for (long i = 1; i < st.size(s); ++i) {
    const auto* l = std::get_if<view3d::Label>(st.at(s, i));
    if (l && l->value == 1) {
      const auto* c = std::get_if<view3d::SurfaceColour>(st.at(s, i + 1));
      if (c) return c->colour;
    }
  }
  return {-1, -1, -1};
}

TEST_F(ButtonBarTest, AngleWrapRulesOfTheWorld) {
  struct Case {
    const char* axis;
    float start;
    float step;
    const char* button;
    float expected;
  } cases[] = {
      {"xw", 6.2f, 0.1f, "[ + ]", 0.0f},               // 6.3 > 2 pi: back to 0
      {"xw", 6.1f, 0.1f, "[ + ]", 6.1f + 0.1f},        // 6.2 stays
      {"zw", 0.0f, 0.1f, "[ - ]", 6.2831855f},         // -0.1: a full turn
      {"yw", 0.0f, 0.0005f, "[ - ]", 0.0f - 0.0005f},  // -0.0005 is not below -0.001
      {"yw", 1.0f, 0.25f, "[ - ]", 0.75f},
  };
  for (const Case& c : cases) {
    axis(c.axis);
    DrawareaData.angles = vector(0, 0, 0);
    DrawareaData.step = c.step;
    float* angle = c.axis[0] == 'x' ? &DrawareaData.angles.x
                   : c.axis[0] == 'y' ? &DrawareaData.angles.y
                                      : &DrawareaData.angles.z;
    *angle = c.start;
    press(std::string("wrrow.") + c.button);
    EXPECT_FLOAT_EQ(*angle, c.expected) << c.axis << " " << c.start << " " << c.button;
  }
}

TEST_F(ButtonBarTest, TogglesOnlyChooseTheAxisButMarkTheSceneChanged) {
  axis("s");
  EXPECT_EQ(DrawareaData.axis, 106);
  EXPECT_EQ(gespeichert, 0);
  axis("y");
  EXPECT_EQ(DrawareaData.axis, 101);
  EXPECT_FALSE(XmToggleButtonGetState(widget("drawradio.s")));
}

TEST_F(ButtonBarTest, WorldStepsAreWrittenIntoTheRootStructure) {
  axis("y");
  press("wrrow.[ + ]");
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(DrawareaData.translation.y, 0.2f);
  view3d::Vec4d o = moved_origin(root_struct);
  EXPECT_NEAR(o.x, 0.0, 1e-6);
  EXPECT_NEAR(o.y, 0.2, 1e-6);
  axis("s");
  press("wrrow.[ - ]");
  EXPECT_FLOAT_EQ(DrawareaData.scale, 0.9f);
  // The scale is taken about the origin and the translation applied after
  // it, so the origin still goes to y = 0.2.
  o = moved_origin(root_struct);
  EXPECT_NEAR(o.y, 0.2, 1e-6);
}

TEST_F(ButtonBarTest, PickedObjectIsTransformedAloneAndShownYellow) {
  load_fixture();
  click(kSphereX, kSphereY);
  press("wrrow.pick");
  grobjekt* sphere = object(1);
  ASSERT_EQ(buttonbar_object(), sphere);
  view3d::Colour c = display_colour(sphere->structure);
  EXPECT_EQ(c.r, 1.0);
  EXPECT_EQ(c.g, 1.0);
  EXPECT_EQ(c.b, 0.0) << "echo yellow";
  axis("x");
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(sphere->translation.x, 0.1f);
  EXPECT_NEAR(moved_origin(sphere->structure).x, 0.1, 1e-6);
  EXPECT_EQ(DrawareaData.translation.x, 0.0f) << "the world stays";
  EXPECT_NEAR(moved_origin(root_struct).x, 0.0, 1e-6);

  // A click beside every object returns to the world.
  click(kEmptyX, kEmptyY);
  press("wrrow.pick");
  EXPECT_EQ(buttonbar_object(), nullptr);
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(DrawareaData.translation.x, 0.1f);
  EXPECT_FLOAT_EQ(sphere->translation.x, 0.1f);
}

TEST_F(ButtonBarTest, TorusScaleGoesIntoItsRadii) {
  load_fixture();
  click(kTorusX, kTorusY);
  press("wrrow.pick");
  grobjekt* t = object(3);
  ASSERT_EQ(buttonbar_object(), t);
  axis("s");
  press("wrrow.[ + ]");
  EXPECT_EQ(t->scale, 1.0f);
  EXPECT_FLOAT_EQ(t->as_torus()->R, 0.3f * 1.1f);
  EXPECT_FLOAT_EQ(t->as_torus()->r, 0.1f * 1.1f);
  EXPECT_EQ(Transformstruct.scale, 1.0f);
}

// The quick load, answering "Nein" when it asks about a changed scene: the changes are given
// up.
void quick_load_discarding() {
  press("qbox.qload");
  for (Widget q : open_dialogs("oeffnenfrage")) {
    ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q, XmDIALOG_CANCEL_BUTTON)));
    pump();
  }
}

TEST_F(ButtonBarTest, AfterAnOpenTheBarEditsTheWorld) {
  load_fixture();
  click(kSphereX, kSphereY);
  press("wrrow.pick");
  ASSERT_NE(buttonbar_object(), nullptr);
  quick_load_discarding();  // the same file again: every object is new
  axis("x");
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(DrawareaData.translation.x, 0.1f);
  EXPECT_EQ(object(1)->translation.x, 0.0f);
}

TEST_F(ButtonBarTest, ChangeModePicksOnlyTheWantedType) {
  load_fixture();
  static std::vector<std::pair<unsigned long, int>> opened;
  opened.clear();
  ModellerDialogs d;
  d.objdialog = [](Widget, grobjekt* g, unsigned long parent, int type, int mode) {
    opened.push_back({g ? g->nr : 1000 + parent, type * 10 + mode});
  };
  set_modeller_dialogs(d);
  press("edit.aender");
  click(kSphereX, kSphereY);
  press("obj.torus");  // a click on the sphere does nothing
  EXPECT_TRUE(opened.empty());
  click(kTorusX, kTorusY);
  press("obj.torus");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], (std::pair<unsigned long, int>{3, 113}));

  // Attach mode: any object is the parent; the new object gets the entry's type.
  press("edit.anhae");
  click(kSphereX, kSphereY);
  press("qbox.qblock");
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1], (std::pair<unsigned long, int>{1001, 121}));
  // Button 3 ends the pick without a result.
  click(kSphereX, kSphereY, 3);
  press("qbox.qkugel");
  EXPECT_EQ(opened.size(), 2u);
  set_modeller_dialogs(ModellerDialogs{});
}

TEST_F(ButtonBarTest, DeleteAsksAndRemovesTheWholeAttachmentTree) {
  load_fixture();
  press("edit.loeschen");
  // Pick the block, which hangs on the sphere: after "Ja" both are gone.
  click(423, 77);  // the block's face z = 0 at (0.7, 0.7) lies at pixel (420.7, 79.3)
  press("obj.block");
  std::vector<Widget> q = open_dialogs("question");
  ASSERT_EQ(q.size(), 1u) << "the block was not picked";
  EXPECT_EQ(message_of(q[0]), "Wirklich loeschen?");
  EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)), "Ja");
  EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_CANCEL_BUTTON)), "Nein");
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(q[0], XmDIALOG_HELP_BUTTON)));
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)));
  pump();
  ASSERT_EQ(oliste.size(), 1u);
  EXPECT_EQ(oliste.readfirst()->typ, 11);
  // The root executes only the torus now: label 103 and its structure.
  view3d::Structures& st = structure_store();
  EXPECT_EQ(st.size(root_struct), 19);
}

// The torus a holder keeps goes (velmo_ui_test::Gone): by an open of the same file (every
// object new, the torus again number 3, perhaps at the old address), a confirmed delete, or
// a delete followed by a new object made at the freed address (number 3 again).

class HeldTorusTest : public ButtonBarTest, public ::testing::WithParamInterface<Gone> {
 protected:
  // Answers the question box q with "Ja".
  void yes(Widget q) {
    ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q, XmDIALOG_OK_BUTTON)));
    pump();
  }
  // Opens a delete question on the torus and returns it.
  Widget ask_about_torus() {
    const std::vector<Widget> before = open_dialogs("question");
    press("edit.loeschen");
    click(kTorusX, kTorusY);
    press("obj.torus");
    for (Widget q : open_dialogs("question"))
      if (std::find(before.begin(), before.end(), q) == before.end()) return q;
    ADD_FAILURE() << "no question about the torus";
    return nullptr;
  }
};

// The button bar and a delete question both hold the torus; it goes; then the bar's
// "[ + ]" and the question's "Ja" write into nothing but the world.
TEST_P(HeldTorusTest, NoHolderWritesIntoAnotherObject) {
  load_fixture();
  click(kTorusX, kTorusY);
  press("wrrow.pick");
  ASSERT_EQ(buttonbar_object(), object(3));
  Widget held_question = ask_about_torus();
  ASSERT_NE(held_question, nullptr);
  const void* freed = object(3);
  switch (GetParam()) {
    case Gone::by_open:
      quick_load_discarding();
      break;
    case Gone::by_delete:
      yes(ask_about_torus());
      break;
    case Gone::by_delete_and_remake:
      yes(ask_about_torus());
      ASSERT_EQ(oliste.size(), 2u);
      // Each try takes the one before away (the first finds none): the torus's number, too.
      EXPECT_EQ(remake_at(freed, [] { loesche_ank(3); return make_sphere(); })->nr, 3u);
      break;
  }
  ASSERT_NE(oliste.size(), 0u);
  const std::string before = write_scene(aktuelle_szene, WriteSettings{});
  const std::size_t count = oliste.size();
  axis("x");
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(DrawareaData.translation.x, 0.1f) << "the bar is back on the world";
  yes(held_question);
  EXPECT_EQ(oliste.size(), count) << "the question was about the torus that went";
  EXPECT_EQ(write_scene(aktuelle_szene, WriteSettings{}), before);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeldTorusTest,
                         ::testing::Values(Gone::by_open, Gone::by_delete,
                                           Gone::by_delete_and_remake),
                         [](const ::testing::TestParamInfo<Gone>& info) {
                           return std::string(label(info.param));
                         });

TEST_F(ButtonBarTest, StaleDeleteQuestionDeletesNothing) {
  load_fixture();
  press("edit.loeschen");
  click(kTorusX, kTorusY);
  press("obj.torus");
  click(kTorusX, kTorusY);
  press("obj.torus");
  std::vector<Widget> q = open_dialogs("question");
  ASSERT_EQ(q.size(), 2u);
  // The first "Ja" deletes the torus; the second question's object is gone.
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)));
  pump();
  ASSERT_EQ(oliste.size(), 2u);
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[1], XmDIALOG_OK_BUTTON)));
  pump();
  EXPECT_EQ(oliste.size(), 2u);

  // "Nein" keeps the object.
  click(kSphereX, kSphereY);
  press("obj.kugel");
  q = open_dialogs("question");
  ASSERT_EQ(q.size(), 1u);
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], XmDIALOG_CANCEL_BUTTON)));
  pump();
  EXPECT_EQ(oliste.size(), 2u);
}

TEST_F(ButtonBarTest, DeleteQuestionOfAnEarlierSceneDeletesNothing) {
  load_fixture();
  press("edit.loeschen");
  click(kTorusX, kTorusY);
  press("obj.torus");
  std::vector<Widget> q = open_dialogs("question");
  ASSERT_EQ(q.size(), 1u);
  // The same file twice more: a new scene whose torus has the same number
  // (and, should the second read take the memory the first scene gave back,
  // the same address).
  quick_load_discarding();
  quick_load_discarding();
  ASSERT_EQ(oliste.size(), 3u);
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)));
  pump();
  EXPECT_EQ(oliste.size(), 3u) << "the question was about the old scene's torus";
  EXPECT_NE(object(3), nullptr);
}

TEST_F(ButtonBarTest, AfterAConfirmedDeleteTheBarEditsTheWorld) {
  load_fixture();
  click(kTorusX, kTorusY);
  press("wrrow.pick");
  ASSERT_EQ(buttonbar_object(), object(3));
  press("edit.loeschen");
  click(kTorusX, kTorusY);
  press("obj.torus");
  std::vector<Widget> q = open_dialogs("question");
  ASSERT_EQ(q.size(), 1u);
  ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)));
  pump();
  axis("z");
  press("wrrow.[ + ]");
  EXPECT_FLOAT_EQ(DrawareaData.translation.z, 0.1f);
}

}  // namespace
