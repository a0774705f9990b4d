// Registration of this dialog family with the main window.
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/register.h"

// The height field, NURBS and Bezier dialogs open from the attribute
// dialog's "ok" through the geometry dialog table; they have no menu entry
// and no start-up record of their own.
void register_matrix_dialogs(ModellerDialogs& d) {
  (void)d;
  register_geometry_dialog(TYP_YBUFFER, ybufferdialog);
  register_geometry_dialog(TYP_NURBS, nurbsdialog);
  register_geometry_dialog(TYP_BEZIER, bezierdialog);
}
