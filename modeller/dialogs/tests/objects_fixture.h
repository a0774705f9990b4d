// Test fixture of the object attribute and geometry dialogs: Velmo started in-process once with this family registered, a fresh scene per test.
#pragma once

#include <X11/Intrinsic.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <X11/Xresource.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Scale.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/objects_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

namespace objects_test {

class ReleaseView : public ::testing::Environment {
 public:
  void TearDown() override;
};

inline bool& started() {
  static bool s = false;
  return s;
}

inline void pump() {
  if (context) velmo::test::process_pending(context);
}

inline void ReleaseView::TearDown() {
  if (!started()) return;
  pump();
  setup_renderer(nullptr, 0);
  if (pDisplay) XSync(pDisplay, False);
}

// Starts the modeller as its main() does, with only this family of dialogs
// registered (the others may still be under construction), then adds this
// family's resource lines to the display's database.
inline void start_velmo_once() {
  if (started()) return;
  static char arg0[] = "Velmo";
  static char* argv[] = {arg0, nullptr};
  int argc = 1;
  ModellerDialogs d = modeller_dialogs();
  register_object_dialogs(d);
  set_modeller_dialogs(d);
  ASSERT_EQ(velmo_startup(argc, argv), 0);
  XrmDatabase db = XrmGetDatabase(pDisplay);
  XrmCombineFileDatabase(VELMO_SOURCE_DIR "/platform/app-defaults/XMVelmo", &db, True);
  started() = true;
  pump();
}

inline Widget widget(const std::string& name) { return velmo::test::find_widget(WTop, name); }
inline Widget child(Widget root, const std::string& name) {
  return velmo::test::find_widget(root, name);
}

inline void press(Widget w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(velmo::test::press_button(w));
  pump();
}

inline void set_text(Widget w, const std::string& text) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(velmo::test::set_text(w, text));
}

inline std::string text_of(XmString s) {
  if (!s) return "";
  char* t = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string out = t ? t : "";
  XtFree(t);
  return out;
}

inline std::string string_resource(Widget w, const char* resource) {
  XmString s = nullptr;
  XtVaGetValues(w, resource, &s, nullptr);
  std::string out = text_of(s);
  XmStringFree(s);
  return out;
}

template <typename Fn>
inline void walk(Widget w, const Fn& fn) {
  if (!w || w->core.being_destroyed) return;
  fn(w);
  if (XtIsWidget(w))
    for (Cardinal i = 0; i < w->core.num_popups; ++i) walk(w->core.popup_list[i], fn);
  if (XtIsComposite(w)) {
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i) walk(children[i], fn);
  }
}

// The messages of the managed message boxes called name.
inline std::vector<std::string> open_boxes(const std::string& name) {
  std::vector<std::string> out;
  walk(WTop, [&](Widget w) {
    if (name == XtName(w) && velmo::test::is_dialog_managed(w))
      out.push_back(string_resource(w, XmNmessageString));
  });
  return out;
}

inline void hide_boxes(const std::string& name) {
  std::vector<Widget> found;
  walk(WTop, [&](Widget w) {
    if (name == XtName(w) && velmo::test::is_dialog_managed(w)) found.push_back(w);
  });
  for (Widget w : found) XtUnmanageChild(w);
}

// The current shell's child called name (the dialog tracked by shell).
inline Widget in_dialog(Widget shell, const std::string& name) {
  EXPECT_NE(shell, nullptr) << name;
  return shell ? child(shell, name) : nullptr;
}

inline std::string text(Widget shell, const std::string& name) {
  return velmo::test::get_text(in_dialog(shell, name));
}

// Moves a scale as the user would: sets its value and runs its
// value-changed callbacks.
inline void move_scale(Widget scale, int value) {
  ASSERT_NE(scale, nullptr);
  XmScaleSetValue(scale, value);
  XmScaleCallbackStruct cbs{};
  cbs.reason = XmCR_VALUE_CHANGED;
  cbs.value = value;
  XtCallCallbacks(scale, XmNvalueChangedCallback, &cbs);
  pump();
}

inline int scale_value(Widget scale) {
  int v = -1;
  XmScaleGetValue(scale, &v);
  return v;
}

// A double click on item position p of a scrolled list.
inline void choose_item(Widget list, int position) {
  ASSERT_NE(list, nullptr);
  XmListCallbackStruct cbs{};
  cbs.reason = XmCR_DEFAULT_ACTION;
  cbs.item_position = position;
  XtCallCallbacks(list, XmNdefaultActionCallback, &cbs);
  pump();
}

inline int item_count(Widget list) {
  int n = -1;
  XtVaGetValues(list, XmNitemCount, &n, nullptr);
  return n;
}

inline std::string captured_stderr(const std::function<void()>& fn) {
  std::fflush(stderr);
  char path[] = "/tmp/objects_dialogs_err_XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) {
    fn();
    return "";
  }
  int saved = dup(2);
  dup2(fd, 2);
  fn();
  std::fflush(stderr);
  dup2(saved, 2);
  close(saved);
  close(fd);
  std::ifstream in(path);
  std::ostringstream s;
  s << in.rdbuf();
  unlink(path);
  return s.str();
}

// Counts the elements of structure s whose alternative is T.
template <typename T>
inline int count_elements(unsigned long s) {
  int n = 0;
  const long size = structure_store().size(s);
  for (long i = 1; i <= size; ++i)
    if (std::get_if<T>(structure_store().at(s, i))) ++n;
  return n;
}

// Each test: an empty scene, mode "new", no dialog or box open.
class ObjectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    start_velmo_once();
    ASSERT_TRUE(started());
    install_scene(Scene{});
    set_patchweite(kPatchweiteStart);
    ObjDialog_init(1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N');
    operation = 1;
    pump();
  }
  void TearDown() override {
    for (Widget* w : {&WPolygonDialog, &WSphereDialog, &WBlockDialog, &WElipsoidDialog,
                      &WTorusDialog, &WZylinderDialog}) {
      if (*w) {
        XtUnmanageChild(*w);
        *w = nullptr;
      }
    }
    if (WObjDialog) {
      swatch_release(ObjDialog.swatch);
      XtUnmanageChild(WObjDialog);
      WObjDialog = nullptr;
    }
    for (const char* box : {"errorbox", "nureinmal", "helpnureinmal", "keinefarbzelle"})
      hide_boxes(box);
    if (WHelpDialog) {
      XtPopdown(WHelpDialog);
      WHelpDialog = nullptr;
    }
    pump();
  }

  // Opens the attribute dialog for a new object of type and presses its "ok".
  void open_geometry(int type, unsigned long anknr = 0) {
    objdialog(WTop, nullptr, anknr, type, 1);
    pump();
    press(in_dialog(WObjDialog, "ok"));
  }
};

#define OBJECTS_TEST_ENVIRONMENT()                                           \
  VELMO_XVFB_ENVIRONMENT(24);                                                \
  static ::testing::Environment* const objects_release_ [[maybe_unused]] = \
      ::testing::AddGlobalTestEnvironment(new ::objects_test::ReleaseView)

}  // namespace objects_test
