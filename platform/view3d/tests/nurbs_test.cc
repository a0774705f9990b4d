// NURBS surfaces: evaluation against closed forms, validation, tessellation, curves and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/view3d/nurbs.h"
#include "platform/view3d/renderer.h"

namespace view3d {
namespace {

// An order-2 (bilinear) patch over the knots 0 0 1 1 in both directions.
NurbsSurface bilinear() {
  NurbsSurface s;
  s.u_order = s.v_order = 2;
  s.cols = s.rows = 2;
  s.u_knots = {0, 0, 1, 1};
  s.v_knots = {0, 0, 1, 1};
  // Row 0 (v = 0) then row 1 (v = 1); u runs along a row.
  s.points = {{0, 0, 0, 1}, {2, 0, 0, 1}, {0, 1, 1, 1}, {2, 1, 3, 1}};
  return s;
}

// A bicubic Bezier patch with an uneven control net.
NurbsSurface bezier() {
  NurbsSurface s;
  s.u_order = s.v_order = 4;
  s.cols = s.rows = 4;
  s.u_knots = s.v_knots = {0, 0, 0, 0, 1, 1, 1, 1};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      s.points.push_back({static_cast<float>(c), static_cast<float>(r), static_cast<float>((c * 7 + r * 3) % 5), 1});
  return s;
}

void expect_point(const NurbsSurface& s, double u, double v, Vec3d want, double tol = 1e-6) {
  Vec3d got;
  ASSERT_TRUE(nurbs_point(s, u, v, got)) << u << "," << v;
  EXPECT_NEAR(got.x, want.x, tol) << u << "," << v;
  EXPECT_NEAR(got.y, want.y, tol) << u << "," << v;
  EXPECT_NEAR(got.z, want.z, tol) << u << "," << v;
}

TEST(View3dNurbs, OrderTwoPatchIsExactlyBilinear) {
  NurbsSurface s = bilinear();
  ASSERT_TRUE(nurbs_valid(s));
  for (double u : {0.0, 0.25, 0.5, 1.0})
    for (double v : {0.0, 0.5, 0.8, 1.0}) {
      // (1-u)(1-v) P00 + u(1-v) P10 + (1-u) v P01 + u v P11
      Vec3d want{2 * u, v, (1 - u) * v * 1 + u * v * 3};
      expect_point(s, u, v, want, 1e-12);
    }
  // The same patch over another knot range gives the same points.
  s.u_knots = {2, 2, 5, 5};
  expect_point(s, 2 + 3 * 0.25, 0.5, {0.5, 0.5, 0.75}, 1e-12);
}

TEST(View3dNurbs, BezierPatchMatchesBernsteinForm) {
  NurbsSurface s = bezier();
  ASSERT_TRUE(nurbs_valid(s));
  auto p = [&](int r, int c) { return s.points[r * 4 + c]; };
  auto as_vec = [](Coord4 q) { return Vec3d{q.x, q.y, q.z}; };
  // The corners are the corner control points.
  expect_point(s, 0, 0, as_vec(p(0, 0)), 1e-12);
  expect_point(s, 1, 0, as_vec(p(0, 3)), 1e-12);
  expect_point(s, 0, 1, as_vec(p(3, 0)), 1e-12);
  expect_point(s, 1, 1, as_vec(p(3, 3)), 1e-12);
  // Inside: sum of Bernstein polynomials B_i(u) B_j(v) P_ji.
  auto bern = [](int i, double t) {
    const double binom[4] = {1, 3, 3, 1};
    return binom[i] * std::pow(t, i) * std::pow(1 - t, 3 - i);
  };
  for (auto [u, v] : {std::pair{0.5, 0.5}, std::pair{0.2, 0.7}, std::pair{0.9, 0.1}}) {
    Vec3d want{0, 0, 0};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) want = want + bern(c, u) * bern(r, v) * as_vec(p(r, c));
    expect_point(s, u, v, want, 1e-9);
  }
}

TEST(View3dNurbs, RationalPointsAreDividedByTheirWeight) {
  // Homogeneous points 2 * (x, y, z, 1) describe the same surface.
  NurbsSurface plain = bilinear(), doubled = bilinear();
  doubled.rational = true;
  for (Coord4& q : doubled.points) q = {2 * q.x, 2 * q.y, 2 * q.z, 2};
  Vec3d a, b;
  ASSERT_TRUE(nurbs_point(plain, 0.3, 0.6, a));
  ASSERT_TRUE(nurbs_point(doubled, 0.3, 0.6, b));
  EXPECT_NEAR(a.x, b.x, 1e-6);
  EXPECT_NEAR(a.y, b.y, 1e-6);
  EXPECT_NEAR(a.z, b.z, 1e-6);
  // A quarter cylinder of radius 1: the rational quadratic arc with middle
  // weight sqrt(2)/2 lies exactly on the circle.
  NurbsSurface arc;
  arc.rational = true;
  arc.u_order = 3;
  arc.v_order = 2;
  arc.cols = 3;
  arc.rows = 2;
  arc.u_knots = {0, 0, 0, 1, 1, 1};
  arc.v_knots = {0, 0, 1, 1};
  const float w = static_cast<float>(std::sqrt(0.5));
  for (float z : {0.0f, 1.0f}) {
    arc.points.push_back({1, 0, z, 1});
    arc.points.push_back({w, w, z * w, w});
    arc.points.push_back({0, 1, z, 1});
  }
  for (double u : {0.1, 0.35, 0.5, 0.9}) {
    Vec3d p;
    ASSERT_TRUE(nurbs_point(arc, u, 0.5, p));
    EXPECT_NEAR(std::hypot(p.x, p.y), 1.0, 1e-6) << u;
    EXPECT_NEAR(p.z, 0.5, 1e-6) << u;
  }
  // A zero weight sum has no point.
  NurbsSurface zero = bilinear();
  zero.rational = true;
  for (Coord4& q : zero.points) q.w = 0;
  Vec3d p;
  EXPECT_FALSE(nurbs_point(zero, 0.5, 0.5, p));
}

TEST(View3dNurbs, ChangedCopyOfAStoredSurfaceIsTessellatedAnew) {
  // The modeller's change path: read the stored surface back, change a copy,
  // store it in place of the old one. The old tessellation must not follow.
  Structures st;
  StructureId s = st.create();
  st.store(s, bilinear());
  const SurfaceApproximation a{approximation::constant_between_knots, 1, 1};
  const auto& stored = std::get<NurbsSurface>(*st.at(s, 1));
  ASSERT_TRUE(nurbs_tessellation(stored, a, {}).drawable);
  EXPECT_DOUBLE_EQ(nurbs_tessellation(stored, a, {}).points[0].x, 0);

  NurbsSurface changed = stored;
  for (Coord4& p : changed.points) p.x += 10;
  st.set_mode(s, EditMode::replace);
  st.set_pointer(s, 1);
  st.store(s, changed);
  const auto& now = std::get<NurbsSurface>(*st.at(s, 1));
  // With one step per span the grid is the corner control points.
  const NurbsCache& c = nurbs_tessellation(now, a, {});
  ASSERT_EQ(c.points.size(), 4u);
  EXPECT_DOUBLE_EQ(c.points[0].x, 10);
  EXPECT_DOUBLE_EQ(c.points[3].x, 12);
}

TEST(View3dNurbs, InvalidSurfacesAreRefused) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    void (*change)(NurbsSurface&);
  };
  const Case cases[] = {
      {"knot count", [](NurbsSurface& s) { s.u_knots.pop_back(); }},
      {"decreasing knots", [](NurbsSurface& s) { s.v_knots = {0, 1, 0.5f, 1}; }},
      {"empty range", [](NurbsSurface& s) { s.u_knots = {0, 1, 1, 2}; }},
      {"order 1", [](NurbsSurface& s) {
         s.u_order = 1;
         s.u_knots = {0, 1, 2};
       }},
      {"order above the limit", [](NurbsSurface& s) { s.v_order = 11; }},
      {"fewer points than the order", [](NurbsSurface& s) {
         s.cols = 1;
         s.u_knots = {0, 0, 1};
       }},
      {"point array size", [](NurbsSurface& s) { s.points.pop_back(); }},
      {"NaN knot", [](NurbsSurface& s) { s.u_knots[1] = std::numeric_limits<float>::quiet_NaN(); }},
      {"infinite coordinate", [](NurbsSurface& s) { s.points[2].y = std::numeric_limits<float>::infinity(); }},
  };
  for (const Case& c : cases) {
    NurbsSurface s = bilinear();
    c.change(s);
    std::string why;
    EXPECT_FALSE(nurbs_valid(s, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    Vec3d p;
    EXPECT_FALSE(nurbs_point(s, 0.5, 0.5, p)) << c.what;
    EXPECT_FALSE(nurbs_tessellation(s, {}, {}).drawable) << c.what;
  }
  NurbsSurface rational_nan = bilinear();
  rational_nan.rational = true;
  rational_nan.points[0].w = nan;
  EXPECT_FALSE(nurbs_valid(rational_nan));
}

TEST(View3dNurbs, StepsPerKnotSpanFollowTheTolerance) {
  NurbsSurface s = bilinear();
  s.u_knots = {0, 0, 1, 1};
  struct Case {
    double tolerance;
    int cols;  // one knot span: steps + 1 grid columns
  };
  const Case cases[] = {{3, 4}, {2.4, 3}, {2.6, 4}, {0, 2}, {-5, 2}, {1000, 65},
                        {std::numeric_limits<double>::quiet_NaN(), 2}};
  for (const Case& c : cases) {
    SurfaceApproximation a{approximation::constant_between_knots, c.tolerance, 1};
    const NurbsCache& cache = nurbs_tessellation(s, a, {});
    ASSERT_TRUE(cache.drawable);
    EXPECT_EQ(cache.grid_cols, c.cols) << c.tolerance;
    EXPECT_EQ(cache.grid_rows, 2) << c.tolerance;
  }
  // Two spans in u of a cubic: every span gets the steps.
  NurbsSurface two = bezier();
  two.cols = 5;
  two.u_knots = {0, 0, 0, 0, 1, 2, 2, 2, 2};
  for (int r = 0; r < 4; ++r) two.points.insert(two.points.begin() + r * 5 + 4, Coord4{4, float(r), 0, 1});
  ASSERT_TRUE(nurbs_valid(two));
  EXPECT_EQ(nurbs_tessellation(two, {approximation::constant_between_knots, 3, 2}, {}).grid_cols, 7);
  // The grid stays within its point budget.
  NurbsSurface big = bilinear();
  big.cols = big.rows = 400;
  big.u_knots.assign(402, 0);
  big.v_knots.assign(402, 0);
  for (int i = 0; i < 402; ++i) big.u_knots[i] = big.v_knots[i] = static_cast<float>(std::clamp(i - 1, 0, 399));
  big.points.assign(400 * 400, Coord4{0, 0, 0, 1});
  const NurbsCache& cache = nurbs_tessellation(big, {approximation::constant_between_knots, 64, 64}, {});
  EXPECT_LE(static_cast<long>(cache.grid_cols) * cache.grid_rows, nurbs_max_grid_points);
}

TEST(View3dNurbs, ManyCurvesOverALongGridStayWithinTheirBudget) {
  // One span in u, 3000 in v: a thin grid of 2 x 3001 points. A thousand
  // curves of constant u, each sampled at all 3001 grid rows, would be 3
  // million points; they are thinned, evenly, to the budget.
  NurbsSurface s;
  s.u_order = s.v_order = 2;
  s.cols = 2;
  s.rows = 3001;
  s.u_knots = {0, 0, 1, 1};
  s.v_knots.push_back(0);
  for (int i = 0; i <= 3000; ++i) s.v_knots.push_back(static_cast<float>(i));
  s.v_knots.push_back(3000);
  for (int r = 0; r < s.rows; ++r)
    for (int c = 0; c < s.cols; ++c) s.points.push_back({static_cast<float>(c), static_cast<float>(r), 0, 1});
  const NurbsCache& cache = nurbs_tessellation(
      s, {approximation::constant_between_knots, 1, 1},
      {surface_curves::isoparametric, surface_curves::placement_per_span, 1000, 0});
  ASSERT_TRUE(cache.drawable);
  ASSERT_EQ(cache.grid_rows, 3001);
  size_t points = 0;
  for (const auto& c : cache.curves) points += c.size();
  EXPECT_LE(points, static_cast<size_t>(nurbs_max_curve_points));
  // Still a fair number of them, spread over the whole u range (0..1, x = u).
  ASSERT_GE(cache.curves.size(), 300u);
  EXPECT_LT(cache.curves.front().front().x, 0.01);
  EXPECT_GT(cache.curves.back().front().x, 0.99);
}

TEST(View3dNurbs, IsoparametricCurvePlacement) {
  NurbsSurface s = bilinear();  // x = 2u, y = v
  s.u_knots = {0, 0, 2, 2};     // u range 0..2: x = u
  SurfaceApproximation a{approximation::constant_between_knots, 4, 4};
  // Uniform: 3 curves of constant u evenly inside 0..2, 1 of constant v.
  const NurbsCache& uniform =
      nurbs_tessellation(s, a, {surface_curves::isoparametric, surface_curves::placement_uniform, 3, 1});
  ASSERT_EQ(uniform.curves.size(), 4u);
  EXPECT_NEAR(uniform.curves[0].front().x, 0.5, 1e-6);
  EXPECT_NEAR(uniform.curves[1].front().x, 1.0, 1e-6);
  EXPECT_NEAR(uniform.curves[2].back().x, 1.5, 1e-6);
  EXPECT_NEAR(uniform.curves[3].front().y, 0.5, 1e-6);
  EXPECT_EQ(uniform.boundary.size(), 4u);
  // Per knot span: a cubic in u with spans 0..1 and 1..3, one curve in each.
  NurbsSurface two = bezier();
  two.cols = 5;
  two.u_knots = {0, 0, 0, 0, 1, 3, 3, 3, 3};
  for (int r = 0; r < 4; ++r) two.points.insert(two.points.begin() + r * 5 + 4, Coord4{4, float(r), 0, 1});
  const NurbsCache& per_span =
      nurbs_tessellation(two, a, {surface_curves::isoparametric, surface_curves::placement_per_span, 1, 0});
  ASSERT_EQ(per_span.curves.size(), 2u);
  Vec3d at_half, at_two;
  ASSERT_TRUE(nurbs_point(two, 0.5, 0, at_half));
  ASSERT_TRUE(nurbs_point(two, 2.0, 0, at_two));
  EXPECT_NEAR(per_span.curves[0].front().x, at_half.x, 1e-6);
  EXPECT_NEAR(per_span.curves[1].front().x, at_two.x, 1e-6);
}

struct View3dNurbsDrawing : ::testing::Test {
  Structures st;
  Renderer r{st};
  StructureId s = st.create();
  Frame frame{100, 100};
  // Parallel identity view: world x, y in 0..1 are the NPC square.
  NurbsSurface unit_patch() {
    NurbsSurface n = bilinear();
    n.points = {{0.1f, 0.1f, 0.5f, 1}, {0.9f, 0.1f, 0.5f, 1}, {0.1f, 0.9f, 0.5f, 1}, {0.9f, 0.9f, 0.5f, 1}};
    return n;
  }
};

TEST_F(View3dNurbsDrawing, HollowDrawsBoundaryAndCurvesInSurfaceColour) {
  st.store(s, SurfaceColour{{1, 1, 0}});
  st.store(s, SurfaceCharacteristics{surface_curves::isoparametric, surface_curves::placement_uniform, 1, 0});
  st.store(s, unit_patch());
  r.render(s, frame, true);
  const pixel_t yellow = 0xffff00;
  EXPECT_EQ(frame.pixel(10, 50), yellow) << "left boundary";
  // The u curve at x = 0.5 (pixel column 50, or 49 by float rounding).
  EXPECT_TRUE(frame.pixel(50, 30) == yellow || frame.pixel(49, 30) == yellow) << "the u curve";
  EXPECT_EQ(frame.pixel(30, 50), 0u) << "no curve of constant v";
}

TEST_F(View3dNurbsDrawing, InvalidSurfaceIsStoredButDrawsAndPicksNothing) {
  NurbsSurface bad = unit_patch();
  bad.v_knots = {0, 1, 0, 1};
  st.store(s, AddNames{{0}});
  st.store(s, InteriorStyle{interior::solid});
  st.store(s, bad);
  r.render(s, frame, true);
  for (pixel_t p : frame.pixels()) ASSERT_EQ(p, 0u);
  r.set_pick_filter({{0}, {}});
  EXPECT_FALSE(r.pick_last(s, NpcBox{{0.4, 0.4, 0}, {0.6, 0.6, 1}}));
  const auto* back = std::get_if<NurbsSurface>(st.at(s, 3));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->v_knots, (std::vector<float>{0, 1, 0, 1}));
  // The valid patch is filled and picked.
  st.set_mode(s, EditMode::replace);
  st.set_pointer(s, 3);
  st.store(s, unit_patch());
  r.render(s, frame, true);
  EXPECT_EQ(frame.pixel(50, 50), 0xffffffu);
  EXPECT_TRUE(r.pick_last(s, NpcBox{{0.4, 0.4, 0}, {0.6, 0.6, 1}}));
}

}  // namespace
}  // namespace view3d
