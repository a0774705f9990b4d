// Planar faces cut into strips: faces whose long side is an exact half-integer multiple of the
// short one, and random faces, keep every leaf inside the face and share out its area exactly.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "geometry/polypatch.h"
#include "patch_support.h"

namespace {

// ---------------------------------------------------------------- reference geometry in double

struct dvec {
  double x, y, z;
};
dvec to_d(vector v) { return {v.x, v.y, v.z}; }
dvec sub(dvec a, dvec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
dvec crossd(dvec a, dvec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dotd(dvec a, dvec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double lend(dvec a) { return std::sqrt(dotd(a, a)); }

double triangle_area_d(dvec a, dvec b, dvec c) { return 0.5 * lend(crossd(sub(b, a), sub(c, a))); }

// A convex planar face given by its corners in order.
struct Face {
  std::vector<dvec> corners;
  double area() const {
    double a = 0;
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) a += triangle_area_d(corners[0], corners[i], corners[i + 1]);
    return a;
  }
  double diameter() const {
    double d = 0;
    for (const dvec& a : corners)
      for (const dvec& b : corners) d = std::max(d, lend(sub(a, b)));
    return d;
  }
  // p lies in the face: on its plane and on the inner side of every edge, within tol.
  bool contains(dvec p, double tol) const {
    dvec n{0, 0, 0};
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
      dvec c = crossd(sub(corners[i], corners[0]), sub(corners[i + 1], corners[0]));
      n = {n.x + c.x, n.y + c.y, n.z + c.z};
    }
    double ln = lend(n);
    if (ln == 0) return false;
    n = {n.x / ln, n.y / ln, n.z / ln};
    if (std::fabs(dotd(sub(p, corners[0]), n)) > tol) return false;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      dvec a = corners[i], b = corners[(i + 1) % corners.size()];
      dvec e = sub(b, a);
      double le = lend(e);
      if (le == 0) continue;
      // Distance of p to the inner side of the edge a b (positive inside).
      double inside = dotd(crossd(e, sub(p, a)), n) / le;
      if (inside < -tol) return false;
    }
    return true;
  }
};

Face face_of(std::initializer_list<vector> corners) {
  Face f;
  for (vector v : corners) f.corners.push_back(to_d(v));
  return f;
}

// Every leaf's corners lie in one of the faces, and the leaves' areas (measured here from
// their corners) sum to twice the faces' area: every face is tessellated on both sides.
void expect_leaves_tile(const patch& pa, const std::vector<Face>& faces) {
  double area = 0, diameter = 0;
  for (const Face& f : faces) {
    area += f.area();
    diameter = std::max(diameter, f.diameter());
  }
  const double tol = 1e-5 * std::max(1.0, diameter);
  double leaf_area = 0;
  std::size_t outside = 0;
  for_each_leaf(pa, [&](const patchtree& t) {
    dvec a = to_d(t.p1->pos), b = to_d(t.p2->pos), c = to_d(t.p3->pos);
    leaf_area += triangle_area_d(a, b, c);
    bool in_one = false;
    for (const Face& f : faces)
      in_one = in_one || (f.contains(a, tol) && f.contains(b, tol) && f.contains(c, tol));
    if (!in_one && ++outside <= 3)
      ADD_FAILURE() << "leaf outside its face: (" << a.x << ", " << a.y << ", " << a.z << ") (" << b.x << ", "
                    << b.y << ", " << b.z << ") (" << c.x << ", " << c.y << ", " << c.z << ")";
  });
  EXPECT_EQ(outside, 0u);
  EXPECT_NEAR(leaf_area, 2.0 * area, 1e-4 * area);
}

std::size_t root_count(const patch& pa) {
  std::size_t n = 0;
  for (const patchtreelist* l = pa.trees; l; l = l->next) ++n;
  return n;
}

// ---------------------------------------------------------------- half-integer ratios

// w x h rectangles in the x-y plane. The strips: with short side s and long side L, one is cut
// while at least 1.5 s remains, so floor(L/s - 0.5) strips (two triangles, four root trees
// each) and a last piece of 0.5 s to 1.5 s split into two triangles that are not slender
// (four root trees). Counted by hand below.
struct Rectangle {
  float w, h;
  std::size_t strips;
};

class HalfIntegerRectangle : public ::testing::TestWithParam<Rectangle> {};

TEST_P(HalfIntegerRectangle, GivesItsFewStripsInsideTheFace) {
  const Rectangle r = GetParam();
  ::testing::internal::CaptureStderr();
  polypatch pp(0.01f, 1.0f, 4, {0, 0, 0}, {r.w, 0, 0}, {r.w, r.h, 0}, {0, r.h, 0});
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(err, "");  // nothing was coarsened
  EXPECT_EQ(root_count(pp), 4 * r.strips + 4);
  expect_leaves_tile(pp, {face_of({{0, 0, 0}, {r.w, 0, 0}, {r.w, r.h, 0}, {0, r.h, 0}})});
  expect_tree_invariants(pp, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Ratios, HalfIntegerRectangle,
    ::testing::Values(Rectangle{1, 1.5f, 1}, Rectangle{1.5f, 1, 1}, Rectangle{2, 3, 1}, Rectangle{3, 2, 1},
                      Rectangle{2, 5, 2}, Rectangle{5, 2, 2}, Rectangle{1, 2.5f, 2}, Rectangle{0.25f, 0.875f, 3},
                      Rectangle{0.5f, 3.25f, 6}, Rectangle{4, 1, 3}),
    [](const ::testing::TestParamInfo<Rectangle>& i) {
      auto txt = [](float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        for (char& c : s)
          if (c == '.') c = '_';
        return s;
      };
      return txt(i.param.w) + "x" + txt(i.param.h);
    });

// The corners of a right-angled block from o along the edges u, v, w, in the block's order.
std::array<vector, 8> box(vector o, vector u, vector v, vector w) {
  return {o, o + u, o + u + v, o + v, o + w, o + u + w, o + u + v + w, o + v + w};
}

std::vector<Face> block_faces(const std::array<vector, 8>& c) {
  return {face_of({c[0], c[1], c[2], c[3]}), face_of({c[4], c[5], c[6], c[7]}), face_of({c[1], c[5], c[6], c[2]}),
          face_of({c[3], c[2], c[6], c[7]}), face_of({c[4], c[0], c[3], c[7]}), face_of({c[0], c[1], c[5], c[4]})};
}

blockpatch make_block(float threshold, const std::array<vector, 8>& c) {
  return blockpatch(threshold, 1.0f, c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7]);
}

TEST(HalfIntegerBlock, TwoByThreeByOneGivesItsFewStripsInsideItsFaces) {
  const auto c = box({0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {0, 0, 1});
  blockpatch bp = make_block(0.01f, c);
  // By hand: the two 2 x 3 faces one strip each (8 roots), the two 2 x 1 faces one strip
  // each (8 roots), the two 3 x 1 faces two strips each (12 roots).
  EXPECT_EQ(root_count(bp), 2u * 8 + 2u * 8 + 2u * 12);
  expect_leaves_tile(bp, block_faces(c));
  expect_tree_invariants(bp, 0.01f);
}

// ---------------------------------------------------------------- random faces

class RandomFaces : public ::testing::Test {
 protected:
  std::mt19937 rng{20240517};
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
  vector point(float r) { return {uniform(-r, r), uniform(-r, r), uniform(-r, r)}; }
  vector direction() {
    for (;;) {
      vector d = point(1);
      if (abs(d) > 0.1f) return unit(d);
    }
  }
  // A unit vector at right angles to d.
  vector across(vector d) { return unit(cross(d, direction())); }
  float threshold() {
    const float spacings[] = {0.05f, 0.1f, 0.2f};
    float s = spacings[rng() % 3];
    return s * s;
  }
};

TEST_F(RandomFaces, PolygonLeavesStayInsideAndShareOutTheArea) {
  for (int i = 0; i < 150; ++i) {
    vector o = point(10);
    vector u = direction() * uniform(0.05f, 4);
    std::vector<vector> corners;
    switch (i % 5) {
      case 0: {  // rectangle, up to 40 times as long as wide
        vector v = across(u) * (abs(u) * uniform(0.025f, 40));
        corners = {o, o + u, o + u + v, o + v};
        break;
      }
      case 1: {  // sheared parallelogram
        vector v = (across(u) * uniform(0.1f, 3) + unit(u) * uniform(-2, 2)) * abs(u);
        corners = {o, o + u, o + u + v, o + v};
        break;
      }
      case 2: {  // convex quadrilateral: four points in order on an ellipse
        vector a = unit(u), b = across(u);
        float ra = uniform(0.1f, 4), rb = uniform(0.1f, 4), t = uniform(0, 1.5f);
        for (int k = 0; k < 4; ++k, t += uniform(0.4f, 1.5f))
          corners.push_back(o + a * (ra * std::cos(t)) + b * (rb * std::sin(t)));
        break;
      }
      case 3: {  // any triangle
        corners = {o, o + u, o + u * uniform(-1, 2) + across(u) * uniform(0.01f, 4)};
        break;
      }
      default: {  // slender triangle: a height up to 100 times its base
        vector apex = o + u * uniform(-1, 2) + across(u) * (abs(u) * uniform(2.1f, 100));
        corners = {o, o + u, apex};
        break;
      }
    }
    const float t = threshold();
    SCOPED_TRACE("face " + std::to_string(i) + ", threshold " + std::to_string(t));
    ::testing::internal::CaptureStderr();
    const bool quad = corners.size() == 4;
    polypatch pp(t, 1.0f, quad ? 4 : 3, corners[0], corners[1], corners[2], quad ? corners[3] : vector());
    ::testing::internal::GetCapturedStderr();
    Face f;
    for (vector c : corners) f.corners.push_back(to_d(c));
    expect_leaves_tile(pp, {f});
    if (!pp.coarsened) expect_tree_invariants(pp, t);
  }
}

TEST_F(RandomFaces, BlockLeavesStayInsideItsFacesAndShareOutTheArea) {
  for (int i = 0; i < 40; ++i) {
    vector u = direction();
    vector v = across(u);
    vector w = unit(cross(u, v));
    float a = uniform(0.05f, 3);
    // Every other block has sides in exact half-integer ratios (1.5, 2.5, ...) of the first.
    float b = i % 2 ? a * (0.5f + static_cast<float>(1 + rng() % 6)) : uniform(0.05f, 3);
    float c = i % 2 ? a * (0.5f + static_cast<float>(1 + rng() % 6)) : uniform(0.05f, 3);
    const auto corners = box(point(10), u * a, v * b, w * c);
    const float t = threshold();
    SCOPED_TRACE("block " + std::to_string(i));
    ::testing::internal::CaptureStderr();
    blockpatch bp = make_block(t, corners);
    ::testing::internal::GetCapturedStderr();
    expect_leaves_tile(bp, block_faces(corners));
  }
}

}  // namespace
