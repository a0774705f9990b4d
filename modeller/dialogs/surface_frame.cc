// Shared pieces of the surface record dialogs and the selection dialog.
#include "modeller/dialogs/surface_frame.h"

#include <Xm/BulletinB.h>
#include <Xm/DrawingA.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/Text.h>
#include <Xm/ToggleB.h>

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "modeller/boxes/boxes.h"

namespace surface_frame {

// Builds the Motif widgets that the dialogs share, converts between values and field text, and
// looks after the colour cell behind a swatch. The make_ functions return widgets that are already
// managed, and the read_ functions leave their target alone when they refuse the input. A swatch
// needs alloc_cell before store_colour; swatch_exposed then notes the window that paint draws
// into, and free_cell gives the cell back.
Widget open_dialog(Widget parent, const char* name) {
  Arg args[2];
  int n = 0;
  // By default a bulletin board dialog unmanages itself when one of its buttons is pressed;
  // switched off, the dialog can stay open after a refused entry.
  XtSetArg(args[n], XmNautoUnmanage, False); ++n;
  XtSetArg(args[n], XmNnoResize, False); ++n;
  Widget w = XmCreateBulletinBoardDialog(parent, const_cast<char*>(name), args, n);
  XtManageChild(w);
  return w;
}

// Hides the dialog and clears the caller's handle, so a second call does nothing. The widget is
// not destroyed here.
void close_dialog(Widget* handle) {
  if (*handle) XtUnmanageChild(*handle);
  *handle = nullptr;
}

Widget make_row(Widget parent, const char* name, unsigned char orientation, unsigned char packing,
                int width, int height) {
  Arg args[4];
  int n = 0;
  XtSetArg(args[n], XmNorientation, orientation); ++n;
  XtSetArg(args[n], XmNpacking, packing); ++n;
  // A size of 0 or less is not passed on, which leaves the row to find its own size.
  if (width > 0) { XtSetArg(args[n], XmNwidth, width); ++n; }
  if (height > 0) { XtSetArg(args[n], XmNheight, height); ++n; }
  Widget w = XmCreateRowColumn(parent, const_cast<char*>(name), args, n);
  XtManageChild(w);
  return w;
}

Widget make_frame(Widget parent, const char* name) {
  Widget w = XmCreateFrame(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(w);
  return w;
}

Widget make_label(Widget parent, const char* name) {
  Widget w = XmCreateLabel(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(w);
  return w;
}

Widget make_text(Widget parent, const char* name, const std::string& value, int columns) {
  Arg args[1];
  XtSetArg(args[0], XmNcolumns, columns);
  Widget w = XmCreateText(parent, const_cast<char*>(name), args, 1);
  XmTextSetString(w, const_cast<char*>(value.c_str()));
  XtManageChild(w);
  return w;
}

Widget make_scale(Widget parent, const char* name, const char* title, float value,
                  unsigned char orientation, XtCallbackProc changed, XtPointer client) {
  // trunc toward zero, then kept inside the toolkit's range so Motif does not
  // refuse the value with a warning.
  double start = std::trunc(static_cast<double>(value) * 100.0);
  // The negated test also catches NaN, which would pass a plain "less than 0". So 0.75 gives 75,
  // 1.7 gives 100, and -0.2 or NaN gives 0.
  if (!(start >= 0)) start = 0;
  if (start > 100) start = 100;
  XmString t = XmStringCreateLocalized(const_cast<char*>(title));
  Arg args[5];
  int n = 0;
  XtSetArg(args[n], XmNshowValue, True); ++n;
  XtSetArg(args[n], XmNdecimalPoints, 2); ++n;
  XtSetArg(args[n], XmNtitleString, t); ++n;
  XtSetArg(args[n], XmNvalue, static_cast<int>(start)); ++n;
  XtSetArg(args[n], XmNorientation, orientation); ++n;
  Widget w = XmCreateScale(parent, const_cast<char*>(name), args, n);
  // The scale keeps its own copy of the title, so this one is freed here.
  XmStringFree(t);
  XtAddCallback(w, XmNvalueChangedCallback, changed, client);
  XtManageChild(w);
  return w;
}

Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client) {
  Arg args[1];
  XtSetArg(args[0], XmNset, on ? XmSET : XmUNSET);
  Widget w = XmCreateToggleButton(parent, const_cast<char*>(name), args, 1);
  XtAddCallback(w, XmNvalueChangedCallback, changed, client);
  XtManageChild(w);
  return w;
}

// Names and procedures are paired by index. The client data is null, so the callbacks must find
// their dialog's state by themselves.
void make_buttons(Widget row, XtCallbackProc ok, XtCallbackProc cancel, XtCallbackProc help) {
  const char* names[3] = {"ok", "cancel", "help"};
  XtCallbackProc procs[3] = {ok, cancel, help};
  for (int i = 0; i < 3; ++i) {
    Widget b = XmCreatePushButton(row, const_cast<char*>(names[i]), nullptr, 0);
    XtAddCallback(b, XmNactivateCallback, procs[i], nullptr);
    XtManageChild(b);
  }
}

// Undoes the factor of 100 from make_scale: position 75 gives 0.75. Missing call data gives 0.
float scale_fraction(XtPointer call) {
  auto* cbs = static_cast<XmScaleCallbackStruct*>(call);
  return cbs ? static_cast<float>(cbs->value) / 100.0f : 0.0f;
}

std::string field_text(Widget text) {
  if (!text) return "";
  char* s = XmTextGetString(text);
  std::string out = s ? s : "";
  // XmTextGetString hands over allocated memory, which is freed once its text is copied; XtFree
  // accepts null.
  XtFree(s);
  return out;
}

// The format must hold exactly one conversion, for a double; text beyond 63 characters is cut.
std::string format(const char* fmt, double a) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, a);
  return buf;
}

std::string format_int(int a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", a);
  return buf;
}

std::string format3(vector v) {
  // A float prints in at most 43 characters here, so three of them with separators and terminator
  // need 132 bytes.
  char buf[160];
  std::snprintf(buf, sizeof buf, "%0.2f;%0.2f;%0.2f", v.x, v.y, v.z);
  return buf;
}

// Reads up to n numbers, at most 8, separated by semicolons. Reading stops at the first thing that
// is not a number, and values not reached keep their old contents: "0.5;x" with n = 3 sets only
// out[0], and empty text changes nothing, both with true.
bool read_floats(const std::string& text, float* out, int n) {
  float got[8];
  int count = 0;
  const char* p = text.c_str();
  for (int i = 0; i < n && i < 8; ++i) {
    if (i > 0) {
      if (*p != ';') break;
      ++p;
    }
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(p, &end);
    if (end == p) break;
    // strtod also accepts "inf" and "nan", and a double such as 1e99 does not fit a float, so the
    // check comes before the cast.
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return false;
    got[count++] = static_cast<float>(v);
    p = end;
  }
  // Copied only now, so a refused later number leaves the earlier ones in out unchanged too.
  for (int i = 0; i < count; ++i) out[i] = got[i];
  return true;
}

bool read_int(const std::string& text, int* out, int lo, int hi) {
  const char* p = text.c_str();
  char* end = nullptr;
  errno = 0;
  const long v = std::strtol(p, &end, 10);
  // Text without a number keeps the old value and counts as success; the limits lo and hi are
  // inclusive.
  if (end == p) return true;
  if (errno == ERANGE || v < lo || v > hi) return false;
  *out = static_cast<int>(v);
  return true;
}

// Blanks around the name are dropped, so " wood " becomes "wood", while "dark wood" is refused.
// *error is set only when the result is false.
bool read_name(const std::string& text, char (&dst)[kNameSize], const char** error) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) {
    // An empty field keeps the name already there; it is an error only if there is none yet.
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
  // Counts bytes, not characters, and leaves room for the terminator.
  if (word.size() > kNameSize - 1) {
    *error = kNameLong;
    return false;
  }
  copy_name(dst, word.c_str());
  return true;
}

void alloc_cell(SwatchCell& cell, Widget top) {
  cell.display = XtDisplay(top);
  cell.colormap = DefaultColormap(cell.display, DefaultScreen(cell.display));
  cell.allocated = 1;
  unsigned long pixel = 0;
  // Asks for one writable cell, which visuals with fixed colours cannot give. The cleared flag
  // then makes store_colour and free_cell do nothing.
  if (!XAllocColorCells(cell.display, cell.colormap, False, nullptr, 0, &pixel, 1)) {
    cell.allocated = 0;
    infobox("keinefarbzelle");
    return;
  }
  // Both entries share one pixel, so storing either colour replaces what the other showed.
  cell.farbe[0].pixel = pixel;
  cell.farbe[1].pixel = pixel;
}

// Maps 0 to 1 onto 0 to 65535, cutting fractions: 0.5 gives 32767. Changing the cell recolours
// whatever is already painted with its pixel.
void store_colour(SwatchCell& cell, int c, float red, float green, float blue) {
  if (!cell.allocated) return;
  auto comp = [](float v) {
    double x = std::trunc(static_cast<double>(v) * 65535.0);
    if (!(x >= 0)) x = 0;
    if (x > 65535) x = 65535;
    return static_cast<unsigned short>(x);
  };
  XColor& col = cell.farbe[c];
  col.red = comp(red);
  col.green = comp(green);
  col.blue = comp(blue);
  col.flags = DoRed | DoGreen | DoBlue;
  XStoreColor(cell.display, cell.colormap, &col);
}

void paint(SwatchCell& cell, GC gc, int c, int w, int h) {
  // Before the first expose the window is still unknown, so there is nothing to draw into.
  if (!cell.window || !cell.display || !gc) return;
  XSetForeground(cell.display, gc, cell.farbe[c].pixel);
  XFillRectangle(cell.display, cell.window, gc, 1, 1, w, h);
}

void swatch_exposed(SwatchCell& cell, GC gc, Widget w, XtPointer call, int width, int height) {
  auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call);
  cell.window = cbs ? cbs->window : 0;
  // Without a window in the call data the widget's own is used, which exists only once it is
  // realized.
  if (!cell.window && w && XtIsRealized(w)) cell.window = XtWindow(w);
  if (!cell.window) return;
  cell.display = XtDisplay(w);
  paint(cell, gc, 0, width, height);
}

void free_cell(SwatchCell& cell) {
  if (!cell.allocated) return;
  // One pixel is freed for both entries, since they share it; the flag prevents a second release.
  XFreeColors(cell.display, cell.colormap, &cell.farbe[0].pixel, 1, 0);
  cell.allocated = 0;
}

GC swatch_gc(Widget w) {
  Display* d = XtDisplay(w);
  // Made on the root window of the same screen, so w need not be realized yet. The caller owns the
  // GC.
  return XCreateGC(d, RootWindowOfScreen(XtScreen(w)), 0, nullptr);
}

}  // namespace surface_frame
