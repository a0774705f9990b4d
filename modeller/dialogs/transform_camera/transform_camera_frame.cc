// Small pieces the transform, camera and animation dialogs share: shells, rows, fields, buttons, number text.
#include "modeller/dialogs/transform_camera/transform_camera_frame.h"

#include <Xm/DialogS.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>

#include <cstdio>

#include "modeller/scene/expr.h"

namespace transform_camera {

Widget dialog_shell(const char* name, Widget parent, XtCallbackProc on_close) {
  Widget shell = XtVaCreatePopupShell(name, xmDialogShellWidgetClass, parent, XmNallowShellResize,
                                      True, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom del = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, del, on_close, nullptr);
  return shell;
}

void hide_dialog(Widget shell) {
  if (!shell) return;
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  for (Cardinal i = 0; i < n; ++i) XtUnmanageChild(children[i]);
  XtPopdown(shell);
}

Widget row_column(const char* name, Widget parent, unsigned char orientation,
                  unsigned char packing, short columns, Dimension width, Dimension height) {
  Arg args[5];
  Cardinal n = 0;
  // XtSetArg evaluates its first argument twice: the index moves on separately.
  if (orientation) { XtSetArg(args[n], XmNorientation, orientation); ++n; }
  if (packing) { XtSetArg(args[n], XmNpacking, packing); ++n; }
  if (columns) { XtSetArg(args[n], XmNnumColumns, columns); ++n; }
  if (width) { XtSetArg(args[n], XmNwidth, width); ++n; }
  if (height) { XtSetArg(args[n], XmNheight, height); ++n; }
  Widget w = XmCreateRowColumn(parent, const_cast<char*>(name), args, n);
  // The shell's own child is managed by the caller once everything inside exists.
  if (!XtIsShell(parent)) XtManageChild(w);
  return w;
}

Widget frame(const char* name, Widget parent) {
  return XtVaCreateManagedWidget(name, xmFrameWidgetClass, parent, nullptr);
}

Widget label(const char* name, Widget parent) {
  return XtVaCreateManagedWidget(name, xmLabelWidgetClass, parent, nullptr);
}

Widget text_field(const char* name, Widget parent, const std::string& value, Dimension width) {
  Widget w = width ? XtVaCreateManagedWidget(name, xmTextWidgetClass, parent, XmNwidth, width,
                                             nullptr)
                   : XtVaCreateManagedWidget(name, xmTextWidgetClass, parent, nullptr);
  XmTextSetString(w, const_cast<char*>(value.c_str()));
  return w;
}

Widget push_button(const char* name, Widget parent, XtCallbackProc cb) {
  Widget w = XtVaCreateManagedWidget(name, xmPushButtonWidgetClass, parent, nullptr);
  XtAddCallback(w, XmNactivateCallback, cb, nullptr);
  return w;
}

std::string field_text(Widget text) {
  if (!text) return "";
  char* s = XmTextGetString(text);
  std::string out = s ? s : "";
  XtFree(s);
  return out;
}

std::string format_float(float f) { return field_number(f); }

}  // namespace transform_camera
