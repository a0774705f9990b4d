// Rendering into an in-memory frame: placement, colours, trails, depth, lighting, clipping, dither.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "platform/view3d/renderer.h"
#include "platform/view3d/tests/modeller_network.h"
#include "platform/view3d/transform.h"

namespace view3d {
namespace {

using testing::make_object;
using testing::RootNetwork;
using testing::square;
using testing::modeller_view;

// The default colour mapping is TrueColor 8-8-8: 0xRRGGBB.
constexpr pixel_t black = 0x000000, white = 0xffffff, green = 0x00ff00, yellow = 0xffff00;

int red_of(pixel_t p) { return static_cast<int>((p >> 16) & 255); }
int green_of(pixel_t p) { return static_cast<int>((p >> 8) & 255); }
int blue_of(pixel_t p) { return static_cast<int>(p & 255); }

// Rows of column x that hold the given pixel value.
std::set<int> rows_with(const Frame& f, int x, pixel_t value) {
  std::set<int> rows;
  for (int y = 0; y < f.height(); ++y)
    if (f.pixel(x, y) == value) rows.insert(y);
  return rows;
}

// Leftmost and rightmost column of row y holding the value (-1, -1 if none).
std::pair<int, int> extent(const Frame& f, int y, pixel_t value) {
  int lo = -1, hi = -1;
  for (int x = 0; x < f.width(); ++x)
    if (f.pixel(x, y) == value) {
      if (lo < 0) lo = x;
      hi = x;
    }
  return {lo, hi};
}

bool near_any(const std::set<int>& rows, int want) {
  for (int d = -1; d <= 1; ++d)
    if (rows.count(want + d)) return true;
  return false;
}

// A network of its own with the modeller's view, for tests that build
// several scenes; obj is an empty structure already attached to the root.
struct Scene {
  RootNetwork net;
  Renderer r{net.st};
  StructureId obj = 0;
  Frame frame{500, 500};
  Scene() {
    EXPECT_TRUE(r.set_view(1, modeller_view()));
    obj = net.st.create();
    net.attach(net.root, 1, obj);
  }
  void store(const Element& e) { net.st.store(obj, e); }
  void render() { r.render(net.root, frame, true); }
};

struct View3dRender : ::testing::Test {
  RootNetwork n;
  Renderer r{n.st};
  Frame frame{500, 500};
  void SetUp() override { ASSERT_TRUE(r.set_view(1, modeller_view())); }
  void render(bool clear = true) { r.render(n.root, frame, clear); }
  pixel_t at(int x, int y) const { return frame.pixel(x, y); }
};

TEST_F(View3dRender, FrameSquaresFallOnTheExpectedRows) {
  render();
  // By hand (see the view tests): NPC y 0.0122 / 0.2561 for y = -1 at z = 0 / 1,
  // 0.9878 / 0.7439 for y = +1; pixel row = 500 - 500 y.
  std::set<int> rows = rows_with(frame, 250, green);
  EXPECT_EQ(rows.size(), 4u);
  for (int want : {494, 372, 6, 128}) EXPECT_TRUE(near_any(rows, want)) << "row " << want;
  // The z = 0 edge is the wider one: x from 500 * 0.0122 to 500 * 0.9878,
  // the z = 1 edge from 500 * 0.2561 to 500 * 0.7439.
  auto [lo0, hi0] = extent(frame, *rows.rbegin(), green);
  EXPECT_NEAR(lo0, 6, 1);
  EXPECT_NEAR(hi0, 494, 1);
  int row_z1 = *std::next(rows.begin(), 2);
  auto [lo1, hi1] = extent(frame, row_z1, green);
  EXPECT_NEAR(lo1, 128, 1);
  EXPECT_NEAR(hi1, 372, 1);
  EXPECT_EQ(at(250, 250), black);
}

TEST_F(View3dRender, WideFrameKeepsTheSquareAtTheTopLeft) {
  frame.resize(700, 500);
  render();
  // c = min(width, height) = 500: the same rows, nothing right of x = 500.
  std::set<int> rows = rows_with(frame, 250, green);
  for (int want : {494, 372, 6, 128}) EXPECT_TRUE(near_any(rows, want)) << "row " << want;
  EXPECT_NEAR(extent(frame, *rows.rbegin(), green).second, 494, 1);
}

TEST_F(View3dRender, SurfaceColourReplacedAfterLabelOneTurnsTheObjectYellow) {
  StructureId obj = make_object(n.st, 1, 19, {square(0, 0, 0.5, 0.3)});
  n.attach(n.root, 1, obj);
  render();
  // Hollow: the boundary in the surface colour, nothing inside, no white
  // edge overlay once the colour is replaced.
  const double c = 500;
  auto px = [&](double x, double z) { return static_cast<int>(c * (x / (z + 1) + 1.025) / 2.05); };
  auto py = [&](double y, double z) { return static_cast<int>(c - c * (y / (z + 1) + 1.025) / 2.05); };
  int left = px(-0.3, 0.5), mid_y = py(0, 0.5);
  EXPECT_EQ(at(left, mid_y), white);
  EXPECT_EQ(at(250, 250), black);
  n.st.set_mode(obj, EditMode::replace);
  n.st.set_pointer(obj, 0);
  ASSERT_TRUE(n.st.pointer_to_label(obj, 1, 1));
  n.st.store(obj, SurfaceColour{{1, 1, 0}});
  render();
  EXPECT_EQ(at(left, mid_y), yellow);
  for (int y = 0; y < 500; ++y)
    for (int x = 0; x < 500; ++x) ASSERT_NE(at(x, y), white) << x << "," << y;
}

TEST_F(View3dRender, RenderWithoutClearLeavesTrails) {
  StructureId obj = make_object(n.st, 1, 19, {Polyline{{{0, -0.5f, 0}, {0, 0.5f, 0}}}});
  n.attach(n.root, 1, obj);
  n.st.store(obj, LineColour{{1, 0, 0}});
  n.st.set_pointer(obj, 0);
  n.st.remove_between_labels(obj, 8, 9);
  n.st.store(obj, LineColour{{1, 0, 0}});
  n.st.store(obj, Polyline{{{0, -0.5f, 0}, {0, 0.5f, 0}}});
  render();
  const pixel_t red = 0xff0000;
  EXPECT_EQ(at(250, 250), red);
  // Move the object by replacing its transform after label 2.
  n.st.set_mode(obj, EditMode::replace);
  n.st.set_pointer(obj, 0);
  ASSERT_TRUE(n.st.pointer_to_label(obj, 2, 1));
  n.st.store(obj, LocalTransform{build_transform({0, 0, 0}, {0.5, 0, 0}, 0, 0, 0, {1, 1, 1})});
  int moved_x = static_cast<int>(500 * (0.5 + 1.025) / 2.05);
  render(false);
  EXPECT_EQ(at(250, 250), red) << "old picture kept";
  EXPECT_EQ(at(moved_x, 250), red);
  render(true);
  EXPECT_EQ(at(250, 250), black) << "cleared";
  EXPECT_EQ(at(moved_x, 250), red);
}

TEST_F(View3dRender, NearerSolidFacetWinsWhateverTheOrder) {
  // z = 0 is nearer to the PRP (z = -1) than z = 1.
  for (bool near_first : {true, false}) {
    Scene sc;
    sc.store(InteriorStyle{interior::solid});
    sc.store(EdgeFlag{false});
    const Element nearer[] = {SurfaceColour{{1, 0, 0}}, square(0, 0, 0, 0.4)};
    const Element farther[] = {SurfaceColour{{0, 0, 1}}, square(0.1, 0.1, 1, 0.8)};
    for (const Element& e : near_first ? nearer : farther) sc.store(e);
    for (const Element& e : near_first ? farther : nearer) sc.store(e);
    sc.render();
    const Frame& f = sc.frame;
    EXPECT_EQ(f.pixel(250, 250), 0xff0000u) << (near_first ? "near first" : "far first");
    // Outside the near square the far one shows.
    EXPECT_EQ(f.pixel(250 + 100, 250 - 100), 0x0000ffu) << (near_first ? "near first" : "far first");
  }
}

TEST_F(View3dRender, LinesKeepTraversalOrderButHideBehindSolids) {
  StructureId obj = n.st.create();
  n.st.store(obj, InteriorStyle{interior::solid});
  n.st.store(obj, EdgeFlag{false});
  n.st.store(obj, SurfaceColour{{0, 0, 1}});
  n.st.store(obj, square(0, 0, 0, 0.4));
  // A red line behind the square, then a green one across it in front.
  n.st.store(obj, LineColour{{1, 0, 0}});
  n.st.store(obj, Polyline{{{-1.6f, 0, 1}, {1.6f, 0, 1}}});
  n.st.store(obj, LineColour{{0, 1, 0}});
  n.st.store(obj, Polyline{{{0, -0.8f, -0.5f}, {0, 0.8f, -0.5f}}});
  n.attach(n.root, 1, obj);
  render();
  EXPECT_EQ(at(250, 250), green) << "line in front of the facet";
  EXPECT_EQ(at(235, 250), 0x0000ffu) << "line behind the facet is hidden";
  int beyond = static_cast<int>(500 * (1.2 / 2 + 1.025) / 2.05);
  EXPECT_EQ(at(beyond, 250), 0xff0000u) << "line behind, where no facet covers it";
}

// One lit square facing the viewer at z = 0.5, seen at the frame's centre.
struct LightCase {
  const char* what;
  int reflection_model;
  Colour surface;
  std::vector<Light> lights;  // entries 1, 2, ...
  std::vector<int> on;
  int r, g, b;  // expected channel values at the centre, by hand
};

TEST_F(View3dRender, LightingAtTheCentreOfALitSquare) {
  const Light ambient{LightKind::ambient, {0.2f, 0.4f, 0.6f}, {}, 1, 0};
  // A point light straight in front of the square's centre (towards the PRP),
  // 1 unit away: N.L = 1 at the centre.
  const Light front{LightKind::point, {0.6f, 0.6f, 0.6f}, {0, 0, -0.5}, 1, 0};
  const Light front_attenuated{LightKind::point, {0.8f, 0.8f, 0.8f}, {0, 0, -0.5}, 1, 1};
  // Behind the square: lit as well (both sides), and R = V there.
  const Light behind{LightKind::point, {0.4f, 0.4f, 0.4f}, {0, 0, 1.5}, 1, 0};
  const LightCase cases[] = {
      {"unlit", reflection::none, {1, 0.5f, 0.25f}, {ambient, front}, {1, 2}, 255, 128, 64},
      {"ambient only", reflection::ambient, {1, 1, 1}, {ambient, front}, {1, 2}, 51, 102, 153},
      // 0.2 * od + 0.6 * od * 1
      {"ambient and diffuse", reflection::diffuse, {1, 0.5f, 0.25f}, {Light{LightKind::ambient, {0.2f, 0.2f, 0.2f}, {}, 1, 0}, front},
       {1, 2}, 204, 102, 51},
      // 0.8 / (1 + 1 * 1) * od
      {"attenuated", reflection::diffuse, {1, 0.5f, 0.5f}, {front_attenuated}, {1}, 102, 51, 51},
      // 0.4 * (od + 0.5 * 1^20)
      {"specular from behind", reflection::specular, {0.5f, 0, 0}, {behind}, {1}, 102, 51, 51},
      {"light on without entry adds nothing", reflection::diffuse, {1, 1, 1}, {ambient}, {1, 7}, 51, 102, 153},
      {"no light on", reflection::diffuse, {1, 1, 1}, {ambient, front}, {}, 0, 0, 0},
  };
  for (const LightCase& c : cases) {
    Scene sc;
    for (size_t i = 0; i < c.lights.size(); ++i) sc.r.set_light(static_cast<int>(i) + 1, c.lights[i]);
    sc.store(InteriorStyle{interior::solid});
    sc.store(ReflectionModel{c.reflection_model});
    sc.store(SurfaceInterpolation{interpolation::none});
    sc.store(LightState{c.on, {}});
    sc.store(EdgeFlag{false});
    sc.store(SurfaceColour{c.surface});
    sc.store(square(0, 0, 0.5, 0.3));
    sc.render();
    const Frame& f = sc.frame;
    pixel_t p = f.pixel(250, 250);
    EXPECT_EQ(red_of(p), c.r) << c.what;
    EXPECT_EQ(green_of(p), c.g) << c.what;
    EXPECT_EQ(blue_of(p), c.b) << c.what;
  }
}

TEST_F(View3dRender, GouraudShadingVariesAcrossAQuadMesh) {
  // A 2x2 quad mesh whose left normals face the light and right normals are
  // perpendicular to it: the colour falls from left to right.
  r.set_light(1, Light{LightKind::point, {1, 1, 1}, {0, 0, -100}, 1, 0});
  StructureId obj = n.st.create();
  n.st.store(obj, InteriorStyle{interior::solid});
  n.st.store(obj, ReflectionModel{reflection::diffuse});
  n.st.store(obj, SurfaceInterpolation{interpolation::colour});
  n.st.store(obj, LightState{{1}, {}});
  n.st.store(obj, EdgeFlag{false});
  QuadMesh q{2, 2, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}},
             {{0, 0, -1}, {1, 0, 0}, {0, 0, -1}, {1, 0, 0}}};
  n.st.store(obj, q);
  n.attach(n.root, 1, obj);
  render();
  int left = red_of(at(140, 250)), mid = red_of(at(250, 250)), right = red_of(at(360, 250));
  EXPECT_GT(left, mid);
  EXPECT_GT(mid, right);
  EXPECT_GT(left, 200);
  EXPECT_LT(right, 60);
  EXPECT_NEAR(mid, 128, 8);  // half way between 1 and 0
  // Flat: one colour for the quad, from its mean normal (1, 0, -1) / sqrt(2):
  // N.L = 0.707 for the light far in front.
  n.st.set_mode(obj, EditMode::replace);
  n.st.set_pointer(obj, 3);
  n.st.store(obj, SurfaceInterpolation{interpolation::none});
  render();
  EXPECT_NEAR(red_of(at(140, 250)), 180, 2);
  EXPECT_NEAR(red_of(at(360, 250)), 180, 2);
}

TEST_F(View3dRender, EdgesInEdgeColourOnlyWhenTheFlagIsOn) {
  for (bool on : {true, false}) {
    Scene sc;
    sc.store(InteriorStyle{interior::solid});
    sc.store(EdgeFlag{on});
    sc.store(SurfaceColour{{0, 0, 1}});
    sc.store(square(0, 0, 0, 0.4));
    sc.render();
    const Frame& f = sc.frame;
    int left = static_cast<int>(500 * (-0.4 + 1.025) / 2.05);
    bool white_edge = false;
    for (int x = left - 1; x <= left + 1; ++x) white_edge = white_edge || f.pixel(x, 250) == white;
    EXPECT_EQ(white_edge, on);
    EXPECT_EQ(f.pixel(250, 250), 0x0000ffu);
  }
}

TEST_F(View3dRender, NonFiniteVerticesAndPointsBehindTheEyeAreSkipped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  StructureId obj = n.st.create();
  n.st.store(obj, LineColour{{1, 0, 0}});
  // The segments touching the NaN point are left out, the others drawn.
  n.st.store(obj, Polyline{{{-0.5f, 0, 0}, {0, 0, 0}, {nan, 0, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0}}});
  n.st.store(obj, Markers{{{inf, 0, 0}, {0, -0.5f, 0}}});
  n.st.store(obj, InteriorStyle{interior::solid});
  n.st.store(obj, EdgeFlag{false});
  n.st.store(obj, square(0, 0, nan, 0.2));
  QuadMesh q{2, 2, {{-1, -1, 0}, {1, -1, 0}, {nan, 1, 0}, {1, 1, 0}}, {}};
  n.st.store(obj, q);
  // From in front of the eye (z = 0) to far behind it (z = -3): only the
  // visible part is drawn, nothing is divided by w <= 0.
  n.st.store(obj, Polyline{{{0.3f, -0.3f, 0}, {0.3f, -0.3f, -3}}});
  n.attach(n.root, 1, obj);
  render();
  const pixel_t red = 0xff0000;
  EXPECT_EQ(at(200, 250), red) << "segment before the NaN";
  int y_half = static_cast<int>(500 - 500 * (0.5 + 1.025) / 2.05);
  EXPECT_EQ(at(300, y_half), red) << "segment after the NaN";
  EXPECT_NE(at(250, 200), red) << "segment into the NaN point";
  EXPECT_EQ(at(250, 250), red) << "the start of the drawn segment";
  // Only the finite marker: an asterisk 3 pixels high around row 500 - 500 * 0.525 / 2.05.
  std::set<int> marker_rows = rows_with(frame, 250, white);
  EXPECT_EQ(marker_rows.size(), 3u);
  EXPECT_TRUE(near_any(marker_rows, 372));
}

TEST_F(View3dRender, DitherOnAFiveLevelPseudoColorCube) {
  // A 5x5x5 colour cube at base pixel 3, multipliers 25, 5, 1.
  r.set_colour_mapping(0, testing::colour_cube(3));
  StructureId obj = n.st.create();
  n.st.store(obj, InteriorStyle{interior::solid});
  n.st.store(obj, EdgeFlag{false});
  n.st.store(obj, SurfaceColour{{0.6f, 0.5f, 0}});
  n.st.store(obj, square(0, 0, 0, 0.5));
  n.attach(n.root, 1, obj);
  render();
  EXPECT_EQ(at(499, 250), 3u) << "black background is the base pixel";
  // Red 0.6 * 4 = 2.4 lies between cube levels 2 and 3: every aligned 4x4
  // block must hold both, averaging 2.4 to within the dither's 1/16 steps.
  // Green 0.5 * 4 = 2 is exact and must not be dithered.
  long sum = 0, count = 0;
  for (int by = 200; by < 300; by += 4)
    for (int bx = 200; bx < 300; bx += 4) {
      int threes = 0;
      for (int y = by; y < by + 4; ++y)
        for (int x = bx; x < bx + 4; ++x) {
          long v = static_cast<long>(at(x, y)) - 3;
          ASSERT_GE(v, 0);
          int red = static_cast<int>(v / 25), grn = static_cast<int>(v / 5 % 5), blu = static_cast<int>(v % 5);
          ASSERT_TRUE(red == 2 || red == 3) << x << "," << y;
          ASSERT_EQ(grn, 2);
          ASSERT_EQ(blu, 0);
          threes += red == 3;
          sum += red;
          ++count;
        }
      EXPECT_GE(threes, 6);
      EXPECT_LE(threes, 7);
    }
  EXPECT_NEAR(static_cast<double>(sum) / count, 2.4, 1.0 / 16);
}

TEST_F(View3dRender, DestroyedStructureDrawsNothingAndCyclesEnd) {
  StructureId obj = make_object(n.st, 1, 19, {square(0, 0, 0.5, 0.3)});
  n.attach(n.root, 1, obj);
  n.st.destroy(obj);
  render();
  EXPECT_EQ(at(250, 250), black);
  // A structure that executes itself: traversal stops at the depth limit.
  StructureId loop = n.st.create();
  n.st.store(loop, LineColour{{1, 0, 0}});
  n.st.store(loop, Polyline{{{0, -0.5f, 0}, {0, 0.5f, 0}}});
  n.st.store(loop, ExecuteStructure{loop});
  n.attach(n.root, 2, loop);
  render();
  EXPECT_EQ(at(250, 250), 0xff0000u);
}

}  // namespace
}  // namespace view3d
