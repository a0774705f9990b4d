// A colour on this display: the one place that decides between writable cells and shared colours.
#include "platform/xdisplay/colour.h"

#include <string>
#include <vector>

namespace xdisplay {

// A null visual counts as shared, so callers then go through XAllocColor and never ask for
// read/write cells.
Cells cells_of(const Visual* visual) {
  if (!visual) return Cells::shared;
  const int c = visual->c_class;
  return c == PseudoColor || c == GrayScale || c == DirectColor ? Cells::writable : Cells::shared;
}

Cells default_cells(Display* display) { return cells_of(DefaultVisual(display, DefaultScreen(display))); }

bool ScreenColour::open(Display* display, Colormap cmap, const Visual* visual) {
  // Must come before the members are overwritten: release() frees the old pixel through the old
  // display_ and cmap_.
  release();
  display_ = display;
  cmap_ = cmap;
  cells_ = cells_of(visual);
  if (!display_) return false;
  if (cells_ == Cells::writable) {
    unsigned long pixel = 0;
    if (!XAllocColorCells(display_, cmap_, False, nullptr, 0, &pixel, 1)) return false;
    pixel_ = pixel;
    held_ = true;
  }
  open_ = true;
  return true;
}

bool ScreenColour::set(Rgb16 c) {
  if (!open_) return false;
  XColor x{};
  x.red = c.red;
  x.green = c.green;
  x.blue = c.blue;
  x.flags = DoRed | DoGreen | DoBlue;
  // The pixel stays the same here, so false tells the caller that no repaint is needed. shown_
  // takes the colour as asked, since XStoreColor reports nothing back.
  if (cells_ == Cells::writable) {
    x.pixel = pixel_;
    XStoreColor(display_, cmap_, &x);
    shown_ = c;
    return false;
  }
  // XAllocColor overwrites x with the pixel and the components really obtained, which is what
  // shown_ records. On failure the earlier colour stays held and shown.
  if (!XAllocColor(display_, cmap_, &x)) return false;
  // The new colour first, then the old one freed: the same pixel allocated
  // twice is only counted twice, never lost in between.
  const bool had = held_;
  const unsigned long old = pixel_;
  pixel_ = x.pixel;
  held_ = true;
  shown_ = {x.red, x.green, x.blue};
  if (had) {
    unsigned long p = old;
    XFreeColors(display_, cmap_, &p, 1, 0);
  }
  // The first colour always reports a change, even if its pixel equals the initial 0. Later, going
  // from pixel 7 to pixel 7 gives false: it was allocated twice and freed once, so one reference
  // remains.
  return !had || old != pixel_;
}

void ScreenColour::release() {
  if (held_ && display_) {
    unsigned long p = pixel_;
    XFreeColors(display_, cmap_, &p, 1, 0);
  }
  // Clearing held_ makes a second release() harmless, and open_ = false makes set() do nothing
  // until the next open().
  held_ = false;
  open_ = false;
}

bool allocate_shared(Display* display, Colormap cmap, const XColor* wanted, unsigned long* pixels, int count) {
  for (int i = 0; i < count; ++i) {
    // Works on a copy because XAllocColor writes the obtained colour back into its argument.
    XColor c = wanted[i];
    c.flags = DoRed | DoGreen | DoBlue;
    if (!XAllocColor(display, cmap, &c)) {
      // Only pixels[0..i) were obtained: a failure at i = 3 frees entries 0, 1 and 2.
      if (i > 0) XFreeColors(display, cmap, pixels, i, 0);
      return false;
    }
    pixels[i] = c.pixel;
  }
  return true;
}

bool show_colours(Display* display, Colormap cmap, const Visual* visual, const XColor* wanted,
                  unsigned long* pixels, int count) {
  if (count <= 0) return true;
  if (cells_of(visual) == Cells::shared) return allocate_shared(display, cmap, wanted, pixels, count);
  // One request takes all the cells or none, so a failure leaves nothing to free.
  if (!XAllocColorCells(display, cmap, False, nullptr, 0, pixels, static_cast<unsigned>(count))) return false;
  std::vector<XColor> cells(wanted, wanted + count);
  for (int i = 0; i < count; ++i) {
    cells[i].pixel = pixels[i];
    cells[i].flags = DoRed | DoGreen | DoBlue;
  }
  XStoreColors(display, cmap, cells.data(), count);
  return true;
}

bool window_manager_runs(Display* display, int screen) {
  const std::string name = "WM_S" + std::to_string(screen);
  const Atom selection = XInternAtom(display, name.c_str(), False);
  return XGetSelectionOwner(display, selection) != None;
}

bool show_own_colormap(Display* display, Window top, Colormap cmap) {
  XSetWindowColormap(display, top, cmap);
  Window windows[1] = {top};
  XSetWMColormapWindows(display, top, windows, 1);
  XWindowAttributes attrs;
  // The property is already set by now, so an unmapped window loses nothing by returning early;
  // the call repeated on MapNotify gets past this test.
  if (!XGetWindowAttributes(display, top, &attrs) || attrs.map_state == IsUnmapped) return false;
  // Under a window manager, installing colour maps is its job, guided by the property set above.
  // False also tells the caller that there is no installed map to take back.
  if (window_manager_runs(display, XScreenNumberOfScreen(attrs.screen))) return false;
  XInstallColormap(display, cmap);
  return true;
}

void hide_own_colormap(Display* display, Colormap cmap) { XUninstallColormap(display, cmap); }

}  // namespace xdisplay
