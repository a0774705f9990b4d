// The height-field, NURBS and Bezier dialogs in-process: first dialog, matrix, the object and its structure, field errors, the busy object dialog.
#include <Xm/List.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/view/layout.h"
#include "modeller/scene/records.h"
#include "modeller/view/objects.h"

// Drives the three two-step geometry dialogs through their real widgets and checks what they leave
// in the object list and the structure store. A typical test opens a first dialog, sets its text
// fields and presses "ok", which closes it and opens a matrix of fields; "ok" there creates or
// changes the object. Each kind keeps one state that serves both steps, so the tests read it again
// after the first dialog has gone. WObjDialog is shared by all three kinds: it stays set until the
// matrix is finished or cancelled, and that keeps a second object dialog out. Matrix fields are
// numbered row by row.
TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

// The state of the open dialog of one kind (its first dialog or its matrix). A test that finds
// none fails, and goes on with an empty state (no fields).
template <class State>
State& open_state(State* s, const char* what) {
  // The failure recorded below does not end the test, so the function still has to return a usable
  // reference.
  if (s) return *s;
  ADD_FAILURE() << "no " << what << " dialog is open";
  // One empty state per State type. It is reset on every call, so whatever a failed test wrote
  // into it cannot show up in the next one.
  static State none;
  none = State{};
  return none;
}
// The state is looked up afresh at each use instead of being held by the test, because opening
// another dialog may replace it.
YBufferDialogState& ybuffer_state() { return open_state(current_ybuffer_state(), "height-field"); }
NurbsDialogState& nurbs_state() { return open_state(current_nurbs_state(), "NURBS"); }
BezierDialogState& bezier_state() { return open_state(current_bezier_state(), "Bezier"); }

// Fixture for the dialog tests. It makes the application's resources known once and closes any
// dialog a test leaves open, so that tests can stop halfway without disturbing the next one.
class MatrixTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // The flag is static because the resource file needs merging only once in the process, while
    // SetUp runs before every test.
    static bool loaded = false;
    if (!loaded) {
      XrmDatabase db = XrmGetDatabase(pDisplay);
      // True lets entries of the file replace entries already in the database.
      XrmCombineFileDatabase(VELMO_SOURCE_DIR "/platform/app-defaults/XMVelmo", &db,
                             True);
      loaded = true;
    }
  }
  // A failed ASSERT returns from the test body at once, and some tests end with dialogs open on
  // purpose. The cancel callbacks therefore run here for every handle that is still set, before
  // the base fixture takes down its own part.
  void TearDown() override {
    if (WYBufferDialog) CBYBufferCancel(nullptr, nullptr, nullptr);
    if (WNurbsDialog) CBNurbsCancel(nullptr, nullptr, nullptr);
    if (WBezierDialog) CBBezierCancel(nullptr, nullptr, nullptr);
    if (WMatrixDialog) CBMatrixCancel(nullptr, nullptr, nullptr);
    if (WNurbsMatrixDialog) CBNurbsMatrixCancel(nullptr, nullptr, nullptr);
    if (WBezierMatrixDialog) CBBezierMatrixCancel(nullptr, nullptr, nullptr);
    // Cleared by hand as well, since a test may have set it without any matrix dialog being open
    // to clear it.
    WObjDialog = nullptr;
    DialogTest::TearDown();
  }

  // The whole text must match. A message that the dialog puts behind the parser's own line is
  // found only when the caller passes both, joined by a newline.
  static bool error_shown(const std::string& message) {
    std::vector<std::string> boxes = open_box_messages("errorbox");
    return std::find(boxes.begin(), boxes.end(), message) != boxes.end();
  }

  // The degree toggle called name (its name holds dots, so it is found by
  // walking the radio box).
  static Widget degree_toggle(const std::string& name) {
    // Gives null when the radio box is missing or holds no child of that name.
    Widget radio = in(WNurbsDialog, "nurbsradio");
    if (!radio) return nullptr;
    WidgetList children = nullptr;
    Cardinal n = 0;
    // Xt hands out the composite's own child array here, not a copy, so it must not be freed and
    // is good only as long as the children stay the same.
    XtVaGetValues(radio, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i)
      if (name == XtName(children[i])) return children[i];
    return nullptr;
  }

  // The first element of kind T between the labels first and 9 of s.
  template <typename T>
  static const T* element_between(unsigned long s, long first) {
    // Element positions in a structure count from 1 to size, not from 0.
    const long n = structure_store().size(s);
    bool inside = false;
    for (long i = 1; i <= n; ++i) {
      const view3d::Element* e = structure_store().at(s, i);
      // std::get_if returns null for another element type and for a null pointer, so neither needs
      // a test of its own.
      if (const auto* l = std::get_if<view3d::Label>(e)) {
        // The search starts at the label asked for. Label 9 ends it only after that, so a 9
        // belonging to an earlier section does not stop the walk.
        if (l->value == first) inside = true;
        else if (l->value == 9 && inside) return nullptr;
        continue;
      }
      // Elements before the start label are passed over even when they are of kind T.
      if (inside)
        if (const auto* t = std::get_if<T>(e)) return t;
    }
    return nullptr;
  }
};

// The coordinates come out of float sums such as p2 + p4 - p1, so they are compared with a
// tolerance and not bit by bit.
void expect_near_vec(vector a, vector b) {
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// ---------------------------------------------------------------------------
// Height field.

TEST_F(MatrixTest, HeightFieldDefaultsGiveAFlatFieldAtYPointOne) {
  // A null object together with mode create makes the dialog start from its default texts.
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  ASSERT_NE(WYBufferDialog, nullptr);
  pump();
  EXPECT_EQ(field_value(ybuffer_state().YBufferWText1), "0.10;0.10;0.10");
  EXPECT_EQ(field_value(ybuffer_state().YBufferWText2), "2.00;0.10;0.10");
  EXPECT_EQ(field_value(ybuffer_state().YBufferWText4), "0.10;0.10;2.00");
  EXPECT_EQ(field_value(ybuffer_state().YBufferWText5), "3;4");
  // The height field is the only one of the three whose first dialog has a "pick" widget; the
  // NURBS and Bezier tests check that theirs has none.
  EXPECT_EQ(in(WYBufferDialog, "pick") != nullptr, true);

  press_in(WYBufferDialog, "ok");
  EXPECT_EQ(WYBufferDialog, nullptr);
  ASSERT_NE(WMatrixDialog, nullptr);
  // 3 columns times 4 rows. The size is asserted before any field is indexed, since an index into
  // a shorter vector would be undefined.
  ASSERT_EQ(ybuffer_state().WMatrix.size(), 12u);
  for (Widget f : ybuffer_state().WMatrix) EXPECT_EQ(field_value(f), "0");
  // The matrix keeps the object dialog busy: the menus refuse another one.
  EXPECT_NE(WObjDialog, nullptr);

  press_in(WMatrixDialog, "ok");
  EXPECT_EQ(WMatrixDialog, nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  ASSERT_EQ(g->typ, TYP_YBUFFER);
  ybuffer* y = g->as_ybuffer();
  EXPECT_EQ(y->nx, 3u);
  EXPECT_EQ(y->ny, 4u);
  // With the defaults x is 2.0 + 0.1 - 0.1 = 2.0, y is 0.1 and z is 0.1 + 2.0 - 0.1 = 2.0. The
  // user never enters this corner; it completes the parallelogram.
  expect_near_vec(y->p3, vector(2.0f, 0.1f, 2.0f));  // p2 + p4 - p1
  const auto* mesh = element_between<view3d::QuadMesh>(g->structure, kGeometryLabel);
  ASSERT_NE(mesh, nullptr) << structure_store().dump(g->structure);
  EXPECT_EQ(mesh->cols, 3);
  EXPECT_EQ(mesh->rows, 4);
  ASSERT_EQ(mesh->points.size(), 12u);
  // Corners of the base: columns along x, rows along z, all at y = 0.1.
  EXPECT_NEAR(mesh->points[0].x, 0.1, 1e-5);
  // Point 2 is the last column of row 0, and point 11 = 3 * 3 + 2 the last column of the last row.
  EXPECT_NEAR(mesh->points[2].x, 2.0, 1e-5);
  EXPECT_NEAR(mesh->points[11].z, 2.0, 1e-5);
  for (const auto& p : mesh->points) EXPECT_NEAR(p.y, 0.1, 1e-5);
}

// Shows that a height is a length along the unit normal. The base edges are 1.9 long, so their
// cross product has length 3.61, yet a height of 1 lifts the vertex by exactly 1, from 0.1 to 1.1.
TEST_F(MatrixTest, OneHeightLiftsOnlyItsVertexAlongTheNormal) {
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WYBufferDialog, "ok");
  ASSERT_EQ(ybuffer_state().WMatrix.size(), 12u);
  // Row 1, column 2: field 1 * 3 + 2.
  set_text(ybuffer_state().WMatrix[5], "1");
  press_in(WMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  const auto* mesh = element_between<view3d::QuadMesh>(g->structure, kGeometryLabel);
  ASSERT_NE(mesh, nullptr);
  // Base normal -(e1 x e2) with e1 along x and e2 along z is +y; column 2
  // lies at x = 2, row 1 at z = 0.1 + 1.9 / 3.
  for (size_t k = 0; k < mesh->points.size(); ++k) {
    EXPECT_NEAR(mesh->points[k].y, k == 5 ? 1.1 : 0.1, 1e-5) << k;
  }
  EXPECT_NEAR(mesh->points[5].x, 2.0, 1e-5);
  // Four rows make three steps, so row 1 lies a third of the way along the edge of length 1.9, at
  // about 0.733.
  EXPECT_NEAR(mesh->points[5].z, 0.1 + 1.9 / 3.0, 1e-5);
  EXPECT_FLOAT_EQ(g->as_ybuffer()->heights[5], 1.0f);
}

// A leading "@" makes a corner relative to p1. The field for p4 shows that the base is p1 and not
// the corner entered before it: "@0;0;3" gives (1, 1, 4), where adding to p2 = (3, 1, 1) would
// give (3, 1, 4).
TEST_F(MatrixTest, RelativeCornersAreTakenFromP1) {
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  set_text(ybuffer_state().YBufferWText1, "1;1;1");
  set_text(ybuffer_state().YBufferWText2, "@2;0;0");
  set_text(ybuffer_state().YBufferWText4, "@0;0;3");
  set_text(ybuffer_state().YBufferWText5, "2;2");
  press_in(WYBufferDialog, "ok");
  ASSERT_EQ(ybuffer_state().WMatrix.size(), 4u);
  press_in(WMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  ybuffer* y = oliste.readfirst()->as_ybuffer();
  expect_near_vec(y->p2, vector(3, 1, 1));
  expect_near_vec(y->p4, vector(1, 1, 4));
  // The fourth corner is worked out from the resolved corners: (3, 1, 1) + (1, 1, 4) - (1, 1, 1).
  expect_near_vec(y->p3, vector(3, 1, 4));
}

// Every bad text must leave the first dialog open, open no matrix and create nothing. The counts
// are tried with too few and too many values, a wrong separator, trailing text, an empty field, a
// negative number and 51, one above the limit. The product 1e30*1e30 is well formed but exceeds
// the range of a float.
TEST_F(MatrixTest, HeightFieldFirstDialogRefusesBadFields) {
  const char* const p1 = "Vektor p1 liefert eine ungueltige Zahl!";
  const char* const p4 = "Vektor p1 liefert eine ungültige Zahl!";
  const char* const counts = "Anzahl x;y: zwei ganze Zahlen von 2 bis 50 erwartet!";
  // The corners are vector fields: the parser's message comes first in their box.
  const char* const long_text = "Parsing: Der Ausdruck ist zu lang!";
  const char* const no_term = "Parsing: Kein Mathematisch richtiger Ausdruck!";
  const struct {
    int field;  // 1, 2, 4 corners, 5 counts
    const char* text;
    const char* message;
    const char* parser;  // null for the counts
  } cases[] = {
      {1, "abc", p1, long_text},     {2, "1;2", p1, long_text},    {4, "1;2;3;4", p4, long_text},
      {5, "1;4", counts, nullptr},   {5, "3", counts, nullptr},    {5, "3;4;5", counts, nullptr},
      {5, "51;2", counts, nullptr},  {5, "-3;4", counts, nullptr}, {5, "3 4", counts, nullptr},
      {5, "", counts, nullptr},      {5, "3;4x", counts, nullptr}, {2, "1e30*1e30;0;0", p1, no_term},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text));
    // A fresh dialog for each case, so that the other fields hold their valid defaults and only
    // the field under test can cause the refusal.
    ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
    Widget f = c.field == 1   ? ybuffer_state().YBufferWText1
               : c.field == 2 ? ybuffer_state().YBufferWText2
               : c.field == 4 ? ybuffer_state().YBufferWText4
                              : ybuffer_state().YBufferWText5;
    set_text(f, c.text);
    press_in(WYBufferDialog, "ok");
    EXPECT_TRUE(error_shown(c.parser ? std::string(c.parser) + "\n" + c.message : c.message));
    EXPECT_NE(WYBufferDialog, nullptr);  // stays open
    EXPECT_EQ(WMatrixDialog, nullptr);
    CBYBufferCancel(nullptr, nullptr, nullptr);
    // The box has to go before the next case, or error_shown would find the old message and pass
    // without a new one.
    hide_open_boxes("errorbox");
  }
  EXPECT_EQ(oliste.size(), 0u);
}

// "nan" and "inf" are in the list because the C library's number conversion accepts both. A check
// that the text converts is not enough; the height must be finite too.
TEST_F(MatrixTest, HeightMatrixRefusesAFieldThatIsNoNumber) {
  for (const char* bad : {"abc", "", "nan", "inf"}) {
    SCOPED_TRACE(bad);
    ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
    press_in(WYBufferDialog, "ok");
    ASSERT_EQ(ybuffer_state().WMatrix.size(), 12u);
    // Field 7 is row 2, column 1, so the check has to reach beyond the first field.
    set_text(ybuffer_state().WMatrix[7], bad);
    press_in(WMatrixDialog, "ok");
    EXPECT_TRUE(error_shown("Höhe liefert eine ungültige Zahl!"));
    EXPECT_NE(WMatrixDialog, nullptr);
    EXPECT_EQ(oliste.size(), 0u);
    // Cancel leaves the scene as it was.
    press_in(WMatrixDialog, "cancel");
    EXPECT_EQ(WMatrixDialog, nullptr);
    EXPECT_EQ(WObjDialog, nullptr);
    EXPECT_EQ(oliste.size(), 0u);
    hide_open_boxes("errorbox");
  }
}

// Checks that a change works on the object in place: same list entry, same structure number, new
// content.
TEST_F(MatrixTest, ChangingAHeightFieldShowsItsHeightsAndKeepsItsNumber) {
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WYBufferDialog, "ok");
  set_text(ybuffer_state().WMatrix[0], "0.25");
  // The last of the 12 fields, so the change below must carry over the whole stored range. Two
  // decimals are shown for a stored height, hence "-1.50" later for the "-1.5" typed here.
  set_text(ybuffer_state().WMatrix[11], "-1.5");
  press_in(WMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  // Remembered because the structure must be refilled under its old number; other structures could
  // refer to it by that number.
  const unsigned long structure = g->structure;

  ybufferdialog(WTop, g, 0, ObjectDialogMode::change);
  EXPECT_EQ(field_value(ybuffer_state().YBufferWText5), "3;4");
  // Raise the rows: the fields beyond the stored heights show "0".
  set_text(ybuffer_state().YBufferWText5, "3;5");
  press_in(WYBufferDialog, "ok");
  // 3 times 5. With the column count unchanged, fields 0 to 11 still stand for the same vertices
  // and fields 12 to 14 form the new row.
  ASSERT_EQ(ybuffer_state().WMatrix.size(), 15u);
  EXPECT_EQ(field_value(ybuffer_state().WMatrix[0]), "0.25");
  EXPECT_EQ(field_value(ybuffer_state().WMatrix[11]), "-1.50");
  EXPECT_EQ(field_value(ybuffer_state().WMatrix[12]), "0");
  // Row 4, column 2: the last vertex of the added row.
  set_text(ybuffer_state().WMatrix[14], "2");
  press_in(WMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  EXPECT_EQ(oliste.readfirst(), g);
  EXPECT_EQ(g->structure, structure);
  EXPECT_EQ(g->as_ybuffer()->ny, 5u);
  EXPECT_FLOAT_EQ(g->as_ybuffer()->heights[14], 2.0f);
  const auto* mesh = element_between<view3d::QuadMesh>(g->structure, kGeometryLabel);
  ASSERT_NE(mesh, nullptr);
  EXPECT_EQ(mesh->rows, 5);
}

// The matrix stays open while the rest of the program runs, so the object it was opened for can
// vanish before "ok". The dialog must then close as usual without creating a replacement.
TEST_F(MatrixTest, ChangeOfAnObjectDeletedMeanwhileChangesNothing) {
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WYBufferDialog, "ok");
  press_in(WMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  ybufferdialog(WTop, g, 0, ObjectDialogMode::change);
  press_in(WYBufferDialog, "ok");
  ASSERT_NE(WMatrixDialog, nullptr);
  // From here on g must not be dereferenced, neither by the dialog nor by this test.
  oliste.deleteobj(g);
  press_in(WMatrixDialog, "ok");  // must not touch the deleted object
  EXPECT_EQ(WMatrixDialog, nullptr);
  EXPECT_EQ(oliste.size(), 0u);
}

// ---------------------------------------------------------------------------
// NURBS surface.

TEST_F(MatrixTest, NurbsDefaultsGiveTheDefaultNet) {
  nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  ASSERT_NE(WNurbsDialog, nullptr);
  pump();
  // The four numbers are points along u, points along v, and the approximation for u and for v.
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText1), "6;9;10;10");
  // A knot list needs as many entries as points plus order: 6 + 3 = 9 for u, and 9 + 3 = 12 for v
  // in the next field.
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText2), "0;0;0;1;1;2;3;3;3");
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText3), "0;0;0;1;1;2;2;3;3;4;4;4");
  // The radio box must show the degrees that the two knot lists were made for; the other toggles
  // are off.
  EXPECT_TRUE(velmo::test::toggle_state(degree_toggle("u&v Grad 2")));
  EXPECT_FALSE(velmo::test::toggle_state(degree_toggle("u&v Grad 1")));
  EXPECT_FALSE(velmo::test::toggle_state(degree_toggle("u 1., v 2. Grad")));
  EXPECT_EQ(in(WNurbsDialog, "pick"), nullptr);

  press_in(WNurbsDialog, "ok");
  ASSERT_NE(WNurbsMatrixDialog, nullptr);
  // 6 columns times 9 rows. Field 7 below is therefore row 1, column 1, and field 53 is row 8,
  // column 5.
  ASSERT_EQ(nurbs_state().WNurbsMatrix.size(), 54u);
  // Each point as "%0.1f;%0.1f;%0.1f;%0.1f".
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[0]), "1.0;0.5;0.5;1.2");
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[5]), "0.5;0.0;0.0;1.2");   // row 0, column 5
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[7]), "1.0;1.0;1.0;1.2");   // row 1, column 1
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[53]), "0.5;0.0;0.0;1.2");  // row 8, column 5
  EXPECT_NE(WObjDialog, nullptr);

  press_in(WNurbsMatrixDialog, "ok");
  EXPECT_EQ(WNurbsMatrixDialog, nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  ASSERT_EQ(g->typ, TYP_NURBS);
  nurbs* s = g->as_nurbs();
  EXPECT_EQ(s->nu, 6u);
  EXPECT_EQ(s->nv, 9u);
  // The object stores orders, not degrees: degree 2 is order 3.
  EXPECT_EQ(s->uorder, 3);
  EXPECT_EQ(s->vorder, 3);
  EXPECT_EQ(s->uapprox, 10);
  // The stored knot array begins with its own length, which knot_count reads; the structure
  // element further down holds the knots alone, so its vector size is the same 9.
  EXPECT_EQ(knot_count(s->uknots), 9u);
  EXPECT_EQ(knot_count(s->vknots), 12u);
  EXPECT_FLOAT_EQ(s->points[7].z, 1.0f);
  EXPECT_FLOAT_EQ(s->points[7].w, 1.2f);
  const auto* surf = element_between<view3d::NurbsSurface>(g->structure, kNurbsLabel);
  ASSERT_NE(surf, nullptr) << structure_store().dump(g->structure);
  EXPECT_EQ(surf->cols, 6);
  EXPECT_EQ(surf->rows, 9);
  EXPECT_EQ(surf->u_order, 3);
  EXPECT_EQ(surf->u_knots.size(), 9u);
  EXPECT_EQ(surf->v_knots.size(), 12u);
}

// The order is the degree plus one, and a toggle changes it in the dialog's state at once, before
// "ok" is pressed.
TEST_F(MatrixTest, DegreeTogglesSetTheOrders) {
  const struct {
    const char* toggle;
    int u, v;
  } cases[] = {{"u&v Grad 1", 2, 2},
               {"u 1., v 2. Grad", 2, 3},
               {"u 2., v 1. Grad", 3, 2},
               {"u&v Grad 2", 3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.toggle);
    nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
    // The last case is also the default choice, so it sets a toggle that is already on, and the
    // orders must stay at 3.
    ASSERT_TRUE(velmo::test::set_toggle(degree_toggle(c.toggle), true));
    EXPECT_EQ(nurbs_state().NurbsDialog.uorder, c.u);
    EXPECT_EQ(nurbs_state().NurbsDialog.vorder, c.v);
    CBNurbsCancel(nullptr, nullptr, nullptr);
  }
  // A button number the callback does not know is reported on stderr. No dialog is open at this
  // point, so the callback must get by without one.
  std::string err = capture_stderr([] {
    // The callback receives the button number through a pointer, not as a value.
    static const int bad = 7;
    CBNurbRButton(nullptr, const_cast<int*>(&bad), nullptr);
  });
  EXPECT_EQ(err, "Callback CBNurbRButton = 7\n");
}

// The default net belongs to the default 6 by 9 counts and is not cut down to fit others. Any
// other size for a new surface starts with points at the origin and weight 1. The knot lists have
// to be changed together with the counts: 4 + 3 = 7 for u and 3 + 3 = 6 for v.
TEST_F(MatrixTest, OtherCountsFillTheMatrixWithZeroPoints) {
  nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  set_text(nurbs_state().NurbsDialogWText1, "4;3;5;5");
  set_text(nurbs_state().NurbsDialogWText2, "0;0;0;1;2;2;2");
  set_text(nurbs_state().NurbsDialogWText3, "0;0;0;1;1;1");
  press_in(WNurbsDialog, "ok");
  ASSERT_NE(WNurbsMatrixDialog, nullptr);
  ASSERT_EQ(nurbs_state().WNurbsMatrix.size(), 12u);
  for (Widget f : nurbs_state().WNurbsMatrix) EXPECT_EQ(field_value(f), "0;0;0;1");
  set_text(nurbs_state().WNurbsMatrix[0], "1;0;0;1");
  // "@" adds the preceding field, weight included: (1, 0, 0, 1) + (1, 0, 0, 0) = (2, 0, 0, 1). To
  // keep the weight of the point before, a relative point gives 0 as its fourth number.
  set_text(nurbs_state().WNurbsMatrix[1], "@1;0;0;0");
  // Adds to the resolved value of field 1, not to its text, which gives (2, 2, 0, 2).
  set_text(nurbs_state().WNurbsMatrix[2], "@0;2;0;1");
  press_in(WNurbsMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  nurbs* s = oliste.readfirst()->as_nurbs();
  EXPECT_FLOAT_EQ(s->points[1].x, 2.0f);
  EXPECT_FLOAT_EQ(s->points[1].w, 1.0f);
  EXPECT_FLOAT_EQ(s->points[2].x, 2.0f);
  EXPECT_FLOAT_EQ(s->points[2].y, 2.0f);
  EXPECT_FLOAT_EQ(s->points[2].w, 2.0f);
  EXPECT_EQ(s->uapprox, 5);
}

// Needs no dialog and so no fixture. The result starts with the number of knots: "0;0;1;1" becomes
// 4, 0, 0, 1, 1. Equal neighbours are allowed, since repeated knots are normal at the ends of a
// surface.
TEST(KnotText, ParsedIntoCountAndValues) {
  std::vector<float> k;
  ASSERT_TRUE(parse_knots("0;0;1;1", &k));
  EXPECT_EQ(k, (std::vector<float>{4, 0, 0, 1, 1}));
  // Blanks around a number and a plus sign are accepted; a blank between two numbers is not a
  // separator, as the bad list shows with "0;1 2".
  ASSERT_TRUE(parse_knots(" 0 ; 0.5;+2 ", &k));
  EXPECT_EQ(k, (std::vector<float>{3, 0, 0.5f, 2}));
  // Covers empty entries at the start, middle and end, falling values, values that are not finite,
  // 1e40 as too large for a float, and stray text.
  for (const char* bad : {"", "0;;1", "0;1;", "0;1 2", "1;0", "0;nan", "0;inf", "0;1e40",
                          "a", "0;1x", ";0"}) {
    // A refused text must leave the caller's vector alone, so that a dialog can parse straight
    // into the knots it already holds.
    std::vector<float> keep{9};
    EXPECT_FALSE(parse_knots(bad, &keep)) << bad;
    EXPECT_EQ(keep, std::vector<float>{9}) << bad;
  }
}

// The counts are judged before the knots. With "2;9;10;10" the default u knots would not fit
// either, as 2 + 3 is not 9, but the message wanted is the one about the counts. A null knot text
// leaves the default in its field.
TEST_F(MatrixTest, NurbsFirstDialogRefusesBadCountsAndKnots) {
  const char* const counts =
      "Punkte x,z: ganze Zahlen von der Ordnung (Grad + 1) bis 50, Approximation u,v von 1 bis "
      "100 erwartet!";
  const char* const uknots =
      "Knoten u: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte x + Ordnung u!";
  const char* const vknots =
      "Knoten v: Zahlen durch \";\" getrennt, nie fallend, Anzahl = Punkte z + Ordnung v!";
  const struct {
    const char* counts;
    const char* u;
    const char* v;
    const char* message;
  } cases[] = {
      {"6;9;10", nullptr, nullptr, counts},        // too few values
      {"2;9;10;10", nullptr, nullptr, counts},     // fewer points than the order
      {"6;9;0;10", nullptr, nullptr, counts},      // no approximation
      {"6;9;10;101", nullptr, nullptr, counts},
      {"51;9;10;10", nullptr, nullptr, counts},
      {"6;9;10;10", "0;0;0;1;1;2;2;2", nullptr, uknots},  // 8 where 9 are needed
      {"6;9;10;10", "0;0;0;1;1;2;3;3;3;3", nullptr, uknots},
      {"6;9;10;10", "0;0;0;1 1;2;3;3;3", nullptr, uknots},
      {"6;9;10;10", nullptr, "0;0;0;1;1;2;2;3;3;4;4;x", vknots},
      {"6;9;10;10", nullptr, "4;4;4;3;3;2;2;1;1;0;0;0", vknots},  // falling
  };
  // In the knot cases the counts stay at the defaults, so 9 knots are due for u and 12 for v. The
  // last v list has the right 12 entries and is refused for its order alone.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.counts) + " " + (c.u ? c.u : "") + " " + (c.v ? c.v : ""));
    nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
    set_text(nurbs_state().NurbsDialogWText1, c.counts);
    if (c.u) set_text(nurbs_state().NurbsDialogWText2, c.u);
    if (c.v) set_text(nurbs_state().NurbsDialogWText3, c.v);
    press_in(WNurbsDialog, "ok");
    EXPECT_TRUE(error_shown(c.message));
    EXPECT_NE(WNurbsDialog, nullptr);
    EXPECT_EQ(WNurbsMatrixDialog, nullptr);
    CBNurbsCancel(nullptr, nullptr, nullptr);
    hide_open_boxes("errorbox");
  }
}

TEST_F(MatrixTest, NurbsMatrixRefusesABadPoint) {
  nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WNurbsDialog, "ok");
  ASSERT_EQ(nurbs_state().WNurbsMatrix.size(), 54u);
  // Field 20 is row 3, column 2. A point of a NURBS net needs four numbers; the weight may not be
  // left out.
  set_text(nurbs_state().WNurbsMatrix[20], "1;2;3");
  press_in(WNurbsMatrixDialog, "ok");
  EXPECT_TRUE(error_shown("Parsing: Der Ausdruck ist zu lang!\nVektor liefert eine ungültige Zahl!"));
  EXPECT_NE(WNurbsMatrixDialog, nullptr);
  EXPECT_EQ(oliste.size(), 0u);
}

// A point whose expression the parser reports faulty (division by zero, a broken term) is
// refused as the geometry dialogs refuse it: one box with the parser's message, then the
// matrix's own; the matrix stays open, and nothing is created or changed.
TEST_F(MatrixTest, MatricesRefuseAPointThatTheParserReportsFaulty) {
  struct Case {
    const char* name;
    bool nurbs;
    bool change;
    const char* text;
    const char* parser_message;
  } cases[] = {
      {"nurbs new, 1/0", true, false, "1/0;0;0;1", "Parsing: Division durch Null!"},
      {"nurbs change, 1/0", true, true, "0;0;1/0;1", "Parsing: Division durch Null!"},
      {"nurbs new, (", true, false, "(1;0;0;1", "Parsing: Kein Mathematisch richtiger Ausdruck!"},
      {"bezier new, 1/0", false, false, "1/0;0;0", "Parsing: Division durch Null!"},
      {"bezier change, 1/0", false, true, "1/0;0;0", "Parsing: Division durch Null!"},
      {"bezier change, *", false, true, "0;*2;0", "Parsing: Kein Mathematisch richtiger Ausdruck!"},
  };
  // The cases with change set put their object into the list and leave it there, so the list grows
  // from case to case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    grobjekt* g = nullptr;
    if (c.change) {
      // The object record comes first, then its geometry, then its structure. ank_nurbs and
      // ank_bezier are given no object number, so they rely on the record having just been made.
      unsigned long nr = ank_grobjekt(c.nurbs ? TYP_NURBS : TYP_BEZIER, 0, 1, 1, 1, 0, 1, 0, 0, 1,
                                      1, 1, 1, 'N', 0, vector(0, 0, 0), vector(0, 0, 0));
      if (c.nurbs) {
        const vect4d_struct pts[4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
        // Length first, then the knots: 2 points plus order 2 make 4.
        const float k[] = {4, 0, 0, 1, 1};
        g = ank_nurbs(2, 2, 4, 4, 2, 2, pts, k, k);
        ASSERT_NE(g, nullptr);
        create_nurbs(g, 0, nr);
      } else {
        g = ank_bezier(6, 6, bezier_control_points);
        ASSERT_NE(g, nullptr);
        create_bezier(g, 0, nr);
      }
    }
    // Taken after the set-up, so that one comparison serves both modes: a refused "ok" may add no
    // object in either.
    const unsigned long objects = oliste.size();
    if (c.nurbs) {
      nurbsdialog(WTop, g, 0, c.change ? ObjectDialogMode::change : ObjectDialogMode::create);
      press_in(WNurbsDialog, "ok");
      ASSERT_FALSE(nurbs_state().WNurbsMatrix.empty());
      set_text(nurbs_state().WNurbsMatrix[0], c.text);
      press_in(WNurbsMatrixDialog, "ok");
      EXPECT_NE(WNurbsMatrixDialog, nullptr);
    } else {
      bezierdialog(WTop, g, 0, c.change ? ObjectDialogMode::change : ObjectDialogMode::create);
      press_in(WBezierDialog, "ok");
      set_text(bezier_state().WBezierMatrix[0], c.text);
      press_in(WBezierMatrixDialog, "ok");
      EXPECT_NE(WBezierMatrixDialog, nullptr);
    }
    const char* own = c.nurbs ? "Vektor liefert eine ungültige Zahl!"
                              : "Vektor p1 liefert eine ungültige Zahl!";
    // The complete list is compared, not just searched: a second box for the same fault would fail
    // the test.
    EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{std::string(c.parser_message) + "\n" + own});
    EXPECT_EQ(oliste.size(), objects);
    if (g && c.nurbs) {
      // x and z are the coordinates that the two NURBS change cases aim their faulty terms at; x
      // and y do the same for the Bezier cases.
      EXPECT_EQ(g->as_nurbs()->points[0].x, 0.0f);
      EXPECT_EQ(g->as_nurbs()->points[0].z, 0.0f);
    }
    if (g && !c.nurbs) {
      EXPECT_EQ(g->as_bezier()->patch[0][0].x, bezier_control_points[0][0].x);
      EXPECT_EQ(g->as_bezier()->patch[0][0].y, bezier_control_points[0][0].y);
    }
    // The refusal leaves the matrix open, so it is cancelled here before the next case opens a new
    // one.
    if (WNurbsMatrixDialog) CBNurbsMatrixCancel(nullptr, nullptr, nullptr);
    if (WBezierMatrixDialog) CBBezierMatrixCancel(nullptr, nullptr, nullptr);
    hide_open_boxes("errorbox");
  }
}

// What the dialog shows can be coarser than what is stored. An untouched field must hand back the
// stored value and not the rounded text, or opening a surface and pressing "ok" would slowly
// change it.
TEST_F(MatrixTest, EditingASurfaceShowsItsKnotsAndPoints) {
  // A surface of 3 by 2 points, order 2 in both directions, knot 0.25 and 0.75.
  const vect4d_struct pts[6] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {2, 0, 0, 1},
                                {0, 0, 1, 1}, {1, 0.25f, 1, 1}, {2, 0, 1, 1}};
  // Index 0 holds the length, so index 3 is the third knot, both here and in the checks on the
  // stored object.
  const float uk[] = {5, 0, 0, 0.25f, 1, 1};
  const float vk[] = {4, 0, 0, 0.75f, 1};
  unsigned long nr = ank_grobjekt(TYP_NURBS, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0,
                                  vector(0, 0, 0), vector(0, 0, 0));
  grobjekt* g = ank_nurbs(3, 2, 4, 4, 2, 2, pts, uk, vk);
  ASSERT_NE(g, nullptr);
  create_nurbs(g, 0, nr);

  nurbsdialog(WTop, g, 0, ObjectDialogMode::change);
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText1), "3;2;4;4");
  // Whole knots as "%0.0f", the others with the digits they have; an unchanged "ok" keeps them.
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText2), "0;0;0.25;1;1");
  EXPECT_EQ(field_value(nurbs_state().NurbsDialogWText3), "0;0;0.75;1");
  EXPECT_TRUE(velmo::test::toggle_state(degree_toggle("u&v Grad 1")));
  press_in(WNurbsDialog, "ok");
  ASSERT_EQ(nurbs_state().WNurbsMatrix.size(), 6u);
  // Field 4 is row 1, column 1. Its y of 0.25 lies exactly between two one-decimal values and is
  // printed as 0.2.
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[4]), "1.0;0.2;1.0;1.0");  // 0.25 to even
  set_text(nurbs_state().WNurbsMatrix[5], "2;3;1;1");
  press_in(WNurbsMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  nurbs* s = g->as_nurbs();
  EXPECT_FLOAT_EQ(s->points[5].y, 3.0f);
  EXPECT_EQ(s->uknots[3], 0.25f);  // the knot is kept
  EXPECT_EQ(s->vknots[3], 0.75f);
  // Reading the point back from its text would give 0.2 here.
  EXPECT_EQ(s->points[4].y, 0.25f);
  const auto* surf = element_between<view3d::NurbsSurface>(g->structure, kNurbsLabel);
  ASSERT_NE(surf, nullptr);
  EXPECT_FLOAT_EQ(surf->points[5].y, 3.0f);
}

// Stored points fill the fields by their running number, not by row and column. With three columns
// instead of two, field 3 still shows stored point 3, (1, 0, 1, 1), though it now stands at row 1,
// column 0.
TEST_F(MatrixTest, RaisedCountsShowZeroPointsBeyondTheStoredOnes) {
  const vect4d_struct pts[4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 0, 1, 1}, {1, 0, 1, 1}};
  const float k[] = {4, 0, 0, 1, 1};
  unsigned long nr = ank_grobjekt(TYP_NURBS, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 3,
                                  vector(0, 0, 0), vector(0, 0, 0));
  grobjekt* g = ank_nurbs(2, 2, 4, 4, 2, 2, pts, k, k);
  ASSERT_NE(g, nullptr);
  create_nurbs(g, 0, nr);
  nurbsdialog(WTop, g, 0, ObjectDialogMode::change);
  EXPECT_EQ(nurbs_state().NurbsDialog.cover, 3u);
  set_text(nurbs_state().NurbsDialogWText1, "3;2;4;4");
  // The u knots must grow with the points: 3 + 2 = 5 entries.
  set_text(nurbs_state().NurbsDialogWText2, "0;0;1;2;2");
  press_in(WNurbsDialog, "ok");
  ASSERT_EQ(nurbs_state().WNurbsMatrix.size(), 6u);
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[3]), "1.0;0.0;1.0;1.0");
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[4]), "0;0;0;1");
  EXPECT_EQ(field_value(nurbs_state().WNurbsMatrix[5]), "0;0;0;1");
  press_in(WNurbsMatrixDialog, "ok");
  EXPECT_EQ(g->as_nurbs()->nu, 3u);
  EXPECT_EQ(knot_count(g->as_nurbs()->uknots), 5u);
  // The cover number given when the object was made survives the change.
  EXPECT_EQ(g->covernr, 3u);
}

// ---------------------------------------------------------------------------
// Bezier patch.

TEST_F(MatrixTest, BezierDefaultsKeepTheDefaultNet) {
  bezierdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  ASSERT_NE(WBezierDialog, nullptr);
  pump();
  EXPECT_EQ(field_value(bezier_state().BezierDialogWText1), "6;6");
  EXPECT_EQ(velmo::test::find_widget(WBezierDialog, "0") != nullptr, true);
  EXPECT_EQ(in(WBezierDialog, "pick"), nullptr);
  press_in(WBezierDialog, "ok");
  ASSERT_NE(WBezierMatrixDialog, nullptr);
  // Each element as "%0.1f;%0.1f;%0.1f".
  EXPECT_EQ(field_value(bezier_state().WBezierMatrix[0]), "-0.5;-0.3;0.5");
  EXPECT_EQ(field_value(bezier_state().WBezierMatrix[5]), "-0.2;-0.1;0.7");   // row 1, column 1
  EXPECT_EQ(field_value(bezier_state().WBezierMatrix[15]), "0.5;-0.3;1.5");
  EXPECT_NE(WObjDialog, nullptr);
  press_in(WBezierMatrixDialog, "ok");
  EXPECT_EQ(WBezierMatrixDialog, nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  ASSERT_EQ(oliste.size(), 1u);
  grobjekt* g = oliste.readfirst();
  ASSERT_EQ(g->typ, TYP_BEZIER);
  bezier* b = g->as_bezier();
  EXPECT_EQ(b->u, 6u);
  expect_near_vec(b->patch[2][3], vector(0.5f, -0.5f, 1.3f));
  expect_near_vec(b->patch[1][2], vector(0.2f, -0.1f, 0.7f));
  const auto* surf = element_between<view3d::NurbsSurface>(g->structure, kBezierLabel);
  ASSERT_NE(surf, nullptr) << structure_store().dump(g->structure);
  // The patch goes into the structure as a NURBS surface of order 4. Four zeros and four ones as
  // knots make such a surface equal to the cubic Bezier patch over the same 16 points.
  EXPECT_EQ(surf->u_order, 4);
  EXPECT_EQ(surf->cols, 4);
  EXPECT_EQ(surf->u_knots, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
  ASSERT_EQ(surf->points.size(), 16u);
  EXPECT_NEAR(surf->points[11].x, 0.5, 1e-5);  // net [2][3]
  EXPECT_NEAR(surf->points[11].y, -0.5, 1e-5);
  EXPECT_NEAR(surf->points[11].z, 1.3, 1e-5);
  const auto* ch = element_between<view3d::SurfaceCharacteristics>(g->structure, kBezierLabel);
  ASSERT_NE(ch, nullptr);
  // Count 6 in the dialog becomes 5 in the structure, one less than the number of points.
  EXPECT_EQ(ch->u_count, 5);
  EXPECT_EQ(ch->v_count, 5);
}

TEST_F(MatrixTest, BezierRefusesBadCountsAndPoints) {
  // The limits are 1 and 100, so 0 and 101 lie just outside; the others have the wrong number of
  // values, no digits or a sign.
  for (const char* bad : {"0;6", "6", "a;b", "101;6", "6;6;6", "-1;6"}) {
    SCOPED_TRACE(bad);
    bezierdialog(WTop, nullptr, 0, ObjectDialogMode::create);
    set_text(bezier_state().BezierDialogWText1, bad);
    press_in(WBezierDialog, "ok");
    EXPECT_TRUE(error_shown("Punkte x,z: zwei ganze Zahlen von 1 bis 100 erwartet!"));
    EXPECT_NE(WBezierDialog, nullptr);
    EXPECT_EQ(WBezierMatrixDialog, nullptr);
    CBBezierCancel(nullptr, nullptr, nullptr);
    hide_open_boxes("errorbox");
  }
  bezierdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WBezierDialog, "ok");
  // Field 9 is row 2, column 1. A Bezier point has three numbers and no weight, so two are too
  // few.
  set_text(bezier_state().WBezierMatrix[9], "1;2");
  press_in(WBezierMatrixDialog, "ok");
  EXPECT_TRUE(error_shown("Parsing: Der Ausdruck ist zu lang!\nVektor p1 liefert eine ungültige Zahl!"));
  EXPECT_NE(WBezierMatrixDialog, nullptr);
  EXPECT_EQ(oliste.size(), 0u);
}

// The end of a row does not break the chain of relative points: the first field of row 1 adds the
// last field of row 0, giving (1.5, -0.3, 0.5). The counts 3 and 4 leave the net four points wide,
// so that field is still number 4.
TEST_F(MatrixTest, BezierRelativePointAddsThePreviousField) {
  bezierdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  set_text(bezier_state().BezierDialogWText1, "3;4");
  press_in(WBezierDialog, "ok");
  // Row 1, column 0: after net [0][3] (0.5, -0.3, 0.5).
  set_text(bezier_state().WBezierMatrix[4], "@1;0;0");
  press_in(WBezierMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  bezier* b = oliste.readfirst()->as_bezier();
  expect_near_vec(b->patch[1][0], vector(1.5f, -0.3f, 0.5f));
  EXPECT_EQ(b->u, 3u);
  EXPECT_EQ(b->v, 4u);
}

TEST_F(MatrixTest, EditingAPatchShowsEveryDigitAndKeepsThePoints) {
  vector net[4][4];
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) net[c][r] = vector(r * 1.0f, 0.0f, c * 1.0f);
  // Two values that one decimal cannot hold: 1.04 is shown as 1.0 and 0.26 as 0.3.
  net[0][1] = vector(1.04f, 0.26f, 0.0f);
  unsigned long nr = ank_grobjekt(TYP_BEZIER, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0,
                                  vector(0, 0, 0), vector(0, 0, 0));
  grobjekt* g = ank_bezier(2, 3, net);
  ASSERT_NE(g, nullptr);
  create_bezier(g, 0, nr);
  bezierdialog(WTop, g, 0, ObjectDialogMode::change);
  EXPECT_EQ(field_value(bezier_state().BezierDialogWText1), "2;3");
  press_in(WBezierDialog, "ok");
  // Shown with one decimal; the untouched field keeps the point exactly.
  EXPECT_EQ(field_value(bezier_state().WBezierMatrix[1]), "1.0;0.3;0.0");
  press_in(WBezierMatrixDialog, "ok");
  EXPECT_EQ(g->as_bezier()->patch[0][1].x, 1.04f);
  EXPECT_EQ(g->as_bezier()->patch[0][1].y, 0.26f);
  EXPECT_EQ(oliste.size(), 1u);
}

// ---------------------------------------------------------------------------
// The three types through the attribute dialog's dispatch.

// An object whose counts its dialog cannot show (made otherwise than by the reader, which keeps
// to the same limits, or never given its geometry) is not opened in mode "change": the error
// box says so and nothing of the object changes.
TEST_F(MatrixTest, ChangeOfAnObjectBeyondTheMatrixSaysSoAndChangesNothing) {
  struct Case {
    const char* name;
    int type;
    const char* message;
  } cases[] = {
      {"height field 60 by 3", TYP_YBUFFER,
       "Die Höhenmatrix kann dieses Höhenfeld nicht zeigen (2 bis 50 Punkte je Seite); es "
       "bleibt unverändert."},
      {"NURBS 51 by 2", TYP_NURBS,
       "Der NURBS-Dialog kann diese Fläche nicht zeigen (bis 50 Punkte je Seite, Approximation 1 "
       "bis 100); sie bleibt unverändert."},
      {"Bezier never set", TYP_BEZIER,
       "Der Bezier-Dialog kann diese Fläche nicht zeigen (Anzahlen 1 bis 100); sie bleibt "
       "unverändert."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty list, so the object it makes is the only one there.
    oliste.destroy();
    unsigned long nr = ank_grobjekt(c.type, 0, 0.5f, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0,
                                    vector(0, 0, 0), vector(0, 0, 0));
    grobjekt* g = nullptr;
    if (c.type == TYP_YBUFFER) {
      // 60 by 3 heights; 60 is above the 50 points a side that the matrix can show.
      std::vector<float> h(60 * 3, 0.5f);
      g = ank_ybuffer(vector(0, 0, 0), vector(1, 0, 0), vector(1, 0, 1), vector(0, 0, 1), 60, 3,
                      h.data());
      create_ybuffer(g, 0, nr);
    } else if (c.type == TYP_NURBS) {
      std::vector<vect4d_struct> pts(51 * 2, vect4d_struct{0, 0, 0, 1});
      // 51 points plus order 2 need 53 knots, and one more place holds their number, which is why
      // the vector has 54 entries.
      std::vector<float> uk(54, 0.0f), vk{4, 0, 0, 1, 1};
      uk[0] = 53;
      g = ank_nurbs(51, 2, 10, 10, 2, 2, pts.data(), uk.data(), vk.data());
      create_nurbs(g, 0, nr);
    } else {
      g = oliste.readobjp(nr);  // its patch was never set: counts 0 and 0
    }
    ASSERT_NE(g, nullptr);
    objdialog(WTop, g, 0, c.type, 3);
    pump();
    EXPECT_TRUE(error_shown(c.message));
    EXPECT_EQ(WObjDialog, nullptr);
    EXPECT_EQ(WYBufferDialog, nullptr);
    EXPECT_EQ(WNurbsDialog, nullptr);
    EXPECT_EQ(WBezierDialog, nullptr);
    // The 0.5 given at creation serves as a marker: it would differ if the attribute dialog had
    // written its own colour into the object.
    EXPECT_EQ(g->red, 0.5f);
    hide_open_boxes("errorbox");
  }
  oliste.destroy();
}

// The table must know all three types, which depends on register_matrix_dialogs having run. The
// dialogs are of different kinds and can be open together here; TearDown closes them.
TEST_F(MatrixTest, DispatchOpensTheThreeDialogs) {
  EXPECT_TRUE(open_geometry_dialog(TYP_YBUFFER, WTop, nullptr, 0, ObjectDialogMode::create));
  EXPECT_NE(WYBufferDialog, nullptr);
  EXPECT_TRUE(open_geometry_dialog(TYP_NURBS, WTop, nullptr, 0, ObjectDialogMode::create));
  EXPECT_NE(WNurbsDialog, nullptr);
  EXPECT_TRUE(open_geometry_dialog(TYP_BEZIER, WTop, nullptr, 0, ObjectDialogMode::create));
  EXPECT_NE(WBezierDialog, nullptr);
}

// The object menu's entry: attribute dialog, height-field dialog, matrix,
// then the object with the attribute dialog's colour; while the matrix is
// open the menu refuses a second object dialog with "nureinmal".
TEST_F(MatrixTest, ObjectMenuGoesThroughAllThreeStepsAndStaysBusy) {
  static const int kYBufferEntry = 36;
  operation = 1;
  // The callback takes the menu entry through a pointer, as a real menu button would pass its
  // client data.
  CBObj(nullptr, const_cast<int*>(&kYBufferEntry), nullptr);
  pump();
  ASSERT_NE(WObjDialog, nullptr);
  press_in(WObjDialog, "ok");
  ASSERT_NE(WYBufferDialog, nullptr);
  // The attribute dialog has been confirmed, yet its handle stays set. This is what blocks the
  // menu during the next two steps.
  EXPECT_NE(WObjDialog, nullptr);
  set_text(ybuffer_state().YBufferWText5, "2;2");
  press_in(WYBufferDialog, "ok");
  ASSERT_NE(WMatrixDialog, nullptr);

  CBObj(nullptr, const_cast<int*>(&kYBufferEntry), nullptr);
  pump();
  EXPECT_FALSE(open_box_messages("nureinmal").empty());
  // The refused request must not open a second first dialog beside the matrix.
  EXPECT_EQ(WYBufferDialog, nullptr);

  press_in(WMatrixDialog, "ok");
  EXPECT_EQ(WObjDialog, nullptr);
  ASSERT_EQ(oliste.size(), 1u);
  // Read after the object was made, so the attribute values must outlive the dialog they were
  // entered in.
  const ObjAttributes a = obj_attributes();
  grobjekt* g = oliste.readfirst();
  EXPECT_EQ(g->typ, TYP_YBUFFER);
  EXPECT_FLOAT_EQ(g->red, a.red);
  EXPECT_FLOAT_EQ(g->green, a.green);
  EXPECT_EQ(g->schnitt, a.schnitt);
  EXPECT_EQ(g->ankettnr, 0u);
}

TEST_F(MatrixTest, ChosenCoverReachesTheNewObject) {
  for (int i = 0; i < 3; ++i) ank_cover(0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  nurbsdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  Widget list = in(WNurbsDialog, "nurbscover");
  ASSERT_NE(list, nullptr);
  int count = 0;
  XtVaGetValues(list, XmNitemCount, &count, nullptr);
  EXPECT_EQ(count, 4);  // "0: keine" and three covers
  XmListCallbackStruct cb{};
  cb.reason = XmCR_DEFAULT_ACTION;
  // List positions count from 1 and the first entry means no cover, so position 3 is cover 2.
  cb.item_position = 3;
  // The callback is called directly with a hand-made record; only the reason and the position are
  // filled in, the rest is zero.
  XtCallCallbacks(list, XmNdefaultActionCallback, &cb);
  EXPECT_EQ(nurbs_state().NurbsDialog.cover, 2u);
  press_in(WNurbsDialog, "ok");
  press_in(WNurbsMatrixDialog, "ok");
  ASSERT_EQ(oliste.size(), 1u);
  EXPECT_EQ(oliste.readfirst()->covernr, 2u);
}

TEST_F(MatrixTest, WindowManagerCloseOfAMatrixActsAsCancel) {
  bezierdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WBezierDialog, "ok");
  ASSERT_NE(WBezierMatrixDialog, nullptr);
  pump();
  // This only sends the close message. The dialog reacts when the event loop handles it, hence the
  // wait that follows.
  ASSERT_TRUE(velmo::test::send_wm_delete(WBezierMatrixDialog));
  velmo::test::process_until(context, [] { return WBezierMatrixDialog == nullptr; });
  EXPECT_EQ(WBezierMatrixDialog, nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_EQ(oliste.size(), 0u);
}

TEST_F(MatrixTest, WindowManagerCloseOfAFirstDialogActsAsCancel) {
  struct Case {
    GeometryDialogBuilder open;
    // Points to the global handle rather than holding its value, because the handle is set only
    // when the dialog opens and changes again when it closes.
    Widget* handle;
  };
  const Case cases[] = {{ybufferdialog, &WYBufferDialog},
                        {nurbsdialog, &WNurbsDialog},
                        {bezierdialog, &WBezierDialog}};
  for (const Case& c : cases) {
    WObjDialog = WTop;  // as the attribute dialog leaves it set
    c.open(WTop, nullptr, 0, ObjectDialogMode::create);
    // Copied now, as the global becomes null on closing and the shell itself is still examined
    // afterwards.
    Widget shell = *c.handle;
    ASSERT_NE(shell, nullptr);
    pump();
    ASSERT_TRUE(velmo::test::send_wm_delete(shell));
    velmo::test::process_until(context, [&c] { return *c.handle == nullptr; });
    EXPECT_EQ(*c.handle, nullptr);
    // Closing the first dialog must release the object dialog's handle as well, or the menu would
    // go on refusing new objects.
    EXPECT_EQ(WObjDialog, nullptr);
    EXPECT_FALSE(velmo::test::is_dialog_managed(shell));
    EXPECT_EQ(WMatrixDialog, nullptr);
    EXPECT_EQ(WNurbsMatrixDialog, nullptr);
    EXPECT_EQ(WBezierMatrixDialog, nullptr);
  }
  EXPECT_EQ(oliste.size(), 0u);
}

TEST_F(MatrixTest, HelpShowsTheTextOrHelpnureinmal) {
  ybufferdialog(WTop, nullptr, 0, ObjectDialogMode::create);
  press_in(WYBufferDialog, "help");
  ASSERT_NE(WHelpDialog, nullptr);
  // The help dialog from the first press is still open, so this press must bring up the notice
  // instead of a second help dialog.
  press_in(WYBufferDialog, "help");
  EXPECT_FALSE(open_box_messages("helpnureinmal").empty());
}

}  // namespace
