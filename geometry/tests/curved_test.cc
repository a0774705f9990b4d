// Tests of the curved patches: grid counts, nodes on the analytic surfaces, outward normals,
// analytic areas, and the inputs that used to end the program or run away.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/curvedpatch.h"
#include "patch_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// Every corner of every root triangle: the grid nodes (midpoints come later in the trees).
std::vector<vector> grid_nodes(const patch& pa) {
  std::vector<vector> out;
  for (const patchtreelist* l = pa.trees; l; l = l->next)
    for (const pointlist* p : {l->tree->p1, l->tree->p2, l->tree->p3}) out.push_back(p->pos);
  return out;
}

vector root_centroid(const patchtree* t) { return ((t->p1->pos + t->p2->pos) + t->p3->pos) / 3.0f; }

// Undoes rotation(v, 0, ang): the three turns in reverse order.
vector unturn(vector v, vector ang) {
  rotation(&v, {0, 0, 0}, {0, 0, -ang.z});
  rotation(&v, {0, 0, 0}, {0, -ang.y, 0});
  rotation(&v, {0, 0, 0}, {-ang.x, 0, 0});
  return v;
}

TEST(CurvedPatch, SphereGrid) {
  struct Case {
    float r;
    std::size_t roots;  // 2n(n-1): n = 13, 12 (the minimum), 25
  } cases[] = {{1.0f, 312}, {0.1f, 264}, {2.0f, 1200}, {0.01f, 264}};
  vector c(1, 2, 3);
  for (auto& k : cases) {
    SCOPED_TRACE(k.r);
    spherepatch sp(0.01f, 1.0f, c, k.r);
    tree_stats s = stats_of(sp);
    EXPECT_EQ(s.roots, k.roots);
    // Poles first: centre + (0, r, 0), then centre - (0, r, 0).
    EXPECT_NEAR(sp.points->pos.y, c.y + k.r, 1e-6);
    EXPECT_NEAR(sp.points->next->pos.y, c.y - k.r, 1e-6);
    for (vector p : grid_nodes(sp)) EXPECT_NEAR(abs(p - c), k.r, 2e-6 * k.r + 1e-6);
    for (const patchtreelist* l = sp.trees; l; l = l->next)
      EXPECT_GT(dot(l->tree->facenormal, root_centroid(l->tree) - c), 0.0f);
    expect_tree_invariants(sp, 0.01f);
    // An inscribed polyhedron: a little less than the sphere's area.
    double sphere = 4 * kPi * k.r * k.r;
    EXPECT_LT(s.leaf_area, sphere);
    EXPECT_GT(s.leaf_area, 0.95 * sphere);
  }
  spherepatch sp(0.01f, 1.0f, c, 1.0f);
  vector q = sp.korrektur(c + vector(0, 0, 5));
  EXPECT_NEAR(q.z, c.z + 1, 1e-6);
}

TEST(CurvedPatch, TurnedEllipsoidNodesLieOnItsSurface) {
  // With the turn, ring rays start off the centre and are not perpendicular to the offset:
  // the quadratic's linear term decides whether the nodes land on the surface.
  vector c(1, -1, 2), radii(1, 0.5f, 2), ang(0.3f, 0.5f, 0.7f);
  ellippatch ep(0.01f, 1.0f, c, radii, ang);
  for (vector p : grid_nodes(ep)) {
    vector q = p - c;
    rotation(&q, {0, 0, 0}, ang);  // world offset into the ellipsoid's frame
    double f = q.x * q.x / 1.0 + q.y * q.y / 0.25 + q.z * q.z / 4.0;
    EXPECT_NEAR(f, 1.0, 2e-5);
  }
  for (const patchtreelist* l = ep.trees; l; l = l->next)
    EXPECT_GT(dot(l->tree->facenormal, root_centroid(l->tree) - c), 0.0f);
  expect_tree_invariants(ep, 0.01f);
}

TEST(CurvedPatch, EllipsoidRaysThatMissStillGiveRealNodes) {
  ::testing::internal::CaptureStderr();
  ellippatch ep(0.01f, 1.0f, {1, 1, 1}, {0, 0, 0}, {0, 0, 0});
  std::string err = ::testing::internal::GetCapturedStderr();
  // Every ray misses: with the 12 steps of the smallest grid, the two poles, 13 rays of the
  // first ring and 2 per column on each of the 10 rings below it: 2 + 13 + 2 * 12 * 10 = 255,
  // said in one line.
  EXPECT_EQ(err, "Interner Fehler in void ellippatch::genelem(void) (255 Mal)\n");
  tree_stats s = stats_of(ep);
  EXPECT_EQ(s.roots, 264u);
  for (vector p : grid_nodes(ep)) EXPECT_EQ(abs(p - vector(1, 1, 1)), 0.0f);
}

TEST(CurvedPatch, HugeEllipsoidGridIsCoarsened) {
  leaf_budget budget(100000);
  ::testing::internal::CaptureStderr();
  spherepatch sp(0.01f, 1.0f, {0, 0, 0}, 1e5f);  // n would be clamped to 65535
  ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(sp.coarsened);
  EXPECT_LE(stats_of(sp).leaves, 100000u + 2 * stats_of(sp).roots);
}

TEST(CurvedPatch, TorusGrid) {
  struct Case {
    float R, r;
    int m, k;
  } cases[] = {{1, 0.25f, 108, 54}, {0.5f, 0.1f, 21, 10}, {0.2f, 0.05f, 12, 6}};
  vector c(0.5f, 0, -1), ang(0.4f, 0, 1.1f);
  for (auto& t : cases) {
    SCOPED_TRACE(t.R);
    toruspatch tp(0.01f, 1.0f, c, t.R, t.r, ang);
    tree_stats s = stats_of(tp);
    EXPECT_EQ(s.roots, 2u * t.m * t.k);
    for (vector p : grid_nodes(tp)) {
      vector q = unturn(p - c, ang);  // local frame: axis along y
      double ring = std::hypot(q.x, q.z) - t.R;
      EXPECT_NEAR(std::hypot(ring, q.y), t.r, 2e-6);
    }
    for (const patchtreelist* l = tp.trees; l; l = l->next) {
      vector q = unturn(root_centroid(l->tree) - c, ang);
      vector circle = unit(vector(q.x, 0, q.z)) * t.R;
      vector n = unturn(l->tree->facenormal, ang);
      EXPECT_GT(dot(n, q - circle), 0.0f);
    }
    expect_tree_invariants(tp, 0.01f);
    EXPECT_FALSE(tp.coarsened);
    double torus = 4 * kPi * kPi * t.R * t.r;  // the inscribed mesh is a little smaller
    EXPECT_LT(s.leaf_area, torus);
    EXPECT_GT(s.leaf_area, 0.9 * torus);
  }
}

TEST(CurvedPatch, FineTorusIsCoarsenedWithinTheLeafBound) {
  leaf_budget budget(200000);
  ::testing::internal::CaptureStderr();
  toruspatch tp(0.0001f, 1.0f, {0, 0, 0}, 1, 0.25f, {0, 0, 0});  // ~1.2e8 roots asked
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_TRUE(tp.coarsened);
  EXPECT_NE(err.find("Torus"), std::string::npos);
  EXPECT_LE(stats_of(tp).leaves, 200000u);
}

TEST(CurvedPatch, CylinderAndConeGrid) {
  struct Case {
    const char* what;
    vector p1, p2;
    float r1, r2;
    std::size_t rings;
  } cases[] = {
      {"cylinder r 1, height 2", {0, 0, 0}, {0, 0, 2}, 1, 1, 2},
      {"cylinder r 0.5, height 10", {0, 0, 0}, {0, 0, 10}, 0.5f, 0.5f, 20},
      {"cone 1 to 0, height 1", {0, 0, 0}, {0, 0, 1}, 1, 0, 2},
      {"slanted frustum", {1, 2, 3}, {2, 4, 5}, 0.5f, 0.25f, 0},
      {"accepted: height 0.0002", {0, 0, 0}, {0, 0.0002f, 0}, 1, 1, 1},
      // The next float above float(0.0001), 1.00000005e-4, is not below 0.0001.
      {"accepted: height just above 0.0001", {0, 0, 0}, {0, 0, 1.00000005e-4f}, 1, 1, 1},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    zylinderpatch zp(0.01f, 1.0f, k.p1, k.p2, k.r1, k.r2);
    ASSERT_FALSE(zp.failed);
    tree_stats s = stats_of(zp);
    if (k.rings) {
      EXPECT_EQ(s.roots, 12 * k.rings);
    }
    vector axis = unit(k.p2 - k.p1);
    float h = abs(k.p2 - k.p1);
    for (vector p : grid_nodes(zp)) {
      float z = dot(p - k.p1, axis);
      float rho = abs(absgeradepunkt(k.p1, axis, p));
      EXPECT_NEAR(rho, k.r1 + (k.r2 - k.r1) * z / h, 2e-6);
    }
    for (const patchtreelist* l = zp.trees; l; l = l->next)
      EXPECT_GT(dot(l->tree->facenormal, absgeradepunkt(k.p1, axis, root_centroid(l->tree))), 0.0f);
    expect_tree_invariants(zp, 0.01f);
  }
  // The mantle is a six-sided prism: area 6 r h.
  zylinderpatch zp(0.01f, 1.0f, {0, 0, 0}, {0, 0, 2}, 1, 1);
  EXPECT_NEAR(stats_of(zp).leaf_area, 12.0, 1e-4);
  // The cone's top ring collapses onto the apex.
  zylinderpatch cone(0.01f, 1.0f, {0, 0, 0}, {0, 0, 1}, 1, 0);
  for (vector p : grid_nodes(cone))
    if (p.z > 0.99f) {
      EXPECT_NEAR(abs(p - vector(0, 0, 1)), 0.0f, 1e-6);
    }
}

TEST(CurvedPatch, KorrekturProjectsOntoTheTrueSurface) {
  // Torus (no turn): the tube point nearest to q, in the local frame (centre not added back).
  vector c(2, 0, 0);
  toruspatch tp(0.01f, 1.0f, c, 1, 0.25f, {0, 0, 0});
  struct { vector p, want; } torus[] = {
      {{3.5f, 0, 0}, {1.25f, 0, 0}}, {{2, 0.7f, 1}, {0, 0.25f, 1}}, {{2.6f, -0.1f, 0}, {0.757464f, -0.0606339f, 0}}};  // (1,0,0) + 0.25 unit(-0.4,-0.1,0)
  for (auto& k : torus) {
    vector q = tp.korrektur(k.p);
    EXPECT_NEAR(abs(q - k.want), 0.0f, 1e-6) << k.p.x << " " << k.p.y << " " << k.p.z;
  }
  // Cylinder along a slanted axis: the mantle point at the same height and angle.
  vector a(1, 1, 1), b(1, 3, 1);
  zylinderpatch zp(0.01f, 1.0f, a, b, 1, 0.5f);
  struct { vector p; float rho; } cyl[] = {{{3, 1, 1}, 1.0f}, {{1, 3, 0.2f}, 0.5f}, {{1.1f, 2, 1}, 0.75f}};
  for (auto& k : cyl) {
    vector q = zp.korrektur(k.p);
    vector axis = unit(b - a);
    EXPECT_NEAR(dot(q - a, axis), dot(k.p - a, axis), 1e-6);
    EXPECT_NEAR(abs(absgeradepunkt(a, axis, q)), k.rho, 1e-6);
    EXPECT_GT(dot(absgeradepunkt(a, axis, q), absgeradepunkt(a, axis, k.p)), 0.0f);
  }
  // Ellipsoid: the surface point seen from the centre in p's direction.
  ellippatch ep(0.01f, 1.0f, {0, 0, 0}, {2, 1, 1}, {0, 0, 0});
  vector q = ep.korrektur({5, 0, 0});
  EXPECT_NEAR(q.x, 2.0f, 1e-6);
  q = ep.korrektur({0, 0, -0.1f});
  EXPECT_NEAR(q.z, -1.0f, 1e-6);
}

TEST(CurvedPatch, ShortOrBadCylindersFailWithoutEndingTheProgram) {
  struct Case {
    const char* what;
    vector p2;
    float r1, r2;
    bool fails;
  } cases[] = {
      {"height 0.00009", {0, 0, 0.00009f}, 1, 1, true},
      // float(0.0001) is 9.99999975e-5 (Python: struct.unpack('f', struct.pack('f', 1e-4))),
      // below the double 0.0001: refused although it equals the float 0.0001f.
      {"height float(0.0001)", {0, 0, 0.0001f}, 1, 1, true},
      {"height float(0.0001) along x", {0.0001f, 0, 0}, 1, 1, true},
      {"height 0", {0, 0, 0}, 1, 1, true},
      {"NaN end", {0, 0, std::numeric_limits<float>::quiet_NaN()}, 1, 1, true},
      {"negative mean radius", {0, 0, 10}, -1, -1, false},  // ring count 10/-1.05 + 1 < 0
      {"NaN radius", {0, 0, 1}, std::numeric_limits<float>::quiet_NaN(), 1, false},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.what);
    ::testing::internal::CaptureStderr();
    zylinderpatch zp(0.01f, 1.0f, {0, 0, 0}, k.p2, k.r1, k.r2);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(zp.failed, k.fails);
    if (k.fails) {
      EXPECT_EQ(err, "Fehler: zylinderpatch::fehler(char *str)hoehe=0!\n");
      EXPECT_EQ(zp.trees, nullptr);
    }
    EXPECT_EQ(zp.trees, nullptr);  // none of these has a mantle to draw
  }
}

}  // namespace
