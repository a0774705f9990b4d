// Shared by the light dialogs' tests: the modeller started in-process (the main window's own fixture), the light texts loaded, scale and list drivers.
#pragma once

// The dialog tests' shared start-up and drivers, on the main window's
// in-process fixture (first: they bring GoogleTest in before the X headers'
// macros).
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/IntrinsicP.h>

#include "kit/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

#include <X11/Xresource.h>
#include <Xm/List.h>
#include <Xm/Scale.h>

#include <string>

#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/view/view.h"
#include "platform/view3d/elements.h"

namespace dialog_test::lights {

using velmo_ui_test::VelmoTest;

// The text of the last open error box, "" when none.
inline std::string last_error() {
  std::vector<Widget> boxes = open_dialogs("errorbox");
  return boxes.empty() ? "" : message_of(boxes.back());
}

// The fixture of the light tests: a fresh scene, no boxes open.
class LightsTest : public VelmoTest {
 protected:
  void SetUp() override {
    VelmoTest::SetUp();
    dialog_test::load_dialog_resources();
    // The light menu's entries of the main window's table, as Velmo's own
    // registration enters them.
    register_light_dialogs(modeller_dialogs());
    for (const char* b : {"errorbox", "keinefarbzelle", "nureinmal", "helpnureinmal"})
      hide_open_boxes(b);
    if (WHelpDialog) {
      XtUnmanageChild(WHelpDialog);
      WHelpDialog = nullptr;
    }
  }
};

// Elements of a structure, from position 1.
inline const view3d::Element* element(unsigned long s, long position) {
  return structure_store().at(s, position);
}

}  // namespace dialog_test::lights
