// Tests of the object attribute dialog and the geometry dialogs of polygon, sphere, block, ellipsoid, torus and cylinder, driven through their widgets.
#include <gtest/gtest.h>

#include <Xm/Text.h>

#include <chrono>
#include <cmath>

#include "modeller/dialogs/objects/tests/objects_fixture.h"
#include "modeller/scene/grobjekt.h"

using namespace dialog_test;
using namespace dialog_test::objects;

// Drives the object dialogs through their widgets and compares the object list, the dialog records
// and the global shell handles with what the steps should leave behind. Most tests walk the
// two-step path: the attribute dialog's "ok" opens the geometry dialog, whose "ok" appends or
// changes an object that is then read from oliste. Wrong field text and the window manager's close
// run as parameterised tests over the six geometry types. Records and handles are globals, so a
// test that needs certain start values sets them before it opens a dialog, and one that needs a
// shell after its close keeps a copy of the handle.
OBJECTS_TEST_ENVIRONMENT();

namespace {

// EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. A wrong
// count is therefore recorded while the test goes on with whatever readfirst gives, which is why
// many callers check for null next.
grobjekt* only_object() {
  EXPECT_EQ(oliste.size(), 1u);
  return oliste.readfirst();
}

// The tolerance is absolute and absorbs single-precision rounding, as in 0.1f against a computed
// 0.1.
void expect_vector(vector v, float x, float y, float z) {
  EXPECT_NEAR(v.x, x, 1e-5);
  EXPECT_NEAR(v.y, y, 1e-5);
  EXPECT_NEAR(v.z, z, 1e-5);
}

// ---------------------------------------------------------------------------
// Attribute dialog

TEST_F(ObjectsTest, MenuOpensAttributeDialogOnceAndScalesShowTheRecord) {
  Widget kugel = widget("*obj.kugel");
  ASSERT_NE(kugel, nullptr);
  press(kugel);
  ASSERT_NE(WObjDialog, nullptr);
  EXPECT_TRUE(velmo::test::is_dialog_managed(WObjDialog));
  // Start-up record: colour 1 shows 100, Hig 1 shows 1 (0.01), Vel 1 shows 100.
  EXPECT_EQ(scale_value(in(WObjDialog, "regler1")), 100);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler4")), 0);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler10")), 1);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler11")), 100);
  EXPECT_TRUE(velmo::test::toggle_state(in(WObjDialog, "Norm")));
  // A second command while it is open is refused.
  Widget first = WObjDialog;
  press(kugel);
  EXPECT_EQ(WObjDialog, first);
  EXPECT_EQ(open_box_messages("nureinmal").size(), 1u);
}

TEST_F(ObjectsTest, CancelKeepsMovedScaleForTheNextOpening) {
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  // The two scales have different steps: 40 on the colour scale is 0.40, while 55 on the Eng scale
  // is 5.5. Both reach the record while the dialog is still open.
  move_scale(in(WObjDialog, "regler1"), 40);
  move_scale(in(WObjDialog, "regler4"), 55);
  EXPECT_FLOAT_EQ(ObjDialog.red, 0.40f);
  EXPECT_FLOAT_EQ(ObjDialog.Eng, 5.5f);
  // "cancel" sets WObjDialog to null, so the shell has to be remembered to ask whether it was
  // taken off the screen.
  Widget first = WObjDialog;
  press(in(WObjDialog, "cancel"));
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(first));
  EXPECT_EQ(oliste.size(), 0u);
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  // "cancel" does not roll the record back, and opening for a new object does not reset it, so the
  // moved values show again.
  EXPECT_EQ(scale_value(in(WObjDialog, "regler1")), 40);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler4")), 55);
}

TEST_F(ObjectsTest, CutModeTogglesAndOutOfRangeValuesAreHeldToTheScale) {
  // Vel 1.5 shows 150; a Vel below the scale (from a scene file) shows its minimum.
  ObjDialog_init(1, 1, 1, 0, 1, 0, 0, 1, 1, 100, 1.5f, 'N');
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  EXPECT_EQ(scale_value(in(WObjDialog, "regler11")), 150);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler10")), 100);
  ASSERT_TRUE(velmo::test::set_toggle(in(WObjDialog, "Diff"), true));
  pump();
  // The three cut modes share one character in the record: "Norm" is 'N', "Diff" is 'S' and "Sum"
  // is 's', so the case of the letter matters.
  EXPECT_EQ(ObjDialog.schnitt, 'S');
  ASSERT_TRUE(velmo::test::set_toggle(in(WObjDialog, "Sum"), true));
  pump();
  EXPECT_EQ(ObjDialog.schnitt, 's');
  press(in(WObjDialog, "cancel"));
  ObjDialog_init(1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0.5f, 'S');
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  // 0.5 would be position 50 at a hundredth per step; the scale begins at 100 and shows that
  // instead.
  EXPECT_EQ(scale_value(in(WObjDialog, "regler11")), 100);
  EXPECT_TRUE(velmo::test::toggle_state(in(WObjDialog, "Diff")));
  EXPECT_FALSE(velmo::test::toggle_state(in(WObjDialog, "Norm")));
  // Nothing moved: the record keeps the value read from the file.
  EXPECT_FLOAT_EQ(ObjDialog.Vel, 0.5f);
}

TEST_F(ObjectsTest, OkOpensGeometryDialogAndNewObjectTakesRecordColourInObjectOrder) {
  // Record order red, blue, green: red 1, blue 0.5, green 0.
  ObjDialog_init(1, 0.5f, 0, 2, 0.5f, 0.25f, 0, 1, 1, 100, 1.2f, 'S');
  open_geometry(TYP_SPHERE);
  EXPECT_NE(WObjDialog, nullptr);  // stays set until the geometry dialog closes
  // ... but the attribute dialog is off the screen.
  EXPECT_FALSE(velmo::test::is_dialog_managed(WObjDialog));
  ASSERT_NE(WSphereDialog, nullptr);
  // The handle is null after "ok", so the copy is what the check for the hidden shell below works
  // with.
  Widget sphere_shell = WSphereDialog;
  EXPECT_TRUE(velmo::test::is_dialog_managed(sphere_shell));
  EXPECT_EQ(text_in(WSphereDialog, "spherem"), "0.00;0.00;0.00");
  EXPECT_EQ(text_in(WSphereDialog, "spherer"), "0.20");
  EXPECT_EQ(text_in(WSphereDialog, "spherew"), "0.00;0.00");
  press(in(WSphereDialog, "ok"));
  EXPECT_EQ(WSphereDialog, nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(sphere_shell));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->typ, TYP_SPHERE);
  // Three different colour values make a mix-up visible: were blue and green exchanged on the way
  // from the record to the object, green would be 0.5 here and blue 0.
  EXPECT_FLOAT_EQ(g->red, 1.0f);
  EXPECT_FLOAT_EQ(g->green, 0.0f);
  EXPECT_FLOAT_EQ(g->blue, 0.5f);
  EXPECT_FLOAT_EQ(g->Eng, 2.0f);
  EXPECT_FLOAT_EQ(g->Hig, 100.0f);
  EXPECT_FLOAT_EQ(g->Vel, 1.2f);
  EXPECT_EQ(g->schnitt, 'S');
  EXPECT_FLOAT_EQ(g->as_sphere()->radius, 0.2f);
  expect_vector(g->as_sphere()->centre, 0, 0, 0);
  // Its structure holds the wire mesh and the 5 x 5 surface mesh.
  EXPECT_EQ(count_elements<view3d::QuadMesh>(g->structure), 1);
  EXPECT_GT(count_elements<view3d::Polyline>(g->structure), 0);
}

TEST_F(ObjectsTest, ChangeWritesRecordIntoObjectAndKeepsHig) {
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  press(in(WObjDialog, "ok"));
  press(in(WSphereDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  // The object is altered directly, behind the record's back. The scales can show 100, 30 and 75
  // afterwards just because mode 3 loads the record from the object and not from the last dialog.
  g->Hig = 100;
  g->red = 0.2f;
  g->green = 0.3f;
  g->blue = 0.75f;
  objdialog(WTop, g, 0, TYP_SPHERE, 3);
  pump();
  EXPECT_EQ(scale_value(in(WObjDialog, "regler10")), 100);
  EXPECT_EQ(scale_value(in(WObjDialog, "regler2")), 30);  // "Grü" is green
  EXPECT_EQ(scale_value(in(WObjDialog, "regler3")), 75);
  // Just green is moved, so red 0.2 and blue 0.75 must come through the change untouched, while
  // green becomes 0.6.
  move_scale(in(WObjDialog, "regler2"), 60);
  press(in(WObjDialog, "ok"));
  ASSERT_NE(WSphereDialog, nullptr);
  set_text(in(WSphereDialog, "spherer"), "0.75");
  press(in(WSphereDialog, "ok"));
  ASSERT_EQ(oliste.size(), 1u);
  // The same pointer and the same number show that the object was changed in place and not deleted
  // and appended again.
  EXPECT_EQ(oliste.readfirst(), g);
  EXPECT_EQ(g->nr, 1u);
  EXPECT_FLOAT_EQ(g->Hig, 100.0f);
  EXPECT_FLOAT_EQ(g->red, 0.2f);
  EXPECT_FLOAT_EQ(g->green, 0.6f);
  EXPECT_FLOAT_EQ(g->blue, 0.75f);
  EXPECT_FLOAT_EQ(g->as_sphere()->radius, 0.75f);
  // Still one mesh: the change replaces the old surface in the structure; adding to it would give
  // two.
  EXPECT_EQ(count_elements<view3d::QuadMesh>(g->structure), 1);
}

TEST_F(ObjectsTest, QuickButtonReloadsRecordWithHigHundred) {
  // Each value checked below differs from what the quick button loads: red 0.1 becomes 1, Hig 7
  // becomes 100 and the cut mode 's' becomes 'N'. A button that left the record alone would fail.
  ObjDialog_init(0.1f, 0.2f, 0.3f, 5, 0, 0, 0, 0, 0, 7, 2, 's');
  press(widget("qkugel"));
  ASSERT_NE(WObjDialog, nullptr);
  EXPECT_FLOAT_EQ(ObjDialog.red, 1.0f);
  EXPECT_FLOAT_EQ(ObjDialog.Hig, 100.0f);
  EXPECT_EQ(ObjDialog.schnitt, 'N');
  EXPECT_EQ(scale_value(in(WObjDialog, "regler10")), 100);
}

TEST_F(ObjectsTest, WithoutWritableCellTheSwatchHoldsASharedColour) {
  // The test server's visual is TrueColor: no read/write cells, so the
  // swatch takes a shared colour and no "keinefarbzelle" box appears.
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  EXPECT_TRUE(open_box_messages("keinefarbzelle").empty());
  EXPECT_EQ(ObjDialog.swatch.allocated, 1);
  move_scale(in(WObjDialog, "regler3"), 25);
  // The record follows the scale even though the swatch has no cell of its own: 25 is 0.25, and
  // the new sphere takes it over.
  EXPECT_FLOAT_EQ(ObjDialog.blue, 0.25f);
  press(in(WObjDialog, "ok"));
  press(in(WSphereDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->blue, 0.25f);
}

TEST_F(ObjectsTest, LabelsComeFromTheResourceLinesAndHelpShowsTheTypeText) {
  open_geometry(TYP_SPHERE);
  ASSERT_NE(WSphereDialog, nullptr);
  EXPECT_EQ(string_resource(in(WSphereDialog, "cancel"), XmNlabelString), "Abbrechen");
  char* title = nullptr;
  XtVaGetValues(WSphereDialog, XmNtitle, &title, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title, "Kugel");
  press(in(WSphereDialog, "help"));
  ASSERT_NE(WHelpDialog, nullptr);
  Widget text = in(WHelpDialog, "helptext");
  ASSERT_NE(text, nullptr);
  // Looks for the text as a part, so anything the help window puts around it does not matter.
  EXPECT_NE(velmo::test::get_text(text).find("Definition einer Kugel."), std::string::npos);
  // The first help text is still open, so this press brings the "helpnureinmal" box and no second
  // help window.
  press(in(WSphereDialog, "help"));
  EXPECT_EQ(open_box_messages("helpnureinmal").size(), 1u);
  EXPECT_NE(WSphereDialog, nullptr);  // help leaves the dialog open
}

// What a registered builder was called with.
struct BuilderCall {
  int calls = 0;
  Widget parent = nullptr;
  grobjekt* obj = nullptr;
  unsigned long anknr = 0;
  ObjectDialogMode art = ObjectDialogMode::create;
};
BuilderCall builder_call;

void recording_builder(Widget parent, grobjekt* obj, unsigned long anknr, ObjectDialogMode art) {
  // The right side is evaluated before the assignment, so the old count goes into the new record:
  // a second call gives 2, while the other members show the latest call.
  builder_call = {builder_call.calls + 1, parent, obj, anknr, art};
}

TEST_F(ObjectsTest, OkDispatchesToTheBuilderRegisteredForTheType) {
  // The table of builders outlives the test, so the entry is kept here and put back at the end;
  // null, when there was none, removes the recording one again. The checks in between are EXPECTs,
  // which don't leave the test early and so can't skip that step.
  GeometryDialogBuilder before = geometry_dialog_of(TYP_YBUFFER);
  register_geometry_dialog(TYP_YBUFFER, recording_builder);
  builder_call = {};
  // The parent number 7 is there to be recognised again: the recording builder makes no object, so
  // it just has to arrive unchanged.
  objdialog(WTop, nullptr, 7, TYP_YBUFFER, 1);
  pump();
  press(in(WObjDialog, "ok"));
  EXPECT_EQ(builder_call.calls, 1);
  EXPECT_EQ(builder_call.parent, WTop);
  EXPECT_EQ(builder_call.obj, nullptr);
  EXPECT_EQ(builder_call.anknr, 7u);
  EXPECT_EQ(builder_call.art, ObjectDialogMode::create);
  // The two-step dialog counts as open until the geometry dialog closes it.
  EXPECT_NE(WObjDialog, nullptr);
  register_geometry_dialog(TYP_YBUFFER, before);
}

TEST_F(ObjectsTest, UnknownTypeIsReportedAndClosesTheDialog) {
  objdialog(WTop, nullptr, 0, 42, 1);
  pump();
  // The lambda needs no capture, since WObjDialog is a global. The message has to be caught during
  // the press, because "ok" is what looks the type up.
  const std::string err = capture_stderr([] { press(in(WObjDialog, "ok")); });
  EXPECT_NE(err.find("Objdialog, undefinierte Objektart:42\n"), std::string::npos);
  // With no builder no geometry dialog follows that could end the object dialog, so "ok" has to
  // end it itself; otherwise the menus would refuse the next one.
  EXPECT_EQ(WObjDialog, nullptr);
}

TEST_F(ObjectsTest, HelpRefusesWhileAHelpTextIsOpen) {
  objdialog(WTop, nullptr, 0, TYP_SPHERE, 1);
  pump();
  press(in(WObjDialog, "help"));
  ASSERT_NE(WHelpDialog, nullptr);
  press(in(WObjDialog, "help"));
  EXPECT_EQ(open_box_messages("helpnureinmal").size(), 1u);
}

TEST_F(ObjectsTest, ObjectDeletedWhileChangingIsLeftAlone) {
  open_geometry(TYP_SPHERE);
  press(in(WSphereDialog, "ok"));
  grobjekt* g = only_object();
  objdialog(WTop, g, 0, TYP_SPHERE, 3);
  pump();
  // Deletes the object between the opening and "ok". The dialog holds it by handle and can notice
  // this, whereas g is a plain pointer and must not be followed from here on.
  loesche_ank(g->nr);
  press(in(WObjDialog, "ok"));
  EXPECT_EQ(WObjDialog, nullptr);
  // No geometry dialog may open for an object that has gone, nor may a new object be appended in
  // its place.
  EXPECT_EQ(WSphereDialog, nullptr);
  EXPECT_EQ(oliste.size(), 0u);
}

// ---------------------------------------------------------------------------
// Field errors: every geometry dialog refuses bad text with an error box and
// stays open, appending nothing.

struct FieldCase {
  int type;
  // The name of the one text widget the case fills; the other fields keep their defaults, so the
  // refusal can be put down to this text.
  const char* field;
  const char* text;
  const char* message;
  // The parser's message that comes first in the box (the vector fields), null for none.
  const char* parser = nullptr;
};

// Test labels show the field and its text, not the bytes of the case.
void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.field << " \"" << c.text << "\""; }

// Gives the handle's value at the time of the call, null while that dialog is closed. It has to be
// called again after a press to see a change. Types without a dialog in this family give null too.
Widget shell_of(int type) {
  switch (type) {
    case TYP_POLYGON: return WPolygonDialog;
    case TYP_SPHERE: return WSphereDialog;
    case TYP_BLOCK: return WBlockDialog;
    case TYP_ELIPSOID: return WElipsoidDialog;
    case TYP_TORUS: return WTorusDialog;
    case TYP_ZYLINDER: return WZylinderDialog;
  }
  return nullptr;
}

// Takes the fixture and the parameter interface as two bases, because ObjectsTest is also used by
// the plain TEST_F tests and carries no parameter itself.
class FieldErrorTest : public ObjectsTest, public ::testing::WithParamInterface<FieldCase> {};

TEST_P(FieldErrorTest, RefusedWithMessage) {
  const FieldCase& c = GetParam();
  open_geometry(c.type);
  Widget shell = shell_of(c.type);
  ASSERT_NE(shell, nullptr);
  set_text(in(shell, c.field), c.text);
  press(in(shell, "ok"));
  EXPECT_EQ(oliste.size(), 0u);
  // The same shell must still be there: a dialog that closed and opened again would have lost what
  // the user typed in the other fields.
  EXPECT_EQ(shell_of(c.type), shell);
  EXPECT_TRUE(velmo::test::is_dialog_managed(shell));
  EXPECT_NE(WObjDialog, nullptr);
  // One box: the cause (the parser's message) on the first line, then the field's.
  const std::string expected = c.parser ? std::string(c.parser) + "\n" + c.message : c.message;
  // Comparing the whole list checks the number of boxes and their text at once. For "1;2" in
  // polygonp1 it is one box, "Parsing: Der Ausdruck ist zu lang!" on the first line and "Vektor 1
  // liefert eine ungueltige Zahl!" on the second.
  EXPECT_EQ(open_box_messages("errorbox"), std::vector<std::string>{expected});
  hide_open_boxes("errorbox");
  // Cancel after the failure closes the two-step dialog without an object.
  press(in(shell, "cancel"));
  EXPECT_EQ(shell_of(c.type), nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(shell));
  EXPECT_EQ(oliste.size(), 0u);
}

// The texts cover a missing or surplus component, an empty field, words, nan and inf, a division
// by zero and a product beyond the range of a float (1e30 * 1e30). Too few and too many components
// give the same parser message. The last two cases parse well and fail on the cylinder's axis:
// "0.2;-0.2;-0.2" for p2 equals the default p1, so the axis has length 0.
INSTANTIATE_TEST_SUITE_P(
    Fields, FieldErrorTest,
    ::testing::Values(
        FieldCase{TYP_POLYGON, "polygonp1", "1;2", "Vektor 1 liefert eine ungueltige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_POLYGON, "polygonp2", "2*-3;0;0", "Vektor 2 liefert eine ungueltige Zahl!",
                  "Parsing: Kein Mathematisch richtiger Ausdruck!"},
        FieldCase{TYP_POLYGON, "polygonp3", "1e30*1e30;0;0", "Vektor 3 liefert eine ungültige Zahl!",
                  "Parsing: Kein Mathematisch richtiger Ausdruck!"},
        FieldCase{TYP_POLYGON, "polygonp4", "", "Vektor 4 liefert eine ungueltige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_SPHERE, "spherem", "nan;0;0", "Vektor m liefert eine ungültige Zahl!",
                  "Parsing: Kein Mathematisch richtiger Ausdruck!"},
        FieldCase{TYP_SPHERE, "spherer", "gross", "Radius r liefert eine ungültige Zahl!"},
        FieldCase{TYP_SPHERE, "spherer", "inf", "Radius r liefert eine ungültige Zahl!"},
        FieldCase{TYP_SPHERE, "spherew", "0.5", "Winkel w liefern ungültige Zahlen!"},
        FieldCase{TYP_BLOCK, "blockp3", "1;1", "Vektor 3 liefert eine ungültige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_BLOCK, "blockl", "", "Hoehe l liefert eine ungültige Zahl!"},
        FieldCase{TYP_ELIPSOID, "elipsoidm", "(1;0;0", "Vektor m liefert eine ungültige Zahl!",
                  "Parsing: Kein Mathematisch richtiger Ausdruck!"},
        FieldCase{TYP_ELIPSOID, "elipsoidr", "1;2;3;4", "Vektor r liefert eine ungültige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_ELIPSOID, "elipsoidw", "0;0", "Vektor w liefert eine ungültige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_TORUS, "torusm", "0;0", "Vektor m liefert eine ungültige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_TORUS, "torusr", "0.3", "Radien R;r liefern ungültige Zahlen!"},
        FieldCase{TYP_TORUS, "torusw", "1/0;0;0", "Vektor w liefert eine ungültige Zahl!",
                  "Parsing: Division durch Null!"},
        FieldCase{TYP_ZYLINDER, "zylinderm", "1;2", "Vektor p1 liefert eine ungueltige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_ZYLINDER, "zylinderr", "1;2", "Vektor p2 liefert eine ungueltige Zahl!",
                  "Parsing: Der Ausdruck ist zu lang!"},
        FieldCase{TYP_ZYLINDER, "zylinderw", "0.2;0.1", "Radien r1;r2;f3 liefern ungueltige Zahlen!"},
        FieldCase{TYP_ZYLINDER, "zylinderr", "0.2;-0.2;-0.2", "Die Achse p1-p2 ist zu kurz!"},
        // p2 stays "0;0.5;0": an axis of float(0.0001) = 9.99999975e-5, under 0.0001.
        FieldCase{TYP_ZYLINDER, "zylinderm", "0;0.5;0.0001", "Die Achse p1-p2 ist zu kurz!"}),
    [](const ::testing::TestParamInfo<FieldCase>& info) {
      // The index keeps the names unique where a field occurs more than once: the two radius cases
      // become spherer_5 and spherer_6. gtest refuses duplicate names.
      return std::string(info.param.field) + "_" + std::to_string(info.index);
    });

// ---------------------------------------------------------------------------
// Window-manager close: the attribute dialog and every geometry dialog act as
// on "cancel", so the menu can open the next object dialog.

// Sends the window manager's close to shell and waits until *handle is null.
void close_by_window_manager(Widget shell, Widget* handle) {
  pump();
  // ASSERT leaves just this helper, not the test that called it, so the callers check the handle
  // again themselves.
  ASSERT_TRUE(velmo::test::send_wm_delete(shell));
  // The close arrives as an event and is handled later than the call that sends it. The handle is
  // passed by address so that the loop sees it become null.
  velmo::test::process_until(context, [handle] { return *handle == nullptr; });
}

TEST_F(ObjectsTest, WindowManagerCloseOfTheAttributeDialogActsAsCancel) {
  Widget kugel = widget("*obj.kugel");
  ASSERT_NE(kugel, nullptr);
  press(kugel);
  ASSERT_NE(WObjDialog, nullptr);
  Widget first = WObjDialog;
  close_by_window_manager(first, &WObjDialog);
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(first));
  // The swatch's colour must be given back on this way out too, as "cancel" does.
  EXPECT_FALSE(ObjDialog.swatch.allocated);
  // The next command opens a new dialog instead of "nureinmal".
  press(kugel);
  EXPECT_NE(WObjDialog, nullptr);
  // A new shell and not the hidden one shown again.
  EXPECT_NE(WObjDialog, first);
  EXPECT_TRUE(open_box_messages("nureinmal").empty());
}

class WindowManagerCloseTest : public ObjectsTest, public ::testing::WithParamInterface<int> {};

TEST_P(WindowManagerCloseTest, GeometryDialogActsAsCancel) {
  const int type = GetParam();
  open_geometry(type);
  Widget shell = shell_of(type);
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(WObjDialog, nullptr);
  // shell_of gives a copy, which would not change when the dialog closes; waiting needs the
  // address of the global itself.
  Widget* handle = nullptr;
  switch (type) {
    case TYP_POLYGON: handle = &WPolygonDialog; break;
    case TYP_SPHERE: handle = &WSphereDialog; break;
    case TYP_BLOCK: handle = &WBlockDialog; break;
    case TYP_ELIPSOID: handle = &WElipsoidDialog; break;
    case TYP_TORUS: handle = &WTorusDialog; break;
    case TYP_ZYLINDER: handle = &WZylinderDialog; break;
  }
  ASSERT_NE(handle, nullptr);
  close_by_window_manager(shell, handle);
  EXPECT_EQ(shell_of(type), nullptr);
  EXPECT_EQ(WObjDialog, nullptr);
  EXPECT_FALSE(velmo::test::is_dialog_managed(shell));
  EXPECT_EQ(oliste.size(), 0u);
  // The same type can be opened and made again.
  open_geometry(type);
  // Had the close left a handle set, the type could not be opened again here. The count of 1 below
  // also shows that the closed dialog appended nothing.
  ASSERT_NE(shell_of(type), nullptr);
  press(in(shell_of(type), "ok"));
  EXPECT_EQ(oliste.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Types, WindowManagerCloseTest,
                         ::testing::Values(TYP_POLYGON, TYP_SPHERE, TYP_BLOCK, TYP_ELIPSOID,
                                           TYP_TORUS, TYP_ZYLINDER),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // The lambda has no declared return type, so every return must give the
                           // same one; hence std::string around the literals, to match the
                           // concatenation at the end.
                           switch (info.param) {
                             case TYP_POLYGON: return std::string("polygon");
                             case TYP_SPHERE: return std::string("sphere");
                             case TYP_BLOCK: return std::string("block");
                             case TYP_ELIPSOID: return std::string("elipsoid");
                             case TYP_TORUS: return std::string("torus");
                             case TYP_ZYLINDER: return std::string("zylinder");
                           }
                           return "type" + std::to_string(info.param);
                         });

// ---------------------------------------------------------------------------
// Polygon

TEST_F(ObjectsTest, PolygonDefaultsAndRelativeCorners) {
  open_geometry(TYP_POLYGON);
  ASSERT_NE(WPolygonDialog, nullptr);
  EXPECT_EQ(text_in(WPolygonDialog, "polygonp1"), "0.10;0.10;0.10");
  EXPECT_EQ(text_in(WPolygonDialog, "polygonp2"), "1.00;0.10;0.10");
  EXPECT_EQ(text_in(WPolygonDialog, "polygonp3"), "1.00;1.00;0.10");
  EXPECT_EQ(text_in(WPolygonDialog, "polygonp4"), "0.10;1.00;0.10");
  EXPECT_TRUE(velmo::test::toggle_state(in(WPolygonDialog, "4 Ecken")));
  EXPECT_NE(in(WPolygonDialog, "0"), nullptr);  // the cover label
  // The "@" corners form a chain, each added to the resolved one before it: (1;1;1) plus (0;1;0)
  // is (1;2;1), plus (1;0;0) is (2;2;1), plus (0;-1;0) is (2;1;1).
  set_text(in(WPolygonDialog, "polygonp1"), "1;1;1");
  set_text(in(WPolygonDialog, "polygonp2"), "@0;1;0");
  set_text(in(WPolygonDialog, "polygonp3"), "@1;0;0");
  set_text(in(WPolygonDialog, "polygonp4"), "@0;-1;0");
  press(in(WPolygonDialog, "ok"));
  // The resolved corners all have z = 1, so the plane test passes and no notice comes up.
  EXPECT_TRUE(open_box_messages("errorbox").empty());
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  polygon* p = g->as_polygon();
  EXPECT_EQ(p->vier, 1);
  expect_vector(p->p1, 1, 1, 1);
  expect_vector(p->p2, 1, 2, 1);
  expect_vector(p->p3, 2, 2, 1);
  expect_vector(p->p4, 2, 1, 1);
  EXPECT_EQ(count_elements<view3d::FillAreaSet>(g->structure), 1);
}

TEST_F(ObjectsTest, TriangleOffPlaneGetsNoticeAndMovedFourthCorner) {
  open_geometry(TYP_POLYGON);
  ASSERT_TRUE(velmo::test::set_toggle(in(WPolygonDialog, "4 Ecken"), false));
  // The other three corners keep z = 0.1, so z = 5 takes the fourth out of their plane. The test
  // for a plane is made although the toggle now says triangle.
  set_text(in(WPolygonDialog, "polygonp4"), "0;1;5");
  press(in(WPolygonDialog, "ok"));
  const std::vector<std::string> boxes = open_box_messages("errorbox");
  ASSERT_EQ(boxes.size(), 1u);
  // The box breaks the line where the text holds "\n".
  EXPECT_EQ(boxes[0], "Keine Ebene!\nrücke nach p4=p1+p3-p2");
  // The box did not stop "ok": the polygon exists, with the corner moved.
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->as_polygon()->vier, 0);
  // p1 + p3 - p2 = (0.1, 1.0, 0.1).
  expect_vector(g->as_polygon()->p4, 0.1f, 1.0f, 0.1f);
}

TEST_F(ObjectsTest, CoverListShowsCoversAndDoubleClickChoosesOne) {
  for (int i = 0; i < 3; ++i) ank_cover(0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  // Set to null on purpose: if building the list walked the covers with this cursor, it would no
  // longer be null below.
  coverx = nullptr;
  open_geometry(TYP_POLYGON);
  Widget list = in(WPolygonDialog, "polygoncover");
  ASSERT_NE(list, nullptr);
  // Three covers and the entry "0: keine" in front of them.
  EXPECT_EQ(item_count(list), 4);
  XmStringTable items = nullptr;
  // Gives the list widget's own table, so the items are just read here and not freed.
  XtVaGetValues(list, XmNitems, &items, nullptr);
  EXPECT_EQ(text_of(items[0]), "0: keine");
  EXPECT_EQ(text_of(items[3]), "3: Cover");
  EXPECT_EQ(coverx, nullptr);  // the walk leaves the cursor alone
  // List positions count from 1 and the first is "0: keine", so position 4 chooses cover 3.
  double_click_item(list, 4, false);
  EXPECT_EQ(PolygonDialog.head.cover, 3u);
  ASSERT_NE(geometry_dialog_state(WPolygonDialog), nullptr);
  EXPECT_EQ(string_resource(geometry_dialog_state(WPolygonDialog)->CoverLabel, XmNlabelString), "3");
  EXPECT_STREQ(PolygonDialog.head.covertext, "3");
  press(in(WPolygonDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->covernr, 3u);
}

TEST_F(ObjectsTest, AttachedPolygonHangsUnderItsParent) {
  open_geometry(TYP_SPHERE);
  press(in(WSphereDialog, "ok"));
  // The second argument is the number of the parent, here the sphere appended just before.
  open_geometry(TYP_POLYGON, 1);
  press(in(WPolygonDialog, "ok"));
  ASSERT_EQ(oliste.size(), 2u);
  grobjekt* g = oliste.readobjp(2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->ankettnr, 1u);
  grobjekt* parent = oliste.readobjp(1);
  bool executed = false;
  const long n = structure_store().size(parent->structure);
  // Elements are numbered from 1, so the loop includes n.
  for (long i = 1; i <= n; ++i) {
    const auto* e = std::get_if<view3d::ExecuteStructure>(structure_store().at(parent->structure, i));
    // The parent's structure must execute the child's; a right ankettnr alone would not make the
    // polygon appear under its parent. get_if gives null for elements of another kind, which the
    // test of e skips.
    executed = executed || (e && e->structure == g->structure);
  }
  EXPECT_TRUE(executed);
}

TEST_F(ObjectsTest, ChangingPolygonToFewerTrianglesLeavesNoOldMesh) {
  open_geometry(TYP_POLYGON);
  press(in(WPolygonDialog, "ok"));
  grobjekt* g = only_object();
  // Counted at the default size, with sides of 0.9. The change below shrinks the sides to 0.1,
  // which needs fewer mesh lines; if the old mesh stayed in the structure, the count would grow
  // instead.
  const int before = count_elements<view3d::Polyline>(g->structure);
  objdialog(WTop, g, 0, TYP_POLYGON, 3);
  pump();
  press(in(WObjDialog, "ok"));
  set_text(in(WPolygonDialog, "polygonp2"), "0.2;0.1;0.1");
  set_text(in(WPolygonDialog, "polygonp3"), "0.2;0.2;0.1");
  set_text(in(WPolygonDialog, "polygonp4"), "0.1;0.2;0.1");
  press(in(WPolygonDialog, "ok"));
  EXPECT_EQ(oliste.size(), 1u);
  const int after = count_elements<view3d::Polyline>(g->structure);
  EXPECT_LT(after, before);
  EXPECT_EQ(count_elements<view3d::FillAreaSet>(g->structure), 1);
  expect_vector(g->as_polygon()->p3, 0.2f, 0.2f, 0.1f);
}

// ---------------------------------------------------------------------------
// Block

TEST_F(ObjectsTest, DefaultBlockHasTopAlongTheBaseNormal) {
  open_geometry(TYP_BLOCK);
  ASSERT_NE(WBlockDialog, nullptr);
  EXPECT_EQ(text_in(WBlockDialog, "blockp1"), "0.10;0.10;0.10");
  // The length of c5 - c1, 0.9f - 0.1f (0.79999995 in single precision), shown with two
  // decimals; the untouched "ok" still builds the top at 0.9.
  EXPECT_EQ(text_in(WBlockDialog, "blockl"), "0.80");
  press(in(WBlockDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  const block* b = g->as_block();
  // Corners 4 to 7 are the top, each above the base corner four places earlier: p[4] is the first
  // corner raised from z 0.1 to 0.9, p[6] the third.
  expect_vector(b->p[4], 0.1f, 0.1f, 0.9f);
  expect_vector(b->p[6], 1.0f, 1.0f, 0.9f);
  EXPECT_EQ(count_elements<view3d::FaceSet>(g->structure), 1);
}

TEST_F(ObjectsTest, BlockHeightZeroAndClockwiseBase) {
  open_geometry(TYP_BLOCK);
  set_text(in(WBlockDialog, "blockl"), "0");
  press(in(WBlockDialog, "ok"));
  grobjekt* g = only_object();
  // With height 0 the top falls onto the base, so p[5] equals the second base corner. The block is
  // still accepted.
  expect_vector(g->as_block()->p[5], 1.0f, 0.1f, 0.1f);
  // Clockwise seen from above: the normal points down, the top lies below.
  open_geometry(TYP_BLOCK);
  // The cross product of p2 - p1 = (0;1;0) and p3 - p1 = (1;1;0) is (0;0;-1). Times the height 2
  // this puts the top at z = -2.
  set_text(in(WBlockDialog, "blockp1"), "0;0;0");
  set_text(in(WBlockDialog, "blockp2"), "0;1;0");
  set_text(in(WBlockDialog, "blockp3"), "1;1;0");
  set_text(in(WBlockDialog, "blockp4"), "1;0;0");
  set_text(in(WBlockDialog, "blockl"), "2");
  press(in(WBlockDialog, "ok"));
  grobjekt* g2 = oliste.readobjp(2);
  ASSERT_NE(g2, nullptr);
  expect_vector(g2->as_block()->p[4], 0, 0, -2);
  expect_vector(g2->as_block()->p[6], 1, 1, -2);
}

TEST_F(ObjectsTest, ChangingBlockShowsItsOwnHeight) {
  open_geometry(TYP_BLOCK);
  set_text(in(WBlockDialog, "blockl"), "0.3");
  press(in(WBlockDialog, "ok"));
  open_geometry(TYP_BLOCK);
  // The second block leaves 1.5 in the shared record. Opening the first one for a change must
  // replace it with the height taken from that block's own corners, 0.30.
  set_text(in(WBlockDialog, "blockl"), "1.5");
  press(in(WBlockDialog, "ok"));
  grobjekt* first = oliste.readobjp(1);
  objdialog(WTop, first, 0, TYP_BLOCK, 3);
  pump();
  press(in(WObjDialog, "ok"));
  EXPECT_EQ(text_in(WBlockDialog, "blockl"), "0.30");
}

// ---------------------------------------------------------------------------
// Ellipsoid, torus, cylinder

TEST_F(ObjectsTest, EllipsoidDefaultsAndRelativeFieldTakenUnchanged) {
  open_geometry(TYP_ELIPSOID);
  ASSERT_NE(WElipsoidDialog, nullptr);
  EXPECT_EQ(text_in(WElipsoidDialog, "elipsoidm"), "0.00;0.00;1.00");
  EXPECT_EQ(text_in(WElipsoidDialog, "elipsoidr"), "0.20;0.30;0.40");
  EXPECT_EQ(text_in(WElipsoidDialog, "elipsoidw"), "0.00;0.00;0.00");
  // There is no earlier corner in this dialog to add to, so the "@" makes no difference and the
  // centre becomes (1;2;3).
  set_text(in(WElipsoidDialog, "elipsoidm"), "@1;2;3");
  set_text(in(WElipsoidDialog, "elipsoidw"), "0;0;1.5708");
  press(in(WElipsoidDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  expect_vector(g->as_elipsoid()->m, 1, 2, 3);
  expect_vector(g->as_elipsoid()->r, 0.2f, 0.3f, 0.4f);
  expect_vector(g->as_elipsoid()->w, 0, 0, 1.5708f);
  EXPECT_EQ(count_elements<view3d::QuadMesh>(g->structure), 1);
}

TEST_F(ObjectsTest, TorusDefaultsAndTrace) {
  ObjDialog_init(1, 0.5f, 0, 0, 1, 0, 0, 1, 1, 1, 1, 'N');
  open_geometry(TYP_TORUS);
  ASSERT_NE(WTorusDialog, nullptr);
  EXPECT_EQ(text_in(WTorusDialog, "torusm"), "0.00;0.00;0.00");
  EXPECT_EQ(text_in(WTorusDialog, "torusr"), "0.30;0.10");
  EXPECT_EQ(text_in(WTorusDialog, "torusw"), "0.00;0.00;0.00");
  const std::string err = capture_stderr([] { press(in(WTorusDialog, "ok")); });
  // Every step in its order, the structure's hanging in between the primitive and the end.
  const char* const steps[] = {"Anketten!!!\n", "Create !!!\n", "in create_torus 5\n",
                               "OK erzeugt !!!\n", "delete_cover_tourus_liste(); !!!\n",
                               "XtUnmanageChild(WTorusDialog) !!!\n"};
  size_t at = 0;
  for (const char* s : steps) {
    // Each search starts where the step before was found, so a step that is present but too early
    // counts as missing. After one miss the position is npos, and the later steps fail as well.
    at = err.find(s, at);
    EXPECT_NE(at, std::string::npos) << s << err;
  }
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  EXPECT_FLOAT_EQ(g->as_torus()->R, 0.3f);
  EXPECT_FLOAT_EQ(g->as_torus()->r, 0.1f);
  // Record order is red, blue, green, so the 0.5 given second must end up as blue and the 0 as
  // green.
  EXPECT_FLOAT_EQ(g->green, 0.0f);
  EXPECT_FLOAT_EQ(g->blue, 0.5f);
  EXPECT_EQ(count_elements<view3d::QuadMesh>(g->structure), 1);
  EXPECT_EQ(WObjDialog, nullptr);
}

TEST_F(ObjectsTest, CylinderDefaultsRelativeSecondPointAndCone) {
  open_geometry(TYP_ZYLINDER);
  ASSERT_NE(WZylinderDialog, nullptr);
  // The widget names don't tell the contents here: zylinderm holds p1, zylinderr holds p2, and
  // zylinderw the two radii and the third value.
  EXPECT_EQ(text_in(WZylinderDialog, "zylinderm"), "0.20;-0.20;-0.20");
  EXPECT_EQ(text_in(WZylinderDialog, "zylinderr"), "0.00;0.50;0.00");
  EXPECT_EQ(text_in(WZylinderDialog, "zylinderw"), "0.20;0.10;0.00");
  // A relative first point is taken unchanged, giving (1;0;0); the second is then added to it,
  // (1;0;0) + (0;2;0) = (1;2;0).
  set_text(in(WZylinderDialog, "zylinderm"), "@1;0;0");
  set_text(in(WZylinderDialog, "zylinderr"), "@0;2;0");
  // The radius 0 at the second end makes a cone and is accepted. The 7 is there to show that the
  // third number arrives in f3.
  set_text(in(WZylinderDialog, "zylinderw"), "0.3;0;7");
  press(in(WZylinderDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  const zylinder* z = g->as_zylinder();
  expect_vector(z->p1, 1, 0, 0);
  expect_vector(z->p2, 1, 2, 0);
  EXPECT_FLOAT_EQ(z->r1, 0.3f);
  EXPECT_FLOAT_EQ(z->r2, 0.0f);
  EXPECT_FLOAT_EQ(z->f3, 7.0f);
  EXPECT_EQ(count_elements<view3d::QuadMesh>(g->structure), 1);
  EXPECT_EQ(count_elements<view3d::Markers>(g->structure), 1);
}

TEST_F(ObjectsTest, CylinderFailingSecondPointKeepsFirstAndRetryWorks) {
  open_geometry(TYP_ZYLINDER);
  set_text(in(WZylinderDialog, "zylinderm"), "0;0;0");
  set_text(in(WZylinderDialog, "zylinderr"), "0;1");
  press(in(WZylinderDialog, "ok"));
  EXPECT_EQ(oliste.size(), 0u);
  // The first point is in the record although "ok" was refused, since it was read before the
  // second one failed. The object list stays empty all the same.
  expect_vector(ZylinderDialog.p1, 0, 0, 0);
  // Just the bad field is corrected; the dialog is still the same one and zylinderm keeps its
  // text.
  set_text(in(WZylinderDialog, "zylinderr"), "0;1;0");
  press(in(WZylinderDialog, "ok"));
  grobjekt* g = only_object();
  ASSERT_NE(g, nullptr);
  expect_vector(g->as_zylinder()->p2, 0, 1, 0);
}

TEST_F(ObjectsTest, ChangingCylinderKeepsNumberParentAndTransform) {
  open_geometry(TYP_SPHERE);
  press(in(WSphereDialog, "ok"));
  open_geometry(TYP_ZYLINDER, 1);
  press(in(WZylinderDialog, "ok"));
  grobjekt* z = oliste.readobjp(2);
  ASSERT_NE(z, nullptr);
  // The scale is not among the dialog's fields. It is set to something other than 1 so that a
  // change that rebuilt the object from its start values would be noticed.
  z->scale = 2.0f;
  objdialog(WTop, z, 0, TYP_ZYLINDER, 3);
  pump();
  press(in(WObjDialog, "ok"));
  EXPECT_EQ(text_in(WZylinderDialog, "zylinderw"), "0.20;0.10;0.00");
  set_text(in(WZylinderDialog, "zylinderw"), "0.5;0.5;0");
  press(in(WZylinderDialog, "ok"));
  ASSERT_EQ(oliste.size(), 2u);
  EXPECT_EQ(oliste.readobjp(2), z);
  // The dialog was opened with parent number 0, which counts for new objects; a change has to
  // leave the old parent 1 in place.
  EXPECT_EQ(z->ankettnr, 1u);
  EXPECT_FLOAT_EQ(z->scale, 2.0f);
  EXPECT_FLOAT_EQ(z->as_zylinder()->r2, 0.5f);
  // One mesh and one set of markers: the rebuilt structure holds the new cylinder alone.
  EXPECT_EQ(count_elements<view3d::QuadMesh>(z->structure), 1);
  EXPECT_EQ(count_elements<view3d::Markers>(z->structure), 1);
}

}  // namespace
