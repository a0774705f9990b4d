// The program locale: the user's text locale (C.UTF-8 for a plain C one), numbers in the C form.
#include "base/program_locale.h"

#include <clocale>
#include <cstring>

namespace base {

namespace {

bool is_plain_c(const char* locale) {
  return !locale || std::strcmp(locale, "C") == 0 || std::strcmp(locale, "POSIX") == 0;
}

}  // namespace

bool settle_program_locale() {
  const bool upgraded = is_plain_c(std::setlocale(LC_CTYPE, nullptr)) && std::setlocale(LC_ALL, "C.UTF-8");
  std::setlocale(LC_NUMERIC, "C");
  return upgraded;
}

}  // namespace base
