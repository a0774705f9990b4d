// Every dialog that changes the scene, opened in change mode on a rich scene: each of its fields, scales,
// toggles and choice lists set to a new value, "ok", and the saved file holds every new value in its record
// and nothing else changed.
#include <Xm/SelectioB.h>

#include <functional>
#include <utility>
#include <vector>

#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/tests/rich_scene.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/scene_file.h"
#include "tests/support/outside.h"

// Drives the real change dialogs and checks the result in the saved scene file. Each table row
// holds an edit that operates one dialog, the text block its record has in the rich scene and the
// block expected afterwards. expect_row replaces the old block by the new one in the scene's text,
// runs the edit and compares the complete saved file, so an unwanted change elsewhere fails too.
// The scene is loaded afresh for each row, which keeps the rows independent of each other.
TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

// Gives the tests a temporary directory and the two ends of the round trip: loading the rich scene
// from a file and saving the edited scene to another one.
class ChangeEveryFieldTest : public DialogTest {
 protected:
  // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. A file that
  // cannot be read gives an empty string, which then fails the comparison instead of stopping the
  // program.
  std::string saved() {
    EXPECT_EQ(save_data(dir_.file("out.cad").c_str(), 0, 0), 1);
    return dir_.read("out.cad").value_or("");
  }
  // A failed ASSERT leaves only this function, not the test that called it.
  void load_rich_scene() {
    ASSERT_TRUE(dir_.write("in.cad", kRichScene));
    ASSERT_EQ(open_data(dir_.file("in.cad").c_str()), 1);
    pump();
  }
  velmo::test::TempDir dir_;
};

// The rich scene with its one block old replaced by new; empty when old is not there once.
std::string with_block(const std::string& old, const std::string& now) {
  const std::string scene = kRichScene;
  const std::size_t at = scene.find(old);
  // The second search starts one character after the first hit, so it also finds an overlapping
  // repeat. A block that occurs twice is refused because the test could not tell which record it
  // describes; this is why the object blocks begin with the kind and the object's number line.
  if (at == std::string::npos || scene.find(old, at + 1) != std::string::npos) return "";
  return scene.substr(0, at) + now + scene.substr(at + old.size());
}

void open_menu(XtCallbackProc cb, int id) {
  // The menu callbacks take the entry's number by address. It points at this function's parameter,
  // so it is valid only during the call.
  cb(nullptr, &id, nullptr);
  pump();
}

// The first record of the selection dialog of kind id opened in its change dialog.
void change_first(int id) {
  // Used for entries that lead to a list of records first. Ambient light, background and fog open
  // their dialog directly and call open_menu themselves.
  open_menu(CBLicht, id);
  ASSERT_NE(WAusDialog, nullptr);
  // List positions count from 1, so this picks the first record. The callers check their dialog's
  // widget again, since a failed ASSERT in here does not end the row.
  double_click_item(in(WAusDialog, "auslist"), 1, true);
  pump();
  press_in(WAusDialog, "aender");
}

void set_toggle_in(Widget dialog, const char* name, bool on) {
  Widget t = in(dialog, name);
  ASSERT_NE(t, nullptr) << name;
  // Checks the outcome as well as the widget's existence, so a toggle that cannot be set is
  // reported by name here and not as a puzzling difference in the file.
  ASSERT_TRUE(velmo::test::set_toggle(t, on)) << name;
  pump();
}

void choose_item(Widget dialog, const char* list, int position) {
  Widget w = in(dialog, list);
  ASSERT_NE(w, nullptr) << list;
  double_click_item(w, position, true);
  pump();
}

// The n-th (from 0) widget called name below parent, in the order of the widget tree.
Widget nth_named(Widget parent, const char* name, int n) {
  // The array belongs to the parent widget and must not be freed. Only direct children are
  // searched, and parent must not be null.
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // n counts down only on a matching name, because && skips the decrement otherwise. With n = 1
  // the first match lowers it to 0 and the second match is returned.
  for (Cardinal i = 0; i < count; ++i)
    if (std::string(XtName(children[i])) == name && n-- == 0) return children[i];
  return nullptr;
}

// The n-th (from 0) child of parent; null when there is none.
Widget nth_child(Widget parent, Cardinal n) {
  WidgetList children = nullptr;
  Cardinal count = 0;
  // With a null parent the count stays 0, so the result is null and the caller's own check reports
  // it.
  if (parent) XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  return n < count ? children[n] : nullptr;
}

// The net of the rich scene's Bezier patch, as the file holds it.
const std::string kRichNet =
    "0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 2.0000 0.0000 0.0000 3.0000 0.0000 0.0000 \n"
    "0.0000 1.0000 0.0000 1.0400 1.0000 0.0000 2.0000 1.0000 0.0000 3.0000 1.0000 0.0000 \n"
    "0.0000 2.0000 0.0000 1.0000 2.2600 0.0000 2.0000 2.0000 0.0000 3.0000 2.0000 0.0000 \n"
    "0.0000 3.0000 0.0000 1.0000 3.0000 0.1234 2.0000 3.0000 0.0000 3.0000 3.0000 0.0000 \n";

// The attribute dialog of object nr in change mode, every scale and the cut mode set to the
// values of kAttributes, then "ok" (which opens the object's geometry dialog).
const char* const kAttributes =
    "0.1000 0.2000 0.3000 5.5000 0.4000 0.5000 0.6000 0.7000 0.8000 42.0000 1.5000 S\n";
void change_attributes(unsigned long nr) {
  grobjekt* g = oliste.readobjp(nr);
  ASSERT_NE(g, nullptr);
  // Opened through the object itself and its own typ, so one helper serves all the object kinds in
  // the table.
  objdialog(WTop, g, 0, g->typ, 3);
  pump();
  ASSERT_NE(WObjDialog, nullptr);
  // Scale positions: colour and Mat..Spc in hundredths, Eng in tenths, Hig whole, Vel 1.00..2.00.
  const int positions[11] = {10, 20, 30, 55, 40, 50, 60, 70, 80, 42, 150};
  // Scale i + 1 supplies the number at place i + 1 of kAttributes. Scale 4 at 55 comes out as
  // 5.5000, scale 10 at 42 as 42.0000 and scale 11 at 150 as 1.5000.
  for (int i = 0; i < 11; ++i) move_scale(in(WObjDialog, "regler" + std::to_string(i + 1)), positions[i]);
  // Accounts for the S at the end of kAttributes; most rows start from an N there.
  set_toggle_in(WObjDialog, "Diff", true);
  press_in(WObjDialog, "ok");
}

// Types each text into its field of the geometry dialog *dialog, chooses item of its cover list
// and presses "ok".
void fill_geometry(Widget* dialog, std::vector<std::pair<const char*, const char*>> fields,
                   const char* cover_list, int item) {
  // The address of the dialog's global variable is passed, so the widget is looked up at each use
  // and a dialog that did not open is caught here before any field is typed.
  ASSERT_NE(*dialog, nullptr);
  for (const auto& [name, text] : fields) type_in(*dialog, name, text);
  choose_item(*dialog, cover_list, item);
  press_in(*dialog, "ok");
}

// The attribute line shared by the sphere, torus, block, height field, polygon, NURBS and Bezier
// objects of the rich scene. The ellipsoid and the cone have lines of their own, written out in
// their rows.
const char* const kOldAttributes =
    "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n";

// One case of a table. The blocks are strings and not literals because many are put together from
// shared parts such as the origin and the attribute line.
struct Row {
  const char* name;
  std::function<void()> edit;  // opens the dialog, sets every field, presses "ok"
  std::string old_block, new_block;
};

// The saving function is passed in because saved() is a protected member of the fixture, which
// this free function cannot call.
void expect_row(const Row& r, const std::function<std::string()>& save) {
  SCOPED_TRACE(r.name);
  // Worked out before the edit, so a wrong old block is reported as a mistake in the table and the
  // dialogs are not touched.
  const std::string want = with_block(r.old_block, r.new_block);
  ASSERT_NE(want, "") << "the old block is not in the rich scene once";
  r.edit();
  const std::vector<std::string> boxes = open_box_messages("errorbox");
  // The message is evaluated only if the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  // Boxes left open by a failing row would otherwise be counted against the next one.
  hide_open_boxes("errorbox");
  // Compares the whole file, not just the block. This also runs when an ASSERT inside the edit
  // gave up early, as that returns only from the edit.
  EXPECT_EQ(save(), want);
}

// Every object kind: the attribute dialog, the geometry dialog with each of its fields and
// its cover, the matrix with each of its fields.
TEST_F(ChangeEveryFieldTest, ObjectDialogs) {
  const std::string attrs = kAttributes;
  const std::string old_attrs = kOldAttributes;
  const std::string origin = "0.000000 0.000000 0.000000\n";
  const Row rows[] = {
      {"sphere",
       [] {
         // Pressing ok in the attribute dialog opens the geometry dialog, so this has to come
         // before fill_geometry. The three fields fill one file line in the order m, r, w: 0.5
         // 0.25 0, then 0.75, then 0.3 0.4. The sphere starts with cover 1, so it takes list item
         // 1 to end with 0, whereas the other kinds go from 0 to 1.
         change_attributes(1);
         fill_geometry(&WSphereDialog, {{"spherem", "0.5;0.25;0"}, {"spherer", "0.75"}, {"spherew", "0.3;0.4"}},
                       "spherecover", 1);  // "0: keine"
       },
       "sphere\n1 0\n" + origin + old_attrs + "1.0000 2.0000 3.0000 0.1234 0.1000 0.2000\n1\n",
       "sphere\n1 0\n" + origin + attrs + "0.5000 0.2500 0.0000 0.7500 0.3000 0.4000\n0\n"},
      {"ellipsoid",
       [] {
         change_attributes(2);
         fill_geometry(&WElipsoidDialog,
                       {{"elipsoidm", "1;1;1"}, {"elipsoidr", "0.5;0.6;0.7"}, {"elipsoidw", "0.25;0.5;0.75"}},
                       "elipsoidcover", 2);  // "1: Cover"
       },
       "elipsoid\n2 1\n" + origin +
           "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 S\n"
           "0.0000 0.0000 1.0000 1.1234 2.0000 3.0000 0.1000 0.2000 0.3000\n0\n",
       "elipsoid\n2 1\n" + origin + attrs +
           "1.0000 1.0000 1.0000 0.5000 0.6000 0.7000 0.2500 0.5000 0.7500\n1\n"},
      {"cone",
       [] {
         // The cone is edited in the cylinder's dialog. Its old attribute line ends in a small s
         // and the new one in a capital S.
         change_attributes(3);
         fill_geometry(&WZylinderDialog,
                       {{"zylinderm", "1;0;0"}, {"zylinderr", "1;2;0"}, {"zylinderw", "0.5;0.25;0.75"}},
                       "zylindercover", 2);
       },
       "cone\n3 2\n" + origin +
           "0.3456 0.4567 0.5678 0.1234 0.2345 0.3456 0.7890 0.8901 0.9012 12.5000 1.2345 s\n"
           "0.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.2345 0.1234 1.0000\n0\n",
       "cone\n3 2\n" + origin + attrs +
           "1.0000 0.0000 0.0000 1.0000 2.0000 0.0000 0.5000 0.2500 0.7500\n1\n"},
      {"torus",
       [] {
         // The line with 1.000000 three times is the same in both blocks: the geometry dialog must
         // leave it alone while the eight numbers of the torus change.
         change_attributes(4);
         fill_geometry(&WTorusDialog, {{"torusm", "1;2;3"}, {"torusr", "3;0.75"}, {"torusw", "0.5;0;0.25"}},
                       "toruscover", 2);
       },
       "torus\n4 0\n1.000000 1.000000 1.000000\n" + old_attrs +
           "0.0000 0.0000 0.0000 2.0000 0.5123 0.0000 0.5000 0.0000\n0\n",
       "torus\n4 0\n1.000000 1.000000 1.000000\n" + attrs +
           "1.0000 2.0000 3.0000 3.0000 0.7500 0.5000 0.0000 0.2500\n1\n"},
      {"block",
       [] {
         // Only the four base points and the height are typed, yet the file holds eight points.
         // The base is counter-clockwise seen from +z, so l = 0.5 puts the other four at z = 0.5.
         change_attributes(5);
         fill_geometry(&WBlockDialog,
                       {{"blockp1", "0;0;0"}, {"blockp2", "2;0;0"}, {"blockp3", "2;1;0"}, {"blockp4", "0;1;0"},
                        {"blockl", "0.5"}},
                       "blockcover", 2);
       },
       "block\n5 0\n" + origin + old_attrs +
           "0.0000 0.0000 0.0000\n1.0000 0.0000 0.0000\n1.0000 1.0000 0.0000\n0.0000 1.0000 0.0000\n"
           "0.0000 0.0000 1.0000\n1.0000 0.0000 1.0000\n1.0000 1.0000 1.0000\n0.0000 1.0000 1.0000\n0\n",
       // The top lies the height l above the base, along the normal of the counter-clockwise base.
       "block\n5 0\n" + origin + attrs +
           "0.0000 0.0000 0.0000\n2.0000 0.0000 0.0000\n2.0000 1.0000 0.0000\n0.0000 1.0000 0.0000\n"
           "0.0000 0.0000 0.5000\n2.0000 0.0000 0.5000\n2.0000 1.0000 0.5000\n0.0000 1.0000 0.5000\n1\n"},
      {"height field",
       [] {
         change_attributes(6);
         const YBufferDialogState* s = current_ybuffer_state();
         ASSERT_NE(s, nullptr);
         set_text(s->YBufferWText1, "1;0;0");
         set_text(s->YBufferWText2, "3;0;0");
         // p1 is (1, 0, 0), so this field means (1, 0, 3). The third corner has no field here and
         // follows as (1, 0, 0) + (2, 0, 0) + (0, 0, 3) = (3, 0, 3).
         set_text(s->YBufferWText4, "@0;0;3");  // relative to p1
         set_text(s->YBufferWText5, "2;2");
         choose_item(WYBufferDialog, "ybuffercover", 2);
         press_in(WYBufferDialog, "ok");
         // Fetched again because ok has moved on to the matrix dialog, and the size 2;2 now calls
         // for four height fields where the old grid had 3 by 2.
         s = current_ybuffer_state();
         ASSERT_NE(s, nullptr);
         ASSERT_EQ(s->WMatrix.size(), 4u);
         const char* heights[4] = {"0.1", "0.2", "0.3", "0.4"};
         for (int k = 0; k < 4; ++k) set_text(s->WMatrix[k], heights[k]);
         press_in(WMatrixDialog, "ok");
       },
       "ybuffer\n6 0\n" + origin + old_attrs +
           "0.000000 0.000000 0.000000\n2.000000 0.000000 0.000000\n2.000000 0.000000 2.000000\n"
           "0.000000 0.000000 2.000000\n3 2\n0.0000 0.5123 1.0000 \n1.5000 2.0000 2.5678 \n0\n",
       // p3 = p1 + (p2 - p1) + (p4 - p1).
       "ybuffer\n6 0\n" + origin + attrs +
           "1.000000 0.000000 0.000000\n3.000000 0.000000 0.000000\n3.000000 0.000000 3.000000\n"
           "1.000000 0.000000 3.000000\n2 2\n0.1000 0.2000 \n0.3000 0.4000 \n1\n"},
      {"triangle made a polygon",
       [] {
         change_attributes(7);
         // The old object has three corners; with this toggle and the fourth point the file's
         // corner count goes from 3 to 4.
         set_toggle_in(WPolygonDialog, "4 Ecken", true);
         fill_geometry(&WPolygonDialog,
                       {{"polygonp1", "0;0;2"}, {"polygonp2", "1;0;2"}, {"polygonp3", "1;1;2"}, {"polygonp4", "0;1;2"}},
                       "polygoncover", 2);
       },
       "polygon\n7 0\n" + origin + old_attrs +
           "3\n0.5000 0.0000 0.0000\n1.1234 0.0000 0.0000\n0.0000 1.0000 0.0000\n0\n",
       "polygon\n7 0\n" + origin + attrs +
           "4\n0.0000 0.0000 2.0000\n1.0000 0.0000 2.0000\n1.0000 1.0000 2.0000\n0.0000 1.0000 2.0000\n1\n"},
      {"NURBS surface",
       [] {
         change_attributes(9);
         const NurbsDialogState* s = current_nurbs_state();
         ASSERT_NE(s, nullptr);
         // The fourth degree toggle, "u 2., v 1. Grad": orders 3 and 2.
         ASSERT_TRUE(velmo::test::set_toggle(nth_child(in(WNurbsDialog, "nurbsradio"), 3), true));
         // The knot lists must fit these sizes, as a NURBS needs points plus order knots in each
         // direction: 3 + 3 = 6 in the first and 2 + 2 = 4 in the second. The 3 by 2 points give
         // the six fields checked below.
         set_text(s->NurbsDialogWText1, "3;2;5;6");
         set_text(s->NurbsDialogWText2, "0;0;0;1;1;1");
         set_text(s->NurbsDialogWText3, "0;0.5;0.5;1");
         choose_item(WNurbsDialog, "nurbscover", 2);
         press_in(WNurbsDialog, "ok");
         s = current_nurbs_state();
         ASSERT_NE(s, nullptr);
         ASSERT_EQ(s->WNurbsMatrix.size(), 6u);
         const char* points[6] = {"0;0;0;1", "1;0;0;1", "2;0;0;1", "0;1;0;2", "1;1;0;2", "2;1;0.5;2"};
         for (int k = 0; k < 6; ++k) set_text(s->WNurbsMatrix[k], points[k]);
         press_in(WNurbsMatrixDialog, "ok");
       },
       "nurbs\n9 0\n" + origin + old_attrs +
           "2 2 3 4 2 2\n4.0 0.0 0.0 1.0 1.0 \n4.0 0.0 0.25 0.75 1.0 \n"
           "0.0000 0.0000 0.0000 1.0000 1.0000 0.0000 0.0000 1.0000 \n"
           "0.0000 1.0000 0.1234 1.0000 1.0000 1.0000 0.0000 0.5000 \n0\n",
       // Knot lines: their count, then the knots.
       "nurbs\n9 0\n" + origin + attrs +
           "3 2 5 6 3 2\n6.0 0.0 0.0 0.0 1.0 1.0 1.0 \n4.0 0.0 0.5 0.5 1.0 \n"
           "0.0000 0.0000 0.0000 1.0000 1.0000 0.0000 0.0000 1.0000 2.0000 0.0000 0.0000 1.0000 \n"
           "0.0000 1.0000 0.0000 2.0000 1.0000 1.0000 0.0000 2.0000 2.0000 1.0000 0.5000 2.0000 \n1\n"},
      {"Bezier patch",
       [] {
         change_attributes(10);
         const BezierDialogState* s = current_bezier_state();
         ASSERT_NE(s, nullptr);
         set_text(s->BezierDialogWText1, "7;8");
         choose_item(WBezierDialog, "beziercover", 2);
         press_in(WBezierDialog, "ok");
         // The net is confirmed unchanged, so kRichNet stands in both blocks and only the pair 5 6
         // and the cover differ.
         press_in(WBezierMatrixDialog, "ok");  // the net: BezierNetFieldsReachTheirPlaces
       },
       "bezier\n10 0\n" + origin + old_attrs + "5 6\n" + kRichNet + "0\n",
       "bezier\n10 0\n" + origin + attrs + "7 8\n" + kRichNet + "1\n"},
  };
  for (const Row& r : rows) {
    // Without a fresh scene the previous row's edit would show up in the file and fail the
    // comparison.
    load_rich_scene();
    expect_row(r, [this] { return saved(); });
  }
}

// The Bezier net on its own: the matrix's row c column r is net point [c][r], the file's line i
// holds point [j][i] for j = 0..3, so field k = 4 j + i comes out in line i, place j.
TEST_F(ChangeEveryFieldTest, BezierNetFieldsReachTheirPlaces) {
  load_rich_scene();
  change_attributes(10);
  press_in(WBezierDialog, "ok");
  const BezierDialogState* s = current_bezier_state();
  ASSERT_NE(s, nullptr);
  // Each field gets its own number as x, so two exchanged points cannot go unnoticed. Field 6 is j
  // = 1, i = 2 and must come out in the third line at the second place.
  for (int k = 0; k < 16; ++k) set_text(s->WBezierMatrix[k], std::to_string(k) + ";1;0.25");
  press_in(WBezierMatrixDialog, "ok");
  std::string net;
  for (int i = 0; i < 4; ++i) {
    // The first line is therefore 0, 4, 8, 12 and not 0, 1, 2, 3.
    for (int j = 0; j < 4; ++j) net += std::to_string(4 * j + i) + ".0000 1.0000 0.2500 ";
    net += "\n";
  }
  const std::string file = saved();
  // The pair 5 6 in front is the old one, as this test leaves that field alone, and the 0 behind
  // the net is the unchanged cover.
  EXPECT_NE(file.find("\n5 6\n" + net + "0\n"), std::string::npos) << file;
}

// The point light, the spotlight, the light polygon, the surface records, the ambient light, the
// background, the fog, the camera path and an object's transform.
TEST_F(ChangeEveryFieldTest, RecordAndSceneDialogs) {
  const Row rows[] = {
      {"point light",
       [] {
         change_first(40);
         ASSERT_NE(WLichtDialog, nullptr);
         const int positions[4] = {10, 20, 30, 40};  // R, G, B, intensity: hundredths
         for (int i = 0; i < 4; ++i) move_scale(in(WLichtDialog, "lichtr" + std::to_string(i + 1)), positions[i]);
         type_in(WLichtDialog, "lichtpos", "4;5;6");
         press_in(WLichtDialog, "ok");
       },
       "lampe\n1.2345 2.0000 3.0000\n1.0000 0.9000 0.8000\n0.7123\n",
       "lampe\n4.0000 5.0000 6.0000\n0.1000 0.2000 0.3000\n0.4000\n"},
      {"spotlight",
       [] {
         change_first(42);
         ASSERT_NE(WStrahlerDialog, nullptr);
         // The same position means different values on different scales: 10 on a colour scale is
         // 0.1000, while 35 on the intensity scale is 3.5000.
         const int positions[4] = {10, 20, 30, 35};  // intensity in tenths
         for (int i = 0; i < 4; ++i)
           move_scale(in(WStrahlerDialog, "strahlerr" + std::to_string(i + 1)), positions[i]);
         type_in(WStrahlerDialog, "strahlerpos", "1;2;3");
         type_in(WStrahlerDialog, "strahlerrichtung", "0;0;-1");
         type_in(WStrahlerDialog, "strahlerwinkel", "0.5");
         press_in(WStrahlerDialog, "ok");
       },
       "spotlight\n0.0000 5.1234 0.0000\n0.0000 -1.0000 0.0000\n0.5000 0.6000 0.7000\n2.5678 0.3141\n",
       "spotlight\n1.0000 2.0000 3.0000\n0.0000 0.0000 -1.0000\n0.1000 0.2000 0.3000\n3.5000 0.5000\n"},
      {"light polygon",
       [] {
         change_first(43);
         ASSERT_NE(WLichtPolygonDialog, nullptr);
         // R, G, B in hundredths, intensity in tenths, X and Y whole, W in hundredths.
         const int positions[7] = {40, 50, 60, 25, 4, 6, 200};
         for (int i = 0; i < 7; ++i)
           move_scale(in(WLichtPolygonDialog, "lichtpolygonr" + std::to_string(i + 1)), positions[i]);
         type_in(WLichtPolygonDialog, "lichtpolygonp1", "0;0;1");
         type_in(WLichtPolygonDialog, "lichtpolygonp2", "2;0;1");
         type_in(WLichtPolygonDialog, "lichtpolygonp3", "2;3;1");
         type_in(WLichtPolygonDialog, "lichtpolygonp4", "0;3;1");
         press_in(WLichtPolygonDialog, "ok");
       },
       "lightpoly\n0.0000 0.0000 0.0000\n1.2345 0.0000 0.0000\n1.2345 1.0000 0.0000\n0.0000 1.0000 0.0000\n"
       "1.0000 1.0000 1.0000\n5.0000 12 3 1.57\n",
       "lightpoly\n0.0000 0.0000 1.0000\n2.0000 0.0000 1.0000\n2.0000 3.0000 1.0000\n0.0000 3.0000 1.0000\n"
       "0.4000 0.5000 0.6000\n2.5000 4 6 2.00\n"},
      {"texture",
       [] {
         change_first(46);
         ASSERT_NE(WTexturDialog, nullptr);
         move_scale(in(WTexturDialog, "textprozent"), 25);
         type_in(WTexturDialog, "textdn", "eiche.gif");
         type_in(WTexturDialog, "texttn", "Eiche");
         press_in(WTexturDialog, "ok");
       },
       "textur\nHolz\n1 0.5678 holz.gif\n", "textur\nEiche\n1 0.2500 eiche.gif\n"},
      {"3D texture",
       [] {
         change_first(47);
         ASSERT_NE(WText3dDialog, nullptr);
         // Six different values, 0.10 to 0.60, so a mix-up of green and blue or of the two colours
         // would show in the file.
         for (int i = 0; i < 6; ++i) move_scale(in(WText3dDialog, "text3dr" + std::to_string(i + 1)), 10 * (i + 1));
         move_scale(in(WText3dDialog, "text3dsicht"), 33);
         set_toggle_in(WText3dDialog, "Ausfälle", true);
         // Sets kind 2, the second number of the new block. The toggle before it turns the fourth
         // number from 0 to 1.
         set_toggle_in(WText3dDialog, "Zylinder", true);
         type_in(WText3dDialog, "text3ddn", "Wolken");
         type_in(WText3dDialog, "text3danz", "7");
         type_in(WText3dDialog, "text3dabs", "0.5");
         type_in(WText3dDialog, "text3dd", "1;2;3");
         type_in(WText3dDialog, "text3dr", "4;5;6");
         press_in(WText3dDialog, "ok");
       },
       "textur3d\nKugeln\n1 1 3 0 0.7512 2.1234\n1.1250 2.0625 3.3333 0.1234 0.2345 0.3456\n"
       "1.0000 0.5000 0.2000 0.0000 0.2500 1.0000\n",
       "textur3d\nWolken\n1 2 7 1 0.3300 0.5000\n1.0000 2.0000 3.0000 4.0000 5.0000 6.0000\n"
       "0.1000 0.2000 0.3000 0.4000 0.5000 0.6000\n"},
      {"pattern",
       [] {
         change_first(48);
         ASSERT_NE(WMusterDialog, nullptr);
         for (int i = 0; i < 6; ++i) move_scale(in(WMusterDialog, "musterr" + std::to_string(i + 1)), 10 * (i + 1));
         move_scale(in(WMusterDialog, "mustersicht"), 75);
         // The pattern record starts with this set, so here it is switched off, the opposite of
         // the 3D texture row.
         set_toggle_in(WMusterDialog, "Ausfälle xy:", false);
         set_toggle_in(WMusterDialog, "Wol", true);  // kind 7
         type_in(WMusterDialog, "musterbereich", "0.5;1.5");
         type_in(WMusterDialog, "musterdn", "Karo");
         press_in(WMusterDialog, "ok");
       },
       "muster\nStreifen\n1 3 1 0.6123 0.2517 0.7531 1.0000 0.5000 0.2000 0.1000 0.4000 0.3000\n",
       "muster\nKaro\n1 7 0 0.7500 0.5000 1.5000 0.1000 0.2000 0.3000 0.4000 0.5000 0.6000\n"},
      {"wave",
       [] {
         change_first(49);
         ASSERT_NE(WWaveDialog, nullptr);
         type_in(WWaveDialog, "wavename", "Meer");
         struct Component {
           // Grouped by kind of control, texts before scales, while the file puts the wave length
           // last. The first entry thus becomes 0 1 2, 1.5, 0.4, 0.2, 3.
           const char *pos, *freq, *len;
           int amp, damp;
         } c[3] = {{"0;1;2", "1.5", "3", 40, 20}, {"1;1;1", "2", "0.5", 10, 90}, {"2;2;2", "0.25", "4", 100, 0}};
         for (int i = 0; i < 3; ++i) {
           const std::string n = std::to_string(i + 1);
           type_in(WWaveDialog, "wavepos" + n, c[i].pos);
           type_in(WWaveDialog, "wavefreq" + n, c[i].freq);
           type_in(WWaveDialog, "wavelaenge" + n, c[i].len);
           move_scale(in(WWaveDialog, "waveamp" + n), c[i].amp);
           move_scale(in(WWaveDialog, "wavedamp" + n), c[i].damp);
         }
         press_in(WWaveDialog, "ok");
       },
       "wave\n1 3\nWelle\n1.0000 0.0000 0.0000 0.5000 0.2500 0.1000 2.1234\n"
       "0.0000 1.0000 0.0000 1.0000 2.0000 3.0000 4.0000\n0.0000 0.0000 1.0000 0.0000 0.0000 0.0000 0.0000\n",
       // Each component: position, frequency, amplitude, damping, wave length.
       "wave\n1 3\nMeer\n0.0000 1.0000 2.0000 1.5000 0.4000 0.2000 3.0000\n"
       "1.0000 1.0000 1.0000 2.0000 0.1000 0.9000 0.5000\n2.0000 2.0000 2.0000 0.2500 1.0000 0.0000 4.0000\n"},
      {"cover",
       [] {
         change_first(50);
         ASSERT_NE(WCoverDialog, nullptr);
         // List item p stands for record p - 1. The old cover uses records 1 and 0 for the two
         // textures and the two patterns, so choosing items 1 and 2 exchanges each pair and every
         // index changes.
         choose_item(WCoverDialog, "covertextmlist", 1);  // texture 0
         choose_item(WCoverDialog, "covertextvlist", 2);  // texture 1
         choose_item(WCoverDialog, "covermustmlist", 1);
         choose_item(WCoverDialog, "covermustvlist", 2);
         choose_item(WCoverDialog, "coverwavelist", 1);
         choose_item(WCoverDialog, "covertext3dlist", 1);
         type_in(WCoverDialog, "coverx1", "0.25");
         type_in(WCoverDialog, "coverx2", "0.75");
         type_in(WCoverDialog, "covery1", "0.125");
         type_in(WCoverDialog, "covery2", "0.875");
         type_in(WCoverDialog, "coververx", "1.5");
         type_in(WCoverDialog, "coververy", "-2");
         set_toggle_in(WCoverDialog, "Muster", true);  // kind 1
         set_toggle_in(WCoverDialog, "NormalVelt", false);
         type_in(WCoverDialog, "coveranzf", "7");
         type_in(WCoverDialog, "coverscal", "0.5");
         press_in(WCoverDialog, "ok");
       },
       "cover\n1 0 0.000000 1.000000 0.000000 1.234567\n1 0 0.500000 0.250000\n3 1 4 2.000000\n1\n1\n",
       // textM textV x1 x2 y1 y2 / mustM mustV shifts / T NormalV anzf scale / wave / 3D texture.
       "cover\n0 1 0.250000 0.750000 0.125000 0.875000\n0 1 1.500000 -2.000000\n1 0 7 0.500000\n0\n0\n"},
      {"ambient light",
       [] {
         open_menu(CBLicht, 41);
         ASSERT_NE(WAmbDialog, nullptr);
         move_scale(in(WAmbDialog, "ambr1"), 50);
         move_scale(in(WAmbDialog, "ambr2"), 60);
         move_scale(in(WAmbDialog, "ambr3"), 70);
         press_in(WAmbDialog, "ok");
       },
       "ambient\n0.2300 0.4100 0.3700\n", "ambient\n0.5000 0.6000 0.7000\n"},
      {"background",
       [] {
         open_menu(CBLicht, 44);
         ASSERT_NE(WBackgDialog, nullptr);
         move_scale(in(WBackgDialog, "backgr1"), 60);
         move_scale(in(WBackgDialog, "backgr2"), 70);
         move_scale(in(WBackgDialog, "backgr3"), 80);
         // The sky.
         choose_item(WBackgDialog, "backtexturehlist", 1);
         choose_item(WBackgDialog, "backmusthlist", 1);
         set_text(WVerschXH, "1.5");
         set_text(WVerschYH, "-0.5");
         // Each lookup starts in the half's own container, because sky and ground both have a
         // toggle called Rauschen and a search from the dialog could not tell them apart. In the
         // file Farbe gives mode 2 and Muster mode 1.
         set_toggle_in(in(WBackgDialog, "backgradiobox"), "Farbe", true);
         set_toggle_in(in(WBackgDialog, "backgrauschhr"), "Rauschen", false);
         move_scale(in(WBackgDialog, "backgfreqH"), 9);
         set_text(WMScalH, "3.25");
         // The ground.
         choose_item(WBackgDialog, "backtextureblist", 2);
         choose_item(WBackgDialog, "backmustblist", 2);
         set_text(WVerschXB, "0.25");
         set_text(WVerschYB, "0.75");
         set_toggle_in(in(WBackgDialog, "backgradioboxb"), "Muster", true);
         set_toggle_in(in(WBackgDialog, "backgrauschbr"), "Rauschen", true);
         move_scale(in(WBackgDialog, "backgfreqB"), 3);
         set_text(WMScalB, "0.5");
         press_in(WBackgDialog, "ok");
       },
       "backgrnd\n0.1000 0.2000 0.3000\n1 1 0.5123 0.2517 4 1 5 2.1234\n0 0 0.0000 0.0000 2 0 0 1.0000\n",
       // Each half: texture, pattern, shifts, mode, noise, frequency, scaling.
       "backgrnd\n0.6000 0.7000 0.8000\n0 0 1.5000 -0.5000 2 0 9 3.2500\n1 1 0.2500 0.7500 1 1 3 0.5000\n"},
      {"fog",
       [] {
         open_menu(CBLicht, 45);
         ASSERT_NE(WNebelDialog, nullptr);
         // The text field and the ok button are standard children of a Motif selection box, so
         // they are fetched by their role and not by a name.
         set_text(XmSelectionBoxGetChild(WNebelDialog, XmDIALOG_TEXT), "7.5");
         press(XmSelectionBoxGetChild(WNebelDialog, XmDIALOG_OK_BUTTON));
       },
       "nebel\n12.3456\n", "nebel\n7.5000\n"},
      {"camera path",
       [] {
         open_menu(CBOption, 60);
         ASSERT_NE(WKameraDialog, nullptr);
         type_in(WKameraDialog, "kameram", "2.5");
         type_in(WKameraDialog, "kameraa", "2");
         press_in(WKameraDialog, "ok");
         ASSERT_EQ(WKameraMatrix.size(), 6u);
         // Each row: position, value, look-at point; "@" adds the row before's.
         const char* fields[6] = {"1;2;3", "0.5", "4;5;6", "@1;0;0", "2", "@0;1;0"};
         for (int k = 0; k < 6; ++k) set_text(WKameraMatrix[k], fields[k]);
         press_in(WKameraMatrixDialog, "ok");
       },
       "kamera\n1.234567 2\n2\n0.0000 0.0000 -1.0000 0.0000 0.0000 0.0000 1.0000\n"
       "0.0512 0.0000 -0.9123 0.0000 0.1234 0.0000 1.2500\n",
       "kamera\n2.500000 2\n2\n1.0000 2.0000 3.0000 4.0000 5.0000 6.0000 0.5000\n"
       "2.0000 2.0000 3.0000 4.0000 6.0000 6.0000 2.0000\n"},
      {"object transform",
       [] {
         modeller_dialogs().objaenderdialog(WTop, nullptr, oliste.readobjp(4));
         pump();
         ASSERT_NE(WObjAenderDialog, nullptr);
         move_scale(in(WObjAenderDialog, "objaenderr1"), 100);  // 1.00 radians about x
         type_in(WObjAenderDialog, "objaenderversch", "1;0;0");
         type_in(WObjAenderDialog, "objaenderscal", "2");
         // The reference point's field follows the scale's and has its name.
         Widget row3 = in(WObjAenderDialog, "objaenderrow3");
         ASSERT_NE(row3, nullptr);
         set_text(nth_named(row3, "objaenderscal", 1), "0;1;0");
         press_in(WObjAenderDialog, "ok");
       },
       "torus\n4 0\n1.000000 1.000000 1.000000\n" + std::string(kOldAttributes) +
           "0.0000 0.0000 0.0000 2.0000 0.5123 0.0000 0.5000 0.0000\n",
       // The centre c = R(2·0 - F) + F + T with F = (0, 1, 0), T = (1, 0, 0) and R the turn by
       // 1 radian about x: (1, 1 - cos 1, -sin 1); the radii doubled; the angles add.
       "torus\n4 0\n0.000000 1.000000 0.000000\n" + std::string(kOldAttributes) +
           "1.0000 0.4597 -0.8415 4.0000 1.0246 1.0000 0.5000 0.0000\n"},
  };
  for (const Row& r : rows) {
    // Needed here as well because several rows change a first record or a scene-wide setting that
    // would still be altered in the next row's file.
    load_rich_scene();
    expect_row(r, [this] { return saved(); });
  }
}

}  // namespace
