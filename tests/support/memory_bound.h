// Holding a test's address space to what it has mapped now plus some headroom (RLIMIT_AS), so
// that code which reads or allocates without bound fails inside the test instead of taking
// the machine's memory. Header only: the tests without X use it too.
#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/sanitizers.h"

namespace velmo::test {

inline constexpr rlim_t kMegabyte = rlim_t(1) << 20;

// Whether running into the bound makes an allocation fail with std::bad_alloc. Under
// AddressSanitizer it does not: its allocator hands out small blocks from address space
// reserved at start-up, where the limit is never met, and ends the program when a larger
// allocation fails. Tests of the out-of-memory paths have nothing to test there.
inline constexpr bool kBoundFailsAllocations = !kAddressSanitizer;

// While it lives, the soft address-space limit is the current mapping plus headroom; the
// limit before is restored at the end. Programs started meanwhile inherit the limit.
class AddressSpaceBound {
 public:
  explicit AddressSpaceBound(rlim_t headroom) {
    getrlimit(RLIMIT_AS, &saved_);
    std::ifstream statm("/proc/self/statm");
    unsigned long pages = 0;
    statm >> pages;
    struct rlimit lim = saved_;
    lim.rlim_cur = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + headroom;
    if (saved_.rlim_max != RLIM_INFINITY && lim.rlim_cur > saved_.rlim_max) lim.rlim_cur = saved_.rlim_max;
    ok_ = pages > 0 && setrlimit(RLIMIT_AS, &lim) == 0;
  }
  ~AddressSpaceBound() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceBound(const AddressSpaceBound&) = delete;
  AddressSpaceBound& operator=(const AddressSpaceBound&) = delete;
  bool ok() const { return ok_; }

 private:
  struct rlimit saved_ {};
  bool ok_ = false;
};

}  // namespace velmo::test
