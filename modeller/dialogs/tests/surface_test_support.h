// What the surface dialog tests share: the modeller started in-process with every dialog registered, and drivers for scales, lists and dialog buttons.
#pragma once

#include <gtest/gtest.h>

#include <Xm/List.h>
#include <Xm/Scale.h>

#include <string>

// The main window's in-process fixture (first: it brings GoogleTest in
// before the X headers' macros).
#include "modeller/ui/tests/velmo_fixture.h"

#include <X11/IntrinsicP.h>

#include "modeller/boxes/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surface_dialogs.h"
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
  Widget s = in(dialog, name);
  int v = -1;
  if (s) XmScaleGetValue(s, &v);
  return v;
}

// Moves a scale to v as a user would: value set, value-changed callbacks run.
inline void move_scale(Widget dialog, const std::string& name, int v) {
  Widget s = in(dialog, name);
  ASSERT_NE(s, nullptr) << name;
  XmScaleSetValue(s, v);
  XmScaleCallbackStruct cbs{};
  cbs.reason = XmCR_VALUE_CHANGED;
  cbs.value = v;
  XtCallCallbacks(s, XmNvalueChangedCallback, &cbs);
  pump();
}

inline std::vector<std::string> list_items(Widget list) {
  std::vector<std::string> out;
  XmStringTable items = nullptr;
  int n = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
  for (int i = 0; i < n; ++i) {
    char* t = static_cast<char*>(
        XmStringUnparse(items[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
    out.push_back(t ? t : "");
    XtFree(t);
  }
  return out;
}

// A double-click on item position (from 1) of a list.
inline void double_click(Widget dialog, const std::string& list_name, int position) {
  Widget list = in(dialog, list_name);
  ASSERT_NE(list, nullptr) << list_name;
  XmStringTable items = nullptr;
  int n = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
  ASSERT_GE(n, position) << list_name;
  XmListSelectPos(list, position, False);
  XmListCallbackStruct cbs{};
  cbs.reason = XmCR_DEFAULT_ACTION;
  cbs.item = items[position - 1];
  cbs.item_position = position;
  XtCallCallbacks(list, XmNdefaultActionCallback, &cbs);
  pump();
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
