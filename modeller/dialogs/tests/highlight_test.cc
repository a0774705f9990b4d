// The yellow a pick gives an object lasts while the dialog it opened is under way and goes
// however that dialog closes: every step of a change or of an attachment (attribute dialog,
// geometry dialog, matrix), the transform dialog and the delete question, closed through the
// window manager and through their own buttons. The colour is read from the object's
// structure, where the view takes it from.
#include <functional>

#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/tests/rich_scene.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/scene_file.h"
#include "modeller/view/layout.h"
#include "tests/support/outside.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

// The display colours (shading off): white for an object of cut mode 'N', red for a cut
// object, yellow for the picked one.
constexpr view3d::Colour kWhite{1, 1, 1}, kRed{1, 0, 0}, kYellow{1, 1, 0};

// The colour the view shows object nr in: the element after label 1 of its structure.
view3d::Colour shown_colour(unsigned long nr) {
  grobjekt* g = oliste.readobjp(nr);
  EXPECT_NE(g, nullptr) << nr;
  if (!g) return {};
  const auto* c = std::get_if<view3d::SurfaceColour>(element_after_label(g->structure, kColourLabel));
  EXPECT_NE(c, nullptr) << structure_store().dump(g->structure);
  return c ? c->colour : view3d::Colour{};
}

// What a hit of the object pick does to object nr (the menus then open their dialog for it):
// the path from the root down to its structure, and its echo.
view3d::PickPath pick_highlight(unsigned long nr) {
  view3d::PickPath path;
  for (grobjekt* g = oliste.readobjp(nr); g; g = g->parent)
    path.insert(path.begin(), {g->structure, 1, static_cast<long>(g->nr)});
  echo(path);
  return path;
}

// The objects of the rich scene by kind: its number, type code and cut mode's colour.
struct Kind {
  const char* name;
  unsigned long nr;
  int type;
};
const Kind kKinds[] = {
    {"sphere", 1, TYP_SPHERE},   {"ellipsoid", 2, TYP_ELIPSOID}, {"cone", 3, TYP_ZYLINDER},
    {"torus", 4, TYP_TORUS},     {"block", 5, TYP_BLOCK},        {"height field", 6, TYP_YBUFFER},
    {"polygon", 7, TYP_POLYGON}, {"NURBS", 9, TYP_NURBS},        {"Bezier", 10, TYP_BEZIER},
};

// The geometry dialog's handle of type, and for the three matrix types the matrix's.
Widget* geometry_handle(int type) {
  switch (type) {
    case TYP_SPHERE: return &WSphereDialog;
    case TYP_ELIPSOID: return &WElipsoidDialog;
    case TYP_ZYLINDER: return &WZylinderDialog;
    case TYP_TORUS: return &WTorusDialog;
    case TYP_BLOCK: return &WBlockDialog;
    case TYP_YBUFFER: return &WYBufferDialog;
    case TYP_POLYGON: return &WPolygonDialog;
    case TYP_NURBS: return &WNurbsDialog;
    case TYP_BEZIER: return &WBezierDialog;
  }
  return nullptr;
}
Widget* matrix_handle(int type) {
  switch (type) {
    case TYP_YBUFFER: return &WMatrixDialog;
    case TYP_NURBS: return &WNurbsMatrixDialog;
    case TYP_BEZIER: return &WBezierMatrixDialog;
  }
  return nullptr;
}

// How far into the object dialog a row goes before it closes the open step.
enum class Step { attribute, geometry, matrix };

// One way a dialog closes: the window manager's close, or the dialog's own button.
enum class Close { window_manager, button };

class HighlightTest : public DialogTest, public ::testing::WithParamInterface<Close> {
 protected:
  void load(const char* scene) {
    ASSERT_TRUE(dir_.write("scene.cad", scene));
    ASSERT_EQ(open_data(dir_.file("scene.cad").c_str()), 1);
    pump();
  }
  // Closes the dialog whose shell handle is *handle the way of the test, pressing button
  // when it is closed by its own buttons.
  void close(Widget* handle, const char* button) {
    ASSERT_NE(*handle, nullptr);
    Widget shell = *handle;
    if (GetParam() == Close::window_manager) {
      ASSERT_TRUE(velmo::test::send_wm_delete(shell));
    } else {
      press_in(shell, button);
    }
    pump();
    EXPECT_EQ(*handle, nullptr);
  }
  velmo::test::TempDir dir_;
};

// A change (the object yellow) or an attachment (its parent yellow) through every step of the
// object dialog of every kind: the yellow stays through the steps and goes when the step
// closes, the cut object back to red.
TEST_P(HighlightTest, TheObjectDialogGivesThePickedObjectItsColourBack) {
  load(kRichScene);
  struct Row {
    std::string what;
    unsigned long picked;  // the yellow object
    view3d::Colour own;    // its display colour
    std::function<void()> open;
    int type;  // the type whose dialogs open
  };
  std::vector<Row> rows;
  for (const Kind& k : kKinds) {
    grobjekt* g = oliste.readobjp(k.nr);
    ASSERT_NE(g, nullptr) << k.name;
    const view3d::Colour own = g->schnitt == 'N' ? kWhite : kRed;
    rows.push_back({std::string("change ") + k.name, k.nr, own,
                    [k] { objdialog(WTop, oliste.readobjp(k.nr), 0, k.type, 3); }, k.type});
    // A new object of the kind attached to the cone (a cut object, red).
    rows.push_back({std::string("attach a new ") + k.name + " to the cone", 3, kRed,
                    [k] { objdialog(WTop, nullptr, 3, k.type, 1); }, k.type});
  }
  for (const Row& r : rows) {
    const Step last = matrix_handle(r.type) ? Step::matrix : Step::geometry;
    for (Step until : {Step::attribute, Step::geometry, Step::matrix}) {
      if (until > last) continue;
      SCOPED_TRACE(r.what + (until == Step::attribute ? ", attribute dialog"
                             : until == Step::geometry ? ", geometry dialog" : ", matrix"));
      pick_highlight(r.picked);
      r.open();
      pump();
      ASSERT_NE(WObjDialog, nullptr);
      Widget* handle = &WObjDialog;
      if (until >= Step::geometry) {
        press_in(WObjDialog, "ok");
        handle = geometry_handle(r.type);
        ASSERT_NE(*handle, nullptr);
      }
      if (until == Step::matrix) {
        press_in(*handle, "ok");
        handle = matrix_handle(r.type);
        ASSERT_NE(*handle, nullptr);
      }
      EXPECT_EQ(shown_colour(r.picked), kYellow) << "the object stays yellow while its dialog is open";
      close(handle, "cancel");
      EXPECT_EQ(WObjDialog, nullptr);
      EXPECT_EQ(shown_colour(r.picked), r.own);
    }
  }
}

// The transform dialog opened for a picked object, a plain one and a cut one.
TEST_P(HighlightTest, TheTransformDialogGivesThePickedObjectItsColourBack) {
  load(kRichScene);
  for (unsigned long nr : {1ul, 3ul}) {
    SCOPED_TRACE(nr);
    const view3d::PickPath path = pick_highlight(nr);
    modeller_dialogs().objaenderdialog(WTop, &path, oliste.readobjp(nr));
    pump();
    EXPECT_EQ(shown_colour(nr), kYellow);
    close(&WObjAenderDialog, "cancel");
    EXPECT_EQ(shown_colour(nr), nr == 3 ? kRed : kWhite);
  }
}

// The torus ring at (0.3, -0.6, 0) of the main window's fixture scene in the 500 x 500 view,
// a few pixels up and right of it (the pick's hit box lies below and left of the click).
constexpr int kTorusX = 326, kTorusY = 394;

// The delete question, picked as the delete mode picks: "Nein" and the window manager's
// close both leave the torus in the scene and white again.
TEST_P(HighlightTest, TheDeleteQuestionGivesTheObjectItsColourBack) {
  load(velmo_ui_test::kSceneFixture);
  int id = 21;  // edit menu: delete mode
  CBEdit(nullptr, &id, nullptr);
  ASSERT_TRUE(velmo::test::queue_button_press(pDisplay, XtWindow(WGdrawarea), kTorusX, kTorusY));
  id = 34;  // object menu: torus
  CBObj(nullptr, &id, nullptr);
  pump();
  id = 20;  // back to "new"
  CBEdit(nullptr, &id, nullptr);
  const std::vector<Widget> questions = velmo_ui_test::open_dialogs("question");
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(shown_colour(3), kYellow);
  if (GetParam() == Close::window_manager) {
    ASSERT_TRUE(velmo::test::send_wm_delete(questions[0]));
  } else {
    ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(questions[0], XmDIALOG_CANCEL_BUTTON)));
  }
  pump();
  EXPECT_TRUE(velmo_ui_test::open_dialogs("question").empty());
  ASSERT_EQ(oliste.size(), 3u);
  EXPECT_EQ(shown_colour(3), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Ways, HighlightTest, ::testing::Values(Close::window_manager, Close::button),
                         [](const ::testing::TestParamInfo<Close>& info) {
                           return std::string(info.param == Close::window_manager ? "window_manager" : "button");
                         });

}  // namespace
