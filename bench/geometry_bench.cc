// Benchmarks of the patch tessellation: build a patch, walk every leaf, destroy it; reports
// leaves per second as items_per_second.
#include <benchmark/benchmark.h>

#include <memory>

#include "geometry/curvedpatch.h"
#include "geometry/polypatch.h"

namespace {

// Builds a patch with make(spacing), walks every leaf reading its corners (what a wire-mesh
// drawer reads), destroys it; counts leaves.
template <class Make>
void build_walk_destroy(benchmark::State& state, Make make, float spacing) {
  std::size_t leaves = 0;
  float acc = 0.0f;
  for (auto _ : state) {
    auto pa = make(spacing * spacing);
    for_each_leaf(*pa, [&](const patchtree& t) {
      acc += t.p1->pos.x + t.p2->pos.y + t.p3->pos.z;
      ++leaves;
    });
  }
  benchmark::DoNotOptimize(acc);
  state.SetItemsProcessed(static_cast<int64_t>(leaves));
  state.counters["leaves"] = static_cast<double>(leaves) / static_cast<double>(state.iterations());
}

void BM_Sphere(benchmark::State& state, float spacing) {
  build_walk_destroy(state, [](float a) {
    return std::make_unique<spherepatch>(a, 1.0f, vector(0, 0, 0), 1.0f);
  }, spacing);
}

void BM_Torus(benchmark::State& state, float spacing) {
  build_walk_destroy(state, [](float a) {
    return std::make_unique<toruspatch>(a, 1.0f, vector(0, 0, 0), 1.0f, 0.25f, vector(0, 0, 0));
  }, spacing);
}

void BM_Square(benchmark::State& state, float spacing) {
  build_walk_destroy(state, [](float a) {
    return std::make_unique<polypatch>(a, 1.0f, 4, vector(0, 0, 0), vector(100, 0, 0),
                                       vector(100, 100, 0), vector(0, 100, 0));
  }, spacing);
}

[[maybe_unused]] auto* sphere =
    benchmark::RegisterBenchmark("BM_Sphere/0.01", BM_Sphere, 0.01f)->Unit(benchmark::kMillisecond);
[[maybe_unused]] auto* torus =
    benchmark::RegisterBenchmark("BM_Torus/0.05", BM_Torus, 0.05f)->Unit(benchmark::kMillisecond);
[[maybe_unused]] auto* square =
    benchmark::RegisterBenchmark("BM_Square/0.1", BM_Square, 0.1f)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
