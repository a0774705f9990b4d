// The frame the transform, camera, camera matrix and animation dialogs are rows of: a shell that follows its contents' size and routes the window manager's close, the first row, the dialog's own content, the button row.
#pragma once

#include <Xm/Xm.h>

#include <functional>
#include <vector>

#include "kit/widget_kit.h"

namespace transform_camera {

// A dialog shell called name on parent that follows its child's size; its
// one child is built by the caller and managed last, which shows the dialog.
// A close through the window manager calls on_close (with the shell as
// widget, client data null) instead of only unmapping the shell, so that the
// dialog's handle never stays set on a hidden dialog.
Widget open_dialog_shell(Widget parent, const char* name, XtCallbackProc on_close);

// One dialog of the family as the frame sees it.
struct DialogRow {
  const char* shell;       // the shell's name
  Widget* handle;          // set to the shell when it opens (WKameraDialog ...)
  XtCallbackProc on_close; // what the window manager's close does: the dialog's cancel
  const char* row1;        // the first row-column, laid out as row1_layout says
  RowLayout row1_layout;
  const char* button_frame;  // the frame around the button row; null: none
  const char* button_row;    // the button row, laid out as button_layout says
  RowLayout button_layout;
  std::vector<RowButton> buttons;
};

// Opens dialog d under parent: the shell (its handle set), the first row,
// content(row1) with the dialog's own frames, fields and state, then the
// button row; managing the first row shows the dialog.
void open_dialog(const DialogRow& d, Widget parent, const std::function<void(Widget row1)>& content);

}  // namespace transform_camera
