// Colour reduction: median cut, colour cells and Floyd-Steinberg dithering.
#include "picture/codecs/colour_reduce.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include "base/machine_load.h"

namespace picture {
namespace {

constexpr int kHistBits = 5;             // bits per channel of the histogram
constexpr int kHistSide = 1 << kHistBits;
constexpr int kCellSide = 8;             // colour cells per channel
constexpr int kMaxColours = 256;         // capacity of a cell's candidate list
constexpr int kNoDistance = 2000000000;
// A colour whose map colour has not been looked up yet.
constexpr uint16_t kUnmapped = UINT16_MAX;
// Channel weights of every colour distance.
constexpr int kWeightR = 20, kWeightG = 39, kWeightB = 8;

inline int hist_index(int r, int g, int b) { return (r << 10) | (g << 5) | b; }

// A box of the colour cut: inclusive bounds in 5-bit units and its pixels.
struct ColourBox {
  int rmin, rmax, gmin, gmax, bmin, bmax;
  uint64_t total;
};

struct CellEntry {
  int index;
  int dist;
};
// A colour cell: the map colours that can be nearest to some colour inside
// it, by rising lower bound of their distance.
struct ColourCell {
  std::vector<CellEntry> entries;
};

int tbl1[512], tbl3[512], tbl5[512], tbl7[512];
bool tables_ready = false;
int produced_colours = 0;

// What the dithering looks up per pixel, in one block (one base register for all): the
// error shares, the map colours, and for each 5-bit colour its map colour and whether it
// has one yet. The shares are indexed by value + 256 - map value, so that a pixel's
// error costs one addition on the way from one pixel to the next.
struct DitherTables {
  int right[512], below_left[512], below[512], below_right[512];
  short offset[kMaxColours][4];  // 256 minus the red, green, blue of each colour
  uint64_t known[kHistSide * kHistSide * kHistSide / 64];
  unsigned char nearest[kHistSide * kHistSide * kHistSide];
};

// One row of the dithering: where it stands and the error it carries to the right.
struct DitherRun {
  const unsigned char* src;  // the row's pixels
  unsigned char* out;        // its indices
  const short* above;        // the shares of the row above, 3 per pixel
  short* below;              // the shares for the row below; 3 slots before and after it
  int x = 0;                 // the next pixel
  int right[3] = {0, 0, 0};  // carried from the pixel before
  int r = 0, g = 0, b = 0;   // the colour of pixel x where the run stopped
};

// Dithers pixel x of a row: false, with nothing written and (r, g, b) its colour, when
// its 5-bit colour has no map colour yet. The pixel's value is its picture value plus
// the shares of the errors of its neighbours above and of its left neighbour (carried in
// c0, c1, c2), clamped; its error goes 7/16 to the right, 3/16, 5/16 and 1/16 to the lower
// left, below and lower right. What would go beyond the picture goes nowhere: the
// lower-left share of the first pixel and the lower-right share of the last land in the
// slots around the row below, the carry beyond the last pixel is dropped, and what the
// last row gives to the row below is never read.
inline bool dither_pixel(const unsigned char* src, unsigned char* out, const short* above, short* below,
                         int x, int& c0, int& c1, int& c2, const DitherTables& t, int& r, int& g, int& b) {
  const unsigned char* p = src + 3 * x;
  const short* u = above + 3 * x;
  r = std::clamp(p[0] + u[0] + c0, 0, 255);
  g = std::clamp(p[1] + u[1] + c1, 0, 255);
  b = std::clamp(p[2] + u[2] + c2, 0, 255);
  const int h = hist_index(r >> 3, g >> 3, b >> 3);
  if (!(t.known[h >> 6] >> (h & 63) & 1)) return false;
  const int idx = t.nearest[h];
  out[x] = (unsigned char)idx;
  const short* m = t.offset[idx];
  const int e0 = r + m[0], e1 = g + m[1], e2 = b + m[2];
  c0 = t.right[e0];
  c1 = t.right[e1];
  c2 = t.right[e2];
  short* d = below + 3 * x;
  d[-3] = short(d[-3] + t.below_left[e0]);
  d[-2] = short(d[-2] + t.below_left[e1]);
  d[-1] = short(d[-1] + t.below_left[e2]);
  d[0] = short(d[0] + t.below[e0]);
  d[1] = short(d[1] + t.below[e1]);
  d[2] = short(d[2] + t.below[e2]);
  d[3] = short(t.below_right[e0]);
  d[4] = short(t.below_right[e1]);
  d[5] = short(t.below_right[e2]);
  return true;
}

// Dithers row a up to pixel limit (not included) and, when given, the row b below it, b
// one pixel behind a (a pixel needs the shares of the pixels above, above left and above
// right), so that the two chains of pixels, each of which waits for the error of the
// pixel before it, run side by side. Returns 0 when neither row can go on, else the run
// (1: a, 2: b) that stopped at a colour not known yet; the state is kept in locals so
// that the loop runs in registers.
// GCC's vectoriser packs the nine share stores of a pixel into vector registers here,
// which makes the loop slower; it is kept out of this loop (clang does not do it).
#if defined(__GNUC__) && !defined(__clang__)
#define DITHER_LOOP [[gnu::noinline, gnu::optimize("no-tree-slp-vectorize")]]
#else
#define DITHER_LOOP [[gnu::noinline]]
#endif
DITHER_LOOP int dither_rows(DitherRun& a, DitherRun* b, int w, int limit, const DitherTables& t) {
  int ax = a.x, a0 = a.right[0], a1 = a.right[1], a2 = a.right[2];
  DitherRun none{nullptr, nullptr, nullptr, nullptr};
  none.x = w;
  DitherRun& lower = b ? *b : none;
  int bx = lower.x, b0 = lower.right[0], b1 = lower.right[1], b2 = lower.right[2];
  int r, g, bl, stopped = 0;
  for (;;) {
    if (ax < limit) {
      if (!dither_pixel(a.src, a.out, a.above, a.below, ax, a0, a1, a2, t, r, g, bl)) {
        a.r = r, a.g = g, a.b = bl, stopped = 1;
        break;
      }
      ++ax;
    }
    if (bx < w && (bx + 1 < ax || ax == w)) {
      if (!dither_pixel(lower.src, lower.out, lower.above, lower.below, bx, b0, b1, b2, t, r, g, bl)) {
        lower.r = r, lower.g = g, lower.b = bl, stopped = 2;
        break;
      }
      ++bx;
    } else if (ax >= limit) {
      break;  // neither row can go on
    }
  }
  a.x = ax, a.right[0] = a0, a.right[1] = a1, a.right[2] = a2;
  lower.x = bx, lower.right[0] = b0, lower.right[1] = b1, lower.right[2] = b2;
  return stopped;
}

// How far the lower row of a pair of rows is, for the pair below it: the pair's number
// above the pixels done (a picture dithered on several threads has at most 65535 rows
// and columns, so both fit). A pair that will not be finished sets kAbandoned, and so
// does every pair below it.
struct alignas(64) PairProgress {
  std::atomic<uint32_t> value{0};
};
constexpr uint32_t kAbandoned = UINT32_MAX;
constexpr int kReportStep = 64;  // pixels dithered between two reports to the pair below
// How far a row stays behind the row above when another thread dithers that, in pixels
// the row above must be ahead (2 would do: a pixel needs the shares of the pixels above
// and above right). Close behind, the reading core's prefetcher takes lines that the
// core above is still writing, and both wait for them.
constexpr int kLead = 128;
// The thread count asked for by set_dither_threads, 0: chosen by the reduction.
int requested_threads = 0;

// Runs work(k) on the calling thread (k = 0) and on up to threads - 1 more (k = 1, 2, ...)
// and returns when all are done. The work shares itself out (each call takes what is
// left), so a thread that cannot be started leaves more to the others. A call that runs
// out of memory makes this throw std::bad_alloc once all are done.
template <class Work>
void run_on_threads(int threads, const Work& work) {
  std::atomic<bool> short_of_memory{false};
  auto guarded = [&](int k) {
    try {
      work(k);
    } catch (const std::bad_alloc&) {
      short_of_memory.store(true, std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> helpers;
  try {
    helpers.reserve(size_t(threads) - 1);
    for (int k = 1; k < threads; ++k) helpers.emplace_back(guarded, k);
  } catch (const std::exception&) {
    // Fewer threads.
  }
  guarded(0);
  for (std::thread& t : helpers) t.join();
  if (short_of_memory.load(std::memory_order_relaxed)) throw std::bad_alloc();
}

// One conversion's working state.
class Reduction {
 public:
  Reduction(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
            unsigned char* gmap, unsigned char* bmap)
      : pic24_(pic24), w_(w), h_(h), nc_(nc), rmap_(rmap), gmap_(gmap), bmap_(bmap),
        histogram_(kHistSide * kHistSide * kHistSide, 0),
        nearest_(kHistSide * kHistSide * kHistSide, kUnmapped), threads_(thread_counts()) {}
  ~Reduction() {
    for (auto& cell : cells_) delete cell.load(std::memory_order_relaxed);
  }
  Reduction(const Reduction&) = delete;
  Reduction& operator=(const Reduction&) = delete;

  // Runs the cut, the mapping and the dithering into pic8; false when the
  // memory runs out.
  bool run(unsigned char* pic8, ReductionProgress* progress) {
    std::vector<ColourBox> used;  // head first
    used.reserve(nc_);
    used.push_back(ColourBox{});
    get_histogram(used.front());
    int free_boxes = nc_ - 1;
    while (free_boxes > 0) {
      int big = largest_box(used);
      if (big < 0) break;
      splitbox(used, big);
      --free_boxes;
    }
    num_colors_ = int(used.size());
    for (int i = 0; i < num_colors_; ++i) assign_color(used[i], i);
    return quant_fsdither(pic8, progress);
  }
  int num_colors() const { return num_colors_; }

 private:
  // The threads of the counting and of the dithering, as many as asked, else one per 2^18
  // pixels, and no more than the cores that nothing else runs on right now: the counting
  // on at most six of them; the dithering on at most three, leaving one to the GIF coder
  // that runs beside it (a thread that waits for a core stops every row below its own).
  // Pictures larger than the dithering's reports can hold are dithered on one.
  struct Threads {
    int counting, dithering;
  };
  Threads thread_counts() const {
    const bool one_dithers = w_ > 65535 || h_ > 65535;
    if (requested_threads > 0)
      return {std::min(requested_threads, h_),
              one_dithers ? 1 : std::clamp(requested_threads, 1, (h_ + 1) / 2)};
    const int cores = std::max(int(std::thread::hardware_concurrency()), 1);
    const uint64_t pixels = uint64_t(w_) * uint64_t(h_);
    const int wanted = int(std::min<uint64_t>(6, pixels / (1u << 18) + 1));
    int free_cores = cores;
    if (wanted > 1) {
      const int others = base::other_runnable_threads();
      if (others >= 0) free_cores = std::max(1, cores - others);
    }
    Threads n{std::clamp(std::min(wanted, free_cores), 1, h_), std::min({3, wanted, free_cores - 1})};
    n.dithering = one_dithers ? 1 : std::clamp(n.dithering, 1, (h_ + 1) / 2);
    return n;
  }

  // Counts the 5-bit colours, in slices of rows on the threads, each thread in counts of
  // its own; the box's bounds are then those of the colours that occur.
  void get_histogram(ColourBox& box) {
    box.total = uint64_t(w_) * uint64_t(h_);
    const int slice_rows = std::max(1, h_ / (4 * threads_.counting));
    const int slices = (h_ + slice_rows - 1) / slice_rows;
    std::vector<std::vector<uint32_t>> others(size_t(threads_.counting) - 1);
    for (auto& counts : others) counts.assign(histogram_.size(), 0);
    std::atomic<int> next{0};
    run_on_threads(threads_.counting, [&](int k) {
      uint32_t* const hist = k == 0 ? histogram_.data() : others[size_t(k) - 1].data();
      for (int s; (s = next.fetch_add(1, std::memory_order_relaxed)) < slices;) {
        const int y0 = s * slice_rows, y1 = std::min(h_, y0 + slice_rows);
        const unsigned char* p = pic24_ + size_t(y0) * size_t(w_) * 3;
        const unsigned char* const end = pic24_ + size_t(y1) * size_t(w_) * 3;
        for (; p < end; p += 3) ++hist[hist_index(p[0] >> 3, p[1] >> 3, p[2] >> 3)];
      }
    });
    uint32_t* const hist = histogram_.data();
    for (const auto& counts : others)
      for (size_t i = 0; i < counts.size(); ++i) hist[i] += counts[i];
    box.rmin = box.gmin = box.bmin = kHistSide;
    box.rmax = box.gmax = box.bmax = -1;
    for (int r = 0; r < kHistSide; ++r)
      for (int g = 0; g < kHistSide; ++g) {
        const uint32_t* row = &hist[hist_index(r, g, 0)];
        for (int b = 0; b < kHistSide; ++b) {
          if (!row[b]) continue;
          box.rmin = std::min(box.rmin, r);
          box.rmax = std::max(box.rmax, r);
          box.gmin = std::min(box.gmin, g);
          box.gmax = std::max(box.gmax, g);
          box.bmin = std::min(box.bmin, b);
          box.bmax = std::max(box.bmax, b);
        }
      }
  }

  static bool splittable(const ColourBox& b) {
    return b.rmin < b.rmax || b.gmin < b.gmax || b.bmin < b.bmax;
  }

  // The splittable box with the largest total, the first on equal totals.
  static int largest_box(const std::vector<ColourBox>& used) {
    int best = -1;
    uint64_t size = 0;
    for (size_t i = 0; i < used.size(); ++i)
      if (splittable(used[i]) && (best < 0 || used[i].total > size)) {
        best = int(i);
        size = used[i].total;
      }
    return best;
  }

  // Count of the histogram inside the box (bounds given per channel).
  uint64_t count(int r0, int r1, int g0, int g1, int b0, int b1) const {
    uint64_t sum = 0;
    for (int r = r0; r <= r1; ++r)
      for (int g = g0; g <= g1; ++g) {
        const uint32_t* row = &histogram_[hist_index(r, g, 0)];
        for (int b = b0; b <= b1; ++b) sum += row[b];
      }
    return sum;
  }

  void splitbox(std::vector<ColourBox>& used, int which) {
    ColourBox old = used[which];
    int lr = old.rmax - old.rmin, lg = old.gmax - old.gmin, lb = old.bmax - old.bmin;
    int axis = (lr >= lg && lr >= lb) ? 0 : (lg >= lb ? 1 : 2);
    int* lo = axis == 0 ? &old.rmin : axis == 1 ? &old.gmin : &old.bmin;
    int* hi = axis == 0 ? &old.rmax : axis == 1 ? &old.gmax : &old.bmax;
    uint64_t proj[kHistSide] = {};
    for (int v = *lo; v <= *hi; ++v) {
      ColourBox s = old;
      int* slo = axis == 0 ? &s.rmin : axis == 1 ? &s.gmin : &s.bmin;
      int* shi = axis == 0 ? &s.rmax : axis == 1 ? &s.gmax : &s.bmax;
      *slo = *shi = v;
      proj[v] = count(s.rmin, s.rmax, s.gmin, s.gmax, s.bmin, s.bmax);
    }
    uint64_t half = old.total / 2, sum = 0;
    int cut = *lo;
    for (; cut <= *hi; ++cut) {
      sum += proj[cut];
      if (sum >= half) break;
    }
    if (cut == *lo) cut = *lo + 1;
    if (cut > *hi) cut = *hi;
    uint64_t lower = 0, upper = 0;
    for (int v = *lo; v < cut; ++v) lower += proj[v];
    for (int v = cut; v <= *hi; ++v) upper += proj[v];

    ColourBox low = old;
    (axis == 0 ? low.rmax : axis == 1 ? low.gmax : low.bmax) = cut - 1;
    low.total = lower;
    *lo = cut;
    old.total = upper;
    shrinkbox(low);
    shrinkbox(old);
    used[which] = old;
    used.insert(used.begin(), low);
  }

  // Shrinks each bound to the occupied part of the box, red, green, blue.
  void shrinkbox(ColourBox& b) const {
    if (b.rmin < b.rmax) {
      while (b.rmin < b.rmax && !count(b.rmin, b.rmin, b.gmin, b.gmax, b.bmin, b.bmax)) ++b.rmin;
      while (b.rmin < b.rmax && !count(b.rmax, b.rmax, b.gmin, b.gmax, b.bmin, b.bmax)) --b.rmax;
    }
    if (b.gmin < b.gmax) {
      while (b.gmin < b.gmax && !count(b.rmin, b.rmax, b.gmin, b.gmin, b.bmin, b.bmax)) ++b.gmin;
      while (b.gmin < b.gmax && !count(b.rmin, b.rmax, b.gmax, b.gmax, b.bmin, b.bmax)) --b.gmax;
    }
    if (b.bmin < b.bmax) {
      while (b.bmin < b.bmax && !count(b.rmin, b.rmax, b.gmin, b.gmax, b.bmin, b.bmin)) ++b.bmin;
      while (b.bmin < b.bmax && !count(b.rmin, b.rmax, b.gmin, b.gmax, b.bmax, b.bmax)) --b.bmax;
    }
  }

  void assign_color(const ColourBox& b, int i) {
    rmap_[i] = (unsigned char)((b.rmin + b.rmax) * 4);
    gmap_[i] = (unsigned char)((b.gmin + b.gmax) * 4);
    bmap_[i] = (unsigned char)((b.bmin + b.bmax) * 4);
  }

  // Builds the cell holding the 8-bit colour (r, g, b).
  std::unique_ptr<ColourCell> create_colorcell(int r, int g, int b) const {
    int ir = r >> 5, ig = g >> 5, ib = b >> 5;
    auto cell = std::make_unique<ColourCell>();
    cell->entries.reserve(kMaxColours);
    int r0 = ir << 5, g0 = ig << 5, b0 = ib << 5;
    int mindist = kNoDistance;
    for (int i = 0; i < num_colors_; ++i) {
      if (rmap_[i] >> 5 != ir || gmap_[i] >> 5 != ig || bmap_[i] >> 5 != ib) continue;
      cell->entries.push_back({i, 0});
      int tr = rmap_[i] - r0, tg = gmap_[i] - g0, tb = bmap_[i] - b0;
      if (tr <= 15) tr = 31 - tr;
      if (tg <= 15) tg = 31 - tg;
      if (tb <= 15) tb = 31 - tb;
      mindist = std::min(mindist, kWeightR * tr * tr + kWeightG * tg * tg + kWeightB * tb * tb);
    }
    auto gap = [](int v, int origin) {
      return v < origin ? origin - v : (v > origin + 31 ? v - (origin + 31) : 0);
    };
    for (int i = 0; i < num_colors_; ++i) {
      if (rmap_[i] >> 5 == ir && gmap_[i] >> 5 == ig && bmap_[i] >> 5 == ib) continue;
      int dr = gap(rmap_[i], r0), dg = gap(gmap_[i], g0), db = gap(bmap_[i], b0);
      int dist = kWeightR * dr * dr + kWeightG * dg * dg + kWeightB * db * db;
      if (dist < mindist) cell->entries.push_back({i, dist});
    }
    std::stable_sort(cell->entries.begin(), cell->entries.end(),
                     [](const CellEntry& a, const CellEntry& b) { return a.dist < b.dist; });
    return cell;
  }

  // The cell of the 8-bit colour (r, g, b), built the first time it is asked for. Threads
  // that ask at once may each build it; the first one's is kept, which is the same.
  const ColourCell* cell_of(int r, int g, int b) {
    std::atomic<const ColourCell*>& slot = cells_[(r >> 5) * 64 + (g >> 5) * 8 + (b >> 5)];
    const ColourCell* cell = slot.load(std::memory_order_acquire);
    if (cell) return cell;
    std::unique_ptr<ColourCell> made = create_colorcell(r, g, b);
    if (slot.compare_exchange_strong(cell, made.get(), std::memory_order_acq_rel,
                                     std::memory_order_acquire))
      return made.release();
    return cell;
  }

  // The map colour of the 5-bit colour of the 8-bit colour (red, green, blue), looked up
  // in its cell the first time it is asked for and kept for the next time; the threads
  // that dither share what is kept, and a colour is the same whichever asks first. A
  // colour of the picture is measured in 8-bit units against the map colours. One that
  // occurs nowhere (met through the error shares) is measured in 5-bit units; the stored
  // distances are in 8-bit units, so that walk may stop before the nearest colour: a loss
  // of quality only, the choice is always a colour of the map.
  int lookup(int red, int green, int blue) {
    const int r5 = red >> 3, g5 = green >> 3, b5 = blue >> 3;
    const int h = hist_index(r5, g5, b5);
    std::atomic_ref<uint16_t> entry(nearest_[h]);
    const uint16_t found = entry.load(std::memory_order_relaxed);
    if (found != kUnmapped) return found;
    const ColourCell* cell = cell_of(red, green, blue);
    const bool occurs = histogram_[h] != 0;
    const int r = occurs ? 8 * r5 : r5, g = occurs ? 8 * g5 : g5, b = occurs ? 8 * b5 : b5;
    const int shift = occurs ? 0 : 3;
    int best = kNoDistance, ind = 0;
    for (const CellEntry& e : cell->entries) {
      if (e.dist >= best) break;
      int j = e.index;
      int dr = (rmap_[j] >> shift) - r, dg = (gmap_[j] >> shift) - g, db = (bmap_[j] >> shift) - b;
      int d = kWeightR * dr * dr + kWeightG * dg * dg + kWeightB * db * db;
      if (d < best) {
        best = d;
        ind = j;
      }
    }
    entry.store(uint16_t(ind), std::memory_order_relaxed);
    return ind;
  }

  // Gives a thread's tables the colour of the 8-bit colour (red, green, blue).
  void complete(DitherTables& t, int red, int green, int blue) {
    const int h = hist_index(red >> 3, green >> 3, blue >> 3);
    t.nearest[h] = (unsigned char)lookup(red, green, blue);
    t.known[h >> 6] |= uint64_t(1) << (h & 63);
  }

  // The dithering's tables: the shares and the map colours; none of the 5-bit colours is
  // known yet.
  void make_dither_tables() {
    tables_ = std::make_unique<DitherTables>();
    DitherTables& t = *tables_;
    for (int e = 0; e < 512; ++e) {
      t.right[e] = tbl7[e];
      t.below_left[e] = tbl3[e];
      t.below[e] = tbl5[e];
      t.below_right[e] = tbl1[e];
    }
    for (int i = 0; i < num_colors_; ++i) {
      t.offset[i][0] = short(256 - rmap_[i]);
      t.offset[i][1] = short(256 - gmap_[i]);
      t.offset[i][2] = short(256 - bmap_[i]);
    }
  }

  // Floyd-Steinberg error diffusion, every row left to right, in pairs of rows: the two
  // rows of a pair side by side (dither_rows), the pairs on the threads. A thread takes
  // the next pair not taken, and its upper row follows the lower row of the pair above
  // through that one's reports (a pixel waits for the pixels above, above left and above
  // right), so every pixel is dithered from the same shares as one row after the other
  // gives. A stretch of pixels ends at a colour not looked up yet, which is looked up, and
  // the stretch goes on with that pixel; a colour is the same whichever pixel asks first.
  // The rows' shares stay far within a short: a pixel takes at most 9/16 of 255 from the
  // row above.
  bool quant_fsdither(unsigned char* pic8, ReductionProgress* progress) {
    // Rows of shares, used in turn. The pairs in work are at most as many consecutive
    // pairs as there are threads (a thread takes a pair only when its last is done, and
    // a pair is done only after the pairs above it), so the rows in use, theirs and the
    // row below the last, are at most 2 * threads + 1 consecutive rows.
    ring_rows_ = 2 * threads_.dithering + 2;
    row_shorts_ = size_t(w_) * 3 + 6;
    std::vector<short> rows;
    std::unique_ptr<PairProgress[]> reports;
    std::vector<std::unique_ptr<DitherTables>> copies;
    try {
      rows.assign(row_shorts_ * size_t(ring_rows_), 0);
      reports = std::make_unique<PairProgress[]>(size_t(threads_.dithering) + 1);
      make_dither_tables();
      // Each thread keeps its own tables, completed as it meets new colours.
      for (int i = 1; i < threads_.dithering; ++i) copies.push_back(std::make_unique<DitherTables>(*tables_));
    } catch (const std::bad_alloc&) {
      std::fputs("unable to allocate stuff for the 'dither' routine\n", stderr);
      return false;
    }
    rows_ = rows.data();
    reports_ = reports.get();
    pic8_ = pic8;
    progress_ = progress;
    if (progress && progress->map_ready) progress->map_ready();
    run_on_threads(threads_.dithering, [&](int k) { dither_pairs(k == 0 ? *tables_ : *copies[size_t(k) - 1]); });
    if (failed_.load(std::memory_order_relaxed)) throw std::bad_alloc();
    return true;
  }

  // A thread's share of the dithering: the next pair not taken, until none is left or a
  // pair fails.
  void dither_pairs(DitherTables& t) {
    const int pairs = (h_ + 1) / 2;
    while (!failed_.load(std::memory_order_relaxed)) {
      const int p = next_pair_.fetch_add(1, std::memory_order_relaxed);
      if (p >= pairs) return;
      bool done = false;
      try {
        done = dither_pair(p, t);
      } catch (const std::bad_alloc&) {
      }
      if (!done) {
        failed_.store(true, std::memory_order_relaxed);
        std::atomic<uint32_t>& mine = reports_[p % (threads_.dithering + 1)].value;
        mine.store(kAbandoned, std::memory_order_release);
        mine.notify_all();
        return;
      }
    }
  }

  short* row_shares(int y) const { return rows_ + size_t(y % ring_rows_) * row_shorts_ + 3; }

  // The pixels done of the lower row of pair p, once they are at least need or the whole
  // row; -1 when that pair will not be finished.
  int wait_for_pair(int p, int need) const {
    const std::atomic<uint32_t>& report = reports_[p % (threads_.dithering + 1)].value;
    for (uint32_t v = report.load(std::memory_order_acquire);; v = wait_for_change(report, v)) {
      if (v == kAbandoned) return -1;
      const int x = int(v >> 16) == p ? int(v & 0xFFFF) : 0;
      if (x >= need || x == w_) return x;
    }
  }

  // Dithers rows 2p and 2p + 1 (if there is one); false when the pair above it will not
  // be finished.
  bool dither_pair(int p, DitherTables& t) {
    const int y = 2 * p;
    const size_t row_bytes = size_t(w_) * 3;
    short* above = row_shares(y);
    short* middle = row_shares(y + 1);
    short* below = row_shares(y + 2);
    DitherRun upper{pic24_ + size_t(y) * row_bytes, pic8_ + size_t(y) * size_t(w_), above, middle};
    DitherRun lower{pic24_ + size_t(y + 1) * row_bytes, pic8_ + size_t(y + 1) * size_t(w_), middle, below};
    const bool pair = y + 1 < h_;
    const bool shared = threads_.dithering > 1;
    std::atomic<uint32_t>& mine = reports_[p % (threads_.dithering + 1)].value;
    // The pixels of the row above whose shares are final: the first row has none above
    // it, and on one thread the pair above is done. On several threads the pairs that
    // used this pair's rows of shares before are done; the first report of the pair
    // above is what tells this thread so (through the reports of the pairs between),
    // and only then are the slots before the rows cleared.
    int ready = w_;
    if (p > 0 && shared) {
      ready = wait_for_pair(p - 1, 2);
      if (ready < 0) return false;
    }
    std::fill(middle - 3, middle + 3, short(0));
    std::fill(below - 3, below + 3, short(0));
    int told = 0;
    while (upper.x < w_ || (pair && lower.x < w_)) {
      if (upper.x < w_ && ready < w_ && ready < upper.x + kLead) {
        ready = wait_for_pair(p - 1, std::min(w_, upper.x + kLead));
        if (ready < 0) return false;
      }
      const int limit = std::min(ready == w_ ? w_ : ready + 1 - kLead, upper.x + kReportStep);
      const int st = dither_rows(upper, pair ? &lower : nullptr, w_, limit, t);
      if (st) {
        const DitherRun& r = st == 1 ? upper : lower;
        complete(t, r.r, r.g, r.b);
      }
      if (shared && pair && lower.x != told) {
        told = lower.x;
        mine.store(uint32_t(p) << 16 | uint32_t(told), std::memory_order_release);
        mine.notify_all();
      }
    }
    if (progress_) {
      // Pairs end in order, but their threads may tell it in any order.
      const int done = std::min(y + 2, h_);
      int seen = progress_->rows_done.load(std::memory_order_relaxed);
      while (seen < done &&
             !progress_->rows_done.compare_exchange_weak(seen, done, std::memory_order_release,
                                                          std::memory_order_relaxed)) {
      }
      progress_->rows_done.notify_all();
    }
    return true;
  }

  const unsigned char* pic24_;
  int w_, h_, nc_;
  unsigned char *rmap_, *gmap_, *bmap_;
  // The count of each 5-bit colour (counts fit 32 bits: a picture has at most 65535^2
  // pixels).
  std::vector<uint32_t> histogram_;
  std::vector<uint16_t> nearest_;    // and its map colour (kUnmapped: not looked up yet)
  const Threads threads_;
  // The colour cells by their red, green and blue eighths, once built (owned here).
  std::atomic<const ColourCell*> cells_[kCellSide * kCellSide * kCellSide] = {};
  std::unique_ptr<DitherTables> tables_;  // the calling thread's; the others have copies
  int num_colors_ = 0;
  // What the threads that dither share.
  int ring_rows_ = 0;
  size_t row_shorts_ = 0;
  short* rows_ = nullptr;            // ring_rows_ rows of shares, one slot before and after each
  PairProgress* reports_ = nullptr;  // of the pairs in work, by pair number
  unsigned char* pic8_ = nullptr;
  ReductionProgress* progress_ = nullptr;
  std::atomic<int> next_pair_{0};
  std::atomic<bool> failed_{false};
};

}  // namespace

void Init24to8() {
  for (int e = -256; e < 256; ++e) {
    tbl1[e + 256] = diffuse_share(1, e);
    tbl3[e + 256] = diffuse_share(3, e);
    tbl5[e + 256] = diffuse_share(5, e);
    tbl7[e + 256] = diffuse_share(7, e);
  }
  tables_ready = true;
}

int last_colour_count() { return produced_colours; }

void set_dither_threads(int n) { requested_threads = std::max(n, 0); }

bool Conv24to8Into(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
                   unsigned char* gmap, unsigned char* bmap, unsigned char* pic8,
                   ReductionProgress* progress) {
  if (nc <= 0) nc = 255;
  if (nc > kMaxColours) nc = kMaxColours;
  if (!pic24) {
    std::fputs("Keine Konvertierung pic24=NULL\n", stderr);
    return false;
  }
  // An empty picture has no colours to cut: its box bounds would stay unset.
  if (w <= 0 || h <= 0) {
    std::fputs("Keine Konvertierung: leeres Bild\n", stderr);
    return false;
  }
  if (!pic8) return false;
  if (!tables_ready) Init24to8();
  try {
    Reduction red(pic24, w, h, nc, rmap, gmap, bmap);
    bool ok = red.run(pic8, progress);
    produced_colours = red.num_colors();
    return ok;
  } catch (const std::bad_alloc&) {
    std::fputs("Conv24to8() - out of memory\n", stderr);
    return false;
  }
}

unsigned char* Conv24to8(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
                         unsigned char* gmap, unsigned char* bmap) {
  unsigned char* pic8 = nullptr;
  if (pic24 && w > 0 && h > 0) {
    pic8 = static_cast<unsigned char*>(std::malloc(size_t(w) * size_t(h)));
    if (!pic8) {
      std::fputs("Conv24to8() - failed to allocate 'pic8'\n", stderr);
      return nullptr;
    }
  }
  if (!Conv24to8Into(pic24, w, h, nc, rmap, gmap, bmap, pic8, nullptr)) {
    std::free(pic8);
    return nullptr;
  }
  return pic8;
}

unsigned char* Conv8to24(const unsigned char* pic8, int w, int h, const unsigned char* rmap,
                         const unsigned char* gmap, const unsigned char* bmap) {
  if (!pic8 || w <= 0 || h <= 0) return nullptr;
  size_t n = size_t(w) * size_t(h);
  auto* pic24 = static_cast<unsigned char*>(std::malloc(n * 3));
  if (!pic24) return nullptr;
  for (size_t i = 0; i < n; ++i) {
    pic24[3 * i] = rmap[pic8[i]];
    pic24[3 * i + 1] = gmap[pic8[i]];
    pic24[3 * i + 2] = bmap[pic8[i]];
  }
  return pic24;
}

}  // namespace picture
