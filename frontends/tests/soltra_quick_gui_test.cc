// Soltra and quick on a private X server: labels from their resource files, the star exchange through the stand-in, the panel's starts, exit paths.
#include <gtest/gtest.h>

#include "tests/support/file_traps.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>

#include "frontends/quick.h"
#include "frontends/soltra.h"
#include "kit/boxes.h"
#include "frontends/tests/gui_util.h"
#include "base/launcher.h"

VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;
using frontend_test::label_of;
using frontend_test::shown_boxes;



// Soltra's window in a fresh session and working directory, the stand-ins first on PATH.
class SoltraWindow : public frontend_test::FrontendWindow {
 protected:
  SoltraWindow() : FrontendWindow("XMSoltra", "Soltra", soltra::build_window) {}
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    FrontendWindow::SetUp();
  }
  ScopedOutsidePath path_;
};

TEST_F(SoltraWindow, LabelsComeFromTheResourceFile) {
  EXPECT_EQ(label_of(find("*hilfe.Hinweis")), "Über Soltra");
  EXPECT_EQ(label_of(find("*quickframe*OK")), "Berechnen");
  EXPECT_EQ(label_of(find("*menubar.Hilfe")), "Hilfe");
  EXPECT_EQ(get_text(soltra::DateWText), "24.10.1965 02.03");
  // Before the first computation the labels show their own names.
  EXPECT_EQ(label_of(soltra::WLabel1), "So 24.10.1965 2.3");
  // The .00 tells the untouched label from a computed one: the date field already holds 02.03,
  // which gives .09 once OK is pressed.
  EXPECT_EQ(label_of(soltra::WLabel2), "Julian: 2439058.00");
}

// One press runs the whole exchange: the date field becomes star_data, Orbisk answers with
// star_erg, and the directions go to star_pos. The test works out the directions again from
// star_erg, so it does not depend on which angles the answer holds.
TEST_F(SoltraWindow, OkRunsTheStarProgramAndWritesTheDirections) {
  ASSERT_TRUE(press_button(find("*quickframe*OK")));
  EXPECT_EQ(label_of(soltra::WLabel1), "So 24.10.1965 2.3");
  EXPECT_EQ(label_of(soltra::WLabel2), "Julian: 2439058.09");
  // A missing file reads as an empty string, so the checks below fail with a message instead of
  // reading an empty optional.
  std::string request = dir_.read("star_data").value_or("");
  EXPECT_EQ(request.substr(0, 17), "2439058.09  1  3\n");
  EXPECT_EQ(std::count(request.begin(), request.end(), '\n'), 11);
  auto log = outside_log(dir_.path());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Orbisk"), 1);
  // Each line of star_pos: the answer's cosines, normalised and turned to (z, y, -x).
  std::istringstream answer(dir_.read("star_erg").value_or(""));
  std::istringstream result(dir_.read("star_pos").value_or(""));
  int lines = 0;
  double a, b, c, d1, d2, d3, x, y, z;
  // Takes six numbers a line, although only the first three, the angles, enter the directions. The
  // last three are read to stay in step with the lines.
  while (answer >> a >> b >> c >> d1 >> d2 >> d3) {
    ASSERT_TRUE(result >> x >> y >> z) << "line " << lines + 1;
    double cx = std::cos(a), cy = std::cos(b), cz = std::cos(c);
    double n = std::sqrt(cx * cx + cy * cy + cz * cz);
    EXPECT_NEAR(x, cz / n, 1e-6);
    EXPECT_NEAR(y, cy / n, 1e-6);
    EXPECT_NEAR(z, -cx / n, 1e-6);
    ++lines;
  }
  // Without this count an empty or missing star_erg would pass, since the loop would never run.
  EXPECT_EQ(lines, 11);
}

// The date lacks its time, so parse_datum refuses it. The refusal must come before any effect: an
// error box, but no request, no star program and no result.
TEST_F(SoltraWindow, DateThatDoesNotReadRunsNothing) {
  set_text(soltra::DateWText, "24.10.1965");
  ASSERT_TRUE(press_button(find("*quickframe*OK")));
  EXPECT_EQ(shown_boxes(session_.shell(), "errorbox"), 1);
  EXPECT_FALSE(dir_.exists("star_data"));
  EXPECT_FALSE(dir_.exists("star_pos"));
  EXPECT_TRUE(outside_log(dir_.path()).empty());
}

TEST_F(SoltraWindow, ShortAnswerIsWarnedAndUsed) {
  // A star program of this test's own that answers for five bodies only.
  ASSERT_TRUE(dir_.write("Orbisk", "#!/bin/sh\nfor i in 1 2 3 4 5; do echo '0 1.5707963 1.5707963 1 0 0'; done > star_erg\n"));
  // The script needs the execute permission to be started by name.
  std::filesystem::permissions(dir_.file("Orbisk"), std::filesystem::perms::owner_all);
  std::string old_path = std::getenv("PATH");
  setenv("PATH", (dir_.path() + ":" + old_path).c_str(), 1);
  testing::internal::CaptureStderr();
  // The result is kept and checked only after the capture has ended and PATH is back, because a
  // failed ASSERT would leave the function and skip both.
  bool done = soltra::compute("1.1.2000 12.00");
  std::string err = testing::internal::GetCapturedStderr();
  setenv("PATH", old_path.c_str(), 1);
  ASSERT_TRUE(done);
  EXPECT_EQ(err, "Soltra: 'star_erg' enthält nur 5 brauchbare Zeilen von 11\n");
  std::istringstream result(dir_.read("star_pos").value_or(""));
  double x, y, z;
  ASSERT_TRUE(result >> x >> y >> z);
  // The first body has the angles (0, pi/2, pi/2), so its cosines (1, 0, 0) turn into (0, 0, -1).
  EXPECT_NEAR(x, 0.0, 1e-6);
  EXPECT_NEAR(z, -1.0, 1e-6);
}

TEST_F(SoltraWindow, EndeEndsWithStatusZero) {
  EXPECT_EXIT(press_button(find("*ende.Ende")), testing::ExitedWithCode(0), "");
}

TEST_F(SoltraWindow, MissingAnswerEndsWithStatusOneAfterTheRequest) {
  // The child process runs this test anew: it works in the parent's directory, named
  // through the environment it inherits, so that the parent can look at what it left.
  if (!std::getenv("SOLTRA_TEST_DIR")) setenv("SOLTRA_TEST_DIR", dir_.path().c_str(), 1);
  const std::string shared = std::getenv("SOLTRA_TEST_DIR");
  // A star program that ends well but answers nothing (one that fails gets a box instead).
  std::filesystem::create_directories(shared + "/bin");
  {
    std::ofstream script(shared + "/bin/Orbisk");
    script << "#!/bin/sh\necho Orbisk >> orbisk_ran\nexit 0\n";
  }
  std::filesystem::permissions(shared + "/bin/Orbisk", std::filesystem::perms::owner_all);
  const std::string old_path = std::getenv("PATH");
  setenv("PATH", (shared + "/bin:" + old_path).c_str(), 1);
  EXPECT_EXIT(
      {
        ScopedWorkDir there(shared);
        press_button(find("*quickframe*OK"));
      },
      testing::ExitedWithCode(1), "Soltra: Fehler beim öffnen der Datei 'star_erg'\n");
  setenv("PATH", old_path.c_str(), 1);
  unsetenv("SOLTRA_TEST_DIR");
  // The request was written before the star program ran.
  EXPECT_TRUE(dir_.exists("star_data"));
  EXPECT_FALSE(dir_.exists("star_pos"));
  EXPECT_EQ(dir_.read("orbisk_ran").value_or(""), "Orbisk\n");
}

// Runs "OK" in a child process whose working directory is this test's, with a directory
// in the place of the file blocked, so that the file cannot be written even by root.
void ok_with_blocked_file(const std::string& dir, const char* blocked, const char* message) {
  // The child runs the test anew: it finds the parent's directory in the environment.
  if (!std::getenv("SOLTRA_TEST_DIR")) setenv("SOLTRA_TEST_DIR", dir.c_str(), 1);
  const std::string shared = std::getenv("SOLTRA_TEST_DIR");
  // Runs in the parent and again in the child. An existing directory is no error for
  // create_directories, so the second call does nothing.
  std::filesystem::create_directories(shared + "/" + blocked);
  EXPECT_EXIT(
      {
        ScopedWorkDir there(shared);
        soltra::compute("24.10.1965 02.03");
      },
      testing::ExitedWithCode(1), message);
  unsetenv("SOLTRA_TEST_DIR");
}

// The request is the first file opened, so a failure there must leave the log empty and no
// star_pos.
TEST_F(SoltraWindow, UnwritableRequestEndsWithStatusOneBeforeTheStarProgram) {
  ok_with_blocked_file(dir_.path(), "star_data", "Soltra: Fehler beim öffnen der Datei 'star_data'\n");
  EXPECT_TRUE(outside_log(dir_.path()).empty());
  EXPECT_FALSE(dir_.exists("star_pos"));
}

// The last step fails, so the traces of the earlier ones must be there: a complete request and one
// logged start of Orbisk.
TEST_F(SoltraWindow, UnwritableDirectionsEndWithStatusOneAfterTheStarProgram) {
  ok_with_blocked_file(dir_.path(), "star_pos", "Soltra: Fehler beim öffnen der Datei 'star_pos'\n");
  EXPECT_EQ(dir_.read("star_data").value_or("").substr(0, 17), "2439058.09  1  3\n");
  auto log = outside_log(dir_.path());
  EXPECT_EQ(std::count(log.begin(), log.end(), "Orbisk"), 1);
  // exists() would say nothing here, as the blocking directory has that name itself. It must still
  // be a directory.
  EXPECT_TRUE(std::filesystem::is_directory(dir_.file("star_pos")));
}

// Every trap on each file Soltra writes. The first computation runs here and leaves a full
// answer of the star program; the trapped one runs in a forked child (under the trap's size
// limit, or as nobody for the permission traps when root) with the star program held back:
// in its place the hook gives the earlier answer a new time stamp, as a star program that
// answered the same would, so that it is read again.
class SoltraTrap : public SoltraWindow, public testing::WithParamInterface<FileTrap> {};

TEST_P(SoltraTrap, EachFileEndsWithItsMessageAndKeepsTheOldOne) {
  struct Case {
    const char* file;
    const char* message;
  } cases[] = {
      {"star_data", "Soltra: Fehler beim öffnen der Datei 'star_data'\n"},
      {"star_pos", "Soltra: Fehler beim öffnen der Datei 'star_pos'\n"},
  };
  ASSERT_TRUE(soltra::compute("24.10.1965 02.03"));
  ASSERT_TRUE(dir_.exists("star_erg"));
  ASSERT_EQ(chmod(dir_.file("star_erg").c_str(), 0666), 0);  // nobody may touch it too
  // The star program is held back (every start is taken by the hook) until the end.
  struct HeldBack {
    HeldBack() {
      set_launch_hook([](const Launch&) {
        utimensat(AT_FDCWD, "star_erg", nullptr, 0);
        return true;
      });
    }
    ~HeldBack() { set_launch_hook({}); }
  } held_back;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const bool positions = std::string(c.file) == "star_pos";
    // star_data is written first in the same folder: a read-only folder stops it there (its
    // own case).
    if (positions && GetParam() == FileTrap::read_only_directory) continue;
    std::filesystem::remove(dir_.file(c.file));
    if (positions) {  // rewritten before the directions, also by nobody
      ASSERT_EQ(chmod(dir_.file("star_data").c_str(), 0666), 0);
    }
    {  // the trap gives the directory its permissions back at the end of this block
      // The request (187 bytes) fits under the limit, the directions (about 450) do not.
      TrappedFile trap(dir_.path(), c.file, GetParam(), positions ? 300 : 16);
      ASSERT_EQ(trap.error(), "");
      ChildOutcome out = trap.run([] { return soltra::compute("24.10.1965 02.03") ? 0 : 2; });
      if (out.no_privileges_to_drop) GTEST_SKIP() << "cannot become nobody";
      EXPECT_TRUE(ended_with(out, 1));
      EXPECT_EQ(out.output, c.message);
      trap.expect_untouched();
    }
    if (!positions) {  // a fresh request for the next case
      std::error_code ec;
      std::filesystem::remove_all(dir_.file(c.file), ec);
      ASSERT_TRUE(dir_.write(c.file, "alt\n"));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTrap, SoltraTrap, testing::ValuesIn(all_file_traps()), FileTrapName());

TEST_F(SoltraWindow, FilesAreWrittenThroughLinksAndKeepTheirModes) {
  link_to_private_files(dir_.path(), {"star_data", "star_pos"});
  ASSERT_TRUE(soltra::compute("24.10.1965 02.03"));
  expect_written_through_private_links(dir_.path(), {"star_data", "star_pos"});
  EXPECT_EQ(dir_.read("ablage/star_data").value_or("").substr(0, 17), "2439058.09  1  3\n");
  std::string pos = dir_.read("ablage/star_pos").value_or("");
  EXPECT_EQ(std::count(pos.begin(), pos.end(), '\n'), 11);
}

TEST_F(SoltraWindow, HelpEntries) {
  std::vector<Launch> starts;
  // The hook records each start in the local vector by reference, so it has to be removed before
  // starts goes out of scope.
  set_launch_hook([&](const Launch& l) {
    starts.push_back(l);
    return true;
  });
  ASSERT_TRUE(press_button(find("*hilfe.Doku")));
  ASSERT_TRUE(press_button(find("*hilfe.README")));
  // The callback gets its entry number through the client data pointer. 4 belongs to no entry, so
  // it must give the message and start nothing, which the count of 2 below confirms.
  int bad = 4;
  testing::internal::CaptureStderr();
  soltra::CBhilfe(nullptr, &bad, nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Falsche Menue-ID!\n");
  set_launch_hook({});
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_EQ(starts[0].argv, std::vector<std::string>{"Fenrak"});
  EXPECT_EQ(starts[1].argv, std::vector<std::string>{"Lirrow"});
  ASSERT_TRUE(press_button(find("*hilfe.Hinweis")));
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_NE(XtNameToWidget(WHelpDialog, "helpfilerow.OK"), nullptr);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(get_text(find_widget(WHelpDialog, "helptext")).rfind("     Das Datumsprogramm für den Raytracer\n", 0), 0u);
}

// quick's panel in a fresh session.
class QuickPanel : public testing::Test {
 protected:
  void SetUp() override {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_TRUE(session_.ok());
    quick::build_window(session_.shell());
    XtRealizeWidget(session_.shell());
    quick::hook_delete_window(session_.shell());
    process_pending(session_.app());
  }
  MotifSession session_{"Quick", "quick"};
};

TEST_F(QuickPanel, ButtonsInOrderWithTheirLabels) {
  const char* labels[quick::kButtons] = {"Handbücher", "Terminal", "Raytracer", "Modellierer", "TeX-Texte",
                                         "Emacs",      "Bildschoner", "Doku (HTML)", "Bilder (xv)"};
  Widget matrix = find_widget(session_.shell(), "matrixrowm");
  ASSERT_NE(matrix, nullptr);
  WidgetList children = nullptr;
  Cardinal count = 0;
  // Xt hands out a pointer to the matrix's own child list, not a copy, so it must not be freed.
  XtVaGetValues(matrix, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  ASSERT_EQ(count, static_cast<Cardinal>(quick::kButtons));
  // Starts below 0 so that a first button at y = 0 still counts as lower than the one before.
  Position last_y = -1;
  for (int i = 0; i < quick::kButtons; ++i) {
    EXPECT_STREQ(XtName(children[i]), quick::AIQuick[i]);
    EXPECT_EQ(label_of(children[i]), labels[i]);
    Position x = 0, y = 0;
    XtVaGetValues(children[i], XmNx, &x, XmNy, &y, nullptr);
    EXPECT_GT(y, last_y) << "one above the other";
    last_y = y;
  }
}

// Two presses must give exactly two equal starts: a button neither fires twice for a click nor
// goes dead after the first. starts is emptied for each button, so the count belongs to that
// button alone.
TEST_F(QuickPanel, EachClickStartsItsCommandOnce) {
  std::vector<Launch> starts;
  set_launch_hook([&](const Launch& l) {
    starts.push_back(l);
    return true;
  });
  struct Case {
    const char* button;
    std::vector<std::string> argv;
  } cases[] = {
      {"XMan", {"tkman"}},
      {"XTerm", {"xterm", "-ls", "-geometry", "80x25+170+228"}},
      {"Ray", {"Rastel"}},
      {"CAD", {"Velmo"}},
      {"TEX", {"emacs", "-geometry", "-0+0", "/usr/local/share/velmo/tex"}},
      {"Emacs", {"emacs", "-geometry", "-0+0", "/usr/local/share/velmo/doku"}},
      {"Schoner", {"Drowsel"}},
      {"Mosaic", {"Mosaic", "file:/usr/local/share/velmo/html/index.html"}},
      {"XV", {"xv"}},
  };
  for (const auto& c : cases) {
    starts.clear();
    Widget button = find_widget(session_.shell(), c.button);
    ASSERT_TRUE(press_button(button)) << c.button;
    ASSERT_TRUE(press_button(button)) << c.button;
    ASSERT_EQ(starts.size(), 2u) << c.button;
    for (const Launch& l : starts) {
      EXPECT_EQ(l.argv, c.argv) << c.button;
      EXPECT_EQ(l.mode, LaunchMode::background) << c.button;
    }
  }
  starts.clear();
  // No button has these numbers: 0 and 10 lie just outside the nine, and -3 must not be used as an
  // index.
  for (int id : {0, 10, -3}) quick::CBQButtons(nullptr, &id, nullptr);
  EXPECT_TRUE(starts.empty());
  set_launch_hook({});
}

// No hook is set here, so the command really is looked up on PATH and started. This fixture has no
// directory of its own, so the test makes one for the log.
TEST_F(QuickPanel, ButtonStartsTheStandIn) {
  TempDir dir;
  ScopedWorkDir work(dir.path());
  ScopedOutsidePath path;
  ASSERT_TRUE(press_button(find_widget(session_.shell(), "XMan")));
  // A background start returns before the program has run, so events are processed until its log
  // entry appears.
  ASSERT_TRUE(process_until(session_.app(), [&] { return !outside_log(dir.path()).empty(); }));
  EXPECT_EQ(outside_log(dir.path()), std::vector<std::string>{"tkman"});
}

TEST_F(QuickPanel, WindowManagerCloseEndsWithStatusZero) {
  // The close request arrives as an X event, so the child handles events for up to 200 rounds.
  // Status 3 marks a panel that ignored the request, which would otherwise be hard to tell from a
  // proper end with 0.
  EXPECT_EXIT(
      {
        send_wm_delete(session_.shell());
        for (int i = 0; i < 200; ++i) process_pending(session_.app());
        std::exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST_F(QuickPanel, EndeEndsWithStatusZero) {
  EXPECT_EXIT(press_button(find_widget(session_.shell(), "*menue.Ende")), testing::ExitedWithCode(0), "");
}

}  // namespace
