// Every primitive finishes its tessellation within the leaf budget for any finite input: huge and
// tiny coordinates, extreme ratios of sides, degenerate shapes, and thresholds from 0 (a spacing
// too small for float) to huge. A loop that grew a width or a threshold step by step towards
// such a bound never ended here.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "geometry/curvedpatch.h"
#include "geometry/polypatch.h"
#include "patch_support.h"

namespace {

using maker = std::function<std::unique_ptr<patch>(float threshold)>;

// The builder is stored rather than a finished patch, so nothing is tessellated until the test
// calls make with its threshold and with the leaf budget already in force.
struct Shape {
  std::string name;
  maker make;
};

// Each of the five far values yields 22 shapes (8 quads, 6 triangles, 2 blocks, 6 curved ones),
// and 14 fixed shapes follow: 5 * 22 + 14 = 124. Names must stay unique, because they end up in
// the test names.
std::vector<Shape> shapes() {
  std::vector<Shape> out;
  // Squares of 1e38 and 1e20 overflow float, while those of 1e17 and 3e7 still fit. At 3e7
  // neighbouring floats are 2 apart, so adding a unit side to such a coordinate is lost. The
  // negative value also reaches the radii below.
  const float big[] = {1e38f, -1e38f, 1e20f, 1e17f, 3e7f};
  // Runs parallel to big: both are indexed by b, so a new value needs its name at the same
  // position.
  const char* big_name[] = {"1e38", "minus1e38", "1e20", "1e17", "3e7"};
  for (int b = 0; b < 5; ++b) {
    const float v = big[b];
    const std::string n = big_name[b];
    // A unit square or triangle with one corner (or one coordinate of it) far away.
    for (int corner = 0; corner < 4; ++corner)
      for (int axis = 0; axis < 2; ++axis) {
        // Corners are numbered from 1 in the name: corner 2 with axis 1 at 1e20 gives
        // "quad_1e20_corner3y".
        std::string where = "_corner" + std::to_string(corner + 1) + (axis ? "y" : "x");
        // Capture by value is essential here, as the builder runs long after the loop variables
        // are gone. The unit corners are set up anew inside it, so every call moves just one
        // coordinate.
        out.push_back({"quad_" + n + where, [=](float t) {
                         vector c[4] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
                         (axis ? c[corner].y : c[corner].x) = v;
                         return std::make_unique<polypatch>(t, 1.0f, 4, c[0], c[1], c[2], c[3]);
                       }});
        // A triangle has no corner index 3; without this check the builder would write past its
        // three-element array.
        if (corner < 3)
          out.push_back({"triangle_" + n + where, [=](float t) {
                           vector c[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
                           (axis ? c[corner].y : c[corner].x) = v;
                           return std::make_unique<polypatch>(t, 1.0f, 3, c[0], c[1], c[2], vector());
                         }});
      }
    // Only the seventh corner moves, in x and y. The top face stays in the plane z = 1, but the
    // two side faces that share this corner are no longer planar.
    out.push_back({"block_" + n + "_corner", [=](float t) {
                     return std::make_unique<blockpatch>(t, 1.0f, vector(0, 0, 0), vector(1, 0, 0), vector(1, 1, 0),
                                                         vector(0, 1, 0), vector(0, 0, 1), vector(1, 0, 1),
                                                         vector(v, v, 1), vector(0, 1, 1));
                   }});
    out.push_back({"block_" + n + "_long", [=](float t) {
                     return std::make_unique<blockpatch>(t, 1.0f, vector(0, 0, 0), vector(1, 0, 0), vector(1, 1, 0),
                                                         vector(0, 1, 0), vector(0, 0, v), vector(1, 0, v),
                                                         vector(1, 1, v), vector(0, 1, v));
                   }});
    out.push_back({"sphere_" + n, [=](float t) {
                     return std::make_unique<spherepatch>(t, 1.0f, vector(v, 0, 0), v);
                   }});
    // The half-axes differ by up to 41 powers of ten (1e38 against 1e-3), and the turn angles are
    // huge as well.
    out.push_back({"ellipsoid_" + n, [=](float t) {
                     return std::make_unique<ellippatch>(t, 1.0f, vector(0, v, 0), vector(v, 1e-3f, 1),
                                                         vector(v, 0.5f, v));
                   }});
    out.push_back({"torus_" + n + "_ring", [=](float t) {
                     return std::make_unique<toruspatch>(t, 1.0f, vector(0, 0, 0), v, 0.25f, vector(0.1f, v, 0));
                   }});
    // Here the tube is far thicker than the ring is wide, the reverse of the ring case above.
    out.push_back({"torus_" + n + "_tube", [=](float t) {
                     return std::make_unique<toruspatch>(t, 1.0f, vector(v, 0, 0), 1.0f, v, vector(0, 0, 0));
                   }});
    out.push_back({"cylinder_" + n + "_long", [=](float t) {
                     return std::make_unique<zylinderpatch>(t, 1.0f, vector(0, 0, 0), vector(0, 0, v), 1, 1);
                   }});
    // The base radius is v but the axis is only sqrt(2) long, so the mantle is almost a flat disc,
    // placed where float cannot resolve unit steps in x.
    out.push_back({"cone_" + n + "_wide", [=](float t) {
                     return std::make_unique<zylinderpatch>(t, 1.0f, vector(v, 0, 0), vector(v, 1, 1), v, 0);
                   }});
  }
  // Tiny, thin and degenerate shapes.
  out.push_back({"quad_1e-6_by_1e6", [](float t) {
                   return std::make_unique<polypatch>(t, 1.0f, 4, vector(0, 0, 0), vector(1e-6f, 0, 0),
                                                      vector(1e-6f, 1e6f, 0), vector(0, 1e6f, 0));
                 }});
  out.push_back({"triangle_sliver", [](float t) {
                   return std::make_unique<polypatch>(t, 1.0f, 3, vector(0, 0, 0), vector(1e6f, 0, 0),
                                                      vector(5e5f, 1e-3f, 0), vector());
                 }});
  // The corners are distinct, yet products of two sides (about 1e-76) underflow to 0 in float, so
  // the area vanishes although the sides do not.
  out.push_back({"triangle_tiny", [](float t) {
                   return std::make_unique<polypatch>(t, 1.0f, 3, vector(0, 0, 0), vector(1e-38f, 0, 0),
                                                      vector(0, 1e-38f, 0), vector());
                 }});
  // Twice the area is 1e4 * 1e-3 = 10, so this is not a zero-area triangle, although its height
  // over the longest side is only about 0.0005.
  out.push_back({"triangle_collinear_by_a_hair", [](float t) {
                   return std::make_unique<polypatch>(t, 1.0f, 3, vector(0, 0, 0), vector(1e4f, 0, 0),
                                                      vector(2e4f, 1e-3f, 0), vector());
                 }});
  // Top and bottom coincide: the four side faces have no area, while two full 100 x 100 faces
  // remain to be split.
  out.push_back({"block_flat", [](float t) {
                   return std::make_unique<blockpatch>(t, 1.0f, vector(0, 0, 0), vector(100, 0, 0), vector(100, 100, 0),
                                                       vector(0, 100, 0), vector(0, 0, 0), vector(100, 0, 0),
                                                       vector(100, 100, 0), vector(0, 100, 0));
                 }});
  const std::pair<float, const char*> radii[] = {{0.0f, "0"}, {-1.0f, "minus1"}, {1e-38f, "1e-38"}};
  for (auto [r, name] : radii)
    out.push_back({std::string("sphere_radius_") + name, [=](float t) {
                     return std::make_unique<spherepatch>(t, 1.0f, vector(0, 0, 0), r);
                   }});
  out.push_back({"torus_tiny", [](float t) {
                   return std::make_unique<toruspatch>(t, 1.0f, vector(0, 0, 0), 1e-30f, 1e-30f, vector(0, 0, 0));
                 }});
  // Radii below the normal floats, where the area arithmetic no longer says how many leaves a
  // tree will have.
  out.push_back({"torus_denormal_ring", [](float t) {
                   return std::make_unique<toruspatch>(t, 1.0f, vector(8.8e-44f, -9e-44f, 8.8e-44f), 8.7e-44f, 2.0f,
                                                       vector(0.5f, 0.03125f, 0));
                 }});
  out.push_back({"torus_sliver_tube", [](float t) {
                   return std::make_unique<toruspatch>(t, 1.0f, vector(0, 1.3e-43f, -1.4e-11f), -1.4e-11f, 2.5e-29f,
                                                       vector(0, 0, 0));
                 }});
  out.push_back({"ellipsoid_denormal", [](float t) {
                   return std::make_unique<ellippatch>(t, 1.0f, vector(0, 0, 0), vector(3e-44f, 2.0f, 1e-30f),
                                                       vector(0.5f, 0, 0));
                 }});
  // The mantle collapses onto an axis 1e6 long: no area, but a length that could still ask for
  // very many rings.
  out.push_back({"cylinder_radius_0", [](float t) {
                   return std::make_unique<zylinderpatch>(t, 1.0f, vector(0, 0, 0), vector(0, 0, 1e6f), 0, 0);
                 }});
  out.push_back({"cylinder_negative_radius", [](float t) {
                   return std::make_unique<zylinderpatch>(t, 1.0f, vector(0, 0, 0), vector(0, 0, 1), -1, -1);
                 }});
  return out;
}

struct Case {
  Shape shape;
  float threshold;
  std::string threshold_name;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// otherwise failures would print the raw bytes of the parameter.
void PrintTo(const Case& c, std::ostream* os) { *os << c.shape.name << " at " << c.threshold_name; }

// Crosses every shape with every threshold: 124 * 4 = 496 cases.
std::vector<Case> cases() {
  // The modeller's thresholds are squares of the spacing: 0.1, 1e-23 (0 in float), 1e-22.5
  // (below the normal floats) and 1e15.
  const std::pair<float, const char*> thresholds[] = {
      {0.01f, "spacing_0_1"},
      {0.0f, "spacing_1e-23"},
      {std::numeric_limits<float>::denorm_min(), "denormal"},
      {1e30f, "spacing_1e15"}};
  std::vector<Case> out;
  for (const Shape& s : shapes())
    for (auto [t, name] : thresholds) out.push_back({s, t, name});
  return out;
}

class ExtremeShape : public ::testing::TestWithParam<Case> {};

TEST_P(ExtremeShape, FinishesWithinTheLeafBudget) {
  const Case& c = GetParam();
  // Must come before make, because the patches build their trees in their constructors.
  leaf_budget budget(20000);
  ::testing::internal::CaptureStderr();
  // The captured stderr text is dropped: coarsening messages are expected here and only the
  // resulting trees are judged.
  std::unique_ptr<patch> p = c.shape.make(c.threshold);
  ::testing::internal::GetCapturedStderr();
  tree_stats s = stats_of(*p);
  // Every root is at least one leaf: a grid or strip count that ignored the budget shows here
  // too, even where the trees stayed single leaves.
  EXPECT_LE(s.leaves, 20000u);
  // Checked separately, since a long thin chain of splits can be deep while having few leaves.
  EXPECT_LE(s.max_depth, kMaxTreeDepth);
}

// ValuesIn runs cases() when the tests are registered, which is cheap because it only creates the
// builders.
INSTANTIATE_TEST_SUITE_P(AllPrimitives, ExtremeShape, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           std::string n = i.param.shape.name + "_" + i.param.threshold_name;
                           // Test names may hold only letters, digits and underscores, so
                           // "quad_1e-6_by_1e6" becomes "quad_1e_6_by_1e6". Shapes whose names
                           // differ only in punctuation would therefore clash. The cast is needed
                           // because isalnum is undefined for negative char values.
                           for (char& ch : n)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return n;
                         });

}  // namespace
