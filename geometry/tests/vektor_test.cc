// Tests of the vector and colour helpers: guards, rounding, plane test, rotations, quadratic.
#include "geometry/vektor.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr double kPi = 3.14159265358979323846;

// With tol 0 the components must compare equal, although -0 still matches 0.
void expect_near(vector got, vector want, float tol) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

TEST(Vektor, LengthUnitAndDistanceGuards) {
  EXPECT_EQ(abs(vector(3, 4, 0)), 5.0f);
  EXPECT_EQ(abs(vector(0, 0, 0)), 0.0f);
  // The squares are summed in double, where 1e-40 is still an ordinary value, so the root comes
  // back as about 1e-20.
  EXPECT_GT(abs(vector(1e-20f, 0, 0)), 0.0f);  // no tolerance in abs
  // 0.6f and 0.8f both lie a little above their decimals; the double root, about 1 + 2.4e-8, still
  // rounds to exactly 1.0f.
  EXPECT_EQ(abs(color(0.6f, 0.8f, 0)), 1.0f);

  // The first two inputs sit on either side of the 1e-8 length guard: 1e-9 collapses to zero, 2e-8
  // is scaled up to full length.
  struct { vector v, want; } units[] = {
      {{1e-9f, 0, 0}, {0, 0, 0}}, {{2e-8f, 0, 0}, {1, 0, 0}}, {{0, -3, 4}, {0, -0.6f, 0.8f}}};
  for (auto& u : units) expect_near(unit(u.v), u.want, 1e-6f);

  // The guard works on the square: 0.003 gives 9e-6, below 1e-5, and counts as 0, while 0.004
  // gives 1.6e-5 and is kept.
  struct { vector a, b; float want; } dists[] = {
      {{0, 0, 0}, {0.003f, 0, 0}, 0.0f}, {{0, 0, 0}, {0.004f, 0, 0}, 0.004f}, {{1, 1, 1}, {1, 4, 5}, 5.0f}};
  for (auto& d : dists) EXPECT_FLOAT_EQ(distance(d.a, d.b), d.want);
}

TEST(Vektor, ColourClampsOnlyOnConstruction) {
  color c(1.5f, -0.5f, 0.25f);
  EXPECT_EQ(c.r, 1.0f);
  EXPECT_EQ(c.g, -0.5f);  // no lower bound
  EXPECT_EQ(c.b, 0.25f);
  c += color(0.75f, 0, 0);
  EXPECT_EQ(c.r, 1.75f);  // adding does not clamp
  EXPECT_EQ(clamped(c).r, 1.0f);
}

TEST(Vektor, ScalarHelpers) {
  struct { float x; int want; } rounds[] = {
      {2.5f, 3}, {-0.7f, 0}, {-1.7f, -1}, {-2.5f, -2}, {kNaN, 0}, {1e20f, INT_MAX}, {-1e20f, INT_MIN}};
  for (auto& r : rounds) EXPECT_EQ(f2w(r.x), r.want) << r.x;

  EXPECT_EQ(abs_int(-7), 7);
  EXPECT_EQ(abs_int(INT_MIN), INT_MAX);

  EXPECT_EQ(fsign(-0.1f), -1.0f);
  EXPECT_EQ(fsign(0.0f), 1.0f);
  EXPECT_EQ(fsign(-0.0f), 1.0f);
  EXPECT_EQ(fsign(kNaN), 1.0f);

  EXPECT_TRUE(feq(1, 1.00005f, 0.0001f));
  EXPECT_FALSE(feq(1, 1.0002f, 0.0001f));
  // Here a - eps and b are the same float, so the strict comparison inside feq does not reject
  // them.
  EXPECT_TRUE(feq(1, 1.0f - 0.0001f, 0.0001f));  // end included
  EXPECT_TRUE(feq(kNaN, 3, 0.0001f));

  EXPECT_EQ(damping(0, 2, 1), 1.0f);
  EXPECT_EQ(damping(0, 2, 0), 0.0f);
  // The tiny interval is decided before c is looked at, so even c = 5, far outside it, gets the
  // full weight.
  EXPECT_EQ(damping(0, 0.001f, 5), 1.0f);
  EXPECT_FLOAT_EQ(damping(0, 2, 0.5f), 0.5625f);  // ((0.5*1.5)^2)/1

  // w = (2,3,0) has the part 2 along u; taking away (2,0,0) leaves (0,3,0).
  expect_near(absgeradepunkt({0, 0, 0}, {1, 0, 0}, {2, 3, 0}), {0, 3, 0}, 0);
  // b = (0,0,2) above the plane z=0 through c, d, a: distance 2 times twice the area 1.
  EXPECT_FLOAT_EQ(abs_punkt_ebene({1, 0, 0}, {0, 0, 2}, {0, 0, 0}, {0, 1, 0}), -2.0f);
}

TEST(Vektor, SamePointAndPlaneTests) {
  EXPECT_TRUE(test_gleich({0, 0, 0}, {0.000004f, 0.000004f, 0}));
  EXPECT_FALSE(test_gleich({0, 0, 0}, {0.00002f, 0, 0}));

  vector a(0, 0, 0), b(1, 0, 0), c(1, 1, 0);
  // With these a, b and c the triple product is -d.z, so d.z is measured directly against the
  // 0.001 limit. The last d equals c and fails as a coincident corner, although it is flat.
  struct { vector d; bool want; } planes[] = {
      {{0, 1, 0}, true}, {{0, 1, 0.0005f}, true}, {{0, 1, 0.002f}, false}, {{1, 1, 0}, false}};
  for (auto& p : planes) EXPECT_EQ(testebene(a, b, c, p.d), p.want) << p.d.z;
  EXPECT_FALSE(testebene(a, a, b, c));  // coincident corners, though coplanar
}

TEST(Vektor, Rotations) {
  vector v(0.3f, -1.2f, 2.0f);
  vector w = v;
  rotationVN(&w, {0, 0, 1});
  EXPECT_EQ(w.x, v.x);
  EXPECT_EQ(w.y, v.y);
  EXPECT_EQ(w.z, v.z);

  w = {0, 0, 1};
  // On the negative x axis the fallback has s = -1, which sends z to -x; the zero normal below
  // takes s = +1, as fsign(0) is 1.
  rotationVN(&w, {-2, 0, 0});
  expect_near(w, {-1, 0, 0}, 0);
  w = {1, 2, 3};
  rotationVN(&w, {0, 0, 0});
  expect_near(w, {3, 2, -1}, 0);

  // z is carried onto n/|n|, lengths are kept, and rotationVZ undoes it.
  vector ns[] = {{1, 2, 3}, {0, -1, 0}, {-2, 0, 0}, {0.2f, 0, -5}, {0, 0, 0}};
  for (vector n : ns) {
    vector z(0, 0, 1);
    rotationVN(&z, n);
    // A zero n has no direction to compare with, but the length and round trip checks below still
    // hold for it.
    if (abs(n) > 0) expect_near(z, unit(n), 1e-6f);
    vector t = v;
    rotationVN(&t, n);
    EXPECT_NEAR(abs(t), abs(v), 1e-5f);
    rotationVZ(&t, n);
    expect_near(t, v, 1e-5f);
  }

  w = {0, 1, 0};
  rotation(&w, {0, 0, 0}, {static_cast<float>(kPi / 2), 0, 0});
  expect_near(w, {0, 0, 1}, 1e-6f);
  w = {2, 1, 0};
  // The offset from the centre is (1,0,0); a quarter turn makes it (0,1,0), and adding the centre
  // back gives (1,2,0).
  rotation(&w, {1, 1, 0}, {0, 0, static_cast<float>(kPi / 2)});  // about a centre
  expect_near(w, {1, 2, 0}, 1e-6f);
  w = {1, 0, 0};
  rotation(&w, {0, 0, 0}, {0, static_cast<float>(kPi / 2), 0});  // right-handed about y
  expect_near(w, {0, 0, -1}, 1e-6f);
  w = {0.1f, 0.2f, 0.3f};
  // Exact equality holds because skipped steps never subtract and re-add the centre, which could
  // round the small components.
  rotation(&w, {5, 5, 5}, {0, 0, 0});
  EXPECT_EQ(w.x, 0.1f);
  EXPECT_EQ(w.y, 0.2f);
  EXPECT_EQ(w.z, 0.3f);
}

TEST(Vektor, SolveQuad) {
  // In the last case a is negative: D = 16 gives x1 = 4 * 0.5 / -1 = -2, so the smaller root comes
  // first.
  struct { float a, b, c; int n; float x1, x2; } cases[] = {
      {1, -3, 2, 2, 2, 1}, {0, 2, -4, 1, 2, 0}, {1, 2, 1, 1, -1, 0}, {1, 0, 1, 0, 0, 0},
      {0, 0, 5, 0, 0, 0}, {-1, 0, 4, 2, -2, 2}};
  for (auto& q : cases) {
    // The 99 is a marker that shows whether solve_quad wrote to an output it should leave alone.
    float x1 = 99, x2 = 99;
    int n = solve_quad(q.a, q.b, q.c, &x1, &x2);
    EXPECT_EQ(n, q.n) << q.a << " " << q.b << " " << q.c;
    if (n >= 1) {
      EXPECT_FLOAT_EQ(x1, q.x1);
    } else {
      EXPECT_EQ(x1, 99);
    }
    if (n == 2) {
      EXPECT_FLOAT_EQ(x2, q.x2);
    } else {
      EXPECT_EQ(x2, 99);
    }
  }
}

}  // namespace
