// Registration of the light menu's dialogs (ambient light, background) with the main window.
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/register.h"

void register_light_dialogs(ModellerDialogs& d) {
  d.ambdialog = ambdialog;
  d.WAmbDialog = &WAmbDialog;
  d.backgdialog = backgdialog;
  d.WBackgDialog = &WBackgDialog;
  // The background dialog's four choice-list labels show "0" after start-up.
  BackgDialogListen.texture_h.assign(1, '0');
  BackgDialogListen.texture_b.assign(1, '0');
  BackgDialogListen.muster_h.assign(1, '0');
  BackgDialogListen.muster_b.assign(1, '0');
}
