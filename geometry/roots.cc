// Polynomial root finders: quadratic, cubic and quartic closed forms, Sturm sequences with
// regula falsi and bisection.
#include "geometry/roots.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kTiny = 1e-20;          // coefficients and discriminants below this are zero
constexpr double kRootTolerance = 1e-10; // regula falsi and bisection convergence
constexpr int kMaxIterations = 50;       // rounds of regula falsi and of bisection
constexpr double kMaxRange = 1e7;        // polysolve looks for roots in (0, kMaxRange]
constexpr double kCoeffSpan = 1e12;      // difficult_coeffs: largest / smallest beyond this
// modp: a remainder coefficient this much smaller than the dividend's largest is float noise,
// zero (the remainder of a polynomial with a double root by its derivative is zero only in
// exact arithmetic; in float it is left over at about 1e-7 of the coefficients).
constexpr double kRemainderZero = 1e-5;
// cubic: Q^3 - R^2 within this part of the larger of the two is zero (a double root).
constexpr double kDiscriminantZero = 1e-12;

// Polynomial value in double (coef lowest power first); the sign tests use it unrounded.
double eval_d(double x, int n, const float* coef) {
  double v = coef[n];
  for (int i = n - 1; i >= 0; --i) v = v * x + coef[i];
  return v;
}

// Roots of c[0]x^2 + c[1]x + c[2] in double.
int quadratic_d(const double* c, double* roots) {
  // b holds the negated linear coefficient, so the formulas below use +b. For x^2 - 3x + 2, b = 3
  // and D = 1, giving 2 and then 1. A D below kTiny counts as a double root and is reported once.
  double a = c[0], b = -c[1];
  if (a == 0.0) {
    if (b == 0.0) return 0;
    roots[0] = c[2] / b;
    return 1;
  }
  double D = b * b - 4.0 * c[2] * a;
  if (D < 0.0) return 0;
  if (std::fabs(D) >= kTiny) {
    double s = std::sqrt(D);
    roots[0] = (b + s) / (2.0 * a);
    roots[1] = (b - s) / (2.0 * a);
    return 2;
  }
  roots[0] = b * 0.5 / a;
  return 1;
}

// Roots of c[0]x^3 + ... + c[3] in double, with exact 1/9 and 1/54 (the rounded constants
// lose the resolvent roots that the quartic depends on). The arccos argument is clamped so that
// a triple root (sqrt(Q^3) = 0) gives theta = 0 instead of NaN.
int cubic_d(const double* c, double* roots) {
  if (c[0] == 0.0) return quadratic_d(c + 1, roots);
  double a1 = c[1], a2 = c[2], a3 = c[3];
  if (c[0] != 1.0) {
    a1 /= c[0];
    a2 /= c[0];
    a3 /= c[0];
  }
  double Q = (a1 * a1 - 3.0 * a2) / 9.0;
  double R = (2.0 * a1 * a1 * a1 - 9.0 * a1 * a2 + 27.0 * a3) / 54.0;
  double Q3 = Q * Q * Q;
  double D = Q3 - R * R;
  // A double root makes D zero, which rounding may turn into a tiny negative number; that
  // would leave only the single root.
  if (D < 0.0 && -D <= kDiscriminantZero * std::max(std::fabs(Q3), R * R)) D = 0.0;
  if (D < 0.0) {
    double A = std::cbrt(std::fabs(R) + std::sqrt(R * R - Q3));
    double x = R >= 0.0 ? -(A + Q / A) : A + Q / A;
    roots[0] = x - a1 / 3.0;
    return 1;
  }
  double sq = std::sqrt(Q3);
  double theta = 0.0;
  if (sq != 0.0) theta = std::acos(std::clamp(R / sq, -1.0, 1.0));
  double s = -2.0 * std::sqrt(std::max(Q, 0.0));
  double o = a1 / 3.0;
  roots[0] = s * std::cos(theta / 3.0) - o;
  roots[1] = s * std::cos(theta / 3.0 + 2.0 * kPi / 3.0) - o;
  roots[2] = s * std::cos(theta / 3.0 + 4.0 * kPi / 3.0) - o;
  return 3;
}

int round_out(const double* d, int n, float* roots) {
  for (int i = 0; i < n; ++i) roots[i] = static_cast<float>(d[i]);
  return n;
}

// sbisect with a bound on the roots it may write. A sign-change count outside the interval's
// two end counts (float noise) is taken as the nearer end, so every split strictly lowers the
// counts and the recursion ends within the order.
int sbisect_capped(int np, const p* sseq, float min, float max, int atmin, int atmax,
                   float* roots, int cap) {
  if (atmin - atmax <= 0 || cap <= 0) return 0;
  float mid = min;
  if (atmin - atmax == 1) {
    // The interval is (min, max]: a root at min is not the one counted, and regula falsi
    // would stop there at once; bisection finds the one inside.
    if (eval_d(min, sseq[0].ord, sseq[0].coef) != 0.0 &&
        regula_falsa(sseq[0].ord, sseq[0].coef, min, max, roots))
      return 1;
    for (int its = 0; its < kMaxIterations; ++its) {
      mid = (min + max) * 0.5f;
      int n = numchanges(np, sseq, mid);
      if (std::fabs(mid) > kRootTolerance) {
        if (std::fabs((max - min) / mid) < kRootTolerance) break;
      } else if (std::fabs(max - min) < kRootTolerance) {
        break;
      }
      if (n == atmin)
        min = mid;
      else
        max = mid;
    }
    roots[0] = mid;
    return 1;
  }
  for (int its = 0; its < kMaxIterations; ++its) {
    mid = (min + max) * 0.5f;
    int n = numchanges(np, sseq, mid);
    if (n >= atmin) {
      min = mid;
    } else if (n <= atmax) {
      max = mid;
    } else {
      int k = sbisect_capped(np, sseq, min, mid, atmin, n, roots, cap);
      return k + sbisect_capped(np, sseq, mid, max, n, atmax, roots + k, cap - k);
    }
  }
  roots[0] = mid;
  return 1;
}
}  // namespace

float polyeval(float x, int n, const float* coef) {
  float v = coef[n];
  for (int i = n - 1; i >= 0; --i) v = v * x + coef[i];
  return v;
}

int regula_falsa(int n, const float* coef, float a, float b, float* root) {
  float fa = polyeval(a, n, coef);
  float fb = polyeval(b, n, coef);
  if (fa * fb > 0.0f) return 0;
  if (std::fabs(fa) < kTiny) {
    *root = a;
    return 1;
  }
  if (std::fabs(fb) < kTiny) {
    *root = b;
    return 1;
  }
  float prev = fa;
  for (int its = 0; its < kMaxIterations; ++its) {
    float x = (fb * a - fa * b) / (fb - fa);
    float fx = polyeval(x, n, coef);
    float test = std::fabs(x) > kRootTolerance ? fx / x : fx;
    if (std::fabs(test) < kRootTolerance) {
      *root = x;
      return 1;
    }
    bool same = (fa >= 0.0f && fx >= 0.0f) || (fa < 0.0f && fx < 0.0f);
    if (same) {
      a = x;
      fa = fx;
      // When two estimates in a row fall on the same side, the value kept at the other end is
      // halved to draw the next one over. For x^2 - 2 on [1, 2] the first estimate is 4/3; fb
      // drops from 2 to 1, and the next is about 1.4545 instead of 1.4, past the root.
      if (prev * fx > 0.0f) fb /= 2.0f;
    } else {
      b = x;
      fb = fx;
      if (prev * fx > 0.0f) fa /= 2.0f;
    }
    if (std::fabs(b - a) < kRootTolerance) {
      *root = x;
      return 1;
    }
    prev = fx;
  }
  return 0;
}

int solve_quadratic(const float* c, float* roots) {
  double cd[3] = {c[0], c[1], c[2]};
  double r[2];
  return round_out(r, quadratic_d(cd, r), roots);
}

int solve_cubic(const float* c, float* roots) {
  double cd[4] = {c[0], c[1], c[2], c[3]};
  double r[3];
  return round_out(r, cubic_d(cd, r), roots);
}

int difficult_coeffs(int n, float* c) {
  float big = 0.0f;
  for (int i = 0; i <= n; ++i) big = std::max(big, std::fabs(c[i]));
  if (big == 0.0f) return 0;
  int changed = 0;
  for (int i = 0; i <= n; ++i) {
    // The quotient is formed in double so that it cannot overflow float. The caller's array is
    // changed in place.
    if (c[i] != 0.0f && std::fabs(static_cast<double>(big) / c[i]) > kCoeffSpan) {
      c[i] = 0.0f;
      changed = 1;
    }
  }
  return changed;
}

int solve_quartic(float* c, float* roots) {
  if (difficult_coeffs(4, c)) {
    // polysolve reports only roots in (0, kMaxRange], while the closed forms also give negative
    // ones.
    if (std::fabs(c[0]) >= kTiny) return polysolve(4, c, roots);
    if (std::fabs(c[1]) < kTiny) return solve_quadratic(c + 2, roots);
    return solve_cubic(c + 1, roots);
  }
  if (std::fabs(c[0]) < kTiny) return solve_cubic(c + 1, roots);
  // x is factored out; the root at zero that this removes is not added to the results.
  if (std::fabs(c[4]) < kTiny) return solve_cubic(c, roots);

  double A = c[1], B = c[2], C = c[3], D = c[4];
  if (c[0] != 1.0f) {
    A /= c[0];
    B /= c[0];
    C /= c[0];
    D /= c[0];
  }
  double A2 = A * A;
  // Substituting x = y - A/4 removes the cubic term and leaves y^4 + pp y^2 + q y + r; sub undoes
  // the shift at the end.
  double pp = B - 0.375 * A2;
  double q = 0.125 * A2 * A - 0.5 * A * B + C;
  double r = -0.01171875 * A2 * A2 + 0.0625 * A2 * B - 0.25 * A * C + D;

  double res[4] = {1.0, -0.5 * pp, -r, 0.5 * pp * r - 0.125 * q * q};
  double zs[3];
  if (cubic_d(res, zs) == 0) return 0;
  double z = zs[0];

  // A root z of the resolvent splits the quartic into (y^2 + uy + z - v)(y^2 - uy + z + v), with
  // u^2 = 2z - pp, 2uv = q and v^2 = z^2 - r. For x^4 - 5x^2 + 4, z = -2.5 gives u = 0 and v =
  // 1.5, hence -2, 2, 1, -1.
  double u = 2.0 * z - pp;
  if (u < 0.0) {
    if (u <= -kRootTolerance) return 0;
    u = 0.0;
  }
  double v;
  if (u >= kRootTolerance) {
    u = std::sqrt(u);
    v = 0.5 * q / u;
  } else {
    // q / u would be meaningless for u near zero, so v comes from its square.
    v = z * z - r;
    if (v < 0.0) return 0;
    v = std::sqrt(v);
  }

  double sub = -0.25 * A;
  double out[4];
  int n = 0;
  double D1 = u * u - 4.0 * (z - v);
  if (D1 == 0.0) {
    out[n++] = -0.5 * u + sub;
  } else if (D1 > 0.0) {
    double s = std::sqrt(D1);
    out[n++] = -0.5 * (u + s) + sub;
    out[n++] = -0.5 * (u - s) + sub;
  }
  double D2 = u * u - 4.0 * (z + v);
  if (D2 == 0.0) {
    out[n++] = 0.5 * u + sub;
  } else if (D2 > 0.0) {
    double s = std::sqrt(D2);
    out[n++] = 0.5 * (u + s) + sub;
    out[n++] = 0.5 * (u - s) + sub;
  }
  return round_out(out, n, roots);
}

int modp(const p* u, const p* v, p* r) {
  float* rc = r->coef;
  for (int i = 0; i <= u->ord; ++i) rc[i] = u->coef[i];
  int vo = v->ord;
  if (v->coef[vo] >= 0.0f) {
    for (int k = u->ord - vo; k >= 0; --k)
      for (int j = vo + k - 1; j >= k; --j) rc[j] -= rc[vo + k] * v->coef[j - k];
  } else {
    for (int k = u->ord - vo - 1; k >= 0; k -= 2) rc[k] = -rc[k];
    for (int k = u->ord - vo; k >= 0; --k)
      for (int j = vo + k - 1; j >= k; --j) rc[j] = -rc[j] - rc[vo + k] * v->coef[j - k];
  }
  float scale = 0.0f;  // the dividend's largest coefficient
  for (int i = 0; i <= u->ord; ++i) scale = std::max(scale, std::fabs(u->coef[i]));
  const double zero = std::max(kTiny, kRemainderZero * scale);
  int k = vo - 1;
  while (k >= 0 && std::fabs(rc[k]) < zero) {
    rc[k] = 0.0f;
    --k;
  }
  r->ord = k < 0 ? 0 : k;
  return r->ord;
}

int buildsturm(int n, p* sseq) {
  sseq[0].ord = n;
  sseq[1].ord = n - 1;
  float f = std::fabs(sseq[0].coef[n] * static_cast<float>(n));
  if (!(f > 0.0f) || !std::isfinite(f)) return 0;  // no usable derivative: sequence of one
  // Dividing by the absolute value keeps the signs. For x^2 - 3x + 2 the elements are {2, -3, 1},
  // {-1.5, 1} and finally {0.25}.
  for (int i = 1; i <= n; ++i) sseq[1].coef[i - 1] = sseq[0].coef[i] * static_cast<float>(i) / f;
  int i = 2;
  // Orders fall by at least one per element, so the loop stays within the 16 elements.
  while (i <= kMaxPolyOrder && modp(&sseq[i - 2], &sseq[i - 1], &sseq[i]) != 0) {
    p& s = sseq[i];
    // A Sturm sequence needs the negated remainder; the negative divisor supplies that and scales
    // the lead to 1 or -1 for the next modp.
    float lead = -std::fabs(s.coef[s.ord]);
    for (int j = s.ord; j >= 0; --j) s.coef[j] /= lead;
    ++i;
  }
  if (i > kMaxPolyOrder) i = kMaxPolyOrder;
  sseq[i].coef[0] = -sseq[i].coef[0];
  return i;
}

namespace {
// Sign changes of the values value(0..np) with the zeros left out, as Sturm's theorem counts
// them: then V(a) - V(b) is the number of distinct roots in (a, b], a root at b counted, one
// at a not.
template <class Value>
int sign_changes(int np, Value value) {
  int changes = 0;
  double last = 0.0;
  for (int i = 0; i <= np; ++i) {
    const double f = value(i);
    if (f == 0.0) continue;
    if (last != 0.0 && (last < 0.0) != (f < 0.0)) ++changes;
    last = f;
  }
  return changes;
}
}  // namespace

int numchanges(int np, const p* sseq, float a) {
  return sign_changes(np, [&](int i) { return eval_d(a, sseq[i].ord, sseq[i].coef); });
}

int visible_roots(int np, const p* sseq, int* atzero, int* atposinf) {
  *atposinf = sign_changes(np, [&](int i) { return static_cast<double>(sseq[i].coef[sseq[i].ord]); });
  // Just right of 0 each polynomial has the sign of its lowest nonzero coefficient (its
  // constant unless 0 is a root of it), so that a root at 0 itself is not counted.
  *atzero = sign_changes(np, [&](int i) {
    const p& s = sseq[i];
    int k = 0;
    while (k < s.ord && s.coef[k] == 0.0f) ++k;
    return static_cast<double>(s.coef[k]);
  });
  return *atzero - *atposinf;
}

int sbisect(int np, const p* sseq, float min, float max, int atmin, int atmax, float* roots) {
  int cap = std::clamp(sseq[0].ord, 0, kMaxPolyOrder);
  return sbisect_capped(np, sseq, min, max, atmin, atmax, roots, cap);
}

int polysolve(int n, const float* c, float* roots) {
  if (n < 1 || n > kMaxPolyOrder) return 0;
  for (int i = 0; i <= n; ++i)
    if (!std::isfinite(c[i])) return 0;
  while (n > 0 && c[0] == 0.0f) {
    ++c;
    --n;
  }
  if (n == 0) return 0;
  p sseq[kMaxPolyOrder + 1];
  for (int i = 0; i <= n; ++i) sseq[0].coef[n - i] = c[i];
  int np = buildsturm(n, sseq);
  int atzero, atinf;
  if (visible_roots(np, sseq, &atzero, &atinf) <= 0) return 0;
  int atmin = atzero;  // the count just right of 0: the range is (0, 1e7]
  int atmax = numchanges(np, sseq, static_cast<float>(kMaxRange));
  if (atmin == atmax) return 0;
  int found = sbisect_capped(np, sseq, 0.0f, static_cast<float>(kMaxRange), atmin, atmax, roots, n);
  return std::min(found, n);
}
