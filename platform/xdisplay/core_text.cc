// Core-font UTF-8 text for the picture programs' plain Xlib windows, in a file of its own so that
// they link Xlib alone (no Xft).
#include "platform/xdisplay/text.h"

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

}  // namespace

// Returns the matching pattern itself, not the full name the server found, or an empty string when
// no pattern matches. One match is enough, hence the limit of 1.
std::string unicode_core_font(Display* display) {
  for (const char* name : kUnicodeFonts) {
    int count = 0;
    if (char** names = XListFonts(display, name, 1, &count)) XFreeFontNames(names);
    if (count > 0) return name;
  }
  return {};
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
      // The lead byte gives its payload bits, the number of bytes to follow and the smallest value
      // that length may encode. For C3 A9, c becomes 3, then (3 << 6) | 0x29 = 0xE9. C0 80 decodes
      // to 0, below the minimum 0x80, and is rejected as overlong.
      c &= 0x1f, more = 1, min = 0x80;
    } else if ((c & 0xf0) == 0xe0) {
      c &= 0x0f, more = 2, min = 0x800;
    } else if ((c & 0xf8) == 0xf0) {
      c &= 0x07, more = 3, min = 0x10000;
    } else {
      // A stray continuation byte or a lead byte from F8 up costs one replacement character, and
      // decoding resumes at the next byte.
      out.push_back(kReplacement);
      continue;
    }
    bool broken = false;
    for (int i = 0; i < more; ++i) {
      // The offending byte is not consumed, so it starts the next character: C3 followed by 'A'
      // gives the replacement character and then 'A'.
      if (p >= end || (*p & 0xc0) != 0x80) {
        broken = true;
        break;
      }
      c = (c << 6) | (*p++ & 0x3f);
    }
    // Surrogates and values above 0xffff have no single 16-bit unit here, so a valid four-byte
    // sequence becomes one replacement character, not a pair.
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
    // XChar2b wants the high byte first whatever the host's byte order: 0x20AC becomes 0x20, 0xAC.
    out[i].byte1 = static_cast<unsigned char>(text[i] >> 8);
    out[i].byte2 = static_cast<unsigned char>(text[i] & 0xff);
  }
  return out;
}

std::string latin1(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  // The first 256 Unicode values coincide with Latin-1, so they pass unchanged; the rest,
  // including the replacement character, turn into '?'.
  for (char16_t c : text) out.push_back(c < 0x100 ? static_cast<char>(c) : '?');
  return out;
}

}  // namespace

// Converts the text exactly as draw() does, so the measured width belongs to the glyphs that are
// drawn, substitutes included.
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
  // This changes the caller's GC, which keeps the font after the call. The y passed on below is
  // the text's baseline, not its top.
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
