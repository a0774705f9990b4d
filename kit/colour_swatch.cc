// The colour swatch of the dialogs that edit a colour: a read/write cell or a shared colour of the program's colour map shown in a drawing area.
#include "kit/colour_swatch.h"

#include <Xm/DrawingA.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cmath>

#include "kit/boxes.h"

// Largest 16-bit colour component.
static constexpr float kComponentMax = 65535.0f;

GC CreateSimpleGC(Widget w) {
  Pixel fg = 0, bg = 0;
  XtVaGetValues(w, XmNforeground, &fg, XmNbackground, &bg, nullptr);
  Display* d = XtDisplay(w);
  XGCValues values{};
  unsigned long mask = GCForeground | GCBackground;
  values.foreground = fg;
  values.background = bg;
  if (XFontStruct* font = XLoadQueryFont(d, "fixed")) {
    values.font = font->fid;
    mask |= GCFont;
    XFreeFontInfo(nullptr, font, 1);
  }
  return XCreateGC(d, RootWindowOfScreen(XtScreen(w)), mask, &values);
}

// Shows "keinefarbzelle" from the event loop: the dialog that asked for the
// cell is popped up by then, and the box opened after it lies in front of it.
static void show_no_cell_box(XtPointer, XtIntervalId*) { infobox("keinefarbzelle"); }

bool swatch_alloc_cell(ColourSwatch& s) {
  s.display = XtDisplay(WTop);
  const int screen = DefaultScreen(s.display);
  // The colour map of the program's windows: the default one, or the
  // program's own when the default one was full at start-up.
  s.cmap = 0;
  XtVaGetValues(WTop, XmNcolormap, &s.cmap, nullptr);
  if (!s.cmap) s.cmap = DefaultColormap(s.display, screen);
  s.allocated = 1;
  if (!s.colour.open(s.display, s.cmap, DefaultVisual(s.display, screen))) {
    s.allocated = 0;
    XtAppAddTimeOut(XtWidgetToApplicationContext(WTop), 0, show_no_cell_box, nullptr);
    return false;
  }
  if (s.colour.holds()) s.farbe.pixel = s.colour.pixel();
  return true;
}

void swatch_open(ColourSwatch& s, float r, float g, float b) {
  if (swatch_alloc_cell(s)) swatch_store(s, WTop, r, g, b);
}

// trunc(v × 65535) of a component held within 0..1 (a NaN gives 0).
static unsigned short component(float v) {
  if (!(v > 0.0f)) return 0;
  return static_cast<unsigned short>(std::min(v, 1.0f) * kComponentMax);
}

void swatch_store(ColourSwatch& s, Widget, float r, float g, float b) {
  if (!s.allocated) return;
  s.farbe.flags = DoRed | DoGreen | DoBlue;
  s.farbe.red = component(r);
  s.farbe.green = component(g);
  s.farbe.blue = component(b);
  if (s.colour.set({s.farbe.red, s.farbe.green, s.farbe.blue})) {
    s.farbe.pixel = s.colour.pixel();
    swatch_paint(s);
  }
}

Widget swatch_create_area(ColourSwatch& s, Widget parent, const char* name, XtCallbackProc cb,
                          XtPointer client) {
  Widget area = XmCreateDrawingArea(parent, const_cast<char*>(name), nullptr, 0);
  XtAddCallback(area, XmNexposeCallback, cb, client);
  XtAddCallback(area, XmNresizeCallback, cb, client);
  XtManageChild(area);
  if (s.gc && s.display) XFreeGC(s.display, s.gc);
  s.gc = CreateSimpleGC(area);
  s.display = XtDisplay(area);
  s.window = 0;
  return area;
}

void swatch_expose(ColourSwatch& s, Widget w, XtPointer call) {
  auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call);
  s.window = cbs ? cbs->window : 0;
  if (!s.window && w && XtIsRealized(w)) s.window = XtWindow(w);
  if (!s.window) return;
  s.display = XtDisplay(w);
  swatch_paint(s);
}

void swatch_paint(ColourSwatch& s) {
  if (!s.window || !s.gc || !s.display) return;
  XSetForeground(s.display, s.gc, s.farbe.pixel);
  XFillRectangle(s.display, s.window, s.gc, 1, 1, s.width, s.height);
}

void swatch_release(ColourSwatch& s) {
  if (s.allocated) s.colour.release();
  s.allocated = 0;
  if (s.gc && s.display) XFreeGC(s.display, s.gc);
  s.gc = nullptr;
  s.window = 0;
}
