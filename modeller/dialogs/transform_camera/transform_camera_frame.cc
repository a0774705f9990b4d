// What the transform, camera and animation dialogs share.
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"

namespace transform_camera {

Widget open_dialog_shell(Widget parent, const char* name, XtCallbackProc on_close) {
  Widget shell = make_dialog_shell(parent, name, true);
  route_window_close(shell, on_close);
  return shell;
}

}  // namespace transform_camera
