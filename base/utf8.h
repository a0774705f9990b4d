// Texts cut to a number of bytes without splitting a UTF-8 character.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace base {

// The length of the longest prefix of text that is at most limit bytes long and does not end
// inside a UTF-8 character (text itself when it is no longer than limit). A cut that would
// fall on a continuation byte steps back to the start of that character.
std::size_t utf8_prefix(std::string_view text, std::size_t limit);

// That prefix.
std::string utf8_cut(std::string_view text, std::size_t limit);

}  // namespace base
