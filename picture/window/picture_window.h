// The picture-window module of show and Trevik: one Xlib window with a back
// pixmap, the picture's own colours where the visual has them (a 216-colour
// cube on colour-mapped visuals), and drawing of RGB pictures into it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/program_signals.h"
#include "picture/window/pixel_format.h"

namespace picture {

// The one picture window. Words 1, 2 and 9 are reserved.
struct gr_Window {
  uint32_t reserved1 = 0, reserved2 = 0;
  int width = 0, height = 0;
  Window window = 0;
  Pixmap pixmap = 0;       // the picture's drawing surface
  Drawable target = 0;     // where the back pixmap is copied (the window)
  Colormap colormap = 0;   // colour map of the window's colours
  uint32_t reserved9 = 0;
};

// A 24-bit colour.
struct icol {
  unsigned char red = 0, green = 0, blue = 0;
  bool operator==(const icol&) const = default;
};

// Where the two programs' windows differ.
struct WindowVariant {
  const char* window_name;  // "Video" / "Anzeige"
  const char* icon_name;    // "Vid" / "Anz"
  std::string instance;     // class hint instance name
  std::string prefix;       // prefix of the module's messages
  int argc = 0;             // command line stored with the window (show)
  char** argv = nullptr;
  bool show_levels = true;  // cube level v/43 (show) or min(v/42, 5) (Trevik)
  bool coords16 = false;    // writexy keeps only the low 16 bits (Trevik)
  bool initw_newline = true;
};

WindowVariant show_variant(int argc, char** argv);
WindowVariant trevik_variant();

// The cube level (0..5) of a channel value in each variant.
inline int cube_level(int v, bool show_levels) {
  if (show_levels) return v / 43;
  int l = v / 42;
  return l < 5 ? l : 5;
}

// Largest window or pixmap side the programs create (X sizes are 16-bit).
constexpr unsigned kMaxDisplaySide = 32767;
// Most pixels of a picture the programs show: its RGB buffer holds 96 MB and
// its pixmap on the server 128 MB at 32 bits a pixel. The readers are given
// this bound so that a header alone allocates nothing larger.
constexpr size_t kMaxDisplayPixels = size_t(1) << 25;

// Whether a window or pixmap of width x height can be made.
inline bool displayable(size_t width, size_t height) {
  return width <= kMaxDisplaySide && height <= kMaxDisplaySide && width * height <= kMaxDisplayPixels;
}

// What an event loop should do after an event the module handled.
enum class Handled { no, yes, close };

class PictureWindow {
 public:
  explicit PictureWindow(WindowVariant v);
  ~PictureWindow() = default;
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  // Stores the size, opens the window and sets up the colours; 1 on success,
  // 0 after a message (the display is then closed). No display: message and
  // exit status 1.
  int initw(int width, int height);
  int initwindow();
  // The colours: on TrueColor and DirectColor each pixel's own 24-bit colour
  // (DirectColor through a map of its own holding even ramps); on
  // colour-mapped visuals the 216-colour cube, in the default colour map
  // while it has room, else in a map of the window's own. A map of its own is
  // made seen (xdisplay::show_own_colormap).
  int initfarben();

  // Makes the pixel of rgb[0..2] (its own colour, or the nearest cube cell)
  // the foreground of gc.
  void SetColor(gr_Window* w, const int* rgb);
  // Draws one point into the back pixmap, using the colour cache if asked.
  void writexy(unsigned x, unsigned y, unsigned use_cache, icol c);
  // Shows entry nr of the error texts in a window of its own until it is
  // clicked with the first button alone; returns nr.
  int error(int nr, const char* where, const char* what);
  void gr_CloseWindow(gr_Window* w);

  // The pixel that shows an RGB colour in the window.
  unsigned long pixel_of(uint8_t r, uint8_t g, uint8_t b) const { return format_.pixel(r, g, b); }
  // Draws rows [first, first + count) of an RGB picture of the given width
  // (rows of width triples) into the back pixmap at row y_offset + row: each
  // row converted into the visual's pixel format in one pass, the rows put
  // as one image from ordinary memory (bands of kMaxImageBytes for the
  // largest pictures).
  void draw_rows(const uint8_t* rgb, unsigned width, unsigned first, unsigned count, int y_offset);
  // Copies the back pixmap (window size) into the copy target.
  void copy_to_target();
  // Hands the back pixmap over as the pixmap of the picture just drawn into
  // it (show keeps one per picture) and returns it. It goes on serving as the
  // back pixmap until the next drawing into the back pixmap, which first
  // gives the window a fresh one with the same contents, so the picture
  // handed over stays as it was. A picture so costs no copy and no server
  // memory of its own while it is the one drawn last.
  Pixmap hand_over_back_pixmap();
  // Where the screen keeps windows' contents at all, has it keep the
  // window's (backing store Always). Called once the picture is drawn: while
  // a program draws, the window shows its back pixmap anyway and handles no
  // events, and a server that keeps contents by redirecting the window would
  // copy every drawing twice.
  void keep_contents();
  // Handles the events both programs treat alike: ConfigureNotify, Expose,
  // MapNotify and UnmapNotify (a colour map of the window's own installed
  // and taken back where no window manager does it) and the window
  // manager's delete message (close).
  Handled handle_common(XEvent& ev);

  Display* display = nullptr;
  int screen_num = 0;
  GC gc = nullptr;
  Atom wm_del_win = 0;
  Colormap colormap1 = 0, colormap2 = 0, colormap3 = 0;
  unsigned long colors1[216] = {};
  unsigned long colors2[256] = {};
  unsigned long colors3[256] = {};
  unsigned long foreground = 0;
  bool own_colours = false;  // each pixel shows its own colour (TrueColor, DirectColor)
  gr_Window win;

  // Largest image put in one piece: a full-HD picture at 32 bits a pixel.
  static constexpr size_t kMaxImageBytes = size_t(16) << 20;

 private:
  bool own_map() const { return colormap1 && colormap1 != DefaultColormap(display, screen_num); }
  int direct_colours(Visual* visual);
  int cube_colours(Visual* visual);
  // Before a drawing into the back pixmap: takes it back from the picture it
  // was handed over to (hand_over_back_pixmap).
  void own_back_pixmap();

  WindowVariant v_;
  icol cache_;
  int level_[256];
  PixelFormat format_;
  bool installed_ = false;  // colormap1 installed by this window (no window manager)
  bool back_handed_over_ = false;
  unsigned back_width_ = 0, back_height_ = 0;  // the back pixmap's size, fixed at its creation
};

// The event loop of both programs: hands every event to handle(app, ev),
// which returns -1 to go on or the exit status that ends the program.
template <typename App, typename Handler>
[[noreturn]] void event_loop(App& app, Handler handle) {
  for (;;) {
    XEvent ev;
    XNextEvent(app.pw->display, &ev);
    int status = handle(app, ev);
    if (status >= 0) std::exit(status);
  }
}

// A program's main: settles the signals, then start(app, argc, argv) returns
// -1 when the event loop should run, else the exit status.
template <typename App, typename Start, typename Handler>
int run_program(int argc, char** argv, Start start, Handler handle) {
  base::settle_program_signals();
  App app;
  int status = start(app, argc, argv);
  if (status >= 0) return status;
  event_loop(app, handle);
}

}  // namespace picture
