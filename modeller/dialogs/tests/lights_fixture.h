// Shared by the light dialogs' tests: the modeller started in-process (the main window's own fixture), the light texts loaded, scale and list drivers.
#pragma once

// The dialog tests' shared start-up and drivers, on the main window's
// in-process fixture (first: they bring GoogleTest in before the X headers'
// macros).
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/IntrinsicP.h>

#include "modeller/boxes/boxes.h"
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

namespace lights_test {

using namespace velmo_ui_test;

using dialog_test::list_items;
using dialog_test::move_scale;

inline int scale_of(Widget scale) { return dialog_test::scale_value(scale); }

// A double click on item position (from 1) of a list: its default action.
inline void double_click(Widget list, int position) {
  dialog_test::double_click_item(list, position, true);
}

// The widget called name inside the dialog whose shell is shell (dialogs
// are built anew at each opening and the old, hidden ones stay: a lookup
// from the application shell could find an old one).
inline Widget in(Widget shell, const std::string& name) {
  return shell ? velmo::test::find_widget(shell, name) : nullptr;
}

// Presses the button called name in the dialog shell.
inline void press_in(Widget shell, const std::string& name) {
  Widget w = in(shell, name);
  ASSERT_NE(w, nullptr) << name;
  ASSERT_TRUE(velmo::test::press_button(w)) << name;
  pump();
}

// Managed boxes of a name (information and error boxes are kept when closed).
inline size_t boxes_open(const std::string& name) { return open_dialogs(name).size(); }

// Closes every open box of a name, so the next test starts without them.
inline void close_boxes(const std::string& name) {
  for (Widget w : open_dialogs(name)) XtUnmanageChild(w);
  pump();
}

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
      close_boxes(b);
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

}  // namespace lights_test
