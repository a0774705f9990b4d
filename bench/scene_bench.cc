// Scene file speed: write the modeller form, write the renderer form, read, on generated
// scenes of mixed objects (half of them attached) and on scenes where all hang on object 1;
// the writes beside their floor, std::to_chars over the same tokens.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "modeller/scene/scene_file.h"

namespace {

using bench::Rng;

// A point of the generated scenes, in [-5, 5)^3.
vector point(Rng& rng) { return rng.point<vector>(5); }

// kHalfAttached gives each even-numbered object a random earlier parent and leaves the odd ones
// free. kAllOnFirst hangs every object but the first on object 1.
enum class Shape { kHalfAttached, kAllOnFirst };

// A scene of n objects cycling through all nine types, with transforms on some.
void generate(Scene* s, long n, Shape shape) {
  Rng rng;
  liste l = s->objekte();
  const int types[] = {TYP_SPHERE, TYP_ELIPSOID, TYP_ZYLINDER, TYP_TORUS, TYP_BLOCK,
                       TYP_YBUFFER, TYP_POLYGON, TYP_NURBS, TYP_BEZIER};
  const char cuts[] = {'N', 'N', 'S', 'N', 's'};
  float heights[16];
  for (float& h : heights) h = rng.unit();
  vect4d_struct pts[9];
  for (vect4d_struct& p : pts) p = {rng.unit(), rng.unit(), rng.unit(), 1};
  const float knots[7] = {6, 0, 0, 0, 1, 1, 1};
  vector patch[4][4];
  for (auto& row : patch)
    for (vector& p : row) p = point(rng);
  std::vector<grobjekt*> made;
  for (long i = 1; i <= n; ++i) {
    grobjekt* parent = nullptr;
    if (i > 1) {
      if (shape == Shape::kAllOnFirst) parent = made[0];
      else if (i % 2 == 0) parent = made[rng.next() % made.size()];
    }
    int typ = types[i % 9];
    l.insertobj_under(parent, typ, rng.unit(), rng.unit(), rng.unit(), 0, 1, 0, 0, 1, 1, 1, 1,
                cuts[i % 5], 0, point(rng), {});
    grobjekt* g = l.getaktuell();
    made.push_back(g);
    if (i % 3 == 0) {
      g->scale = 1.5f;
      g->angles = vector(0.1f, 0.2f, 0.3f);
      g->translation = point(rng);
    }
    vector a = point(rng), b = point(rng), c = point(rng), d = point(rng);
    switch (typ) {
      case TYP_SPHERE: g->as_sphere()->init(rng.unit() + 0.1f, 0, 0, a); break;
      case TYP_ELIPSOID: g->as_elipsoid()->init(a, {1, 2, 3}, {0.1f, 0, 0}); break;
      case TYP_ZYLINDER: g->as_zylinder()->init(a, b, 0.5f, 0.2f, 1); break;
      case TYP_TORUS: g->as_torus()->init(a, 2, 0.5f, {0, 0.3f, 0}); break;
      case TYP_BLOCK: g->as_block()->init(a, b, c, d, a + d, b + d, c + d, d + d); break;
      case TYP_YBUFFER: g->as_ybuffer()->init(a, b, c, d, 4, 4, heights); break;
      case TYP_POLYGON: g->as_polygon()->init(1, a, b, c, d); break;
      case TYP_NURBS: g->as_nurbs()->init(3, 3, 4, 4, 3, 3, pts, knots, knots); break;
      case TYP_BEZIER: g->as_bezier()->init(5, 5, patch); break;
      default: break;
    }
  }
  append_lichtquelle(s->records, 1, 1, 1, 1, {1, 2, 3});
  append_kamera(s->records, {0, 0, -1}, {}, 1);
}

WriteSettings settings(bool ray) {
  WriteSettings w;
  w.world.scale = 1.2f;
  w.world.angles = vector(0.1f, 0, 0);
  w.ray = ray;
  return w;
}

void write_bench(benchmark::State& state, bool ray, Shape shape) {
  Scene s;
  generate(&s, state.range(0), shape);
  // Scene and settings are made once before the loop, so only write_scene is timed.
  WriteSettings w = settings(ray);
  std::size_t bytes = 0;
  std::string text, kameras;  // reused, as the writer's own buffer is in a long session
  for (auto _ : state) {
    write_scene(s, w, &text, &kameras);
    // The size of the last text stands for every iteration, as scene and settings stay the same;
    // it is multiplied by the iteration count below.
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void read_bench(benchmark::State& state, Shape shape) {
  Scene s;
  generate(&s, state.range(0), shape);
  // The text to read is in the modeller form (ray false) and is written once, outside the timing.
  const std::string text = write_scene(s, settings(false));
  for (auto _ : state) {
    // Each iteration reads into a new scene. Its destructor runs at the end of the body with the
    // timer on again, which is why clear() is called while the timer is paused.
    Scene r;
    std::vector<ReadDiagnostic> diag;
    read_scene_text(text, &r, &diag);
    benchmark::DoNotOptimize(r.objects.grobjektend);
    state.PauseTiming();
    r.clear();  // freeing is not reading
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

// The floor of a write: the numbers and words of the written text, taken apart once, put
// together again by std::to_chars (fixed with each number's own digits) in every iteration.
struct Token {
  enum Kind { kFixed, kWhole, kWord } kind;
  double value;
  long whole;
  int digits;
  std::string word;
  char after;  // the blank or line end that follows
};

std::vector<Token> tokens_of(const std::string& text) {
  std::vector<Token> tokens;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find_first_of(" \n", at);
    if (end == std::string::npos) end = text.size();
    const std::string w = text.substr(at, end - at);
    Token t{Token::kWord, 0, 0, 0, w, end < text.size() ? text[end] : '\n'};
    const char* first = w.data();
    const char* last = w.data() + w.size();
    const std::size_t point = w.find('.');
    float f = 0;
    long l = 0;
    if (point != std::string::npos && std::from_chars(first, last, f).ptr == last) {
      t.kind = Token::kFixed;
      t.value = f;
      t.digits = int(w.size() - point - 1);
    } else if (!w.empty() && std::from_chars(first, last, l).ptr == last) {
      t.kind = Token::kWhole;
      t.whole = l;
    }
    tokens.push_back(std::move(t));
    at = end + 1;
  }
  return tokens;
}

void floor_bench(benchmark::State& state, bool ray) {
  Scene s;
  generate(&s, state.range(0), Shape::kHalfAttached);
  const std::vector<Token> tokens = tokens_of(write_scene(s, settings(ray)));
  std::string text;
  std::size_t bytes = 0;
  for (auto _ : state) {
    text.clear();
    char buf[64];
    for (const Token& t : tokens) {
      if (t.kind == Token::kFixed) {
        text.append(buf, std::to_chars(buf, buf + sizeof buf, t.value, std::chars_format::fixed, t.digits).ptr);
      } else if (t.kind == Token::kWhole) {
        text.append(buf, std::to_chars(buf, buf + sizeof buf, t.whole).ptr);
      } else {
        text += t.word;
      }
      text += t.after;
    }
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void BM_WriteModeller(benchmark::State& s) { write_bench(s, false, Shape::kHalfAttached); }
void BM_WriteModellerFloor(benchmark::State& s) { floor_bench(s, false); }
void BM_WriteRendererFloor(benchmark::State& s) { floor_bench(s, true); }
void BM_WriteRenderer(benchmark::State& s) { write_bench(s, true, Shape::kHalfAttached); }
void BM_Read(benchmark::State& s) { read_bench(s, Shape::kHalfAttached); }
void BM_WriteModellerAllOnFirst(benchmark::State& s) { write_bench(s, false, Shape::kAllOnFirst); }
void BM_WriteRendererAllOnFirst(benchmark::State& s) { write_bench(s, true, Shape::kAllOnFirst); }
void BM_ReadAllOnFirst(benchmark::State& s) { read_bench(s, Shape::kAllOnFirst); }

#define SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_WriteModeller) SIZES;
BENCHMARK(BM_WriteModellerFloor) SIZES;
BENCHMARK(BM_WriteRenderer) SIZES;
BENCHMARK(BM_WriteRendererFloor) SIZES;
BENCHMARK(BM_Read) SIZES;
BENCHMARK(BM_WriteModellerAllOnFirst) SIZES;
BENCHMARK(BM_WriteRendererAllOnFirst) SIZES;
BENCHMARK(BM_ReadAllOnFirst) SIZES;

// ---- record lists and attachment chains ---------------------------------------------------

enum class Records { kLamps, kTextures };

// Reading a file of n lamp or n texture records (nothing else): each is appended to its list.
void BM_ReadRecords(benchmark::State& state, Records kind) {
  const long n = state.range(0);
  Scene s;
  for (long i = 0; i < n; ++i) {
    if (kind == Records::kLamps)
      append_lichtquelle(s.records, 1, 1, 1, 1, vector(float(i % 100), 1, 2));
    else
      append_texturen(s.records, 0.5f, "bild.rp", "holz");
  }
  const std::string text = write_scene(s, settings(false));
  bench::HeapSpan heap;
  for (auto _ : state) {
    Scene r;
    std::vector<ReadDiagnostic> diag;
    heap.begin();
    read_scene_text(text, &r, &diag);
    heap.end();
    benchmark::DoNotOptimize(r.records.licht.anf);
    state.PauseTiming();
    r.clear();
    state.ResumeTiming();
  }
  heap.report(state, n);
}
void BM_ReadLamps(benchmark::State& s) { BM_ReadRecords(s, Records::kLamps); }
void BM_ReadTextures(benchmark::State& s) { BM_ReadRecords(s, Records::kTextures); }
BENCHMARK(BM_ReadLamps)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTextures)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A chain of n spheres, each hanging on the one before, each with its own transform; the
// cut mode of every object is `cut`.
void chain(Scene* s, long n, char cut) {
  liste l = s->objekte();
  grobjekt* parent = nullptr;
  for (long i = 0; i < n; ++i) {
    l.insertobj_under(parent, TYP_SPHERE, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, cut, 0, {}, {});
    grobjekt* g = l.getaktuell();
    g->as_sphere()->init(0.5f, 0, 0, vector(1, 0, 0));
    g->translation = vector(0.001f, 0, 0);
    g->angles = vector(0, 0.0001f, 0);
    parent = g;
  }
}

// Saving a chain n deep: the modeller form, and the renderer form of a chain of 'N' objects.
void BM_SaveChain(benchmark::State& state, bool ray) {
  const long n = state.range(0);
  Scene s;
  chain(&s, n, 'N');
  WriteSettings w = settings(ray);
  std::string text, kameras;
  std::size_t before = bench::live_bytes(), peak = 0;
  bench::reset_peak();
  for (auto _ : state) {
    write_scene(s, w, &text, &kameras);
    benchmark::DoNotOptimize(text.data());
  }
  peak = bench::peak_bytes();
  bench::report_memory(state, before, bench::live_bytes(), peak, 0);
  state.counters["file_MB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
void BM_SaveChainModeller(benchmark::State& s) { BM_SaveChain(s, false); }
void BM_SaveChainRenderer(benchmark::State& s) { BM_SaveChain(s, true); }
BENCHMARK(BM_SaveChainModeller)->Arg(2000)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveChainRenderer)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What a dialog's Ok pays to look its object up again: find by handle on a scene of n
// objects, the handles spread over the whole list (constant time: the ratio stays near 1).
void BM_FindByHandle(benchmark::State& state) {
  const long n = state.range(0);
  Scene s;
  const std::size_t before = bench::live_bytes();
  generate(&s, n, Shape::kHalfAttached);
  const std::size_t after = bench::live_bytes();
  std::vector<Handle<grobjekt>> handles;
  for (grobjekt* g = s.objects.grobjektanf; g; g = g->next) handles.push_back(handle_of(g));
  Rng rng;
  std::vector<Handle<grobjekt>> order;
  for (int i = 0; i < 4096; ++i) order.push_back(handles[rng.next() % handles.size()]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s.find(order[i++ & 4095]));
  }
  bench::report_memory(state, before, after, after, n);
}
BENCHMARK(BM_FindByHandle)->Arg(10000)->Arg(100000)->Arg(1000000);

}  // namespace

int main(int argc, char** argv) {
  return bench::run_main(argc, argv, {{"BM_WriteModeller", "BM_WriteModellerFloor"},
                                      {"BM_WriteRenderer", "BM_WriteRendererFloor"}});
}
