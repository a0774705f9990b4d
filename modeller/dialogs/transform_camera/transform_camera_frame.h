// What the transform, camera and animation dialogs share: a shell that follows its contents' size and routes the window manager's close.
#pragma once

#include <Xm/Xm.h>

#include "kit/widget_kit.h"

namespace transform_camera {

// A dialog shell called name on parent that follows its child's size; its
// one child is built by the caller and managed last, which shows the dialog.
// A close through the window manager calls on_close (with the shell as
// widget, client data null) instead of only unmapping the shell, so that the
// dialog's handle never stays set on a hidden dialog.
Widget open_dialog_shell(Widget parent, const char* name, XtCallbackProc on_close);

}  // namespace transform_camera
