// Registration of this dialog family with the main window.
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/scene/grobjekt.h"

void register_object_dialogs(ModellerDialogs& d) {
  d.objdialog = objdialog;
  d.WObjDialog = &WObjDialog;
  d.ObjDialog_init = ObjDialog_init;
  register_geometry_dialog(TYP_POLYGON, polygondialog);
  register_geometry_dialog(TYP_SPHERE, spheredialog);
  register_geometry_dialog(TYP_BLOCK, blockdialog);
  register_geometry_dialog(TYP_ELIPSOID, elipsoiddialog);
  register_geometry_dialog(TYP_TORUS, torusdialog);
  register_geometry_dialog(TYP_ZYLINDER, zylinderdialog);
  // The start-up values of the records.
  ObjDialog_init(1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N');
  polygon_dialog_startup();
}
