// Entering the modeller's dialogs into the main window's command tables.
#include "modeller/dialogs/register.h"

void velmo_register_dialogs() {
  ModellerDialogs d = modeller_dialogs();
  register_object_dialogs(d);
  register_matrix_dialogs(d);
  register_transform_camera_dialogs(d);
  register_light_dialogs(d);
  register_surface_dialogs(d);
  register_selection_dialog(d);
  set_modeller_dialogs(d);
}
