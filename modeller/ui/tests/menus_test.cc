// The menu bar's and quick bar's callbacks in-process: ids, editing modes, file boxes, started commands, boxes.
#include "modeller/ui/tests/velmo_fixture.h"
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kit/boxes.h"
#include "modeller/scene/scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/state.h"
#include "modeller/ui/dialog_hooks.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

// Drives the menu and button callbacks inside the test process, either by pressing a named entry
// or by calling the callback with an id, and then looks at what they leave behind. That is mostly
// shared global state: the saved flag gespeichert, the editing mode operation, the file name
// datei_name and the object list oliste, besides open dialogs, files and recorded launches.
// Dialogs are replaced by small functions through set_modeller_dialogs, and the tests that do so
// put an empty set back at the end. Since boxes may stay open, new ones are mostly recognised by
// the count growing from before to after.
VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

class MenuTest : public VelmoTest {};

// Calls a callback as the toolkit would, with a pointer to the id as client data, but without a
// widget or call data. The id lives only as long as this function, so pump() handles the resulting
// events before it returns.
void call(XtCallbackProc cb, int id) {
  int value = id;
  cb(nullptr, &value, nullptr);
  pump();
}


TEST_F(MenuTest, UnknownIdsAreReportedByEachCallback) {
  // An id foreign to the callback and the exact text expected on standard error. The quick bar
  // reports with a prefix of its own.
  struct Case {
    XtCallbackProc cb;
    int id;
    const char* message;
  } cases[] = {
      {CBFile, 18, "MenuID: 18\n"},      {CBEdit, 26, "MenuID: 26\n"},
      {CBObj, 39, "MenuID: 39\n"},       {CBLicht, 51, "MenuID: 51\n"},
      {CBOption, 65, "MenuID: 65\n"},    {CBHelp, 96, "MenuID: 96\n"},
      {CBQButtons, 82, "QButtonID: 82\n"}, {CBQButtons, 69, "QButtonID: 69\n"},
  };
  for (const Case& c : cases) {
    // Starts each case from a saved scene, so that no case depends on the flag left by the one
    // before.
    gespeichert = 1;
    EXPECT_EQ(capture_stderr([&] { call(c.cb, c.id); }), c.message);
  }
  // The button bar ignores an unknown id silently.
  EXPECT_EQ(capture_stderr([&] { call(CBDButton, 110); }), "");
}

TEST_F(MenuTest, EditModesSetOperationAndStatusLine) {
  // The entry to press, the mode number expected in operation, and the text expected in the status
  // line.
  struct Case {
    const char* entry;
    int operation;
    const char* status;
  } cases[] = {
      {"edit.loeschen", 2, "Eingabe: Loeschen, zu loeschendes Objekt picken..."},
      {"edit.aender", 3, "Eingabe: aendern, jedes Objekt picken..."},
      {"edit.transform", 4, "Eingabe: Transformation, jedes Objekt picken..."},
      {"edit.anhae", 5, "Eingabe: Anhaengen, Objekt zum anhaengen picken.."},
      {"edit.root_edit", 6, "Eingabe: aendern der Welt-Einstellungen..."},
      {"edit.neu", 1, "Eingabe: Neu"},
  };
  for (const Case& c : cases) {
    press(c.entry);
    EXPECT_EQ(operation, c.operation) << c.entry;
    EXPECT_EQ(label_of(SWStatuslabel), c.status) << c.entry;
  }
  // An unknown id is more than reported here: it also drops the current mode to 0. In that mode
  // the object entries open nothing, as a later test shows.
  const std::string err = capture_stderr([] { call(CBEdit, 99); });
  EXPECT_EQ(err, "MenuID: 99\n");
  EXPECT_EQ(operation, 0);
  EXPECT_EQ(label_of(SWStatuslabel), "Eingabe: Nichts");
}

TEST_F(MenuTest, SavedFlagRules) {
  // Object, light, quick and button bar callbacks mark the scene changed,
  // also for ids they do not know; the option menu's shading does not.
  struct Case {
    XtCallbackProc cb;
    int id;
    int saved_after;
  } cases[] = {
      {CBObj, 39, 0},     {CBLicht, 51, 0},  {CBQButtons, 82, 0}, {CBDButton, 101, 0},
      {CBOption, 62, 1},  {CBEdit, 20, 1},   {CBEdit, 25, 0},      {CBOption, 60, 0},
  };
  for (const Case& c : cases) {
    // Starting from 1 makes both results visible: 0 means that the callback cleared the flag, 1
    // that it left it alone.
    gespeichert = 1;
    // The captured text is dropped, because unknown ids such as 39 and 51 print a message that
    // another test checks.
    capture_stderr([&] { call(c.cb, c.id); });
    EXPECT_EQ(gespeichert, c.saved_after) << "id " << c.id;
  }
}

TEST_F(MenuTest, SaveWritesSceneCadAndMarksSaved) {
  // The flag and the name both start with values the save has to replace, so neither check below
  // can pass by accident.
  gespeichert = 0;
  datei_name = "other.cad";
  press("file.save");
  EXPECT_EQ(gespeichert, 1);
  EXPECT_EQ(datei_name, "scene.cad");
  EXPECT_TRUE(file_exists("scene.cad"));
  EXPECT_NE(read_file("scene.cad").find("ambient\n"), std::string::npos);
}

TEST_F(MenuTest, RendererSavesWriteSceneAndCameraListAndKeepTheModelName) {
  write_file("scene.cad", kSceneFixture);
  ASSERT_EQ(open_data("scene.cad"), 1);
  gespeichert = 0;
  press("file.save_ray");
  // The renderer save changes the current name to "scene", which is why the modeller's own name is
  // kept apart in model_file_name.
  EXPECT_EQ(datei_name, "scene");
  EXPECT_TRUE(file_exists("scene"));
  EXPECT_TRUE(file_exists("scene_kameras"));
  const std::string ray = read_file("scene");
  // The renderer form has no object headers ("1 0" number lines).
  EXPECT_NE(ray.find("sphere\n"), std::string::npos);
  EXPECT_EQ(ray.find("sphere\n1 0\n"), std::string::npos);

  // The second renderer save goes to the same file "scene", so the text found below shows that it
  // replaced the first one's form.
  press("file.save_star");
  EXPECT_NE(read_file("scene").find("star\n"), std::string::npos);

  // The save before the end will write the modeller form under the
  // modeller's own name, never over the renderer's "scene".
  EXPECT_EQ(model_file_name, "scene.cad");
}

TEST_F(MenuTest, OpenAndSaveAsThroughTheFileBoxes) {
  // A long path with blanks: opened and saved under exactly that name.
  const std::string sub = dir + "/" + std::string(200, 'd') + " mit Blank";
  // Each part of the path stays below the usual limit of 255 bytes for one name: 210 for the
  // directory and 64 for the file. Only together do they exceed 255, adding 276 to the length of
  // dir.
  ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
  const std::string path = sub + "/" + std::string(60, 'n') + ".cad";
  ASSERT_GT(path.size(), 255u);
  write_file(path, kSceneFixture);

  press("file.open");
  choose_in_file_box("fileopen", path);
  EXPECT_EQ(datei_name, path);
  EXPECT_EQ(gespeichert, 1);
  // The fixture holds three objects, the first of them a sphere, which has type code 1.
  ASSERT_EQ(oliste.size(), 3u);
  EXPECT_EQ(oliste.readfirst()->typ, 1);

  const std::string copy = dir + "/kopie.cad";
  // Cleared so that the 1 checked after the save comes from the save and not from the open before
  // it.
  gespeichert = 0;
  press("file.save_as");
  choose_in_file_box("filesaveas", copy);
  EXPECT_EQ(gespeichert, 1);
  EXPECT_EQ(datei_name, copy);
  // The torus shows that the objects were written to the chosen file, and not just the header
  // settings.
  EXPECT_NE(read_file(copy).find("torus\n"), std::string::npos);
}

TEST_F(MenuTest, FailedOpenKeepsTheSceneAndShowsTheErrorBox) {
  write_file("scene.cad", kSceneFixture);
  ASSERT_EQ(open_data("scene.cad"), 1);
  ASSERT_EQ(oliste.size(), 3u);
  const size_t boxes_before = open_dialogs("errorbox").size();
  press("file.open");
  capture_stderr([] { choose_in_file_box("fileopen", "/nonexistent/nothing.cad"); });
  EXPECT_EQ(gespeichert, 1) << "nothing changed the scene";
  EXPECT_EQ(oliste.size(), 3u);
  std::vector<Widget> boxes = open_dialogs("errorbox");
  ASSERT_EQ(boxes.size(), boxes_before + 1);
  EXPECT_EQ(message_of(boxes.back()), "Konnte Datei nicht öffnen!");
}

// A failed open (file box or quick load) leaves the current and the model file name where
// the scene came from, so that a later save or close writes there and not to the missing file.
TEST_F(MenuTest, FailedOpenKeepsTheFileNames) {
  write_file("eigen.cad", kSceneFixture);
  press("file.open");
  choose_in_file_box("fileopen", dir + "/eigen.cad");
  ASSERT_EQ(model_file_name, dir + "/eigen.cad");
  for (bool quick : {false, true}) {
    SCOPED_TRACE(quick ? "quick load" : "file box");
    std::remove("scene.cad");
    capture_stderr([&] {
      if (quick) {
        press("qbox.qload");
      } else {
        press("file.open");
        choose_in_file_box("fileopen", dir + "/fehlt.cad");
      }
      // A failed open changes nothing: no question comes before the next one.
      for (Widget q : open_dialogs("oeffnenfrage")) {
        velmo::test::press_button(XmMessageBoxGetChild(q, XmDIALOG_CANCEL_BUTTON));
        pump();
      }
    });
    EXPECT_EQ(datei_name, dir + "/eigen.cad");
    EXPECT_EQ(model_file_name, dir + "/eigen.cad");
    EXPECT_EQ(oliste.size(), 3u);
    for (Widget w : open_dialogs("errorbox")) XtUnmanageChild(w);
  }
  // The close handler's save goes to the scene's own file.
  std::remove("eigen.cad");
  oliste.readfirst()->red = 0.25f;
  ASSERT_EQ(save_data(model_file_name.c_str(), 0, 0), 1);
  EXPECT_NE(read_file("eigen.cad").find("0.2500 0.0000 0.0000 0.0000"), std::string::npos);
  EXPECT_FALSE(file_exists("fehlt.cad"));
}

// "Öffnen" and the quick load of a scene changed since its last save ask first: "Ja" saves it
// under its own name and opens, "Nein" opens and gives the changes up, "Abbrechen" keeps it.
TEST_F(MenuTest, OpeningOverAChangedSceneAsksTheSaveQuestion) {
  const std::string one_sphere =
      "sphere\n1 0\n0.000000 0.000000 0.000000\n"
      "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
      "0.0000 0.0000 0.0000 0.5000 0.0000 0.0000\n0\n";
  struct Case {
    const char* name;
    bool quick;
    int button;
    bool saved_first, opened;
  } cases[] = {
      {"file box, Ja", false, XmDIALOG_OK_BUTTON, true, true},
      {"file box, Nein", false, XmDIALOG_CANCEL_BUTTON, false, true},
      {"file box, Abbrechen", false, XmDIALOG_HELP_BUTTON, false, false},
      {"quick load, Ja", true, XmDIALOG_OK_BUTTON, true, true},
      {"quick load, Nein", true, XmDIALOG_CANCEL_BUTTON, false, true},
      {"quick load, Abbrechen", true, XmDIALOG_HELP_BUTTON, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (Widget w : open_dialogs("oeffnenfrage")) XtUnmanageChild(w);
    gespeichert = 1;  // each case starts from a saved scene
    write_file("a.cad", kSceneFixture);
    write_file(c.quick ? "scene.cad" : "b.cad", one_sphere);
    press("file.open");
    choose_in_file_box("fileopen", dir + "/a.cad");
    ASSERT_EQ(oliste.size(), 3u);
    ASSERT_EQ(gespeichert, 1);
    oliste.readfirst()->red = 0.25f;  // an edit
    gespeichert = 0;

    if (c.quick) {
      press("qbox.qload");
    } else {
      press("file.open");
      choose_in_file_box("fileopen", dir + "/b.cad");
    }
    std::vector<Widget> q = open_dialogs("oeffnenfrage");
    ASSERT_EQ(q.size(), 1u);
    // Two lines; message_of gives their texts without the break.
    EXPECT_EQ(message_of(q[0]), "Die Szene wurde geändert.Soll sie vor dem Öffnen gespeichert werden?"
                                "Gespeichert wird in \"" + dir + "/a.cad\".");
    EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)), "Ja");
    EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_CANCEL_BUTTON)), "Nein");
    EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_HELP_BUTTON)), "Abbrechen");
    EXPECT_EQ(oliste.size(), 3u) << "nothing is replaced before the answer";
    ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], c.button)));
    pump();
    EXPECT_TRUE(open_dialogs("oeffnenfrage").empty());

    const bool a_has_edit = read_file("a.cad").find("0.2500 0.0000 0.0000 0.0000 1.0000") !=
                            std::string::npos;
    EXPECT_EQ(a_has_edit, c.saved_first);
    EXPECT_EQ(oliste.size(), c.opened ? 1u : 3u);
    EXPECT_EQ(gespeichert, c.opened ? 1 : 0);
    EXPECT_EQ(model_file_name, c.opened ? (c.quick ? "scene.cad" : dir + "/b.cad")
                                        : dir + "/a.cad");
    if (!c.opened) {
      EXPECT_EQ(oliste.readfirst()->red, 0.25f);
    }
  }
}

// A scene saved or just opened is replaced without a question.
TEST_F(MenuTest, OpeningOverASavedSceneAsksNothing) {
  write_file("scene.cad", kSceneFixture);
  press("qbox.qload");
  ASSERT_EQ(oliste.size(), 3u);
  press("qbox.qload");
  EXPECT_TRUE(open_dialogs("oeffnenfrage").empty());
  EXPECT_EQ(gespeichert, 1);
}

TEST_F(MenuTest, FailedSavesShowTheirErrorBoxes) {
  // A working directory that no longer exists: nothing can be written there.
  const std::string gone = dir + "/weg";
  ASSERT_EQ(mkdir(gone.c_str(), 0700), 0);
  ASSERT_EQ(chdir(gone.c_str()), 0);
  ASSERT_EQ(rmdir(gone.c_str()), 0);
  struct Case {
    const char* entry;
    const char* message;
  } cases[] = {
      {"file.save", "Konnte nicht speichern!"},
      {"file.save_ray", "Konnte nicht speichern!"},
      {"qbox.qsave", "Konnte nicht speichern!"},
  };
  for (const Case& c : cases) {
    // Each entry starts with no box open: an open box of the same text would only be raised.
    for (Widget box : open_dialogs("errorbox")) XtUnmanageChild(box);
    gespeichert = 0;
    capture_stderr([&] { press(c.entry); });
    std::vector<Widget> boxes = open_dialogs("errorbox");
    ASSERT_EQ(boxes.size(), 1u) << c.entry;
    EXPECT_EQ(message_of(boxes.back()), c.message) << c.entry;
    EXPECT_EQ(gespeichert, 0) << c.entry << ": a failed save leaves the scene unsaved";
  }
  // Save as: the flag says "changed" after a failure.
  gespeichert = 1;
  press("file.save_as");
  const size_t before = open_dialogs("errorbox").size();
  capture_stderr([] { choose_in_file_box("filesaveas", "neu.cad"); });
  std::vector<Widget> boxes = open_dialogs("errorbox");
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(message_of(boxes.back()), "Konnte Daten nicht sichern!");
  EXPECT_EQ(gespeichert, 0);
}

TEST_F(MenuTest, SavingOntoAFifoReportsInsteadOfWaitingForAReader) {
  // A FIFO nobody reads under the chosen name: the save is refused at once and the window
  // stays usable. A save that waits for a reader is ended by the alarm (the test fails).
  ASSERT_EQ(mkfifo("rohr.cad", 0644), 0);
  gespeichert = 1;
  press("file.save_as");
  const size_t before = open_dialogs("errorbox").size();
  alarm(20);
  capture_stderr([] { choose_in_file_box("filesaveas", "rohr.cad"); });
  alarm(0);
  std::vector<Widget> boxes = open_dialogs("errorbox");
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(message_of(boxes.back()), "Konnte Daten nicht sichern!");
  EXPECT_EQ(gespeichert, 0);
  struct stat st;
  ASSERT_EQ(lstat("rohr.cad", &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(MenuTest, ReaderProblemsReachTheErrorBoxAndStandardError) {
  // The sphere's header is followed by a word where its data should stand, so the reader has
  // something to complain about.
  write_file("scene.cad", "ambient\n0.1 0.1 0.1\nsphere\n1 0\nkaputt\n");
  const size_t before = open_dialogs("errorbox").size();
  const std::string err = capture_stderr([] { press("qbox.qload"); });
  EXPECT_NE(err.find("Fehler: "), std::string::npos) << err;
  std::vector<Widget> boxes = open_dialogs("errorbox");
  // At least one more box, not exactly one, because the number of problems reported for one broken
  // file is left open here.
  ASSERT_GE(boxes.size(), before + 1);
  EXPECT_NE(message_of(boxes.back()), "");
}

TEST_F(MenuTest, QuickLoadAndQuickSave) {
  write_file("scene.cad", kSceneFixture);
  press("qbox.qload");
  EXPECT_EQ(gespeichert, 1);
  EXPECT_EQ(oliste.size(), 3u);
  // Removed so that the file read below can only come from the quick save.
  std::remove("scene.cad");
  press("qbox.qsave");
  EXPECT_EQ(gespeichert, 1);
  // The header "2 1" after block belongs to the modeller form, so the quick save does not write
  // the renderer's form.
  EXPECT_NE(read_file("scene.cad").find("block\n2 1\n"), std::string::npos);

  // Removed again, this time to make the quick load fail.
  std::remove("scene.cad");
  const size_t before = open_dialogs("errorbox").size();
  capture_stderr([] { press("qbox.qload"); });
  std::vector<Widget> boxes = open_dialogs("errorbox");
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(message_of(boxes.back()), "Konnte nicht finden!");
  EXPECT_EQ(oliste.size(), 3u) << "a failed quick load keeps the scene";
}

TEST_F(MenuTest, StartedCommandsGoThroughTheLauncher) {
  // The entry, the one program it must start, and whether the interface waits for it. Of these
  // only the render button waits.
  struct Case {
    const char* entry;
    const char* program;
    LaunchMode mode;
  } cases[] = {
      {"helpfiles.allgemein", "Lirrow", LaunchMode::background},
      {"helpfiles.dokumentation", "Quovel", LaunchMode::background},
      {"helpfiles.raytracing", "Pendru", LaunchMode::background},
      {"helpfiles.html", "Fenrak", LaunchMode::background},
      {"qbox.qray", "Brisel", LaunchMode::wait},
  };
  for (const Case& c : cases) {
    // Cleared so that exactly one recorded launch can be tied to this press.
    launches.clear();
    press(c.entry);
    ASSERT_EQ(launches.size(), 1u) << c.entry;
    // The expected list has a single word, so any additional argument would fail the comparison.
    EXPECT_EQ(launches[0].argv, std::vector<std::string>{c.program});
    EXPECT_EQ(launches[0].mode, c.mode) << c.entry;
    EXPECT_FALSE(launches[0].via_shell) << c.entry;
  }
  EXPECT_EQ(gespeichert, 0) << "qray counts as a change";
}

// Whether outside.log in the working directory has a line that is exactly line.
bool logged(const std::string& line) {
  // Whole lines are compared, so a command logged with other arguments or other quoting does not
  // count.
  for (const std::string& l : velmo::test::outside_log("."))
    if (l == line) return true;
  return false;
}

TEST_F(MenuTest, StartedCommandsRunTheOutsideStandIns) {
  velmo::test::ScopedOutsidePath path;
  set_launch_hook({});
  unsetenv("EDITOR");
  // The render script is waited for: its line is there when the button returns.
  press("qbox.qray");
  EXPECT_TRUE(logged("Brisel"));
  // The documentation scripts run in the background.
  press("helpfiles.allgemein");
  press("helpfiles.html");
  EXPECT_TRUE(velmo::test::process_until(context, [] { return logged("Lirrow") && logged("Fenrak"); }));
  // The editor gets the file name as one argument, metacharacters and all.
  datei_name = "my scene;$(touch hacked).cad";
  const std::string err = capture_stderr([] { press("file.showscene"); });
  EXPECT_NE(err.find("Bitte setzen sie die Umgebungsvariable EDITOR"), std::string::npos) << err;
  EXPECT_TRUE(velmo::test::process_until(
      context, [] { return logged("xedit 'my scene;$(touch hacked).cad'"); }));
  EXPECT_FALSE(file_exists("hacked"));
}

// Every entry that starts an outside program, with that program nowhere on PATH: a box says
// which program could not be started and why (before, only the child's line on standard
// error, and nothing in the window).
TEST_F(MenuTest, AProgramThatCannotBeStartedIsToldInABox) {
  set_launch_hook({});
  velmo::test::ScopedPath nothing(dir, "velmo-kein-editor");  // dir holds no program
  struct Case {
    const char* entry;
    const char* program;
  } cases[] = {
      {"helpfiles.allgemein", "Lirrow"}, {"helpfiles.dokumentation", "Quovel"},
      {"helpfiles.raytracing", "Pendru"}, {"helpfiles.html", "Fenrak"},
      {"qbox.qray", "Brisel"},           {"file.showscene", "velmo-kein-editor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    for (Widget w : open_dialogs("errorbox")) XtUnmanageChild(w);
    capture_stderr([&] { press(c.entry); });
    std::vector<Widget> boxes = open_dialogs("errorbox");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(message_of(boxes[0]), std::string("Das Programm '") + c.program +
                                        "' konnte nicht gestartet werden.Es wurde nicht gefunden (nicht im Suchpfad PATH).");
  }
}

TEST_F(MenuTest, ShowSceneStartsTheEditorOnTheCurrentNameAsOneArgument) {
  // EDITOR is split at blanks into three words. The file name is added as a fourth and is not
  // split, although it contains blanks too.
  setenv("EDITOR", "xedit -fg red", 1);
  datei_name = "a b;rm -rf x&.cad";
  launches.clear();
  press("file.showscene");
  ASSERT_EQ(launches.size(), 1u);
  EXPECT_EQ(launches[0].argv,
            (std::vector<std::string>{"xedit", "-fg", "red", "a b;rm -rf x&.cad"}));
  EXPECT_FALSE(launches[0].via_shell);
  // The environment belongs to the whole process, so the setting would otherwise reach later
  // tests.
  unsetenv("EDITOR");
}

TEST_F(MenuTest, CoverWithoutTexturesOrPatternsShowsTheErrorBox) {
  const size_t before = open_dialogs("errorbox").size();
  press("licht.cover");
  std::vector<Widget> boxes = open_dialogs("errorbox");
  ASSERT_EQ(boxes.size(), before + 1);
  EXPECT_EQ(message_of(boxes.back()), "Cover ohne Textur oder Muster?");
}

TEST_F(MenuTest, RegisteredDialogsOpenOnceThenNureinmal) {
  // Static, because the function given to the menu captures nothing and can only reach variables
  // of static lifetime.
  static Widget fake_handle = nullptr;
  static int opened = 0;
  static int last_id = 0;
  ModellerDialogs d;
  d.ausdialog = [](Widget parent, int id) {
    ++opened;
    last_id = id;
    fake_handle = parent;  // stands for the open dialog
  };
  // The menu looks through this address to learn whether the dialog is open: null means closed.
  // Setting fake_handle therefore acts like opening the dialog.
  d.WAusDialog = &fake_handle;
  set_modeller_dialogs(d);
  // Statics keep their values when the test is repeated in one process, so they are set back
  // before use.
  fake_handle = nullptr;
  opened = 0;
  const size_t infos = open_dialogs("nureinmal").size();
  press("licht.lichtstrahler");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(last_id, 42);
  // Another entry, but the same dialog family: the handle is set by now, so the notice appears and
  // the opener is not called again.
  press("licht.texture");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(open_dialogs("nureinmal").size(), infos + 1);
  // Without a texture or a pattern the cover entry says so, even while the
  // selection dialog is open.
  const size_t errors = open_dialogs("errorbox").size();
  press("licht.cover");
  EXPECT_EQ(open_dialogs("nureinmal").size(), infos + 1);
  ASSERT_EQ(open_dialogs("errorbox").size(), errors + 1);
  EXPECT_EQ(message_of(open_dialogs("errorbox").back()), "Cover ohne Textur oder Muster?");
  // Takes the pointers to this test's statics out of the menu, so that later tests do not find the
  // dialog still open.
  set_modeller_dialogs(ModellerDialogs{});
}

TEST_F(MenuTest, NoticeBoxShowsTheVersion) {
  press("helpfiles.version_velmo");
  ASSERT_NE(WHelpDialog, nullptr);
  Widget text = velmo::test::find_widget(WHelpDialog, "helptext");
  ASSERT_NE(text, nullptr);
  EXPECT_NE(velmo::test::get_text(text).find("Version 0.1"), std::string::npos);
  // Closes the help dialog again. While it is open, a further request for help ends in the
  // "nureinmal" notice.
  CBHelpOk(velmo::test::find_widget(WHelpDialog, "ok"), nullptr, nullptr);
  pump();
}

TEST_F(MenuTest, EveryDialogEntryOpensItsDialog) {
  // Collects one line of text for each call in the order of the calls, so a single comparison
  // checks the opener, its arguments and the sequence.
  static std::vector<std::string> calls;
  calls.clear();
  ModellerDialogs d;
  d.ausdialog = [](Widget, int id) { calls.push_back("aus " + std::to_string(id)); };
  d.ambdialog = [](Widget) { calls.push_back("amb"); };
  d.backgdialog = [](Widget) { calls.push_back("backg"); };
  d.kameradialog = [](Widget) { calls.push_back("kamera"); };
  d.animationdialog = [](Widget) { calls.push_back("animation"); };
  // Both pointers null means that the world settings are meant and not a picked object.
  d.objaenderdialog = [](Widget, const view3d::PickPath* path, grobjekt* g) {
    calls.push_back(path || g ? "objaender object" : "objaender world");
  };
  // A missing object is written as 0, so "obj 0 0 22 1" reads as no object, no parent, type 22 and
  // mode 1.
  d.objdialog = [](Widget, grobjekt* g, unsigned long parent, int type, int mode) {
    calls.push_back("obj " + std::to_string(g ? g->nr : 0) + " " + std::to_string(parent) + " " +
                    std::to_string(type) + " " + std::to_string(mode));
  };
  // The three colour parts are folded into one sum, and of the remaining values only hig and cut
  // are recorded.
  d.ObjDialog_init = [](float r, float b, float g, float, float, float, float, float, float,
                        float hig, float, char cut) {
    calls.push_back("init " + std::to_string(static_cast<int>(r + b + g)) + " " +
                    std::to_string(static_cast<int>(hig)) + " " + cut);
  };
  set_modeller_dialogs(d);
  ank_texturen(1.0f, "bild.gif", "holz");  // a cover needs a texture or a pattern
  // The order matters: edit.root_edit leaves mode 6, in which object entries open nothing, so
  // edit.neu has to restore mode 1 before obj.nurbs and qbox.qbezier.
  const char* entries[] = {"licht.lichtquelle", "licht.lichtstrahler", "licht.lichtpolygon",
                           "licht.ambient",     "licht.background",    "licht.texture",
                           "licht.texture3d",   "licht.muster",        "licht.wave",
                           "licht.cover",       "option.kamera",       "option.animation",
                           "edit.root_edit",    "edit.neu",            "obj.nurbs",
                           "qbox.qbezier"};
  for (const char* e : entries) press(e);
  EXPECT_EQ(calls, (std::vector<std::string>{
                       "aus 40", "aus 42", "aus 43", "amb", "backg", "aus 46", "aus 47", "aus 48",
                       "aus 49", "aus 50", "kamera", "animation", "objaender world",
                       "obj 0 0 22 1",
                       // the quick buttons reload the attribute record first (Hig 100)
                       "init 3 100 N", "obj 0 0 25 1"}));
  set_modeller_dialogs(ModellerDialogs{});
}

TEST_F(MenuTest, ObjectEntriesAndQuickButtonsPassTheirTypeCodes) {
  // The type codes of the object entries and their quick buttons: 1 sphere,
  // 19 polygon, 12 block, 9 ellipsoid, 11 torus, 10 cylinder, 17 height
  // field, 25 Bezier patch, 22 NURBS surface.
  struct Case {
    // A menu entry, its quick button and the type code that both must pass on.
    const char* entry;
    const char* quick;
    int type;
  } cases[] = {
      {"obj.kugel", "qbox.qkugel", 1},         {"obj.polygon", "qbox.qpolygon", 19},
      {"obj.block", "qbox.qblock", 12},        {"obj.elipsoid", "qbox.qelipsoid", 9},
      {"obj.torus", "qbox.qtorus", 11},        {"obj.zylinder", "qbox.qzylinder", 10},
      {"obj.ybuffer", "qbox.qybuffer", 17},    {"obj.bezier", "qbox.qbezier", 25},
      {"obj.nurbs", "qbox.qnurbs", 22},
  };
  static std::vector<int> types;
  static int reloads = 0;
  ModellerDialogs d;
  d.objdialog = [](Widget, grobjekt* g, unsigned long parent, int type, int mode) {
    // New objects: no object to change, no parent, mode 1.
    types.push_back(g == nullptr && parent == 0 && mode == 1 ? type : -type);
  };
  d.ObjDialog_init = [](float, float, float, float, float, float, float, float, float, float,
                        float, char) { ++reloads; };
  set_modeller_dialogs(d);
  for (const Case& c : cases) {
    types.clear();
    // Set to 0 before the menu entry and not again before the quick button, so the later count of
    // 1 covers both presses.
    reloads = 0;
    gespeichert = 1;
    press(c.entry);
    EXPECT_EQ(types, std::vector<int>{c.type}) << c.entry;
    EXPECT_EQ(reloads, 0) << c.entry << ": the menu keeps the attribute record";
    EXPECT_EQ(gespeichert, 0) << c.entry;
    types.clear();
    press(c.quick);
    EXPECT_EQ(types, std::vector<int>{c.type}) << c.quick;
    EXPECT_EQ(reloads, 1) << c.quick << ": the quick button reloads the attribute record";
  }
  // No editing mode and the world settings mode make no object.
  for (int mode : {0, 6}) {
    operation = mode;
    types.clear();
    press("obj.kugel");
    press("qbox.qtorus");
    EXPECT_TRUE(types.empty()) << "mode " << mode;
  }
  // operation is global and was left at 6 by the loop.
  operation = 1;
  set_modeller_dialogs(ModellerDialogs{});
}

TEST_F(MenuTest, QuickButtonLeavesTheRecordOfAnOpenObjectDialogAlone) {
  // While the attribute or geometry step is open, its record holds the
  // user's colour: a quick button shows "nureinmal" and reloads nothing.
  static Widget open_dialog = nullptr;
  static int reloads = 0, opened = 0;
  ModellerDialogs d;
  d.objdialog = [](Widget parent, grobjekt*, unsigned long, int, int) {
    ++opened;
    open_dialog = parent;
  };
  d.WObjDialog = &open_dialog;
  d.ObjDialog_init = [](float, float, float, float, float, float, float, float, float, float,
                        float, char) { ++reloads; };
  set_modeller_dialogs(d);
  open_dialog = nullptr;
  reloads = opened = 0;
  press("qbox.qkugel");
  ASSERT_EQ(opened, 1);
  ASSERT_EQ(reloads, 1);
  press("qbox.qtorus");
  EXPECT_EQ(open_dialogs("nureinmal").size(), 1u);
  // The second refusal raises the box the first one opened.
  press("obj.block");
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(open_dialogs("nureinmal").size(), 1u);
  open_dialog = nullptr;
  set_modeller_dialogs(ModellerDialogs{});
}

// What anyone holds of the scene by handle is gone after each successful open (both ways of
// opening), and still there after a failed one, which leaves the scene as it was.
TEST_F(MenuTest, AnOpenMakesEveryHeldHandleStaleAFailedOneNone) {
  write_file("scene.cad", kSceneFixture);
  press("qbox.qload");
  ASSERT_EQ(oliste.size(), 3u);
  Handle<grobjekt> held = handle_of(oliste.readobjp(3));
  press("file.open");
  choose_in_file_box("fileopen", dir + "/scene.cad");
  ASSERT_EQ(oliste.size(), 3u);
  EXPECT_EQ(aktuelle_szene.find(held), nullptr);
  held = handle_of(oliste.readobjp(3));
  press("qbox.qload");
  EXPECT_EQ(aktuelle_szene.find(held), nullptr);
  held = handle_of(oliste.readobjp(3));
  std::remove("scene.cad");
  capture_stderr([] { press("qbox.qload"); });
  EXPECT_EQ(aktuelle_szene.find(held), oliste.readobjp(3));
}

TEST_F(MenuTest, ViewVersionBoxIsNamedAfterTheVersion) {
  press("helpfiles.version_pex");
  // The digits at the end are the version without its dot, 51 for 5.1. The box is looked up by
  // this name, so another version would give another name.
  std::vector<Widget> boxes = open_dialogs("pexinfo_51");
  ASSERT_EQ(boxes.size(), 1u);
  // A Motif message box is created with all its standard buttons. Those not wanted are unmanaged,
  // which hides them but leaves them as children that can still be looked up.
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(boxes[0], XmDIALOG_CANCEL_BUTTON)));
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(boxes[0], XmDIALOG_HELP_BUTTON)));
  EXPECT_NE(message_of(boxes[0]), "") << "the text comes from the resource file";
}

TEST_F(MenuTest, FileBoxHelpShowsTheHelpTextOnceThenNureinmal) {
  press("file.open");
  std::vector<Widget> boxes = open_dialogs("fileopen");
  ASSERT_FALSE(boxes.empty());
  Widget help = XmFileSelectionBoxGetChild(boxes.back(), XmDIALOG_HELP_BUTTON);
  ASSERT_TRUE(velmo::test::press_button(help));
  pump();
  ASSERT_NE(WHelpDialog, nullptr);
  const size_t infos = open_dialogs("nureinmal").size();
  // The same button again while the help text is still open: the notice must appear in place of a
  // second help dialog.
  ASSERT_TRUE(velmo::test::press_button(help));
  pump();
  EXPECT_EQ(open_dialogs("nureinmal").size(), infos + 1);
  CBHelpOk(velmo::test::find_widget(WHelpDialog, "ok"), nullptr, nullptr);
  pump();
  // Closing sets the handle back to null, and a null handle is what lets the help dialog be opened
  // again.
  EXPECT_EQ(WHelpDialog, nullptr);
}

}  // namespace
