// The text path of a display: Xft through Render or Xft's core drawing.
#include "platform/xdisplay/text.h"

#include <X11/Xft/Xft.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrender.h>

#include <string>

namespace xdisplay {
namespace {

// Errors of the Render probe are counted, not fatal: a server whose Render
// cannot do what the probe asks is a server whose text goes the core way.
// (Xlib's handlers take no client data, hence the one counter here.)
int probe_errors = 0;
int count_probe_error(Display*, XErrorEvent*) {
  ++probe_errors;
  return 0;
}

// Gives Motif's text widgets a render table of a Unicode core font in the
// display's resource database (see choose_text_path).
void text_widgets_core_font(Display* display) {
  XrmDatabase db = XrmGetDatabase(display);
  if (!db) return;
  const std::string font = unicode_core_font(display);
  if (font.empty()) return;
  XrmPutLineResource(&db, "*XmText.renderTable: coretext");
  XrmPutLineResource(&db, "*XmTextField.renderTable: coretext");
  XrmPutLineResource(&db, "*coretext.fontType: FONT_IS_FONT");
  XrmPutLineResource(&db, ("*coretext.fontName: " + font).c_str());
  XrmSetDatabase(display, db);
}

}  // namespace

bool render_composites_through_masks(Display* display) {
  int event_base = 0, error_base = 0;
  if (!display || !XRenderQueryExtension(display, &event_base, &error_base)) return false;
  const int screen = DefaultScreen(display);
  XRenderPictFormat* target_format = XRenderFindVisualFormat(display, DefaultVisual(display, screen));
  XRenderPictFormat* mask_format = XRenderFindStandardFormat(display, PictStandardA8);
  if (!target_format || !mask_format) return false;

  // The target's colour: one allocated now, as a program's own colours are.
  // On an indexed format the server converts the target's pixels to colours
  // and back; a server whose copy of the colour map misses the colours
  // allocated after its start reads this one as black and writes black
  // back, even where the mask is transparent.
  const Colormap cmap = DefaultColormap(display, screen);
  XColor probe_colour{};
  probe_colour.red = 0x5a5a;
  probe_colour.green = 0x9c9c;
  probe_colour.blue = 0xc6c6;
  probe_colour.flags = DoRed | DoGreen | DoBlue;
  if (!XAllocColor(display, cmap, &probe_colour)) return false;  // a full map: nothing to learn
  const unsigned long background = probe_colour.pixel;

  XSync(display, False);
  XErrorHandler before = XSetErrorHandler(count_probe_error);
  probe_errors = 0;
  const Window root = RootWindow(display, screen);

  // Target: two pixels of that colour, default depth. Mask: the first pixel
  // transparent, the second opaque. Composite opaque black over it.
  Pixmap target = XCreatePixmap(display, root, 2, 1, static_cast<unsigned>(DefaultDepth(display, screen)));
  GC gc = XCreateGC(display, target, 0, nullptr);
  XSetForeground(display, gc, background);
  XFillRectangle(display, target, gc, 0, 0, 2, 1);
  Picture target_picture = XRenderCreatePicture(display, target, target_format, 0, nullptr);
  Pixmap mask = XCreatePixmap(display, root, 2, 1, 8);
  Picture mask_picture = XRenderCreatePicture(display, mask, mask_format, 0, nullptr);
  const XRenderColor clear{0, 0, 0, 0};
  const XRenderColor black{0, 0, 0, 0xffff};
  XRenderFillRectangle(display, PictOpSrc, mask_picture, &clear, 0, 0, 1, 1);
  XRenderFillRectangle(display, PictOpSrc, mask_picture, &black, 1, 0, 1, 1);
  Picture colour = XRenderCreateSolidFill(display, &black);
  XRenderComposite(display, PictOpOver, colour, mask_picture, target_picture, 0, 0, 0, 0, 0, 0, 2, 1);
  XSync(display, False);

  bool honoured = false;
  if (probe_errors == 0) {
    if (XImage* image = XGetImage(display, target, 0, 0, 2, 1, AllPlanes, ZPixmap)) {
      // The masked-out pixel keeps its colour; the other one changed.
      honoured = XGetPixel(image, 0, 0) == background && XGetPixel(image, 1, 0) != background;
      XDestroyImage(image);
    }
  }
  XRenderFreePicture(display, colour);
  XRenderFreePicture(display, mask_picture);
  XRenderFreePicture(display, target_picture);
  XFreePixmap(display, mask);
  XFreeGC(display, gc);
  XFreePixmap(display, target);
  unsigned long pixel = background;
  XFreeColors(display, cmap, &pixel, 1, 0);
  XSync(display, False);
  const bool clean = probe_errors == 0;
  XSetErrorHandler(before);
  return honoured && clean;
}

TextPath choose_text_path(Display* display) {
  if (!display) return TextPath::core;
  if (render_composites_through_masks(display)) return TextPath::render;
  // Xft's defaults as it would compute them from the display's resources,
  // with rendering switched off; Xft owns the pattern from here on.
  FcPattern* defaults = FcPatternCreate();
  if (!defaults) return TextPath::core;
  XftDefaultSubstitute(display, DefaultScreen(display), defaults);
  FcPatternDel(defaults, XFT_RENDER);
  FcPatternAddBool(defaults, XFT_RENDER, FcFalse);
  if (!XftDefaultSet(display, defaults)) FcPatternDestroy(defaults);
  text_widgets_core_font(display);
  return TextPath::core;
}

}  // namespace xdisplay
