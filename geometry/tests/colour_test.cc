// Tests of colour sampling on patch trees: inside tests, line hits, interpolation from the
// corners, colour accumulation, and the searches that must end.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/polypatch.h"
#include "patch_support.h"

namespace {

// One triangle (0,0,0), (1,0,0), (0,1,0) that stays a single leaf.
struct one_leaf {
  patch pa{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0f};
  patchtree* t;
  one_leaf() {
    t = pa.maketri(1.0f, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1})->tree;
  }
};

void expect_colour(color got, color want, float tol = 1e-5f) {
  EXPECT_NEAR(got.r, want.r, tol);
  EXPECT_NEAR(got.g, want.g, tol);
  EXPECT_NEAR(got.b, want.b, tol);
}

TEST(PatchColour, InsideTestAndLineHits) {
  vector a(0, 0, 0), b(1, 0, 0), c(0, 1, 0);
  struct Case {
    vector p;
    bool inside;
  } cases[] = {{{1 / 3.0f, 1 / 3.0f, 0}, true}, {{0.5f, 0, 0}, true},  // on an edge
               {{0.1f, 0.8f, 0}, true}, {{0, 0, 0}, false},             // a corner
               {{0.6f, 0.6f, 0}, false}, {{0.2f, 0.2f, 0.5f}, false}};
  for (auto& k : cases) EXPECT_EQ(patchtree::hitinpoly(a, b, c, k.p), k.inside) << k.p.x;

  one_leaf f;
  vector out;
  EXPECT_TRUE(f.t->hit_in(&out, {0.2f, 0.3f, 5}, {0, 0, -2}));
  EXPECT_FLOAT_EQ(out.z, 0.0f);
  EXPECT_FLOAT_EQ(out.y, 0.3f);
  EXPECT_TRUE(f.t->hit_in(&out, {0.2f, 0.3f, 5}, {0, 0, 2}));  // the whole line counts
  // A line parallel to the plane is tested at its start.
  EXPECT_TRUE(f.t->hit_in(&out, {0.2f, 0.2f, 0}, {1, 0, 0}));
  EXPECT_FALSE(f.t->hit_in(&out, {0.2f, 0.2f, 1}, {1, 0, 0}));
  EXPECT_FLOAT_EQ(out.z, 1.0f);

  // Just beyond the corner (1, 0, 0), away from the centroid: outside the triangle, inside the
  // one enlarged by 0.1 % (whose corner lies 0.001 of the centroid distance further out).
  // (Beside an edge the float arccos near pi is too coarse to tell such small margins.)
  vector cen(1 / 3.0f, 1 / 3.0f, 0);
  vector beyond = vector(1, 0, 0) + (vector(1, 0, 0) - cen) * 0.0005f + vector(0, 0, 1);
  EXPECT_FALSE(f.t->hit_in(&out, beyond, {0, 0, -1}));
  EXPECT_TRUE(f.t->hit_inplus(&out, beyond, {0, 0, -1}));
  f.t->centroid = nullptr;  // as on a split triangle: the centroid is computed instead
  EXPECT_TRUE(f.t->hit_inplus(&out, beyond, {0, 0, -1}));
}

TEST(PatchColour, InterpolationFromCornerMeans) {
  one_leaf f;
  pointlist *A = f.t->p1, *B = f.t->p2, *C = f.t->p3;
  A->sum = color::raw(3, 0, 0);  // mean 3: clamped to 1
  A->count = 1;
  B->sum = color::raw(5, 5, 5);  // count 0: contributes (0, 0, 0)
  C->sum = color::raw(0, 0.6f, 0);
  C->count = 2;  // mean (0, 0.3, 0)
  // At the centroid the refinement stays in the middle triangles: the mean of the corners.
  expect_colour(f.t->getpatchcolor(*f.t->centroid), {1 / 3.0f, 0.1f, 0});
  // At the centroid of the corner triangle (A, AB, CA): the mean of cA, cAB, cCA.
  vector p = (A->pos * 2.0f + B->pos * 0.5f + C->pos * 0.5f) / 3.0f;
  expect_colour(f.t->getpatchcolor(p), {(1 + 0.5f + 0.5f) / 3, 0.15f / 3, 0});

  patch pa({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 1.0f);
  pa.maketri(0.1f, pa.points, pa.points->next, pa.points->next->next, {0, 0, 1});
  expect_colour(pa.trees->tree->getpatchcolor({0.2f, 0.2f, 0}), {0, 0, 0});  // split: none
}

// The interpolation against a reference: the edge midpoints carry the means of their ends'
// colours, and two rounds of splitting into four leave the triangle cut into a grid of 16; the
// colour at p is the mean of the corner colours of the grid triangle p lies in, which (the
// corner colours being the linear interpolation there) is the linear interpolation of the
// corner colours at that grid triangle's centroid. Points on a 13ths grid of barycentric
// coordinates never lie on the grid lines (quarters).
TEST(PatchColour, InterpolationAtEveryGridTriangle) {
  const vector A(0, 0, 0), B(1, 0, 0), C(0.3f, 1, 0);
  const color cA(0.9f, 0.1f, 0.3f), cB(0.2f, 0.8f, 0.5f), cC(0.1f, 0.3f, 0.95f);
  auto linear = [&](double a, double b, double c) {
    return color(static_cast<float>(a * cA.r + b * cB.r + c * cC.r), static_cast<float>(a * cA.g + b * cB.g + c * cC.g),
                 static_cast<float>(a * cA.b + b * cB.b + c * cC.b));
  };
  for (int i = 1; i < 13; ++i)
    for (int j = 1; i + j < 13; ++j) {
      const int k = 13 - i - j;
      const double a = i / 13.0, b = j / 13.0, c = k / 13.0;
      const vector p = A * static_cast<float>(a) + B * static_cast<float>(b) + C * static_cast<float>(c);
      // The grid triangle: the whole quarters of the coordinates; upright when they sum to 3.
      const int qa = static_cast<int>(4 * a), qb = static_cast<int>(4 * b), qc = static_cast<int>(4 * c);
      const double shift = qa + qb + qc == 3 ? 1 / 3.0 : 2 / 3.0;
      const color want = linear((qa + shift) / 4, (qb + shift) / 4, (qc + shift) / 4);
      color got;
      patchtree::colmittelwert(&got, cA, cB, cC, A, B, C, p, 1);
      SCOPED_TRACE(::testing::Message() << "barycentric " << i << "/13, " << j << "/13, " << k << "/13");
      expect_colour(got, want, 1e-5f);
    }
}

TEST(PatchColour, AccumulationAndSpreading) {
  one_leaf f;
  f.t->col = color(0.5f, 0, 0);
  for (int i = 0; i < 3; ++i) f.t->setpatchtreecolor(1.0f);
  for (pointlist* p : {f.t->p1, f.t->p2, f.t->p3}) {
    EXPECT_EQ(p->count, 3u);
    EXPECT_FLOAT_EQ(p->sum.r / p->count, 0.5f);
  }
  f.t->p1->count = 4294967295u;  // saturated: takes nothing more
  f.t->setpatchtreecolor(1.0f);
  EXPECT_EQ(f.t->p1->count, 4294967295u);
  EXPECT_FLOAT_EQ(f.t->p1->sum.r, 1.5f);

  f.t->col = color();
  f.t->addpatchtreecolor(color(0.2f, 0.4f, 0.6f));  // factor 1: the colour itself
  expect_colour(f.t->col, {0.2f, 0.4f, 0.6f});

  patch big({0, 0, 0}, {2, 0, 0}, {0, 2, 0}, 1.0f);  // area 2
  patchtree* t =
      big.maketri(10.0f, big.points, big.points->next, big.points->next->next, {0, 0, 1})->tree;
  t->addpatchtreecff(color(0.5f, 1, 0), 3.0f);
  expect_colour(t->col, color::raw(0.75f, 1.5f, 0));  // c * f / 2, not clamped

  patch flat({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, 1.0f);  // area 0
  patchtree* z =
      flat.maketri(1.0f, flat.points, flat.points->next, flat.points->next->next, {0, 0, 1})->tree;
  z->addpatchtreecolor(color(1, 1, 1));
  z->addpatchtreecff(color(1, 1, 1), 1.0f);
  expect_colour(z->col, {0, 0, 0});  // no division by the zero area
}

TEST(PatchColour, ColourAlongALineOfSight) {
  polypatch sq(0.01f, 1.0f, 4, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  // Colour the leaves of the front trees only (midpoints are not shared between trees, so
  // every corner mean the front sees is that colour).
  color front(0, 0.4f, 0.6f);
  for (const patchtreelist* l = sq.trees; l; l = l->next) {
    if (l->tree->facenormal.z <= 0) continue;
    for_each_leaf(l->tree, [&](const patchtree& t) {
      const_cast<patchtree&>(t).col = front;
      const_cast<patchtree&>(t).setpatchtreecolor(1.0f);
    });
  }
  color hit_col;
  float d = 0;
  EXPECT_TRUE(sq.trees->tree->getpatchtreecolor(&hit_col, &d, {0.6f, 0.3f, 2}, {0, 0, -1}));
  EXPECT_FLOAT_EQ(d, 2.0f);
  expect_colour(hit_col, front);
  expect_colour(sq.getpatchcolor({}, {0.6f, 0.3f, 0}, {0, 0, -1}), front);
  // From below only the back trees face the viewer: their corners carry no colour.
  expect_colour(sq.getpatchcolor({}, {0.6f, 0.3f, 0}, {0, 0, 1}), {0, 0, 0});

  // Beside the square, the search moves toward the nearest centroid until it hits.
  expect_colour(sq.getpatchcolor({}, {3, 3, 0}, {0, 0, -1}), front);

  // Nothing faces a viewer behind a one-sided triangle: the search ends with (0, 0, 0).
  one_leaf f;
  f.t->col = color(1, 1, 1);
  f.t->setpatchtreecolor(1.0f);
  expect_colour(f.pa.getpatchcolor({}, {0.2f, 0.2f, 0}, {0, 0, 1}), {0, 0, 0});

  float nd = 0;
  color nc;
  vector nearest;
  f.pa.getnahestpt(&nd, &nc, &nearest, f.t, {5, 5, 0});
  EXPECT_FLOAT_EQ(nearest.x, 1 / 3.0f);
  expect_colour(nc, {1, 1, 1});
}

}  // namespace
