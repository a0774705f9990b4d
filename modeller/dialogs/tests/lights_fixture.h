// Shared by the light dialogs' tests: the modeller started in-process (the main window's own fixture), the light texts loaded, scale and list drivers.
#pragma once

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

#include <X11/Xresource.h>
#include <Xm/List.h>
#include <Xm/Scale.h>

#include <string>

#include "modeller/dialogs/lights_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/view/view.h"
#include "platform/view3d/elements.h"

namespace lights_test {

using namespace velmo_ui_test;

// Merges the light dialogs' resource lines into the display's database (the
// shared resource file does not hold them yet).
inline void load_light_resources() {
  static bool loaded = false;
  if (loaded || !pDisplay) return;
  const std::string path = std::string(VELMO_SOURCE_DIR) + "/platform/app-defaults/XMVelmo";
  if (XrmDatabase db = XrmGetFileDatabase(path.c_str())) {
    XrmDatabase target = XtDatabase(pDisplay);
    XrmMergeDatabases(db, &target);
  }
  loaded = true;
}

// Moves a scale to value as a user's drag would end: the value set, then
// its valueChanged callbacks with a filled callback struct.
inline void move_scale(Widget scale, int value) {
  ASSERT_NE(scale, nullptr);
  XmScaleSetValue(scale, value);
  XmScaleCallbackStruct cbs{};
  cbs.reason = XmCR_VALUE_CHANGED;
  cbs.value = value;
  XtCallCallbacks(scale, XmNvalueChangedCallback, &cbs);
  pump();
}

inline int scale_of(Widget scale) {
  int v = -1;
  XmScaleGetValue(scale, &v);
  return v;
}

// The items of a list widget as text.
inline std::vector<std::string> list_items(Widget list) {
  XmStringTable items = nullptr;
  int n = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    char* t = static_cast<char*>(XmStringUnparse(items[i], nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT,
                                                 nullptr, 0, XmOUTPUT_ALL));
    out.push_back(t ? t : "");
    XtFree(t);
  }
  return out;
}

// A double click on item position (from 1) of a list: its default action.
inline void double_click(Widget list, int position) {
  ASSERT_NE(list, nullptr);
  XmListSelectPos(list, position, False);
  XmListCallbackStruct cbs{};
  cbs.reason = XmCR_DEFAULT_ACTION;
  cbs.item_position = position;
  XtCallCallbacks(list, XmNdefaultActionCallback, &cbs);
  pump();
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
    load_light_resources();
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
