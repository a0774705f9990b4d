// Every shell the modeller pops up and how the user opens it.
#include "modeller/dialogs/tests/every_shell.h"

#include <Xm/FileSB.h>
#include <Xm/MessageB.h>

#include "kit/boxes.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/matrices/matrix_dialogs.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/objects/objects_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/transform_camera/transform_camera.h"
#include "modeller/scene/records.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

namespace dialog_test {
namespace {

void menu(void (*cb)(Widget, XtPointer, XtPointer), int id) {
  cb(nullptr, &id, nullptr);
  pump();
}

// The torus ring at (0.3, -0.6, 0) of the scene below in the 500 x 500 view, a few pixels up
// and right of it (the pick's hit box lies below and left of the click).
constexpr int kTorusX = 326, kTorusY = 394;

const char* const kEveryShellSceneText =
    "torus\n1 0\n0.000000 0.000000 0.000000\n"
    "0.0000 0.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
    "0.0000 -0.6000 0.0000 0.3000 0.1000 0.0000 0.0000 0.0000\n0\n";

// The light and surface menu's entry id twice, each time "neu" in its selection list: the
// second asks for a record dialog that is already open.
void record_twice(int id) {
  for (int i = 0; i < 2; ++i) {
    menu(CBLicht, id);
    press_in(WAusDialog, "neu");
  }
}

}  // namespace

const char* every_shell_scene() { return kEveryShellSceneText; }

std::vector<ShellOpening> every_shell(const std::string& dir) {
  return {
      // The file menu's boxes and questions.
      {"open box", [] { menu(CBFile, 11); }, "fileopen_popup", "Szene öffnen"},
      {"save-as box", [] { menu(CBFile, 13); }, "filesaveas_popup", "Szene speichern unter"},
      {"question before opening over a changed scene",
       [dir] {
         gespeichert = 0;
         menu(CBFile, 11);
         velmo_ui_test::choose_in_file_box("fileopen", dir + "/scene.cad");
       },
       "oeffnenfrage_popup", "Vor dem Öffnen speichern?"},
      {"question before the end", [] { gespeichert = 0; menu(CBFile, 17); }, "savefrage_popup", "Beenden"},
      {"delete question",
       [] {
         menu(CBEdit, 21);
         ASSERT_TRUE(velmo::test::queue_button_press(pDisplay, XtWindow(WGdrawarea), kTorusX, kTorusY));
         menu(CBObj, 34);
         menu(CBEdit, 20);  // back to "new" for the rows after
       },
       "question_popup", "Löschen"},
      // The help menu.
      {"notice", [] { menu(CBHelp, 90); }, "helpfiledialog", "Hilfe"},
      {"3D view version", [] { menu(CBHelp, 91); }, "pexinfo_51_popup", "3D-Ansicht"},
      // The value prompts.
      {"fog prompt", [] { menu(CBLicht, 45); }, "nebelprompt_popup", "Nebel"},
      {"step prompt", [] { menu(CBOption, 63); }, "schrittprompt_popup", "Schrittweite"},
      {"patch prompt", [] { menu(CBOption, 64); }, "patchprompt_popup", "Patchabstand"},
      // Information and error boxes.
      {"dialog already open", [] { menu(CBOption, 60); menu(CBOption, 60); }, "nureinmal_popup", "Hinweis"},
      {"help text", [] { menu(CBOption, 60); press_in(WKameraDialog, "help"); }, "helpfiledialog", "Hilfe"},
      {"help text already open",
       [] {
         menu(CBOption, 60);
         press_in(WKameraDialog, "help");
         press_in(WKameraDialog, "help");
       },
       "helpnureinmal_popup", "Hinweis"},
      // Shown when a swatch finds no writable colour cell (a full PseudoColor map).
      {"no colour cell", [] { infobox("keinefarbzelle"); }, "keinefarbzelle_popup", "Hinweis"},
      {"cover without texture or pattern", [] { menu(CBLicht, 50); }, "errorbox_popup", "Fehler"},
      // The object dialogs, the geometry dialogs and their matrices.
      {"attribute dialog", [] { menu(CBObj, 30); }, "objdialog", "Objektattribute"},
      {"sphere", [] { menu(CBObj, 30); press_in(WObjDialog, "ok"); }, "spheredialog", "Kugel"},
      {"polygon", [] { menu(CBObj, 31); press_in(WObjDialog, "ok"); }, "polygondialog", "Polygon"},
      {"block", [] { menu(CBObj, 32); press_in(WObjDialog, "ok"); }, "blockdialog", "Quader"},
      {"ellipsoid", [] { menu(CBObj, 33); press_in(WObjDialog, "ok"); }, "elipsoiddialog", "Ellipsoid"},
      {"torus", [] { menu(CBObj, 34); press_in(WObjDialog, "ok"); }, "torusdialog", "Torus"},
      {"cylinder", [] { menu(CBObj, 35); press_in(WObjDialog, "ok"); }, "zylinderdialog", "Zylinder / Kegel"},
      {"height field", [] { menu(CBObj, 36); press_in(WObjDialog, "ok"); }, "ybufferdialog", "Höhenfeld"},
      {"height matrix",
       [] {
         menu(CBObj, 36);
         press_in(WObjDialog, "ok");
         press_in(WYBufferDialog, "ok");
       },
       "matrixdialog", "Höhenmatrix"},
      {"Bezier", [] { menu(CBObj, 37); press_in(WObjDialog, "ok"); }, "bezierdialog", "Bézier-Fläche"},
      {"Bezier net",
       [] {
         menu(CBObj, 37);
         press_in(WObjDialog, "ok");
         press_in(WBezierDialog, "ok");
       },
       "matrixdialog", "Bezier-Kontrollnetz"},
      {"NURBS", [] { menu(CBObj, 38); press_in(WObjDialog, "ok"); }, "nurbsdialog", "NURBS-Fläche"},
      {"NURBS control points",
       [] {
         menu(CBObj, 38);
         press_in(WObjDialog, "ok");
         press_in(WNurbsDialog, "ok");
       },
       "matrixdialog", "NURBS-Kontrollpunkte"},
      {"world transform", [] { menu(CBEdit, 25); }, "objaenderdialog", "Transformation"},
      // Cameras and animation.
      {"cameras", [] { menu(CBOption, 60); }, "kameradialog", "Kameras"},
      {"camera path", [] { menu(CBOption, 60); press_in(WKameraDialog, "ok"); }, "matrixdialog", "Kamerapfad"},
      {"animation", [] { menu(CBOption, 61); }, "animationdialog", "Animation"},
      // Lights, surfaces and the selection lists.
      {"ambient light", [] { menu(CBLicht, 41); }, "ambdialog", "Umgebungslicht"},
      {"background", [] { menu(CBLicht, 44); }, "backgdialog", "Hintergrund"},
      {"selection", [] { menu(CBLicht, 40); }, "ausdialog", "Auswahl"},
      {"point light", [] { menu(CBLicht, 40); press_in(WAusDialog, "neu"); }, "lichtdialog", "Punktlichtquelle"},
      {"spotlight", [] { menu(CBLicht, 42); press_in(WAusDialog, "neu"); }, "strahlerdialog", "Strahler"},
      {"light polygon", [] { menu(CBLicht, 43); press_in(WAusDialog, "neu"); }, "lichtpolygondialog",
       "Flächenlichtquelle"},
      {"texture", [] { menu(CBLicht, 46); press_in(WAusDialog, "neu"); }, "textdialog", "Textur"},
      {"3D texture", [] { menu(CBLicht, 47); press_in(WAusDialog, "neu"); }, "text3ddialog", "3D-Textur"},
      {"pattern", [] { menu(CBLicht, 48); press_in(WAusDialog, "neu"); }, "musterdialog", "Muster"},
      {"wave", [] { menu(CBLicht, 49); press_in(WAusDialog, "neu"); }, "wavedialog", "Welle"},
      {"cover", [] { ank_texturen(1, "a.gif", "a"); menu(CBLicht, 50); press_in(WAusDialog, "neu"); },
       "coverdialog", "Cover"},
      // Deleting a texture that a cover uses: asked first; refused while the background
      // dialog shows the textures.
      {"delete question of a used record",
       [] {
         ank_texturen(1, "a.gif", "a");
         ank_cover(0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0);
         menu(CBLicht, 46);
         double_click_item(in(WAusDialog, "auslist"), 1, true);
         press_in(WAusDialog, "loesch");
       },
       "verweisfrage_popup", "Löschen"},
      {"no delete while a dialog shows the records",
       [] {
         ank_texturen(1, "a.gif", "a");
         menu(CBLicht, 44);
         menu(CBLicht, 46);
         double_click_item(in(WAusDialog, "auslist"), 1, true);
         press_in(WAusDialog, "loesch");
       },
       "verweisoffen_popup", "Hinweis"},
      // A record dialog asked for a second time from its selection list.
      {"point light already open", [] { record_twice(40); }, "lichtnureinmal_popup", "Hinweis"},
      {"spotlight already open", [] { record_twice(42); }, "lichtnureinmal_popup", "Hinweis"},
      {"light polygon already open", [] { record_twice(43); }, "lichtnureinmal_popup", "Hinweis"},
      {"texture already open", [] { record_twice(46); }, "textnureinmal_popup", "Hinweis"},
      {"3D texture already open", [] { record_twice(47); }, "text3dnureinmal_popup", "Hinweis"},
      {"pattern already open", [] { record_twice(48); }, "musternureinmal_popup", "Hinweis"},
      {"wave already open", [] { record_twice(49); }, "wavenureinmal_popup", "Hinweis"},
      {"cover already open", [] { ank_texturen(1, "a.gif", "a"); record_twice(50); }, "covernureinmal_popup",
       "Hinweis"},
  };
}

// Shells that are popped up now, by their widgets.
std::set<Widget> popped_up() {
  std::set<Widget> out;
  for (Widget s : velmo::test::realized_popup_shells(WTop))
    if (velmo::test::viewable(s)) out.insert(s);
  return out;
}

// Closes every shell that opened since before, as the window manager's close does, newest first.
void close_new(const std::set<Widget>& before) {
  for (int round = 0; round < 4; ++round) {
    std::set<Widget> now = popped_up();
    bool any = false;
    for (auto it = now.rbegin(); it != now.rend(); ++it) {
      if (before.count(*it)) continue;
      velmo::test::send_wm_delete(*it);
      any = true;
    }
    pump();
    if (!any) break;
  }
}

}  // namespace dialog_test
