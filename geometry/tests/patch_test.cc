// Tests of patch trees and the planar patches: subdivision counts, split order, point list,
// teileff, debug output, and the degenerate inputs that must still terminate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

#include "geometry/patch.h"
#include "geometry/polypatch.h"
#include "patch_support.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(PatchTree, UnitRightTriangleAtSpacingPointOne) {
  patch pa({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0f);
  pointlist* P1 = pa.points;
  pointlist* P2 = P1->next;
  pointlist* P3 = P2->next;
  patchtreelist* l = pa.maketri(0.01f, P1, P2, P3, {0, 0, 1});
  ASSERT_NE(l, nullptr);
  tree_stats s = stats_of(pa);
  EXPECT_EQ(s.roots, 1u);
  EXPECT_EQ(s.max_depth, 6);
  EXPECT_EQ(s.leaves, 64u);
  EXPECT_EQ(s.points, 3u + 63u);
  for_each_leaf(pa, [](const patchtree& t) {
    EXPECT_EQ(t.area, 0.0078125f);
    EXPECT_EQ(t.facenormal.z, 1.0f);
  });
  // The first split halves the hypotenuse p2 p3: halves (p2, m, p1) and (m, p3, p1).
  const patchtree* root = l->tree;
  EXPECT_EQ(root->centroid, nullptr);
  EXPECT_EQ(root->area, 0.5f);
  pointlist* m = root->child1->p2;
  EXPECT_EQ(m, P3->next);  // the first midpoint is the first node after the corners
  EXPECT_EQ(m->pos.x, 0.5f);
  EXPECT_EQ(m->pos.y, 0.5f);
  EXPECT_EQ(root->child1->p1, P2);
  EXPECT_EQ(root->child1->p3, P1);
  EXPECT_EQ(root->child2->p1, m);
  EXPECT_EQ(root->child2->p2, P3);
  expect_tree_invariants(pa, 0.01f);
}

TEST(PatchTree, LongestEdgeAndTies) {
  struct Case {
    const char* what;
    vector a, b, c;
    float threshold;
    vector mid;  // midpoint of the first split
  } cases[] = {
      {"equilateral: p1 p2", {0, 0, 0}, {1, 0, 0}, {0.5f, 0.8660254f, 0}, 0.01f, {0.5f, 0, 0}},
      {"d12 = d31 > d23: p1 p2", {0, 0, 0}, {2, 0.5f, 0}, {2, -0.5f, 0}, 0.01f, {1, 0.25f, 0}},
      {"d23 = d31 > d12: p2 p3", {0, 0, 0}, {1, 0, 0}, {0.5f, 2, 0}, 0.01f, {0.75f, 1, 0}},
      {"longest p3 p1", {0, 0, 0}, {1, 0, 0}, {3, 1, 0}, 0.01f, {1.5f, 0.5f, 0}},
      {"all edges count 0: p1 p2", {0, 0, 0}, {0.001f, 0, 0}, {0, 0.002f, 0}, 1e-8f,
       {0.0005f, 0, 0}},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    patch pa(k.a, k.b, k.c, 1.0f);
    patchtreelist* l = pa.maketri(k.threshold, pa.points, pa.points->next,
                                  pa.points->next->next, {0, 0, 1});
    ASSERT_NE(l->tree->child1, nullptr);
    vector m = l->tree->child1->p2->pos;
    EXPECT_FLOAT_EQ(m.x, k.mid.x);
    EXPECT_FLOAT_EQ(m.y, k.mid.y);
    expect_tree_invariants(pa, k.threshold);
  }
}

TEST(PatchTree, SmallAndCollinearTrianglesAreOneLeaf) {
  struct Case {
    vector a, b, c;
  } cases[] = {{{0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}}, {{0, 0, 0}, {1, 1, 1}, {3, 3, 3}}};
  for (auto& k : cases) {
    patch pa(k.a, k.b, k.c, 1.0f);
    pa.maketri(0.01f, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1});
    tree_stats s = stats_of(pa);
    EXPECT_EQ(s.leaves, 1u);
    EXPECT_EQ(s.points, 3u);
    EXPECT_NE(pa.trees->tree->centroid, nullptr);
  }
}

// A leaf may be exactly as large as the threshold: the halves of the unit right triangle have
// area 0.25 exactly, so the leaf count jumps where the threshold passes 0.25 and 0.125 by a
// single float step.
TEST(PatchTree, ThresholdEqualToAnAreaKeepsTheLeaf) {
  struct Case {
    float threshold;
    std::size_t leaves;
  } cases[] = {
      {0.5f, 1},
      {std::nextafter(0.5f, 0.0f), 2},
      {std::nextafter(0.25f, 1.0f), 2},
      {0.25f, 2},
      {std::nextafter(0.25f, 0.0f), 4},
      {0.125f, 4},
      {std::nextafter(0.125f, 0.0f), 8},
  };
  for (const Case& k : cases) {
    patch pa({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0f);
    pa.maketri(k.threshold, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1});
    EXPECT_EQ(stats_of(pa).leaves, k.leaves) << "threshold " << k.threshold;
  }
}

TEST(PatchTree, RootListKeepsCallOrder) {
  patch pa({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 2.0f);
  pointlist *a = pa.points, *b = a->next, *c = b->next;
  patchtreelist* l1 = pa.maketri(1.0f, a, b, c, {0, 0, 1});
  patchtreelist* l2 = pa.maketri(1.0f, b, c, a, {0, 0, 1});
  patchtreelist* l3 = pa.maketri(1.0f, c, a, b, {0, 0, 1});
  EXPECT_EQ(pa.trees, l1);
  EXPECT_EQ(l1->next, l2);
  EXPECT_EQ(l2->next, l3);
  EXPECT_EQ(l3->next, nullptr);
  EXPECT_EQ(pa.lasttree, l3);
  EXPECT_EQ(l2->tree->p1, b);
  EXPECT_EQ(l1->tree->areafactor, 1.0f);  // area 0.5 times the patch's factor 2

  // A missing corner gives no tree (and no crash).
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(pa.maketri(1.0f, a, nullptr, c, {0, 0, 1}), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(pa.lasttree, l3);
}

TEST(PatchTree, TeileffSplitsALeafAndReplacesASplitTriangle) {
  patch pa({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0f);
  pa.maketri(0.01f, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1});
  patchtree* leaf = pa.trees->tree;
  while (leaf->child1) leaf = leaf->child1;
  leaf->col = color::raw(2.0f, 0.5f, 0.0f);
  leaf->teileff();
  EXPECT_EQ(leaf->centroid, nullptr);
  ASSERT_NE(leaf->child1, nullptr);
  EXPECT_EQ(leaf->child1->col.r, 1.0f);  // the halves take the clamped colour
  EXPECT_EQ(leaf->child2->col.g, 0.5f);
  EXPECT_NE(leaf->child1->centroid, nullptr);
  EXPECT_EQ(stats_of(pa).leaves, 65u);

  // On a split triangle the old halves are reported and replaced by a fresh subdivision.
  ::testing::internal::CaptureStderr();
  pa.trees->tree->teileff();
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Fehler maketri: Zeiger nicht Null!\n"), std::string::npos);
  EXPECT_EQ(stats_of(pa).leaves, 64u);
}

TEST(PatchTree, DebugPrinters) {
  patch pa({0, 0, 0}, {1.5f, 0, 0}, {0, 2, 0}, 1.0f);
  pa.points->next->next = nullptr;  // print a list of two nodes
  ::testing::internal::CaptureStderr();
  pa.points->listpointlist();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Liste: P = 1; 0 0 0\nListe: P = 2; 1.5 0 0\n");

  patchtree lone(0.01f, 1.0f, nullptr, nullptr, pa.points, nullptr, pa.points->next, {});
  ::testing::internal::CaptureStderr();
  patchtree::listtree(&lone);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "Point = 0 0 0Tree: P2 = NULL\nPoint = 1.5 0 0");
  EXPECT_EQ(lone.centroid, nullptr);  // a node with a missing corner is not a leaf to draw
  EXPECT_EQ(lone.area, 0.0f);
}

TEST(PatchTree, LongStandAloneListIsFreedWithoutRecursion) {
  // A million nodes would overflow the stack if each destructor freed the next one.
  pointlist* head = new pointlist({0, 0, 0}, {});
  pointlist* last = head;
  for (int i = 1; i < 1000000; ++i) last = last->next = new pointlist({float(i), 0, 0}, {});
  pointlist* tail = head->add({-1, 0, 0}, color(2, 0, 0));
  EXPECT_EQ(last->next, tail);
  EXPECT_EQ(tail->sum.r, 1.0f);
  delete head;
}

TEST(PatchTree, DegenerateInputTerminates) {
  leaf_budget budget(50000);
  struct Case {
    const char* what;
    vector a, b, c;
    float threshold;
    std::size_t most_leaves;
  } cases[] = {
      {"NaN corner", {kNaN, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.01f, 1},
      {"infinite corner", {0, 0, 0}, {kInf, 0, 0}, {0, 1, 0}, 0.01f, 1},
      {"threshold 0", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0.0f, 1},
      {"negative threshold", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, -1.0f, 1},
      {"NaN threshold", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, kNaN, 1},
      // Near 1e7 a float step is 1: midpoints fall onto the corners.
      {"midpoint equals corner", {1e7f, 0, 0}, {1e7f + 1, 0, 0}, {1e7f, 1, 0}, 0.01f, 64},
      {"area far beyond the leaf bound", {0, 0, 0}, {1e18f, 0, 0}, {0, 1e18f, 0}, 0.01f, 50000},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    ::testing::internal::CaptureStderr();
    patch pa(k.a, k.b, k.c, 1.0f);
    pa.maketri(k.threshold, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1});
    ::testing::internal::GetCapturedStderr();
    tree_stats s = stats_of(pa);
    EXPECT_GE(s.leaves, 1u);
    EXPECT_LE(s.leaves, k.most_leaves);
    EXPECT_LE(s.max_depth, kMaxTreeDepth);
  }
}

// ---------------------------------------------------------------- planar patches

std::vector<const patchtree*> roots_of(const patch& pa) {
  std::vector<const patchtree*> r;
  for (const patchtreelist* l = pa.trees; l; l = l->next) r.push_back(l->tree);
  return r;
}

// Both trees of every pair have the same leaves, the first with N and the second with -N.
void expect_two_sided(const patch& pa, vector N) {
  auto roots = roots_of(pa);
  ASSERT_EQ(roots.size() % 2, 0u);
  for (std::size_t i = 0; i < roots.size(); i += 2) {
    std::vector<const patchtree*> front, back;
    for_each_leaf(roots[i], [&](const patchtree& t) { front.push_back(&t); });
    for_each_leaf(roots[i + 1], [&](const patchtree& t) { back.push_back(&t); });
    ASSERT_EQ(front.size(), back.size());
    for (std::size_t j = 0; j < front.size(); ++j) {
      EXPECT_EQ(front[j]->p1->pos.x, back[j]->p1->pos.x);
      EXPECT_EQ(front[j]->p3->pos.y, back[j]->p3->pos.y);
    }
    EXPECT_FLOAT_EQ(dot(roots[i]->facenormal, N), 1.0f);
    EXPECT_FLOAT_EQ(dot(roots[i + 1]->facenormal, N), -1.0f);
  }
}

std::size_t distinct_root_corners(const patch& pa) {
  std::unordered_set<const pointlist*> s;
  for (const patchtree* t : roots_of(pa)) s.insert({t->p1, t->p2, t->p3});
  return s.size();
}

TEST(PlanarPatch, Polygons) {
  struct Case {
    const char* what;
    unsigned char n;
    vector a, b, c, d;
    std::size_t roots, root_corners;
    double area;  // of one side
  } cases[] = {
      {"unit square: diagonal", 4, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 4, 4, 1.0},
      {"4 x 1 rectangle: three strips", 4, {0, 0, 0}, {4, 0, 0}, {4, 1, 0}, {0, 1, 0}, 16, 10, 4.0},
      {"rhombus: diagonal", 4, {0, 0, 0}, {2, 0, 0}, {3, 1.7320508f, 0}, {1, 1.7320508f, 0}, 4, 4,
       3.4641016},
      {"right triangle 1 x 1.5", 3, {0, 0, 0}, {1, 0, 0}, {0, 1.5f, 0}, {}, 2, 3, 0.75},
      {"slender triangle", 3, {0, 0, 0}, {1, 0, 0}, {0.5f, 10, 0}, {}, 0, 0, 5.0},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    polypatch pp(0.01f, 1.0f, k.n, k.a, k.b, k.c, k.d);
    tree_stats s = stats_of(pp);
    if (k.roots) {
      EXPECT_EQ(s.roots, k.roots);
      EXPECT_EQ(distinct_root_corners(pp), k.root_corners);
    } else {
      EXPECT_GT(s.roots, 2u);  // cut into strips
    }
    EXPECT_NEAR(s.leaf_area, 2.0 * k.area, 1e-4 * k.area);
    expect_tree_invariants(pp, 0.01f);
    expect_two_sided(pp, {0, 0, 1});
  }
  polypatch sq(0.01f, 1.0f, 4, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  for (const patchtree* t : roots_of(sq)) {
    std::size_t n = 0;
    for_each_leaf(t, [&](const patchtree&) { ++n; });
    EXPECT_EQ(n, 64u);
  }
}

TEST(PlanarPatch, SlenderTriangleStripsNarrowTowardTheApex) {
  polypatch pp(0.01f, 1.0f, 3, {0, 0, 0}, {1, 0, 0}, {0.5f, 10, 0}, {});
  auto roots = roots_of(pp);
  // Strip pairs come first, along the base; the apex is a corner of the last pair only.
  EXPECT_EQ(roots.back()->p3, pp.points->next->next);
  for (std::size_t i = 0; i + 2 < roots.size(); ++i)
    EXPECT_NE(roots[i]->p3, pp.points->next->next);
  EXPECT_LT(roots.front()->p3->pos.y, roots[roots.size() / 2]->p3->pos.y);
}

TEST(PlanarPatch, BadCornerCountDrawsNothing) {
  ::testing::internal::CaptureStderr();
  polypatch pp(0.01f, 1.0f, 5, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Fehler Polygon mit <> 3 oder 4 Punkte!\n");
  EXPECT_EQ(pp.trees, nullptr);
  EXPECT_EQ(stats_of(pp).points, 3u);
}

TEST(PlanarPatch, UnitCubeFacesPointOutward) {
  blockpatch bp(0.01f, 1.0f, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1},
                {1, 1, 1}, {0, 1, 1});
  tree_stats s = stats_of(bp);
  EXPECT_EQ(s.roots, 24u);
  EXPECT_NEAR(s.leaf_area, 12.0, 1e-3);  // six unit faces, each on both sides
  expect_tree_invariants(bp, 0.01f);
  auto roots = roots_of(bp);
  vector centre(0.5f, 0.5f, 0.5f);
  for (std::size_t i = 0; i < roots.size(); ++i) {
    vector c = ((roots[i]->p1->pos + roots[i]->p2->pos) + roots[i]->p3->pos) / 3.0f;
    float side = dot(roots[i]->facenormal, c - centre);
    if (i % 2 == 0)
      EXPECT_GT(side, 0.0f) << "root " << i;
    else
      EXPECT_LT(side, 0.0f) << "root " << i;
  }
}

TEST(PlanarPatch, DegenerateFacesTerminate) {
  leaf_budget budget(2000000);  // room for every full subdivision below
  struct Case {
    const char* what;
    unsigned char n;
    vector a, b, c, d;
    float threshold;
  } cases[] = {
      // The base counts as length 0 while the area is above twice the threshold.
      {"slender triangle on a base of 0.002", 3, {0, 0, 0}, {0.002f, 0, 0}, {0.001f, 30, 0}, {},
       0.01f},
      // A slender triangle below spacing 0.0043: strips narrow to unmeasurable bases.
      {"slender triangle at spacing 0.004", 3, {0, 0, 0}, {1, 0, 0}, {0.5f, 10, 0}, {},
       0.004f * 0.004f},
      {"quadrilateral with p1 = p2", 4, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, 0.01f},
      {"parallelogram 1e-5 wide and 100 long", 4, {0, 0, 0}, {1e-5f, 0, 0}, {1e-5f, 100, 0},
       {0, 100, 0}, 0.01f},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    polypatch pp(k.threshold, 1.0f, k.n, k.a, k.b, k.c, k.d);
    tree_stats s = stats_of(pp);
    EXPECT_GE(s.roots, 2u);
    EXPECT_LE(s.largest_leaf, k.threshold);
  }
  polypatch base0(0.01f, 1.0f, 3, {0, 0, 0}, {0.002f, 0, 0}, {0.001f, 30, 0}, {});
  EXPECT_EQ(stats_of(base0).roots, 2u);  // one tree pair
}

}  // namespace
