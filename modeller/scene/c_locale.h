// Reading and writing numbers in the C locale whatever the user's locale.
#pragma once

#include <clocale>
#include <locale.h>

// The "C" locale object, created once.
locale_t c_locale();

// While alive, the calling thread formats and parses numbers in the C locale (printf, strtod,
// sscanf); the previous thread locale comes back afterwards.
class CLocaleScope {
 public:
  CLocaleScope() : old_(uselocale(c_locale())) {}
  ~CLocaleScope() { uselocale(old_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t old_;
};
