// Picking with queued button presses on a Motif drawing area under Xvfb: hit box, echo, filters, point picks.
// GoogleTest before the X headers, whose macros (None, Bool) clash with it.
#include <gtest/gtest.h>

#include <Xm/DrawingA.h>
#include <Xm/RowColumn.h>
#include <Xm/Xm.h>

#include <cmath>

#include "modeller/view/objects.h"
#include "modeller/view/picking.h"
#include "modeller/view/tests/view_fixture.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

using namespace viewtest;

namespace {

constexpr int kSize = 500;
constexpr view3d::Colour kWhite{1, 1, 1}, kYellow{1, 1, 0};

// Pixel of a world point under the fixed view (perspective towards
// (0, 0, -1) onto the plane z = 0, window ±1.025 over the whole area).
struct Pixel {
  int x, y;
};
Pixel pixel_of(vector p) {
  double nx = (p.x / (p.z + 1.0) + 1.025) / 2.05, ny = (p.y / (p.z + 1.0) + 1.025) / 2.05;
  return {static_cast<int>(std::lround(nx * kSize)), static_cast<int>(std::lround(kSize - ny * kSize))};
}

// One Xvfb server and one Motif drawing area for the whole suite; every test
// starts from an empty scene drawn into that area's window.
class PickTest : public velmo::test::XvfbSuite<24> {
 protected:
  static void SetUpTestSuite() {
    velmo::test::XvfbSuite<24>::SetUpTestSuite();
    session_ = new velmo::test::MotifSession();
    ASSERT_TRUE(session_->ok());
    Widget box = XtVaCreateManagedWidget("rowcol", xmRowColumnWidgetClass, session_->shell(), nullptr);
    area_ = XtVaCreateManagedWidget("drawwin", xmDrawingAreaWidgetClass, box, XmNwidth, kSize, XmNheight, kSize,
                                    nullptr);
    other_ = XtVaCreateManagedWidget("other", xmDrawingAreaWidgetClass, box, XmNwidth, 50, XmNheight, 50, nullptr);
    XtRealizeWidget(session_->shell());
    velmo::test::process_pending(session_->app());
  }
  static void TearDownTestSuite() {
    delete session_;
    session_ = nullptr;
    velmo::test::XvfbSuite<24>::TearDownTestSuite();
  }
  void SetUp() override {
    velmo::test::XvfbSuite<24>::SetUp();
    Display* d = session_->display();
    xdisplay::ProgramColours colours;
    ASSERT_EQ(get_standard_colormap(d, &colours), 0);
    initPEXColors(colours.standard);
    ASSERT_TRUE(setup_renderer(d, XtWindow(area_)));
    reset_view_scene();
    // Nothing may be left queued from an earlier test.
    XSync(d, True);
  }
  void TearDown() override { setup_renderer(nullptr, 0); }

  static void click(Pixel p, unsigned button = 1) {
    velmo::test::queue_button_press(session_->display(), XtWindow(area_), p.x, p.y, button);
  }
  // A press whose box corner is a few pixels right of and above p, so that p
  // lies inside the box.
  static void click_near(vector world) {
    Pixel p = pixel_of(world);
    click({p.x + 3, p.y - 3});
  }

  static inline velmo::test::MotifSession* session_ = nullptr;
  static inline Widget area_ = nullptr;
  static inline Widget other_ = nullptr;
};

TEST(StandardColormap, FoundAtDepth8And24) {
  for (int depth : {8, 24}) {
    velmo::test::XvfbServer server(depth);
    ASSERT_TRUE(server.ok()) << server.error();
    Display* d = XOpenDisplay(server.display().c_str());
    ASSERT_NE(d, nullptr);
    xdisplay::ProgramColours colours;
    EXPECT_EQ(get_standard_colormap(d, &colours), 0) << depth;
    EXPECT_FALSE(colours.own) << depth;
    EXPECT_EQ(colours.colormap, DefaultColormap(d, DefaultScreen(d))) << depth;
    const XStandardColormap& map = colours.standard;
    EXPECT_GT(map.red_max, 0u) << depth;
    EXPECT_GT(map.blue_mult, 0u) << depth;
    EXPECT_EQ(map.visualid, XVisualIDFromVisual(DefaultVisual(d, DefaultScreen(d)))) << depth;
    XCloseDisplay(d);
  }
}

TEST(PickBox, UpperRightCornerAtTheClick) {
  view3d::NpcBox b = pick_box(250, 250, 500, 0.02f);
  EXPECT_NEAR(b.min.x, 0.48, 1e-9);
  EXPECT_NEAR(b.min.y, 0.48, 1e-9);
  EXPECT_EQ(b.min.z, 0.0);
  EXPECT_NEAR(b.max.x, 0.5, 1e-9);
  EXPECT_NEAR(b.max.y, 0.5, 1e-9);
  EXPECT_EQ(b.max.z, 1.0);
  view3d::NpcBox top = pick_box(0, 0, 400, 0.01f);  // row 0 is NPC y 1
  EXPECT_NEAR(top.max.y, 1.0, 1e-9);
  EXPECT_NEAR(top.min.x, -0.01, 1e-9);
}

TEST_F(PickTest, ObjectPickFindsTheSphereAndShowsItYellow) {
  grobjekt* g = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(g, 0, g->nr);
  click({250, 250});
  grobjekt* out = nullptr;
  std::optional<PickPath> path = pick(&out, 0);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(out, g);
  EXPECT_EQ(path->back().structure, g->structure);
  EXPECT_EQ(path->front().structure, root_struct);
  EXPECT_EQ(shown_colour(g), kYellow);
  // The view on the screen shows the yellow echo too.
  velmo::test::process_pending(session_->app());
  auto shot = velmo::test::screenshot(session_->display(), XtWindow(area_));
  ASSERT_TRUE(shot.has_value());
  bool yellow = false;
  for (int y = 200; y < 300 && !yellow; ++y)
    for (int x = 200; x < 300 && !yellow; ++x) {
      auto px = shot->at(x, y);
      yellow = px.r > 200 && px.g > 200 && px.b < 60;
    }
  EXPECT_TRUE(yellow);
}

TEST_F(PickTest, TypeFilterButtonsAndForeignWindowsGiveNoResult) {
  grobjekt* g = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(g, 0, g->nr);
  grobjekt* out = nullptr;
  click({250, 250});
  EXPECT_FALSE(pick(&out, TYP_TORUS).has_value());  // a sphere is no torus
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(shown_colour(g), kWhite);
  click({250, 250}, 3);
  EXPECT_FALSE(pick(&out, 0).has_value());
  velmo::test::queue_button_press(session_->display(), XtWindow(other_), 25, 25, 1);
  EXPECT_FALSE(pick(&out, 0).has_value());
  click({30, 250});  // beside everything
  long id = 7;
  std::optional<PickPath> p;
  EXPECT_EQ(getpickid(&id, &p, kObjectPickAperture), 0);
  EXPECT_EQ(id, 0);
  EXPECT_FALSE(p.has_value());
  EXPECT_EQ(out, nullptr);
}

TEST_F(PickTest, HitBoxExtendsOnlyBelowAndLeftOfTheClick) {
  // A triangle whose lower left corner is the origin; 0.01 NPC is 5 pixels.
  grobjekt* g = add_polygon(0, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {});
  create_polygon(g, 0, g->nr);
  grobjekt* out = nullptr;
  click({255, 245});  // 0.01 right of and above the corner
  EXPECT_TRUE(pick(&out, 0).has_value());
  out = nullptr;
  click({245, 255});  // 0.01 left of and below it
  EXPECT_FALSE(pick(&out, 0).has_value());
}

TEST_F(PickTest, AttachedChildIsPickedInsideItsParent) {
  grobjekt* parent = add_sphere({-0.5f, 0, 0}, 0.2f);
  create_sphere(parent, 0, parent->nr);
  grobjekt* child = add_sphere({0.5f, 0, 0}, 0.2f, parent->nr);
  create_sphere(child, parent->nr, child->nr);
  click(pixel_of({0.5f, 0, 0}));
  grobjekt* out = nullptr;
  std::optional<PickPath> path = pick(&out, TYP_SPHERE);
  ASSERT_TRUE(path.has_value());
  EXPECT_EQ(out, child);
  ASSERT_EQ(path->size(), 3u);
  EXPECT_EQ((*path)[1].structure, parent->structure);
}

TEST_F(PickTest, PointPickOnASphereWritesItsTransformedCentreAtOnce) {
  grobjekt* g = add_sphere({0, 0, 0}, 0.2f);
  create_sphere(g, 0, g->nr);
  g->scale = 2;
  g->translation = {1, 0, 0};
  click({250, 250});
  CBGetPick(nullptr, nullptr, nullptr);
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "1.0000;0.0000;0.0000");
  EXPECT_EQ(structure_store().size(pick_struct), 0);
  EXPECT_EQ(label_position(g->structure, 15), label_position(g->structure, 14) + 1);
}

TEST_F(PickTest, SecondClickOnAPolygonCornerMarkerReportsThatCorner) {
  grobjekt* g = add_polygon(0, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {});
  create_polygon(g, 0, g->nr);
  click(pixel_of({0.2f, 0.2f, 0}));  // on the triangle
  click_near({0.5f, 0, 0});          // on the marker of corner 2, inside the triangle's own area
  CBGetPick(nullptr, nullptr, nullptr);
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "0.5000;0.0000;0.0000");
  EXPECT_EQ(structure_store().size(pick_struct), 0);
  EXPECT_EQ(label_position(g->structure, 15), label_position(g->structure, 14) + 1);
  EXPECT_EQ(renderer->pick_filter().inclusion, std::vector<long>{0});
}

TEST_F(PickTest, SecondClickBesideTheMarkersSaysSo) {
  grobjekt* g = add_polygon(0, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {});
  create_polygon(g, 0, g->nr);
  click(pixel_of({0.2f, 0.2f, 0}));
  click(pixel_of({0.2f, 0.2f, 0}));  // the triangle, far from every corner
  CBGetPick(nullptr, nullptr, nullptr);
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "Pick-Ergebnis: Kein Punkt gefunden!");
}

TEST_F(PickTest, BezierMarkerFiveIsControlPointZeroOne) {
  // The default net: row c runs along z, column r along x.
  const vector net[4][4] = {
      {{-0.5f, -0.3f, 0.5f}, {-0.2f, -0.3f, 0.5f}, {0.2f, -0.3f, 0.5f}, {0.5f, -0.3f, 0.5f}},
      {{-0.5f, -0.5f, 0.7f}, {-0.2f, -0.1f, 0.7f}, {0.2f, -0.1f, 0.7f}, {0.5f, -0.5f, 0.7f}},
      {{-0.5f, -0.5f, 1.3f}, {-0.2f, -0.1f, 1.3f}, {0.2f, -0.1f, 1.3f}, {0.5f, -0.5f, 1.3f}},
      {{-0.5f, -0.3f, 1.5f}, {-0.2f, -0.3f, 1.5f}, {0.2f, -0.3f, 1.5f}, {0.5f, -0.3f, 1.5f}}};
  grobjekt* g = add_object(TYP_BEZIER);
  g->as_bezier()->init(6, 6, net);
  create_bezier(g, 0, g->nr);
  click(pixel_of({0, -0.2f, 1.0f}));  // on the patch
  // Marker -5 sits on net element [0][1]; a click at its centre must report
  // that point (the first index runs fastest in the marker ids).
  Pixel p = pixel_of(net[0][1]);
  click({p.x + 2, p.y - 2});
  CBGetPick(nullptr, nullptr, nullptr);
  ASSERT_FALSE(status.empty());
  EXPECT_EQ(status.back(), "-0.2000;-0.3000;0.5000");
}

TEST_F(PickTest, MarkersOfAFourCornerPolygonAndATriangle) {
  // While the second click is awaited the markers are in the structure:
  // observe them by letting the second press be button 3 (no result).
  grobjekt* tri = add_polygon(0, {0, 0, 0}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0.5f, 0.5f, 0});
  create_polygon(tri, 0, tri->nr);
  pickmarker_create(tri->structure);
  for (long k = 1; k <= 3; ++k) pickmarker_insert({0, 0, 0}, -k);
  // Each marker is a name, a pick id, the green colour and a 5 x 5 mesh; the
  // newest first.
  ASSERT_EQ(structure_store().size(pick_struct), 12);
  EXPECT_EQ(element<view3d::PickId>(pick_struct, 2).id, -3);
  EXPECT_EQ(element<view3d::SurfaceColour>(pick_struct, 3).colour, (view3d::Colour{0, 1, 0}));
  EXPECT_EQ(element<view3d::AddNames>(pick_struct, 1).names, std::vector<long>{kPickMarkerName});
  const long l14 = label_position(tri->structure, 14);
  EXPECT_EQ(element<view3d::ExecuteStructure>(tri->structure, l14 + 1).structure, pick_struct);
  pickmarker_destroy(tri->structure);
  EXPECT_EQ(structure_store().size(pick_struct), 0);
  EXPECT_EQ(label_position(tri->structure, 15), l14 + 1);
}

}  // namespace
