// Points, directions and colours in single precision, their inline arithmetic and small vector helpers.
#pragma once

#include <cmath>

// Tolerances of the inline operations; compared exactly as written (strict or not).
inline constexpr double kUnitLengthGuard = 1e-8;    // unit(): |len| must exceed this
inline constexpr double kDistanceSquareGuard = 1e-5; // distance(): squared length up to this counts as 0

// A point or a direction in 3D space. Plain value: passed, returned and copied by value.
// Note: lives in the global namespace on purpose (every module of the suite calls it `vector`);
// code that also uses the standard container must spell it std::vector.
struct vector {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  constexpr vector() = default;
  constexpr vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  vector& operator+=(vector o) { x += o.x; y += o.y; z += o.z; return *this; }
  vector& operator-=(vector o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  vector& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  vector& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

inline vector operator+(vector a, vector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vector operator-(vector a, vector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline vector operator-(vector a) { return {-a.x, -a.y, -a.z}; }
inline vector operator*(vector a, float s) { return {a.x * s, a.y * s, a.z * s}; }
inline vector operator*(float s, vector a) { return {a.x * s, a.y * s, a.z * s}; }
inline vector operator/(vector a, float s) { return {a.x / s, a.y / s, a.z / s}; }

// Dot product u.x*v.x + u.y*v.y + u.z*v.z.
inline float dot(vector u, vector v) { return u.x * v.x + u.y * v.y + u.z * v.z; }

// Cross product u x v.
inline vector cross(vector u, vector v) {
  return {u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x};
}

// Squared length of v, summed in double (the single rounding happens where a length is
// stored: lengths, unit vectors and distances all derive from this one sum).
inline double length_squared(vector v) {
  return static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y +
         static_cast<double>(v.z) * v.z;
}

// Unit vector of v: v times the float reciprocal of its float length when that length exceeds
// 1e-8, otherwise the zero vector (so tiny or zero directions never produce NaN).
inline vector unit_with_length(vector v, float len) {
  if (std::fabs(len) > kUnitLengthGuard) {
    float inv = 1.0f / len;
    return v * inv;
  }
  return {};
}
inline vector unit(vector v) {
  return unit_with_length(v, static_cast<float>(std::sqrt(length_squared(v))));
}

// Guarded distance of two points: 0 when the squared distance is at most 1e-5 (points closer
// than about 0.00316 count as one), otherwise the square root of it, rounded to float.
// The same from a squared length and its already rounded root.
inline float guarded_length(double sq, float len) {
  return std::fabs(sq) <= kDistanceSquareGuard ? 0.0f : len;
}
inline float distance(vector a, vector b) {
  double sq = length_squared(a - b);
  if (std::fabs(sq) <= kDistanceSquareGuard) return 0.0f;
  return static_cast<float>(std::sqrt(sq));
}

// A colour: red, green, blue, nominally 0..1. Constructing one from three numbers clamps each
// component to at most 1.0 (no lower bound); arithmetic on colours does not clamp, so sums may
// exceed 1 until they are made into a colour again with clamped().
struct color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  constexpr color() = default;
  constexpr color(float r_, float g_, float b_)
      : r(r_ > 1.0f ? 1.0f : r_), g(g_ > 1.0f ? 1.0f : g_), b(b_ > 1.0f ? 1.0f : b_) {}
  // Builds a colour without clamping (for intermediate sums).
  static constexpr color raw(float r_, float g_, float b_) {
    color c;
    c.r = r_;
    c.g = g_;
    c.b = b_;
    return c;
  }
  color& operator+=(color o) { r += o.r; g += o.g; b += o.b; return *this; }
  color& operator*=(float s) { r *= s; g *= s; b *= s; return *this; }
};

inline color operator+(color a, color b) { return color::raw(a.r + b.r, a.g + b.g, a.b + b.b); }
inline color operator-(color a, color b) { return color::raw(a.r - b.r, a.g - b.g, a.b - b.b); }
inline color operator*(color a, float s) { return color::raw(a.r * s, a.g * s, a.b * s); }
inline color operator*(float s, color a) { return color::raw(a.r * s, a.g * s, a.b * s); }
inline color operator/(color a, float s) { return color::raw(a.r / s, a.g / s, a.b / s); }

// The colour made from c's components: each clamped to at most 1.0.
inline color clamped(color c) { return color(c.r, c.g, c.b); }

// Euclidean length, summed in double; exactly 0 only for an exact zero (no tolerance).
// Inline: the tessellation measures every triangle with it.
inline float abs(vector v) {
  double s = length_squared(v);
  if (s == 0.0) return 0.0f;
  return static_cast<float>(std::sqrt(s));
}
inline float abs(color c) {
  double s = static_cast<double>(c.r) * c.r + static_cast<double>(c.g) * c.g +
             static_cast<double>(c.b) * c.b;
  if (s == 0.0) return 0.0f;
  return static_cast<float>(std::sqrt(s));
}

// Absolute value; saturates at INT_MAX for INT_MIN.
int abs_int(int a);

// x + 0.5 truncated toward zero (2.5 -> 3, -2.5 -> -2, -1.7 -> -1). NaN gives 0; values
// outside the int range saturate at INT_MIN / INT_MAX.
int f2w(float x);

// -1.0 when x < 0 (strictly), else 1.0 (also for -0.0 and NaN).
float fsign(float x);

// True unless a - eps > b or b > a + eps: ends included, any NaN gives true.
bool feq(float a, float b, float eps);

// Bell weight of c between a and b: 1 at the midpoint, 0 at either end; 1 when the
// interval is tiny (0.25*(b-a)^2 below 1e-5) or NaN.
float damping(float a, float b, float c);

// Perpendicular offset of A from the line through P with unit direction u (u is not
// normalised here): w - u*(w.u) with w = A - P.
inline vector absgeradepunkt(vector P, vector u, vector A) {
  vector w = A - P;
  return w - u * dot(w, u);
}

// Scalar triple product ((d - c) x (a - c)) . (b - c), unnormalised.
float abs_punkt_ebene(vector a, vector b, vector c, vector d);

// Same point: |dx| + |dy| + |dz| < 1e-5 (strict).
bool test_gleich(vector a, vector b);

// Four distinct points (by test_gleich) whose triple product (a-b).((c-b)x(d-b)) is at most
// 0.001 in magnitude. Any two coinciding points give false.
bool testebene(vector a, vector b, vector c, vector d);

// Turns *v in place by the rotation that carries the z axis onto the direction n. When n lies
// on the x axis or is zero, v becomes (s*v.z, v.y, -s*v.x) with s = fsign(n.x).
void rotationVN(vector* v, vector n);

// The inverse of rotationVN for the same n (carries n onto the z axis).
void rotationVZ(vector* v, vector n);

// Turns the point *v about c, right-handed, by ang.x about x, then ang.y about y, then ang.z
// about z (radians). A step whose angle equals 0.0 is skipped, so zero angles leave v unchanged.
void rotation(vector* v, vector c, vector ang);

// Real roots of a*x^2 + b*x + c = 0: returns 0, 1 or 2. |a| < 1e-8 is taken as linear
// (0 roots when also |b| < 1e-8). With two roots and a > 0, *x1 is the larger. *x2 is written
// only when the result is 2, *x1 only when it is at least 1.
int solve_quad(float a, float b, float c, float* x1, float* x2);

// Precomputed form of rotation() for many points turned by the same angles: the same
// arithmetic, bit for bit, with the sines and cosines taken once.
struct turn {
  float sx = 0, kx = 1, sy = 0, ky = 1, sz = 0, kz = 1;
  bool dox = false, doy = false, doz = false;
  explicit turn(vector ang);
  // v turned about the centre c.
  vector apply(vector v, vector c = {}) const;
};
