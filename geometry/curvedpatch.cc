// Curved tessellators: the grids of the ellipsoid, the torus and the cylinder mantle.
#include "geometry/curvedpatch.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>
#include <vector>

namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kFourPi = 12.566370614359172;
constexpr float kTwoPiF = 6.2831855f;        // float(2*pi)
constexpr float kSixthTurn = 1.0471976f;     // float(pi/3)
constexpr int kMinEllipseSteps = 12;
constexpr int kTorusFallbackM = 12, kTorusFallbackK = 6;
constexpr double kMinAxis = 0.0001;          // shorter cylinder axes are refused (a double)

// Counts are held in 16 bits: computed wide, clamped to 0..65535 (NaN gives 0).
int count16(double v) {
  if (!(v > 0.0)) return 0;
  if (v >= 65535.0) return 65535;
  return static_cast<int>(v);
}

// A root triangle with the normal from ref to the triangle's centroid.
void outward_tri(patch* pa, pointlist* X, pointlist* Y, pointlist* Z, vector ref) {
  vector c = ((X->pos + Y->pos) + Z->pos) / 3.0f;
  pa->maketri(minA, X, Y, Z, unit(c - ref));
}
}  // namespace

// ---------------------------------------------------------------- ellipsoid and sphere

ellippatch::ellippatch(float minA_, float factor_, vector c, vector r, vector a)
    : centre(c), radii(r), angles(a) {
  minA = minA_;
  factor = factor_;
  begin_build();
  genelem();
  end_build();
}

ellippatch::~ellippatch() = default;

void ellippatch::fehler() { repeated("Interner Fehler in void ellippatch::genelem(void)"); }

bool ellippatch::calc_obj(vector* out, vector start, vector dir) {
  turn R(angles);
  vector q = R.apply(centre - start);
  vector d = R.apply(dir);
  float rx = radii.x * radii.x, ry = radii.y * radii.y, rz = radii.z * radii.z;
  // Points start + t*dir with local offset t*d - q on x^2/rx + y^2/ry + z^2/rz = 1, times
  // rx*ry*rz. (The linear term is -2*(...): with q = centre - start it is negative.)
  float a = rx * (ry * d.z * d.z + rz * d.y * d.y) + ry * rz * d.x * d.x;
  float b = -2.0f * (rx * (ry * d.z * q.z + rz * d.y * q.y) + ry * rz * d.x * q.x);
  float c = ry * rz * q.x * q.x - rx * (ry * (rz - q.z * q.z) - rz * q.y * q.y);
  // The coefficients scale with the sixth power of the radii, so solve_quad's absolute guards
  // (|D| < 1e-8 is a double root) would collapse every ellipsoid smaller than about 0.14 onto
  // its centre: solve the same equation divided by a (a is about 1 for unit radii).
  if (a > 0.0f && std::isfinite(a)) {
    b /= a;
    c /= a;
    a = 1.0f;
  }
  float t1 = 0.0f, t2 = 0.0f;
  int n = solve_quad(a, b, c, &t1, &t2);
  if (n == 0) return false;
  if (n == 2 && t1 > 0.0f && t2 > 0.0f) return false;  // start outside, surface ahead
  *out = start + dir * std::fabs(t1);
  return true;
}

vector ellippatch::korrektur(vector p) {
  vector out;
  if (calc_obj(&out, centre, unit(p - centre))) return out;
  repeated("Fehler: ellippatch::korrektur(vector p)");
  return {};
}

vector ellippatch::ray_point(vector start, vector dir) {
  vector out;
  if (calc_obj(&out, start, dir)) return out;
  fehler();
  return start;  // keeps every triangle's corners real nodes
}

namespace {
// Surface of the ellipsoid with semi-axes a, b, c by Knud Thomsen's formula (within 1.1 %).
double ellipsoid_area(double a, double b, double c) {
  constexpr double p = 1.6075;
  double ap = std::pow(std::fabs(a), p), bp = std::pow(std::fabs(b), p), cp = std::pow(std::fabs(c), p);
  return kFourPi * std::pow((ap * bp + ap * cp + bp * cp) / 3.0, 1.0 / p);
}
}  // namespace

void ellippatch::genelem() {
  fit_threshold(ellipsoid_area(radii.x, radii.y, radii.z), 0, "Ellipsoid");
  float a = static_cast<float>(abs(radii) * (1.0 / 3.0));
  float A = static_cast<float>(kFourPi * a * a / 3.0);
  int n = count16(std::trunc(std::sqrt(static_cast<double>(A / minA))) + 2.0);
  if (n < kMinEllipseSteps) n = kMinEllipseSteps;
  // 2n(n-1) root triangles: a grid that would take more than half the leaf budget is
  // coarsened (the other half is left to the trees' refinement).
  // The largest n with 2n(n-1) within that is the larger root of n^2 - n - allowed/2.
  const double roots_allowed = static_cast<double>(leaf_budget()) / 2.0;
  if (n > kMinEllipseSteps && 2.0 * n * (n - 1) > roots_allowed) {
    int most = static_cast<int>(std::floor((1.0 + std::sqrt(1.0 + 2.0 * roots_allowed)) / 2.0));
    if (most > 1 && 2.0 * most * (most - 1) > roots_allowed) --most;  // rounding of the root
    n = std::max(kMinEllipseSteps, std::min(n, most));
    note_coarsened("Ellipsoid");
  }
  expect_roots(2 * static_cast<std::size_t>(n) * static_cast<std::size_t>(n - 1));
  float step = kTwoPiF / static_cast<float>(n);

  vector T = ray_point(centre, {0, 1, 0});
  pointlist* NT = append_point(T);
  vector B = ray_point(centre, {0, -1, 0});
  pointlist* NB = append_point(B);

  float h = abs(B - T) / static_cast<float>(n);
  vector u = unit(B - T);
  std::vector<vector> S(n);  // S[j] for rings 1..n-1
  for (int j = 1; j < n; ++j) S[j] = T + u * (h * static_cast<float>(j));
  std::vector<vector> e(n + 1);
  for (int k = 0; k <= n; ++k) {
    e[k] = {1, 0, 0};
    rotation(&e[k], {0, 0, 0}, {0, static_cast<float>(k) * step, 0});
  }

  pointlist* q1i = append_point(ray_point(S[1], e[0]));
  vector q1next_pos;
  for (int i = 0; i < n; ++i) {
    if (i > 0) q1i = append_point(q1next_pos);  // columns do not share nodes
    q1next_pos = ray_point(S[1], e[i + 1]);
    pointlist* q1next = append_point(q1next_pos);
    outward_tri(this, NT, q1i, q1next, centre);
    pointlist* up_i = q1i;
    pointlist* up_next = q1next;
    for (int j = 2; j <= n - 1; ++j) {
      pointlist* qa = append_point(ray_point(S[j], e[i]));
      pointlist* qb = append_point(ray_point(S[j], e[i + 1]));
      outward_tri(this, up_i, up_next, qa, centre);
      outward_tri(this, up_next, qb, qa, centre);
      up_i = qa;
      up_next = qb;
    }
    outward_tri(this, up_i, up_next, NB, centre);
  }
}

spherepatch::spherepatch(float minA_, float factor_, vector c, vector r, vector a)
    : ellippatch(minA_, factor_, c, r, a) {}

spherepatch::spherepatch(float minA_, float factor_, vector c, float r)
    : ellippatch(minA_, factor_, c, {r, r, r}, {0, 0, 0}) {}

spherepatch::~spherepatch() = default;

// ---------------------------------------------------------------- torus

toruspatch::toruspatch(float minA_, float factor_, vector c, float R, float r, vector a)
    : centre(c), angles(a), ringradius(R), tuberadius(r) {
  minA = minA_;
  factor = factor_;
  begin_build();
  genelem();
  end_build();
}

toruspatch::~toruspatch() = default;

vector toruspatch::transform(vector p) {
  rotation(&p, {0, 0, 0}, angles);
  return p + centre;
}

vector toruspatch::korrektur(vector p) {
  vector q = p - centre;
  rotation(&q, {0, 0, 0}, angles);
  vector h = unit({q.x, 0, q.z});
  vector c = h * ringradius;
  vector w = unit(q - c);
  return c + w * tuberadius;
}

void toruspatch::genelem() {
  const float R = ringradius, r = tuberadius;
  const double full_area = (2.0 * (2.0 * kPi * r)) * (kPi * R);
  const float area_f = static_cast<float>(full_area);

  // Grid counts for a threshold; the leaf estimate counts every root triangle and, where the
  // roots are larger than the threshold, the halvings they will need.
  // The grid's steps along the ring and around the tube, as shares of area / (6 * threshold).
  constexpr double ring_share = 0.66, tube_share = 0.33;
  auto counts = [&](float threshold, int* m, int* k) {
    float A = area_f / (6.0f * threshold);
    *m = count16(std::trunc(ring_share * A));
    *k = count16(std::trunc(tube_share * A));
    if (*m <= 10 || *k <= 4) {
      *m = kTorusFallbackM;
      *k = kTorusFallbackK;
    }
  };
  auto estimate = [&](float threshold, int m, int k) {
    double roots = 2.0 * m * k;
    double per_root = std::fabs(full_area) / roots;
    return roots * std::max(1.0, 2.0 * per_root / threshold);
  };
  int m, k;
  counts(minA, &m, &k);
  const double budget = static_cast<double>(leaf_budget());
  // Over budget (a threshold of 0, too small for float, gives the largest grid): the threshold
  // is raised at once to where both the refinement, 2 * area / threshold leaves, and the grid,
  // 2 * m * k roots with m and k about ring_share and tube_share times area / (6 * threshold),
  // fit.
  if (estimate(minA, m, k) > budget && !(minA < 0.0f)) {
    double threshold = std::fmax(static_cast<double>(minA), 2.0 * std::fabs(full_area) / budget);
    threshold = std::fmax(threshold, std::fabs(area_f) / (6.0 * std::sqrt(budget / (2.0 * ring_share * tube_share))));
    note_coarsened("Torus");
    minA = threshold < std::numeric_limits<float>::max() ? static_cast<float>(threshold)
                                                         : std::numeric_limits<float>::max();
    counts(minA, &m, &k);
    // The counts come from float quotients, which at the ends of the range (areas below the
    // normal floats) can still miss: the grid is then cut to the budget directly, keeping its
    // proportions.
    if (2.0 * m * k > budget) {
      const double f = std::sqrt(budget / (2.0 * m * k));
      m = std::max(kTorusFallbackM, static_cast<int>(m * f));
      k = std::max(kTorusFallbackK, static_cast<int>(k * f));
    }
  }

  expect_roots(2 * static_cast<std::size_t>(m) * static_cast<std::size_t>(k));
  const turn world(angles);
  auto to_world = [&](vector p) { return world.apply(p) + centre; };
  const float ring_step = kTwoPiF / static_cast<float>(k);
  const float lon_step = kTwoPiF / static_cast<float>(m);

  // Turns about y for every longitude j = 1..m and the half steps behind them.
  std::vector<turn> lon, half;
  lon.reserve(m + 1);
  half.reserve(m + 1);
  for (int j = 0; j <= m; ++j) {
    lon.emplace_back(vector(0, static_cast<float>(j) * lon_step, 0));
    half.emplace_back(vector(0, (static_cast<float>(j) - 0.5f) * lon_step, 0));
  }
  std::vector<vector> centres(m + 1), refs(m + 1);
  for (int j = 1; j <= m; ++j) {
    centres[j] = lon[j].apply({R, 0, 0});
    refs[j] = to_world(half[j].apply({R, 0, 0}));
  }

  pointlist* ring_start = append_point(to_world({R + r, 0, 0}));
  vector c_prev(1, 0, 0);
  for (int i = 1; i <= k; ++i) {
    vector c_i(1, 0, 0);
    rotation(&c_i, {0, 0, 0}, {0, 0, static_cast<float>(i) * ring_step});
    pointlist* Ni = append_point(to_world(vector(R, 0, 0) + c_i * r));
    pointlist* L = ring_start;
    pointlist* K = Ni;
    for (int j = 1; j <= m; ++j) {
      pointlist* A = append_point(to_world(centres[j] + lon[j].apply(c_prev) * r));
      pointlist* B = append_point(to_world(centres[j] + lon[j].apply(c_i) * r));
      outward_tri(this, L, A, K, refs[j]);
      outward_tri(this, A, B, K, refs[j]);
      L = A;
      K = B;
    }
    ring_start = Ni;
    c_prev = c_i;
  }
}

// ---------------------------------------------------------------- cylinder and cone

// The single-precision length is widened to a double and compared with the double 0.0001:
// against the float 0.0001f an axis of exactly float(0.0001) would pass.
bool zylinder_axis_refused(float length) { return !(std::fabs(static_cast<double>(length)) >= kMinAxis); }

zylinderpatch::zylinderpatch(float minA_, float factor_, vector a, vector b, float ra, float rb)
    : p1(a), p2(b) {
  height = abs(p2 - p1);
  if (zylinder_axis_refused(height)) {
    fehler("hoehe=0!");
    return;
  }
  axis = unit(p2 - p1);
  r1 = ra;
  r2 = rb;
  minA = minA_;
  factor = factor_;
  dr = r2 - r1;
  begin_build();
  genelem();
  end_build();
}

zylinderpatch::~zylinderpatch() = default;

void zylinderpatch::fehler(const char* str) {
  std::cerr << "Fehler: zylinderpatch::fehler(char *str)" << str << "\n";
  failed = true;
}

vector zylinderpatch::transform(vector p) {
  rotationVN(&p, axis);
  return p + p1;
}

vector zylinderpatch::korrektur(vector p) {
  vector q = p - p1;
  rotationVZ(&q, axis);
  vector h = unit({q.x, q.y, 0});
  float rho = (q.z * dr) / height + r1;
  return transform({rho * h.x, rho * h.y, q.z});
}

void zylinderpatch::genelem() {
  float s = kSixthTurn * ((r1 + r2) * 0.5f);
  int n = count16(std::trunc(static_cast<double>(height / s)) + 1.0);
  if (n == 0) return;  // a mean radius that is negative (or NaN) gives no rings
  // The mantle: six trapezoids with parallel sides r1 and r2 (a hexagon's side is its
  // radius) and the slant height between them.
  fit_threshold(6.0 * 0.5 * (double(r1) + double(r2)) * std::hypot(double(height), double(dr) * 0.8660254037844386),
                12 * static_cast<std::size_t>(std::min(n, static_cast<int>(leaf_budget() / 24 + 1))), "Zylinder");
  // Twelve root triangles per ring; the mantle is straight along the axis, so fewer and
  // longer rings keep its shape exactly when their roots would take more than half the budget.
  const int rings_allowed = static_cast<int>(std::min<std::size_t>(65535, std::max<std::size_t>(1, leaf_budget() / 24)));
  if (n > rings_allowed) {
    n = rings_allowed;
    note_coarsened("Zylinder");
  }
  expect_roots(12 * static_cast<std::size_t>(n));
  float dz = height / static_cast<float>(n);

  turn seg[7] = {turn({0, 0, 0}), turn({0, 0, 1 * kSixthTurn}), turn({0, 0, 2 * kSixthTurn}),
                 turn({0, 0, 3 * kSixthTurn}), turn({0, 0, 4 * kSixthTurn}),
                 turn({0, 0, 5 * kSixthTurn}), turn({0, 0, 6 * kSixthTurn})};
  vector v_prev(r1, 0, 0);
  pointlist* N_prev = append_point(transform(v_prev));
  for (int i = 1; i <= n; ++i) {
    float z = dz * static_cast<float>(i);
    vector v_i((dr * z) / height + r1, 0, z);
    vector H = transform({0, 0, (static_cast<float>(i) - 0.5f) * dz});
    pointlist* Ni = append_point(transform(v_i));
    pointlist* L = N_prev;
    pointlist* K = Ni;
    for (int j = 1; j <= 6; ++j) {
      pointlist* A = append_point(transform(seg[j].apply(v_prev)));
      pointlist* B = append_point(transform(seg[j].apply(v_i)));
      outward_tri(this, L, A, K, H);
      outward_tri(this, A, B, K, H);
      L = A;
      K = B;
    }
    N_prev = Ni;
    v_prev = v_i;
  }
}
