// The spotlight and light polygon dialogs in the running modeller: intensity scales, fields, markers, the plane test, corner errors.
#include "modeller/dialogs/lights/tests/lights_fixture.h"

#include "modeller/scene/scene_file.h"

#include <algorithm>

#include "kit/boxes.h"
#include "modeller/scene/records.h"
#include "modeller/view/lights.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::lights;

namespace {

class SpotlightTest : public LightsTest {};
class LightPolygonTest : public LightsTest {};

Widget spot(const char* name) { return in(WStrahlerDialog, name); }
Widget poly(const char* name) { return in(WLichtPolygonDialog, name); }

// True when an open error box shows text ("\n" where the box breaks its lines).
bool any_error_says(const std::string& text) {
  for (const std::string& m : open_box_messages("errorbox"))
    if (m == text) return true;
  return false;
}

void open_new_spot() {
  StrahlerDialog_init(1, 1, 1, 10.0f, vector(1, 1, 0), vector(1, 1, 1), 0.9f);
  strahlerdialog(WTop, RecordDialogMode::create);
  pump();
}

TEST_F(SpotlightTest, NewSpotlightWithMovedIntensityAndPartialDirection) {
  open_new_spot();
  // Intensity 10 shows as 1.00 on the S scale (value / 10 with two decimals).
  EXPECT_EQ(scale_value(spot("strahlerr4")), 100);
  EXPECT_EQ(velmo::test::get_text(spot("strahlerwinkel")), "0.90");
  // Labels without a resource show their widget names, umlauts included.
  ASSERT_NE(spot("Öffungswinkel:"), nullptr);
  EXPECT_EQ(label_of(spot("Öffungswinkel:")), "Öffungswinkel:");
  move_scale(spot("strahlerr4"), 50);
  move_scale(spot("strahlerr1"), 30);
  ASSERT_TRUE(velmo::test::set_text(spot("strahlerpos"), "0;0;1"));
  ASSERT_TRUE(velmo::test::set_text(spot("strahlerrichtung"), "0;2"));  // z stays 1
  ASSERT_TRUE(velmo::test::set_text(spot("strahlerwinkel"), "0.5"));
  const long before = structure_store().size(strahler_struct);
  press_in(WStrahlerDialog, "ok");

  EXPECT_EQ(WStrahlerDialog, nullptr);
  ASSERT_NE(strahleranf, nullptr);
  const strahler& s = *strahleranf;
  EXPECT_FLOAT_EQ(s.intensity, 5.0f);
  EXPECT_FLOAT_EQ(s.red, 0.3f);
  EXPECT_FLOAT_EQ(s.green, 1.0f);
  EXPECT_FLOAT_EQ(s.richtung.x, 0.0f);
  EXPECT_FLOAT_EQ(s.richtung.y, 2.0f);
  EXPECT_FLOAT_EQ(s.richtung.z, 1.0f);
  EXPECT_FLOAT_EQ(s.oeffnung, 0.5f);
  // Six elements: type, scale, colour, label 1, the marker and the line of
  // 0.1 along the unit direction (0, 2, 1) / sqrt(5).
  ASSERT_EQ(structure_store().size(strahler_struct), before + 6);
  const auto* label = std::get_if<view3d::Label>(element(strahler_struct, before + 4));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->value, 1);
  const auto* line = std::get_if<view3d::Polyline>(element(strahler_struct, before + 6));
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(line->points.size(), 2u);
  EXPECT_NEAR(line->points[1].y, 0.2f / std::sqrt(5.0f), 1e-6);
  EXPECT_NEAR(line->points[1].z, 1.0f + 0.1f / std::sqrt(5.0f), 1e-6);
}

TEST_F(SpotlightTest, ChangeKeepsAnUntouchedIntensityAndMovesTheMarker) {
  ank_strahler(0.1f, 0.2f, 0.3f, 5.0f, vector(0, 0, 0), vector(1, 0, 0), 0.7f);
  erz_strahler(vector(0, 0, 0), vector(1, 0, 0), 1);
  strahler* s = strahleranf;
  strahlerx = s;
  StrahlerDialog_init(s->red, s->blue, s->green, s->intensity, s->position, s->richtung,
                      s->oeffnung);
  strahlerdialog(WTop, RecordDialogMode::change);
  pump();
  EXPECT_EQ(scale_value(spot("strahlerr4")), 50);
  EXPECT_EQ(scale_value(spot("strahlerr3")), 30);  // B
  ASSERT_TRUE(velmo::test::set_text(spot("strahlerpos"), "1;1;1"));
  press_in(WStrahlerDialog, "ok");
  EXPECT_FLOAT_EQ(s->intensity, 5.0f);
  EXPECT_FLOAT_EQ(s->green, 0.2f);
  EXPECT_FLOAT_EQ(s->blue, 0.3f);
  EXPECT_FLOAT_EQ(s->position.x, 1.0f);
  const long n = structure_store().size(strahler_struct);
  const auto* line = std::get_if<view3d::Polyline>(element(strahler_struct, n));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->points.at(0), (view3d::Coord3{1, 1, 1}));
  EXPECT_EQ(line->points.at(1), (view3d::Coord3{1.1f, 1, 1}));
}

TEST_F(SpotlightTest, BadNumbersAreRefusedBeforeAnythingIsStored) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  } cases[] = {
      {"strahlerpos", "nan;0;0", "Position liefert eine ungueltige Zahl!"},
      {"strahlerrichtung", "1;inf;0", "Richtung liefert eine ungueltige Zahl!"},
      {"strahlerwinkel", "1e40", "Oeffnungswinkel liefert eine ungueltige Zahl!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    open_new_spot();
    ASSERT_TRUE(velmo::test::set_text(spot("strahlerpos"), "7;7;7"));
    ASSERT_TRUE(velmo::test::set_text(spot(c.field), c.text));
    press_in(WStrahlerDialog, "ok");
    EXPECT_EQ(last_error(), c.message);
    EXPECT_EQ(strahleranf, nullptr);
    if (std::string(c.field) != "strahlerpos") {
      EXPECT_FLOAT_EQ(StrahlerDialog.position.x, 1.0f);
    }
    press_in(WStrahlerDialog, "cancel");
    EXPECT_EQ(WStrahlerDialog, nullptr);
    hide_open_boxes("errorbox");
  }
}

// A unit square in the plane z = 0: its normal line is (0, 0, 0.1).
void open_square(int X, int Y, vector p4 = vector(0, 1, 0)) {
  LichtPolygonDialog_init(1, 1, 1, 10.0f, X, Y, 3.14f, vector(0, 0, 0), vector(1, 0, 0),
                          vector(1, 1, 0), p4);
  lichtpolygondialog(WTop, RecordDialogMode::create);
  pump();
}

// The marker points appended after position from.
std::vector<view3d::Coord3> markers_after(long from) {
  std::vector<view3d::Coord3> out;
  for (long i = from + 1; i <= structure_store().size(lichtpoly_struct); ++i)
    if (const auto* m = std::get_if<view3d::Markers>(element(lichtpoly_struct, i)))
      out.insert(out.end(), m->points.begin(), m->points.end());
  return out;
}

TEST_F(LightPolygonTest, DefaultGridHasTwentyFiveMarkersWithNormals) {
  open_square(3, 3);
  const long before = structure_store().size(lichtpoly_struct);
  press_in(WLichtPolygonDialog, "ok");
  ASSERT_NE(lichtpolyanf, nullptr);
  EXPECT_EQ(lichtpolyanf->X, 3);
  // 4 + 2 × 5 × 5 elements.
  ASSERT_EQ(structure_store().size(lichtpoly_struct), before + 54);
  const std::vector<view3d::Coord3> m = markers_after(before);
  ASSERT_EQ(m.size(), 25u);
  // Row by row: (0,0) (0.25,0) ... the last row ends at p3.
  EXPECT_NEAR(m[1].x, 0.25f, 1e-6);
  EXPECT_NEAR(m[5].y, 0.25f, 1e-6);
  EXPECT_NEAR(m[24].x, 1.0f, 1e-6);
  EXPECT_NEAR(m[24].y, 1.0f, 1e-6);
  const auto* line = std::get_if<view3d::Polyline>(element(lichtpoly_struct, before + 6));
  ASSERT_NE(line, nullptr);
  EXPECT_NEAR(line->points.at(1).z, 0.1f, 1e-6);
}

TEST_F(LightPolygonTest, ZeroCountsGiveTheFourCornersInGridOrder) {
  open_square(0, 0);
  move_scale(poly("lichtpolygonr5"), 0);
  const long before = structure_store().size(lichtpoly_struct);
  press_in(WLichtPolygonDialog, "ok");
  const std::vector<view3d::Coord3> m = markers_after(before);
  ASSERT_EQ(m.size(), 4u);
  EXPECT_EQ(m[0], (view3d::Coord3{0, 0, 0}));  // p1
  EXPECT_EQ(m[1], (view3d::Coord3{1, 0, 0}));  // p2
  EXPECT_EQ(m[2], (view3d::Coord3{0, 1, 0}));  // p4
  EXPECT_EQ(m[3], (view3d::Coord3{1, 1, 0}));  // p3
}

TEST_F(LightPolygonTest, ScalesSetIntensityCountsAndW) {
  open_square(3, 3);
  EXPECT_EQ(scale_value(poly("lichtpolygonr4")), 100);
  EXPECT_EQ(scale_value(poly("lichtpolygonr7")), 314);
  move_scale(poly("lichtpolygonr4"), 50);
  move_scale(poly("lichtpolygonr5"), 1);
  move_scale(poly("lichtpolygonr6"), 2);
  move_scale(poly("lichtpolygonr7"), 100);
  press_in(WLichtPolygonDialog, "ok");
  ASSERT_NE(lichtpolyanf, nullptr);
  EXPECT_FLOAT_EQ(lichtpolyanf->intensity, 5.0f);
  EXPECT_EQ(lichtpolyanf->X, 1);
  EXPECT_EQ(lichtpolyanf->Y, 2);
  EXPECT_FLOAT_EQ(lichtpolyanf->W, 1.0f);
}

TEST_F(LightPolygonTest, FourthCornerOffThePlaneIsMoved) {
  open_square(0, 0);
  ASSERT_TRUE(velmo::test::set_text(poly("lichtpolygonp4"), "0;1;1"));
  press_in(WLichtPolygonDialog, "ok");
  EXPECT_TRUE(any_error_says("Keine Ebene!\nrücke nach p4=p1+p3-p2"));
  ASSERT_NE(lichtpolyanf, nullptr);
  EXPECT_FLOAT_EQ(lichtpolyanf->p4.x, 0.0f);
  EXPECT_FLOAT_EQ(lichtpolyanf->p4.y, 1.0f);
  EXPECT_FLOAT_EQ(lichtpolyanf->p4.z, 0.0f);
}

TEST_F(LightPolygonTest, InvalidThirdCornerStopsOkWithTheFirstTwoStored) {
  open_square(3, 3);
  ASSERT_TRUE(velmo::test::set_text(poly("lichtpolygonp1"), "@2;2;0"));  // taken as written
  ASSERT_TRUE(velmo::test::set_text(poly("lichtpolygonp2"), "3*1;2;0"));
  ASSERT_TRUE(velmo::test::set_text(poly("lichtpolygonp3"), "1;2"));
  press_in(WLichtPolygonDialog, "ok");
  EXPECT_TRUE(any_error_says("Parsing: Der Ausdruck ist zu lang!\nVektor 3 liefert eine ungueltige Zahl!"));
  EXPECT_EQ(lichtpolyanf, nullptr);
  EXPECT_NE(WLichtPolygonDialog, nullptr);
  EXPECT_FLOAT_EQ(LichtPolygonDialog.p1.x, 2.0f);
  EXPECT_FLOAT_EQ(LichtPolygonDialog.p2.x, 3.0f);
  press_in(WLichtPolygonDialog, "cancel");
  EXPECT_EQ(WLichtPolygonDialog, nullptr);
}

// A corner whose expression the parser reports faulty is refused, not stored with the parser's
// stand-in value: one box holds the parser's message, then the corner's own; the dialog stays
// open; a new polygon is not made, a changed one keeps its corners (in the list and in the
// saved file).
TEST_F(LightPolygonTest, ACornerThatTheParserReportsFaultyIsRefused) {
  const std::string record =
      "lightpoly\n0.0000 0.0000 0.0000\n1.0000 0.0000 0.0000\n1.0000 1.0000 0.0000\n"
      "0.0000 1.0000 0.0000\n1.0000 1.0000 1.0000\n5.0000 3 3 1.57\n";
  struct Case {
    const char* name;
    bool change;
    const char* field;
    const char* text;
    const char* parser;
    const char* own;
  } cases[] = {
      {"new, 1/0", false, "lichtpolygonp2", "1/0;0;0", "Parsing: Division durch Null!",
       "Vektor 2 liefert eine ungueltige Zahl!"},
      {"change, 1/0", true, "lichtpolygonp2", "1;0;1/0", "Parsing: Division durch Null!",
       "Vektor 2 liefert eine ungueltige Zahl!"},
      {"change, (", true, "lichtpolygonp4", "0;(1;0", "Parsing: Kein Mathematisch richtiger Ausdruck!",
       "Vektor 4 liefert eine ungueltige Zahl!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    lichtpoly* p = nullptr;
    if (c.change) {
      write_file("in.cad", record);
      ASSERT_EQ(open_data("in.cad"), 1);
      p = lichtpolyanf;
      ASSERT_NE(p, nullptr);
      lichtpolyx = p;
      LichtPolygonDialog_init(p->red, p->green, p->blue, p->intensity, p->X, p->Y, p->W, p->p1,
                              p->p2, p->p3, p->p4);
      lichtpolygondialog(WTop, RecordDialogMode::change);
      pump();
    } else {
      open_square(3, 3);
    }
    ASSERT_TRUE(velmo::test::set_text(poly(c.field), c.text));
    press_in(WLichtPolygonDialog, "ok");
    // One box, the cause first: the parser's message, then the corner's own.
    EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{std::string(c.parser) + "\n" + c.own});
    EXPECT_NE(WLichtPolygonDialog, nullptr);
    press_in(WLichtPolygonDialog, "cancel");
    hide_open_boxes("errorbox");
    if (!c.change) {
      EXPECT_EQ(lichtpolyanf, nullptr);
      continue;
    }
    EXPECT_EQ(p->p2.x, 1.0f);
    EXPECT_EQ(p->p2.z, 0.0f);
    EXPECT_EQ(p->p4.y, 1.0f);
    ASSERT_EQ(save_data("out.cad", 0, 0), 1);
    EXPECT_NE(read_file("out.cad").find(record), std::string::npos) << read_file("out.cad");
  }
}

// X and Y from a scene file beyond what the scales offer (0..10, the reader takes up to 100)
// stay in the record, the list and the saved file through an unchanged "ok" of the change
// dialog; only the scale that moves changes its count.
TEST_F(LightPolygonTest, CountsFromAFileAreKeptUntilTheirScaleMoves) {
  const std::string poly_record =
      "lightpoly\n0.0000 0.0000 0.0000\n1.0000 0.0000 0.0000\n1.0000 1.0000 0.0000\n"
      "0.0000 1.0000 0.0000\n1.0000 1.0000 1.0000\n";
  write_file("in.cad", poly_record + "5.0000 37 0 1.57\n");
  ASSERT_EQ(open_data("in.cad"), 1);
  lichtpoly* p = lichtpolyanf;
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->X, 37);
  auto open_change = [&] {
    lichtpolyx = p;
    LichtPolygonDialog_init(p->red, p->green, p->blue, p->intensity, p->X, p->Y, p->W, p->p1,
                            p->p2, p->p3, p->p4);
    lichtpolygondialog(WTop, RecordDialogMode::change);
    pump();
  };
  open_change();
  EXPECT_EQ(LichtPolygonDialog.X, 37);  // the opening leaves the record alone
  EXPECT_EQ(scale_value(poly("lichtpolygonr5")), 10);
  EXPECT_EQ(scale_value(poly("lichtpolygonr6")), 0);
  press_in(WLichtPolygonDialog, "ok");
  EXPECT_EQ(p->X, 37);
  EXPECT_EQ(p->Y, 0);
  ASSERT_EQ(save_data("out.cad", 0, 0), 1);
  EXPECT_NE(read_file("out.cad").find(poly_record + "5.0000 37 0 1.57\n"), std::string::npos)
      << read_file("out.cad");

  open_change();
  move_scale(poly("lichtpolygonr6"), 4);
  press_in(WLichtPolygonDialog, "ok");
  EXPECT_EQ(p->X, 37);
  EXPECT_EQ(p->Y, 4);
  // The marker grid of 39 by 6 points, within the bound the reader keeps.
  EXPECT_EQ(markers_after(0).size(), 39u * 6u);
}

TEST_F(LightPolygonTest, ChangingOnePolygonRebuildsEveryGrid) {
  for (int k = 0; k < 2; ++k) {
    open_square(0, 0);
    press_in(WLichtPolygonDialog, "ok");
  }
  lichtpoly* second = lichtpolyanf->next;
  ASSERT_NE(second, nullptr);
  lichtpolyx = second;
  LichtPolygonDialog_init(second->red, second->green, second->blue, second->intensity, second->X,
                          second->Y, second->W, second->p1, second->p2, second->p3, second->p4);
  lichtpolygondialog(WTop, RecordDialogMode::change);
  pump();
  move_scale(poly("lichtpolygonr5"), 1);
  press_in(WLichtPolygonDialog, "ok");
  EXPECT_EQ(second->X, 1);
  // Both grids rebuilt in list order: 4 + 2 × 4 for the first, 4 + 2 × 6
  // for the second; the structure holds nothing else.
  EXPECT_EQ(structure_store().size(lichtpoly_struct), 12 + 16);
  EXPECT_EQ(markers_after(0).size(), 4u + 6u);
}

}  // namespace
