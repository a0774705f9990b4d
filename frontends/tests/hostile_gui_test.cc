// Rastel and Soltra on a private X server with hostile files: a camera list or a star answer
// that is a device, a pipe or one endless line, and a star program that cannot start or
// fails. Each ends with a box that quotes at most a short cut, keeps the window and its
// fields, and writes nothing from an old answer. The three front ends with no program on
// PATH: each start that cannot happen is told in one box.
#include <gtest/gtest.h>

#include "tests/support/memory_bound.h"
#include "tests/support/outside.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "frontends/quick.h"
#include "frontends/rastel.h"
#include "frontends/soltra.h"
#include "frontends/tests/gui_util.h"
#include "base/launcher.h"

VELMO_XVFB_ENVIRONMENT(24);

namespace {

using namespace velmo::test;

constexpr rlim_t kHeadroom = 300 * kMegabyte;
// What a box may hold at most: the message's own words and a short quote.
constexpr std::size_t kMaxBoxText = 400;

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A file of one line of n bytes 'x' and no line end.
void write_long_line(const std::string& path, std::size_t n) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  std::string block(1 << 20, 'x');
  for (std::size_t done = 0; done < n; done += block.size())
    ASSERT_EQ(write(fd, block.data(), std::min(block.size(), n - done)), ssize_t(std::min(block.size(), n - done)));
  close(fd);
}

void expect_dev_zero_intact() {
  struct stat st;
  ASSERT_EQ(stat("/dev/zero", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
}

// ---------------------------------------------------------------- Rastel's camera list

class RastelHostile : public frontend_test::FrontendWindow {
 protected:
  RastelHostile() : FrontendWindow("XMRastel", "Rastel", rastel::build_window) {}
  void SetUp() override {
    FrontendWindow::SetUp();
    record_starts();  // none is executed
    // Settings typed into the window, which must survive whatever the show entries find.
    ASSERT_TRUE(set_text(rastel::WBildstr, "640x480"));
    ASSERT_TRUE(set_text(rastel::WPosV1, "1.5;2;-3"));
  }
  // Presses "Bilder zeigen" (mono and 3D) with the address space bounded, then makes sure the
  // server took every request (a request too long for it would end the process here).
  void press_show() {
    AddressSpaceBound bound(kHeadroom);
    ASSERT_TRUE(bound.ok());
    for (const char* entry : {"*show.Show-M", "*show.Show-3D"}) {
      Widget w = find_widget(session_.shell(), entry);
      ASSERT_NE(w, nullptr) << entry;
      ASSERT_TRUE(press_button(w)) << entry;
    }
    XSync(XtDisplay(session_.shell()), False);
    process_pending(session_.app());
  }
  void expect_window_kept() {
    EXPECT_TRUE(XtIsRealized(session_.shell()));
    EXPECT_EQ(get_text(rastel::WBildstr), "640x480");
    EXPECT_EQ(get_text(rastel::WPosV1), "1.5;2;-3");
    EXPECT_TRUE(starts_.empty()) << "no viewer without a camera count";
  }

};

struct CameraListCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* message;  // part of each box's text
};

const CameraListCase kCameraLists[] = {
    {"missing", [](const std::string&) {}, "Fehler beim öffnen der Datei 'scene_kameras'"},
    {"first_line_of_30_MB", [](const std::string& p) { write_long_line(p, 30u << 20); },
     "Zeile 1 der Datei 'scene_kameras' ist länger als 256 Zeichen: \"xxxxxxxx"},
    {"link_to_dev_zero", [](const std::string& p) { ASSERT_EQ(symlink("/dev/zero", p.c_str()), 0); },
     "'scene_kameras' ist keine gewöhnliche Datei"},
    {"named_pipe_nobody_writes", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
     "'scene_kameras' ist keine gewöhnliche Datei"},
    {"long_line_that_is_no_number", [](const std::string& p) {
       std::string text(200, 'z');
       ASSERT_TRUE(std::filesystem::exists(std::filesystem::path(p).parent_path()));
       FILE* f = std::fopen(p.c_str(), "w");
       ASSERT_NE(f, nullptr);
       std::fputs((text + "\n").c_str(), f);
       std::fclose(f);
     },
     "nennt keine Zahl von Kameras: \"zzzzzzzz"},
};

// Test labels show the case's name, not its bytes.
void PrintTo(const CameraListCase& c, std::ostream* os) { *os << c.name; }

class RastelCameraList : public RastelHostile, public testing::WithParamInterface<CameraListCase> {};

TEST_P(RastelCameraList, ShowEndsWithAShortBoxAndKeepsTheWindow) {
  const CameraListCase& c = GetParam();
  c.make(dir_.file("scene_kameras"));
  testing::internal::CaptureStderr();
  press_show();
  testing::internal::GetCapturedStderr();
  std::vector<std::string> boxes = shown_box_messages(session_.shell(), "errorbox");
  // Both show entries find the same fault: the second raises the first one's box.
  ASSERT_EQ(boxes.size(), 1u);
  for (const std::string& b : boxes) {
    EXPECT_TRUE(contains(b, c.message)) << b;
    EXPECT_LE(b.size(), kMaxBoxText);
  }
  expect_window_kept();
  expect_dev_zero_intact();
}

INSTANTIATE_TEST_SUITE_P(Files, RastelCameraList, testing::ValuesIn(kCameraLists),
                         [](const testing::TestParamInfo<CameraListCase>& i) { return std::string(i.param.name); });

TEST_F(RastelHostile, ALongFieldIsQuotedShort) {
  ASSERT_TRUE(set_text(rastel::WBildstr, std::string(5000, '9') + "y"));
  {
    AddressSpaceBound bound(kHeadroom);
    ASSERT_TRUE(bound.ok());
    ASSERT_TRUE(press_button(find_widget(session_.shell(), "*starte.Start")));
    XSync(XtDisplay(session_.shell()), False);
  }
  std::vector<std::string> boxes = shown_box_messages(session_.shell(), "errorbox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(contains(boxes[0], "Ungültige Eingabe im Feld \"Bild:\": \"999999")) << boxes[0];
  EXPECT_TRUE(contains(boxes[0], "...\"")) << boxes[0];
  EXPECT_LE(boxes[0].size(), kMaxBoxText);
  EXPECT_FALSE(dir_.exists("raytrace_1"));
}

// ---------------------------------------------------------------- Soltra's star program

class SoltraHostile : public frontend_test::FrontendWindow {
 protected:
  SoltraHostile() : FrontendWindow("XMSoltra", "Soltra", soltra::build_window) {}
  ScopedOutsidePath path_;
};

struct StarCase {
  const char* name;
  const char* script;  // the star program of the case (empty: none on PATH, or see fail)
  bool fail;           // the stand-in told to fail instead
  const char* message;
};

const StarCase kStarCases[] = {
    {"cannot_be_started", "", false, "Das Sternprogramm 'Orbisk' konnte nicht gestartet werden."},
    {"fails_with_status_1", "", true, "Das Sternprogramm 'Orbisk' ist mit Status 1 gescheitert."},
    {"killed_by_a_signal", "#!/bin/sh\nkill -9 $$\n", false, "Das Sternprogramm 'Orbisk' wurde durch Signal 9 beendet."},
    {"leaves_the_old_answer", "#!/bin/sh\nexit 0\n", false,
     "Das Sternprogramm 'Orbisk' hat keine neue Antwort 'star_erg' geschrieben."},
    {"answers_with_a_link_to_dev_zero", "#!/bin/sh\nrm -f star_erg\nln -s /dev/zero star_erg\n", false,
     "'star_erg' ist keine gewöhnliche Datei"},
    {"answers_with_a_line_of_30_MB", "#!/bin/sh\nhead -c 31457280 /dev/zero | tr '\\000' 7 > star_erg\n", false,
     "Zeile 1 der Datei 'star_erg' ist länger als 1024 Zeichen: \"77777777"},
    // Numbers that are not finite, in every line or in one (the others sound).
    {"answers_nan", "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11; do echo 'nan nan nan 1 0 0'; done > star_erg\n", false,
     "Zeile 1 der Antwort 'star_erg' enthält Werte, die keine endlichen Zahlen sind: \"nan nan nan 1 0 0\""},
    {"answers_minus_infinity_in_line_5",
     "#!/bin/sh\nfor i in 1 2 3 4; do echo '0 1.5 1.5 1 0 0'; done > star_erg\n"
     "echo '0 1.5 -inf 1 0 0' >> star_erg\nfor i in 1 2 3 4 5 6; do echo '0 1.5 1.5 1 0 0'; done >> star_erg\n",
     false, "Zeile 5 der Antwort 'star_erg' enthält Werte, die keine endlichen Zahlen sind: \"0 1.5 -inf 1 0 0\""},
    {"answers_a_distance_beyond_the_float_range",
     "#!/bin/sh\nfor i in 1 2 3 4 5 6 7 8 9 10 11; do echo '0 1.5 1.5 1e39 0 0'; done > star_erg\n", false,
     "Zeile 1 der Antwort 'star_erg' enthält Werte, die keine endlichen Zahlen sind: \"0 1.5 1.5 1e39 0 0\""},
};

// Test labels show the case's name, not its bytes.
void PrintTo(const StarCase& c, std::ostream* os) { *os << c.name; }

class StarProgram : public SoltraHostile, public testing::WithParamInterface<StarCase> {};

TEST_P(StarProgram, FailureIsShownAndNoDirectionsAreWritten) {
  const StarCase& c = GetParam();
  // A first computation with the stand-in leaves a full answer and its directions.
  ASSERT_TRUE(soltra::compute("24.10.1965 02.03"));
  const std::string old_pos = dir_.read("star_pos").value_or("");
  ASSERT_FALSE(old_pos.empty());
  struct stat before;
  ASSERT_EQ(stat(dir_.file("star_pos").c_str(), &before), 0);
  vector held[soltra::kBodies], held_angles[soltra::kBodies];
  for (int k = 0; k < soltra::kBodies; ++k) {
    held[k] = soltra::star_erg[k];
    held_angles[k] = soltra::star_pos[k];
  }

  const std::string old_path = std::getenv("PATH");
  const std::string bin = dir_.file("bin");
  ASSERT_TRUE(std::filesystem::create_directory(bin));
  if (*c.script) {
    ASSERT_TRUE(dir_.write("bin/Orbisk", c.script));
    std::filesystem::permissions(bin + "/Orbisk", std::filesystem::perms::owner_all);
  }
  // No star program anywhere, ours first, or the stand-in told to fail.
  setenv("PATH", (c.fail ? old_path : *c.script ? bin + ":" + old_path : bin).c_str(), 1);
  if (c.fail) setenv("OUTSIDE_FAIL", "Orbisk", 1);
  bool done = true;
  testing::internal::CaptureStderr();
  {
    AddressSpaceBound bound(kHeadroom);
    ASSERT_TRUE(bound.ok());
    done = soltra::compute("1.1.2000 12.00");
  }
  std::string err = testing::internal::GetCapturedStderr();
  setenv("PATH", old_path.c_str(), 1);
  unsetenv("OUTSIDE_FAIL");

  EXPECT_FALSE(done);
  std::vector<std::string> boxes = shown_box_messages(session_.shell(), "errorbox");
  ASSERT_EQ(boxes.size(), 1u) << err;
  EXPECT_TRUE(contains(boxes[0], c.message)) << boxes[0];
  EXPECT_TRUE(contains(boxes[0], "'star_pos' wurde nicht geschrieben.")) << boxes[0];
  EXPECT_LE(boxes[0].size(), kMaxBoxText);
  EXPECT_TRUE(contains(err, c.message)) << err;
  // The directions of the first computation, on disk and held, as they were.
  EXPECT_EQ(dir_.read("star_pos").value_or(""), old_pos);
  struct stat after;
  ASSERT_EQ(stat(dir_.file("star_pos").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  for (int k = 0; k < soltra::kBodies; ++k) {
    EXPECT_EQ(abs(soltra::star_erg[k] - held[k]), 0.0f) << k;
    EXPECT_EQ(abs(soltra::star_pos[k] - held_angles[k]), 0.0f) << k;
  }
  // The window is still there and the date shown is the new one.
  EXPECT_TRUE(XtIsRealized(session_.shell()));
  EXPECT_EQ(std::string(soltra::zeitinjulian), "2451545.50");
  expect_dev_zero_intact();
}

INSTANTIATE_TEST_SUITE_P(Starts, StarProgram, testing::ValuesIn(kStarCases),
                         [](const testing::TestParamInfo<StarCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- programs that cannot start

// What the box says for a program that is not on PATH.
std::string not_found(const char* program) {
  return std::string("Das Programm '") + program + "' konnte nicht gestartet werden.Es wurde nicht gefunden (nicht im Suchpfad PATH).";
}

struct StartEntry {
  const char* widget;
  const char* program;
};

// Hides every box under top.
void hide_boxes(Widget top) {
  for (Widget shell : velmo::test::realized_popup_shells(top)) {
    WidgetList children = nullptr;
    Cardinal n = 0;
    XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
    for (Cardinal i = 0; i < n; ++i) XtUnmanageChild(children[i]);
  }
}

// Presses each entry in window top (of app) with nothing on PATH: exactly one box, naming the
// program and the reason, for each (also for an entry that starts the renderer twice).
void expect_one_box_per_entry(XtAppContext app, Widget top, const std::vector<StartEntry>& entries) {
  for (const StartEntry& e : entries) {
    SCOPED_TRACE(e.widget);
    hide_boxes(top);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(press_button(find_widget(top, e.widget)));
    process_pending(app);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(shown_box_messages(top, "errorbox"), std::vector<std::string>{not_found(e.program)}) << err;
  }
}

class RastelStarts : public frontend_test::FrontendWindow {
 protected:
  RastelStarts() : FrontendWindow("XMRastel", "Rastel", rastel::build_window) {}
};

TEST_F(RastelStarts, AProgramThatCannotBeStartedIsToldInABox) {
  ASSERT_TRUE(dir_.write("scene_kameras", "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n"));
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("leer")));
  frontend_test::NothingOnPath nothing(dir_.file("leer"));
  expect_one_box_per_entry(session_.app(), session_.shell(),
                           {{"*starte.Start", "Lumbra"},      {"*starte.Start-3D", "Lumbra"},
                            {"*starte.Start&", "Lumbra"},     {"*quickframe*QStart", "Lumbra"},
                            {"*show.Show-M", "show"},         {"*show.Show-3D", "show"},
                            {"*kill.Kill", "Ostrel"},         {"*edit.Scene", "velmo-kein-editor"},
                            {"*edit.Date", "Soltra"},         {"*hilfe.Doku", "Fenrak"},
                            {"*hilfe.README", "Lirrow"}});
}

class SoltraStarts : public SoltraHostile {};

TEST_F(SoltraStarts, AProgramThatCannotBeStartedIsToldInABox) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("leer")));
  frontend_test::NothingOnPath nothing(dir_.file("leer"));
  expect_one_box_per_entry(session_.app(), session_.shell(), {{"*hilfe.Doku", "Fenrak"}, {"*hilfe.README", "Lirrow"}});
  // The star program: its own box, with the reason.
  hide_boxes(session_.shell());
  testing::internal::CaptureStderr();
  EXPECT_FALSE(soltra::compute("1.1.2000 12.00"));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(shown_box_messages(session_.shell(), "errorbox"),
            std::vector<std::string>{"Das Sternprogramm 'Orbisk' konnte nicht gestartet werden."
                                     "Es wurde nicht gefunden (nicht im Suchpfad PATH).'star_pos' wurde nicht geschrieben."});
}

class QuickStarts : public frontend_test::FrontendWindow {
 protected:
  QuickStarts() : FrontendWindow("Quick", "quick", quick::build_window) {}
};

TEST_F(QuickStarts, AProgramThatCannotBeStartedIsToldInABox) {
  ASSERT_TRUE(std::filesystem::create_directory(dir_.file("leer")));
  frontend_test::NothingOnPath nothing(dir_.file("leer"));
  expect_one_box_per_entry(session_.app(), session_.shell(),
                           {{"*matrixrowm.XMan", "tkman"}, {"*matrixrowm.XTerm", "xterm"}, {"*matrixrowm.Ray", "Rastel"},
                            {"*matrixrowm.CAD", "Velmo"},  {"*matrixrowm.TEX", "emacs"},   {"*matrixrowm.Schoner", "Drowsel"},
                            {"*matrixrowm.Mosaic", "Mosaic"}, {"*matrixrowm.XV", "xv"}});
}

}  // namespace
