// Texts cut to a number of bytes without splitting a UTF-8 character.
#include "base/utf8.h"

namespace base {

std::size_t utf8_prefix(std::string_view text, std::size_t limit) {
  if (text.size() <= limit) return text.size();
  std::size_t end = limit;
  // text[end] is the first byte left out: while it continues a character, that character
  // began before the cut and goes too.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return end;
}

std::string utf8_cut(std::string_view text, std::size_t limit) {
  return std::string(text.substr(0, utf8_prefix(text, limit)));
}

}  // namespace base
