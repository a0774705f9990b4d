// An edit in any dialog marks the scene as changed: after a save, an edit and a window-manager
// close, the program saves the edit before it ends. Each case runs the modeller in a child of
// its own (the close ends the program).
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>

#include "kit/boxes.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/tests/dialog_fixture.h"
#include "modeller/dialogs/tests/rich_scene.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

namespace {

using velmo_ui_test::ChildResult;
using velmo_ui_test::pump;

constexpr int kWentOn = 42;
constexpr int kCheckFailed = 43;

// Ends the child with kCheckFailed (and the reason on standard error) when ok is false.
void check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "check failed: %s\n", what);
  std::fflush(stderr);
  _exit(kCheckFailed);
}

Widget in(Widget shell, const char* name) {
  Widget w = shell ? velmo::test::find_widget(shell, name) : nullptr;
  check(w != nullptr, name);
  return w;
}

void press_in(Widget shell, const char* name) {
  check(velmo::test::press_button(in(shell, name)), name);
  pump();
}

void type_in(Widget shell, const char* name, const char* text) {
  check(velmo::test::set_text(in(shell, name), text), name);
}

void menu(XtCallbackProc cb, int id) {
  cb(nullptr, &id, nullptr);
  pump();
}

// The selection dialog of kind id with its first record chosen.
void choose_first(int id) {
  menu(CBLicht, id);
  check(WAusDialog != nullptr, "selection dialog");
  dialog_test::double_click_item(in(WAusDialog, "auslist"), 1, true);
  pump();
}

// The fields of the open height and NURBS matrices; the first field of the open Bezier matrix
// (none when that matrix is not open).
std::vector<Widget> height_matrix() {
  const YBufferDialogState* s = current_ybuffer_state();
  return s ? s->WMatrix : std::vector<Widget>{};
}
std::vector<Widget> nurbs_matrix() {
  const NurbsDialogState* s = current_nurbs_state();
  return s ? s->WNurbsMatrix : std::vector<Widget>{};
}
Widget first_bezier_field() {
  const BezierDialogState* s = current_bezier_state();
  return s ? s->WBezierMatrix[0] : nullptr;
}

struct Case {
  const char* name;
  std::function<void()> before_save;  // opens the dialog (some menus mark the scene here)
  std::function<void()> after_save;   // the edit
  const char* saved;                  // what the saved file holds after the close
  bool absent = false;                // true: what it no longer holds
  const char* not_written = nullptr;   // a file in the directory that the close must not make
};

class SceneChangedTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/velmo_changed_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override {
    const std::string cmd = "rm -rf '" + dir_ + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  }

  // In a child: start-up with every dialog, quick load of the rich scene, the dialog opened,
  // "save", the edit, the window manager's close; the child's status and the file after it.
  void run(const Case& c) {
    SCOPED_TRACE(c.name);
    const std::string file = dir_ + "/scene.cad";
    std::ofstream(file, std::ios::binary) << dialog_test::kRichScene;
    ChildResult r = velmo_ui_test::run_child([&] {
      check(chdir(dir_.c_str()) == 0, "chdir");
      velmo_register_dialogs();
      static char arg0[] = "Velmo";
      static char* argv[] = {arg0, nullptr};
      int argc = 1;
      check(velmo_startup(argc, argv) == 0, "start-up");
      dialog_test::load_dialog_resources();
      pump();
      menu(CBQButtons, 70);
      check(oliste.size() == 10, "scene loaded");
      c.before_save();
      menu(CBFile, 12);
      check(gespeichert == 1, "saved");
      c.after_save();
      velmo::test::send_wm_delete(WTop);
      check(velmo::test::process_until_idle(context), "the close handled");
      _exit(kWentOn);
    });
    EXPECT_EQ(r.status, 0) << r.err;
    std::ifstream in(file, std::ios::binary);
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (c.absent)
      EXPECT_EQ(saved.find(c.saved), std::string::npos) << saved;
    else
      EXPECT_NE(saved.find(c.saved), std::string::npos) << saved;
    struct stat st;
    if (c.not_written) EXPECT_NE(stat((dir_ + "/" + c.not_written).c_str(), &st), 0);
  }
  std::string dir_;
};

// The surface records: each kind's change dialog, and a delete in the selection dialog.
TEST_F(SceneChangedTest, SurfaceDialogs) {
  const Case cases[] = {
      {"texture", [] { choose_first(46); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WTexturDialog, "texttn", "Eiche");
         press_in(WTexturDialog, "ok");
       },
       "textur\nEiche\n"},
      {"3D texture", [] { choose_first(47); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WText3dDialog, "text3ddn", "Wolken");
         press_in(WText3dDialog, "ok");
       },
       "textur3d\nWolken\n"},
      {"pattern", [] { choose_first(48); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WMusterDialog, "musterdn", "Karo");
         press_in(WMusterDialog, "ok");
       },
       "muster\nKaro\n"},
      {"wave", [] { choose_first(49); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WWaveDialog, "wavename", "Meer");
         press_in(WWaveDialog, "ok");
       },
       "wave\n1 3\nMeer\n"},
      {"cover", [] { choose_first(50); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WCoverDialog, "coverx2", "0.75");
         press_in(WCoverDialog, "ok");
       },
       "cover\n1 0 0.000000 0.750000 "},
      {"delete", [] { choose_first(46); },
       [] {
         press_in(WAusDialog, "loesch");
         dialog_test::answer_box("verweisfrage", XmDIALOG_OK_BUTTON);  // the cover uses it
       },
       "textur\n", true},
  };
  for (const Case& c : cases) run(c);
}

// The camera path matrix.
TEST_F(SceneChangedTest, CameraPath) {
  run({"camera path",
       [] {
         menu(CBOption, 60);
         press_in(WKameraDialog, "ok");
         check(WKameraMatrix.size() == 6, "two camera rows");
       },
       [] {
         check(velmo::test::set_text(WKameraMatrix[0], "0;0;-2"), "position field");
         press_in(WKameraMatrixDialog, "ok");
       },
       "kamera\n1.234567 2\n2\n0.0000 0.0000 -2.0000 "});
}

// The object with number nr, opened in change mode in its attribute dialog, whose "ok" opens
// its geometry dialog.
void change_object(unsigned long nr, int type) {
  grobjekt* g = oliste.readobjp(nr);
  check(g != nullptr && g->typ == type, "object");
  objdialog(WTop, g, 0, type, 3);
  pump();
  check(WObjDialog != nullptr, "attribute dialog");
}

// The attribute dialog and the three matrices (height field, NURBS, Bezier).
TEST_F(SceneChangedTest, AttributeAndMatrixDialogs) {
  const Case cases[] = {
      {"attributes", [] {},
       [] {
         change_object(1, TYP_SPHERE);
         dialog_test::move_scale(in(WObjDialog, "regler1"), 40);
         press_in(WObjDialog, "ok");
         press_in(WSphereDialog, "ok");
       },
       "sphere\n1 0\n0.000000 0.000000 0.000000\n0.4000 0.0000 0.0000 0.0000 1.0000 "},
      {"height matrix",
       [] {
         change_object(6, TYP_YBUFFER);
         press_in(WObjDialog, "ok");
         press_in(WYBufferDialog, "ok");
         check(height_matrix().size() == 6, "height matrix");
       },
       [] {
         check(velmo::test::set_text(height_matrix()[0], "0.25"), "height field");
         press_in(WMatrixDialog, "ok");
       },
       "3 2\n0.2500 0.5123 1.0000 \n"},
      {"NURBS matrix",
       [] {
         change_object(9, TYP_NURBS);
         press_in(WObjDialog, "ok");
         press_in(WNurbsDialog, "ok");
         check(nurbs_matrix().size() == 4, "NURBS matrix");
       },
       [] {
         check(velmo::test::set_text(nurbs_matrix()[0], "0;0;0.5;1"), "point field");
         press_in(WNurbsMatrixDialog, "ok");
       },
       "\n0.0000 0.0000 0.5000 1.0000 1.0000 0.0000 0.0000 1.0000 \n"},
      {"Bezier matrix",
       [] {
         change_object(10, TYP_BEZIER);
         press_in(WObjDialog, "ok");
         press_in(WBezierDialog, "ok");
         check(WBezierMatrixDialog != nullptr, "Bezier matrix");
       },
       [] {
         check(velmo::test::set_text(first_bezier_field(), "0;0;0.5"), "point field");
         press_in(WBezierMatrixDialog, "ok");
       },
       "5 6\n0.0000 0.0000 0.5000 1.0000 0.0000 0.0000 "},
  };
  for (const Case& c : cases) run(c);
}

// The light dialogs (they marked the scene before the other families did; kept here so that
// every family is checked the same way).
TEST_F(SceneChangedTest, LightDialogs) {
  const Case cases[] = {
      {"point light", [] { choose_first(40); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WLichtDialog, "lichtpos", "4;5;6");
         press_in(WLichtDialog, "ok");
       },
       "lampe\n4.0000 5.0000 6.0000\n"},
      {"ambient light", [] { menu(CBLicht, 41); },
       [] {
         check(WAmbDialog != nullptr, "ambient dialog");
         dialog_test::move_scale(in(WAmbDialog, "ambr1"), 50);
         press_in(WAmbDialog, "ok");
       },
       "ambient\n0.5000 0.4100 0.3700\n"},
  };
  for (const Case& c : cases) run(c);
}

// A new object of every kind from the object menu (which marks the scene when it opens the
// attribute dialog, before the save): the dialogs' "ok" with their defaults appends it.
TEST_F(SceneChangedTest, NewObjectOfEveryKind) {
  struct Kind {
    int menu_id;
    int type;
    Widget* first;
    Widget* matrix;  // null: none
  };
  const Kind kinds[] = {
      {30, TYP_SPHERE, &WSphereDialog, nullptr},     {31, TYP_POLYGON, &WPolygonDialog, nullptr},
      {32, TYP_BLOCK, &WBlockDialog, nullptr},       {33, TYP_ELIPSOID, &WElipsoidDialog, nullptr},
      {34, TYP_TORUS, &WTorusDialog, nullptr},       {35, TYP_ZYLINDER, &WZylinderDialog, nullptr},
      {36, TYP_YBUFFER, &WYBufferDialog, &WMatrixDialog},
      {37, TYP_BEZIER, &WBezierDialog, &WBezierMatrixDialog},
      {38, TYP_NURBS, &WNurbsDialog, &WNurbsMatrixDialog},
  };
  for (const Kind& k : kinds) {
    const std::string saved = std::string("\n") + typ_keyword(k.type) + "\n11 0\n";
    run({typ_keyword(k.type), [&k] { menu(CBObj, k.menu_id); },
         [&k] {
           check(WObjDialog != nullptr, "attribute dialog");
           press_in(WObjDialog, "ok");
           press_in(*k.first, "ok");
           if (k.matrix) press_in(*k.matrix, "ok");
           check(oliste.size() == 11, "the new object");
         },
         saved.c_str()});
  }
}

// A new record of every kind through the selection dialog's "neu" (the light menu marks the
// scene when it opens the selection, before the save).
TEST_F(SceneChangedTest, NewRecordOfEveryKind) {
  const Case cases[] = {
      {"point light", [] { menu(CBLicht, 40); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WLichtDialog, "lichtpos", "7;8;9");
         press_in(WLichtDialog, "ok");
       },
       "lampe\n7.0000 8.0000 9.0000\n"},
      {"spotlight", [] { menu(CBLicht, 42); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WStrahlerDialog, "strahlerpos", "7;8;9");
         press_in(WStrahlerDialog, "ok");
       },
       "spotlight\n7.0000 8.0000 9.0000\n"},
      {"light polygon", [] { menu(CBLicht, 43); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WLichtPolygonDialog, "lichtpolygonp1", "0;0;7");
         type_in(WLichtPolygonDialog, "lichtpolygonp2", "1;0;7");
         type_in(WLichtPolygonDialog, "lichtpolygonp3", "1;1;7");
         type_in(WLichtPolygonDialog, "lichtpolygonp4", "0;1;7");
         press_in(WLichtPolygonDialog, "ok");
       },
       "lightpoly\n0.0000 0.0000 7.0000\n"},
      {"texture", [] { menu(CBLicht, 46); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WTexturDialog, "texttn", "Neu");
         type_in(WTexturDialog, "textdn", "neu.gif");
         press_in(WTexturDialog, "ok");
       },
       "textur\nNeu\n2 "},
      {"3D texture", [] { menu(CBLicht, 47); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WText3dDialog, "text3ddn", "Neu");
         press_in(WText3dDialog, "ok");
       },
       "textur3d\nNeu\n2 "},
      {"pattern", [] { menu(CBLicht, 48); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WMusterDialog, "musterdn", "Neu");
         press_in(WMusterDialog, "ok");
       },
       "muster\nNeu\n2 "},
      {"wave", [] { menu(CBLicht, 49); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WWaveDialog, "wavename", "Neu");
         press_in(WWaveDialog, "ok");
       },
       "wave\n2 3\nNeu\n"},
      {"cover", [] { menu(CBLicht, 50); },
       [] {
         press_in(WAusDialog, "neu");
         type_in(WCoverDialog, "coverscal", "9.5");
         press_in(WCoverDialog, "ok");
       },
       " 9.500000\n"},
  };
  for (const Case& c : cases) run(c);
}

// The changes of the spotlight and the light polygon, the attributes of an object whose
// geometry dialog is then cancelled, the world transform and a step of the button bar.
TEST_F(SceneChangedTest, LightChangesAttributesWorldAndButtonBar) {
  const Case cases[] = {
      {"spotlight", [] { choose_first(42); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WStrahlerDialog, "strahlerwinkel", "0.75");
         press_in(WStrahlerDialog, "ok");
       },
       "\n2.5678 0.7500\n"},
      {"light polygon", [] { choose_first(43); },
       [] {
         press_in(WAusDialog, "aender");
         type_in(WLichtPolygonDialog, "lichtpolygonp1", "0;0;0.5");
         type_in(WLichtPolygonDialog, "lichtpolygonp2", "1.2345;0;0.5");
         type_in(WLichtPolygonDialog, "lichtpolygonp3", "1.2345;1;0.5");
         type_in(WLichtPolygonDialog, "lichtpolygonp4", "0;1;0.5");
         press_in(WLichtPolygonDialog, "ok");
       },
       "lightpoly\n0.0000 0.0000 0.5000\n"},
      {"attributes, geometry cancelled", [] {},
       [] {
         change_object(1, TYP_SPHERE);
         dialog_test::move_scale(in(WObjDialog, "regler1"), 40);
         press_in(WObjDialog, "ok");
         press_in(WSphereDialog, "cancel");
       },
       "sphere\n1 0\n0.000000 0.000000 0.000000\n0.4000 0.0000 0.0000 0.0000 1.0000 "},
      {"world transform", [] { menu(CBEdit, 25); },
       [] {
         type_in(WObjAenderDialog, "objaenderversch", "1;0;0");
         press_in(WObjAenderDialog, "ok");
       },
       "lampe\n2.2345 2.0000 3.0000\n"},
      // Axis x (set at start), step 0.1: the world moves by 0.1 along x.
      {"button bar", [] {}, [] { press_in(WTop, "[ + ]"); }, "lampe\n1.3345 2.0000 3.0000\n"},
  };
  for (const Case& c : cases) run(c);
}

// Every control of the background dialog on its own: the colour, each half's texture and
// pattern lists, modes, noise, frequency, and the texts read by "ok".
TEST_F(SceneChangedTest, BackgroundControls) {
  struct Control {
    const char* name;
    std::function<void()> edit;
    const char* saved;
  };
  const Control controls[] = {
      {"colour", [] { dialog_test::move_scale(in(WBackgDialog, "backgr1"), 50); },
       "backgrnd\n0.5000 0.2000 0.3000\n"},
      {"sky texture", [] { dialog_test::double_click_item(in(WBackgDialog, "backtexturehlist"), 1, true); },
       "backgrnd\n0.1000 0.2000 0.3000\n0 1 "},
      {"sky pattern", [] { dialog_test::double_click_item(in(WBackgDialog, "backmusthlist"), 1, true); },
       "backgrnd\n0.1000 0.2000 0.3000\n1 0 "},
      {"ground texture",
       [] { dialog_test::double_click_item(in(WBackgDialog, "backtextureblist"), 2, true); },
       "\n1 0 0.0000 0.0000 2 0 0 1.0000\n"},
      {"ground pattern", [] { dialog_test::double_click_item(in(WBackgDialog, "backmustblist"), 2, true); },
       "\n0 1 0.0000 0.0000 2 0 0 1.0000\n"},
      {"sky mode", [] { velmo::test::set_toggle(in(in(WBackgDialog, "backgradiobox"), "Muster"), true); },
       "\n1 1 0.5123 0.2517 1 1 5 2.1234\n"},
      {"ground mode", [] { velmo::test::set_toggle(in(in(WBackgDialog, "backgradioboxb"), "kein"), true); },
       "\n0 0 0.0000 0.0000 0 0 0 1.0000\n"},
      {"sky noise", [] { velmo::test::set_toggle(in(in(WBackgDialog, "backgrauschhr"), "Rauschen"), false); },
       "\n1 1 0.5123 0.2517 4 0 5 2.1234\n"},
      {"ground noise", [] { velmo::test::set_toggle(in(in(WBackgDialog, "backgrauschbr"), "Rauschen"), true); },
       "\n0 0 0.0000 0.0000 2 1 0 1.0000\n"},
      {"sky frequency", [] { dialog_test::move_scale(in(WBackgDialog, "backgfreqH"), 8); },
       "\n1 1 0.5123 0.2517 4 1 8 2.1234\n"},
      {"ground frequency", [] { dialog_test::move_scale(in(WBackgDialog, "backgfreqB"), 8); },
       "\n0 0 0.0000 0.0000 2 0 8 1.0000\n"},
      {"sky scaling text", [] { check(velmo::test::set_text(WMScalH, "4.5"), "scaling"); },
       "\n1 1 0.5123 0.2517 4 1 5 4.5000\n"},
      {"ground shift text", [] { check(velmo::test::set_text(WVerschYB, "0.5"), "shift"); },
       "\n0 0 0.0000 0.5000 2 0 0 1.0000\n"},
  };
  for (const Control& c : controls) {
    run({c.name, [] { menu(CBLicht, 44); },
         [&c] {
           check(WBackgDialog != nullptr, "background dialog");
           c.edit();
           pump();
           press_in(WBackgDialog, "ok");
         },
         c.saved});
  }
}

// A failed "Öffnen" (a file that does not exist) leaves the names where the scene came from:
// the close after an edit saves it there and makes no file of the missing name.
TEST_F(SceneChangedTest, AFailedOpenKeepsTheFileTheCloseSavesTo) {
  Case c{"failed open", [] {},
         [] {
           menu(CBFile, 11);
           Widget box = in(WTop, "fileopen");
           check(velmo::test::set_text(XmFileSelectionBoxGetChild(box, XmDIALOG_TEXT),
                                       "fehlt.cad"),
                 "file name");
           check(velmo::test::press_button(XmFileSelectionBoxGetChild(box, XmDIALOG_OK_BUTTON)),
                 "open");
           pump();
           check(oliste.size() == 10, "scene kept");
           objdialog(WTop, oliste.readfirst(), 0, TYP_SPHERE, 3);
           pump();
           press_in(WObjDialog, "ok");
           type_in(WSphereDialog, "spherer", "0.75");
           press_in(WSphereDialog, "ok");
         },
         "1.0000 2.0000 3.0000 0.7500 0.1000 0.2000\n"};
  c.not_written = "fehlt.cad";
  run(c);
}

// Every geometry dialog, the transform dialog and the fog.
TEST_F(SceneChangedTest, ObjectTransformAndFogDialogs) {
  const Case cases[] = {
      {"sphere",
       [] {
         objdialog(WTop, oliste.readfirst(), 0, TYP_SPHERE, 3);
         pump();
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WSphereDialog, "spherer", "0.75");
         press_in(WSphereDialog, "ok");
       },
       "1.0000 2.0000 3.0000 0.7500 0.1000 0.2000\n"},
      {"ellipsoid",
       [] {
         change_object(2, TYP_ELIPSOID);
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WElipsoidDialog, "elipsoidm", "0;0;2");
         press_in(WElipsoidDialog, "ok");
       },
       "0.0000 0.0000 2.0000 1.1234 2.0000 3.0000 "},
      {"cone",
       [] {
         change_object(3, TYP_ZYLINDER);
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WZylinderDialog, "zylinderm", "0;0;0.5");
         press_in(WZylinderDialog, "ok");
       },
       "0.0000 0.0000 0.5000 0.0000 1.0000 0.0000 0.2345 "},
      {"torus",
       [] {
         change_object(4, TYP_TORUS);
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WTorusDialog, "torusm", "1;0;0");
         press_in(WTorusDialog, "ok");
       },
       "1.0000 0.0000 0.0000 2.0000 0.5123 "},
      {"block",
       [] {
         change_object(5, TYP_BLOCK);
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WBlockDialog, "blockl", "2");
         press_in(WBlockDialog, "ok");
       },
       "0.0000 1.0000 0.0000\n0.0000 0.0000 2.0000\n"},
      {"polygon",
       [] {
         change_object(7, TYP_POLYGON);
         press_in(WObjDialog, "ok");
       },
       [] {
         type_in(WPolygonDialog, "polygonp1", "0.25;0;0");
         press_in(WPolygonDialog, "ok");
       },
       "3\n0.2500 0.0000 0.0000\n"},
      {"transform",
       [] {
         modeller_dialogs().objaenderdialog(WTop, nullptr, oliste.readfirst());
         pump();
       },
       [] {
         type_in(WObjAenderDialog, "objaenderversch", "1;0;0");
         press_in(WObjAenderDialog, "ok");
       },
       "2.0000 2.0000 3.0000 0.1234 0.1000 0.2000\n"},
      {"fog", [] { menu(CBLicht, 45); },
       [] {
         check(WNebelDialog != nullptr, "fog prompt");
         check(velmo::test::set_text(XmSelectionBoxGetChild(WNebelDialog, XmDIALOG_TEXT), "7.5"),
               "fog field");
         check(velmo::test::press_button(
                   XmSelectionBoxGetChild(WNebelDialog, XmDIALOG_OK_BUTTON)),
               "fog ok");
         pump();
       },
       "nebel\n7.5000\n"},
  };
  for (const Case& c : cases) run(c);
}

}  // namespace
