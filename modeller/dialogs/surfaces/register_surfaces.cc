// Registration of the surface record dialogs and the selection dialog with the main window.
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"

void register_surface_dialogs(ModellerDialogs& d) {
  d.ausdialog = ausdialog;
  d.WAusDialog = &WAusDialog;
  // Start-up: the cover dialog's choice labels show "0".
  cover_labels_reset();
}
