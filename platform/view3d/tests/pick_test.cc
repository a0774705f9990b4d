// Picking ("pick one", last hit): the hit volume, traversal order, the filter and the pick paths.
#include <gtest/gtest.h>

#include "platform/view3d/renderer.h"
#include "platform/view3d/tests/modeller_network.h"

namespace view3d {
namespace {

using testing::make_object;
using testing::RootNetwork;
using testing::square;

// The modeller's view by hand: NPC x = (x / (z + 1) + 1.025) / 2.05, the same for y.
double npc(double v, double z) { return (v / (z + 1) + 1.025) / 2.05; }

// The modeller's hit volume for a press at NPC (cx, cy): the cursor is its
// upper right corner, `a` wide and high, all depths.
NpcBox press(double cx, double cy, double a = 0.02) { return NpcBox{{cx - a, cy - a, 0}, {cx, cy, 1}}; }

struct View3dPick : ::testing::Test {
  RootNetwork n;
  Renderer r{n.st};
  void SetUp() override {
    View v;
    ASSERT_EQ(view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, v.orientation), ViewError::none);
    ASSERT_EQ(view_mapping(modeller_mapping_parameters(), v.mapping), ViewError::none);
    r.set_view(1, v);
    r.set_pick_filter(PickFilter{{0}, {}});
  }
  // Adds a top-level object (number, type) with one marker at p; returns its structure.
  StructureId marker_object(long number, long type, Coord3 p) {
    StructureId s = make_object(n.st, number, type, {Markers{{p}}});
    n.attach(n.root, number, s);
    return s;
  }
  std::optional<PickPath> pick(const NpcBox& box) const { return r.pick_last(n.root, box); }
};

TEST_F(View3dPick, HitVolumeExtendsBelowAndLeftOfTheCursor) {
  marker_object(1, 1, {0, 0, 0});  // at NPC (0.5, 0.5)
  struct Case {
    const char* what;
    double cx, cy;
    bool hit;
  };
  const Case cases[] = {
      {"cursor just above right", 0.51, 0.51, true},
      {"cursor on the far corner: boundary counts", 0.52, 0.52, true},
      {"cursor exactly on the point", 0.5, 0.5, true},
      {"cursor below left of the point", 0.49, 0.49, false},
      {"cursor too far right", 0.525, 0.5, false},
      {"cursor too far up", 0.5, 0.5201, false},
  };
  for (const Case& c : cases) EXPECT_EQ(pick(press(c.cx, c.cy)).has_value(), c.hit) << c.what;
}

TEST_F(View3dPick, PathOfAFrameSquare) {
  // The y = -1 square's z = 0 edge runs at NPC y 0.0122 (element 6 of the root).
  auto path = pick(press(0.5, npc(-1, 0) + 0.01));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 6, 0}}));
  // The y = +1 square is element 7.
  path = pick(press(0.5, npc(1, 0) + 0.01));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 7, 0}}));
  EXPECT_FALSE(pick(press(0.5, 0.5)));
}

TEST_F(View3dPick, PathOfATopLevelObjectAndTheLastHitWins) {
  StructureId first = make_object(n.st, 1, 19, {square(0, 0, 0.5, 0.3)});
  StructureId second = make_object(n.st, 2, 12, {square(0.2, 0, 0.5, 0.3)});
  n.attach(n.root, 1, first);
  n.attach(n.root, 2, second);
  // Inside both (hollow, but areas are picked by their triangles): the later one.
  auto path = pick(press(0.51, 0.51));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 21, 0}, {second, 10, 2}}));
  // Inside the first only.
  path = pick(press(npc(-0.25, 0.5), 0.51));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 19, 0}, {first, 10, 1}}));
  // Swap the order: the first object now comes last and wins.
  n.st.set_pointer(n.root, 0);
  n.st.pointer_to_label(n.root, 101);
  long p = n.st.pointer(n.root);
  n.st.remove(n.root, p, p + 1);
  n.attach(n.root, 1, first);
  path = pick(press(0.51, 0.51));
  ASSERT_TRUE(path);
  EXPECT_EQ(path->back().structure, first);
}

TEST_F(View3dPick, AttachedChildBeatsItsParent) {
  StructureId parent = make_object(n.st, 1, 12, {square(0, 0, 0.5, 0.3)});
  StructureId child = make_object(n.st, 2, 1, {square(0, 0, 0.6, 0.1)});
  n.attach(n.root, 1, parent);
  n.attach(parent, 2, child);
  auto path = pick(press(0.51, 0.51));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 19, 0}, {parent, 13, 1}, {child, 10, 2}}));
  // Outside the child but inside the parent.
  path = pick(press(npc(0.25, 0.5), 0.51));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 19, 0}, {parent, 10, 1}}));
}

TEST_F(View3dPick, PickMarkerInsideAnObject) {
  StructureId obj = make_object(n.st, 4, 19, {square(0, 0, 0.5, 0.6)});
  n.attach(n.root, 4, obj);
  // The pick marker structure: pick id -1, green, a small mesh around a corner.
  StructureId markers = n.st.create();
  n.st.store(markers, PickId{-1});
  n.st.store(markers, SurfaceColour{{0, 1, 0}});
  const float c = 0.6f, d = 0.1f;
  n.st.store(markers, QuadMesh{2, 2, {{c - d, c - d, 0.5f}, {c + d, c - d, 0.5f}, {c - d, c + d, 0.5f}, {c + d, c + d, 0.5f}}, {}});
  // It hangs between labels 14 and 15 of the object.
  n.st.set_mode(obj, EditMode::insert);
  n.st.set_pointer(obj, 0);
  ASSERT_TRUE(n.st.pointer_to_label(obj, 14));
  n.st.store(obj, ExecuteStructure{markers});
  // The marker comes before the object's own geometry, which covers it: a
  // press there hits the object's area last ...
  double mx = npc(0.6, 0.5) + 0.01;
  auto path = pick(press(mx, mx));
  ASSERT_TRUE(path);
  EXPECT_EQ(path->back().structure, obj);
  // ... unless the filter lets only the marker through: the modeller's point
  // pick looks at the pick id of the last step.
  n.st.set_pointer(markers, 0);
  n.st.store(markers, AddNames{{7}});
  r.set_pick_filter(PickFilter{{7}, {}});
  path = pick(press(mx, mx));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, (PickPath{{n.root, 19, 0}, {obj, 8, 4}, {markers, 4, -1}}));
}

TEST_F(View3dPick, FilterInclusionAndExclusion) {
  marker_object(1, 1, {0, 0, 0});   // names {0, 1}
  marker_object(2, 12, {0, 0, 0});  // names {0, 12}
  struct Case {
    const char* what;
    PickFilter filter;
    long id;  // pick id of the last step, 0 for no hit
  };
  const Case cases[] = {
      {"any object: the later", {{0}, {}}, 2},
      {"spheres only", {{1}, {}}, 1},
      {"blocks excluded", {{0}, {12}}, 1},
      {"everything excluded", {{0}, {0}}, 0},
      {"empty inclusion picks nothing", {{}, {}}, 0},
      {"a name nobody carries", {{99}, {}}, 0},
  };
  for (const Case& c : cases) {
    r.set_pick_filter(c.filter);
    auto path = pick(press(0.51, 0.51));
    EXPECT_EQ(path ? path->back().pick_id : 0, c.id) << c.what;
  }
}

TEST_F(View3dPick, OnlyDepthsInsideTheNpcCubeCanBeHit) {
  // NPC z 0 is the back plane (z = -0.8), 1 the front plane (z = 40).
  struct Case {
    double z;
    bool hit;
  };
  const Case cases[] = {{0, true}, {39, true}, {-0.7, true}, {-0.9, false}, {60, false}};
  for (const Case& c : cases) {
    RootNetwork net;
    Renderer rr(net.st);
    rr.set_view(1, *r.view(1));
    rr.set_pick_filter(PickFilter{{0}, {}});
    StructureId s = make_object(net.st, 1, 1, {Markers{{{0, 0, static_cast<float>(c.z)}}}});
    net.attach(net.root, 1, s);
    EXPECT_EQ(rr.pick_last(net.root, press(0.51, 0.51)).has_value(), c.hit) << "z = " << c.z;
  }
}

TEST_F(View3dPick, SegmentsArePickedWhereTheyCrossTheBoxNotOnlyAtTheirEnds) {
  StructureId s = make_object(n.st, 1, 19, {Polyline{{{-0.9f, 0.9f, 0}, {0.9f, -0.9f, 0}}}});
  n.attach(n.root, 1, s);
  // The diagonal passes through NPC (0.5, 0.5); its ends are far outside the box.
  EXPECT_TRUE(pick(press(0.51, 0.51)));
  // Beside the diagonal.
  EXPECT_FALSE(pick(press(0.6, 0.6)));
}

}  // namespace
}  // namespace view3d
