// Registration of the surface record dialogs with the main window.
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"

void register_surface_dialogs(ModellerDialogs&) {
  // Start-up: the cover dialog's choice labels show "0".
  cover_labels_reset();
}
