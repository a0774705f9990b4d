// The screen's standard colour map (Xmu), in a file of its own so that programs without a 3D
// view link no Xmu.
#include "platform/xdisplay/colour.h"

#include <X11/Xatom.h>
#include <X11/Xmu/StdCmap.h>

namespace xdisplay {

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

}  // namespace xdisplay
