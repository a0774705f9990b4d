// Benchmarks of the patch tessellation: build a patch, walk every leaf, destroy it; reports
// leaves per second as items_per_second.
#include <benchmark/benchmark.h>

#include "geometry/curvedpatch.h"
#include "geometry/polypatch.h"

namespace {

// What a wire-mesh drawer reads of a leaf: its corners.
template <class P>
void walk(const P& pa, benchmark::State& state, std::size_t* leaves) {
  float acc = 0.0f;
  std::size_t n = 0;
  for_each_leaf(pa, [&](const patchtree& t) {
    acc += t.p1->pos.x + t.p2->pos.y + t.p3->pos.z;
    ++n;
  });
  benchmark::DoNotOptimize(acc);
  *leaves += n;
  (void)state;
}

void BM_Sphere(benchmark::State& state, float spacing) {
  std::size_t leaves = 0;
  for (auto _ : state) {
    spherepatch sp(spacing * spacing, 1.0f, {0, 0, 0}, 1.0f);
    walk(sp, state, &leaves);
  }
  state.SetItemsProcessed(static_cast<int64_t>(leaves));
  state.counters["leaves"] = static_cast<double>(leaves) / static_cast<double>(state.iterations());
}

void BM_Torus(benchmark::State& state, float spacing) {
  std::size_t leaves = 0;
  for (auto _ : state) {
    toruspatch tp(spacing * spacing, 1.0f, {0, 0, 0}, 1.0f, 0.25f, {0, 0, 0});
    walk(tp, state, &leaves);
  }
  state.SetItemsProcessed(static_cast<int64_t>(leaves));
  state.counters["leaves"] = static_cast<double>(leaves) / static_cast<double>(state.iterations());
}

void BM_Square(benchmark::State& state, float spacing) {
  std::size_t leaves = 0;
  for (auto _ : state) {
    polypatch pp(spacing * spacing, 1.0f, 4, {0, 0, 0}, {100, 0, 0}, {100, 100, 0}, {0, 100, 0});
    walk(pp, state, &leaves);
  }
  state.SetItemsProcessed(static_cast<int64_t>(leaves));
  state.counters["leaves"] = static_cast<double>(leaves) / static_cast<double>(state.iterations());
}

[[maybe_unused]] auto* sphere =
    benchmark::RegisterBenchmark("BM_Sphere/0.01", BM_Sphere, 0.01f)->Unit(benchmark::kMillisecond);
[[maybe_unused]] auto* torus =
    benchmark::RegisterBenchmark("BM_Torus/0.05", BM_Torus, 0.05f)->Unit(benchmark::kMillisecond);
[[maybe_unused]] auto* square =
    benchmark::RegisterBenchmark("BM_Square/0.1", BM_Square, 0.1f)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
