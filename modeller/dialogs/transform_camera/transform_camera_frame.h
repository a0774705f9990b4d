// Small pieces the transform, camera and animation dialogs share: shells, rows, fields, buttons, number text.
#pragma once

#include <Xm/Xm.h>

#include <string>

#include "geometry/vektor.h"
#include "modeller/scene/expr.h"

namespace transform_camera {

// A dialog shell called name on parent; its one child is built by the caller and
// managed last, which shows the dialog. A close through the window manager calls
// on_close (with the shell as widget, client data null) instead of only unmapping
// the shell, so that the dialog's handle never stays set on a hidden dialog.
Widget dialog_shell(const char* name, Widget parent, XtCallbackProc on_close);
// Hides the dialog whose shell is shell (its child is unmanaged; nothing is destroyed).
void hide_dialog(Widget shell);

// A managed row-column with the given orientation and packing (0: the toolkit's
// default) and column count (0: not set); width and height 0: not set.
Widget row_column(const char* name, Widget parent, unsigned char orientation,
                  unsigned char packing, short columns = 0, Dimension width = 0,
                  Dimension height = 0);
Widget frame(const char* name, Widget parent);
Widget label(const char* name, Widget parent);
// A managed text field showing value; width 0: not set.
Widget text_field(const char* name, Widget parent, const std::string& value,
                  Dimension width = 0);
// A managed push button with cb on its activate callback (client data null).
Widget push_button(const char* name, Widget parent, XtCallbackProc cb);

// The text of a text field.
std::string field_text(Widget text);

// A number as the fields show it (field_number: at least two decimals, every digit needed to
// read the same float back); vectors as format_vector (scene/expr.h) shows them.
std::string format_float(float f);

}  // namespace transform_camera
