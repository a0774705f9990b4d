// Registration of this dialog family with the main window.
#include "modeller/dialogs/register.h"

void register_object_dialogs(ModellerDialogs& d) { (void)d; }
