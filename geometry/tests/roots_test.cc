// Tests of the root solvers: the closed forms' documented orders, the Sturm solver, bad input,
// and agreement with GSL's companion-matrix solver as an independent reference.
#include "geometry/roots.h"

#include <gsl/gsl_poly.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using Roots = std::vector<float>;

// Real roots by GSL (coefficients highest power first, as our closed forms take them).
std::vector<double> gsl_real_roots(const std::vector<double>& high_first) {
  std::vector<double> low(high_first.rbegin(), high_first.rend());
  while (!low.empty() && low.back() == 0.0) low.pop_back();
  size_t n = low.size();
  std::vector<double> z(2 * (n - 1));
  gsl_poly_complex_workspace* w = gsl_poly_complex_workspace_alloc(n);
  gsl_poly_complex_solve(low.data(), n, w, z.data());
  gsl_poly_complex_workspace_free(w);
  std::vector<double> out;
  for (size_t i = 0; i + 1 < n; ++i)
    if (std::fabs(z[2 * i + 1]) < 1e-7) out.push_back(z[2 * i]);
  std::sort(out.begin(), out.end());
  return out;
}

void expect_roots(int n, const float* got, const Roots& want, float tol) {
  ASSERT_EQ(n, static_cast<int>(want.size()));
  for (int i = 0; i < n; ++i) EXPECT_NEAR(got[i], want[i], tol) << "root " << i;
}

TEST(Roots, ClosedFormsInDocumentedOrder) {
  struct Case {
    std::vector<float> c;
    Roots want;
  } cases[] = {
      {{1, -3, 2}, {2, 1}},
      {{0, 2, -4}, {2}},
      {{1, 0, 1}, {}},
      {{1, -6, 11, -6}, {1, 3, 2}},
      {{1, 0, 0, -8}, {2}},
      {{1, -3, 3, -1}, {1, 1, 1}},  // triple root: no NaN
      {{2, -12, 22, -12}, {1, 3, 2}},  // not monic
      {{1, -10, 35, -50, 24}, {1, 4, 3, 2}},
      {{1, 0, -5, 0, 4}, {-2, 2, 1, -1}},
      {{1, -6, 11, -6, 0}, {1, 3, 2}},  // the root 0 is not reported
  };
  for (auto& k : cases) {
    float r[4] = {};
    std::vector<float> c = k.c;
    int n = c.size() == 3 ? solve_quadratic(c.data(), r)
            : c.size() == 4 ? solve_cubic(c.data(), r)
                            : solve_quartic(c.data(), r);
    SCOPED_TRACE(::testing::Message() << "degree " << c.size() - 1 << " c1=" << k.c[1]);
    expect_roots(n, r, k.want, 2e-4f);
  }
}

TEST(Roots, QuarticAndCubicAgreeWithGsl) {
  // Arbitrary quartics and cubics; GSL gives their real roots independently.
  std::vector<std::vector<double>> polys = {
      {1, -1.5, -6.25, 3.75, 9},
      {1, 0.3, -2.2, 0.6, 0.4},
      {3, -2, 5, -1, -7},
      {1, -2.5, 0.5, 1},
      {-0.5, 1, 2, -1},
  };
  for (auto& pd : polys) {
    std::vector<float> c(pd.begin(), pd.end());
    float r[4];
    int n = pd.size() == 5 ? solve_quartic(c.data(), r) : solve_cubic(c.data(), r);
    std::vector<double> want = gsl_real_roots(pd);
    Roots got(r, r + n);
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), want.size()) << "first coefficient " << pd[0] << " " << pd[1];
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 2e-3);
  }
}

TEST(Roots, DifficultCoefficientsAndRegulaFalsa) {
  float c[3] = {1, 1e-13f, 1};
  EXPECT_EQ(difficult_coeffs(2, c), 1);
  EXPECT_EQ(c[1], 0.0f);
  float z[3] = {0, 0, 0};
  EXPECT_EQ(difficult_coeffs(2, z), 0);

  // A quartic whose leading coefficient is negligible goes through the cubic x^3 - 3x^2 + 2x.
  float q[5] = {1e-14f, 1, -3, 2, 0};
  float r[4];
  int n = solve_quartic(q, r);
  Roots got(r, r + n);
  std::sort(got.begin(), got.end());
  expect_roots(n, got.data(), {0, 1, 2}, 1e-5f);

  // Lowest power first. Single precision reaches the 1e-10 test only at exact zeros, which
  // these have; other roots are left to the bisection of sbisect.
  float lin[2] = {-5, 2};
  float sq4[3] = {-4, 0, 1};
  float root = 0;
  EXPECT_EQ(regula_falsa(1, lin, 0, 5, &root), 1);
  EXPECT_EQ(root, 2.5f);
  EXPECT_EQ(regula_falsa(2, sq4, 0, 3, &root), 1);
  EXPECT_NEAR(root, 2.0f, 1e-6f);
  root = 42;
  EXPECT_EQ(regula_falsa(2, sq4, 2.5f, 3, &root), 0);  // no sign change
  EXPECT_EQ(root, 42);
  EXPECT_FLOAT_EQ(polyeval(3, 2, sq4), 5.0f);
}

TEST(Roots, SturmSolverFindsPositiveRootsInOrder) {
  struct Case {
    std::vector<float> c;
    Roots want;
  } cases[] = {
      {{1, -3, 2}, {1, 2}},
      {{1, -1, -6}, {3}},            // -2 is not found
      {{1, 0, -1e16f}, {}},          // 1e8 lies beyond the range
      {{2, -5}, {2.5f}},             // linear
      {{1, -10, 35, -50, 24}, {1, 2, 3, 4}},
      {{0, 0, 1, -3, 2}, {1, 2}},    // leading zeros are dropped
  };
  for (auto& k : cases) {
    float r[16];
    int n = polysolve(static_cast<int>(k.c.size()) - 1, k.c.data(), r);
    SCOPED_TRACE(::testing::Message() << "order " << k.c.size() - 1 << " c1=" << k.c[1]);
    expect_roots(n, r, k.want, 1e-3f);
  }
}

TEST(Roots, SturmSolverAgreesWithGsl) {
  std::vector<std::vector<double>> rootsets = {
      {0.5, 1.7, 3.2}, {0.25, 2, 5.5, 9}, {1.5, 4, 7, 12, 20}, {0.1, 100, 2500}};
  for (auto& rs : rootsets) {
    std::vector<double> poly = {1};
    for (double x : rs) {  // multiply by (t - x)
      poly.push_back(0);
      for (size_t i = poly.size() - 1; i > 0; --i) poly[i] -= x * poly[i - 1];
    }
    poly[0] = 1;
    std::vector<float> c(poly.begin(), poly.end());
    float r[16];
    int n = polysolve(static_cast<int>(rs.size()), c.data(), r);
    std::vector<double> want;
    for (double x : gsl_real_roots(poly))
      if (x > 0) want.push_back(x);
    ASSERT_EQ(n, static_cast<int>(want.size())) << rs.back();
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], want[i], 2e-3 * want[i]) << rs.back();
  }
}

// The polynomial lead * (x - r0)(x - r1)... as coefficients highest power first. The roots
// chosen are exact in float, and so are the products.
std::vector<float> from_roots(const std::vector<double>& roots, double lead = 1) {
  std::vector<double> p{lead};
  for (double r : roots) {
    p.push_back(0);
    for (size_t i = p.size() - 1; i > 0; --i) p[i] -= r * p[i - 1];
  }
  return std::vector<float>(p.begin(), p.end());
}

// The distinct values of v (closer than tol counts as one), in increasing order.
std::vector<double> distinct(std::vector<double> v, double tol) {
  std::sort(v.begin(), v.end());
  std::vector<double> out;
  for (double x : v)
    if (out.empty() || x - out.back() > tol) out.push_back(x);
  return out;
}

void expect_same_values(const std::vector<double>& got, const std::vector<double>& want, double tol) {
  ASSERT_EQ(got.size(), want.size()) << "first " << (got.empty() ? 0.0 : got[0]);
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << "value " << i;
}

// A double (or triple) root is a root like any other: each closed form reports every distinct
// root, the cubic all three (the double one twice), the quadratic its one; the Sturm solver
// each distinct positive root once, in increasing order.
TEST(Roots, DoubleRootsAreKept) {
  struct Case {
    std::vector<double> roots;  // with their multiplicity
    double lead;
  } cases[] = {
      {{1, 1}, 1},         {{1.5, 1.5}, 4},        {{-3, -3}, 1},
      {{7, 7, -0.25}, 1},  {{0.5, 0.5, -3}, 2},    {{-2, -2, 1.25}, 1},  {{1.5, 1.5, 1.5}, 1},
      {{1, 1, 2, 3}, 1},   {{-1, -1, 1, 1}, 1},    {{0.5, 0.5, 2.5, -1}, 1},
      {{10, 10, 0.5, -4}, 1}, {{2, 2, 3, 3}, 1},   {{3, 3, -2, -2}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "roots " << c.roots[0] << ", " << c.roots[1] << ", ... of "
                                      << c.roots.size());
    std::vector<float> k = from_roots(c.roots, c.lead);
    float r[16];
    const int degree = static_cast<int>(c.roots.size());
    const int n = degree == 2 ? solve_quadratic(k.data(), r) : degree == 3 ? solve_cubic(k.data(), r)
                                                                          : solve_quartic(k.data(), r);
    std::vector<double> got(r, r + n);
    // A root of multiplicity m in float coefficients is exact to about eps^(1/m).
    const double tol = 1e-2;
    expect_same_values(distinct(got, tol), distinct(c.roots, tol), tol);
    if (degree == 2) EXPECT_EQ(n, 1);
    if (degree == 3) {
      ASSERT_EQ(n, 3);
      std::sort(got.begin(), got.end());
      std::vector<double> want = c.roots;
      std::sort(want.begin(), want.end());
      expect_same_values(got, want, tol);
    }
    std::vector<float> k2 = from_roots(c.roots, c.lead);
    const int m = polysolve(degree, k2.data(), r);
    std::vector<double> positive;
    for (double x : distinct(c.roots, tol))
      if (x > 0) positive.push_back(x);
    expect_same_values(std::vector<double>(r, r + m), positive, tol);
  }
}

// The Sturm solver's range is (0, 1e7]: a root at 0 is left out, one at 1e7 found, one beyond
// it not; roots 1 % apart stay two.
TEST(Roots, SturmSolverRangeEnds) {
  struct Case {
    std::vector<double> roots;
    std::vector<double> want;
  } cases[] = {
      {{1e7}, {1e7}},
      {{1, 1e7}, {1, 1e7}},
      {{9.99e6}, {9.99e6}},
      {{1.5e7}, {}},
      {{0, 2}, {2}},
      {{0, 0, 3}, {3}},
      {{1e-3, 5}, {1e-3, 5}},
      {{1, 1.01}, {1, 1.01}},
      {{-2, 0.5, 1e7}, {0.5, 1e7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "roots " << c.roots[0] << " ... of " << c.roots.size());
    std::vector<float> k = from_roots(c.roots);
    float r[16];
    const int n = polysolve(static_cast<int>(c.roots.size()), k.data(), r);
    ASSERT_EQ(n, static_cast<int>(c.want.size()));
    for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], c.want[i], 1e-4 * c.want[i]) << "root " << i;
  }
}

TEST(Roots, SturmSolverRejectsBadInputAndNeverInventsRoots) {
  float r[16] = {};
  float lin[3] = {1, -3, 2};
  EXPECT_EQ(polysolve(0, lin, r), 0);
  EXPECT_EQ(polysolve(-3, lin, r), 0);
  float big[17];
  std::fill(big, big + 17, 1.0f);
  EXPECT_EQ(polysolve(16, big, r), 0);
  float zeros[4] = {0, 0, 0, 0};
  EXPECT_EQ(polysolve(3, zeros, r), 0);
  float nan[3] = {1, std::numeric_limits<float>::quiet_NaN(), 2};
  EXPECT_EQ(polysolve(2, nan, r), 0);

  // Float noise: a fourfold root, and the product (x-1)...(x-15) whose coefficients float
  // cannot hold. Whatever is found, it is never more than the order, all inside the range.
  float quad4[5] = {1, -4, 6, -4, 1};
  int n = polysolve(4, quad4, r);
  EXPECT_LE(n, 4);
  EXPECT_GE(n, 1);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(r[i], 1.0f, 0.05f);

  std::vector<double> w = {1};
  for (int x = 1; x <= 15; ++x) {
    w.push_back(0);
    for (size_t i = w.size() - 1; i > 0; --i) w[i] -= x * w[i - 1];
  }
  std::vector<float> wf(w.begin(), w.end());
  n = polysolve(15, wf.data(), r);
  EXPECT_LE(n, 15);
  for (int i = 0; i < n; ++i) {
    EXPECT_TRUE(std::isfinite(r[i]));
    EXPECT_GE(r[i], 0.0f);
    EXPECT_LE(r[i], 1e7f);
  }
}

}  // namespace
