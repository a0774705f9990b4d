// The picture-window module: window, back pixmap, colour cube and drawing.
#include "picture/window/picture_window.h"

#include <X11/Xatom.h>
#include <X11/Xproto.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <vector>

#include "platform/xdisplay/colour.h"
#include "platform/xdisplay/image.h"
#include "platform/xdisplay/text.h"

namespace picture {
namespace {

// Runs the life of one picture window: initw opens it through initwindow, then initfarben picks
// the pixel format that later drawing relies on. Drawing goes into win.pixmap, and copy_to_target
// or an exposure brings it to the screen. The event loop passes events to handle_common, which
// also tracks the window size and the installed colour map. gc and its mirrored foreground are
// shared by point drawing and the error window, so a change to one must be made to the other.
constexpr int kWindowX = 170, kWindowY = 200;
constexpr int kCubeStep = 13107;          // 65535 / 5: the six levels of a channel
constexpr int kErrorHeight = 100;
constexpr int kErrorText = 100;           // bound of the formatted error text
constexpr useconds_t kErrorPollUs = 20000;  // pause between two pointer polls

// Indexed by the nr of error(). Entries 2 and 3 take both where and what, the others where alone.
const char* const ErrorString[6] = {
    "In %s: Unbekannter Fehler",
    "In %s: Kein Speicherplatz mehr",
    "In %s: %s kann nicht geöffnet werden",
    "In %s: %s falsches Dateiformat",
    "In %s: Keine Verbindung zum X server",
    "In %s: Kann Farbzellen nicht allokieren",
};

// XSetInputFocus on an exposure can fail with BadMatch while the window is
// not viewable yet; that is harmless. Other errors go to Xlib's handler.
XErrorHandler previous_handler = nullptr;
int ignore_focus_mismatch(Display* d, XErrorEvent* e) {
  // Xlib ignores the handler's return value; returning at all is what lets the program go on.
  if (e->error_code == BadMatch && e->request_code == X_SetInputFocus) return 0;
  return previous_handler ? previous_handler(d, e) : 0;
}

}  // namespace

WindowVariant show_variant(int argc, char** argv) {
  WindowVariant v;
  v.window_name = "Video";
  v.icon_name = "Vid";
  // argv[0] may be missing or null, so "show" stands in as the instance and message prefix.
  v.instance = argc > 0 && argv && argv[0] ? argv[0] : "show";
  v.prefix = v.instance;
  v.argc = argc;
  // The pointer is kept, not the strings: argv must still be valid when initwindow stores the
  // command line with the window.
  v.argv = argv;
  v.show_levels = true;
  v.coords16 = false;
  v.initw_newline = true;
  return v;
}

WindowVariant trevik_variant() {
  WindowVariant v;
  v.window_name = "Anzeige";
  v.icon_name = "Anz";
  v.instance = "Trevik";
  v.prefix = "Trevik";
  // The two level rules differ near the borders: 42 is level 0 for show (42 / 43) but 1 here, and
  // 210 is 4 for show but 5 here. 255 / 42 gives 6, which cube_level caps at 5.
  v.show_levels = false;
  v.coords16 = true;
  v.initw_newline = false;
  return v;
}

PictureWindow::PictureWindow(WindowVariant v) : v_(std::move(v)) {
  // Tabulates the level of each channel value once, so a cube conversion needs no division per
  // pixel. v has been moved from by now, hence v_.
  for (int i = 0; i < 256; ++i) level_[i] = cube_level(i, v_.show_levels);
}

int PictureWindow::initw(int width, int height) {
  win.width = width;
  win.height = height;
  if (!initwindow()) {
    std::fputs(v_.initw_newline ? "Fehler in Funktion initwindow()\n" : "Fehler in Funktion initwindow()",
               stderr);
    // display is still null if the hints could not be allocated. Closing the connection also
    // releases the window, gc and pixmap made so far, so no single frees are needed here.
    if (display) XCloseDisplay(display);
    display = nullptr;
    return 0;
  }
  if (!initfarben()) {
    std::fputs("Fehler beim Farben allocieren der Farbzellen!\n", stderr);
    XCloseDisplay(display);
    display = nullptr;
    return 0;
  }
  return 1;
}

int PictureWindow::initwindow() {
  XSizeHints* size_hints = XAllocSizeHints();
  XWMHints* wm_hints = XAllocWMHints();
  XClassHint* class_hints = XAllocClassHint();
  // Called on each path that returns, including the one where just some of the three allocations
  // succeeded, hence the null tests.
  auto free_hints = [&] {
    if (size_hints) XFree(size_hints);
    if (wm_hints) XFree(wm_hints);
    if (class_hints) XFree(class_hints);
  };
  if (!size_hints || !wm_hints || !class_hints) {
    std::cerr << v_.prefix << ": Fehler beim Allokieren von Speicherplatz\n";
    free_hints();
    return 0;
  }
  display = XOpenDisplay(nullptr);
  if (!display) {
    std::cerr << v_.prefix << ": Verbindung zum X Server " << XDisplayName(nullptr)
              << " konnte nicht hergestellt werden\n";
    free_hints();
    // Ends the process instead of returning 0, so initw and its callers never see this failure.
    std::exit(1);
  }
  XErrorHandler before = XSetErrorHandler(ignore_focus_mismatch);
  // If a second window is opened in the same process, before is already this handler. Storing it
  // would make ignore_focus_mismatch call itself without end.
  if (before != ignore_focus_mismatch) previous_handler = before;
  screen_num = DefaultScreen(display);
  // Backing store comes with keep_contents, once the picture is drawn.
  XSetWindowAttributes attrs;
  unsigned long mask = CWBackPixel;
  attrs.background_pixel = WhitePixel(display, screen_num);
  Window root = RootWindow(display, screen_num);
  win.window = XCreateWindow(display, root, kWindowX, kWindowY, unsigned(win.width), unsigned(win.height), 1,
                             DefaultDepth(display, screen_num), InputOutput,
                             DefaultVisual(display, screen_num), mask, &attrs);
  wm_del_win = XInternAtom(display, "WM_DELETE_WINDOW", False);
  // With this protocol set, the window manager sends a ClientMessage on close, which handle_common
  // turns into Handled::close, instead of cutting the connection.
  XSetWMProtocols(display, win.window, &wm_del_win, 1);
  gc = XCreateGC(display, root, 0, nullptr);

  size_hints->flags = PPosition | PSize | PMinSize;
  size_hints->x = kWindowX;
  size_hints->y = kWindowY;
  // The minimum size equals the picture size, which asks the window manager not to let the user
  // shrink the window below the picture.
  size_hints->width = size_hints->min_width = win.width;
  size_hints->height = size_hints->min_height = win.height;
  XTextProperty window_name, icon_name;
  char* wname = const_cast<char*>(v_.window_name);
  char* iname = const_cast<char*>(v_.icon_name);
  if (!XStringListToTextProperty(&wname, 1, &window_name)) {
    std::cerr << v_.prefix << ": Fehler beim allokieren der Struktur für den Windownamen\n";
    free_hints();
    return 0;
  }
  if (!XStringListToTextProperty(&iname, 1, &icon_name)) {
    std::cerr << v_.prefix << ": Fehler beim allokieren der Struktur für den Iconnamen\n";
    XFree(window_name.value);
    free_hints();
    return 0;
  }
  wm_hints->flags = InputHint | StateHint;
  wm_hints->input = True;
  wm_hints->initial_state = NormalState;
  // XClassHint wants writable char pointers, so local copies are made; they must live until
  // XSetWMProperties has returned.
  std::string instance = v_.instance;
  std::string klass = "grafik";
  class_hints->res_name = instance.data();
  class_hints->res_class = klass.data();
  XSetWindowBackground(display, win.window, WhitePixel(display, screen_num));
  // For Trevik argv is null and argc 0, so no command line is stored.
  XSetWMProperties(display, win.window, &window_name, &icon_name, v_.argv, v_.argc, size_hints, wm_hints,
                   class_hints);
  XFree(window_name.value);
  XFree(icon_name.value);
  free_hints();

  // Selected before mapping, otherwise the first MapNotify and Expose could be missed and the
  // window stay without its picture.
  XSelectInput(display, win.window, KeyPressMask | KeyReleaseMask | ButtonPressMask | ExposureMask |
                                        StructureNotifyMask);
  XMapWindow(display, win.window);
  // win.width and win.height follow later resizes, while the pixmap keeps this size;
  // own_back_pixmap needs the size at creation.
  back_width_ = unsigned(win.width);
  back_height_ = unsigned(win.height);
  win.pixmap = XCreatePixmap(display, win.window, unsigned(win.width), unsigned(win.height),
                             unsigned(DefaultDepth(display, screen_num)));
  // A new pixmap has undefined contents. gc still has its default foreground, pixel 0, which is
  // also the initial value of the foreground member.
  XFillRectangle(display, win.pixmap, gc, 0, 0, unsigned(win.width), unsigned(win.height));
  XCopyArea(display, win.pixmap, win.window, gc, 0, 0, unsigned(win.width), unsigned(win.height), 0, 0);
  win.target = win.window;
  return 1;
}

int PictureWindow::initfarben() {
  Visual* visual = DefaultVisual(display, screen_num);
  own_colours = visual->c_class == TrueColor || visual->c_class == DirectColor;
  const int ok = own_colours ? direct_colours(visual) : cube_colours(visual);
  // own_map is false on TrueColor, where colormap1 stays the default map. installed_ records
  // whether the map must be taken back on unmapping or closing.
  if (ok && own_map()) installed_ = xdisplay::show_own_colormap(display, win.window, colormap1);
  return ok;
}

// Each pixel in its own colour. TrueColor shows the channels as they are;
// DirectColor looks each channel up in its own ramp, so the window gets a
// map whose ramps are even (the default map's cells are not set).
int PictureWindow::direct_colours(Visual* visual) {
  colormap1 = DefaultColormap(display, screen_num);
  if (visual->c_class == DirectColor) {
    // AllocAll makes every cell writable from the start, which XStoreColors below requires.
    colormap1 = XCreateColormap(display, win.window, visual, AllocAll);
    const int entries = visual->map_entries;
    std::vector<XColor> ramp(size_t(entries > 1 ? entries : 1));
    const ChannelBits red = channel_bits(visual->red_mask), green = channel_bits(visual->green_mask),
                      blue = channel_bits(visual->blue_mask);
    // Spreads entry i over the channel's range and returns its bits in place within the pixel.
    // With 256 entries and bits.max 255, i = 128 gives k = 128 and the value 128 * 65535 / 255 =
    // 32896. A channel with fewer values than the map has entries gets the same k for several i,
    // each time with the same value.
    auto entry = [&](const ChannelBits& bits, int i, unsigned short* value) {
      const unsigned long k = entries > 1 ? (unsigned long)(i) * bits.max / unsigned(entries - 1) : 0;
      *value = (unsigned short)(bits.max ? k * 65535 / bits.max : 0);
      return k << bits.shift;
    };
    for (int i = 0; i < entries; ++i) {
      XColor& c = ramp[size_t(i)];
      c.pixel = entry(red, i, &c.red) | entry(green, i, &c.green) | entry(blue, i, &c.blue);
      c.flags = DoRed | DoGreen | DoBlue;
    }
    XStoreColors(display, colormap1, ramp.data(), entries);
  }
  win.colormap = colormap1;
  format_ = PixelFormat::direct(visual->red_mask, visual->green_mask, visual->blue_mask);
  return 1;
}

// The cube: level k of each channel is k * 13107. With writable cells it is
// 216 cells, in the default colour map while it has them, else in a private
// map of the window; on a static colour-mapped visual it is 216 shared
// colours of the default map. The two spare maps go with writable cells.
int PictureWindow::cube_colours(Visual* visual) {
  Colormap def = DefaultColormap(display, screen_num);
  const bool writable = xdisplay::cells_of(visual) == xdisplay::Cells::writable;
  XColor cube[216];
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        // Red runs fastest: r = 5, g = 2, b = 1 is cell 5 + 12 + 36 = 53, with channels 65535,
        // 26214 and 13107. colors1 is passed on in this order, so it must match the lookup in the
        // cube format.
        XColor& c = cube[r + 6 * g + 36 * b];
        c = XColor{};
        c.red = (unsigned short)(r * kCubeStep);
        c.green = (unsigned short)(g * kCubeStep);
        c.blue = (unsigned short)(b * kCubeStep);
        c.flags = DoRed | DoGreen | DoBlue;
      }
  if (xdisplay::show_colours(display, def, visual, cube, colors1, 216)) {
    colormap1 = def;
  } else if (!writable) {
    error(5, "initWindow", "colormap1");
    return 0;
  } else {
    // AllocNone leaves all cells of the private map free, so the cube does not compete with other
    // programs' colours.
    colormap1 = XCreateColormap(display, win.window, visual, AllocNone);
    if (!xdisplay::show_colours(display, colormap1, visual, cube, colors1, 216)) {
      error(5, "initWindow", "colormap1");
      return 0;
    }
  }
  win.colormap = colormap1;
  format_ = PixelFormat::cube(level_, colors1);
  // On a static visual colormap2 and colormap3 stay 0.
  if (!writable) return 1;

  unsigned long planes[1];
  colormap2 = XCreateColormap(display, win.window, visual, AllocNone);
  // Reserves 256 writable cells with no extra planes; their colours are undefined until somebody
  // stores them.
  if (!XAllocColorCells(display, colormap2, False, planes, 0, colors2, 256)) {
    error(5, "initWindow", "colormap2");
    return 0;
  }
  colormap3 = XCreateColormap(display, win.window, visual, AllocNone);
  // The vector's elements are zeroed, so all channels are 0 and just the flags need setting.
  std::vector<XColor> black(256);
  for (XColor& c : black) c.flags = DoRed | DoGreen | DoBlue;
  if (!xdisplay::show_colours(display, colormap3, visual, black.data(), colors3, 256)) {
    error(5, "initWindow", "colormap3");
    return 0;
  }
  return 1;
}

// Keeps the low 8 bits of each channel: 256 becomes 0 and -1 becomes 255. The foreground member
// mirrors the gc, so a repeated colour sends no request.
void PictureWindow::SetColor(gr_Window*, const int* rgb) {
  unsigned long pixel = pixel_of(uint8_t(rgb[0] & 255), uint8_t(rgb[1] & 255), uint8_t(rgb[2] & 255));
  if (pixel != foreground) XSetForeground(display, gc, pixel);
  foreground = pixel;
}

void PictureWindow::writexy(unsigned x, unsigned y, unsigned use_cache, icol c) {
  // With use_cache 0 the colour is set afresh each time; otherwise an unchanged colour skips even
  // the pixel conversion.
  if (!use_cache || !(c == cache_)) {
    cache_ = c;
    int rgb[3] = {c.red, c.green, c.blue};
    SetColor(&win, rgb);
  }
  if (v_.coords16) {
    // Coordinates wrap at 65536: x = 65537 draws at column 1.
    x &= 0xffff;
    y &= 0xffff;
  }
  // Must come before the drawing, because it may replace win.pixmap.
  own_back_pixmap();
  XDrawPoint(display, win.pixmap, gc, int(x), int(y));
}

void PictureWindow::draw_rows(const uint8_t* rgb, unsigned width, unsigned first, unsigned count, int y_offset) {
  if (!width || !count) return;
  const int depth = DefaultDepth(display, screen_num);
  const size_t line = size_t(width) * 4;  // at most 32 bits a pixel
  // Rows per image, at least one and at most count. A width of 8192 takes 32768 bytes a row, so a
  // band has 512 rows, and 1200 rows go out as 512, 512 and 176.
  const unsigned band = unsigned(std::max<size_t>(1, std::min<size_t>(count, kMaxImageBytes / line)));
  // In ordinary memory: a shared segment costs the server a page fault for
  // every page it reads, more than the copy through the connection saves.
  xdisplay::SharedImage image(display, DefaultVisual(display, screen_num), depth, width, band, false);
  XImage* img = image.image();
  // Without an image nothing is drawn, and a pixmap handed over stays shared.
  if (!img) return;
  own_back_pixmap();
  for (unsigned done = 0; done < count; done += band) {
    const unsigned rows = std::min(band, count - done);
    for (unsigned row = 0; row < rows; ++row)
      format_.fill_row(rgb + size_t(first + done + row) * width * 3, width, img, int(row));
    // fill_row always starts at image row 0 of the band, so the place in the picture comes from
    // the destination row alone: first = 101, done = 512 and y_offset = 0 put the band at row 613.
    image.put(win.pixmap, gc, 0, 0, 0, y_offset + int(first + done), width, rows);
  }
}

Pixmap PictureWindow::hand_over_back_pixmap() {
  // Marks the pixmap as shared and copies nothing; the copy waits for own_back_pixmap. Calling it
  // twice without a drawing between returns the same pixmap.
  back_handed_over_ = true;
  return win.pixmap;
}

void PictureWindow::own_back_pixmap() {
  if (!back_handed_over_) return;
  const Pixmap fresh = XCreatePixmap(display, win.window, back_width_, back_height_,
                                     unsigned(DefaultDepth(display, screen_num)));
  // Copies the whole picture, since the next drawing may cover just a part of it.
  XCopyArea(display, win.pixmap, fresh, gc, 0, 0, back_width_, back_height_, 0, 0);
  // The former pixmap is not freed here: it belongs to the picture it was handed over to.
  win.pixmap = fresh;
  back_handed_over_ = false;
}

void PictureWindow::keep_contents() {
  if (DoesBackingStore(ScreenOfDisplay(display, screen_num)) == NotUseful) return;
  XSetWindowAttributes attrs;
  attrs.backing_store = Always;
  XChangeWindowAttributes(display, win.window, CWBackingStore, &attrs);
}

void PictureWindow::copy_to_target() {
  // Uses the current window size. Where an enlarged window reaches beyond the pixmap, the server
  // paints the window's white background.
  XCopyArea(display, win.pixmap, win.target, gc, 0, 0, unsigned(win.width), unsigned(win.height), 0, 0);
}

// Handled::yes means the caller has nothing more to do, no leaves the event to it, and close asks
// it to end the window.
Handled PictureWindow::handle_common(XEvent& ev) {
  switch (ev.type) {
    case ConfigureNotify:
      win.width = ev.xconfigure.width;
      win.height = ev.xconfigure.height;
      return Handled::yes;
    case Expose:
      XSetInputFocus(display, win.window, RevertToNone, CurrentTime);
      // count tells how many exposures of the same series follow, so just the last one redraws the
      // whole window.
      if (ev.xexpose.count != 0) return Handled::yes;
      {
        XEvent dropped;
        // Discards the queued events that an event mask can select, further exposures, keys and
        // clicks among them. Client messages belong to no mask, so a waiting delete request
        // survives.
        while (XCheckMaskEvent(display, ~0L, &dropped)) {
        }
      }
      XCopyArea(display, win.pixmap, win.window, gc, 0, 0, unsigned(win.width), unsigned(win.height), 0, 0);
      return Handled::yes;
    case ClientMessage:
      if (ev.xclient.format == 32 && Atom(ev.xclient.data.l[0]) == wm_del_win) return Handled::close;
      return Handled::yes;
    case MapNotify:
      // The call stands first so that it is made at every mapping. The old installed_ is kept if
      // it returns false, so that a map installed earlier is still taken back.
      if (own_map()) installed_ = xdisplay::show_own_colormap(display, win.window, colormap1) || installed_;
      return Handled::yes;
    case UnmapNotify:
      if (installed_) xdisplay::hide_own_colormap(display, colormap1);
      installed_ = false;
      return Handled::yes;
    default:
      return Handled::no;
  }
}

void PictureWindow::gr_CloseWindow(gr_Window* w) {
  // A null display marks a window closed already or never opened, so a second call does nothing.
  if (!display) return;
  // Must happen while the connection is open, as must the frees below; display is cleared last.
  if (installed_) xdisplay::hide_own_colormap(display, colormap1);
  installed_ = false;
  XFreePixmap(display, w->pixmap);
  XFreeGC(display, gc);
  XDestroyWindow(display, w->window);
  XCloseDisplay(display);
  display = nullptr;
}

int PictureWindow::error(int nr, const char* where, const char* what) {
  // A number outside the table falls back to the unknown error, and the function then returns 0
  // instead of the number passed in.
  if (nr < 0 || nr > 5) nr = 0;
  char text[kErrorText];
  // Longer texts are cut to 99 bytes and the terminator. Formats with one %s ignore the surplus
  // argument.
  std::snprintf(text, sizeof text, ErrorString[nr], where, what);
  // The message carries umlauts: drawn with a Unicode core font.
  const xdisplay::CoreText font(display);
  // The text is drawn from x = 10, so 20 extra pixels leave a margin of 10 on both sides.
  const int width = font.width(text) + 20;
  int sw = DisplayWidth(display, screen_num), sh = DisplayHeight(display, screen_num);

  XSizeHints* size_hints = XAllocSizeHints();
  XWMHints* wm_hints = XAllocWMHints();
  XClassHint* class_hints = XAllocClassHint();
  if (!size_hints || !wm_hints || !class_hints) {
    // A failure: it must not end with the status of success.
    std::fputs("Error: Fehler beim Allokieren von Speicherplatz\n", stderr);
    std::exit(1);
  }
  Window root = RootWindow(display, screen_num);
  // Centred on the screen: with a screen of 1920 x 1080 and a width of 300 the corner is at 810,
  // 490.
  Window ew = XCreateSimpleWindow(display, root, (sw - width) / 2, (sh - kErrorHeight) / 2, unsigned(width),
                                  kErrorHeight, 0, BlackPixel(display, screen_num), WhitePixel(display, screen_num));
  size_hints->flags = PPosition | PSize | PMinSize;
  size_hints->width = size_hints->min_width = width;
  size_hints->height = size_hints->min_height = kErrorHeight;
  char name[] = "Error";
  char* pname = name;
  XTextProperty window_name, icon_name;
  if (!XStringListToTextProperty(&pname, 1, &window_name)) {
    std::fputs("Error: Fehler beim allokieren der Struktur für den Windownamen\n", stderr);
    std::exit(255);
  }
  if (!XStringListToTextProperty(&pname, 1, &icon_name)) {
    std::fputs("Error: Fehler beim allokieren der Struktur für den Iconnamen\n", stderr);
    std::exit(255);
  }
  wm_hints->flags = InputHint | StateHint;
  wm_hints->input = True;
  wm_hints->initial_state = NormalState;
  char res_name[] = "Error", res_class[] = "Errorwindow";
  class_hints->res_name = res_name;
  class_hints->res_class = res_class;
  XSetWMProperties(display, ew, &window_name, &icon_name, nullptr, 0, size_hints, wm_hints, class_hints);
  XFree(window_name.value);
  XFree(icon_name.value);
  XFree(size_hints);
  XFree(wm_hints);
  XFree(class_hints);
  XMapWindow(display, ew);
  XSetWindowColormap(display, ew, DefaultColormap(display, screen_num));
  XSetForeground(display, gc, BlackPixel(display, screen_num));
  // Keeps the mirror in step with the gc, otherwise SetColor could skip a change that is needed.
  foreground = BlackPixel(display, screen_num);
  // Polls instead of waiting for events, so the program stands still here until the click. The
  // text is redrawn on every pass, which also restores it after the window was covered or first
  // appears.
  for (;;) {
    font.draw(ew, gc, 10, 40, text);
    Window root_ret, child;
    int rx, ry, x, y;
    unsigned state;
    XQueryPointer(display, ew, &root_ret, &child, &rx, &ry, &x, &y, &state);
    bool inside = x >= 0 && x <= width && y >= 0 && y <= kErrorHeight;
    // The state must be exactly the first button: another button or a modifier key held at the
    // same time does not close the window.
    if (inside && state == Button1Mask) break;
    usleep(kErrorPollUs);
  }
  XDestroyWindow(display, ew);
  return nr;
}

}  // namespace picture
