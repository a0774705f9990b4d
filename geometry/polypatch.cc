// Planar tessellators: polygon routing, parallelogram strips, slender-triangle strips, blocks.
#include "geometry/polypatch.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <vector>

namespace {
// Turns triangles, four-cornered polygons and blocks into the root triangles that maketri refines.
// Each genelem sends its faces to testvier or testtri; parallelograms go on to teilevier, slender
// triangles to abtrage, and the pieces end in tree_pair. The stages pass on pointlist entries, so
// neighbouring pieces meet in the same entries, where patchtree::setpatchtreecolor gathers colour.
// minA must be set before genelem runs, because the routing compares areas with it.
constexpr float kSideTolerance = 0.0001f;  // testvier: feq tolerance on side lengths
}  // namespace

polypatch::polypatch(float minA_, float factor, unsigned char n_, vector a, vector b, vector c,
                     vector d)
    : patch(a, b, c, factor), n(n_), p4(d) {
  minA = minA_;
  planenormal = unit(cross(b - a, c - a));
  begin_build();
  genelem();
  end_build();
}

// Leaves genelem to blockpatch, which sets minA first and appends its own corners.
polypatch::polypatch(float factor_) { factor = factor_; }

polypatch::~polypatch() = default;

namespace {
// Area of the triangle a, b, c in double.
double area3(vector a, vector b, vector c) {
  double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  return 0.5 * std::sqrt(std::pow(uy * vz - uz * vy, 2) + std::pow(uz * vx - ux * vz, 2) +
                         std::pow(ux * vy - uy * vx, 2));
}
// Area of the face a, b, c, d as the two triangles of its diagonal a c.
double area4(vector a, vector b, vector c, vector d) { return area3(a, b, c) + area3(a, c, d); }
}  // namespace

void polypatch::genelem() {
  pointlist* P1 = points;
  pointlist* P2 = P1->next;
  pointlist* P3 = P2->next;
  // Both sides of the face are tessellated.
  if (n == 4 || n == 3)
    fit_threshold(2.0 * (n == 4 ? area4(P1->pos, P2->pos, P3->pos, p4) : area3(P1->pos, P2->pos, P3->pos)), 0,
                  "Polygon");
  if (n == 4) {
    pointlist* P4 = append_point(p4);
    testvier(P1, P2, P3, P4, planenormal);
  } else if (n == 3) {
    testtri(P1, P2, P3, planenormal);
  } else {
    std::cerr << "Fehler Polygon mit <> 3 oder 4 Punkte!\n";
  }
  grow_planned();
}

void polypatch::tree_pair(pointlist* A, pointlist* B, pointlist* C, vector N) {
  planned_.push_back({A, B, C, N});
  planned_.push_back({A, B, C, -N});
}

void polypatch::grow_planned() {
  // Every root is announced before the first tree grows, so that no tree takes the leaves the
  // roots after it need.
  expect_roots(planned_.size());
  for (const planned_root& r : planned_) maketri(minA, r.a, r.b, r.c, r.normal);
  planned_.clear();
  planned_.shrink_to_fit();
}

void polypatch::testvier(pointlist* P1, pointlist* P2, pointlist* P3, pointlist* P4, vector N) {
  float a = abs(P2->pos - P1->pos);
  float b = abs(P3->pos - P2->pos);
  float c = abs(P4->pos - P3->pos);
  float d = abs(P1->pos - P4->pos);
  // A 1 by 3 rectangle has a = c = 1 and b = d = 3, so its strips are 1 wide. For 3 by 1 the
  // corners are passed on starting at P4, so that Q1 Q2 is again a short side. A square fails the
  // last test and becomes two triangles.
  if (feq(a, c, kSideTolerance) && feq(b, d, kSideTolerance) && !feq(a, d, kSideTolerance)) {
    if (a < b)
      teilevier(P1, P2, P3, P4, P1->pos, P2->pos, P3->pos, P4->pos, a, N);
    else
      teilevier(P4, P1, P2, P3, P4->pos, P1->pos, P2->pos, P3->pos, b, N);
    return;
  }
  testtri(P1, P2, P3, N);
  testtri(P1, P3, P4, N);
}

void polypatch::teilevier(pointlist* Q1, pointlist* Q2, pointlist* Q3, pointlist* Q4, vector q1,
                          vector q2, vector q3, vector q4, float s, vector N) {
  // Strips of width s are cut while at least 1.5 s of the long side remains, so the last piece
  // is between 0.5 s and 1.5 s long. After j strips L - j s remains, so the count follows from
  // the side's length at once, and every cut is placed from the corners (at the same fraction
  // of both long sides), so rounding can neither add a strip nor carry one past Q3 and Q4.
  const double L = std::sqrt(length_squared(q4 - q1));
  const double ratio = L / s;
  long strips = 0;
  double width = s;
  if (s > 0.0f && std::isfinite(ratio) && ratio >= 1.5) {
    // Each strip is four root trees: more strips than the budget leaves room for are cut
    // wider, as many as fit, the last piece then as wide as the others.
    const long most = strip_bound();
    if (ratio - 0.5 > static_cast<double>(most)) {
      note_coarsened("Polygon");
      strips = most;
      width = L / static_cast<double>(most + 1);
    } else {
      strips = static_cast<long>(std::floor(ratio - 0.5));
    }
  }
  auto along = [](vector from, vector to, double f) {
    return vector(static_cast<float>(from.x + (double(to.x) - from.x) * f),
                  static_cast<float>(from.y + (double(to.y) - from.y) * f),
                  static_cast<float>(from.z + (double(to.z) - from.z) * f));
  };
  const vector q1_start = q1, q2_start = q2;
  for (long j = 1; j <= strips; ++j) {
    const double f = static_cast<double>(j) * width / L;
    pointlist* Q2n = append_point(along(q2_start, q3, f));
    tree_pair(Q1, Q2, Q2n, N);
    pointlist* Q1n = append_point(along(q1_start, q4, f));
    tree_pair(Q1, Q2n, Q1n, N);
    Q1 = Q1n;
    Q2 = Q2n;
  }
  testtri(Q1, Q2, Q3, N);
  testtri(Q1, Q3, Q4, N);
}

void polypatch::testtri(pointlist* A, pointlist* B, pointlist* C, vector N) {
  vector a = A->pos, b = B->pos, c = C->pos;
  float dAB = distance(a, b), dBC = distance(b, c), dCA = distance(c, a);
  float hC = abs(absgeradepunkt(a, unit(b - a), c));
  float hA = abs(absgeradepunkt(b, unit(c - b), a));
  float hB = abs(absgeradepunkt(c, unit(a - c), b));
  float area = 0.5f * abs(b - a) * hC;
  // With dAB = 1, hC = 3 and minA = 1, the height exceeds 2 and the area 1.5 exceeds 1, so the
  // triangle is cut. The corners are rotated to put the short side first, which keeps their
  // winding.
  if (hC > 2.0f * dAB && area > minA)
    abtrage(A, B, C, N);
  else if (hA > 2.0f * dBC && area > minA)
    abtrage(B, C, A, N);
  else if (hB > 2.0f * dCA && area > minA)
    abtrage(C, A, B, N);
  else
    tree_pair(A, B, C, N);
}

int polypatch::strip_bound() const {
  const std::size_t left = leaves_left();
  const std::size_t free = left > planned_.size() ? left - planned_.size() : 0;
  return static_cast<int>(std::min<std::size_t>(kMaxStrips, free / 8));
}

namespace {
// The smallest multiple of base whose square reaches threshold (base itself when its square
// does), in closed form: the multiple follows from the square root, and one step either way
// mends the rounding.
float strip_width(float base, float threshold) {
  auto reaches = [threshold](double w) { return w * w >= threshold; };
  if (reaches(base)) return base;
  double k = std::ceil(std::sqrt(static_cast<double>(threshold)) / base);
  if (!reaches(k * base)) k += 1.0;
  else if (k > 1.0 && reaches((k - 1.0) * base)) k -= 1.0;
  return static_cast<float>(k * base);
}
}  // namespace

void polypatch::abtrage(pointlist* A, pointlist* B, pointlist* C, vector N) {
  const int most = strip_bound();
  for (int strips = 0;; ++strips) {
    vector a = A->pos, b = B->pos, c = C->pos;
    float base = distance(a, b);
    float area = 0.5f * abs(b - a) * abs(absgeradepunkt(a, unit(b - a), c));
    // The remaining tip; also a base too short to measure, whose strip width could never
    // grow to the threshold, and non-finite input.
    if (area < 2.0f * minA || base == 0.0f || !std::isfinite(area) || strips >= most) {
      if (strips >= most && area >= 2.0f * minA) note_coarsened("Polygon");
      tree_pair(A, B, C, N);
      return;
    }
    // A triangle that would need more strips than the budget leaves gets wider ones, so that
    // the strips left reach the apex evenly instead of leaving one long tip.
    const float rest = std::min(abs(c - a), abs(c - b));
    const float s = std::max(strip_width(base, minA), rest / static_cast<float>(most - strips));
    // A strip as wide as what is left of a side would reach the apex or pass it: the rest
    // is the tip.
    if (!(s < rest)) {
      tree_pair(A, B, C, N);
      return;
    }
    pointlist* Bn = append_point(b + unit(c - b) * s);
    tree_pair(A, B, Bn, N);
    pointlist* An = append_point(a + unit(c - a) * s);
    tree_pair(Bn, An, A, N);
    A = An;
    B = Bn;
  }
}

blockpatch::blockpatch(float minA_, float factor_, vector c0, vector c1, vector c2, vector c3,
                       vector c4, vector c5, vector c6, vector c7)
    : polypatch(factor_), corner{c0, c1, c2, c3, c4, c5, c6, c7} {
  minA = minA_;
  begin_build();
  genelem();
  end_build();
}

blockpatch::~blockpatch() = default;

void blockpatch::genelem() {
  pointlist* B[8];
  for (int i = 0; i < 8; ++i) B[i] = append_point(corner[i]);
  const vector* c = corner;
  fit_threshold(2.0 * (area4(c[0], c[1], c[2], c[3]) + area4(c[4], c[5], c[6], c[7]) +
                       area4(c[1], c[5], c[6], c[2]) + area4(c[3], c[2], c[6], c[7]) +
                       area4(c[4], c[0], c[3], c[7]) + area4(c[0], c[1], c[5], c[4])),
                0, "Block");
  testvier(B[0], B[1], B[2], B[3], unit(c[1] - c[5]));
  testvier(B[4], B[5], B[6], B[7], unit(c[5] - c[1]));
  testvier(B[1], B[5], B[6], B[2], unit(c[1] - c[0]));
  testvier(B[3], B[2], B[6], B[7], unit(c[2] - c[1]));
  testvier(B[4], B[0], B[3], B[7], unit(c[0] - c[1]));
  testvier(B[0], B[1], B[5], B[4], unit(c[1] - c[2]));
  grow_planned();
}
