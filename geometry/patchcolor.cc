// Colour sampling on patch trees: colour accumulation, corner spreading, interpolation inside a
// leaf, and the colour a line of sight meets on a patch.
#include <cmath>
#include <cstdint>

#include "geometry/patch.h"

namespace {
constexpr float kFullTurn = 6.2831855f;     // float(2*pi): angle sum of a point inside
constexpr float kInsideTolerance = 1e-5f;   // hitinpoly: feq tolerance on the angle sum
constexpr double kAngleGuard = 1e-5;        // hitinpoly: |x|*|y| up to this gives angle 0
constexpr double kParallelGuard = 1e-10;    // hit_in: |n.dir| up to this tests t = 0
constexpr float kEnlarge = 0.001f;          // hit_inplus: corners moved out by a thousandth
constexpr int kInterpolationDepth = 2;      // colmittelwert refines while depth <= this
constexpr std::uint32_t kCountLimit = 4294967295u;
constexpr int kMaxSearchRounds = 16;        // patch::getpatchcolor: restarts toward a centroid

float angle_between(vector x, vector y) {
  float prod = abs(x) * abs(y);
  if (prod <= kAngleGuard) return 0.0f;
  float c = dot(x, y) / prod;
  if (std::fabs(c) > 1.0f) return 0.0f;
  return static_cast<float>(std::acos(static_cast<double>(c)));
}

color mean_colour(const pointlist* pt) {
  if (pt->count == 0) return color();
  return clamped(pt->sum / static_cast<float>(pt->count));
}

vector corner_mean(const patchtree& t) { return ((t.p1->pos + t.p2->pos) + t.p3->pos) / 3.0f; }

// The plane hit of the line start + t*dir against the triangle's corners a, b, c, with the
// distance t measured to the plane through `through`.
bool line_hits(vector a, vector b, vector c, vector through, vector* out, vector start,
               vector dir) {
  vector n = unit(cross(b - a, c - a));
  float den = dot(n, dir);
  float t = 0.0f;
  if (std::fabs(den) > kParallelGuard) t = dot(through - start, n) / den;
  *out = start + dir * t;
  return patchtree::hitinpoly(a, b, c, *out);
}

// Nearest leaf centroid of node's subtree; true when it replaced the outputs at least once.
bool nearest_centroid(float* dist, color* col, vector* nearest, const patchtree* node, vector p) {
  bool set = false;
  for_each_leaf(node, [&](const patchtree& leaf) {
    float d = distance(*leaf.centroid, p);
    if (*dist == 0.0f || *dist > d) {
      *dist = d;
      *col = clamped(leaf.getpatchcolor(*leaf.centroid));
      *nearest = *leaf.centroid;
      set = true;
    }
  });
  return set;
}
}  // namespace

bool patchtree::hitinpoly(vector a, vector b, vector c, vector p) {
  vector u = a - p, v = b - p, w = c - p;
  float sum = angle_between(u, v) + angle_between(v, w) + angle_between(w, u);
  return feq(sum, kFullTurn, kInsideTolerance);
}

bool patchtree::hit_in(vector* out, vector start, vector dir) const {
  if (!p1 || !p2 || !p3) return false;
  return line_hits(p1->pos, p2->pos, p3->pos, p1->pos, out, start, dir);
}

bool patchtree::hit_inplus(vector* out, vector start, vector dir) const {
  if (!p1 || !p2 || !p3) return false;
  vector cen = centroid ? *centroid : corner_mean(*this);  // split triangles have none
  vector a = p1->pos + (p1->pos - cen) * kEnlarge;
  vector b = p2->pos + (p2->pos - cen) * kEnlarge;
  vector c = p3->pos + (p3->pos - cen) * kEnlarge;
  return line_hits(a, b, c, p1->pos, out, start, dir);
}

void patchtree::colmittelwert(color* out, color cA, color cB, color cC, vector A, vector B,
                              vector C, vector p, unsigned char depth) {
  while (depth <= kInterpolationDepth) {
    vector AB = (A + B) / 2.0f, BC = (B + C) / 2.0f, CA = (C + A) / 2.0f;
    color cAB = clamped((cA + cB) / 2.0f), cBC = clamped((cB + cC) / 2.0f),
          cCA = clamped((cC + cA) / 2.0f);
    if (hitinpoly(A, AB, CA, p)) {
      B = AB; C = CA; cB = cAB; cC = cCA;
    } else if (hitinpoly(AB, B, BC, p)) {
      A = AB; C = BC; cA = cAB; cC = cBC;
    } else if (hitinpoly(BC, C, CA, p)) {
      A = BC; B = C; C = CA; cA = cBC; cB = cC; cC = cCA;
    } else if (hitinpoly(AB, BC, CA, p)) {
      A = AB; B = BC; C = CA; cA = cAB; cB = cBC; cC = cCA;
    } else {
      break;
    }
    ++depth;
  }
  *out = clamped((cA + cB + cC) / 3.0f);
}

color patchtree::getpatchcolor(vector p) const {
  if (!centroid || !p1 || !p2 || !p3) return color();
  color out;
  colmittelwert(&out, mean_colour(p1), mean_colour(p2), mean_colour(p3), p1->pos, p2->pos,
                p3->pos, p, 1);
  return out;
}

void patchtree::setpatchtreecolor(float f) {
  for (pointlist* pt : {p1, p2, p3}) {
    if (!pt || pt->count == kCountLimit) continue;
    ++pt->count;
    pt->sum += col * f;
  }
}

void patchtree::addpatchtreecolor(color c) {
  if (area == 0.0f) return;  // a degenerate triangle takes no colour
  col += c * (areafactor / area);
}

void patchtree::addpatchtreecff(color c, float f) {
  if (area == 0.0f) return;
  col += c * (f / area);
}

void patchtree::scantreecolor(color* col, float* dist, unsigned char* found,
                              const patchtree* node, vector start, vector dir) {
  vector h;
  if (!node || !node->hit_in(&h, start, dir)) return;
  if (!node->child1 || !node->child2) {
    *col = clamped(node->getpatchcolor(h));
    *dist = distance(h, start);
    *found = 1;
    return;
  }
  scantreecolor(col, dist, found, node->child1, start, dir);
  scantreecolor(col, dist, found, node->child2, start, dir);
}

bool patchtree::getpatchtreecolor(color* col, float* dist, vector start, vector dir) const {
  vector h;
  if (!hit_in(&h, start, dir)) return false;
  if (!child1 || !child2) {
    *col = clamped(getpatchcolor(h));
    *dist = distance(h, start);
    return true;
  }
  bool hit = false;
  float best = 0.0f;
  color c;
  float d = 0.0f;
  unsigned char found = 0;
  scantreecolor(&c, &d, &found, child1, start, dir);
  if (found) {
    *col = c;
    *dist = d;
    best = d;
    hit = true;
  }
  found = 0;
  scantreecolor(&c, &d, &found, child2, start, dir);
  if (found && (best == 0.0f || best > d)) {
    *col = c;
    *dist = d;
    hit = true;
  }
  return hit;
}

void patch::getnahestpt(float* dist, color* col, vector* nearest, const patchtree* node,
                        vector p) {
  nearest_centroid(dist, col, nearest, node, p);
}

color patch::getpatchcolor(vector /*q*/, vector p, vector dir) {
  vector start = p - dir;
  vector toward = -dir;
  color fallback;
  for (int round = 0; round < kMaxSearchRounds; ++round) {
    bool taken = false;
    float best = 0.0f;
    color result;
    for (const patchtreelist* l = trees; l; l = l->next) {
      color c;
      float d = 0.0f;
      if (l->tree->getpatchtreecolor(&c, &d, start, dir) && dot(l->tree->facenormal, toward) > 0 &&
          (!taken || d < best)) {
        result = clamped(c);
        best = d;
        taken = true;
      }
    }
    if (taken) return result;

    float nd = 0.0f;
    vector nearest;
    bool any = false;
    for (const patchtreelist* l = trees; l; l = l->next)
      if (dot(l->tree->facenormal, toward) > 0)
        any = nearest_centroid(&nd, &fallback, &nearest, l->tree, p) || any;
    if (!any) return color();  // no tree faces the viewer
    start = (nearest + start) / 2.0f;
  }
  return fallback;
}
