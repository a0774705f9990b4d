// What the size benchmarks share: heap bytes counted by the replaced operator new, the
// resident set size, and a console reporter that prints the growth ratio t(10n)/t(n).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

// Bytes the program holds on the heap through operator new right now, and the most it
// held since the last reset_peak(). Counted as the allocator's usable size of each block,
// so small blocks count with their rounding.
std::size_t live_bytes();
std::size_t peak_bytes();
void reset_peak();
// The resident set size of the process in bytes (from /proc/self/statm), 0 when unknown.
std::size_t resident_bytes();

// Puts the memory figures of one measured operation into the benchmark's counters: "MB"
// what it left allocated (after - before), "peak_MB" the most it held on the way, and, when
// objects is non-zero, "kB_per_obj".
void report_memory(benchmark::State& state, std::size_t before, std::size_t after,
                   std::size_t peak, long objects);

// Console output as usual (plain text, counters in columns); at the end, for every
// benchmark family run at sizes n and 10n, the line "name: t(10n)/t(n) = r". A file
// reporter named with --benchmark_out keeps working beside it.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  GrowthReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // family name -> size -> time (adjusted real time)
  std::map<std::string, std::map<long, double>> times_;
};

// Runs the benchmarks named on the command line with the growth reporter.
int run_main(int argc, char** argv);

}  // namespace bench
