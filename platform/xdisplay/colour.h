// A colour on this display: whether the default visual has writable cells, one colour kept on the screen (a read/write cell or a shared colour), shared colour sets, and the standard colour map.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace xdisplay {

// How colours are had on a visual.
enum class Cells {
  writable,  // PseudoColor, GrayScale, DirectColor: a client owns read/write cells and recolours them in place
  shared,    // TrueColor, StaticColor, StaticGray: each colour is a shared read-only pixel
};

Cells cells_of(const Visual* visual);
// The kind of the default visual of the display's default screen.
Cells default_cells(Display* display);

// A colour in the 16-bit components of X.
struct Rgb16 {
  unsigned short red = 0, green = 0, blue = 0;
  bool operator==(const Rgb16&) const = default;
};

// One colour shown on a display, as the pixel that shows it.
//
// On a visual with writable cells it owns one read/write cell: each new
// colour is stored into that cell, the pixel stays, and everything already
// drawn with it changes colour on the screen at once. Elsewhere it owns the
// shared colour nearest to the one asked for: each new colour allocates its
// own pixel (XAllocColor) and frees the one held before, so the caller has to
// draw again with the new pixel (set() says when).
//
// Nothing is freed by the destructor: the owner calls release() while its
// display is still open (the programs keep their records for their whole
// life and may end with the display already closed).
class ScreenColour {
 public:
  // Takes colour map cmap of display, whose visual is visual. With writable
  // cells one cell is allocated: false when the map has none free (then
  // nothing is held and set() shows nothing). Without writable cells nothing
  // is allocated yet: true. An earlier colour is released first.
  bool open(Display* display, Colormap cmap, const Visual* visual);
  // Shows colour c. Returns true when the pixel changed (a new shared colour
  // was allocated): the caller repaints with pixel(). A cell returns false:
  // the screen follows by itself. Without an open cell or colour, or when no
  // shared colour can be had, nothing changes and false is returned.
  bool set(Rgb16 c);
  // Frees the cell or the shared colour; the pixel value stays readable.
  void release();

  // True between a successful open() and release().
  bool is_open() const { return open_; }
  // True while a cell or a shared colour is owned (a shared colour from the
  // first set() on).
  bool holds() const { return held_; }
  unsigned long pixel() const { return pixel_; }
  Cells cells() const { return cells_; }
  // The colour last shown, as the server gave it (nearest shared colour).
  Rgb16 shown() const { return shown_; }

 private:
  Display* display_ = nullptr;
  Colormap cmap_ = 0;
  Cells cells_ = Cells::shared;
  bool open_ = false;
  bool held_ = false;
  unsigned long pixel_ = 0;
  Rgb16 shown_;
};

// Shows the colours wanted[0..count) in cmap, whose visual is visual, the
// pixels into pixels: on a visual with writable cells count read/write cells
// (no planes) stored with the colours, which their owner may recolour later;
// elsewhere the shared colours nearest to them (allocate_shared). False,
// with nothing held, when the map cannot give them all.
bool show_colours(Display* display, Colormap cmap, const Visual* visual, const XColor* wanted,
                  unsigned long* pixels, int count);

// Allocates the shared colours nearest to wanted[0..count) in cmap into
// pixels (XAllocColor; wanted keeps what was asked). On failure frees what
// it took and returns false. For visuals without writable cells; on one with
// them it takes read-only cells of the map.
bool allocate_shared(Display* display, Colormap cmap, const XColor* wanted, unsigned long* pixels, int count);

// The colour map a program with a 3D view draws its widgets and its view in,
// and the view's colour cube (a standard colour map of the RGB_DEFAULT_MAP
// form) in it.
struct ProgramColours {
  Colormap colormap = 0;          // the screen's default map, or one of the program's own
  bool own = false;               // a map of its own: the default one is too full
  XStandardColormap standard{};   // the view's cube, in colormap
};

// Where the default map holds the screen's RGB_DEFAULT_MAP (made when
// missing: default_standard_map) with room left for a program's widgets and
// colour swatches (kWidgetCells writable cells), the default map and that
// cube. Otherwise, on a visual with writable cells, a colour map of the
// program's own of the default visual with a cube of the size the screen's
// standard map would have (XmuStandardColormap); the program's windows must
// then use it (and show_own_colormap makes it seen). False when neither can
// be had.
bool program_colours(Display* display, ProgramColours* out);

// Writable cells a program's widgets and swatches need beside the view's cube.
inline constexpr int kWidgetCells = 24;

// True when a window manager runs on the screen: a client owns the
// WM_S<screen> selection (ICCCM 2.0).
bool window_manager_runs(Display* display, int screen);

// A colour map of a top-level window's own, other than the screen's
// default, seen on the screen. show_own_colormap makes cmap the window's map
// and names the window in its WM_COLORMAP_WINDOWS property, so that a window
// manager installs the map while the window has the colour focus; where no
// window manager runs it installs the map itself while the window is mapped.
// Call it once the map is made and again on every MapNotify of the window;
// true when it installed the map. hide_own_colormap takes back a map that
// show_own_colormap installed (on UnmapNotify, and before the window or the
// map goes); the server then shows its default map again.
bool show_own_colormap(Display* display, Window top, Colormap cmap);
void hide_own_colormap(Display* display, Colormap cmap);

}  // namespace xdisplay
