// The text path of a display (Xft through Render or Xft's core drawing) and core-font UTF-8 text.
#include "platform/xdisplay/text.h"

#include <X11/Xft/Xft.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrender.h>

#include <string>
#include <vector>

namespace xdisplay {
namespace {

// Core fonts that draw Unicode text, best first; "fixed" is the server's
// Latin-1 fall-back.
const char* const kUnicodeFonts[] = {
    "-misc-fixed-medium-r-semicondensed--13-*-*-*-*-*-iso10646-1",
    "-misc-fixed-medium-r-normal--13-*-*-*-*-*-iso10646-1",
    "-*-fixed-medium-r-*--*-*-*-*-*-*-iso10646-1",
};
constexpr const char* kLatinFont = "fixed";
constexpr char16_t kReplacement = 0xfffd;

// Errors of the Render probe are counted, not fatal: a server whose Render
// cannot do what the probe asks is a server whose text goes the core way.
// (Xlib's handlers take no client data, hence the one counter here.)
int probe_errors = 0;
int count_probe_error(Display*, XErrorEvent*) {
  ++probe_errors;
  return 0;
}

// The first of the Unicode core fonts that the server has, or "".
std::string unicode_core_font(Display* display) {
  for (const char* name : kUnicodeFonts) {
    int count = 0;
    if (char** names = XListFonts(display, name, 1, &count)) XFreeFontNames(names);
    if (count > 0) return name;
  }
  return {};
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

std::u16string utf8_to_ucs2(const std::string& text) {
  std::u16string out;
  out.reserve(text.size());
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    unsigned c = *p++;
    int more = 0;
    unsigned min = 0;
    if (c < 0x80) {
      out.push_back(static_cast<char16_t>(c));
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      c &= 0x1f, more = 1, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
      c &= 0x0f, more = 2, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
      c &= 0x07, more = 3, min = 0x10000;
    } else {
      out.push_back(kReplacement);
      continue;
    }
    bool broken = false;
    for (int i = 0; i < more; ++i) {
      if (p >= end || (*p & 0xc0) != 0x80) {
        broken = true;
        break;
      }
      c = (c << 6) | (*p++ & 0x3f);
    }
    const bool bad = broken || c < min || c > 0xffff || (c >= 0xd800 && c <= 0xdfff);
    out.push_back(bad ? kReplacement : static_cast<char16_t>(c));
  }
  return out;
}

CoreText::CoreText(Display* display) : display_(display) {
  if (!display_) return;
  for (const char* name : kUnicodeFonts) {
    font_ = XLoadQueryFont(display_, name);
    if (font_) {
      unicode_ = true;
      return;
    }
  }
  font_ = XLoadQueryFont(display_, kLatinFont);
}

CoreText::~CoreText() {
  if (font_ && display_) XFreeFont(display_, font_);
}

namespace {

std::vector<XChar2b> two_byte(const std::u16string& text) {
  std::vector<XChar2b> out(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    out[i].byte1 = static_cast<unsigned char>(text[i] >> 8);
    out[i].byte2 = static_cast<unsigned char>(text[i] & 0xff);
  }
  return out;
}

std::string latin1(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

int CoreText::width(const std::string& text) const {
  if (!font_) return 0;
  const std::u16string chars = utf8_to_ucs2(text);
  if (unicode_) {
    std::vector<XChar2b> t = two_byte(chars);
    return XTextWidth16(font_, t.data(), static_cast<int>(t.size()));
  }
  const std::string t = latin1(chars);
  return XTextWidth(font_, t.data(), static_cast<int>(t.size()));
}

void CoreText::draw(Drawable d, GC gc, int x, int y, const std::string& text) const {
  if (!font_) return;
  XSetFont(display_, gc, font_->fid);
  const std::u16string chars = utf8_to_ucs2(text);
  if (unicode_) {
    std::vector<XChar2b> t = two_byte(chars);
    XDrawString16(display_, d, gc, x, y, t.data(), static_cast<int>(t.size()));
  } else {
    const std::string t = latin1(chars);
    XDrawString(display_, d, gc, x, y, t.data(), static_cast<int>(t.size()));
  }
}

}  // namespace xdisplay
