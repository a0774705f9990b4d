// Opens that fail or read only part of a file, and the saves that would replace such a file:
// the saved flag, one box per failure, the questions naming the file they write.
#include "modeller/ui/tests/velmo_fixture.h"
#include <Xm/MessageB.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "modeller/scene/scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/ui/ui.h"
#include "tests/support/widgets.h"

VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

class OpenSaveTest : public VelmoTest {
 protected:
  void SetUp() override {
    VelmoTest::SetUp();
    hide_all();
  }
  void TearDown() override {
    scene_file_limit = kMaxSceneFileBytes;
    VelmoTest::TearDown();
  }
  // Every box of these names hidden, so that the next step finds only its own.
  static void hide_all() {
    for (const char* name : {"errorbox", "oeffnenfrage", "ueberschreibenfrage", "savefrage", "filesaveas"})
      for (Widget w : open_dialogs(name)) XtUnmanageChild(w);
  }
  static std::vector<std::string> error_texts() {
    std::vector<std::string> out;
    for (Widget w : open_dialogs("errorbox")) out.push_back(message_of(w));
    return out;
  }
  // Opens the damaged scene under name through the quick load or the file box, from a saved
  // scene.
  void open_damaged(const std::string& name, bool quick) {
    write_file(name, kDamagedSceneFixture);
    gespeichert = 1;  // no question before the open
    capture_stderr([&] {
      if (quick) {
        press("qbox.qload");
      } else {
        press("file.open");
        choose_in_file_box("fileopen", dir + "/" + name);
      }
    });
    ASSERT_EQ(oliste.size(), 1u) << "the sound sphere is read";
    hide_all();
  }
  static void answer(const char* box, int button) {
    std::vector<Widget> q = open_dialogs(box);
    ASSERT_EQ(q.size(), 1u) << box;
    ASSERT_TRUE(velmo::test::press_button(XmMessageBoxGetChild(q[0], button)));
    pump();
  }
};

// Opens that fail, for every kind of failure and through both entries: the saved flag stays
// what it was, the scene stays, and exactly one box tells why.
TEST_F(OpenSaveTest, FailedOpensKeepTheSavedFlagAndShowOneBox) {
  write_file("start.cad", kSceneFixture);
  ASSERT_EQ(open_data("start.cad"), 1);
  struct Case {
    const char* name;
    std::function<void()> make;  // puts the failing "scene.cad" in place
    const char* box_quick;       // the one box of the quick load
    const char* box_file;        // the one box of the file box's "Öffnen"
  } cases[] = {
      {"missing", [] {}, "Konnte nicht finden!", "Konnte Datei nicht öffnen!"},
      {"device", [] { ASSERT_EQ(symlink("/dev/zero", "scene.cad"), 0); },
       "\"scene.cad\" ist keine gewöhnliche Datei, nicht gelesen!",
       "\"scene.cad\" ist keine gewöhnliche Datei, nicht gelesen!"},
      {"fifo", [] { ASSERT_EQ(mkfifo("scene.cad", 0600), 0); },
       "\"scene.cad\" ist keine gewöhnliche Datei, nicht gelesen!",
       "\"scene.cad\" ist keine gewöhnliche Datei, nicht gelesen!"},
      {"too large",
       [] {
         scene_file_limit = 1 << 20;
         write_file("scene.cad", std::string((1 << 20) + 1, '\n'));
       },
       "\"scene.cad\" ist größer als 1 MB, nicht gelesen!", "\"scene.cad\" ist größer als 1 MB, nicht gelesen!"},
  };
  for (const Case& c : cases) {
    for (bool quick : {true, false}) {
      for (unsigned char saved : {1, 0}) {
        SCOPED_TRACE(std::string(c.name) + (quick ? ", quick load" : ", file box") + (saved ? ", saved" : ", changed"));
        std::remove("scene.cad");
        scene_file_limit = kMaxSceneFileBytes;
        c.make();
        hide_all();
        gespeichert = saved;
        capture_stderr([&] {
          if (quick) {
            press("qbox.qload");
          } else {
            press("file.open");
            choose_in_file_box("fileopen", "scene.cad");
          }
          // A changed scene is asked about first; "Nein" goes on to the open.
          if (!saved) answer("oeffnenfrage", XmDIALOG_CANCEL_BUTTON);
        });
        EXPECT_EQ(error_texts(), std::vector<std::string>{quick ? c.box_quick : c.box_file});
        EXPECT_EQ(gespeichert, saved);
        EXPECT_EQ(oliste.size(), 3u);
        EXPECT_EQ(model_file_name, "scene.cad") << "the start scene's own name stays";
      }
    }
  }
}

// A failed quick load on an unchanged scene, then another: no question comes, as nothing
// was changed.
TEST_F(OpenSaveTest, ASecondQuickLoadAfterAFailedOneAsksNothing) {
  for (int i = 0; i < 2; ++i) capture_stderr([] { press("qbox.qload"); });
  EXPECT_TRUE(open_dialogs("oeffnenfrage").empty());
  // The second failure raises the first one's box.
  EXPECT_EQ(error_texts(), std::vector<std::string>{"Konnte nicht finden!"});
  EXPECT_EQ(gespeichert, 1);
}

// An open that reads the file only in part counts as saved: what is on the screen is what
// the file gave, and closing asks nothing and writes nothing.
TEST_F(OpenSaveTest, AnOpenWithErrorsLeavesTheSceneUnchanged) {
  for (bool quick : {true, false}) {
    SCOPED_TRACE(quick ? "quick load" : "file box");
    gespeichert = 1;
    open_damaged("scene.cad", quick);
    EXPECT_EQ(gespeichert, 1);
  }
}

// The questions before an open and before the end name the file a "yes" writes.
TEST_F(OpenSaveTest, SaveQuestionsNameTheFileTheyWrite) {
  write_file("eigen.cad", kSceneFixture);
  press("file.open");
  choose_in_file_box("fileopen", dir + "/eigen.cad");
  gespeichert = 0;
  press("qbox.qload");
  std::vector<Widget> q = open_dialogs("oeffnenfrage");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(message_of(q[0]), "Die Szene wurde geändert.Soll sie vor dem Öffnen gespeichert werden?"
                              "Gespeichert wird in \"" + dir + "/eigen.cad\".");
  hide_all();
  gespeichert = 0;
  press("file.exit");
  q = open_dialogs("savefrage");
  ASSERT_EQ(q.size(), 1u);
  // The resource file's text, then the line that names the file.
  EXPECT_EQ(message_of(q[0]), "Die Szene wurde geändert.Soll sie vor dem Beenden gespeichert werden?"
                              "Gespeichert wird in \"" + dir + "/eigen.cad\".");
}

// "Öffnen" of a damaged file, a change, "Laden" and "Ja": the question says that the file it
// would write could not be read whole, and "Ja" leads to the question whether to replace it,
// which offers another name. The damaged file keeps every byte.
TEST_F(OpenSaveTest, TheDamagedFileSurvivesTheSaveQuestion) {
  open_damaged("bad.cad", false);
  write_file("scene.cad", kSceneFixture);
  oliste.readfirst()->red = 0.25f;
  gespeichert = 0;
  press("qbox.qload");
  std::vector<Widget> q = open_dialogs("oeffnenfrage");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_NE(message_of(q[0]).find("\"" + dir + "/bad.cad\" konnte beim Öffnen nicht ganz gelesen werden."),
            std::string::npos)
      << message_of(q[0]);
  answer("oeffnenfrage", XmDIALOG_OK_BUTTON);
  EXPECT_EQ(read_file("bad.cad"), kDamagedSceneFixture);
  q = open_dialogs("ueberschreibenfrage");
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_OK_BUTTON)), "Anderer Name");
  EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_CANCEL_BUTTON)), "Überschreiben");
  EXPECT_EQ(label_of(XmMessageBoxGetChild(q[0], XmDIALOG_HELP_BUTTON)), "Abbrechen");
  EXPECT_EQ(oliste.size(), 1u) << "nothing is opened before the answer";
  // Another name: the changed scene goes there, then the open goes on.
  answer("ueberschreibenfrage", XmDIALOG_OK_BUTTON);
  choose_in_file_box("filesaveas", dir + "/gerettet.cad");
  EXPECT_EQ(read_file("bad.cad"), kDamagedSceneFixture);
  EXPECT_NE(read_file("gerettet.cad").find("0.2500 0.0000 0.0000 0.0000 1.0000"), std::string::npos);
  EXPECT_EQ(oliste.size(), 3u) << "scene.cad is open now";
  EXPECT_EQ(model_file_name, "scene.cad");
  EXPECT_EQ(gespeichert, 1);
}

// Every save of the menus and quick buttons that would replace the file the last open could
// not read whole asks first; "Abbrechen" writes nothing, "Überschreiben" replaces it (after
// which it is whole, and the next save asks nothing), "Anderer Name" saves elsewhere.
TEST_F(OpenSaveTest, EverySaveOverTheDamagedFileAsksFirst) {
  struct Entry {
    const char* name;
    std::function<void()> save;
  } entries[] = {
      {"file.save", [] { press("file.save"); }},
      {"qbox.qsave", [] { press("qbox.qsave"); }},
      {"file.save_as", [this] {
         press("file.save_as");
         choose_in_file_box("filesaveas", dir + "/scene.cad");
       }},
      {"file.save_as through a link", [this] {
         ASSERT_EQ(symlink("scene.cad", "verweis.cad"), 0);
         press("file.save_as");
         choose_in_file_box("filesaveas", dir + "/verweis.cad");
       }},
      {"oeffnenfrage Ja", [] {
         write_file("anderes.cad", kSceneFixture);
         press("file.open");
         choose_in_file_box("fileopen", "anderes.cad");
         answer("oeffnenfrage", XmDIALOG_OK_BUTTON);
       }},
  };
  struct Answer {
    const char* name;
    int button;
  } answers[] = {{"Abbrechen", XmDIALOG_HELP_BUTTON}, {"Überschreiben", XmDIALOG_CANCEL_BUTTON},
                 {"Anderer Name", XmDIALOG_OK_BUTTON}};
  for (const Entry& e : entries) {
    for (const Answer& a : answers) {
      for (bool quick : {true, false}) {
        SCOPED_TRACE(std::string(e.name) + ", " + a.name + (quick ? ", opened by qload" : ", opened by file box"));
        std::remove("verweis.cad");
        std::remove("anderes.cad");
        std::remove("gerettet.cad");
        open_damaged("scene.cad", quick);
        oliste.readfirst()->red = 0.25f;
        gespeichert = 0;
        e.save();
        EXPECT_EQ(read_file("scene.cad"), kDamagedSceneFixture) << "nothing is written before the answer";
        ASSERT_EQ(open_dialogs("ueberschreibenfrage").size(), 1u);
        EXPECT_NE(message_of(open_dialogs("ueberschreibenfrage")[0]).find("konnte beim Öffnen nicht ganz gelesen werden."),
                  std::string::npos);
        answer("ueberschreibenfrage", a.button);
        const bool changed_scene_saved =
            read_file("scene.cad").find("0.2500 0.0000 0.0000 0.0000 1.0000") != std::string::npos;
        if (a.button == XmDIALOG_OK_BUTTON) choose_in_file_box("filesaveas", dir + "/gerettet.cad");
        if (a.button == XmDIALOG_CANCEL_BUTTON) {
          EXPECT_TRUE(changed_scene_saved);
          // Whole again: the next save replaces it without a question.
          press("qbox.qsave");
          EXPECT_TRUE(open_dialogs("ueberschreibenfrage").empty());
        } else {
          EXPECT_EQ(read_file("scene.cad"), kDamagedSceneFixture);
        }
        if (a.button == XmDIALOG_OK_BUTTON) {
          EXPECT_NE(read_file("gerettet.cad").find("0.2500 0.0000 0.0000 0.0000 1.0000"), std::string::npos);
        }
        if (a.button == XmDIALOG_HELP_BUTTON) {
          EXPECT_EQ(gespeichert, 0) << "the scene is still unsaved";
        }
        hide_all();
      }
    }
  }
}

// A whole open afterwards, or a damaged file replaced by someone else, ends the protection:
// a save asks only about the very file the last open could not read whole.
TEST_F(OpenSaveTest, OnlyTheFileTheLastOpenReadInPartIsGuarded) {
  open_damaged("scene.cad", true);
  write_file("ganz.cad", kSceneFixture);
  press("file.open");
  choose_in_file_box("fileopen", "ganz.cad");
  press("qbox.qsave");
  EXPECT_TRUE(open_dialogs("ueberschreibenfrage").empty());
  EXPECT_NE(read_file("scene.cad").find("torus\n"), std::string::npos);

  open_damaged("scene.cad", true);
  // Another file now has the name: it is not the one that was read in part.
  ASSERT_EQ(std::remove("scene.cad"), 0);
  write_file("scene.cad", kSceneFixture);
  press("qbox.qsave");
  EXPECT_TRUE(open_dialogs("ueberschreibenfrage").empty());
  EXPECT_EQ(read_file("scene.cad").find("torus\n"), std::string::npos) << "the one sphere was saved";
}

// "Ja" to the question before an open, with a save that fails in every way it can: the error
// box says so, and nothing is opened: the changed scene stays, unsaved, under its own name.
TEST_F(OpenSaveTest, OpenQuestionYesWithAFailingSaveOpensNothing) {
  const std::string one_sphere =
      "sphere\n1 0\n0.000000 0.000000 0.000000\n"
      "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 N\n"
      "0.0000 0.0000 0.0000 0.5000 0.0000 0.0000\n0\n";
  for (const FailingSave& kind : failing_saves()) {
    for (bool quick : {false, true}) {
      SCOPED_TRACE(std::string(kind.name) + (quick ? ", quick load" : ", file box"));
      hide_all();
      write_file("a.cad", kSceneFixture);
      write_file(quick ? "scene.cad" : "b.cad", one_sphere);
      gespeichert = 1;
      ASSERT_EQ(open_data("a.cad"), 1);
      oliste.readfirst()->red = 0.25f;  // an edit
      gespeichert = 0;
      FailingSaveScope failing(kind, dir);
      model_file_name = failing.target();
      if (quick) {
        press("qbox.qload");
      } else {
        press("file.open");
        choose_in_file_box("fileopen", dir + "/b.cad");
      }
      answer("oeffnenfrage", XmDIALOG_OK_BUTTON);
      EXPECT_EQ(error_texts(), std::vector<std::string>{"Konnte Daten nicht sichern!"});
      ASSERT_EQ(oliste.size(), 3u) << "opened although the save failed";
      EXPECT_FLOAT_EQ(oliste.readfirst()->red, 0.25f);
      EXPECT_EQ(gespeichert, 0);
      EXPECT_EQ(model_file_name, failing.target());
      EXPECT_TRUE(open_dialogs("oeffnenfrage").empty());
    }
  }
}

}  // namespace
