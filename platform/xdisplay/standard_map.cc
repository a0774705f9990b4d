// The screen's standard colour map (Xmu), in a file of its own so that programs without a 3D
// view link no Xmu.
#include "platform/xdisplay/colour.h"

#include <X11/Xatom.h>
#include <X11/Xmu/StdCmap.h>

#include <vector>

namespace xdisplay {

namespace {

// The RGB_DEFAULT_MAP standard colour map of the default visual: created and
// kept on the server when missing, never replaced (on a visual with writable
// cells its colour cube takes cells of the default colour map; on the others
// it describes the visual's channels). The first entry for the default
// visual goes into out. False when it cannot be made or read.
bool default_standard_map(Display* display, XStandardColormap* out) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const VisualID id = XVisualIDFromVisual(visual);
  const int depth = DefaultDepth(display, screen);
  const Window root = RootWindow(display, screen);
  if (!XmuLookupStandardColormap(display, screen, id, static_cast<unsigned>(depth), XA_RGB_DEFAULT_MAP, False,
                                 True))
    return false;
  XStandardColormap* maps = nullptr;
  int count = 0;
  bool found = false;
  if (XGetRGBColormaps(display, root, &maps, &count, XA_RGB_DEFAULT_MAP)) {
    for (int i = 0; i < count && !found; ++i)
      if (maps[i].visualid == id) {
        *out = maps[i];
        found = true;
      }
    XFree(maps);
  }
  return found;
}

// True when cmap has count writable cells free (taken and given back).
bool cells_free(Display* display, Colormap cmap, int count) {
  std::vector<unsigned long> pixels(static_cast<size_t>(count));
  if (!XAllocColorCells(display, cmap, False, nullptr, 0, pixels.data(), unsigned(count))) return false;
  XFreeColors(display, cmap, pixels.data(), count, 0);
  return true;
}

}  // namespace

bool program_colours(Display* display, ProgramColours* out) {
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  const Colormap def = DefaultColormap(display, screen);
  *out = ProgramColours{};
  if (default_standard_map(display, &out->standard) &&
      (cells_of(visual) == Cells::shared || cells_free(display, def, kWidgetCells))) {
    out->colormap = def;
    return true;
  }
  if (cells_of(visual) != Cells::writable) return false;
  XVisualInfo want{};
  want.visualid = XVisualIDFromVisual(visual);
  want.screen = screen;
  int count = 0;
  XVisualInfo* info = XGetVisualInfo(display, VisualIDMask | VisualScreenMask, &want, &count);
  if (!info || count < 1) return false;
  unsigned long red_max = 0, green_max = 0, blue_max = 0;
  XStandardColormap* cube = nullptr;
  if (XmuGetColormapAllocation(info, XA_RGB_DEFAULT_MAP, &red_max, &green_max, &blue_max))
    cube = XmuStandardColormap(display, screen, info->visualid, unsigned(info->depth), XA_RGB_DEFAULT_MAP, None,
                               red_max, green_max, blue_max);
  XFree(info);
  if (!cube) return false;
  out->standard = *cube;
  out->colormap = cube->colormap;
  out->own = true;
  XFree(cube);
  return true;
}

}  // namespace xdisplay
