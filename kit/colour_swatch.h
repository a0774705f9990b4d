// The colour swatch of the dialogs that edit a colour: the dialog's colour, in a read/write cell or as a shared colour of the default colour map, shown in a drawing area.
#pragma once

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include "platform/xdisplay/colour.h"

// Size of the rectangle most swatches fill (at 1, 1).
inline constexpr unsigned kSwatchWidth = 245;
inline constexpr unsigned kSwatchHeight = 25;

// The swatch part of a dialog's state record: the X colour of the swatch
// (pixel and 16-bit components), the colour map, the display, the drawing
// area's window (0 until it was exposed), the allocated flag, and the
// swatch's graphics context with the size of the rectangle it fills.
//
// How the colour is held is the display's choice (xdisplay::ScreenColour):
// on a visual with writable cells one read/write cell, recoloured in place;
// on one without (TrueColor) the shared colour nearest to the dialog's,
// allocated anew for each colour, the previous one freed, and the swatch
// repainted. The flag is 1 from a successful opening to the closing. Only a
// colour map without a free cell leaves it 0: the swatch is then painted
// with the pixel the record still holds (0, or the last cell's), storing a
// colour does nothing and closing frees nothing.
struct ColourSwatch {
  XColor farbe{};
  Colormap cmap = 0;
  Display* display = nullptr;
  Window window = 0;
  unsigned char allocated = 0;
  GC gc = nullptr;
  unsigned width = kSwatchWidth;
  unsigned height = kSwatchHeight;
  xdisplay::ScreenColour colour;
};

// A new graphics context on the root window of w's screen with w's foreground
// and background and the font "fixed" (only these three values set).
GC CreateSimpleGC(Widget w);

// Takes WTop's display and its default colour map into s and opens its
// colour: on a visual with writable cells one read/write cell (no planes),
// its pixel into s.farbe; elsewhere nothing to allocate until the first
// colour is stored. Returns true with the flag set. When the colour map has
// no free cell, clears the flag, returns false and shows the information box
// "keinefarbzelle" once the dialog being built is on the screen (from the
// event loop, so that the box is mapped after the dialog and lies in front
// of it). The caller then stores its colour with swatch_store.
bool swatch_alloc_cell(ColourSwatch& s);

// Opening a dialog's swatch: swatch_alloc_cell, then, with a cell, the
// colour (r, g, b) stored into it on WTop's display.
void swatch_open(ColourSwatch& s, float r, float g, float b);

// The swatch's Farbealloc: while the flag is set, shows (r, g, b), each
// component clamped to 0..1 and taken × 65535 truncated: stored into the
// cell, which recolours the swatch on the screen at once; or, without
// writable cells, as a new shared colour, with which a swatch already on the
// screen is repainted at once.
void swatch_store(ColourSwatch& s, Widget w, float r, float g, float b);

// Creates the drawing area name under parent with cb as its expose and
// resize callback (client data client) and gives s a graphics context from
// CreateSimpleGC on it. Returns the drawing area (unmanaged children are
// not used: it is managed).
Widget swatch_create_area(ColourSwatch& s, Widget parent, const char* name, XtCallbackProc cb,
                          XtPointer client = nullptr);

// The body of a swatch's expose/resize callback: takes the window from the
// drawing area's callback data (call) into s and, when it is not 0, w's
// display, then repaints.
void swatch_expose(ColourSwatch& s, Widget w, XtPointer call);

// The swatch's Farbanzeige: when a window is known, fills the rectangle at
// (1, 1) of s.width × s.height with the swatch's pixel.
void swatch_paint(ColourSwatch& s);

// Closing the dialog: frees the cell or shared colour when the flag is set
// and clears the flag; frees the graphics context and forgets the window (each opening
// builds a new drawing area). The pixel value stays in s.farbe.
void swatch_release(ColourSwatch& s);
