// The frame the attribute dialogs share (lights, ambient, background, surface records): shell, rows, scales, texts, buttons, field reading.
#include "modeller/dialogs/kit/widget_kit.h"

#include <Xm/DialogS.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>


#include "modeller/boxes/boxes.h"

Widget frame_shell(Widget parent, const char* name) {
  Arg args[1];
  XtSetArg(args[0], XmNdeleteResponse, XmDO_NOTHING);
  return XmCreateDialogShell(parent, const_cast<char*>(name), args, 1);
}

Widget frame_content(Widget shell) {
  if (!shell) return nullptr;
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  return n > 0 ? children[0] : nullptr;
}

void frame_show(Widget shell, XtCallbackProc on_close, XtPointer client) {
  if (on_close) {
    Atom del = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
    XmAddWMProtocolCallback(shell, del, on_close, client);
  }
  if (Widget content = frame_content(shell)) XtManageChild(content);
}

void frame_close(Widget& handle) {
  if (!handle) return;
  if (Widget content = frame_content(handle)) XtUnmanageChild(content);
  handle = nullptr;
}

Widget frame_row(Widget parent, const char* name, const FrameRow& row) {
  Arg args[7];
  Cardinal n = 0;
  XtSetArg(args[n], XmNorientation, row.orientation); ++n;
  XtSetArg(args[n], XmNpacking, row.packing); ++n;
  if (row.columns > 0) { XtSetArg(args[n], XmNnumColumns, row.columns); ++n; }
  if (row.adjust_last) { XtSetArg(args[n], XmNadjustLast, True); ++n; }
  if (row.width > 0) { XtSetArg(args[n], XmNwidth, row.width); ++n; }
  if (row.height > 0) { XtSetArg(args[n], XmNheight, row.height); ++n; }
  Widget w = XmCreateRowColumn(parent, const_cast<char*>(name), args, n);
  // The first row-column of a shell is managed by frame_show (that pops it up).
  if (!XtIsShell(parent)) XtManageChild(w);
  return w;
}

Widget frame_frame(Widget parent, const char* name) {
  Widget f = XmCreateFrame(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(f);
  return f;
}

Widget frame_framed_row(Widget parent, const char* frame_name, const char* row_name,
                        const FrameRow& row) {
  return frame_row(frame_frame(parent, frame_name), row_name, row);
}

Widget frame_label(Widget parent, const char* name) {
  Widget w = XmCreateLabel(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(w);
  return w;
}

Widget frame_scale(Widget parent, const char* name, const char* title, int value, short decimals,
                   XtCallbackProc cb, const int* id, int maximum, unsigned char orientation) {
  const int top = maximum > 0 ? maximum : 100;
  if (value < 0) value = 0;
  if (value > top) value = top;
  XmString t = XmStringCreateLocalized(const_cast<char*>(title));
  Arg args[7];
  Cardinal n = 0;
  XtSetArg(args[n], XmNshowValue, True); ++n;
  XtSetArg(args[n], XmNdecimalPoints, decimals); ++n;
  XtSetArg(args[n], XmNtitleString, t); ++n;
  if (maximum > 0) { XtSetArg(args[n], XmNmaximum, maximum); ++n; }
  XtSetArg(args[n], XmNvalue, value); ++n;
  if (orientation) { XtSetArg(args[n], XmNorientation, orientation); ++n; }
  Widget w = XmCreateScale(parent, const_cast<char*>(name), args, n);
  XmStringFree(t);
  XtAddCallback(w, XmNvalueChangedCallback, cb, const_cast<int*>(id));
  XtManageChild(w);
  return w;
}

int frame_scale_value(XtPointer call) {
  auto* cbs = static_cast<XmScaleCallbackStruct*>(call);
  return cbs ? cbs->value : 0;
}

int frame_scale_id(XtPointer id) { return id ? *static_cast<const int*>(id) : 0; }

bool set_colour_scale(int which, float v, float& red, float& green, float& blue) {
  switch (which) {
    case 1: red = v; return true;
    case 2: green = v; return true;
    case 3: blue = v; return true;
    default: return false;
  }
}

Widget frame_text(Widget parent, const char* name, const std::string& value, short columns) {
  Arg args[2];
  Cardinal n = 0;
  if (columns > 0) { XtSetArg(args[n], XmNcolumns, columns); ++n; }
  Widget w = XmCreateText(parent, const_cast<char*>(name), args, n);
  XmTextSetString(w, const_cast<char*>(value.c_str()));
  XtManageChild(w);
  return w;
}

Widget frame_button(Widget parent, const char* name, XtCallbackProc cb, XtPointer client) {
  Widget w = XmCreatePushButton(parent, const_cast<char*>(name), nullptr, 0);
  XtAddCallback(w, XmNactivateCallback, cb, client);
  XtManageChild(w);
  return w;
}

std::string frame_text_value(Widget text) {
  if (!text) return "";
  char* t = XmTextGetString(text);
  std::string out = t ? t : "";
  XtFree(t);
  return out;
}

void frame_help(const char* text) { show_help_text(WTop, text); }
