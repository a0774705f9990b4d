// Out-of-line vector helpers: lengths, rounding, comparisons, plane test, rotations, quadratic.
#include "geometry/vektor.h"

#include <climits>
#include <cmath>

namespace {
constexpr double kSameSum = 1e-5;          // test_gleich: summed |difference| below this
constexpr double kPlaneTriple = 0.001;     // testebene: |triple product| up to this is flat
constexpr double kAxisGuard = 1e-12;       // rotationVN/VZ: n on the x axis
constexpr double kDampingGuard = 1e-5;     // damping: tiny interval
constexpr double kQuadLinear = 1e-8;       // solve_quad: |a| below this is linear
constexpr double kQuadDouble = 1e-8;       // solve_quad: |D| below this is a double root

// The columns of the rotation that carries z onto n/m, or false for the degenerate case.
struct frame {
  // Images of the x, y and z axes. They are perpendicular unit vectors, so the transpose is the
  // inverse; rotationVZ relies on this.
  vector c1, c2, c3;
};
// For n = (0,3,4), h and m are both 5, giving c1 = (1,0,0), c2 = (0,0.8,-0.6) and c3 =
// (0,0.6,0.8).
bool rotation_frame(vector n, frame* f) {
  float h = std::sqrt(static_cast<double>(n.y) * n.y + static_cast<double>(n.z) * n.z);
  // h is the length of n's y-z part and a divisor below, so an n along x has to leave here; the
  // callers then use a quarter turn about y.
  if (std::fabs(h) <= kAxisGuard) return false;
  float m = std::sqrt(static_cast<double>(n.x) * n.x + static_cast<double>(n.y) * n.y +
                      static_cast<double>(n.z) * n.z);
  float hm = h * m;
  f->c1 = vector(h / m, -n.x * n.y / hm, -n.x * n.z / hm);
  f->c2 = vector(0.0f, n.z / h, -n.y / h);
  f->c3 = vector(n.x / m, n.y / m, n.z / m);
  return true;
}
}  // namespace

int abs_int(int a) {
  // -INT_MIN does not fit in an int, and the overflow would be undefined.
  if (a == INT_MIN) return INT_MAX;
  return a < 0 ? -a : a;
}

int f2w(float x) {
  // In float the sum could round up before the truncation: 8388609 + 0.5 would become 8388610.
  double v = static_cast<double>(x) + 0.5;
  // NaN fails both range tests below and would reach the cast, which is undefined for it.
  if (std::isnan(v)) return 0;
  if (v >= 2147483648.0) return INT_MAX;
  // The bound is one below INT_MIN because truncation still brings values such as -2147483648.5 to
  // INT_MIN.
  if (v <= -2147483649.0) return INT_MIN;
  return static_cast<int>(v);
}

float fsign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

bool feq(float a, float b, float eps) { return !(a - eps > b || b > a + eps); }

float damping(float a, float b, float c) {
  float w = b - a;
  // e is the value f takes at the midpoint, so f/e peaks at 1 there. Outside the interval f turns
  // negative and its square grows again: c = 3 on 0..2 gives 9.
  float e = 0.25f * w * w;
  if (!(std::fabs(e) >= kDampingGuard)) return 1.0f;
  float f = (c - a) * (b - c);
  float r = (f * f) / (e * e);
  return r;
}

float abs_punkt_ebene(vector a, vector b, vector c, vector d) {
  // The cross product is normal to the plane through a, c and d, with the parallelogram's area as
  // its length. The result is b's signed distance times that area, and its sign tells the side.
  return dot(cross(d - c, a - c), b - c);
}

bool test_gleich(vector a, vector b) {
  float s = std::fabs(a.x - b.x);
  s += std::fabs(a.y - b.y);
  s += std::fabs(a.z - b.z);
  return s < kSameSum;
}

bool testebene(vector a, vector b, vector c, vector d) {
  // Two equal corners would make the triple product vanish and pass as flat, so every pair is
  // checked first.
  if (test_gleich(a, b) || test_gleich(a, c) || test_gleich(a, d) || test_gleich(b, c) ||
      test_gleich(b, d) || test_gleich(c, d))
    return false;
  // This grows with the product of the three edge lengths at b: edges of 0.05 reach at most
  // 0.000125, so corners that close always pass.
  float t = dot(a - b, cross(c - b, d - b));
  return std::fabs(t) <= kPlaneTriple;
}

void rotationVN(vector* v, vector n) {
  frame f;
  vector o = *v;
  if (!rotation_frame(n, &f)) {
    float s = fsign(n.x);
    *v = vector(s * o.z, o.y, -s * o.x);
    return;
  }
  *v = vector(f.c1.x * o.x + f.c2.x * o.y + f.c3.x * o.z, f.c1.y * o.x + f.c2.y * o.y + f.c3.y * o.z,
              f.c1.z * o.x + f.c2.z * o.y + f.c3.z * o.z);
}

void rotationVZ(vector* v, vector n) {
  frame f;
  vector o = *v;
  // The same quarter turn as in rotationVN with its signs reversed, so the two still cancel when n
  // is on the x axis or zero.
  if (!rotation_frame(n, &f)) {
    float s = fsign(n.x);
    *v = vector(-s * o.z, o.y, s * o.x);
    return;
  }
  *v = vector(dot(f.c1, o), dot(f.c2, o), dot(f.c3, o));
}

turn::turn(vector ang) {
  // A NaN angle is not skipped (it does not compare equal to 0).
  dox = !(ang.x == 0.0f);
  doy = !(ang.y == 0.0f);
  doz = !(ang.z == 0.0f);
  if (dox) { sx = static_cast<float>(std::sin(static_cast<double>(ang.x))); kx = static_cast<float>(std::cos(static_cast<double>(ang.x))); }
  if (doy) { sy = static_cast<float>(std::sin(static_cast<double>(ang.y))); ky = static_cast<float>(std::cos(static_cast<double>(ang.y))); }
  if (doz) { sz = static_cast<float>(std::sin(static_cast<double>(ang.z))); kz = static_cast<float>(std::cos(static_cast<double>(ang.z))); }
}

// Each step turns the result of the one before, so the order matters: with quarter turns about x
// and z, (0,1,0) goes to (0,0,1) and stays there, whereas z first would end at (-1,0,0).
vector turn::apply(vector v, vector c) const {
  if (dox) {
    vector d = v - c;
    v = c + vector(d.x, kx * d.y - sx * d.z, sx * d.y + kx * d.z);
  }
  if (doy) {
    vector d = v - c;
    v = c + vector(ky * d.x + sy * d.z, d.y, -sy * d.x + ky * d.z);
  }
  if (doz) {
    vector d = v - c;
    v = c + vector(kz * d.x - sz * d.y, sz * d.x + kz * d.y, d.z);
  }
  return v;
}

void rotation(vector* v, vector c, vector ang) { *v = turn(ang).apply(*v, c); }

int solve_quad(float a, float b, float c, float* x1, float* x2) {
  if (!(std::fabs(a) >= kQuadLinear)) {
    if (std::fabs(b) < kQuadLinear) return 0;
    *x1 = -c / b;
    return 1;
  }
  // Products of two floats are exact in double, which matters when b*b and 4ac nearly cancel.
  double D = static_cast<double>(b) * b - 4.0 * static_cast<double>(c) * a;
  // The limit is absolute and also takes slightly negative D. For x^2 - 1e-9, D = 4e-9, so the
  // single root 0 is returned.
  if (std::fabs(D) < kQuadDouble) {
    *x1 = static_cast<float>(-b * 0.5 / a);
    return 1;
  }
  if (D > 0) {
    double sq = std::sqrt(D);
    *x1 = static_cast<float>((sq - b) * 0.5 / a);
    *x2 = static_cast<float>((-b - sq) * 0.5 / a);
    return 2;
  }
  // Reached for negative D, and for NaN, which fails both tests above.
  return 0;
}
