// The point light dialog in the running modeller: new and changed lights, the position field, cancel, help, markers.
#include "modeller/dialogs/lights/tests/lights_fixture.h"

#include <cfloat>

#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/view/lights.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::lights;

namespace {

class PointLightTest : public LightsTest {};

Widget field() { return in(WLichtDialog, "lichtpos"); }
Widget w(const char* name) { return in(WLichtDialog, name); }
void press_(const char* name) { press_in(WLichtDialog, name); }

// Opens the dialog as the selection dialog does for a new light.
void open_new() {
  LichtDialog_init(1, 1, 1, 10.0f, 1, 1, 0);
  lichtdialog(WTop, RecordDialogMode::create);
  pump();
}

TEST_F(PointLightTest, NewLightIsAppendedWithItsColourAndPosition) {
  open_new();
  ASSERT_NE(WLichtDialog, nullptr);
  EXPECT_TRUE(velmo::test::is_dialog_managed(w("lichtdrow1")));
  // The fields show the new light's values: 1.00 for the colours, the
  // position with two decimals.
  EXPECT_EQ(scale_value(w("lichtr1")), 100);
  EXPECT_EQ(velmo::test::get_text(field()), "1.00;1.00;0.00");
  move_scale(w("lichtr2"), 25);  // G
  move_scale(w("lichtr3"), 50);  // B
  ASSERT_TRUE(velmo::test::set_text(field(), "2;3.5;-4"));
  Widget shell_content = w("lichtdrow1");
  const long before = structure_store().size(light_struct);
  press_("ok");

  EXPECT_EQ(WLichtDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(shell_content));
  ASSERT_NE(lichtanf, nullptr);
  EXPECT_EQ(lichtanf->next, nullptr);
  EXPECT_FLOAT_EQ(lichtanf->red, 1.0f);
  EXPECT_FLOAT_EQ(lichtanf->green, 0.25f);
  EXPECT_FLOAT_EQ(lichtanf->blue, 0.5f);
  // The S scale was not moved: the new light keeps intensity 10.
  EXPECT_FLOAT_EQ(lichtanf->intensity, 10.0f);
  EXPECT_FLOAT_EQ(lichtanf->position.x, 2.0f);
  EXPECT_FLOAT_EQ(lichtanf->position.y, 3.5f);
  EXPECT_FLOAT_EQ(lichtanf->position.z, -4.0f);
  EXPECT_EQ(gespeichert, 0);

  // Five marker elements: type, scale, colour, label 1, the marker.
  ASSERT_EQ(structure_store().size(light_struct), before + 5);
  const auto* label = std::get_if<view3d::Label>(element(light_struct, before + 4));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->value, 1);
  const auto* m = std::get_if<view3d::Markers>(element(light_struct, before + 5));
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->points.size(), 1u);
  EXPECT_EQ(m->points[0], (view3d::Coord3{2.0f, 3.5f, -4.0f}));
}

TEST_F(PointLightTest, IntensityScaleStoresHundredths) {
  open_new();
  move_scale(w("lichtr4"), 40);
  press_("ok");
  ASSERT_NE(lichtanf, nullptr);
  EXPECT_FLOAT_EQ(lichtanf->intensity, 0.4f);
}

TEST_F(PointLightTest, PositionFieldIsReadAsThreeNumbers) {
  struct Case {
    const char* text;
    vector expected;  // from the start position (1, 1, 0)
  } cases[] = {
      {"2;3", {2, 3, 0}},            // the missing z keeps its value
      {"abc", {1, 1, 0}},            // nothing scans: nothing changes
      {"5 ;6;7", {5, 1, 0}},         // a blank before ";" ends the scan after x
      {" 0.5;-2e1;3", {0.5f, -20, 3}},
      {"", {1, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    open_new();
    ASSERT_TRUE(velmo::test::set_text(field(), c.text));
    press_("ok");
    lichtquelle* l = lichtanf;
    while (l && l->next) l = l->next;
    ASSERT_NE(l, nullptr);
    EXPECT_FLOAT_EQ(l->position.x, c.expected.x);
    EXPECT_FLOAT_EQ(l->position.y, c.expected.y);
    EXPECT_FLOAT_EQ(l->position.z, c.expected.z);
  }
}

TEST_F(PointLightTest, NumbersThatAreNotFiniteAreRefused) {
  for (const char* text : {"nan;1;1", "1;inf;1", "1;1;1e39", "-infinity"}) {
    SCOPED_TRACE(text);
    open_new();
    ASSERT_TRUE(velmo::test::set_text(field(), text));
    press_("ok");
    EXPECT_EQ(last_error(), "Position liefert eine ungueltige Zahl!");
    EXPECT_EQ(lichtanf, nullptr);
    // The dialog stays open for another try; cancel closes it.
    EXPECT_NE(WLichtDialog, nullptr);
    press_("cancel");
    EXPECT_EQ(WLichtDialog, nullptr);
    hide_open_boxes("errorbox");
  }
}

// Two lights in the list; the second is chosen for a change.
struct TwoLights {
  lichtquelle* second;
  TwoLights() {
    ank_lichtquelle(1, 1, 1, 1, 0, 0, 0);
    erz_lichtquelle(vector(0, 0, 0), 1);
    ank_lichtquelle(0.1f, 0.2f, 0.3f, 5.0f, 1, 2, 3);  // red, green, blue
    erz_lichtquelle(vector(1, 2, 3), 2);
    second = lichtanf->next;
    lichtx = second;
    // The selection dialog loads the record in its order: red, blue, green.
    LichtDialog_init(second->red, second->blue, second->green, second->intensity,
                     second->position.x, second->position.y, second->position.z);
  }
};

TEST_F(PointLightTest, ChangeWritesTheChosenLightAndMovesItsMarker) {
  TwoLights lights;
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  EXPECT_EQ(scale_value(w("lichtr1")), 10);
  EXPECT_EQ(scale_value(w("lichtr2")), 20);
  EXPECT_EQ(scale_value(w("lichtr3")), 30);
  EXPECT_EQ(velmo::test::get_text(field()), "1.00;2.00;3.00");
  move_scale(w("lichtr3"), 90);  // blue
  ASSERT_TRUE(velmo::test::set_text(field(), "4;5;6"));
  const long size = structure_store().size(light_struct);
  const unsigned long redraws = view_redraw_count();
  press_("ok");

  lichtquelle* l = lights.second;
  EXPECT_FLOAT_EQ(l->red, 0.1f);
  EXPECT_FLOAT_EQ(l->green, 0.2f);
  EXPECT_FLOAT_EQ(l->blue, 0.9f);
  EXPECT_FLOAT_EQ(l->intensity, 5.0f);
  EXPECT_EQ(l->nr, 2u);
  EXPECT_FLOAT_EQ(l->position.z, 6.0f);
  // The marker after label 2 moved; nothing was added; the view redrew.
  EXPECT_EQ(structure_store().size(light_struct), size);
  bool found = false;
  for (long i = 1; i < size; ++i) {
    const auto* label = std::get_if<view3d::Label>(element(light_struct, i));
    if (!label || label->value != 2) continue;
    const auto* m = std::get_if<view3d::Markers>(element(light_struct, i + 1));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->points.at(0), (view3d::Coord3{4, 5, 6}));
    found = true;
  }
  EXPECT_TRUE(found);
  EXPECT_GT(view_redraw_count(), redraws);
  // The first light is untouched.
  EXPECT_FLOAT_EQ(lichtanf->position.x, 0.0f);
}

// An OK the user did not touch reads back every float the field was filled from: the largest
// floats too, which the position field once refused as out of range. The field shows them in
// the dialog's "%0.2f" form.
TEST_F(PointLightTest, UntouchedOkKeepsTheLargestFloats) {
  TwoLights lights;
  const vector edge(FLT_MAX, -FLT_MAX, 3.4e38f);
  lights.second->position = edge;
  LichtDialog_init(lights.second->red, lights.second->blue, lights.second->green,
                   lights.second->intensity, edge.x, edge.y, edge.z);
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  EXPECT_EQ(velmo::test::get_text(field()),
            "340282346638528859811704183484516925440.00;-340282346638528859811704183484516925440.00;"
            "339999995214436424907732413799364296704.00");
  press_("ok");
  EXPECT_EQ(last_error(), "");
  EXPECT_EQ(WLichtDialog, nullptr);
  EXPECT_EQ(lights.second->position.x, FLT_MAX);
  EXPECT_EQ(lights.second->position.y, -FLT_MAX);
  EXPECT_EQ(lights.second->position.z, 3.4e38f);
}

TEST_F(PointLightTest, CancelAfterMovingScalesLeavesTheLight) {
  TwoLights lights;
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  move_scale(w("lichtr1"), 77);
  ASSERT_TRUE(velmo::test::set_text(field(), "9;9;9"));
  press_("cancel");
  EXPECT_EQ(WLichtDialog, nullptr);
  EXPECT_FLOAT_EQ(lights.second->red, 0.1f);
  EXPECT_FLOAT_EQ(lights.second->position.x, 1.0f);
}

TEST_F(PointLightTest, ChangeOfALightDeletedMeanwhileWritesNothing) {
  TwoLights lights;
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  // The chosen light goes while the dialog is open; the cursor is gone.
  ASSERT_TRUE(entf_lichtquelle(2));
  press_("ok");
  EXPECT_EQ(last_error(), "Die Lichtquelle ist nicht mehr da!");
  EXPECT_EQ(WLichtDialog, nullptr);
  ASSERT_NE(lichtanf, nullptr);
  EXPECT_EQ(lichtanf->next, nullptr);
  EXPECT_FLOAT_EQ(lichtanf->red, 1.0f);
}

TEST_F(PointLightTest, ChangeAfterASceneWasLoadedWritesNothing) {
  TwoLights lights;
  lichtdialog(WTop, RecordDialogMode::change);
  pump();
  // Opening a scene file replaces every list while the dialog is open.
  install_scene(Scene{});
  ank_lichtquelle(0.5f, 0.5f, 0.5f, 1, 0, 0, 0);
  press_("ok");
  EXPECT_EQ(last_error(), "Die Lichtquelle ist nicht mehr da!");
  EXPECT_EQ(WLichtDialog, nullptr);
  ASSERT_NE(lichtanf, nullptr);
  EXPECT_FLOAT_EQ(lichtanf->red, 0.5f);
  EXPECT_FLOAT_EQ(lichtanf->position.x, 0.0f);
}

TEST_F(PointLightTest, HelpOpensOneHelpTextAtATime) {
  open_new();
  press_("help");
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_EQ(count_open_boxes("helpnureinmal"), 0u);
  press_("help");
  EXPECT_EQ(count_open_boxes("helpnureinmal"), 1u);
  press_("cancel");
}

TEST_F(PointLightTest, WindowManagerCloseActsAsCancel) {
  open_new();
  ASSERT_TRUE(velmo::test::send_wm_delete(WLichtDialog));
  for (int i = 0; i < 50 && WLichtDialog; ++i) pump();
  EXPECT_EQ(WLichtDialog, nullptr);
  EXPECT_EQ(lichtanf, nullptr);
}

TEST_F(PointLightTest, UnknownScaleIdentifierIsReported) {
  open_new();
  int id = 9;
  XmScaleCallbackStruct cbs{};
  cbs.value = 30;
  const float red = LichtDialog.red;
  EXPECT_EQ(capture_stderr([&] { CBLichtScaleCanged(nullptr, &id, &cbs); }), "LichtRegler 9\n");
  EXPECT_FLOAT_EQ(LichtDialog.red, red);
  press_("cancel");
}

}  // namespace
