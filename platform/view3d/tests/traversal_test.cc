// Traversal state: inheritance into executed structures, nothing leaking back, transforms,
// view indices, interior styles, face sets and marker glyphs.
#include <gtest/gtest.h>

#include <limits>
#include <numbers>

#include "platform/view3d/renderer.h"
#include "platform/view3d/transform.h"

namespace view3d {
namespace {

constexpr pixel_t red = 0xff0000, green = 0x00ff00, blue = 0x0000ff, white = 0xffffff;

// A 100x100 frame seen through the identity view: world x, y in 0..1 are
// the frame (row 0 at y = 1), z in 0..1 the depth.
struct View3dTraversal : ::testing::Test {
  // r and root are built from st, and members are initialised in declaration order, so st has to
  // come first.
  Structures st;
  Renderer r{st};
  StructureId root = st.create();
  Frame frame{100, 100};
  void render() { r.render(root, frame, true); }
  pixel_t at(int x, int y) const { return frame.pixel(x, y); }
  // A horizontal line across the frame at height y.
  static Polyline across(float y) { return Polyline{{{0.02f, y, 0.5f}, {0.98f, y, 0.5f}}}; }
  // Rows count downwards from y = 1. Heights such as 0.505 hit the middle of a pixel row: 100 -
  // 50.5 = 49.5 is cut to row 49, so small rounding errors do not change the row.
  static int row(float y) { return static_cast<int>(100 - 100 * y); }
};

TEST_F(View3dTraversal, ChildInheritsStateAndNothingLeaksBack) {
  StructureId child = st.create();
  st.store(child, Polyline{across(0.505f)});   // drawn in the inherited colour
  st.store(child, LineColour{{0, 0, 1}});
  st.store(child, Polyline{across(0.305f)});
  // Storing this after the child was filled makes no difference: what counts is that traversal
  // meets it before the execute.
  st.store(root, LineColour{{1, 0, 0}});
  st.store(root, ExecuteStructure{child});
  st.store(root, Polyline{across(0.105f)});    // back in the parent: red again
  render();
  EXPECT_EQ(at(50, row(0.505f)), red);
  EXPECT_EQ(at(50, row(0.305f)), blue);
  EXPECT_EQ(at(50, row(0.105f)), red);
}

TEST_F(View3dTraversal, TransformsComposeDownTheNetworkAndResetOnReturn) {
  // Parent local: shift by 0.2 in x. Child local: shift by 0.1 in y. The
  // child's marker at (0.3, 0.3) lands at (0.5, 0.4); the parent's own
  // marker after the execute keeps only the parent's shift.
  StructureId child = st.create();
  st.store(child, LocalTransform{build_transform({0, 0, 0}, {0, 0.1, 0}, 0, 0, 0, {1, 1, 1})});
  st.store(child, MarkerType{marker::dot});
  st.store(child, MarkerColour{{0, 1, 0}});
  st.store(child, Markers{{{0.305f, 0.305f, 0.5f}}});
  st.store(root, LocalTransform{build_transform({0, 0, 0}, {0.2, 0, 0}, 0, 0, 0, {1, 1, 1})});
  st.store(root, ExecuteStructure{child});
  st.store(root, MarkerType{marker::dot});
  st.store(root, Markers{{{0.105f, 0.705f, 0.5f}}});
  render();
  // (0.305, 0.305) plus 0.1 in y and 0.2 in x is (0.505, 0.405), which is column 50 and row 59.
  // Two shifts give the same point in either order; the next test covers the order.
  EXPECT_EQ(at(50, 59), green);
  EXPECT_EQ(at(30, 29), white) << "the parent's marker: its own shift only, its own colour";
}

TEST_F(View3dTraversal, LocalTransformCompositions) {
  // S shifts x by 0.2; T turns a quarter about (0.5, 0.5): (x, y) -> (1 - y, x).
  const Matrix4 shift = build_transform({0, 0, 0}, {0.2, 0, 0}, 0, 0, 0, {1, 1, 1});
  // Turning (0.105, 0.405) about (0.5, 0.5): the offset (-0.395, -0.095) becomes (0.095, -0.395),
  // which gives (0.595, 0.105), column 59 and row 89.
  const Matrix4 turn = build_transform({0.5, 0.5, 0}, {0, 0, 0}, 0, 0, std::numbers::pi / 2, {1, 1, 1});
  struct Case {
    const char* what;
    int compose;
    int x, y;  // where (0.105, 0.405) lands, by hand
  };
  const Case cases[] = {
      {"replace: T alone gives (0.595, 0.105)", composition::replace, 59, 89},
      {"pre: T * S, S first, gives (0.595, 0.305)", composition::pre_concatenate, 59, 69},
      {"post: S * T, T first, gives (0.795, 0.105)", composition::post_concatenate, 79, 89},
  };
  for (const Case& c : cases) {
    Structures s2;
    Renderer r2(s2);
    StructureId top = s2.create();
    s2.store(top, LocalTransform{shift});
    // S is already the local transform when T arrives, so compose decides whether T replaces it,
    // acts after it or acts before it. The three results fall on different pixels, so a mixed-up
    // order shows.
    s2.store(top, LocalTransform{turn, c.compose});
    s2.store(top, MarkerType{marker::dot});
    s2.store(top, Markers{{{0.105f, 0.405f, 0.5f}}});
    Frame f(100, 100);
    r2.render(top, f, true);
    EXPECT_EQ(f.pixel(c.x, c.y), white) << c.what;
  }
}

TEST_F(View3dTraversal, UnsetViewIndexDrawsThroughTheIdentityView) {
  st.store(root, ViewIndex{5});
  st.store(root, Polyline{across(0.505f)});
  render();
  EXPECT_EQ(at(50, row(0.505f)), white);
  // Entry 0 cannot be replaced.
  EXPECT_FALSE(r.set_view(0, View{}));
}

TEST_F(View3dTraversal, InteriorStyles) {
  struct Case {
    int style;
    bool centre, boundary;
  };
  const Case cases[] = {
      {interior::hollow, false, true}, {interior::solid, true, true}, {interior::hatch, false, true},
      {interior::empty, false, false}, {interior::pattern, false, false},
  };
  for (const Case& c : cases) {
    Structures s2;
    Renderer r2(s2);
    StructureId top = s2.create();
    s2.store(top, InteriorStyle{c.style});
    s2.store(top, SurfaceColour{{0, 0, 1}});
    // The square covers 0.205 to 0.805, so pixel (50, 50) lies well inside and (20, 50) on its
    // left edge. Of the two, hatch colours just the edge and pattern neither.
    s2.store(top, FillAreaSet{{{{0.205f, 0.205f, 0.5f}, {0.805f, 0.205f, 0.5f}, {0.805f, 0.805f, 0.5f}, {0.205f, 0.805f, 0.5f}}}});
    Frame f(100, 100);
    r2.render(top, f, true);
    EXPECT_EQ(f.pixel(50, 50) == blue, c.centre) << "style " << c.style;
    EXPECT_EQ(f.pixel(20, 50) == blue, c.boundary) << "style " << c.style;
  }
  EXPECT_FALSE(interior_style_supported(interior::pattern));
  EXPECT_TRUE(interior_style_supported(interior::solid));
}

TEST_F(View3dTraversal, FaceSetSkipsFacesWithBadIndices) {
  FaceSet fs;
  fs.vertices = {{0.105f, 0.105f, 0.5f}, {0.905f, 0.105f, 0.5f}, {0.905f, 0.905f, 0.5f}, {0.105f, 0.905f, 0.5f}};
  // There are four vertices, 0 to 3, so the last two faces name vertices that do not exist. The
  // first two split the square along the diagonal from lower left to upper right.
  fs.faces = {{0, 1, 2}, {0, 2, 3}, {0, 3, 99}, {-1, 0, 1}};
  st.store(root, InteriorStyle{interior::solid});
  st.store(root, SurfaceColour{{0, 1, 0}});
  st.store(root, fs);
  render();
  EXPECT_EQ(at(70, 70), green) << "first face (lower right)";
  EXPECT_EQ(at(30, 30), green) << "second face (upper left)";
  // Picked by its triangles.
  r.set_pick_filter({{0}, {}});
  // Names reach only elements traversed after AddNames, so it has to go in at position 1. That
  // pushes the face set from 3 to 4, the position expected in the path.
  st.set_pointer(root, 0);
  st.store(root, AddNames{{0}});
  auto path = r.pick_last(root, NpcBox{{0.5, 0.5, 0}, {0.52, 0.52, 1}});
  ASSERT_TRUE(path);
  EXPECT_EQ(path->back().element, 4);
}

TEST_F(View3dTraversal, MarkerGlyphsAreScaleTimesThreePixels) {
  struct Case {
    int type;
    // Offsets in on must have the marker colour, those in off the background 0. The dot stays one
    // pixel even at scale 3, the circle is open in the middle, and (5, 0) checks that a glyph
    // stops at 4.
    std::vector<std::pair<int, int>> on, off;  // offsets from the centre pixel
  };
  // Scale 3: glyphs 9 pixels across, reaching 4 pixels from the centre.
  const Case cases[] = {
      {marker::dot, {{0, 0}}, {{1, 0}, {0, 1}}},
      {marker::cross, {{0, 0}, {4, 0}, {-4, 0}, {0, 4}, {0, -4}}, {{1, 1}, {5, 0}, {4, 4}}},
      {marker::x_cross, {{0, 0}, {4, 4}, {-4, 4}, {4, -4}}, {{4, 0}, {0, 4}, {5, 5}}},
      {marker::asterisk, {{0, 0}, {4, 0}, {0, -4}, {4, 4}, {-4, -4}}, {{4, 2}, {5, 0}}},
      {marker::circle, {{4, 0}, {-4, 0}, {0, 4}, {0, -4}}, {{0, 0}, {2, 0}, {5, 0}}},
  };
  for (const Case& c : cases) {
    Structures s2;
    Renderer r2(s2);
    StructureId top = s2.create();
    s2.store(top, MarkerType{c.type});
    s2.store(top, MarkerScale{3.0});
    s2.store(top, MarkerColour{{1, 1, 0}});
    s2.store(top, Markers{{{0.505f, 0.505f, 0.5f}}});  // centre pixel (50, 49)
    Frame f(100, 100);
    r2.render(top, f, true);
    for (auto [dx, dy] : c.on) EXPECT_EQ(f.pixel(50 + dx, 49 + dy), 0xffff00u) << "type " << c.type << " at " << dx << "," << dy;
    for (auto [dx, dy] : c.off) EXPECT_EQ(f.pixel(50 + dx, 49 + dy), 0u) << "type " << c.type << " at " << dx << "," << dy;
  }
}

TEST_F(View3dTraversal, DeletedLightAddsNothing) {
  r.set_light(1, Light{LightKind::ambient, {1, 1, 1}, {}, 1, 0});
  st.store(root, InteriorStyle{interior::solid});
  st.store(root, ReflectionModel{reflection::ambient});
  st.store(root, LightState{{1}, {}});
  st.store(root, SurfaceColour{{0, 0, 1}});
  st.store(root, FillAreaSet{{{{0.2f, 0.2f, 0.5f}, {0.8f, 0.2f, 0.5f}, {0.8f, 0.8f, 0.5f}}}});
  render();
  // White ambient light on a blue surface gives blue. Pixel (70, 60) is at about (0.7, 0.4),
  // inside the triangle.
  EXPECT_EQ(at(70, 60), blue);
  r.delete_light(1);
  EXPECT_EQ(r.light(1), nullptr);
  // The light state still names light 1, but a deleted light adds nothing and the face turns
  // black. The old blue is gone too, so this render does not build on the previous picture.
  render();
  EXPECT_EQ(at(70, 60), 0u);
  // Switched off by a later light state: nothing either.
  r.set_light(1, Light{LightKind::ambient, {1, 1, 1}, {}, 1, 0});
  // Position 3 is the light state that switches light 1 on. The new one goes in at 4, behind it
  // and before the fill area, so the later state wins. Light 1 exists again, so the darkness comes
  // from the state alone.
  st.set_pointer(root, 3);
  st.store(root, LightState{{}, {1}});
  render();
  EXPECT_EQ(at(70, 60), 0u);
}

TEST_F(View3dTraversal, HostileGeometryNeitherCrashesNorDrawsGarbage) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const float big = 1e30f;
  Matrix4 nan_matrix;
  nan_matrix.m[0][0] = nan;
  const Matrix4 transforms[] = {
      Matrix4::identity(),
      build_transform({0, 0, 0}, {0, 0, 0}, 0, 0, 0, {0, 0, 0}),     // everything onto one point
      build_transform({0, 0, 0}, {0, 0, 0}, 0, 0, 0, {1e30, 1e30, 1}),  // far outside
      build_transform({0, 0, 0}, {0, 0, 0}, 0, 0, 0, {-1, -1, -1}),
      nan_matrix,
  };
  // Order matters for the last two: the scale of 1e300 applies to the marker after it, giving a
  // size in pixels that no int could hold. The face set covers an index past the end, no indices
  // and a single one.
  const Element geometry[] = {
      Polyline{{{-big, -big, 0.5f}, {big, big, 0.5f}, {inf, 0, 0}, {0.5f, 0.5f, nan}}},
      Markers{{{big, big, 0.5f}, {nan, 0, 0}}},
      FillAreaSet{{{{0, 0, 0}, {big, 0, 0}, {0, big, 0}}, {}, {{1, 1, 1}}}},
      FillAreaSet{{{{big, big, 0.5f}, {2 * big, big, 0.5f}, {big, 2 * big, 0.5f}}}},  // far right
      FaceSet{{{0, 0, 0}, {1, 0, 0}}, {{0, 0, 1}}, {{0, 1, 5}, {}, {0}}},
      QuadMesh{3, 2, {{0, 0, 0}}, {}},  // too few points
      QuadMesh{2, 2, {{0, 0, 0}, {big, 0, 0}, {0, big, 0}, {big, big, 0}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}},
      MarkerScale{1e300},
      Markers{{{0.5f, 0.5f, 0.5f}}},
  };
  for (int style : {interior::hollow, interior::solid}) {
    for (const Matrix4& m : transforms) {
      Structures s2;
      Renderer r2(s2);
      r2.set_light(1, Light{LightKind::point, {1, 1, 1}, {nan, 0, 0}, 1, 0});
      // Matches the name added below, so that pick_last has to test the geometry instead of
      // filtering it out.
      r2.set_pick_filter({{0}, {}});
      StructureId top = s2.create();
      s2.store(top, AddNames{{0}});
      s2.store(top, InteriorStyle{style});
      s2.store(top, ReflectionModel{reflection::specular});
      s2.store(top, SurfaceInterpolation{interpolation::colour});
      s2.store(top, LightState{{1}, {}});
      s2.store(top, LocalTransform{m});
      for (const Element& e : geometry) s2.store(top, e);
      Frame f(64, 64);
      r2.render(top, f, true);
      // No element sets a colour, so a value other than background 0 or default white would mean
      // that a bad number had turned into a colour.
      for (pixel_t p : f.pixels()) ASSERT_TRUE(p == 0 || p == white) << "stray pixel value " << p;
      // The box is the whole NPC cube and the result is not checked; the call just has to return
      // for these inputs.
      r2.pick_last(top, NpcBox{{0, 0, 0}, {1, 1, 1}});
    }
  }
}

}  // namespace
}  // namespace view3d
