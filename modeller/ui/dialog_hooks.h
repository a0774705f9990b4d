// Where the main window's commands open the object, transform, selection, light and camera dialogs.
#pragma once

#include <Xm/Xm.h>

#include <functional>

#include "platform/view3d/renderer.h"

class grobjekt;

// The dialogs live in their own module, which registers them here at
// start-up. A command whose dialog is not registered does nothing; a
// registered dialog whose handle (the W... pointer, which points at the
// dialog module's tracking widget) is set is refused with "nureinmal".
struct ModellerDialogs {
  // objdialog(parent, object to change or null, parent number, type, mode 1 new / 3 change)
  std::function<void(Widget, grobjekt*, unsigned long, int, int)> objdialog;
  Widget* WObjDialog = nullptr;
  // objaenderdialog(parent, pick path or null, object or null: the world)
  std::function<void(Widget, const view3d::PickPath*, grobjekt*)> objaenderdialog;
  Widget* WObjAenderDialog = nullptr;
  // ausdialog(parent, menu id of the record kind)
  std::function<void(Widget, int)> ausdialog;
  Widget* WAusDialog = nullptr;
  std::function<void(Widget)> ambdialog;
  Widget* WAmbDialog = nullptr;
  std::function<void(Widget)> backgdialog;
  Widget* WBackgDialog = nullptr;
  std::function<void(Widget)> kameradialog;
  Widget* WKameraDialog = nullptr;
  std::function<void(Widget)> animationdialog;
  Widget* WAnimationDialog = nullptr;
  // Reloads the attribute dialog's record before a quick button's new object
  // (red, blue, green, Eng, Mat, Spg, Dur, Dif, Spc, Hig, Vel, cut mode).
  std::function<void(float, float, float, float, float, float, float, float, float, float,
                     float, char)>
      ObjDialog_init;
};

void set_modeller_dialogs(const ModellerDialogs& dialogs);
ModellerDialogs& modeller_dialogs();
