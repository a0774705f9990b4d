// The modeller's view on large scenes: opening a scene file (read, swap in, build every
// structure, draw once), redrawing it, and replacing it by an empty scene or by the same
// file again; scenes of small spheres and of triangles. Heap bytes beside each time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "bench/bench_support.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/state.h"
#include "modeller/view/objects.h"
#include "modeller/view/scene_view.h"
#include "modeller/view/view.h"

namespace {

enum class Kind { kSpheres, kTriangles };

// A scene file of n spheres of radius 0.1 or n small triangles, spread over the view.
std::string scene_file(Kind kind, long n) {
  char name[64];
  std::snprintf(name, sizeof name, "/tmp/velmo-bench-%d-%s-%ld.cad", static_cast<int>(::getpid()),
                kind == Kind::kSpheres ? "spheres" : "triangles", n);
  Scene s;
  liste l = s.objekte();
  bench::Rng rng;
  for (long i = 0; i < n; ++i) {
    l.insertobj_under(nullptr, kind == Kind::kSpheres ? TYP_SPHERE : TYP_POLYGON, 1, 1, 1, 0, 1, 0,
                      0, 1, 1, 1, 1, 'N', 0, {}, {});
    grobjekt* g = l.getaktuell();
    vector c = rng.point<vector>(0.9f);
    if (kind == Kind::kSpheres) {
      g->as_sphere()->init(0.1f, 0, 0, c);
    } else {
      g->as_polygon()->init(0, c, c + rng.point<vector>(0.05f), c + rng.point<vector>(0.05f), vector());
    }
  }
  WriteSettings w;
  w.world.scale = 1;
  const std::string text = write_scene(s, w);
  FILE* f = std::fopen(name, "w");
  if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fclose(f) != 0)
    std::fprintf(stderr, "cannot write %s\n", name);
  return name;
}

// A fresh view with an empty scene, as after start-up.
void start_view() {
  static bool connected = false;
  if (!connected) {
    connect_scene_view();
    connected = true;
  }
  install_scene(Scene{});
  DrawareaData_init(1.0f, {}, {}, {}, 100, 0.1f, -1.0f);
  Patchweite = kPatchweiteStart;
  lichton = 0;
  create_structure();
}

struct FileGuard {
  std::string name;
  ~FileGuard() { ::unlink(name.c_str()); }
};

void BM_Open(benchmark::State& state, Kind kind) {
  const long n = state.range(0);
  FileGuard file{scene_file(kind, n)};
  start_view();
  bench::HeapSpan heap;
  bench::time_with_heap(
      state, heap, [] { install_scene(Scene{}); },
      [&] {
        if (!open_data(file.name.c_str())) state.SkipWithError("open failed");
      });
  heap.report(state, n);
  state.counters["RSS_MB"] = static_cast<double>(bench::resident_bytes()) / (1024.0 * 1024.0);
  install_scene(Scene{});
}

void BM_Redraw(benchmark::State& state, Kind kind) {
  const long n = state.range(0);
  FileGuard file{scene_file(kind, n)};
  start_view();
  if (!open_data(file.name.c_str())) state.SkipWithError("open failed");
  for (auto _ : state) {
    redraw(1);
    benchmark::DoNotOptimize(view_frame().pixels().data());
  }
  install_scene(Scene{});
}

// Replaces the open scene by an empty one (same_file false) or by the same file again.
void BM_Replace(benchmark::State& state, Kind kind, bool same_file) {
  const long n = state.range(0);
  FileGuard file{scene_file(kind, n)};
  start_view();
  bench::HeapSpan heap;
  bench::time_with_heap(
      state, heap,
      [&] {
        install_scene(Scene{});
        if (!open_data(file.name.c_str())) state.SkipWithError("open failed");
      },
      [&] {
        if (same_file) {
          if (!open_data(file.name.c_str())) state.SkipWithError("open failed");
        } else {
          install_scene(Scene{});
        }
      });
  heap.report(state, 0);
  install_scene(Scene{});
}

void BM_OpenSpheres(benchmark::State& s) { BM_Open(s, Kind::kSpheres); }
void BM_RedrawSpheres(benchmark::State& s) { BM_Redraw(s, Kind::kSpheres); }
void BM_ReplaceSpheresByEmpty(benchmark::State& s) { BM_Replace(s, Kind::kSpheres, false); }
void BM_ReplaceSpheresBySame(benchmark::State& s) { BM_Replace(s, Kind::kSpheres, true); }
void BM_OpenTriangles(benchmark::State& s) { BM_Open(s, Kind::kTriangles); }
void BM_RedrawTriangles(benchmark::State& s) { BM_Redraw(s, Kind::kTriangles); }
void BM_ReplaceTrianglesByEmpty(benchmark::State& s) { BM_Replace(s, Kind::kTriangles, false); }
void BM_ReplaceTrianglesBySame(benchmark::State& s) { BM_Replace(s, Kind::kTriangles, true); }

// Sizes 1k and 10k give the growth ratio of the small end, 10k and 100k of the large end;
// 30k is the size between. Each operation on these sizes takes long enough to be timed once.
#define SPHERES ->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)
#define TRIANGLES ->Arg(10000)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_OpenSpheres) SPHERES;
BENCHMARK(BM_RedrawSpheres)->Arg(1000)->Arg(10000)->Arg(30000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceSpheresByEmpty) SPHERES;
BENCHMARK(BM_ReplaceSpheresBySame) SPHERES;
BENCHMARK(BM_OpenTriangles) TRIANGLES;
BENCHMARK(BM_RedrawTriangles)->Arg(10000)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceTrianglesByEmpty) TRIANGLES;
BENCHMARK(BM_ReplaceTrianglesBySame) TRIANGLES;

}  // namespace

int main(int argc, char** argv) { return bench::run_main(argc, argv); }
