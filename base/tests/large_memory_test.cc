// Huge pages for large buffers: the pages inside a buffer that the hint covers are backed by
// huge pages once touched (where the kernel offers them on request), and the contents stay.
#include "base/large_memory.h"

#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Whether transparent huge pages are given on request: "[always]" or "[madvise]".
bool huge_pages_on_request() {
  std::ifstream in("/sys/kernel/mm/transparent_hugepage/enabled");
  std::string modes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return modes.find("[madvise]") != std::string::npos || modes.find("[always]") != std::string::npos;
}

// The kB of huge pages (AnonHugePages) of the mapping that holds address p, from
// /proc/self/smaps; -1 when it is not found.
long huge_kb_at(const void* p) {
  std::ifstream in("/proc/self/smaps");
  const auto a = reinterpret_cast<std::uintptr_t>(p);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    std::uintptr_t lo = 0, hi = 0;
    char dash = 0;
    std::istringstream head(line);
    if (head >> std::hex >> lo >> dash >> hi && dash == '-') {
      inside = a >= lo && a < hi;
      continue;
    }
    if (inside && line.rfind("AnonHugePages:", 0) == 0) return std::stol(line.substr(14));
  }
  return -1;
}

TEST(PreferHugePages, TouchedPagesInsideTheBufferComeAsHugePages) {
  if (!huge_pages_on_request()) GTEST_SKIP() << "the kernel gives no huge pages on request";
  // A mapping of its own, not 2 MB aligned at its start: only the whole huge pages inside it
  // can be huge, at least three of them in 9 MB.
  const size_t bytes = (size_t(9) << 20) + 4096;
  void* m = mmap(nullptr, bytes + 4096, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(m, MAP_FAILED);
  auto* p = static_cast<unsigned char*>(m) + 4096;
  base::prefer_huge_pages(p, bytes);
  for (size_t i = 0; i < bytes; i += 4096) ASSERT_EQ(p[i], 0) << i;  // untouched pages read as zero
  std::memset(p, 7, bytes);
  EXPECT_GE(huge_kb_at(p + (size_t(4) << 20)), 3 * 2048);
  EXPECT_EQ(p[0], 7);
  EXPECT_EQ(p[bytes - 1], 7);
  munmap(m, bytes + 4096);
}

TEST(PreferHugePages, SmallOrMissingBuffersAreLeftAlone) {
  base::prefer_huge_pages(nullptr, size_t(8) << 20);
  unsigned char small[64] = {1, 2, 3};
  base::prefer_huge_pages(small, sizeof small);
  EXPECT_EQ(small[2], 3);
}

}  // namespace
