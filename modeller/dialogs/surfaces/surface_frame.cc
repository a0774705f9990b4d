// What the surface record dialogs and the selection dialog add to the attribute dialog frame.
#include "modeller/dialogs/surfaces/surface_frame.h"

#include <Xm/ToggleB.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace surface_frame {

DialogParts begin_dialog(Widget parent, const char* name, const char* row1, Dimension width,
                         Dimension height) {
  DialogParts p{};
  p.shell = frame_shell(parent, name);
  FrameRow r;
  r.width = width;
  r.height = height;
  p.row1 = frame_row(p.shell, row1, r);
  return p;
}

void show_dialog(Widget shell, XtCallbackProc cancel) { frame_show(shell, cancel); }

Widget make_row(Widget parent, const char* name, unsigned char orientation,
                unsigned char packing) {
  FrameRow r;
  r.orientation = orientation;
  r.packing = packing;
  return frame_row(parent, name, r);
}

Widget make_framed_row(Widget parent, const char* frame_name, const char* row_name,
                       unsigned char orientation, unsigned char packing) {
  FrameRow r;
  r.orientation = orientation;
  r.packing = packing;
  return frame_framed_row(parent, frame_name, row_name, r);
}

Widget make_scale(Widget parent, const char* name, const char* title, float value,
                  unsigned char orientation, XtCallbackProc changed, const int* id) {
  return frame_scale(parent, name, title, scale_value(value, 100.0f), 2, changed, id, 0,
                     orientation);
}

float scale_fraction(XtPointer call) { return static_cast<float>(frame_scale_value(call)) / 100.0f; }

int scale_id(XtPointer client) { return client ? *static_cast<const int*>(client) : 0; }

Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client) {
  Arg args[1];
  XtSetArg(args[0], XmNset, on ? XmSET : XmUNSET);
  Widget w = XmCreateToggleButton(parent, const_cast<char*>(name), args, 1);
  XtAddCallback(w, XmNvalueChangedCallback, changed, client);
  XtManageChild(w);
  return w;
}

void make_buttons(Widget parent, const char* row_name, XtCallbackProc ok, XtCallbackProc cancel,
                  XtCallbackProc help) {
  Widget row = make_row(parent, row_name, XmHORIZONTAL, XmPACK_COLUMN);
  frame_button(row, "ok", ok);
  frame_button(row, "cancel", cancel);
  frame_button(row, "help", help);
}

std::string format_int(int a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", a);
  return buf;
}

bool read_floats(const std::string& text, float* out, int n) {
  return scan_numbers(text, out, n) == ScanResult::ok;
}

bool read_name(const std::string& text, char (&dst)[kNameSize], const char** error) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) {
    if (dst[0]) return true;
    *error = kNameMissing;
    return false;
  }
  const std::string word = text.substr(b, e - b);
  for (unsigned char c : word)
    if (std::isspace(c)) {
      *error = kNameBlank;
      return false;
    }
  if (word.size() > kNameSize - 1) {
    *error = kNameLong;
    return false;
  }
  copy_name(dst, word.c_str());
  return true;
}

}  // namespace surface_frame
