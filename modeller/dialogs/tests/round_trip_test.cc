// An unchanged "ok" in every dialog, for every object and record of a rich scene, leaves the
// saved scene file byte for byte as it was read, though the fields show the numbers in the
// dialogs' own form (two decimals, one in the NURBS and Bezier matrices).
#include <X11/IntrinsicP.h>
#include <X11/CoreP.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>

#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/tests/rich_scene.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/scene/records.h"
#include "modeller/scene/scene_file.h"
#include "tests/support/widgets.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

class RoundTripTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    char tmpl[] = "/tmp/velmo_roundtrip_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    DialogTest::TearDown();
    const std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }
  std::string path(const char* name) const { return dir_ + "/" + name; }
  std::string saved(const char* name) {
    EXPECT_EQ(save_data(path(name).c_str(), 0, 0), 1);
    std::ifstream in(path(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string dir_;
};

// Fails the test with the messages of the shown error boxes, and hides them.
void expect_no_error_box() {
  const std::vector<std::string> boxes = open_box_messages("errorbox");
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  hide_open_boxes("errorbox");
}

// Every number in the text fields below w shows as the dialog's form has it: fixed point
// with `decimals` decimals (the rich scene's numbers have four, written by the file's
// "%0.4f"); whole numbers (counts, "0") have none. The first NURBS dialog (counts and knot
// texts) is not checked.
void expect_shown_form(Widget w, int decimals) {
  if (!w) return;
  if (XmIsText(w)) {
    const std::string text = velmo::test::get_text(w);
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = text.find(';', start);
      const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      static const std::regex number(R"(@?-?[0-9]+(\.[0-9]+)?)");
      const std::size_t point = word.find('.');
      if (point != std::string::npos && std::regex_match(word, number)) {
        EXPECT_EQ(word.size() - point - 1, static_cast<std::size_t>(decimals)) << XtName(w) << ": " << text;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return;
  }
  if (XtIsWidget(w))
    for (Cardinal i = 0; i < w->core.num_popups; ++i) expect_shown_form(w->core.popup_list[i], decimals);
  if (XtIsComposite(w)) {
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i) expect_shown_form(children[i], decimals);
  }
}

// Presses "ok" in the shown dialog whose handle is *handle; fails when it is not open. Its
// number fields must show the dialog's form first (two decimals unless said).
void ok_in(Widget* handle, const char* what, int decimals = 2) {
  ASSERT_NE(*handle, nullptr) << what << " is not open";
  if (handle != &WNurbsDialog) expect_shown_form(*handle, decimals);
  press(in(*handle, "ok"));
}

// The geometry steps after the attribute dialog of each type: its dialog, then its matrix
// (with the decimals its fields show).
struct GeometrySteps {
  int type;
  Widget* first;
  Widget* matrix;  // null: none
  int matrix_decimals = 2;
};
const GeometrySteps kGeometry[] = {
    {TYP_SPHERE, &WSphereDialog, nullptr},      {TYP_ELIPSOID, &WElipsoidDialog, nullptr},
    {TYP_ZYLINDER, &WZylinderDialog, nullptr},  {TYP_TORUS, &WTorusDialog, nullptr},
    {TYP_BLOCK, &WBlockDialog, nullptr},        {TYP_POLYGON, &WPolygonDialog, nullptr},
    {TYP_YBUFFER, &WYBufferDialog, &WMatrixDialog},
    {TYP_NURBS, &WNurbsDialog, &WNurbsMatrixDialog, 1},
    {TYP_BEZIER, &WBezierDialog, &WBezierMatrixDialog, 1},
};

// The records edited through the selection dialog: menu id, count in the scene, dialog.
struct RecordKind {
  int id;
  int count;
  Widget* dialog;
};
const RecordKind kRecords[] = {
    {40, 1, &WLichtDialog}, {42, 1, &WStrahlerDialog}, {43, 1, &WLichtPolygonDialog},
    {46, 1, &WTexturDialog}, {47, 1, &WText3dDialog},  {48, 1, &WMusterDialog},
    {49, 1, &WWaveDialog},   {50, 1, &WCoverDialog},
};

TEST_F(RoundTripTest, UnchangedOkInEveryDialogKeepsTheFileByteForByte) {
  {
    std::ofstream(path("in.cad"), std::ios::binary) << dialog_test::kRichScene;
  }
  ASSERT_EQ(open_data(path("in.cad").c_str()), 1);
  pump();
  // The text is in the writer's own form: saved without any dialog, it comes back unchanged.
  ASSERT_EQ(saved("plain.cad"), dialog_test::kRichScene);

  // Every object: the attribute dialog, its geometry dialog, its matrix; then the transform
  // dialog.
  for (grobjekt* g = oliste.readfirst(); g; g = g->next) {
    SCOPED_TRACE("object " + std::to_string(g->nr) + " of type " + std::to_string(g->typ));
    const GeometrySteps* steps = nullptr;
    for (const GeometrySteps& s : kGeometry)
      if (s.type == g->typ) steps = &s;
    ASSERT_NE(steps, nullptr);
    objdialog(WTop, g, 0, g->typ, 3);
    pump();
    ok_in(&WObjDialog, "the attribute dialog");
    ok_in(steps->first, "the geometry dialog");
    if (steps->matrix) ok_in(steps->matrix, "the matrix", steps->matrix_decimals);
    EXPECT_EQ(WObjDialog, nullptr);
    expect_no_error_box();

    modeller_dialogs().objaenderdialog(WTop, nullptr, g);
    pump();
    ok_in(&WObjAenderDialog, "the transform dialog");
    EXPECT_EQ(WObjAenderDialog, nullptr);
    expect_no_error_box();
  }
  EXPECT_EQ(saved("objects.cad"), dialog_test::kRichScene);

  // Every record through the selection dialog's "aender".
  for (const RecordKind& k : kRecords) {
    for (int position = 1; position <= k.count; ++position) {
      SCOPED_TRACE("record kind " + std::to_string(k.id) + ", position " +
                   std::to_string(position));
      int id = k.id;
      CBLicht(nullptr, &id, nullptr);
      pump();
      ASSERT_NE(WAusDialog, nullptr);
      dialog_test::double_click_item(in(WAusDialog, "auslist"), position, true);
      pump();
      press(in(WAusDialog, "aender"));
      ok_in(k.dialog, "the record's dialog");
      EXPECT_EQ(*k.dialog, nullptr);
      expect_no_error_box();
    }
  }
  // Ambient light, background, fog, the world transform, the camera path.
  int id = 41;
  CBLicht(nullptr, &id, nullptr);
  pump();
  ok_in(&WAmbDialog, "the ambient dialog");
  id = 44;
  CBLicht(nullptr, &id, nullptr);
  pump();
  ok_in(&WBackgDialog, "the background dialog");
  id = 45;
  CBLicht(nullptr, &id, nullptr);
  pump();
  ASSERT_NE(WNebelDialog, nullptr);
  expect_shown_form(WNebelDialog, 2);
  press(XmSelectionBoxGetChild(WNebelDialog, XmDIALOG_OK_BUTTON));
  id = 25;
  CBEdit(nullptr, &id, nullptr);
  pump();
  ok_in(&WObjAenderDialog, "the world transform");
  id = 60;
  CBOption(nullptr, &id, nullptr);
  pump();
  ok_in(&WKameraDialog, "the camera dialog");
  ok_in(&WKameraMatrixDialog, "the camera path");
  expect_no_error_box();

  EXPECT_EQ(saved("all.cad"), dialog_test::kRichScene);
}

// The reader and the dialogs keep to the same limits: a file's object beyond them is skipped
// by the reader with its line's message (so no object that a dialog cannot show ever enters the
// scene), and every object and record at them is opened in its dialogs and confirmed unchanged.
TEST_F(RoundTripTest, ObjectsAtTheLimitsPassTheirDialogsAndBeyondThemAreNotRead) {
  const std::string surf =
      "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n";
  const std::string head = "0.000000 0.000000 0.000000\n" + surf;
  std::string heights[2];
  for (int i = 0; i < 50; ++i) {
    heights[0] += "0.0000 ";
    heights[1] += (i % 2 ? "0.5000 " : "1.2500 ");
  }
  const std::string knots = "4.0 0.0 0.0 1.0 1.0 \n";
  std::string net;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c)
      net += std::to_string(c) + ".0000 " + std::to_string(r) + ".0000 0.0000 ";
    net += "\n";
  }
  const std::string text =
      "lightpoly\n0.0000 0.0000 0.0000\n1.0000 0.0000 0.0000\n1.0000 1.0000 0.0000\n"
      "0.0000 1.0000 0.0000\n1.0000 1.0000 1.0000\n5.0000 100 100 1.57\n"
      "ybuffer\n1 0\n" + head +
      "0.000000 0.000000 0.000000\n2.000000 0.000000 0.000000\n2.000000 0.000000 2.000000\n"
      "0.000000 0.000000 2.000000\n50 2\n" + heights[0] + "\n" + heights[1] + "\n0\n"
      "nurbs\n2 0\n" + head + "2 2 100 1 2 2\n" + knots + knots +
      "0.0000 0.0000 0.0000 1.0000 1.0000 0.0000 0.0000 1.0000 \n"
      "0.0000 1.0000 0.1234 1.0000 1.0000 1.0000 0.0000 0.5000 \n0\n"
      "bezier\n3 0\n" + head + "100 1\n" + net + "0\n"
      "bezier\n4 0\n" + head + "1 100\n" + net + "0\n"
      // Beyond the limit: a net of 51 points per side (line 54).
      "nurbs\n5 0\n" + head + "51 2 10 10 2 2\n";
  {
    std::ofstream(path("in.cad"), std::ios::binary) << text;
  }
  ::testing::internal::CaptureStderr();
  ASSERT_EQ(open_data(path("in.cad").c_str()), 1);
  ::testing::internal::GetCapturedStderr();
  pump();
  const std::vector<std::string> boxes = open_box_messages("errorbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Anzahl zu groß, Eintrag \"nurbs\" übergangen! Zeile 54");
  hide_open_boxes("errorbox");
  ASSERT_EQ(oliste.size(), 4u);
  EXPECT_EQ(oliste.readobjp(5), nullptr);
  const std::string plain = saved("plain.cad");
  EXPECT_EQ(plain.find("51 2 10 10"), std::string::npos) << plain;
  for (const char* kept : {"5.0000 100 100 1.57\n", "\n50 2\n", "\n2 2 100 1 2 2\n",
                           "\n100 1\n", "\n1 100\n"})
    EXPECT_NE(plain.find(kept), std::string::npos) << kept;

  for (grobjekt* g = oliste.readfirst(); g; g = g->next) {
    SCOPED_TRACE("object " + std::to_string(g->nr));
    const GeometrySteps* steps = nullptr;
    for (const GeometrySteps& s : kGeometry)
      if (s.type == g->typ) steps = &s;
    ASSERT_NE(steps, nullptr);
    objdialog(WTop, g, 0, g->typ, 3);
    pump();
    expect_no_error_box();
    ok_in(&WObjDialog, "the attribute dialog");
    ok_in(steps->first, "the geometry dialog");
    ok_in(steps->matrix, "the matrix", steps->matrix_decimals);
    EXPECT_EQ(WObjDialog, nullptr);
    expect_no_error_box();
  }
  int id = 43;
  CBLicht(nullptr, &id, nullptr);
  pump();
  ASSERT_NE(WAusDialog, nullptr);
  dialog_test::double_click_item(in(WAusDialog, "auslist"), 1, true);
  pump();
  press(in(WAusDialog, "aender"));
  ok_in(&WLichtPolygonDialog, "the light polygon dialog");
  expect_no_error_box();
  EXPECT_EQ(saved("after.cad"), plain);
}

}  // namespace
