// The root network, object structures, echo, shading, light markers, camera path and the scene seam, without X.
#include <gtest/gtest.h>

#include <cmath>

#include "modeller/scene/records.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"
#include "modeller/view/lights.h"
#include "modeller/view/objects.h"
#include "modeller/view/tests/view_fixture.h"
#include "modeller/view/view.h"

using namespace viewtest;
using Kinds = std::vector<std::string>;

namespace {

// White, yellow, red and green are the values that the second test finds in normal_color,
// echo_color, schnitt_color and pick_color, so later tests compare against these constants.
constexpr view3d::Colour kWhite{1, 1, 1}, kYellow{1, 1, 0}, kRed{1, 0, 0}, kGreen{0, 1, 0};

view3d::Structures& st() { return structure_store(); }

// ---------------------------------------------------------------------------
// Root network

TEST_F(ViewTest, RootHoldsItsSeventeenElementsInOrder) {
  // Fatal on purpose: the reads below address elements by position, counted from 1, and would mean
  // nothing if the count were off.
  ASSERT_EQ(st().size(root_struct), 17);
  // Both ends of the range are inclusive, so 1 to 17 covers the whole root. Later tests rely on
  // this order; shading, for example, inserts its elements directly behind the transform at
  // position 12.
  EXPECT_EQ(kinds(root_struct, 1, 17),
            (Kinds{"view index", "edge flag", "add names", "pick id", "line colour", "polyline", "polyline",
                   "label", "line colour", "execute", "label", "local transform", "execute", "execute",
                   "execute", "line width", "line type"}));
  EXPECT_EQ(element<view3d::ViewIndex>(root_struct, 1).index, 1);
  EXPECT_TRUE(element<view3d::EdgeFlag>(root_struct, 2).on);
  EXPECT_EQ(element<view3d::AddNames>(root_struct, 3).names, std::vector<long>{0});
  EXPECT_EQ(element<view3d::PickId>(root_struct, 4).id, 0);
  EXPECT_EQ(element<view3d::LineColour>(root_struct, 5).colour, kGreen);
  EXPECT_EQ(element<view3d::Polyline>(root_struct, 6).points,
            (std::vector<view3d::Coord3>{{-1, -1, 0}, {1, -1, 0}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, 0}}));
  EXPECT_EQ(element<view3d::Polyline>(root_struct, 7).points,
            (std::vector<view3d::Coord3>{{-1, 1, 0}, {1, 1, 0}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, 0}}));
  // Label 1 marks the place in front of the camera structure and label 2 the place in front of the
  // world transform. Object labels start at 101, so the two ranges stay apart in the root.
  EXPECT_EQ(element<view3d::Label>(root_struct, 8).value, 1);
  EXPECT_EQ(element<view3d::LineColour>(root_struct, 9).colour, kGreen);
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, 10).structure, kamera_struct);
  EXPECT_EQ(element<view3d::Label>(root_struct, 11).value, 2);
  EXPECT_EQ(element<view3d::LocalTransform>(root_struct, 12).matrix, view3d::Matrix4::identity());
  EXPECT_EQ(element<view3d::LocalTransform>(root_struct, 12).compose, view3d::composition::replace);
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, 13).structure, light_struct);
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, 14).structure, strahler_struct);
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, 15).structure, lichtpoly_struct);
  EXPECT_EQ(element<view3d::LineWidth>(root_struct, 16).scale, 1.0);
  EXPECT_EQ(element<view3d::LineType>(root_struct, 17).type, 1);
}

// The four sub-structures begin with nothing but their own label, while pick_struct begins empty.
// The label numbers differ, so a structure created with the wrong label shows up under its
// expected number in the failure message.
TEST_F(ViewTest, SubStructuresStartWithTheirLabelsAndTheColoursAreSet) {
  struct Case {
    unsigned long s;
    long label;
  } cases[] = {{kamera_struct, 17}, {light_struct, 10}, {strahler_struct, 16}, {lichtpoly_struct, 18}};
  for (const Case& c : cases) {
    ASSERT_EQ(st().size(c.s), 1) << c.label;
    EXPECT_EQ(element<view3d::Label>(c.s, 1).value, c.label);
  }
  EXPECT_EQ(st().size(pick_struct), 0);
  EXPECT_EQ(normal_color, kWhite);
  EXPECT_EQ(echo_color, kYellow);
  EXPECT_EQ(schnitt_color, kRed);
  EXPECT_EQ(pick_color, kGreen);
  // Name 0 is the one that the root adds at its third element and that object structures carry
  // too, which is what lets this inclusion filter match them.
  EXPECT_EQ(renderer->pick_filter().inclusion, std::vector<long>{0});
  ASSERT_NE(renderer->view(1), nullptr);
}

TEST_F(ViewTest, FixedViewPutsTheFrameSquaresAtTheExpectedRows) {
  // Perspective towards (0, 0, -1) onto z = 0, window ±1.025: the square at
  // y = -1 lies at NPC y 0.0122 (z = 0) and 0.2561 (z = 1), rows 494 and 372
  // of a 500 × 500 picture; the square at y = +1 at rows 6 and 128.
  redraw(1);
  view3d::Frame& f = view_frame();
  ASSERT_EQ(f.width(), 500);
  // The squares' horizontal edges cross the middle of the picture, so 21 columns around x = 250
  // are enough to find them. The side edges stay outside this strip: x = -1 at z = 1 lies near
  // column 128.
  auto row_lit = [&](int y) {
    for (int x = 240; x <= 260; ++x)
      if (f.pixel(x, y) != 0) return true;
    return false;
  };
  // One row of slack on either side absorbs rounding in the projection and the line drawing: NPC y
  // 0.0122 is row 493.9, for instance.
  auto near_row_lit = [&](int y) { return row_lit(y - 1) || row_lit(y) || row_lit(y + 1); };
  for (int y : {494, 372, 6, 128}) EXPECT_TRUE(near_row_lit(y)) << "row " << y;
  // Rows 250 and 300 lie between the far edges at 128 and 372, where the fixed frame draws nothing
  // in these columns. This shows that row_lit does not simply answer true.
  EXPECT_FALSE(row_lit(250));
  EXPECT_FALSE(row_lit(300));
}

// ---------------------------------------------------------------------------
// Object structures

TEST_F(ViewTest, SphereStructureFollowsTheObjectLayoutAndHangsInTheRoot) {
  // Checks the layout from both ends. The first nine elements have fixed positions, but the wire
  // mesh behind label 8 varies in length, so the surface and the closing label are addressed from
  // the last element backwards.
  grobjekt* g = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(g, 0, g->nr);
  const unsigned long s = g->structure;
  EXPECT_EQ(kinds(s, 1, 9), (Kinds{"add names", "pick id", "label", "surface colour", "label", "local transform",
                                   "label", "label", "label"}));
  // The first name is the general one used by the default pick filter, the second is the object's
  // type number, which allows a pick to be limited to one type.
  EXPECT_EQ(element<view3d::AddNames>(s, 1).names, (std::vector<long>{0, 1}));
  EXPECT_EQ(element<view3d::PickId>(s, 2).id, static_cast<long>(g->nr));
  EXPECT_EQ(element<view3d::Label>(s, 3).value, 1);
  EXPECT_EQ(element<view3d::SurfaceColour>(s, 4).colour, kWhite);
  // The transform follows label 2 at position 6; other tests read it there directly, so an element
  // inserted further up would break them as well.
  EXPECT_EQ(element<view3d::Label>(s, 5).value, 2);
  EXPECT_EQ(element<view3d::LocalTransform>(s, 6).matrix, view3d::Matrix4::identity());
  EXPECT_EQ(element<view3d::Label>(s, 7).value, 14);
  EXPECT_EQ(element<view3d::Label>(s, 8).value, 15);
  EXPECT_EQ(element<view3d::Label>(s, 9).value, 8);
  const long n = st().size(s);
  EXPECT_EQ(element<view3d::Label>(s, n).value, 9);
  const auto& q = element<view3d::QuadMesh>(s, n - 1);
  EXPECT_EQ(q.cols, 5);
  EXPECT_EQ(q.rows, 5);
  // A mesh of 5 by 5 needs 25 points, and as many normals because they are given per point.
  EXPECT_EQ(q.points.size(), 25u);
  EXPECT_EQ(q.normals.size(), 25u);
  // Root: label number + 100, then the execution of the object's structure.
  const long r = st().size(root_struct);
  // The offset of 100 keeps object numbers clear of the layout labels: object 1 becomes label 101
  // and cannot be mistaken for label 1.
  EXPECT_EQ(element<view3d::Label>(root_struct, r - 1).value, static_cast<long>(g->nr + 100));
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, r).structure, s);
}

// Builds one object of each listed type through the common create_object and checks what they
// share: the type in the name set, the geometry label at position 9 and label 9 as the last
// element. Cylinders end in markers because their axis points follow the mesh.
TEST_F(ViewTest, EveryTypeGetsItsGeometryBetweenItsLabels) {
  struct Case {
    int type;
    long geometry_label;
    std::string last_kind;  // the element right before label 9
  } cases[] = {
      {TYP_POLYGON, 8, "fill area set"}, {TYP_SPHERE, 8, "quad mesh"}, {TYP_BLOCK, 8, "face set"},
      {TYP_ELIPSOID, 8, "quad mesh"},    {TYP_TORUS, 8, "quad mesh"},  {TYP_ZYLINDER, 8, "markers"},
      {TYP_YBUFFER, 8, "quad mesh"},     {TYP_NURBS, 12, "nurbs surface"}, {TYP_BEZIER, 13, "nurbs surface"},
  };
  // Twelve heights match the 3 by 4 grid passed to the TYP_YBUFFER object below.
  std::vector<float> heights(12, 0.0f);
  for (const Case& c : cases) {
    grobjekt* g = add_object(c.type);
    vector corners[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    std::vector<vect4d_struct> pts(9, vect4d_struct{0, 0, 0, 1});
    // Lays the nine control points out as a flat 3 by 3 grid with weight 1; i = 5 gives (2, 1, 0,
    // 1).
    for (int i = 0; i < 9; ++i) pts[i] = {float(i % 3), float(i / 3), 0, 1};
    // The leading 6 is the number of knots that follow, not a knot. Three points of order 3 need 3
    // + 3 = 6.
    float knots[] = {6, 0, 0, 0, 1, 1, 1};
    vector net[4][4];
    switch (c.type) {
      case TYP_POLYGON: g->as_polygon()->init(1, corners[0], corners[1], corners[2], corners[3]); break;
      case TYP_SPHERE: g->as_sphere()->init(0.2f, 0, 0, {}); break;
      case TYP_BLOCK: g->as_block()->init(corners[0], corners[1], corners[2], corners[3], corners[4], corners[5], corners[6], corners[7]); break;
      case TYP_ELIPSOID: g->as_elipsoid()->init({}, {0.2f, 0.3f, 0.4f}, {}); break;
      case TYP_TORUS: g->as_torus()->init({}, 0.3f, 0.1f, {}); break;
      case TYP_ZYLINDER: g->as_zylinder()->init({0.2f, -0.2f, -0.2f}, {0, 0.5f, 0}, 0.2f, 0.1f, 0); break;
      case TYP_YBUFFER: g->as_ybuffer()->init({0.1f, 0.1f, 0.1f}, {2, 0.1f, 0.1f}, {2, 0.1f, 2}, {0.1f, 0.1f, 2}, 3, 4, heights.data()); break;
      case TYP_NURBS: g->as_nurbs()->init(3, 3, 4, 4, 3, 3, pts.data(), knots, knots); break;
      case TYP_BEZIER: g->as_bezier()->init(6, 6, net); break;
    }
    // Passing 0 as the parent hangs the object in the root. The type has to be initialised before
    // this call, since the geometry is built from its data. A failure is fatal because the
    // structure is read next.
    ASSERT_TRUE(create_object(g, 0, g->nr)) << c.type;
    const unsigned long s = g->structure;
    EXPECT_EQ(element<view3d::AddNames>(s, 1).names, (std::vector<long>{0, c.type}));
    EXPECT_EQ(element<view3d::Label>(s, 9).value, c.geometry_label) << c.type;
    const long n = st().size(s);
    EXPECT_EQ(element<view3d::Label>(s, n).value, 9) << c.type;
    EXPECT_EQ(kinds(s, n - 1, n - 1), Kinds{c.last_kind}) << c.type;
  }
}

TEST_F(ViewTest, CylinderCarriesItsAxisMarkersBehindLabel11) {
  grobjekt* g = add_object(TYP_ZYLINDER);
  g->as_zylinder()->init({0.2f, -0.2f, -0.2f}, {0, 0.5f, 0}, 0.2f, 0.1f, 0);
  create_zylinder(g, 0, g->nr);
  const unsigned long s = g->structure;
  // label_position gives 0 when the label is absent, so this must be checked before positions are
  // computed from it.
  const long l11 = label_position(s, 11);
  ASSERT_GT(l11, 0);
  // The range takes in one neighbour on each side: the mesh before label 11 and the closing label
  // behind the markers, so an extra or missing element in the axis block is noticed.
  EXPECT_EQ(kinds(s, l11 - 1, l11 + 5),
            (Kinds{"quad mesh", "label", "marker type", "marker scale", "marker colour", "markers", "label"}));
  EXPECT_EQ(element<view3d::MarkerType>(s, l11 + 1).type, view3d::marker::cross);
  EXPECT_EQ(element<view3d::MarkerScale>(s, l11 + 2).scale, 4.0);
  EXPECT_EQ(element<view3d::MarkerColour>(s, l11 + 3).colour, kYellow);
  // The first two init arguments are both end positions. Had the second been taken as a direction,
  // the second marker would sit at (0.2, 0.3, -0.2) instead of (0, 0.5, 0).
  EXPECT_EQ(element<view3d::Markers>(s, l11 + 4).points,
            (std::vector<view3d::Coord3>{{0.2f, -0.2f, -0.2f}, {0, 0.5f, 0}}));
}

TEST_F(ViewTest, BezierIsAnOrderFourSurfaceWithCountsMinusOne) {
  grobjekt* g = add_object(TYP_BEZIER);
  vector net[4][4];
  // Each net point encodes its own indices, x = r and z = c, so a transposed copy is visible in
  // the result.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) net[c][r] = {float(r), 0, float(c)};
  g->as_bezier()->init(6, 6, net);
  create_bezier(g, 0, g->nr);
  const long l13 = label_position(g->structure, 13);
  const auto& ch = element<view3d::SurfaceCharacteristics>(g->structure, l13 + 1);
  EXPECT_EQ(ch.type, view3d::surface_curves::isoparametric);
  EXPECT_EQ(ch.placement, view3d::surface_curves::placement_uniform);
  // The record holds 6 in each direction and the surface gets 6 - 1 = 5. The NURBS test below
  // expects its counts to pass through unreduced.
  EXPECT_EQ(ch.u_count, 5);
  EXPECT_EQ(ch.v_count, 5);
  const auto& n = element<view3d::NurbsSurface>(g->structure, l13 + 3);
  // A Bezier net has no weights of its own, so the surface is not rational and the fourth
  // coordinate checked below is 1.
  EXPECT_FALSE(n.rational);
  EXPECT_EQ(n.u_order, 4);
  // Four points of order 4 need eight knots. Four zeros followed by four ones make the B-spline a
  // single Bezier segment.
  EXPECT_EQ(n.u_knots, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
  ASSERT_EQ(n.points.size(), 16u);
  // Net element [c][r] is column r of row c.
  EXPECT_EQ(n.points[1 * 4 + 2], (view3d::Coord4{2, 0, 1, 1}));
}

TEST_F(ViewTest, NurbsKnotsAreCopiedWithoutTheirCount) {
  grobjekt* g = add_object(TYP_NURBS);
  // A weight other than 1 shows that the fourth coordinate is carried over and that the surface is
  // marked rational.
  std::vector<vect4d_struct> pts(4, vect4d_struct{1, 2, 3, 1.2f});
  // The first entry of each array is its count and must not reach the surface. The arrays differ
  // in length, as do the counts 10 and 7 below, so an exchange of u and v would be caught.
  float uk[] = {4, 0, 0, 1, 1};
  float vk[] = {5, 0, 0, 0.5f, 1, 1};
  g->as_nurbs()->init(2, 2, 10, 7, 2, 2, pts.data(), uk, vk);
  create_nurbs(g, 0, g->nr);
  const long l12 = label_position(g->structure, 12);
  const auto& ch = element<view3d::SurfaceCharacteristics>(g->structure, l12 + 1);
  EXPECT_EQ(ch.placement, view3d::surface_curves::placement_per_span);
  EXPECT_EQ(ch.u_count, 10);
  EXPECT_EQ(ch.v_count, 7);
  const auto& ap = element<view3d::SurfaceApproximation>(g->structure, l12 + 2);
  // The same 10 that serves as the u count also appears as the u tolerance.
  EXPECT_EQ(ap.u_tolerance, 10.0);
  const auto& n = element<view3d::NurbsSurface>(g->structure, l12 + 3);
  EXPECT_TRUE(n.rational);
  EXPECT_EQ(n.u_knots, (std::vector<float>{0, 0, 1, 1}));
  EXPECT_EQ(n.v_knots, (std::vector<float>{0, 0, 0.5f, 1, 1}));
  EXPECT_EQ(n.cols, 2);
  EXPECT_EQ(n.rows, 2);
  EXPECT_EQ(n.points[3], (view3d::Coord4{1, 2, 3, 1.2f}));
}

TEST_F(ViewTest, AttachedObjectHangsInItsParentAndTheParentGetsItsColourBack) {
  // Cut mode 'S' gives the parent the red cut colour as its resting colour, which sets it apart
  // from the white of an ordinary object in the checks below.
  grobjekt* parent = add_sphere({0, 0, 0}, 0.2f, 0, 'S');
  create_sphere(parent, 0, parent->nr);
  EXPECT_EQ(shown_colour(parent), kRed);  // cut mode not 'N'
  replace_after_label(parent->structure, 1, view3d::SurfaceColour{kYellow});  // picked
  // Creating the child has two effects on the parent: label and execution are appended at its end,
  // and its surface colour returns from the echo yellow to the one its cut mode asks for, here red
  // and not white.
  grobjekt* child = add_sphere({1, 0, 0}, 0.1f, parent->nr);
  create_sphere(child, parent->nr, child->nr);
  const long n = st().size(parent->structure);
  EXPECT_EQ(element<view3d::Label>(parent->structure, n - 1).value, static_cast<long>(child->nr + 100));
  EXPECT_EQ(element<view3d::ExecuteStructure>(parent->structure, n).structure, child->structure);
  EXPECT_EQ(shown_colour(parent), kRed);
  // The child must hang in its parent alone. A second entry in the root would draw it twice, once
  // without the parent's transform.
  EXPECT_EQ(label_position(root_struct, static_cast<long>(child->nr + 100)), 0);
}

TEST_F(ViewTest, ChangeRedrawsOnlyTheGeometryAndLeavesNoOldTriangle) {
  Patchweite = 0.05f;
  // The leading 1 makes a polygon of four corners; the 0 further down makes a triangle whose
  // fourth corner is not used, hence the three contour points expected there.
  grobjekt* g = add_polygon(1, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  create_polygon(g, 0, g->nr);
  const long before = st().size(g->structure);
  // Moves the object away from the identity so that a rebuild which resets the transform would be
  // noticed.
  set_structure_transform(g->structure, 2.0f, {}, {1, 0, 0}, {});
  // A copy, not a reference: the structure is edited before the comparison, and a reference into
  // it would at best compare the matrix with itself.
  view3d::Matrix4 moved = element<view3d::LocalTransform>(g->structure, 6).matrix;
  g->as_polygon()->init(0, {0, 0, 0}, {0.1f, 0, 0}, {0, 0.1f, 0}, {0, 0, 0});
  aendere_polygon(g);
  const long after = st().size(g->structure);
  EXPECT_LT(after, before);  // a far smaller triangle has fewer leaves
  EXPECT_EQ(element<view3d::Label>(g->structure, 9).value, 8);
  EXPECT_EQ(element<view3d::Label>(g->structure, after).value, 9);
  EXPECT_EQ(element<view3d::FillAreaSet>(g->structure, after - 1).contours[0].size(), 3u);
  // The wire mesh lies between label 8 at position 9 and the fill area set just before the last
  // element. Other element kinds in between, such as marker attributes, give a null pointer and
  // are skipped.
  for (long i = 10; i < after - 1; ++i) {
    const auto* p = std::get_if<view3d::Polyline>(st().at(g->structure, i));
    if (!p) continue;
    // The old square reached x = 1 and the new triangle ends at 0.1, so one leftover outline is
    // enough to fail here.
    for (const view3d::Coord3& c : p->points) EXPECT_LE(c.x, 0.1f + 1e-6f);
  }
  EXPECT_EQ(element<view3d::LocalTransform>(g->structure, 6).matrix, moved);
}

TEST_F(ViewTest, WireMeshLeavesRespectThePatchSpacingAndCoverThePolygon) {
  Patchweite = 0.25f;  // leaves of at most 0.0625
  grobjekt* g = add_polygon(1, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  create_polygon(g, 0, g->nr);
  const unsigned long s = g->structure;
  double total = 0;
  int leaves = 0;
  for (long i = 10; i <= st().size(s); ++i) {
    const auto* p = std::get_if<view3d::Polyline>(st().at(s, i));
    if (!p) continue;
    ++leaves;
    // A leaf is a closed triangle, stored as three corners with the first repeated. The area
    // computation below relies on points 0 to 2 being the distinct ones.
    ASSERT_EQ(p->points.size(), 4u);
    EXPECT_EQ(p->points.front(), p->points.back());
    EXPECT_EQ(kinds(s, i - 3, i - 1), (Kinds{"marker type", "marker scale", "marker colour"}));
    EXPECT_EQ(element<view3d::MarkerType>(s, i - 3).type, view3d::marker::circle);
    EXPECT_EQ(element<view3d::MarkerScale>(s, i - 2).scale, 3.0);
    EXPECT_EQ(element<view3d::MarkerColour>(s, i - 1).colour, kYellow);
    view3d::Vec3d a = view3d::to_vec(p->points[0]), b = view3d::to_vec(p->points[1]), c = view3d::to_vec(p->points[2]);
    // Half the length of the cross product of two edges is the triangle's area. The limit is the
    // patch spacing squared, 0.25 * 0.25 = 0.0625.
    double area = 0.5 * view3d::length(view3d::cross(b - a, c - a));
    EXPECT_LE(area, 0.0625 + 1e-6);
    total += area;
  }
  // An area of 2 in pieces of at most 0.0625 needs at least 2 / 0.0625 = 32 leaves.
  EXPECT_GE(leaves, 32);
  // Each side of the square is tessellated once: the leaves cover it twice.
  EXPECT_NEAR(total, 2.0, 1e-4);
}

TEST_F(ViewTest, PatchSpacingAcceptsOnlyFinitePositiveValues) {
  EXPECT_TRUE(set_patchweite(0.05f));
  EXPECT_EQ(Patchweite, 0.05f);
  // Zero, negative, NaN and infinite spacings are refused, and the last good value of 0.05 has to
  // survive each refusal.
  for (float bad : {0.0f, -1.0f, std::nanf(""), INFINITY, -INFINITY}) {
    EXPECT_FALSE(set_patchweite(bad)) << bad;
    EXPECT_EQ(Patchweite, 0.05f);
  }
}

TEST_F(ViewTest, PrintNurbsListsTheSurfaceElements) {
  grobjekt* g = add_object(TYP_NURBS);
  std::vector<vect4d_struct> pts(4);
  // The x values 0, 0.25, 0.5 and 0.75 are distinct while y and z stay 0, so the numbers in the
  // expected text can be told to be the x coordinates in storage order.
  for (int i = 0; i < 4; ++i) pts[i] = {0.25f * i, 0, 0, 1};
  float knots[] = {4, 0, 0, 1, 1};
  g->as_nurbs()->init(2, 2, 1, 1, 2, 2, pts.data(), knots, knots);
  create_nurbs(g, 0, g->nr);
  const long n = st().size(g->structure);
  // Capturing starts after the surface is created, so that output from the creation cannot mix
  // with the listing.
  testing::internal::CaptureStderr();
  print_nurbs(g);
  std::string out = testing::internal::GetCapturedStderr();
  std::string expected;
  // One line is expected per element, whatever its kind. The surface itself, three places behind
  // label 12, adds its size and x values. That part ends in a blank without a newline, so the next
  // element's line continues on it.
  for (long i = 1; i <= n; ++i) {
    expected += "Drucke Nurbs Elemente\n";
    if (i == label_position(g->structure, 12) + 3) expected += "Nurb gefunden!\nx: 2 y: 2\n0.00 0.25 0.50 0.75 ";
  }
  EXPECT_EQ(out, expected);
}

// ---------------------------------------------------------------------------
// Echo and display colours

TEST_F(ViewTest, EchoUnEchoAndUnEchoAll) {
  grobjekt* a = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(a, 0, a->nr);
  grobjekt* b = add_sphere({1, 0, 0}, 0.2f, 0, 's');
  create_sphere(b, 0, b->nr);
  // A pick path leads from the root down to the object that was hit; the echo colours the
  // structure in its last entry.
  view3d::PickPath path{{root_struct, 18, 0}, {a->structure, 20, static_cast<long>(a->nr)}};
  echo(path);
  EXPECT_EQ(shown_colour(a), kYellow);
  // The second argument selects the colour, not the object's cut mode: 0 gives red even though
  // this object's resting colour is white, and 1 gives white.
  un_echo(a, 0);
  EXPECT_EQ(shown_colour(a), kRed);
  un_echo(a, 1);
  EXPECT_EQ(shown_colour(a), kWhite);

  unsigned long redraws = view_redraw_count();
  // Without an object there is nothing to recolour, yet the view is still redrawn once.
  un_echo(nullptr, 1);
  EXPECT_EQ(view_redraw_count(), redraws + 1);

  replace_after_label(a->structure, 1, view3d::SurfaceColour{kYellow});
  replace_after_label(b->structure, 1, view3d::SurfaceColour{kYellow});
  // un_echo_all walks the same list that holds this cursor, so it has to put the cursor back where
  // the caller left it.
  grobjekt* cursor = oliste.getfirst();
  redraws = view_redraw_count();
  un_echo_all();
  EXPECT_EQ(view_redraw_count(), redraws + 2);  // one redraw per object
  // Here the cut mode does decide: a returns to white, while b, created with 's', returns to red.
  EXPECT_EQ(shown_colour(a), kWhite);
  EXPECT_EQ(shown_colour(b), kRed);
  EXPECT_EQ(oliste.getaktuell(), cursor);
}

// ---------------------------------------------------------------------------
// Shading

TEST_F(ViewTest, ShadingOnInsertsFiveElementsBehindTheWorldTransformOnce) {
  grobjekt* a = add_sphere({0, 0, 0}, 0.2f);
  // Three different components, none equal to the outline white, show that shading takes the
  // object's own colour and keeps the channels in order.
  a->red = 0.5f;
  a->green = 0.25f;
  a->blue = 0.125f;
  create_sphere(a, 0, a->nr);
  const long plain = st().size(root_struct);
  lichton = 1;
  create_lichtquellen();
  ASSERT_EQ(st().size(root_struct), plain + 5);
  // The five new elements push the execution of the light structure from position 13 to 18. They
  // must stand before the executions, because attributes affect what is drawn after them.
  EXPECT_EQ(kinds(root_struct, 11, 18),
            (Kinds{"label", "local transform", "interior style", "reflection model", "surface interpolation",
                   "facet culling", "light state", "execute"}));
  EXPECT_EQ(element<view3d::InteriorStyle>(root_struct, 13).style, view3d::interior::solid);
  EXPECT_EQ(element<view3d::ReflectionModel>(root_struct, 14).model, view3d::reflection::specular);
  EXPECT_EQ(element<view3d::SurfaceInterpolation>(root_struct, 15).method, view3d::interpolation::colour);
  EXPECT_EQ(element<view3d::FacetCulling>(root_struct, 16).mode, view3d::culling::front);
  // Numbers 1 and 2 are switched on regardless of how many lights exist; entry 2 is still
  // undefined in this scene, as the check of the table below shows.
  EXPECT_EQ(element<view3d::LightState>(root_struct, 17).on, (std::vector<int>{1, 2}));
  EXPECT_TRUE(element<view3d::LightState>(root_struct, 17).off.empty());
  EXPECT_EQ(shown_colour(a), (view3d::Colour{0.5f, 0.25f, 0.125f}));

  // Without point lights the table holds the ambient light alone.
  ASSERT_NE(renderer->light(1), nullptr);
  EXPECT_EQ(renderer->light(1)->kind, view3d::LightKind::ambient);
  EXPECT_EQ(renderer->light(1)->colour, (view3d::Colour{0.2f, 0.2f, 0.2f}));
  EXPECT_EQ(renderer->light(2), nullptr);

  create_lichtquellen();  // on again: nothing more is inserted
  EXPECT_EQ(st().size(root_struct), plain + 5);

  lichton = 0;
  delete_lichtquellen(1);
  // Switching off takes out the five inserted elements and leaves the others, so the root returns
  // to its earlier size with the transform directly followed by an execution.
  EXPECT_EQ(st().size(root_struct), plain);
  EXPECT_EQ(kinds(root_struct, 12, 13), (Kinds{"local transform", "execute"}));
  EXPECT_EQ(shown_colour(a), kWhite);
  EXPECT_EQ(renderer->light(1), nullptr);
}

TEST_F(ViewTest, ShadingWritesEveryPointLightAndTheAmbientColourInRgbOrder) {
  // The three values differ, and green is assigned last, so a mix-up of blue and green would show
  // in the colour of light 1.
  AmbDialog.red = 0.1f;
  AmbDialog.blue = 0.3f;
  AmbDialog.green = 0.2f;
  // The first three values are the colour and the last three the position. Table entry 1 belongs
  // to the ambient light, so point lights follow from entry 2 in list order: this one becomes
  // light 2, the next light 3.
  ank_lichtquelle(1, 0.5f, 0.25f, 1, 1, 2, 3);
  ank_lichtquelle(0, 1, 0, 1, -1, 0, 0);
  lichton = 1;
  create_lichtquellen();
  EXPECT_EQ(renderer->light(1)->colour, (view3d::Colour{0.1f, 0.2f, 0.3f}));
  for (int i : {2, 3}) {
    const view3d::Light* l = renderer->light(i);
    ASSERT_NE(l, nullptr) << i;
    EXPECT_EQ(l->kind, view3d::LightKind::point);
    EXPECT_EQ(l->attenuation1, 1.0);
    EXPECT_EQ(l->attenuation2, 1.0);
  }
  EXPECT_EQ(renderer->light(2)->colour, (view3d::Colour{1, 0.5f, 0.25f}));
  EXPECT_EQ(renderer->light(2)->position.z, 3.0);
  EXPECT_EQ(renderer->light(3)->position.x, -1.0);
  // Only lights 1 and 2 are switched on; light 3 is in the table but off.
  EXPECT_EQ(element<view3d::LightState>(root_struct, 17).on, (std::vector<int>{1, 2}));
  lichton = 0;
  delete_lichtquellen(0);
  for (int i : {1, 2, 3}) EXPECT_EQ(renderer->light(i), nullptr) << i;
}

TEST_F(ViewTest, ShadingFillsTheWholeSceneAndOffReturnsToOutlines) {
  Patchweite = 10;  // root triangles only: the wire mesh is the outline and one diagonal
  grobjekt* g = add_polygon(1, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0});
  create_polygon(g, 0, g->nr);
  // Pixel (300, 230) shows the point (0.205, 0.082, 0): inside the square,
  // away from its edges and its diagonal.
  auto inside = [] {
    // The frame holds the last drawn picture, so the view must be redrawn after a change to the
    // network before a pixel is read.
    redraw(1);
    return view_frame().pixel(300, 230);
  };
  EXPECT_EQ(inside(), 0u);  // outlines only
  lichton = 1;
  create_lichtquellen();
  EXPECT_NE(inside(), 0u);  // filled and lit by the ambient light
  lichton = 0;
  delete_lichtquellen(1);
  EXPECT_EQ(inside(), 0u);  // outlines again
}

TEST_F(ViewTest, ShadedSceneStaysShadedWhenTheNetworkIsRebuilt) {
  lichton = 1;
  create_lichtquellen();
  // Rebuilding starts again from the plain root of 17 elements. Since lichton is still 1, the five
  // shading elements must return as well, which makes 22, and the light table must still be
  // filled.
  create_structure();
  EXPECT_EQ(st().size(root_struct), 22);
  EXPECT_EQ(kinds(root_struct, 13, 13), Kinds{"interior style"});
  EXPECT_NE(renderer->light(1), nullptr);
}

// ---------------------------------------------------------------------------
// Light markers and the camera path

TEST_F(ViewTest, PointLightMarkersAndMovingTheLightNumberedLikeTheHeaderLabel) {
  // Ten lights are needed for the last one to share its number with label 10, the header label of
  // light_struct.
  for (int i = 1; i <= 10; ++i) {
    unsigned long nr = ank_lichtquelle(1, 1, 1, 1, float(i), 0, 0);
    erz_lichtquelle({float(i), 0, 0}, nr);
  }
  // One header label plus five elements per light. The markers of light i therefore sit at
  // position 1 + 5 * i: 6 for light 1 and 51 for light 10.
  ASSERT_EQ(st().size(light_struct), 1 + 10 * 5);
  EXPECT_EQ(kinds(light_struct, 1, 6), (Kinds{"label", "marker type", "marker scale", "marker colour", "label", "markers"}));
  EXPECT_EQ(element<view3d::MarkerType>(light_struct, 2).type, view3d::marker::circle);
  EXPECT_EQ(element<view3d::MarkerScale>(light_struct, 3).scale, 3.0);
  EXPECT_EQ(element<view3d::MarkerColour>(light_struct, 4).colour, kYellow);
  // Light 10 is found by its own label, not by the structure's label 10.
  aender_lichtquelle({7, 7, 7}, 10);
  EXPECT_EQ(element<view3d::Label>(light_struct, 1).value, 10);
  EXPECT_EQ(element<view3d::Markers>(light_struct, 51).points, (std::vector<view3d::Coord3>{{7, 7, 7}}));
  EXPECT_EQ(element<view3d::Markers>(light_struct, 6).points, (std::vector<view3d::Coord3>{{1, 0, 0}}));
  // The rebuild draws from the light records, not from the old markers. Light 10 goes back to (10,
  // 0, 0) because the change above moved its marker and not its record. The header label is gone,
  // so positions shift down by one.
  neue_licht_marker();
  EXPECT_EQ(st().size(light_struct), 10 * 5);
  EXPECT_EQ(element<view3d::Markers>(light_struct, 50).points, (std::vector<view3d::Coord3>{{10, 0, 0}}));
}

TEST_F(ViewTest, SpotlightLineIsATenthAlongItsDirection) {
  // The line has length 0.1 whatever the length of the direction: (0, 0, 5) from (1, 1, 1) ends at
  // (1, 1, 1.1). Six elements per spotlight follow the header label, which puts the lines at
  // positions 7 and 13.
  erz_strahler({1, 1, 1}, {0, 0, 5}, 1);
  // A zero direction cannot be normalised; the line must shrink to its starting point instead of
  // holding NaN.
  erz_strahler({2, 2, 2}, {0, 0, 0}, 2);
  EXPECT_EQ(element<view3d::Polyline>(strahler_struct, 7).points,
            (std::vector<view3d::Coord3>{{1, 1, 1}, {1, 1, 1.1f}}));
  EXPECT_EQ(element<view3d::Polyline>(strahler_struct, 13).points,
            (std::vector<view3d::Coord3>{{2, 2, 2}, {2, 2, 2}}));
  aender_strahler({0, 0, 0}, {3, 0, 0}, 0.5f, 2);
  EXPECT_EQ(element<view3d::Markers>(strahler_struct, 12).points, (std::vector<view3d::Coord3>{{0, 0, 0}}));
  EXPECT_EQ(element<view3d::Polyline>(strahler_struct, 13).points,
            (std::vector<view3d::Coord3>{{0, 0, 0}, {0.1f, 0, 0}}));
}

TEST_F(ViewTest, LightPolygonGrid) {
  const vector p1(0, 0, 0), p2(1, 0, 0), p3(1, 1, 0), p4(0, 1, 0);
  std::vector<vector> g0 = erz_lichtmatrix(p1, p2, p3, p4, 0, 0);
  ASSERT_EQ(g0.size(), 4u);  // p1, p2, then p4, p3
  EXPECT_EQ(g0[1].x, 1.0f);
  EXPECT_EQ(g0[2].y, 1.0f);
  EXPECT_EQ(g0[3].x, 1.0f);
  EXPECT_EQ(g0[3].y, 1.0f);
  std::vector<vector> g3 = erz_lichtmatrix(p1, p2, p3, p4, 3, 3);
  // The two counts are inner points per direction, to which the two borders are added: (3 + 2) *
  // (3 + 2) = 25. Points run row by row, so index 2 * 5 + 1 is row 2, column 1, at (0.25, 0.5).
  ASSERT_EQ(g3.size(), 25u);
  EXPECT_NEAR(g3[2 * 5 + 1].x, 0.25f, 1e-6f);
  EXPECT_NEAR(g3[2 * 5 + 1].y, 0.5f, 1e-6f);
  // Negative counts act like 0 and leave the four corners.
  EXPECT_EQ(erz_lichtmatrix(p1, p2, p3, p4, -4, -1).size(), 4u);

  erz_lichtpolygon(p1, p2, p3, p4, 3, 3, 1);
  // The sum is the structure's own label, four elements that introduce the polygon, and a marker
  // and a line for each of the 25 grid points.
  EXPECT_EQ(st().size(lichtpoly_struct), 1 + 4 + 2 * 25);
  // Each grid point's line runs 0.1 along the normal (p2 - p1) x (p3 - p1) = +z.
  EXPECT_EQ(element<view3d::Polyline>(lichtpoly_struct, 7).points,
            (std::vector<view3d::Coord3>{{0, 0, 0}, {0, 0, 0.1f}}));
}

TEST_F(ViewTest, ChangingOneLightPolygonRebuildsAllInListOrder) {
  const vector a(0, 0, 0), b(1, 0, 0), c(1, 1, 0), d(0, 1, 0);
  unsigned long n1 = ank_lichtpoly(1, 1, 1, 1, 0, 0, 1, a, b, c, d);
  unsigned long n2 = ank_lichtpoly(1, 1, 1, 1, 0, 0, 1, a + vector(5, 0, 0), b + vector(5, 0, 0),
                                   c + vector(5, 0, 0), d + vector(5, 0, 0));
  erz_lichtpolygon(a, b, c, d, 0, 0, n1);
  erz_lichtpolygon(a + vector(5, 0, 0), b + vector(5, 0, 0), c + vector(5, 0, 0), d + vector(5, 0, 0), 0, 0, n2);
  lichtpolyanf->p1 = {0, 0, 3};  // the dialog writes the record, then asks for the rebuild
  const unsigned long redraws = view_redraw_count();
  // Names the first polygon alone, but the structure is refilled from all the records. The second
  // polygon must come back unchanged behind the first, with its number at position 16.
  aender_lichtpolygon(lichtpolyanf->p1, b, c, d, 0, 0, n1);
  EXPECT_EQ(view_redraw_count(), redraws + 3);  // once per polygon, once at the end
  // Two polygons of 4 + 2 * 4 elements each; the structure's own label is gone.
  ASSERT_EQ(st().size(lichtpoly_struct), 24);
  EXPECT_EQ(element<view3d::Label>(lichtpoly_struct, 4).value, static_cast<long>(n1));
  EXPECT_EQ(element<view3d::Markers>(lichtpoly_struct, 5).points, (std::vector<view3d::Coord3>{{0, 0, 3}}));
  EXPECT_EQ(element<view3d::Label>(lichtpoly_struct, 16).value, static_cast<long>(n2));
  EXPECT_EQ(element<view3d::Markers>(lichtpoly_struct, 17).points, (std::vector<view3d::Coord3>{{5, 0, 0}}));
}

TEST_F(ViewTest, CylinderWithoutAxisIsShownWithoutWireMeshAndTheProgramGoesOn) {
  grobjekt* g = add_object(TYP_ZYLINDER);
  // Start and end coincide, so the axis has length 0 and gives no direction to build the wire mesh
  // around.
  g->as_zylinder()->init({1, 1, 1}, {1, 1, 1}, 0.2f, 0.1f, 0);
  testing::internal::CaptureStderr();
  create_zylinder(g, 0, g->nr);
  // Ends the capture and drops the text; it keeps the message about the missing axis out of the
  // test output without checking its wording.
  testing::internal::GetCapturedStderr();
  const unsigned long s = g->structure;
  // The mesh comes directly after the geometry label, where the wire outlines would otherwise
  // stand, and the structure is still completed up to label 9.
  EXPECT_EQ(kinds(s, 9, 11), (Kinds{"label", "quad mesh", "label"}));
  EXPECT_EQ(element<view3d::Label>(s, st().size(s)).value, 9);
}

TEST_F(ViewTest, CameraPathShowsTheFirstCountCameras) {
  // The count of 2 is lower than the three cameras added below, so the one at (5, 5, 5) must
  // appear neither in the path nor as a tick.
  Kamera_init(1.5f, 2);
  ank_kamera({0, 0, -1}, {0, 0, 0}, 1);
  ank_kamera({0, 0, 1}, {0, 0, 1}, 1);  // looks at itself: a tick of length 0
  ank_kamera({5, 5, 5}, {0, 0, 0}, 1);
  create_kamera();
  EXPECT_EQ(kinds(kamera_struct, 1, 7), (Kinds{"polyline", "marker type", "marker scale", "marker colour", "markers",
                                               "polyline", "polyline"}));
  // One path line, three marker attributes, one marker element and two ticks. The header label 17
  // no longer stands in front.
  EXPECT_EQ(st().size(kamera_struct), 7);
  EXPECT_EQ(element<view3d::Polyline>(kamera_struct, 1).points,
            (std::vector<view3d::Coord3>{{0, 0, -1}, {0, 0, 1}}));
  EXPECT_EQ(element<view3d::MarkerScale>(kamera_struct, 3).scale, 2.0);
  // A tick runs 0.1 from the camera towards the point it looks at: from z = -1 towards 0 it ends
  // at -0.9.
  EXPECT_EQ(element<view3d::Polyline>(kamera_struct, 6).points,
            (std::vector<view3d::Coord3>{{0, 0, -1}, {0, 0, -0.9f}}));
  EXPECT_EQ(element<view3d::Polyline>(kamera_struct, 7).points,
            (std::vector<view3d::Coord3>{{0, 0, 1}, {0, 0, 1}}));
}

// ---------------------------------------------------------------------------
// The scene seam

TEST_F(ViewTest, DeletingAnObjectUnhangsItAndFreesItsStructure) {
  grobjekt* a = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(a, 0, a->nr);
  grobjekt* b = add_sphere({1, 0, 0}, 0.2f, a->nr);
  create_sphere(b, a->nr, b->nr);
  // The numbers are saved first, because the objects that hold them are deleted before the store
  // is asked about them.
  const unsigned long sa = a->structure, sb = b->structure;
  const long root_size = st().size(root_struct);
  // Removes what is attached to a, not a itself: the structure of b is freed and its label 102
  // disappears from the parent.
  oliste.deleteank(a);
  EXPECT_FALSE(st().exists(sb));
  EXPECT_EQ(label_position(sa, 102), 0);
  oliste.deleteobj(a);
  EXPECT_FALSE(st().exists(sa));
  // Exactly two elements leave the root, the label and the execution behind it. An execution left
  // behind would refer to a structure that no longer exists.
  EXPECT_EQ(st().size(root_struct), root_size - 2);
  EXPECT_EQ(label_position(root_struct, 101), 0);
}

TEST_F(ViewTest, RenumberingRewritesPickIdsAndLabels) {
  grobjekt* a = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(a, 0, a->nr);
  grobjekt* b = add_sphere({1, 0, 0}, 0.2f);
  create_sphere(b, 0, b->nr);
  grobjekt* c = add_sphere({2, 0, 0}, 0.2f, b->nr);
  create_sphere(c, b->nr, c->nr);
  grobjekt* d = add_sphere({3, 0, 0}, 0.2f);
  create_sphere(d, 0, d->nr);
  oliste.deleteobj(a);  // numbers now 2, 3 (on 2), 4
  oliste.sortiere();    // 1, 2 (on 1), 3
  EXPECT_EQ(b->nr, 1u);
  EXPECT_EQ(c->nr, 2u);
  EXPECT_EQ(d->nr, 3u);
  // An object's number is kept in the record, in the pick id and, plus 100, in the parent's label.
  // Renumbering has to change all three together, or picking and deleting would address the wrong
  // object.
  EXPECT_EQ(element<view3d::PickId>(b->structure, 2).id, 1);
  EXPECT_EQ(element<view3d::PickId>(c->structure, 2).id, 2);
  EXPECT_EQ(element<view3d::PickId>(d->structure, 2).id, 3);
  // The root now holds b as 101 and d as 103. Number 2 is missing there because c hangs in b,
  // where its label moved from 103 to 102.
  EXPECT_GT(label_position(root_struct, 101), 0);
  EXPECT_GT(label_position(root_struct, 103), 0);
  EXPECT_EQ(label_position(root_struct, 104), 0);
  EXPECT_GT(label_position(b->structure, 102), 0);
  EXPECT_EQ(label_position(b->structure, 103), 0);
}

TEST_F(ViewTest, InstallingAReadSceneRebuildsEverythingWithOneRedraw) {
  grobjekt* old = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(old, 0, old->nr);
  const unsigned long old_structure = old->structure;

  Scene s;
  // A handle onto the scene's own list: objects inserted through it belong to s and move with it
  // into install_scene.
  liste l = s.objekte();
  l.insertobj(TYP_SPHERE, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  // The current object is the one just inserted, so its init must come before the next insertobj.
  l.getaktuell()->as_sphere()->init(0.5f, 0, 0, {1, 1, 1});
  // The second argument is the parent's number, so the torus is attached to the sphere and must
  // end up in the sphere's structure rather than in the root.
  l.insertobj(TYP_TORUS, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  l.getaktuell()->as_torus()->init({}, 0.3f, 0.1f, {});
  // The light is entered in the records without a marker being drawn; the marker at (0, 2, 0)
  // checked at the end can come from the installation alone.
  s.records.licht.anf = new lichtquelle(nullptr, 1, 1, 1, 1, 1, 0, 2, 0);
  const unsigned long redraws = view_redraw_count();
  install_scene(std::move(s));
  // The whole scene is built before the view is drawn, so two objects and a light cost a single
  // redraw.
  EXPECT_EQ(view_redraw_count(), redraws + 1);
  EXPECT_FALSE(st().exists(old_structure));
  grobjekt* a = oliste.readobjp(1);
  grobjekt* t = oliste.readobjp(2);
  ASSERT_TRUE(a && t);
  // The sphere was hung in the root last and the torus last in the sphere, so each execution is
  // found at the end of its parent's structure.
  EXPECT_EQ(element<view3d::ExecuteStructure>(root_struct, st().size(root_struct)).structure, a->structure);
  EXPECT_EQ(element<view3d::ExecuteStructure>(a->structure, st().size(a->structure)).structure, t->structure);
  EXPECT_EQ(kinds(t->structure, st().size(t->structure) - 1, st().size(t->structure) - 1), Kinds{"quad mesh"});
  EXPECT_EQ(element<view3d::Markers>(light_struct, st().size(light_struct)).points,
            (std::vector<view3d::Coord3>{{0, 2, 0}}));
}

}  // namespace
