// Large buffers that are filled once (a picture's pixels): the kernel asked to back them with
// huge pages.
#pragma once

#include <cstddef>

namespace base {

// Asks the kernel to back the whole 2 MB pages inside [p, p + bytes) with huge pages when they
// are first touched (madvise MADV_HUGEPAGE; nothing happens where the kernel does not offer
// them or for less than 2 MB). Filling a fresh 8 MB buffer then costs four page faults instead
// of two thousand, which is most of the time of putting a full-HD picture into memory. The
// contents are unchanged: pages not yet touched still read as zero.
void prefer_huge_pages(void* p, std::size_t bytes);

}  // namespace base
