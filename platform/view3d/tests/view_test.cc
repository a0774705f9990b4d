// View orientation, view mapping (the modeller's view, error codes) and the transform builder.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "geometry/vektor.h"
#include "platform/view3d/transform.h"
#include "platform/view3d/view.h"

namespace view3d {
namespace {

// Dividing by w turns the homogeneous result into a point. In the perspective mapping w depends on
// depth, so a point at the depth of the PRP would divide by zero; the points used here stay clear
// of it.
Vec3d project(const Matrix4& m, Vec3d p) {
  Vec4d h = apply(m, p);
  return {h.x / h.w, h.y / h.w, h.z / h.w};
}

void expect_near(Vec3d got, Vec3d want, double tol, const char* what) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
  EXPECT_NEAR(got.z, want.z, tol) << what;
}

TEST(View3dView, ModellerViewPutsTheFrameSquaresWhereExpected) {
  ViewMapping vm;
  ASSERT_EQ(view_mapping(modeller_mapping_parameters(), vm), ViewError::none);
  // By hand: a point at depth z projects towards the PRP (0,0,-1) onto the
  // plane z = 0, so x and y shrink by 1 / (z + 1); the window +-1.025 maps to
  // 0..1. Depth is a + b / (z + 1) with back -0.8 -> 0 and front 40 -> 1.
  const double b = 1 / (1 / 41.0 - 1 / 0.2), a = -b / 0.2;
  struct Case {
    Vec3d world;
    Vec3d npc;
  };
  const Case cases[] = {
      {{-1, -1, 0}, {0.025 / 2.05, 0.025 / 2.05, a + b}},
      {{-1, -1, 1}, {0.525 / 2.05, 0.525 / 2.05, a + b / 2}},
      {{1, 1, 0}, {2.025 / 2.05, 2.025 / 2.05, a + b}},
      {{1, 1, 1}, {1.525 / 2.05, 1.525 / 2.05, a + b / 2}},
      {{0, 0, -0.8}, {0.5, 0.5, 0}},
      {{0, 0, 40}, {0.5, 0.5, 1}},
  };
  for (const Case& c : cases) expect_near(project(vm.matrix, c.world), c.npc, 1e-9, "modeller view");
  // The figures the drawing relies on.
  EXPECT_NEAR(project(vm.matrix, {-1, -1, 0}).y, 0.0122, 5e-5);
  // At z = 1 the corner shrinks from -1 to -0.5, so y is (-0.5 + 1.025) / 2.05 = 0.2561.
  EXPECT_NEAR(project(vm.matrix, {-1, -1, 1}).y, 0.2561, 5e-5);
  EXPECT_NEAR(project(vm.matrix, {0, 0, 0}).z, 0.80, 5e-3);
  EXPECT_NEAR(project(vm.matrix, {0, 0, 1}).z, 0.90, 5e-3);
  // The PRP lies behind the back plane: nearer to it means smaller NPC z.
  EXPECT_TRUE(vm.nearer_is_smaller_z);
}

TEST(View3dView, MappingErrorsHaveTheirOwnCodes) {
  struct Case {
    const char* what;
    void (*change)(MappingParameters&);
    ViewError expected;
  };
  // A PRP on the view plane z = 0 also lies between the planes at -0.8 and 40, so the view plane
  // check has to come first for that case to get its own code.
  const Case cases[] = {
      {"empty window u", [](MappingParameters& p) { p.window_max_u = p.window_min_u; }, ViewError::empty_window},
      {"inverted window v", [](MappingParameters& p) { p.window_max_v = -2; }, ViewError::empty_window},
      {"empty viewport", [](MappingParameters& p) { p.viewport.max.x = p.viewport.min.x; }, ViewError::empty_viewport},
      {"viewport outside NPC", [](MappingParameters& p) { p.viewport.max.y = 1.5; }, ViewError::empty_viewport},
      {"PRP on the view plane", [](MappingParameters& p) { p.prp.z = p.view_plane; }, ViewError::prp_on_view_plane},
      {"front behind back", [](MappingParameters& p) { p.front_plane = -1; }, ViewError::front_behind_back},
      {"PRP between back and front", [](MappingParameters& p) { p.prp.z = 5; }, ViewError::prp_between_planes},
      {"PRP on the back plane", [](MappingParameters& p) { p.prp.z = -0.8; }, ViewError::prp_between_planes},
      {"NaN plane", [](MappingParameters& p) { p.back_plane = std::nan(""); }, ViewError::not_finite},
      {"front equal to back is allowed", [](MappingParameters& p) { p.front_plane = p.back_plane; }, ViewError::none},
      {"parallel with PRP between planes is allowed",
       [](MappingParameters& p) {
         // The same PRP at 5 is an error in perspective, where the projection lines meet in it;
         // parallel lines take just their direction from it.
         p.projection = Projection::parallel;
         p.prp.z = 5;
       },
       ViewError::none},
  };
  for (const Case& c : cases) {
    MappingParameters p = modeller_mapping_parameters();
    c.change(p);
    ViewMapping before;
    // A mark that a failed mapping must leave in place, so that a caller can go on with the view
    // it had.
    before.matrix.m[0][0] = 42;
    ViewMapping out = before;
    EXPECT_EQ(view_mapping(p, out), c.expected) << c.what;
    if (c.expected != ViewError::none) {
      EXPECT_EQ(out.matrix, before.matrix) << c.what << ": output changed";
    }
  }
}

TEST(View3dView, ObliqueParallelMappingProjectsAlongPrpToWindowCentre) {
  MappingParameters p;  // window 0..1, viewport the NPC cube, back 0, front 1
  p.projection = Projection::parallel;
  p.prp = {0, 0.5, 2};  // direction to the window centre (0.5, 0.5, 0): (0.5, 0, -2)
  ViewMapping vm;
  ASSERT_EQ(view_mapping(p, vm), ViewError::none);
  // (0.5, 0.5, 1) moves along the direction by half of it to reach n = 0: u = 0.75.
  expect_near(project(vm.matrix, {0.5, 0.5, 1}), {0.75, 0.5, 1}, 1e-12, "oblique");
  expect_near(project(vm.matrix, {0.25, 0.75, 0}), {0.25, 0.75, 0}, 1e-12, "on the plane");
  // The PRP is on the front side: nearer points have larger n and larger z.
  EXPECT_FALSE(vm.nearer_is_smaller_z);
}

TEST(View3dView, OrientationBuildsUvnFrame) {
  Matrix4 m;
  // The normal has length 2 and up has length 5, so this also checks that both are brought to
  // length 1: without that, (2, 2, 4) would not map to (1, 0, 1).
  ASSERT_EQ(view_orientation({1, 2, 3}, {0, 0, 2}, {0, 5, 0}, m), ViewError::none);
  expect_near(project(m, {1, 2, 3}), {0, 0, 0}, 1e-12, "vrp");
  expect_near(project(m, {2, 2, 4}), {1, 0, 1}, 1e-12, "axes");
  // Looking along x with y up: u = up x n = -z.
  ASSERT_EQ(view_orientation({0, 0, 0}, {1, 0, 0}, {0, 1, 0}, m), ViewError::none);
  // (0, 1, 0) x (1, 0, 0) = (0, 0, -1), so a point one step along -z has u = 1.
  expect_near(project(m, {0, 0, -1}), {1, 0, 0}, 1e-12, "u axis");
  expect_near(project(m, {5, 0, 0}), {0, 0, 5}, 1e-12, "n axis");
  // A tilted up vector only fixes the plane of v.
  ASSERT_EQ(view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 1}, m), ViewError::none);
  // Taking the part along n out of (0, 1, 1) leaves (0, 1, 0), which is v.
  expect_near(project(m, {0, 1, 0}), {0, 1, 0}, 1e-12, "tilted up");
}

TEST(View3dView, OrientationFailsForZeroNormalOrParallelUp) {
  struct Case {
    Vec3d normal, up;
    ViewError expected;
  };
  // Opposite directions count as parallel, and so does a zero up vector, since neither leaves a
  // direction for v. NaN is not equal to zero, so a test for zero length alone would let it
  // through.
  const Case cases[] = {
      {{0, 0, 0}, {0, 1, 0}, ViewError::zero_normal},
      {{0, 3, 0}, {0, 1, 0}, ViewError::up_parallel},
      {{0, -2, 0}, {0, 1, 0}, ViewError::up_parallel},  // a camera straight above its look-at point
      {{0, 0, 1}, {0, 0, 0}, ViewError::up_parallel},
      {{std::nan(""), 0, 1}, {0, 1, 0}, ViewError::not_finite},
  };
  for (const Case& c : cases) {
    Matrix4 m;
    m.m[0][0] = 7;
    EXPECT_EQ(view_orientation({0, 0, 0}, c.normal, c.up, m), c.expected);
    EXPECT_EQ(m.m[0][0], 7) << "output changed on failure";
  }
}

TEST(View3dTransform, FixedPointShiftAnglesAndScale) {
  const double h = std::numbers::pi / 2;
  struct Case {
    const char* what;
    Vec3d fixed, shift;
    double ax, ay, az;
    Vec3d scale, in, out;
  };
  // Points are taken relative to the fixed point, scaled and turned, then moved back and shifted.
  // In the last case (2, 1, 0) becomes (1, 0, 0), turns into (0, 1, 0), and ends at (1, 2, 0) +
  // (0, 0, 5) = (1, 2, 5). With z before x the fourth case would give (0, 0, 1).
  const Case cases[] = {
      {"identity", {0, 0, 0}, {0, 0, 0}, 0, 0, 0, {1, 1, 1}, {1, 2, 3}, {1, 2, 3}},
      {"the fixed point stays", {1, 0, 0}, {0, 0, 0}, 0, 0, 0, {2, 2, 2}, {1, 0, 0}, {1, 0, 0}},
      {"scale about the fixed point", {1, 0, 0}, {0, 0, 0}, 0, 0, 0, {2, 2, 2}, {2, 0, 0}, {3, 0, 0}},
      {"x first, then z", {0, 0, 0}, {0, 0, 0}, h, 0, h, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
      {"x then z on y", {0, 0, 0}, {0, 0, 0}, h, 0, h, {1, 1, 1}, {0, 1, 0}, {0, 0, 1}},
      {"about y", {0, 0, 0}, {0, 0, 0}, 0, h, 0, {1, 1, 1}, {0, 0, 1}, {1, 0, 0}},
      {"shift after turning", {1, 1, 0}, {0, 0, 5}, 0, 0, h, {1, 1, 1}, {2, 1, 0}, {1, 2, 5}},
  };
  for (const Case& c : cases) {
    Matrix4 m = build_transform(c.fixed, c.shift, c.ax, c.ay, c.az, c.scale);
    expect_near(project(m, c.in), c.out, 1e-12, c.what);
  }
}

TEST(View3dTransform, RotationAgreesWithTheGeometryLibrary) {
  const vector angles[] = {{0.3f, -1.1f, 2.0f}, {1.0f, 0, 0}, {0, 0.5f, 0.25f}, {-2.5f, 0.7f, -0.1f}};
  const vector centre{0.5f, -1.0f, 2.0f};
  for (const vector& a : angles) {
    Matrix4 m = build_transform({centre.x, centre.y, centre.z}, {0, 0, 0}, a.x, a.y, a.z, {1, 1, 1});
    vector p{1.5f, 2.0f, -0.5f};
    Vec3d got = project(m, {p.x, p.y, p.z});
    // This changes p in place, so the matrix result has to be taken first. p holds floats, hence
    // the looser tolerance of 1e-5.
    rotation(&p, centre, a);
    expect_near(got, {p.x, p.y, p.z}, 1e-5, "rotation");
  }
}

TEST(View3dTransform, SingularScaleGivesSingularMatrixWithoutFailing) {
  Matrix4 m = build_transform({1, 1, 1}, {0, 0, 0}, 0.4, 0.2, 0, {0, 0, 0});
  Matrix4 inv;
  // A zero scale sends every point to the fixed point, so there is no way back and invert returns
  // false. The matrix itself can still be applied, as the next check shows.
  EXPECT_FALSE(invert(m, inv));
  expect_near(project(m, {5, -3, 2}), {1, 1, 1}, 1e-12, "everything collapses onto the fixed point");
  Matrix4 mirror = build_transform({0, 0, 0}, {0, 0, 0}, 0, 0, 0, {-1, -1, -1});
  expect_near(project(mirror, {1, 2, 3}), {-1, -2, -3}, 1e-12, "negative scale mirrors");
}

}  // namespace
}  // namespace view3d
