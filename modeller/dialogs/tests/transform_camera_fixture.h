// Test fixture of the transform, camera and animation dialogs: Velmo started in-process once, a fresh scene per test.
#pragma once

// The dialog tests' shared start-up and drivers (first: they bring
// GoogleTest in before the X headers' macros).
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/Intrinsic.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/MessageB.h>

#include <string>
#include <vector>

#include "kit/boxes.h"
#include "modeller/dialogs/register.h"
#include "kit/dialog_state.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

namespace dialog_test::transforms {

// Lets go of the view's window output while the server still runs.
using ReleaseView = velmo_ui_test::ReleaseViewEnvironment;

inline bool started() { return dialog_test::dialogs_started(); }

// Starts the modeller as its main() does (every dialog registered first),
// with the dialogs' resource lines.
inline void start_velmo_once() { dialog_test::start_with_dialogs(velmo_register_dialogs); }

// Each test: an empty scene with the world transform at identity and no dialog open.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_velmo_once();
    ASSERT_TRUE(started());
    install_scene(Scene{});
    kameradialogs = kameradialogs_rec{};
    DrawareaData_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0), 100, 0.1f,
                      -1.0f);
    set_view();
    operation = 1;
    pump();
  }
  void TearDown() override {
    for (Widget* w : {&WObjAenderDialog, &WKameraDialog, &WKameraMatrixDialog,
                      &WAnimationDialog}) {
      if (*w) {
        WidgetList children = nullptr;
        Cardinal n = 0;
        XtVaGetValues(*w, XmNchildren, &children, XmNnumChildren, &n, nullptr);
        for (Cardinal i = 0; i < n; ++i) XtUnmanageChild(children[i]);
        *w = nullptr;
      }
    }
    WKameraMatrix.clear();
    for (const char* box : {"errorbox", "nureinmal", "helpnureinmal"}) hide_open_boxes(box);
    if (WHelpDialog) {
      XtPopdown(WHelpDialog);
      WHelpDialog = nullptr;
    }
    pump();
  }
};

// The element right after the first label `label` of structure s, or null.
inline const view3d::Element* element_after_label(unsigned long s, long label) {
  const long n = structure_store().size(s);
  for (long i = 1; i < n; ++i) {
    const auto* l = std::get_if<view3d::Label>(structure_store().at(s, i));
    if (l && l->value == label) return structure_store().at(s, i + 1);
  }
  return nullptr;
}

// Where the local transform after label 2 of s takes p; fails the test when there is none.
inline view3d::Vec3d transformed(unsigned long s, view3d::Vec3d p) {
  const auto* t = std::get_if<view3d::LocalTransform>(element_after_label(s, 2));
  EXPECT_NE(t, nullptr) << structure_store().dump(s);
  if (!t) return {};
  view3d::Vec4d q = view3d::apply(t->matrix, p);
  return {q.x / q.w, q.y / q.w, q.z / q.w};
}

#define TRANSFORM_CAMERA_TEST_ENVIRONMENT() VELMO_UI_TEST_ENVIRONMENT()

}  // namespace dialog_test::transforms
