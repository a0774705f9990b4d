// Drawing on several threads: the same scenes rendered in bands and on one thread give the
// same frames, pixel for pixel, for a TrueColor and a PseudoColor colour mapping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/view3d/renderer.h"
#include "platform/view3d/transform.h"
#include "tests/support/memory_bound.h"

namespace view3d {
namespace {

struct Visual {
  const char* name;
  ColourMapping mapping;
};

Visual true_colour() { return {"TrueColor", ColourMapping{}}; }
Visual pseudo_colour() {
  // A 5x9x5 colour cube from pixel 16 with ordered dither, as a depth-8 default map.
  ColourMapping m;
  m.base_pixel = 16;
  m.red_max = 4, m.red_mult = 45;
  m.green_max = 8, m.green_mult = 5;
  m.blue_max = 4, m.blue_mult = 1;
  m.dither = true;
  return {"PseudoColor", m};
}

// A grid of n x n points on a sphere of radius r around c, with normals.
QuadMesh sphere_mesh(int n, Coord3 c, float r) {
  QuadMesh q;
  q.cols = q.rows = n;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      double th = M_PI * i / (n - 1), ph = 2 * M_PI * j / (n - 1);
      Coord3 d{float(std::sin(th) * std::cos(ph)), float(std::cos(th)), float(std::sin(th) * std::sin(ph))};
      q.points.push_back({c.x + r * d.x, c.y + r * d.y, c.z + r * d.z});
      q.normals.push_back(d);
    }
  return q;
}

// A scene that reaches every band: overlapping solid meshes, wire triangles, fill areas and
// face sets, markers (some with glyphs far larger than their points' box), lines across the
// whole frame and through the eye plane, a face through the eye plane, a line with a point
// that is not a number, a NURBS surface executed several times, an attached structure, and
// one structure with very many lines.
struct Scene {
  Structures st;
  StructureId root = 0;
  Renderer renderer{st};

  Scene(bool solid, const Visual& visual) {
    renderer.set_colour_mapping(0, visual.mapping);
    root = st.create();
    st.store(root, ViewIndex{1});
    st.store(root, EdgeFlag{true});
    st.store(root, LineColour{{0, 1, 0}});
    st.store(root, Polyline{{{-1, -1, 0}, {1, 1, 0.5f}, {1, -1, 0}, {-1, 1, 0.2f}}});
    st.store(root, Polyline{{{0, 0, -3}, {0.2f, 0.3f, 2}}});  // through the eye plane
    if (solid) {
      st.store(root, InteriorStyle{interior::solid});
      st.store(root, ReflectionModel{reflection::specular});
      st.store(root, SurfaceInterpolation{interpolation::colour});
      st.store(root, LightState{{1, 2}, {}});
      renderer.set_light(1, Light{LightKind::ambient, {0.2f, 0.2f, 0.2f}, {}, 1, 0});
      renderer.set_light(2, Light{LightKind::point, {1, 1, 1}, {0, 2, -2}, 1, 0});
    }
    NurbsSurface patch;
    patch.u_order = patch.v_order = 2;
    patch.u_knots = patch.v_knots = {0, 0, 1, 1};
    patch.cols = patch.rows = 2;
    patch.points = {{-0.5f, -0.5f, 0.3f, 1}, {0.5f, -0.5f, 0.3f, 1}, {-0.5f, 0.5f, 0.6f, 1}, {0.5f, 0.5f, 0.6f, 1}};
    StructureId surface = st.create();
    st.store(surface, SurfaceCharacteristics{surface_curves::isoparametric, surface_curves::placement_uniform, 3, 3});
    st.store(surface, SurfaceApproximation{approximation::constant_between_knots, 4, 4});
    st.store(surface, SurfaceColour{{0.2f, 0.6f, 1}});
    st.store(surface, patch);
    for (int i = 0; i < 70; ++i) {  // enough pieces of work for the bands
      StructureId s = st.create();
      st.store(s, SurfaceColour{{1.0f - i / 70.0f, 0.5f, i / 70.0f}});
      st.store(s, LocalTransform{build_transform({0, 0, 0}, {-0.8 + 0.023 * i, 0.9 - 0.026 * i, 0.3 + 0.006 * i},
                                                 0.1 * i, 0.2, 0, {1, 1, 1})});
      st.store(s, sphere_mesh(9, {0, 0, 0}, 0.15f));
      st.store(s, LineColour{{1, 1, 0}});
      st.store(s, Polyline{{{-0.2f, 0, 0}, {0.2f, 0.1f, 0}, {0, 0.2f, 0.1f}, {-0.2f, 0, 0}}});
      st.store(s, MarkerType{i % 5 + 1});
      st.store(s, MarkerScale{3});
      st.store(s, Markers{{{0, 0.2f, 0}, {0.1f, -0.2f, 0}}});
      if (i % 10 == 0) st.store(s, ExecuteStructure{surface});
      // Areas given by contours and by faces, and glyphs much larger than their points'
      // box, lying across the band edges.
      if (i % 3 == 0)
        st.store(s, FillAreaSet{{{{-0.1f, -0.05f, 0}, {0.1f, -0.05f, 0}, {0.1f, 0.06f, 0.05f}, {-0.1f, 0.06f, 0}},
                                 {{0.12f, 0.3f, 0}, {0.2f, 0.32f, 0}, {0.15f, 0.45f, 0}}}});
      if (i % 3 == 1)
        st.store(s, FaceSet{{{-0.1f, -0.1f, 0}, {0.1f, -0.1f, 0}, {0.1f, 0.1f, 0.1f}, {-0.1f, 0.1f, 0}, {0, 0.2f, 0}},
                            {{0, 0, -1}, {0, 0, -1}, {0, 0.3f, -1}, {0, 0, -1}, {0, 0, -1}},
                            {{0, 1, 2, 3}, {3, 2, 4}}});
      if (i % 7 == 0) {
        st.store(s, MarkerScale{30 + i});
        st.store(s, Markers{{{0, 0, 0}, {0.01f, 0, 0}, {0, 0.01f, 0}, {0.01f, 0.01f, 0}}});
      }
      st.store(root, ExecuteStructure{s});
    }
    // A face through the eye plane, and a line with a point that is not a number.
    st.store(root, FaceSet{{{-0.6f, -0.2f, -3}, {0.6f, -0.1f, -3}, {0.3f, 0.4f, 2}}, {}, {{0, 1, 2}}});
    st.store(root,
             Polyline{{{-0.7f, 0.7f, 0.1f}, {-0.5f, 0.6f, 0.1f}, {NAN, 0, 0}, {0.5f, 0.6f, 0.2f}, {0.7f, 0.7f, 0}}});
    StructureId many = st.create();
    Polyline zigzag;
    for (int k = 0; k < 300000; ++k)
      zigzag.points.push_back({float(-0.9 + 1.8 * (k % 1000) / 1000.0), float(k % 2 ? 0.3 : -0.3), 0.5f});
    st.store(many, LineColour{{1, 0, 1}});
    st.store(many, std::move(zigzag));
    st.store(root, ExecuteStructure{many});
    st.store(root, LineColour{{1, 1, 1}});
    st.store(root, Polyline{{{-1, 0.95f, 0}, {1, -0.95f, 0}}});
    View v;
    view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, v.orientation);
    view_mapping(modeller_mapping_parameters(), v.mapping);
    renderer.set_view(1, v);
  }

  Frame draw(int threads, int width, int height, bool clear) {
    renderer.set_threads(threads);
    Frame f(width, height, 7);
    renderer.render(root, f, clear);
    return f;
  }
};

struct Case {
  bool solid;
  bool clear;
  int width, height;
};

std::string label(const Case& c) {
  return std::string(c.solid ? "solid" : "hollow") + (c.clear ? "_cleared_" : "_over_") +
         std::to_string(c.width) + "x" + std::to_string(c.height);
}

// The pixels in which two frames of one size differ.
long differing(const Frame& a, const Frame& b) {
  long n = 0;
  for (size_t i = 0; i < a.pixels().size(); ++i) n += a.pixels()[i] != b.pixels()[i];
  return n;
}

TEST(View3dBands, EveryThreadCountDrawsThePictureOfOneThread) {
  const Case cases[] = {{false, true, 500, 500}, {true, true, 500, 500}, {true, false, 203, 157},
                        {false, true, 640, 17}, {true, true, 333, 800}};
  for (const Visual& visual : {true_colour(), pseudo_colour()})
    for (const Case& c : cases) {
      Scene scene(c.solid, visual);
      const Frame one = scene.draw(1, c.width, c.height, c.clear);
      for (int threads : {2, 3, 8, 15}) {
        const Frame many = scene.draw(threads, c.width, c.height, c.clear);
        EXPECT_EQ(differing(one, many), 0) << visual.name << " " << label(c) << " with " << threads << " threads";
      }
      // The scene draws something in many rows (the comparison is not of empty frames).
      long drawn = 0;
      for (pixel_t p : one.pixels()) drawn += p != one.pixels()[0];
      EXPECT_GT(drawn, static_cast<long>(one.pixels().size()) / 20) << visual.name << " " << label(c);
    }
}

// What the renderer keeps from frame to frame (the bands balanced by the work the last frame
// met on its rows, the threads its size asks for) changes no picture: frames after frames of another size, of a changed
// network and of another thread count are those of one thread.
TEST(View3dBands, FramesAfterOtherFramesDrawThePictureOfOneThread) {
  Scene scene(true, true_colour());
  struct Step {
    int threads, width, height;
    bool grow;  // a structure more on the right before this frame
  } steps[] = {{4, 500, 500, false}, {4, 500, 500, false}, {15, 333, 800, false}, {15, 333, 800, true},
               {2, 640, 100, false}, {8, 500, 500, true}, {0, 500, 500, false}};
  float x = 0.5f;
  for (const Step& step : steps) {
    if (step.grow) {
      StructureId s = scene.st.create();
      scene.st.store(s, SurfaceColour{{0.9f, 0.1f, 0.1f}});
      scene.st.store(s, sphere_mesh(15, {x, -0.6f, 0.4f}, 0.3f));
      scene.st.store(scene.root, ExecuteStructure{s});
      x -= 0.4f;
    }
    const Frame many = scene.draw(step.threads, step.width, step.height, true);
    const Frame one = scene.draw(1, step.width, step.height, true);
    EXPECT_EQ(differing(one, many), 0) << step.threads << " threads, " << step.width << "x" << step.height;
  }
}

// Where the threads cannot all be started (no address space left for their stacks) or their
// statistics cannot be held, the picture is drawn on one thread: the same picture, no abort.
TEST(View3dBands, NoRoomForThreadsDrawsThePictureOfOneThread) {
  if (!velmo::test::kBoundFailsAllocations) GTEST_SKIP() << "the address-space bound makes no allocation fail here";
  for (bool solid : {true, false}) {
    Scene scene(solid, true_colour());
    const Frame one = scene.draw(1, 500, 500, true);
    // No room for one stack; room for a few of the fifteen; room for the stacks but hardly
    // for anything else.
    for (int threads : {2, 15})
    for (rlim_t headroom : {rlim_t(4), rlim_t(40), rlim_t(130)}) {
      scene.renderer.set_threads(threads);
      Frame many(500, 500, 7);
      many.depth().assign(many.pixels().size(), 0);
      {
        velmo::test::AddressSpaceBound bound(headroom * velmo::test::kMegabyte);
        ASSERT_TRUE(bound.ok());
        scene.renderer.render(scene.root, many, true);
      }
      EXPECT_EQ(differing(one, many), 0) << (solid ? "solid" : "hollow") << ", " << threads << " threads, " << headroom << " MB";
    }
  }
}

}  // namespace
}  // namespace view3d
