// The labels and titles that the modeller's resource file gives the dialogs, read from the
// widgets of the opened dialogs: the words the user sees name what the widget is for, in the
// menus' own wording.
#include <functional>

#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

std::string title_of(Widget shell) {
  char* title = nullptr;
  XtVaGetValues(shell, XmNtitle, &title, nullptr);
  return title ? title : "";
}

class LabelsTest : public DialogTest {};

TEST_F(LabelsTest, DialogsShowTheirLabelsAndTitles) {
  struct Case {
    const char* what;
    std::function<void()> open;
    Widget* shell;
    const char* title;    // the shell's title, null: not looked at
    const char* widget;   // a widget below the shell, null: none
    const char* label;    // its label
  } cases[] = {
      // The camera settings: a mass (a number kept for the renderer), not dimensions.
      {"camera dialog", [] { int id = 60; CBOption(nullptr, &id, nullptr); }, &WKameraDialog,
       "Kameras", "kameramasse", "Masse"},
      {"camera count", [] { int id = 60; CBOption(nullptr, &id, nullptr); }, &WKameraDialog,
       nullptr, "kameraanzahl", "Anzahl der Kameras"},
      // The block is "Quader" in the object menu and the quick bar.
      {"block dialog", [] { open_geometry_dialog(TYP_BLOCK, WTop, nullptr, 0, ObjectDialogMode::create); },
       &WBlockDialog, "Quader", "pick", "Picken"},
      {"sphere dialog", [] { open_geometry_dialog(TYP_SPHERE, WTop, nullptr, 0, ObjectDialogMode::create); },
       &WSphereDialog, "Kugel", "pick", "Picken"},
      // The Bezier patch as the object menu spells it.
      {"Bezier dialog", [] { open_geometry_dialog(TYP_BEZIER, WTop, nullptr, 0, ObjectDialogMode::create); },
       &WBezierDialog, "Bézier-Fläche", nullptr, nullptr},
      {"light polygon dialog", [] { lichtpolygondialog(WTop, RecordDialogMode::create); }, &WLichtPolygonDialog,
       "Flächenlichtquelle", "pick", "Picken"},
      // The animation's "cancel" closes the animation, it does not end the program.
      {"animation dialog", [] { int id = 61; CBOption(nullptr, &id, nullptr); },
       &WAnimationDialog, "Animation", "cancel", "Schließen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.open();
    pump();
    ASSERT_NE(*c.shell, nullptr);
    if (c.title) EXPECT_EQ(title_of(*c.shell), c.title);
    if (c.widget) {
      Widget w = in(*c.shell, c.widget);
      ASSERT_NE(w, nullptr);
      EXPECT_EQ(velmo_ui_test::label_of(w), c.label);
    }
    Widget cancel = in(*c.shell, "cancel");
    ASSERT_NE(cancel, nullptr);
    press(cancel);
    EXPECT_EQ(*c.shell, nullptr);
  }
}

}  // namespace
