// The surface family's frame: the shell with its first row, and the name and count fields.
#include "modeller/dialogs/surfaces/surface_frame.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace surface_frame {

// Builds the shell and first row that the surface dialogs start from, and turns field text into
// values for them. The scanning and name checks report refused input by returning false, and
// read_name also hands back the message for the error box.
DialogParts begin_dialog(Widget parent, const char* name, const char* row1, Dimension width,
                         Dimension height) {
  DialogParts p{};
  p.shell = make_dialog_shell(parent, name);
  p.row1 = make_row(p.shell, row1, {XmVERTICAL, XmPACK_TIGHT, 0, false, width, height});
  return p;
}

std::string format_int(int a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", a);
  return buf;
}

bool read_floats(const std::string& text, float* out, int n) {
  return scan_numbers(text, out, n) == ScanResult::ok;
}

bool read_name(const std::string& text, char (&dst)[kNameSize], const char** error) {
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  if (b == e) {
    // A blank field passes when dst already holds a name: with "alt" in dst, three spaces return
    // true and leave "alt" untouched.
    if (dst[0]) return true;
    *error = kNameMissing;
    return false;
  }
  const std::string word = text.substr(b, e - b);
  for (unsigned char c : word)
    if (std::isspace(c)) {
      *error = kNameBlank;
      return false;
    }
  // One byte of dst is left for the terminating zero.
  if (word.size() > kNameSize - 1) {
    *error = kNameLong;
    return false;
  }
  copy_name(dst, word.c_str());
  return true;
}

}  // namespace surface_frame
