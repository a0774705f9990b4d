// The animation dialog in-process: which camera's view each step shows, the run, the pause field, cancel.
#include <cmath>

#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

class AnimationTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    anim_pause = 0;
  }
};

void open_animation() {
  int id = 61;  // option menu: "animation"
  CBOption(nullptr, &id, nullptr);
  pump();
}

const view3d::Matrix4& orientation() {
  static view3d::Matrix4 none;
  const view3d::View* v = renderer->view(1);
  EXPECT_NE(v, nullptr);
  return v ? v->orientation : none;
}

view3d::Vec3d to_view(vector p) {
  view3d::Vec4d q = view3d::apply(orientation(), view3d::Vec3d{p.x, p.y, p.z});
  return {q.x, q.y, q.z};
}

// The view shows camera k: its look-at point is the view reference point (the origin of
// the view coordinates) and its position lies on the negative n axis at its distance.
void expect_seen_from(vector position, vector look) {
  const vector d = look - position;
  const double dist = std::sqrt(double(d.x) * d.x + double(d.y) * d.y + double(d.z) * d.z);
  const view3d::Vec3d l = to_view(look), p = to_view(position);
  EXPECT_NEAR(l.x, 0, 1e-5);
  EXPECT_NEAR(l.y, 0, 1e-5);
  EXPECT_NEAR(l.z, 0, 1e-5);
  EXPECT_NEAR(p.x, 0, 1e-5);
  EXPECT_NEAR(p.y, 0, 1e-5);
  EXPECT_NEAR(p.z, -dist, 1e-5);
}

bool default_view() { return orientation() == view3d::Matrix4::identity(); }

struct Cam {
  vector position, look;
};
const Cam kCams[3] = {
    {vector(1, 0, 0), vector(0, 0, 0)},
    {vector(0, 0, 3), vector(0, 1, 0)},
    {vector(2, 1, -1), vector(0.5f, 0, 0)},
};

void add_three_cameras() {
  for (const Cam& c : kCams) ank_kamera(c.position, c.look, 1);
}

TEST_F(AnimationTest, StepsShowEachCameraAndWrap) {
  add_three_cameras();
  open_animation();
  ASSERT_NE(WAnimationDialog, nullptr);
  EXPECT_TRUE(is_shown(WAnimationDialog));
  EXPECT_EQ(text_in(WAnimationDialog, "animationzeit"), "100");
  type_in(WAnimationDialog, "animationzeit", "0");
  const int order[4] = {0, 1, 2, 0};
  for (int i : order) {
    SCOPED_TRACE(i);
    press(in(WAnimationDialog, "ok"));
    expect_seen_from(kCams[i].position, kCams[i].look);
  }
  // A run shows all three, ending on the last; the next step starts at the first again.
  press(in(WAnimationDialog, "go"));
  expect_seen_from(kCams[2].position, kCams[2].look);
  press(in(WAnimationDialog, "ok"));
  expect_seen_from(kCams[0].position, kCams[0].look);
}

// The animation keeps its position by handle: once the path was built anew (as the matrix
// dialog's Ok and an open do), the next step shows the new path's first camera, not the one
// the building left the list's cursor on.
TEST_F(AnimationTest, AStepAfterThePathWasBuiltAnewStartsAtTheFirstCamera) {
  add_three_cameras();
  open_animation();
  type_in(WAnimationDialog, "animationzeit", "0");
  press(in(WAnimationDialog, "ok"));
  press(in(WAnimationDialog, "ok"));
  expect_seen_from(kCams[1].position, kCams[1].look);
  aktuelle_szene.records.kamera.clear();
  add_three_cameras();
  press(in(WAnimationDialog, "ok"));
  expect_seen_from(kCams[0].position, kCams[0].look);
  press(in(WAnimationDialog, "ok"));
  expect_seen_from(kCams[1].position, kCams[1].look);
}

TEST_F(AnimationTest, TheRunPlaysCamerasBeyondTheCount) {
  add_three_cameras();
  kameradialogs.anzahl = 2;
  open_animation();
  type_in(WAnimationDialog, "animationzeit", "0");
  press(in(WAnimationDialog, "go"));
  expect_seen_from(kCams[2].position, kCams[2].look);
}

TEST_F(AnimationTest, EmptyListOnlyReadsThePause) {
  struct Case {
    const char* text;
    long pause;
  } cases[] = {
      {"7", 7}, {"abc", 7}, {"", 7}, {"25ms", 25}, {"-5", 0},
      {"99999999", kMaxAnimPause}, {"99999999999999999999999", kMaxAnimPause},
  };
  open_animation();
  const unsigned long redraws = view_redraw_count();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    type_in(WAnimationDialog, "animationzeit", c.text);
    press(in(WAnimationDialog, "ok"));
    EXPECT_EQ(anim_pause, c.pause);
    press(in(WAnimationDialog, "go"));
    EXPECT_EQ(anim_pause, c.pause);
  }
  EXPECT_TRUE(default_view());
  EXPECT_EQ(view_redraw_count(), redraws);
}

TEST_F(AnimationTest, ACameraWithoutAValidSightKeepsTheView) {
  ank_kamera(vector(1, 0, 0), vector(0, 0, 0), 1);
  ank_kamera(vector(1, 1, 1), vector(1, 1, 1), 1);   // looks at its own position
  ank_kamera(vector(0, 2, 0), vector(0, 0, 0), 1);   // looks along the y axis
  open_animation();
  type_in(WAnimationDialog, "animationzeit", "0");
  press(in(WAnimationDialog, "ok"));
  const view3d::Matrix4 first = orientation();
  for (int i = 0; i < 2; ++i) {
    const unsigned long redraws = view_redraw_count();
    press(in(WAnimationDialog, "ok"));
    EXPECT_EQ(orientation(), first);
    EXPECT_GT(view_redraw_count(), redraws);  // redrawn all the same
  }
}

TEST_F(AnimationTest, CancelAlwaysReturnsToTheDefaultView) {
  open_animation();
  Widget shell = WAnimationDialog;
  press(in(WAnimationDialog, "cancel"));
  EXPECT_EQ(WAnimationDialog, nullptr);
  EXPECT_FALSE(is_shown(shell));
  EXPECT_TRUE(default_view());

  add_three_cameras();
  open_animation();
  type_in(WAnimationDialog, "animationzeit", "0");
  press(in(WAnimationDialog, "ok"));
  EXPECT_FALSE(default_view());
  press(in(WAnimationDialog, "cancel"));
  EXPECT_TRUE(default_view());
}

TEST_F(AnimationTest, OpensOnlyOnceAndHelpOnlyOnce) {
  open_animation();
  Widget first = WAnimationDialog;
  open_animation();
  EXPECT_EQ(WAnimationDialog, first);
  EXPECT_EQ(open_box_messages("nureinmal").size(), 1u);
  press(in(WAnimationDialog, "help"));
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_EQ(help_text(), "Durchführung der Animation.");
  press(in(WAnimationDialog, "help"));
  EXPECT_EQ(open_box_messages("helpnureinmal").size(), 1u);
}

// A close through the window manager acts as "cancel": back to the default view, and the
// dialog opens again.
TEST_F(AnimationTest, WindowManagerCloseActsAsCancel) {
  add_three_cameras();
  open_animation();
  type_in(WAnimationDialog, "animationzeit", "0");
  press(in(WAnimationDialog, "ok"));
  ASSERT_FALSE(default_view());
  ASSERT_TRUE(velmo::test::send_wm_delete(WAnimationDialog));
  pump();
  EXPECT_EQ(WAnimationDialog, nullptr);
  EXPECT_TRUE(default_view());
  open_animation();
  EXPECT_NE(WAnimationDialog, nullptr);
  EXPECT_TRUE(open_box_messages("nureinmal").empty());
}

}  // namespace
