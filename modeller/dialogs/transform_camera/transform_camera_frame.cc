// The frame of the transform, camera and animation dialogs.
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"

namespace transform_camera {

// Separate from open_dialog so that a shell can be had without the button row; on_close is routed
// before the shell has a child, thus before it can be shown.
Widget open_dialog_shell(Widget parent, const char* name, XtCallbackProc on_close) {
  Widget shell = make_dialog_shell(parent, name, true);
  route_window_close(shell, on_close);
  return shell;
}

void open_dialog(const DialogRow& d, Widget parent, const std::function<void(Widget row1)>& content) {
  *d.handle = open_dialog_shell(parent, d.shell, d.on_close);
  Widget row1 = make_row(*d.handle, d.row1, d.row1_layout);
  // The content goes in before the buttons, so without a button frame, too, the button row follows
  // it in row1. The handle is already set when content runs.
  content(row1);
  Widget parent_of_buttons = d.button_frame ? make_frame(row1, d.button_frame) : row1;
  Widget buttons = make_row(parent_of_buttons, d.button_row, d.button_layout);
  for (const RowButton& b : d.buttons) make_push_button(buttons, b.name, b.cb);
  XtManageChild(row1);
}

}  // namespace transform_camera
