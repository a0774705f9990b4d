// What the surface dialog tests share: the modeller started in-process with every dialog registered, and drivers for scales, lists and dialog buttons.
#pragma once

#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/Scale.h>

#include <string>

// The dialog tests' shared drivers, on the main window's in-process fixture
// (first: they bring GoogleTest in before the X headers' macros).
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/IntrinsicP.h>

#include "modeller/boxes/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/scene/scene.h"
#include "tests/support/widgets.h"

namespace surface_test {

using namespace velmo_ui_test;

// The widget called name inside dialog (null when none).
inline Widget in(Widget dialog, const std::string& name) {
  return dialog ? velmo::test::find_widget(dialog, name) : nullptr;
}

inline void type(Widget dialog, const std::string& field, const std::string& text) {
  Widget w = in(dialog, field);
  ASSERT_NE(w, nullptr) << field;
  ASSERT_TRUE(velmo::test::set_text(w, text)) << field;
}

inline std::string shown(Widget dialog, const std::string& field) {
  return velmo::test::get_text(in(dialog, field));
}

// Presses a button of dialog ("ok", "cancel", "help", "neu", ...).
inline void press_in(Widget dialog, const std::string& button) {
  Widget b = in(dialog, button);
  ASSERT_NE(b, nullptr) << button;
  ASSERT_TRUE(velmo::test::press_button(b)) << button;
  pump();
}

inline int scale_value(Widget dialog, const std::string& name) {
  return dialog_test::scale_value(in(dialog, name));
}

// Moves a scale to v as a user would: value set, value-changed callbacks run.
inline void move_scale(Widget dialog, const std::string& name, int v) {
  Widget s = in(dialog, name);
  ASSERT_NE(s, nullptr) << name;
  dialog_test::move_scale(s, v);
}

using dialog_test::list_items;

// A double-click on item position (from 1) of a list.
inline void double_click(Widget dialog, const std::string& list_name, int position) {
  Widget list = in(dialog, list_name);
  ASSERT_NE(list, nullptr) << list_name;
  ASSERT_GE(static_cast<int>(list_items(list).size()), position) << list_name;
  dialog_test::double_click_item(list, position, true);
}

// The message of the open box called name ("" when none is open, the
// messages joined by "|" when several are), which is then closed.
inline std::string last_box(const std::string& name) {
  std::string out;
  for (Widget b : open_dialogs(name)) {
    if (!out.empty()) out += "|";
    out += message_of(b);
    XtUnmanageChild(b);
  }
  pump();
  return out;
}

inline size_t boxes(const std::string& name) { return open_dialogs(name).size(); }

// The modeller with every dialog family registered, as Velmo starts it.
class SurfaceTest : public VelmoTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) velmo_register_dialogs();
    registered = true;
    VelmoTest::SetUp();
    last_box("errorbox");
  }
};

}  // namespace surface_test
