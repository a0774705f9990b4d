// Test fixture of the object attribute and geometry dialogs: Velmo started in-process once with this family registered, a fresh scene per test.
#pragma once

// The dialog tests' shared start-up and drivers (first: they bring
// GoogleTest in before the X headers' macros).
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/Intrinsic.h>
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Scale.h>

#include <functional>
#include <string>
#include <vector>

#include "kit/boxes.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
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

namespace dialog_test::objects {

using velmo::test::string_resource;

// Lets go of the view's window output while the server still runs.
using ReleaseView = velmo_ui_test::ReleaseViewEnvironment;

inline bool started() { return dialog_test::dialogs_started(); }

// Only this family of dialogs registered (the others may still be under
// construction), as the modeller's main() registers them.
inline void register_this_family() {
  ModellerDialogs d = modeller_dialogs();
  register_object_dialogs(d);
  set_modeller_dialogs(d);
}

// Starts the modeller in-process with this family's dialogs and resource lines.
inline void start_velmo_once() { dialog_test::start_with_dialogs(register_this_family); }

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
      hide_open_boxes(box);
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
    press_in(WObjDialog, "ok");
  }
};

#define OBJECTS_TEST_ENVIRONMENT() VELMO_UI_TEST_ENVIRONMENT()

}  // namespace dialog_test::objects
