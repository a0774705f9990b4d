// The patch base, its node arena and point list, and the longest-edge bisection of patch trees.
#include "geometry/patch.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <limits>

#include <sys/mman.h>

float minA = 0.01f;
std::size_t patch_leaf_limit = kDefaultLeafLimit;
std::size_t patch_byte_limit = kDefaultByteLimit;

namespace {
// Arena block: one 2 MB huge page (larger requests get their own block). Blocks are aligned to
// their size and offered to the kernel as huge pages, so a patch of hundreds of megabytes that
// does not fit the spare blocks below costs one page fault per 2 MB instead of per 4 KB, and
// walking its trees misses the TLB far less often.
constexpr std::size_t kBlockSize = 2u * 1024 * 1024;
constexpr std::size_t kSpareBytes = 256u * 1024 * 1024; // freed blocks kept for the next patch

// Blocks of patches already destroyed, kept for the next one: patches are built and dropped
// in quick succession (every redraw of a mesh), and fresh memory costs a page fault per 4 KB
// that is dearer than the tessellation itself. Per thread, so it needs no lock.
// Set once the thread's cache is gone (a patch destroyed after it, say a static one, then
// frees its blocks directly).
thread_local bool spares_gone = false;
struct spare_blocks {
  std::vector<node_arena::block_ptr> blocks;
  ~spare_blocks() { spares_gone = true; }
};
thread_local spare_blocks spares;

// Relative margin about the area threshold (in squares of twice the area) outside which the
// leaf test is decided before the area is rounded; well above float's 6e-8 half ulp.
constexpr double kClearMargin = 1e-6;
// Squares of twice the area below this certainly give a finite float area.
constexpr double kFiniteTwiceSq = 1e76;

bool same_position(vector a, vector b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
}  // namespace

// ---------------------------------------------------------------- node arena

node_arena::block_ptr node_arena::new_block() {
  void* m = ::operator new(kBlockSize, std::align_val_t(kBlockSize));
  // Only advice: where the kernel has no huge pages to give, the block works as before.
  (void)madvise(m, kBlockSize, MADV_HUGEPAGE);
  return block_ptr(static_cast<std::byte*>(m));
}

void node_arena::block_deleter::operator()(std::byte* b) const {
  ::operator delete(b, std::align_val_t(kBlockSize));
}

void* node_arena::grow(std::size_t n, std::size_t align) {
  if (n + align > kBlockSize) {  // an oversized request: its own block, kept apart
    oversized_.emplace_back(new std::byte[n + align]);
    std::uintptr_t p = reinterpret_cast<std::uintptr_t>(oversized_.back().get());
    used_ += n;
    return reinterpret_cast<void*>((p + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1));
  }
  if (!spares_gone && !spares.blocks.empty()) {
    blocks_.push_back(std::move(spares.blocks.back()));
    spares.blocks.pop_back();
  } else {
    blocks_.push_back(new_block());
  }
  cur_ = blocks_.back().get();
  left_ = kBlockSize;
  return allocate(n, align);
}

void node_arena::release() {
  for (auto& b : blocks_) {
    if (spares_gone || spares.blocks.size() * kBlockSize >= kSpareBytes) break;
    spares.blocks.push_back(std::move(b));
  }
  blocks_.clear();
  oversized_.clear();
  cur_ = nullptr;
  left_ = 0;
  used_ = 0;
}

// ---------------------------------------------------------------- point list

pointlist* pointlist::add(vector p, color col) {
  pointlist* last = this;
  while (last->next) last = last->next;
  last->next = new pointlist(p, col);
  return last->next;
}

pointlist::~pointlist() {
  pointlist* n = next;
  next = nullptr;
  while (n) {
    pointlist* after = n->next;
    n->next = nullptr;  // so deleting n frees only n
    delete n;
    n = after;
  }
}

void pointlist::listpointlist() const {
  int i = 1;
  for (const pointlist* n = this; n; n = n->next, ++i)
    std::cerr << "Liste: P = " << i << "; " << n->pos.x << " " << n->pos.y << " " << n->pos.z
              << "\n";
}

void pointlist::printpoint() const {
  std::cerr << "Point = " << pos.x << " " << pos.y << " " << pos.z;
}

// ---------------------------------------------------------------- patch trees

namespace {
// The area of a, b, c, given the squared length sq of a-b (in double).
//
// The area is half the base a-b times the height of c over it. The height is computed in
// double as |e x w| / |e| (e = b - a, w = a - c), so area = |e x w| / 2: the same quantity as
// scaling the float unit vector of e, without a division and a second square root on the
// path of every triangle. A base of length up to 1e-8 has no unit vector: the height is
// then |w| itself, as with a zero direction.
float area_with_base(vector a, vector b, vector c, double sq, double* twice_sq = nullptr) {
  vector e = b - a;
  vector w = a - c;
  if (twice_sq) *twice_sq = -1.0;
  // (Tested on sq first: above 4e-16 the length certainly exceeds 1e-8, and the test need not
  // wait for the square root.)
  if (sq <= 4e-16) {
    float len = sq == 0.0 ? 0.0f : static_cast<float>(std::sqrt(sq));  // abs(e)
    if (!(std::fabs(len) > kUnitLengthGuard))
      return static_cast<float>(0.5 * len * std::sqrt(length_squared(w)));
  }
  double ex = e.x, ey = e.y, ez = e.z, wx = w.x, wy = w.y, wz = w.z;
  double cx = ey * wz - ez * wy, cy = ez * wx - ex * wz, cz = ex * wy - ey * wx;
  double x = cx * cx + cy * cy + cz * cz;
  if (twice_sq) *twice_sq = x;
  return static_cast<float>(0.5 * std::sqrt(x));
}
}  // namespace

float triangle_area(vector a, vector b, vector c) {
  return area_with_base(a, b, c, length_squared(b - a));
}

patchtree::edge_squares patchtree::measure_edges() const {
  return {length_squared(p2->pos - p1->pos), length_squared(p3->pos - p2->pos),
          length_squared(p1->pos - p3->pos)};
}

patchtree::patchtree(float minA_, float factor, patchtree* previous, patch* owner_,
                     pointlist* a, pointlist* b, pointlist* c, vector normal)
    : patchtree(0, minA_, factor, previous, owner_, a, b, c, normal) {}

patchtree::patchtree(int level, float minA_, float factor, patchtree* previous, patch* owner_,
                     pointlist* a, pointlist* b, pointlist* c, vector normal)
    : p1(a), p2(b), p3(c), facenormal(normal), owner(owner_),
      depth(static_cast<unsigned char>(std::clamp(level, 0, 255))) {
  minA = minA_;
  edge_squares sq{};
  if (p1 && p2 && p3) {
    sq = measure_edges();
    area = area_with_base(p1->pos, p2->pos, p3->pos, sq.s12);
  }
  areafactor = area * factor;
  if (previous && owner) owner->repeated("Fehler maketri: Zeiger nicht Null!");
  if (p1 && p2 && p3) subdivide(sq);
}

patchtree::patchtree(edge_squares sq, int level, float minA_, float factor,
                     patchtree* previous, patch* owner_, pointlist* a, pointlist* b,
                     pointlist* c, vector normal)
    : p1(a), p2(b), p3(c), facenormal(normal), owner(owner_),
      depth(static_cast<unsigned char>(std::clamp(level, 0, 255))) {
  minA = minA_;
  double twice_sq;
  area = area_with_base(p1->pos, p2->pos, p3->pos, sq.s12, &twice_sq);
  areafactor = area * factor;
  if (previous && owner) owner->repeated("Fehler maketri: Zeiger nicht Null!");
  subdivide(sq, twice_sq);
}

void patchtree::make_leaf() {
  centroid_value = ((p1->pos + p2->pos) + p3->pos) / 3.0f;
  centroid = &centroid_value;
}

void patchtree::end_as_leaf() {
  make_leaf();
  if (owner) ++owner->leaves_;
}

void patchtree::teile() {
  if (p1 && p2 && p3) subdivide(measure_edges());
}

bool patchtree::stays_leaf(double twice_sq) const {
  // A NaN or infinite area, a threshold that is NaN or not positive, or the depth bound would
  // otherwise split without end: such triangles stay leaves.
  if (!(minA > 0.0f) || depth >= kMaxTreeDepth || !owner) return true;
  // The budget holds whatever the area arithmetic makes of extreme coordinates: a split must
  // leave a leaf for each of its halves, for every half still waiting on the way down here
  // (at most one per level) and for every root still to come.
  if (owner->leaves_ + owner->roots_ahead_ + depth + 2 > owner->leaf_cap_) {
    owner->note_coarsened("Patch");
    return true;
  }
  // Clear cases need not wait for the square root (the rounded area is monotone in twice_sq,
  // and the margins exceed the rounding of the root to double and then to float).
  double limit = 4.0 * static_cast<double>(minA) * static_cast<double>(minA);
  if (twice_sq >= 0.0 && twice_sq < limit * (1.0 - kClearMargin)) return true;
  if (twice_sq > limit * (1.0 + kClearMargin) && twice_sq < kFiniteTwiceSq) return false;
  return area <= minA || !std::isfinite(area);
}

void patchtree::subdivide(const edge_squares& sq, double twice_sq) {
  if (stays_leaf(twice_sq)) {
    end_as_leaf();
    return;
  }
  split_longest_edge(sq);
}

namespace {
// Whether guarded distance(a, b) < guarded distance(c, d), given the squared lengths in double
// and (for the first) the rounded distance. Far-apart squares decide at once; close ones are
// compared as the rounded distances themselves, so ties are exactly those of the floats.
constexpr double kCloseSquares = 1.0 / (1 << 20);  // relative gap that survives float rounding
bool shorter(double sa, double sb) {
  if (sa <= kDistanceSquareGuard) return sb > kDistanceSquareGuard;
  if (sb <= kDistanceSquareGuard) return false;
  if (sa < sb * (1.0 - kCloseSquares)) return true;
  if (sa > sb * (1.0 + kCloseSquares)) return false;
  return static_cast<float>(std::sqrt(sa)) < static_cast<float>(std::sqrt(sb));
}
}  // namespace

void patchtree::split_longest_edge(const edge_squares& sq) {
  if (!(shorter(sq.s12, sq.s23) || shorter(sq.s12, sq.s31)))
    split_at(p1, p2, p3, sq.s23, sq.s31);
  else if (!(shorter(sq.s23, sq.s12) || shorter(sq.s23, sq.s31)))
    split_at(p2, p3, p1, sq.s31, sq.s12);
  else
    split_at(p3, p1, p2, sq.s12, sq.s23);
}

void patchtree::elem2(pointlist* a, pointlist* b, pointlist* c) {
  split_at(a, b, c, length_squared(c->pos - b->pos), length_squared(a->pos - c->pos));
}

void patchtree::split_at(pointlist* a, pointlist* b, pointlist* c, double s_bc, double s_ca) {
  vector mpos = (a->pos + b->pos) / 2.0f;
  // A midpoint that float cannot separate from an end would give the same triangle again.
  if (!owner || same_position(mpos, a->pos) || same_position(mpos, b->pos)) {
    end_as_leaf();
    return;
  }
  pointlist* m = owner->append_point(mpos, clamped((a->sum + b->sum) / 2.0f));
  float f = areafactor / area;
  float threshold = minA;
  // The halves a m c and m b c share the edge m-c (a difference and its negation square alike).
  double s_mc = length_squared(c->pos - mpos);
  // The replaced halves (if any) stay in the owner's arena until the patch is destroyed.
  child1 = owner->nodes_.make<patchtree>(edge_squares{length_squared(mpos - a->pos), s_mc, s_ca},
                                         depth + 1, threshold, f, child1, owner, a, m, c,
                                         facenormal);
  child2 = owner->nodes_.make<patchtree>(edge_squares{length_squared(b->pos - mpos), s_bc, s_mc},
                                         depth + 1, threshold, f, child2, owner, m, b, c,
                                         facenormal);
}

void patchtree::teileff() {
  if (!p1 || !p2 || !p3 || !owner || depth >= kMaxTreeDepth) return;
  split_longest_edge(measure_edges());
  if (!child1 || !child2) return;  // the edge could not be halved: still a leaf
  centroid = nullptr;
  color c = clamped(col);
  for (patchtree* h : {child1, child2}) {
    h->col = c;
    h->make_leaf();
  }
}

void patchtree::listtree(const patchtree* t) {
  if (!t) return;
  // Pre-order without recursion: a node, then child1's subtree, then child2's.
  std::vector<const patchtree*> stack{t};
  while (!stack.empty()) {
    const patchtree* n = stack.back();
    stack.pop_back();
    const pointlist* corners[3] = {n->p1, n->p2, n->p3};
    for (int i = 0; i < 3; ++i) {
      if (corners[i])
        corners[i]->printpoint();
      else
        std::cerr << "Tree: P" << (i + 1) << " = NULL\n";
    }
    if (n->child2) stack.push_back(n->child2);
    if (n->child1) stack.push_back(n->child1);
  }
}

// ---------------------------------------------------------------- patch

patch::patch() = default;

patch::patch(vector a, vector b, vector c, float factor_) : factor(factor_) {
  append_point(a);
  append_point(b);
  append_point(c);
}

patch::~patch() {
  end_build();
  nodes_.release();
}

void patch::repeated(const char* text) {
  if (!building_) {
    std::cerr << text << "\n";
    return;
  }
  for (Tally& t : tallies_)
    if (std::strcmp(t.text, text) == 0) {
      ++t.count;
      return;
    }
  tallies_.push_back({text, 1});
}

void patch::end_build() {
  for (const Tally& t : tallies_) {
    std::cerr << t.text;
    if (t.count > 1) std::cerr << " (" << t.count << " Mal)";
    std::cerr << "\n";
  }
  tallies_.clear();
  building_ = false;
}

vector patch::korrektur(vector p) { return p; }

pointlist* patch::append_point(vector pos, color sum) {
  pointlist* n = nodes_.make<pointlist>(pos, sum);
  if (lastpoint)
    lastpoint->next = n;
  else
    points = n;
  lastpoint = n;
  return n;
}

patchtreelist* patch::maketri(float minA_, pointlist* a, pointlist* b, pointlist* c,
                              vector normal) {
  if (!a || !b || !c) {
    repeated("Fehler maketri: Eckpunkt fehlt!");
    return nullptr;
  }
  patchtreelist* l = nodes_.make<patchtreelist>();
  if (lasttree)
    lasttree->next = l;
  else
    trees = l;
  lasttree = l;
  if (roots_ahead_ > 0) --roots_ahead_;
  // A tree has at most 2*area/threshold leaves (each leaf keeps more than half the threshold),
  // so a threshold raised to fit what is left of the budget keeps the patch within it.
  float threshold = minA_;
  double left = static_cast<double>(leaves_left());
  double root_area = triangle_area(a->pos, b->pos, c->pos);
  double need = 2.0 * root_area / threshold;
  if (threshold > 0.0f && need > left && std::isfinite(need)) {
    threshold = static_cast<float>(2.0 * root_area / std::max(left, 1.0));
    if (!std::isfinite(threshold)) threshold = std::numeric_limits<float>::max();
    note_coarsened("Patch");
  }
  l->tree = nodes_.make<patchtree>(0, threshold, factor, nullptr, this, a, b, c, normal);
  minA = minA_;  // a raised threshold holds for this tree only
  return l;
}

namespace {
// Arena bytes of one leaf: the two halves made by each split and the midpoint it adds.
constexpr std::size_t kBytesPerLeaf = 2 * sizeof(patchtree) + sizeof(pointlist);
}  // namespace

std::size_t patch::leaf_budget() {
  return std::min(patch_leaf_limit, patch_byte_limit / kBytesPerLeaf);
}

std::size_t patch::leaves_left() const {
  std::size_t budget = leaf_budget();
  // What the arena holds beyond the leaves' own share (grid points, list nodes) counts too.
  std::size_t by_bytes = nodes_.bytes_used() >= patch_byte_limit
                             ? 0
                             : (patch_byte_limit - nodes_.bytes_used()) / kBytesPerLeaf;
  std::size_t left = std::min(budget > leaves_ ? budget - leaves_ : 0, by_bytes);
  return left > roots_ahead_ ? left - roots_ahead_ : 0;
}

void patch::fit_threshold(double area, std::size_t roots, const char* what) {
  if (!(minA > 0.0f) || !(area > 0.0) || !std::isfinite(area)) return;
  double room = std::max(1.0, static_cast<double>(leaf_budget()) - static_cast<double>(roots));
  if (2.0 * area / minA <= room) return;
  float raised = static_cast<float>(2.0 * area / room);
  if (!std::isfinite(raised)) raised = std::numeric_limits<float>::max();
  if (raised > minA) {
    minA = raised;
    note_coarsened(what);
  }
}

void patch::note_coarsened(const char* what) {
  if (!coarsened)
    std::cerr << "Warnung: " << what << " zu fein unterteilt, Unterteilung vergröbert\n";
  coarsened = true;
}

std::size_t leaf_count(const patch& pa) {
  std::size_t n = 0;
  for_each_leaf(pa, [&](const patchtree&) { ++n; });
  return n;
}
