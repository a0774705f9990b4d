// Registration of the transform, camera and animation dialogs with the main window, and their start-up records.
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"

void register_transform_camera_dialogs(ModellerDialogs& d) {
  d.objaenderdialog = objaenderdialog;
  d.WObjAenderDialog = &WObjAenderDialog;
  d.kameradialog = kameradialog;
  d.WKameraDialog = &WKameraDialog;
  d.animationdialog = animationdialog;
  d.WAnimationDialog = &WAnimationDialog;
  // The transform record starts at scale 1 with no turn, shift or reference point.
  ObjAenderDialog_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0));
  anim_pause = 0;
}
