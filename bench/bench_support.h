// What the size benchmarks share: heap bytes counted by the replaced operator new, the
// resident set size, and a console reporter that prints the growth ratio t(10n)/t(n).
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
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

// The heap figures of one measured operation: begin() just before it (the peak reset),
// end() just after it; report() puts them into the benchmark's counters (report_memory).
struct HeapSpan {
  std::size_t before = 0, after = 0, peak = 0;
  void begin() {
    before = live_bytes();
    reset_peak();
  }
  void end() {
    after = live_bytes();
    peak = peak_bytes();
  }
  void report(benchmark::State& state, long objects) const { report_memory(state, before, after, peak, objects); }
};

// Times op alone in each iteration: prepare runs first with the clock stopped, and the heap
// figures in span are taken around op, also with the clock stopped.
template <typename Prepare, typename Op>
void time_with_heap(benchmark::State& state, HeapSpan& span, Prepare prepare, Op op) {
  for (auto _ : state) {
    state.PauseTiming();
    prepare();
    span.begin();
    state.ResumeTiming();
    op();
    state.PauseTiming();
    span.end();
    state.ResumeTiming();
  }
}

// Deterministic pseudo-random numbers (xorshift), so that every run builds the same inputs.
struct Rng {
  std::uint64_t s = 0x9e3779b97f4a7c15ull;
  std::uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  // In [0, 1) in steps of 1/10000, and in [-r, r).
  float unit() { return float(next() % 10000) / 10000.0f; }
  float around(float r) { return unit() * 2 * r - r; }
  // A point of type V (x, y, z) in the cube [-r, r)^3.
  template <typename V>
  V point(float r) {
    const float x = around(r), y = around(r), z = around(r);
    return V(x, y, z);
  }
};

// Console output as usual (plain text, counters in columns); at the end, for every
// benchmark family run at sizes n and 10n, the line "name: t(10n)/t(n) = r". A file
// reporter named with --benchmark_out keeps working beside it.
// With floors given (pairs of a family and the family that measures its floor), also the line
// "name/n against floor/n = r" for every size both ran at.
class GrowthReporter : public benchmark::ConsoleReporter {
 public:
  using Floors = std::vector<std::pair<std::string, std::string>>;
  explicit GrowthReporter(Floors floors = {}) : ConsoleReporter(OO_Tabular), floors_(std::move(floors)) {}
  void ReportRuns(const std::vector<Run>& runs) override;
  void Finalize() override;

 private:
  // family name -> size -> time (adjusted real time)
  std::map<std::string, std::map<long, double>> times_;
  Floors floors_;
};

// Runs the benchmarks named on the command line with the growth reporter.
int run_main(int argc, char** argv, GrowthReporter::Floors floors = {});

}  // namespace bench
