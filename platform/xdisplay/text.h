// How text is drawn on a display: the path Xft takes for the Motif programs' render tables, and core-font text with umlauts for the picture programs' message windows.
#pragma once

#include <X11/Xlib.h>

#include <string>

namespace xdisplay {

// The way Xft draws the render tables' text on a display.
enum class TextPath {
  render,  // through the Render extension: anti-aliased glyphs composited onto the window
  core,    // Xft's own core drawing: the glyphs put as pixels of the text colour
};

// True when the Render extension composites a solid colour through an 8-bit
// glyph mask onto the default visual's picture format as it should: pixels
// under a transparent part of the mask keep their colour. Probed on a 2 x 1
// pixmap of the default depth filled with a colour allocated for the probe
// (and freed after it). An indexed (PseudoColor) format is converted through
// the server's own copy of the colour map; a server that never updates that
// copy reads every colour allocated after its start as black and writes the
// black back over the whole glyph box, which turns every label into a solid
// bar. False also without Render or when the probe colour cannot be had.
bool render_composites_through_masks(Display* display);

// Chooses the text path for display before the first font is opened (call
// it right after the display was opened, before any widget is created):
// render where the probe above passes, else core, which Xft is then told
// through its display defaults (the same as the resource "Xft.render: False").
// Xft keeps its other defaults (resolution, hinting) as it found them.
//
// On the core path Motif's text widgets would still draw their text through
// Xft, but with a pixel of their own making instead of their foreground: on
// an indexed visual some other colour of the map, often hardly readable on
// the background. So where the display has a resource database (an Xt
// program's, after XtOpenDisplay) and the server has an ISO 10646 core font,
// XmText and XmTextField get that font in a render table of their own
// ("coretext"), with which Motif draws in the foreground. Labels, buttons
// and lists keep the Xft table.
//
// Returns the path chosen. Umlauts are drawn on both paths.
TextPath choose_text_path(Display* display);

// The first of the server's ISO 10646 core fonts of the "fixed" family that
// CoreText uses, or "" when it has none.
std::string unicode_core_font(Display* display);

// A core font that draws UTF-8 text: an ISO 10646 font where the server has
// one (the "fixed" family), else the server's "fixed" font with the text
// turned into Latin-1 (every German letter is in it; other characters show
// as '?'). For the picture programs' plain Xlib windows.
class CoreText {
 public:
  explicit CoreText(Display* display);
  ~CoreText();
  CoreText(const CoreText&) = delete;
  CoreText& operator=(const CoreText&) = delete;

  // False when the server has neither font (then draw and width do nothing).
  bool ok() const { return font_ != nullptr; }
  bool unicode() const { return unicode_; }
  // Width in pixels of text (UTF-8).
  int width(const std::string& text) const;
  // Draws text (UTF-8) with gc's foreground at x, baseline y; sets gc's font.
  void draw(Drawable d, GC gc, int x, int y, const std::string& text) const;

 private:
  Display* display_;
  XFontStruct* font_ = nullptr;
  bool unicode_ = false;
};

// The characters of a UTF-8 text as 16-bit code points (characters above
// U+FFFF and broken sequences become U+FFFD).
std::u16string utf8_to_ucs2(const std::string& text);

}  // namespace xdisplay
