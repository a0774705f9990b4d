// The runnable threads read from /proc/loadavg: the field after the three averages, less the
// caller, and -1 for text that does not have it.
#include "base/machine_load.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(MachineLoad, OtherRunnableThreadsFromTheFourthField) {
  struct Case {
    const char* text;
    int want;
  };
  const Case cases[] = {
      {"0.52 0.58 0.59 3/252 18865\n", 2},
      {"12.14 6.61 4.63 17/298 1", 16},
      {"0.00 0.01 0.05 1/100 5\n", 0},
      {"0.00 0.01 0.05 0/100 5\n", 0},
      {"83.10 60.00 41.20 120/1500 99999\n", 119},
      {"", -1},
      {"0.52 0.58 0.59\n", -1},
      {"0.52 0.58 0.59 3 252\n", -1},
      {"0.52 0.58 0.59 x/252 1\n", -1},
      {"0.52 0.58 0.59 -3/252 1\n", -1},
      {"0.52 0.58 0.59 /252 1\n", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(base::other_runnable_threads(c.text), c.want) << '"' << c.text << '"';
}

TEST(MachineLoad, ThisMachineIsReadWhereItHasALoadavg) {
  if (!std::ifstream("/proc/loadavg")) GTEST_SKIP() << "no /proc/loadavg";
  EXPECT_GE(base::other_runnable_threads(), 0);
}

}  // namespace
