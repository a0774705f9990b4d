// Rendering and picking a modeller-sized network (spheres, blocks and tori as quad meshes
// with wire meshes), against a loop that only transforms the same vertices.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <numbers>
#include <random>
#include <string>

#include "platform/view3d/renderer.h"
#include "platform/view3d/transform.h"

namespace {

using namespace view3d;

// Scene size: objects, and per object a mesh of mesh_n x mesh_n points
// (about 100 facets) and wire polylines of about 1,000 segments.
constexpr int default_objects = 1000;
constexpr int mesh_n = 11;
constexpr int wire_lines = 20;
// 51 points make 50 segments, so the 20 lines of an object have 1,000 segments.
constexpr int wire_points = 51;
constexpr int frame_size = 800;

// A mesh point of shape `kind` (0 sphere, 1 block, 2 torus) at parameters s, t in 0..1.
Coord3 shape_point(int kind, double s, double t, Coord3* normal) {
  const double pi = std::numbers::pi;
  double x, y, z, nx, ny, nz;
  // On the unit sphere around the origin the normal equals the position. s runs from pole to pole
  // along y, t once around.
  if (kind == 0) {
    double th = s * pi, ph = t * 2 * pi;
    nx = std::sin(th) * std::cos(ph);
    ny = std::cos(th);
    nz = std::sin(th) * std::sin(ph);
    x = nx, y = ny, z = nz;
  } else if (kind == 1) {
    // A block's side band, unrolled around y.
    double a = t * 4;
    // At t = 1, a is 4 and would name a fifth side. The min keeps side 3 with f = 1, which ends at
    // corner 0 and closes the band. For t = 0.375, a is 1.5: side 1, f = 0.5, and the point lies
    // at x = 1, z = 0.
    int side = std::min(3, static_cast<int>(a));
    double f = a - side;
    const double cx[4] = {-1, 1, 1, -1}, cz[4] = {-1, -1, 1, 1};
    x = cx[side] + (cx[(side + 1) % 4] - cx[side]) * f;
    z = cz[side] + (cz[(side + 1) % 4] - cz[side]) * f;
    y = 2 * s - 1;
    // The normal points straight away from the y axis, so it turns gradually along a side. The
    // band's distance from the axis is at least 1, so l cannot be 0.
    double l = std::hypot(x, z);
    nx = x / l, ny = 0, nz = z / l;
  } else {
    // R + r is 1, so the torus reaches as far out as the sphere's radius and the block's half
    // width.
    double u = s * 2 * pi, v = t * 2 * pi, R = 0.7, r = 0.3;
    x = (R + r * std::cos(v)) * std::cos(u);
    y = r * std::sin(v);
    z = (R + r * std::cos(v)) * std::sin(u);
    nx = std::cos(v) * std::cos(u), ny = std::sin(v), nz = std::cos(v) * std::sin(u);
  }
  // The wire lines need no normals and pass null.
  if (normal) *normal = {float(nx), float(ny), float(nz)};
  return {float(x), float(y), float(z)};
}

struct Scene {
  Structures st;
  StructureId root = 0;
  // Built from st, so st must stay declared above it: members are initialised in the order of
  // declaration.
  Renderer renderer{st};
  std::vector<Coord3> all_vertices;  // every vertex the primitives hold, for the floor loop

  // Fills the root first with the attributes and then with one executed child structure per
  // object. Elements are stored in the order in which they are to take effect, so attributes go in
  // ahead of the primitives they are meant for.
  explicit Scene(int objects, bool solid) {
    root = st.create();
    st.store(root, ViewIndex{1});
    st.store(root, EdgeFlag{true});
    st.store(root, AddNames{{0}});
    st.store(root, PickId{0});
    st.store(root, LineColour{{0, 1, 0}});
    // Five points for a rectangle: the last repeats the first to close the outline.
    st.store(root, Polyline{{{-1, -1, 0}, {1, -1, 0}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, 0}}});
    st.store(root, Label{2});
    st.store(root, LocalTransform{});
    // Only the solid scene stores fill style, reflection, culling and lights. The geometry is the
    // same in both, so the two render runs differ by this state alone.
    if (solid) {
      st.store(root, InteriorStyle{interior::solid});
      st.store(root, ReflectionModel{reflection::specular});
      st.store(root, SurfaceInterpolation{interpolation::colour});
      st.store(root, FacetCulling{culling::front});
      st.store(root, LightState{{1, 2}, {}});
      renderer.set_light(1, Light{LightKind::ambient, {0.2f, 0.2f, 0.2f}, {}, 1, 0});
      renderer.set_light(2, Light{LightKind::point, {1, 1, 1}, {0, 2, -2}, 1, 0});
    }
    // The fixed seed places the objects alike in every run, and in hollow and solid scenes of the
    // same size.
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> pos(-0.9, 0.9), depth(0, 1), angle(0, 3);
    for (int i = 0; i < objects; ++i) {
      // The shapes take turns; 1,000 objects are 334 spheres, 333 blocks and 333 tori.
      int kind = i % 3;
      StructureId s = st.create();
      // Every object carries name 0, which the pick filter below lists, and a second name for its
      // shape.
      st.store(s, AddNames{{0, kind == 0 ? 1L : kind == 1 ? 12L : 11L}});
      // The root holds pick id 0, so the objects count from 1.
      st.store(s, PickId{i + 1});
      st.store(s, Label{1});
      st.store(s, SurfaceColour{{1, 1, 1}});
      st.store(s, Label{2});
      st.store(s, LocalTransform{build_transform({0, 0, 0}, {pos(rng), pos(rng), depth(rng)}, angle(rng),
                                                 angle(rng), 0, {0.06, 0.06, 0.06})});
      st.store(s, Label{8});
      QuadMesh mesh;
      mesh.cols = mesh.rows = mesh_n;
      // Points go in row by row: s is fixed within a row and t runs along it, with the normals in
      // the same order. Dividing by mesh_n - 1 makes the parameters reach exactly 1.
      for (int r = 0; r < mesh_n; ++r)
        for (int c = 0; c < mesh_n; ++c) {
          Coord3 n;
          mesh.points.push_back(shape_point(kind, double(r) / (mesh_n - 1), double(c) / (mesh_n - 1), &n));
          mesh.normals.push_back(n);
        }
      // The copy must come before the move below, which gives the mesh's points away. The same
      // holds for the polylines.
      all_vertices.insert(all_vertices.end(), mesh.points.begin(), mesh.points.end());
      st.store(s, std::move(mesh));
      st.store(s, LineColour{{1, 1, 0}});
      // The half step keeps the wires off the ends of s: it runs from 0.025 to 0.975, so no sphere
      // wire shrinks to a pole. k / 50 runs from 0 to 1 and closes each line.
      for (int l = 0; l < wire_lines; ++l) {
        Polyline p;
        for (int k = 0; k < wire_points; ++k)
          p.points.push_back(shape_point(kind, (l + 0.5) / wire_lines, double(k) / (wire_points - 1), nullptr));
        all_vertices.insert(all_vertices.end(), p.points.begin(), p.points.end());
        st.store(s, std::move(p));
      }
      st.store(s, Label{9});
      st.store(root, Label{i + 101});
      // The child is executed from the root, behind its own label, so rendering or picking the
      // root reaches all objects.
      st.store(root, ExecuteStructure{s});
    }
    View v;
    view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, v.orientation);
    view_mapping(modeller_mapping_parameters(), v.mapping);
    // The index must match the ViewIndex{1} stored in the root.
    renderer.set_view(1, v);
    renderer.set_pick_filter(PickFilter{{0}, {}});
  }
};

// The single-threaded path (BM_Render...) and the drawing in bands
// (BM_Render...Threads), on the same scenes in the same run.
// Renders scene into a frame in every iteration, drawn with threads threads
// (0: as many as help, at most one per core).
void render_frames(benchmark::State& state, Scene& scene, int threads) {
  scene.renderer.set_threads(threads);
  Frame frame(frame_size, frame_size);
  for (auto _ : state) {
    scene.renderer.render(scene.root, frame, true);
    benchmark::DoNotOptimize(frame.pixels().data());
  }
}

void BM_RenderHollow(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  render_frames(state, scene, 1);
  state.SetComplexityN(state.range(0));
  state.counters["vertices"] = static_cast<double>(scene.all_vertices.size());
}
BENCHMARK(BM_RenderHollow)->Arg(250)->Arg(500)->Arg(default_objects)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_RenderSolid(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), true);
  render_frames(state, scene, 1);
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RenderSolid)->Arg(250)->Arg(500)->Arg(default_objects)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The second argument is the number of threads asked for (0: as many as help, at most one
// per core; reported as all cores).
void render_threads(benchmark::State& state, bool solid) {
  Scene scene(static_cast<int>(state.range(0)), solid);
  render_frames(state, scene, static_cast<int>(state.range(1)));
  state.counters["threads"] = scene.renderer.threads();
}
void BM_RenderHollowThreads(benchmark::State& state) { render_threads(state, false); }
void BM_RenderSolidThreads(benchmark::State& state) { render_threads(state, true); }
#define THREAD_COUNTS ->Args({default_objects, 1})->Args({default_objects, 2})->Args({default_objects, 4}) \
  ->Args({default_objects, 0})->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_RenderHollowThreads) THREAD_COUNTS;
BENCHMARK(BM_RenderSolidThreads) THREAD_COUNTS;

void BM_Pick(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  // The modeller's press box: 0.02 below and left of the cursor.
  NpcBox box{{0.49, 0.49, 0}, {0.51, 0.51, 1}};
  int hits = 0;
  for (auto _ : state) {
    auto path = scene.renderer.pick_last(scene.root, box);
    hits += path.has_value();
    benchmark::DoNotOptimize(path);
  }
  // Shows 1 when the box met something and 0 when not, so a time for a pick that found nothing can
  // be told apart.
  state.counters["hit"] = hits > 0;
}
BENCHMARK(BM_Pick)->Arg(default_objects)->Unit(benchmark::kMillisecond);

// The floor: transform every vertex of the scene with one 4x4 matrix and
// divide by w, as any renderer must, and nothing else.
void BM_TransformFloor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), false);
  // One matrix, made before the loop, serves all vertices; the renderer's objects each have their
  // own transform.
  Matrix4 m = scene.renderer.view(1)->mapping.matrix * build_transform({0, 0, 0}, {0.1, 0.2, 0.5}, 0.3, 0.2, 0, {0.06, 0.06, 0.06});
  for (auto _ : state) {
    double sum = 0;
    for (const Coord3& p : scene.all_vertices) {
      Vec4d h = apply(m, Vec3d{p.x, p.y, p.z});
      double inv = 1 / h.w;
      // The sum uses every result, and DoNotOptimize below keeps it, so the compiler cannot drop
      // the work.
      sum += h.x * inv + h.y * inv + h.z * inv;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_TransformFloor)->Arg(default_objects)->Unit(benchmark::kMillisecond);

// Prints the ratios of the 1,000-object runs to the floor after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Plain text (no colour codes), counters in columns.
  RatioReporter() : ConsoleReporter(OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // With repetitions the median stands for the run.
    for (const Run& r : runs) {
      if (r.run_type == Run::RT_Iteration) times_.emplace(r.run_name.str(), r.GetAdjustedRealTime());
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        times_[r.run_name.str()] = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    char key[64];
    std::snprintf(key, sizeof key, "BM_TransformFloor/%d", default_objects);
    auto floor = times_.find(key);
    if (floor == times_.end() || floor->second <= 0) return;
    std::printf("\nMeasured in this run, against the transform floor (%.2f ms):\n", floor->second);
    for (const char* name : {"BM_RenderHollow", "BM_RenderSolid", "BM_Pick"}) {
      std::snprintf(key, sizeof key, "%s/%d", name, default_objects);
      auto it = times_.find(key);
      if (it != times_.end()) std::printf("  %s: %.1f times the floor\n", key, it->second / floor->second);
    }
    for (const char* name : {"BM_RenderHollowThreads", "BM_RenderSolidThreads"}) {
      char one[96];
      std::snprintf(one, sizeof one, "%s/%d/1/real_time", name, default_objects);
      auto single = times_.find(one);
      for (int threads : {1, 2, 4, 0}) {
        char k[96];
        std::snprintf(k, sizeof k, "%s/%d/%d/real_time", name, default_objects, threads);
        auto it = times_.find(k);
        if (it == times_.end() || it->second <= 0) continue;
        char count[32];
        if (threads == 0) std::snprintf(count, sizeof count, "all cores");
        else std::snprintf(count, sizeof count, "%d thread%s", threads, threads == 1 ? "" : "s");
        std::printf("  %s/%d, %s: %.1f times the floor", name, default_objects, count, it->second / floor->second);
        if (single != times_.end()) std::printf(", %.2f times as fast as on 1", single->second / it->second);
        std::printf("\n");
      }
    }
  }

 private:
  // Real time per iteration by run name. All benchmarks here report in milliseconds, so the ratios
  // need no conversion; a changed unit on one of them would falsify its ratio.
  std::map<std::string, double> times_;
};

}  // namespace

// Written out in place of BENCHMARK_MAIN so that the ratio reporter can be passed in. Initialize
// takes its own flags out of argv; anything left over ends the program with status 1.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
