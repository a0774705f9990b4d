// Registration of this dialog family with the main window.
#include "modeller/dialogs/register.h"

void register_transform_camera_dialogs(ModellerDialogs& d) { (void)d; }
