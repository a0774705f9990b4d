// Patch trees: the base of every tessellator, its point list, and triangles that split
// themselves by longest-edge bisection until no leaf is larger than the area threshold.
//
// How a caller draws a primitive (the modeller's wire meshes do exactly this):
//
//   spherepatch sp(Patchweite * Patchweite, 1.0f, centre, r);   // tessellates completely
//   if (sp.failed) { ...nothing to draw... }                       // only a cylinder can fail
//   for_each_leaf(sp, [&](const patchtree& t) {                   // root trees in order, each
//     draw_triangle(t.p1->pos, t.p2->pos, t.p3->pos, t.facenormal); // depth first, child1 first
//   });
//   // sp goes out of scope: every node is freed at once. Never free nodes yourself.
//
// A leaf is a tree node whose child1 and child2 are both null; on a leaf p1, p2, p3 and
// centroid are non-null. Trees can also be walked by hand through patch::trees (follow next)
// and child1/child2; for_each_leaf does that without recursion.
//
// Memory: every node a patch makes (points, root-list nodes, triangles) lives in the patch's
// node arena and is released with the patch. Nodes must never be deleted one by one.
//
// Only one patch is built at a time: constructors set the module-wide threshold minA.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "geometry/vektor.h"

// The largest area a leaf may have; set by every patch and patchtree constructor.
extern float minA;

// The budget of one patch, in what it costs: its leaves (module-wide, like minA; tests may
// lower them) and the bytes of its node arena. A tree whose full subdivision would pass what
// is left of it is built against a raised threshold instead, and the ellipsoid, torus and
// cylinder grids and the polygon strips are coarsened to stay within it; a diagnostic says
// so ("Warnung: Ellipsoid zu fein unterteilt, ..."). A leaf costs two tree nodes and a point
// in the arena (about 250 bytes) and four elements of the modeller's wire mesh, so the
// defaults keep one object's tessellation to some tens of megabytes whatever its size.
extern std::size_t patch_leaf_limit;
extern std::size_t patch_byte_limit;
inline constexpr std::size_t kDefaultLeafLimit = 100000;
inline constexpr std::size_t kDefaultByteLimit = 32u * 1024 * 1024;

// Bound on the depth of a tree below its root triangle. Subdivision stops there even when the
// area is still above minA (it is only reached by degenerate input: NaN or infinite
// coordinates, a non-positive threshold, or midpoints that float can no longer separate).
inline constexpr int kMaxTreeDepth = 64;

class patch;

// Bump allocator for the nodes of one patch: allocation is a pointer increment, release
// frees every block at once (keeping a bounded number of blocks per thread for the next
// patch). Destructors of the objects it holds are never run.
class node_arena {
 public:
  // Frees a block made by the arena (blocks are aligned to their size, see patch.cc).
  struct block_deleter {
    void operator()(std::byte* b) const;
  };
  using block_ptr = std::unique_ptr<std::byte[], block_deleter>;
  // A new block of the arena's block size; with no memory left, std::bad_alloc.
  static block_ptr new_block();

  node_arena() = default;
  node_arena(const node_arena&) = delete;
  node_arena& operator=(const node_arena&) = delete;

  template <class T, class... Args>
  T* make(Args&&... args) {
    void* m = allocate(sizeof(T), alignof(T));
    return new (m) T(std::forward<Args>(args)...);
  }
  // Frees every block; all objects made so far become invalid.
  void release();
  ~node_arena() { release(); }
  // Bytes handed out so far (for diagnostics and tests).
  std::size_t bytes_used() const { return used_; }

 private:
  void* allocate(std::size_t n, std::size_t align) {
    std::uintptr_t p = reinterpret_cast<std::uintptr_t>(cur_);
    std::uintptr_t a = (p + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    std::size_t need = (a - p) + n;
    if (need <= left_) {
      cur_ += need;
      left_ -= need;
      used_ += n;
      return reinterpret_cast<void*>(a);
    }
    return grow(n, align);
  }
  void* grow(std::size_t n, std::size_t align);

  std::vector<block_ptr> blocks_;  // all of one size, reused
  std::vector<std::unique_ptr<std::byte[]>> oversized_;
  std::byte* cur_ = nullptr;
  std::size_t left_ = 0;
  std::size_t used_ = 0;
};

// One vertex of a patch, in a singly linked list owned by the patch.
struct pointlist {
  vector pos;
  color sum;               // colour sum; a midpoint starts with the mean of its edge's sums
  std::uint32_t count = 0; // contributions in sum (saturates at 4294967295)
  pointlist* next = nullptr;

  pointlist() = default;
  pointlist(vector p, color s) : pos(p), sum(s) {}

  // For stand-alone lists whose nodes were made with new (a patch's own list is appended
  // through patch::append_point instead): makes a node (pos, sum = col, count 0), links it
  // behind the last node of the list that begins here, and returns it. Walks the list.
  pointlist* add(vector pos, color col);
  // Frees the rest of a stand-alone list behind this node (iteratively, so long lists do not
  // exhaust the stack). Never run on a patch's nodes, which the patch's arena frees.
  ~pointlist();
  pointlist(const pointlist&) = delete;
  pointlist& operator=(const pointlist&) = delete;
  // Debug printers on the error stream: every node from here, numbered from 1, as
  // "Liste: P = <n>; x y z\n"; and this node as "Point = x y z" without a line end.
  void listpointlist() const;
  void printpoint() const;
};

// One triangle of the subdivision. Corners are shared point nodes of the owner patch.
class patchtree {
 public:
  pointlist* p1 = nullptr;
  pointlist* p2 = nullptr;
  pointlist* p3 = nullptr;
  patchtree* child1 = nullptr;  // the two halves after a split; both null on a leaf
  patchtree* child2 = nullptr;
  vector* centroid = nullptr;   // mean of the corners on every leaf; null on a split triangle
  color col;                    // colour of the triangle (colour sampling)
  float area = 0.0f;
  float areafactor = 0.0f;      // area times the factor the triangle was made with
  vector facenormal;            // the root triangle's normal, handed down unchanged
  patch* owner = nullptr;       // receives the midpoints of splits
  unsigned char depth = 0;      // levels below the root triangle
  vector centroid_value;        // storage that centroid points at

  // Makes the triangle and subdivides it completely against minA_ (which becomes the module's
  // minA). previous is the content of the slot the tree will fill and must be null; a
  // non-null one is reported ("Fehler maketri: Zeiger nicht Null!") and replaced. Children and
  // midpoints are made in owner's arena, so a tree without an owner stays one leaf. A null
  // corner gives an empty node (area 0, no centroid) that walkers skip.
  patchtree(float minA_, float factor, patchtree* previous, patch* owner, pointlist* p1,
            pointlist* p2, pointlist* p3, vector normal);
  // Same, for a triangle `level` levels below its root (used by splits).
  patchtree(int level, float minA_, float factor, patchtree* previous, patch* owner,
            pointlist* p1, pointlist* p2, pointlist* p3, vector normal);

  // Makes the triangle a leaf or splits it at its longest edge (run by the constructor).
  void teile();
  // Splits at the midpoint of edge a-b, c being the opposite corner.
  void elem2(pointlist* a, pointlist* b, pointlist* c);
  // Splits a leaf once more, whatever its area; the halves take this triangle's colour and get
  // centroids. On a split triangle the old halves are replaced (after the diagnostic above).
  void teileff();
  // Prints t and its subtrees in pre-order on the error stream (debug aid).
  static void listtree(const patchtree* t);

  // --- colour sampling ---
  // p lies in the triangle a, b, c (by the sum of the angles it sees the corners under).
  static bool hitinpoly(vector a, vector b, vector c, vector p);
  // *out := point of the triangle's plane on the line start + t*dir; true when inside.
  bool hit_in(vector* out, vector start, vector dir) const;
  // The same against the triangle enlarged by 0.1 % about its centroid.
  bool hit_inplus(vector* out, vector start, vector dir) const;
  // *out := colour at p interpolated from the corner colours, refined to at most depth 3.
  static void colmittelwert(color* out, color cA, color cB, color cC, vector A, vector B,
                            vector C, vector p, unsigned char depth);
  // Colour at p on a leaf from its corners' mean colours; (0, 0, 0) without a centroid.
  color getpatchcolor(vector p) const;
  // Adds f*col to the sum of each corner and 1 to its count (unless the count is saturated).
  void setpatchtreecolor(float f);
  // col += (areafactor / area) * c; nothing for a triangle of area 0.
  void addpatchtreecolor(color c);
  // col += (f / area) * c; nothing for a triangle of area 0.
  void addpatchtreecff(color c, float f);
  // Searches node's subtree for a leaf that the line meets; sets *col, *dist, *found on a hit.
  static void scantreecolor(color* col, float* dist, unsigned char* found, const patchtree* node,
                            vector start, vector dir);
  // True when the line meets a leaf of this tree; colour and distance of the nearest hit.
  bool getpatchtreecolor(color* col, float* dist, vector start, vector dir) const;

 private:
  friend class node_arena;  // makes the halves through the constructor below
  // Squared lengths (in double) of the edges p1-p2, p2-p3 and p3-p1. A split measures only the
  // edges that are new to its halves and hands the others down.
  struct edge_squares {
    double s12, s23, s31;
  };
  edge_squares measure_edges() const;
  // A half made by a split, whose edges the parent has measured.
  patchtree(edge_squares sq, int level, float minA_, float factor, patchtree* previous,
            patch* owner, pointlist* p1, pointlist* p2, pointlist* p3, vector normal);
  void make_leaf();
  // Ends the subdivision here: a leaf, counted by the owner.
  void end_as_leaf();
  // teile with the edges already measured; twice_sq is (2 * area)^2 before rounding, or
  // negative when not known.
  void subdivide(const edge_squares& sq, double twice_sq = -1.0);
  // Whether subdivision ends at this triangle.
  bool stays_leaf(double twice_sq) const;
  void split_longest_edge(const edge_squares& sq);
  // elem2 with the squared lengths of b-c and c-a (a-b is replaced by its two halves).
  void split_at(pointlist* a, pointlist* b, pointlist* c, double s_bc, double s_ca);
};

// One node of a patch's list of root trees.
struct patchtreelist {
  patchtreelist* next = nullptr;
  patchtree* tree = nullptr;
};

// Base of all tessellators: owns the point list, the root-tree list and the node arena.
class patch {
 public:
  patchtreelist* trees = nullptr;    // root trees in the order they were made
  pointlist* points = nullptr;       // every vertex, in order of creation
  float factor = 0.0f;               // factor given to every root tree
  pointlist* lastpoint = nullptr;
  patchtreelist* lasttree = nullptr;
  bool failed = false;               // the primitive could not be tessellated (nothing to draw)
  bool coarsened = false;            // built coarser than asked to stay within the budget

  // Empty patch (the curved and block tessellators fill it themselves).
  patch();
  // Patch whose point list holds a, b, c in this order (used by the polygon patch).
  patch(vector a, vector b, vector c, float factor);
  patch(const patch&) = delete;
  patch& operator=(const patch&) = delete;
  virtual ~patch();

  // The point of the true surface nearest to p (the base returns p unchanged).
  virtual vector korrektur(vector p);
  // The tessellator of each class, run by its constructor; the base's does nothing.
  void genelem() {}

  // Appends a root triangle with the patch's factor; returns its list node, or null (with a
  // diagnostic) when a corner is missing.
  patchtreelist* maketri(float minA_, pointlist* p1, pointlist* p2, pointlist* p3,
                         vector normal);
  // Appends a vertex behind lastpoint (constant time) and returns it.
  pointlist* append_point(vector pos, color sum = color());

  // --- colour sampling ---
  // Over node's subtree: the leaf centroid nearest to p when nearer than *dist (or *dist is 0).
  void getnahestpt(float* dist, color* col, vector* nearest, const patchtree* node, vector p);
  // Colour the patch shows along dir at p (q plays no part). When no tree facing the viewer is
  // hit, the start is moved toward the nearest facing centroid a bounded number of times;
  // then that centroid's colour is returned, or (0, 0, 0) when no tree faces the viewer.
  color getpatchcolor(vector q, vector p, vector dir);

  // Bytes held by the node arena.
  std::size_t node_bytes() const { return nodes_.bytes_used(); }
  // Leaves made so far by subdivision.
  std::size_t leaves_made() const { return leaves_; }
  // Leaves the whole budget allows (the leaf bound, or what the byte bound holds).
  static std::size_t leaf_budget();
  // Leaves still free for new trees: the budget less what is made, less one leaf for each
  // root the tessellator has announced but not yet made (see expect_roots).
  std::size_t leaves_left() const;

 protected:
  friend class patchtree;
  // Reports (once per patch) that the build is coarser than asked.
  void note_coarsened(const char* what);
  // A diagnostic that can come once per triangle or node (a ray that misses the surface, a
  // corner that is missing): during a build it is only counted, and end_build says it once,
  // with the count. Outside a build it is said at once.
  void repeated(const char* text);
  // Every tessellator's constructor runs its genelem between these two. end_build says each
  // diagnostic that repeated counted once: "<text>" when it came once, "<text> (<n> Mal)" when
  // it came n times (the destructor ends a build that was not ended).
  void begin_build() { building_ = true; }
  void end_build();
  // Raises minA for the whole patch when a surface of about `area` would need more leaves than
  // the budget leaves beside `roots` root triangles, so that the coarser mesh stays even
  // (each leaf keeps more than half the threshold: a surface has fewer than 2*area/minA).
  // Reports the coarsening as `what`. Area 0, NaN or infinity change nothing.
  void fit_threshold(double area, std::size_t roots, const char* what);
  // Announces n more root triangles still to come, so that the trees made before them leave
  // each of them a leaf of the budget.
  void expect_roots(std::size_t n) { roots_ahead_ += n; }
  node_arena nodes_;
  std::size_t leaves_ = 0;
  std::size_t roots_ahead_ = 0;
  // The leaf budget when the patch was begun; no split passes it (see patchtree::stays_leaf).
  std::size_t leaf_cap_ = leaf_budget();

 private:
  struct Tally {
    const char* text;
    unsigned long count;
  };
  std::vector<Tally> tallies_;  // what repeated counted in this build
  bool building_ = false;
};

// Area of the triangle a, b, c as the trees measure it: half the base a-b times the height of
// c over it, rounded to float.
float triangle_area(vector a, vector b, vector c);

// Calls fn(const patchtree& leaf) for every leaf below t, depth first, child1 before child2.
template <class Fn>
void for_each_leaf(const patchtree* t, Fn&& fn) {
  const patchtree* stack[kMaxTreeDepth + 8];
  int top = 0;
  if (t) stack[top++] = t;
  while (top > 0) {
    const patchtree* n = stack[--top];
    // Down the child1 side, keeping the child2 sides for later.
    while (n->child1 || n->child2) {
      if (n->child1 && n->child2) {
        if (top == kMaxTreeDepth + 8) {  // deeper than any tree this module builds
          for_each_leaf(n->child2, fn);
        } else {
          stack[top++] = n->child2;
        }
        n = n->child1;
      } else {
        n = n->child1 ? n->child1 : n->child2;
      }
    }
    if (n->p1 && n->p2 && n->p3 && n->centroid) fn(*n);
  }
}

// Calls fn(const patchtree& leaf) for every leaf of every root tree of pa, in list order.
template <class Fn>
void for_each_leaf(const patch& pa, Fn&& fn) {
  for (const patchtreelist* l = pa.trees; l; l = l->next) for_each_leaf(l->tree, fn);
}

// Number of leaves of all root trees of pa.
std::size_t leaf_count(const patch& pa);
