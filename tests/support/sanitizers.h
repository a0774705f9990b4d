// What the sanitizers a test binary was built with can tell the test. Header only: the tests
// without X use it too.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VELMO_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMO_TEST_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef VELMO_TEST_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

namespace velmo::test {

#ifdef VELMO_TEST_ADDRESS_SANITIZER
inline constexpr bool kAddressSanitizer = true;
#else
inline constexpr bool kAddressSanitizer = false;
#endif

// Asks the leak checker now whether heap blocks are left that nothing points to any more; it
// prints what it finds. Always false in a build without the leak checker.
inline bool leaks_found_now() {
#ifdef VELMO_TEST_ADDRESS_SANITIZER
  return __lsan_do_recoverable_leak_check() != 0;
#else
  return false;
#endif
}

}  // namespace velmo::test
