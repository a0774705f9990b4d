// Heap counting through a replaced operator new, and the growth ratio reporter.
#include "bench/bench_support.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Counts heap use by replacing the global operator new and delete, and prints how benchmark times
// grow with input size. Allocations and frees move a shared live total, and allocations also push
// up a high-water mark; a benchmark resets the peak, reads the totals around its work and passes
// them to report_memory. The reporter gathers times while runs come in and prints ratios only in
// Finalize, once both sizes of a pair can be present.
std::atomic<std::size_t> g_live{0};
std::atomic<std::size_t> g_peak{0};

void* counted_alloc(std::size_t n) {
  // malloc(0) may return null, which the next line would take for exhausted memory, so an empty
  // request asks for one byte.
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  // The usable size is counted, not n, because counted_free has only the pointer and must subtract
  // the same amount. fetch_add returns the old total, so the size is added again.
  std::size_t now = g_live.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) +
                    malloc_usable_size(p);
  std::size_t peak = g_peak.load(std::memory_order_relaxed);
  // A failed exchange reloads peak: with now 500 and peak 400, another thread storing 600 ends the
  // loop.
  while (now > peak && !g_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
  }
  return p;
}

void counted_free(void* p) {
  if (!p) return;
  // The size has to be read while the block is still allocated.
  g_live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return counted_alloc(n); }
void* operator new[](std::size_t n) { return counted_alloc(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  try {
    return counted_alloc(n);
  } catch (...) {
    return nullptr;
  }
}
void operator delete(void* p) noexcept { counted_free(p); }
void operator delete[](void* p) noexcept { counted_free(p); }
void operator delete(void* p, std::size_t) noexcept { counted_free(p); }
void operator delete[](void* p, std::size_t) noexcept { counted_free(p); }

namespace bench {

std::size_t live_bytes() { return g_live.load(); }
std::size_t peak_bytes() { return g_peak.load(); }
// Starts from the live total, not zero, since blocks already held count towards the next peak.
void reset_peak() { g_peak.store(g_live.load()); }

std::size_t resident_bytes() {
  FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  int n = std::fscanf(f, "%lu %lu", &size, &resident);
  std::fclose(f);
  return n == 2 ? resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) : 0;
}

void report_memory(benchmark::State& state, std::size_t before, std::size_t after,
                   std::size_t peak, long objects) {
  const double mb = 1024.0 * 1024.0;
  // The sizes are unsigned, so a shrinking heap would wrap to a huge number; it reports 0 instead.
  double kept = after > before ? static_cast<double>(after - before) : 0.0;
  state.counters["MB"] = kept / mb;
  state.counters["peak_MB"] = peak > before ? static_cast<double>(peak - before) / mb : 0.0;
  if (objects > 0) state.counters["kB_per_obj"] = kept / 1024.0 / static_cast<double>(objects);
}

void GrowthReporter::ReportRuns(const std::vector<Run>& runs) {
  for (const Run& r : runs) {
    if (r.error_occurred) continue;
    // With repetitions only their median is kept, so single repeats don't overwrite it.
    bool single = r.run_type == Run::RT_Iteration && r.repetitions <= 1;
    bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
    if (!single && !median) continue;
    // "BM_Name/1000/..." -> family "BM_Name", size 1000 (the first argument).
    std::string name = r.run_name.function_name;
    std::string args = r.run_name.args;
    // strtol stops at the slash, so "1000/8" files under 1000; text without a leading number gives
    // 0 and is left out.
    long n = std::strtol(args.c_str(), nullptr, 10);
    if (n > 0) times_[name][n] = r.GetAdjustedRealTime();
  }
  ConsoleReporter::ReportRuns(runs);
}

void GrowthReporter::Finalize() {
  ConsoleReporter::Finalize();
  bool heading = false;
  for (const auto& [name, sizes] : times_)
    for (const auto& [n, t] : sizes) {
      // Times of 2 at n = 1000 and 22 at 10000 print 11.0.
      auto big = sizes.find(n * 10);
      if (big == sizes.end() || t <= 0) continue;
      if (!heading) std::printf("\nGrowth t(10n)/t(n), goal at most 12:\n");
      heading = true;
      std::printf("  %s: t(%ld)/t(%ld) = %.1f\n", name.c_str(), n * 10, n, big->second / t);
    }
  heading = false;
  for (const auto& [name, floor] : floors_) {
    auto a = times_.find(name), b = times_.find(floor);
    if (a == times_.end() || b == times_.end()) continue;
    // Only sizes measured for both names are compared.
    for (const auto& [n, t] : a->second) {
      auto f = b->second.find(n);
      if (f == b->second.end() || f->second <= 0) continue;
      if (!heading) std::printf("\nAgainst the floor, measured in this run:\n");
      heading = true;
      std::printf("  %s/%ld against %s/%ld = %.2f\n", name.c_str(), n, floor.c_str(), n, t / f->second);
    }
  }
  std::fflush(stdout);
}

int run_main(int argc, char** argv, GrowthReporter::Floors floors) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GrowthReporter reporter(std::move(floors));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
