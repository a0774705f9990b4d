// How busy the machine is: the runnable threads of /proc/loadavg.
#include "base/machine_load.h"

#include <charconv>
#include <cstdio>

namespace base {

int other_runnable_threads(std::string_view text) {
  // "0.52 0.58 0.59 3/252 18865": three load averages, then running/existing.
  size_t at = 0;
  for (int field = 0; field < 3; ++field) {
    at = text.find(' ', at);
    if (at == std::string_view::npos) return -1;
    while (at < text.size() && text[at] == ' ') ++at;
  }
  const size_t slash = text.find('/', at);
  if (slash == std::string_view::npos) return -1;
  int running = 0;
  const char* begin = text.data() + at;
  const char* end = text.data() + slash;
  auto [ptr, ec] = std::from_chars(begin, end, running);
  if (ec != std::errc() || ptr != end || running < 0) return -1;
  return running > 0 ? running - 1 : 0;
}

int other_runnable_threads() {
  std::FILE* f = std::fopen("/proc/loadavg", "r");
  if (!f) return -1;
  char text[128];
  const size_t n = std::fread(text, 1, sizeof text - 1, f);
  std::fclose(f);
  return other_runnable_threads(std::string_view(text, n));
}

}  // namespace base
