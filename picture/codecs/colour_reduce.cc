// Colour reduction: median cut, colour cells and Floyd-Steinberg dithering.
#include "picture/codecs/colour_reduce.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace picture {
namespace {

constexpr int kHistBits = 5;             // bits per channel of the histogram
constexpr int kHistSide = 1 << kHistBits;
constexpr int kCellSide = 8;             // colour cells per channel
constexpr int kMaxColours = 256;         // capacity of a cell's candidate list
constexpr int kNoDistance = 2000000000;
// A histogram entry after mapping: a colour that occurs nowhere and has not
// been looked up yet. Counts fit 32 bits: a picture has at most 65535^2 pixels.
constexpr uint32_t kUnmapped = UINT32_MAX;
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

// One conversion's working state.
class Reduction {
 public:
  Reduction(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
            unsigned char* gmap, unsigned char* bmap)
      : pic24_(pic24), w_(w), h_(h), nc_(nc), rmap_(rmap), gmap_(gmap), bmap_(bmap),
        histogram_(kHistSide * kHistSide * kHistSide, 0) {}

  // Runs the cut, the mapping and the dithering into pic8; false when the
  // memory runs out.
  bool run(unsigned char* pic8) {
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
    cells_.clear();
    cells_.resize(kCellSide * kCellSide * kCellSide);
    map_colortable();
    return quant_fsdither(pic8);
  }
  int num_colors() const { return num_colors_; }

 private:
  void get_histogram(ColourBox& box) {
    box.rmin = box.gmin = box.bmin = 999;
    box.rmax = box.gmax = box.bmax = -1;
    box.total = uint64_t(w_) * uint64_t(h_);
    const unsigned char* p = pic24_;
    size_t n = size_t(w_) * size_t(h_);
    for (size_t i = 0; i < n; ++i, p += 3) {
      int r = p[0] >> 3, g = p[1] >> 3, b = p[2] >> 3;
      box.rmin = std::min(box.rmin, r);
      box.rmax = std::max(box.rmax, r);
      box.gmin = std::min(box.gmin, g);
      box.gmax = std::max(box.gmax, g);
      box.bmin = std::min(box.bmin, b);
      box.bmax = std::max(box.bmax, b);
      ++histogram_[hist_index(r, g, b)];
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
  ColourCell* create_colorcell(int r, int g, int b) {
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
    std::unique_ptr<ColourCell>& slot = cells_[ir * 64 + ig * 8 + ib];
    slot = std::move(cell);
    return slot.get();
  }

  void map_colortable() {
    for (int r = 0; r < kHistSide; ++r)
      for (int g = 0; g < kHistSide; ++g)
        for (int b = 0; b < kHistSide; ++b) {
          uint32_t& entry = histogram_[hist_index(r, g, b)];
          if (entry == 0) {
            entry = kUnmapped;
            continue;
          }
          ColourCell* cell = cells_[(r >> 2) * 64 + (g >> 2) * 8 + (b >> 2)].get();
          if (!cell) cell = create_colorcell(r << 3, g << 3, b << 3);
          int best = kNoDistance, ind = 0;
          for (const CellEntry& e : cell->entries) {
            if (e.dist >= best) break;
            int j = e.index;
            int dr = rmap_[j] - 8 * r, dg = gmap_[j] - 8 * g, db = bmap_[j] - 8 * b;
            int d = kWeightR * dr * dr + kWeightG * dg * dg + kWeightB * db * db;
            if (d < best) {
              best = d;
              ind = j;
            }
          }
          entry = uint32_t(ind);
        }
  }

  int lookup(int red, int green, int blue) {
    int r5 = red >> 3, g5 = green >> 3, b5 = blue >> 3;
    uint32_t& entry = histogram_[hist_index(r5, g5, b5)];
    if (entry != kUnmapped) return int(entry);
    ColourCell* cell = cells_[(red >> 5) * 64 + (green >> 5) * 8 + (blue >> 5)].get();
    if (!cell) cell = create_colorcell(red, green, blue);
    int best = kNoDistance, ind = 0;
    // The stored distances are in 8-bit units and these in 5-bit units, so
    // the walk may stop before the nearest colour: a loss of quality only,
    // the choice is always a colour of the map.
    for (const CellEntry& e : cell->entries) {
      if (e.dist >= best) break;
      int j = e.index;
      int dr = (rmap_[j] >> 3) - r5, dg = (gmap_[j] >> 3) - g5, db = (bmap_[j] >> 3) - b5;
      int d = kWeightR * dr * dr + kWeightG * dg * dg + kWeightB * db * db;
      if (d < best) {
        best = d;
        ind = j;
      }
    }
    entry = uint32_t(ind);
    return ind;
  }

  bool quant_fsdither(unsigned char* pic8) {
    size_t row_ints = size_t(w_) * 3;
    std::vector<int> a, b;
    try {
      a.resize(row_ints);
      b.resize(row_ints);
    } catch (const std::bad_alloc&) {
      std::fputs("unable to allocate stuff for the 'dither' routine\n", stderr);
      return false;
    }
    int* thisline = a.data();
    int* nextline = b.data();
    auto load = [&](int y, int* dst) {
      const unsigned char* src = pic24_ + size_t(y) * row_ints;
      for (size_t i = 0; i < row_ints; ++i) dst[i] = src[i];
    };
    load(0, nextline);
    unsigned char* out = pic8;
    for (int y = 0; y < h_; ++y) {
      std::swap(thisline, nextline);
      bool last_row = y == h_ - 1;
      if (!last_row) load(y + 1, nextline);
      int* cp = thisline;
      int* np = nextline;
      for (int x = 0; x < w_; ++x, cp += 3, np += 3) {
        int r = std::clamp(cp[0], 0, 255), g = std::clamp(cp[1], 0, 255),
            bl = std::clamp(cp[2], 0, 255);
        int idx = lookup(r, g, bl);
        *out++ = (unsigned char)idx;
        int err[3] = {r - rmap_[idx], g - gmap_[idx], bl - bmap_[idx]};
        bool last_col = x == w_ - 1;
        for (int c = 0; c < 3; ++c) {
          int e = err[c] + 256;  // table offset: errors run from -256 to 255
          if (!last_col) cp[3 + c] += tbl7[e];
          if (!last_row) {
            if (x > 0) np[-3 + c] += tbl3[e];
            np[c] += tbl5[e];
            if (!last_col) np[3 + c] += tbl1[e];
          }
        }
      }
    }
    return true;
  }

  const unsigned char* pic24_;
  int w_, h_, nc_;
  unsigned char *rmap_, *gmap_, *bmap_;
  std::vector<uint32_t> histogram_;
  std::vector<std::unique_ptr<ColourCell>> cells_;
  int num_colors_ = 0;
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

unsigned char* Conv24to8(const unsigned char* pic24, int w, int h, int nc, unsigned char* rmap,
                         unsigned char* gmap, unsigned char* bmap) {
  if (nc <= 0) nc = 255;
  if (nc > kMaxColours) nc = kMaxColours;
  if (!pic24) {
    std::fputs("Keine Konvertierung pic24=NULL\n", stderr);
    return nullptr;
  }
  // An empty picture has no colours to cut: its box bounds would stay unset.
  if (w <= 0 || h <= 0) {
    std::fputs("Keine Konvertierung: leeres Bild\n", stderr);
    return nullptr;
  }
  if (!tables_ready) Init24to8();
  auto* pic8 = static_cast<unsigned char*>(std::malloc(size_t(w) * size_t(h)));
  if (!pic8) {
    std::fputs("Conv24to8() - failed to allocate 'pic8'\n", stderr);
    return nullptr;
  }
  bool ok = false;
  try {
    Reduction red(pic24, w, h, nc, rmap, gmap, bmap);
    ok = red.run(pic8);
    produced_colours = red.num_colors();
  } catch (const std::bad_alloc&) {
    std::fputs("Conv24to8() - out of memory\n", stderr);
    ok = false;
  }
  if (!ok) {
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
