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

#include "kit/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/scene/scene.h"
#include "tests/support/widgets.h"

namespace dialog_test::surfaces {

using velmo_ui_test::VelmoTest;

// The modeller with every dialog family registered, as Velmo starts it.
class SurfaceTest : public VelmoTest {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) velmo_register_dialogs();
    registered = true;
    VelmoTest::SetUp();
    take_open_boxes("errorbox");
  }
};

}  // namespace dialog_test::surfaces
