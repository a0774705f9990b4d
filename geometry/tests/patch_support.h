// Shared checks for the patch tests: tree statistics and the invariants every shape keeps.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "geometry/patch.h"

// Sets the leaf bound of every patch for one test, the byte bound out of the way.
struct leaf_budget {
  std::size_t saved_leaves = patch_leaf_limit, saved_bytes = patch_byte_limit;
  explicit leaf_budget(std::size_t n) {
    patch_leaf_limit = n;
    patch_byte_limit = static_cast<std::size_t>(-1);
  }
  ~leaf_budget() {
    patch_leaf_limit = saved_leaves;
    patch_byte_limit = saved_bytes;
  }
};

struct tree_stats {
  std::size_t roots = 0, leaves = 0, points = 0;
  int max_depth = 0;
  double root_area = 0, leaf_area = 0;
  float largest_leaf = 0;
};

inline int tree_depth(const patchtree* t) {
  if (!t || (!t->child1 && !t->child2)) return 0;
  return 1 + std::max(tree_depth(t->child1), tree_depth(t->child2));
}

inline tree_stats stats_of(const patch& pa) {
  tree_stats s;
  for (const patchtreelist* l = pa.trees; l; l = l->next) {
    ++s.roots;
    s.root_area += l->tree->area;
    s.max_depth = std::max(s.max_depth, tree_depth(l->tree));
  }
  for_each_leaf(pa, [&](const patchtree& t) {
    ++s.leaves;
    s.leaf_area += t.area;
    s.largest_leaf = std::max(s.largest_leaf, t.area);
  });
  for (const pointlist* p = pa.points; p; p = p->next) ++s.points;
  return s;
}

// Every leaf is no larger than the threshold and has its centroid at the corners' mean; the
// leaves share out the root areas exactly (bisection halves each triangle).
inline void expect_tree_invariants(const patch& pa, float threshold) {
  tree_stats s = stats_of(pa);
  EXPECT_LE(s.largest_leaf, threshold);
  EXPECT_NEAR(s.leaf_area, s.root_area, 1e-4 * std::max(1.0, s.root_area));
  for_each_leaf(pa, [&](const patchtree& t) {
    ASSERT_NE(t.centroid, nullptr);
    vector m = ((t.p1->pos + t.p2->pos) + t.p3->pos) / 3.0f;
    EXPECT_EQ(t.centroid->x, m.x);
    EXPECT_EQ(t.centroid->y, m.y);
    EXPECT_EQ(t.centroid->z, m.z);
  });
  // The last point node is lastpoint, and every corner of every leaf is in the point list.
  std::unordered_set<const pointlist*> known;
  const pointlist* last = nullptr;
  for (const pointlist* p = pa.points; p; p = p->next) known.insert(last = p);
  EXPECT_EQ(last, pa.lastpoint);
  std::size_t strangers = 0;
  for_each_leaf(pa, [&](const patchtree& t) {
    strangers += !known.count(t.p1) + !known.count(t.p2) + !known.count(t.p3);
  });
  EXPECT_EQ(strangers, 0u);
}
