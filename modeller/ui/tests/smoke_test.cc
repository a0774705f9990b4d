// End to end: the real Velmo program on Xvfb with the resource file, its window, its file menu and its close.
#include <gtest/gtest.h>

#include <X11/Xft/Xft.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

VELMO_XVFB_ENVIRONMENT(24);

namespace {

// A picture read from `xwd | convert` as binary PPM.
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool green(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[1] > 128 && p[0] < 100 && p[2] < 100;
  }
  bool dark(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return p[0] + p[1] + p[2] < 450;  // text and its smoothed edges on the grey bar
  }
};

// Takes a screenshot of window id with the X tools, as a person would.
bool take_screenshot(unsigned long id, const std::string& ppm, Picture* out) {
  const std::string cmd = "xwd -silent -id " + std::to_string(id) + " | convert xwd:- ppm:" + ppm;
  if (std::system(cmd.c_str()) != 0) return false;
  FILE* f = std::fopen(ppm.c_str(), "rb");
  if (!f) return false;
  // Header: "P6", width, height, maximum, each after blanks or "#" comments.
  auto number = [f]() -> long {
    int c = std::fgetc(f);
    for (;;) {
      while (c == ' ' || c == '\n' || c == '\r' || c == '\t') c = std::fgetc(f);
      if (c != '#') break;
      while (c != '\n' && c != EOF) c = std::fgetc(f);
    }
    long v = -1;
    if (c >= '0' && c <= '9') v = 0;
    while (c >= '0' && c <= '9') {
      v = v * 10 + (c - '0');
      c = std::fgetc(f);
    }
    return v;  // the single blank after the number has been read
  };
  const bool magic = std::fgetc(f) == 'P' && std::fgetc(f) == '6';
  out->width = static_cast<int>(number());
  out->height = static_cast<int>(number());
  const long maxval = number();
  bool ok = magic && maxval == 255 && out->width > 0 && out->height > 0 &&
            out->width < 10000 && out->height < 10000;
  if (ok) {
    out->rgb.resize(static_cast<size_t>(out->width) * out->height * 3);
    ok = std::fread(out->rgb.data(), 1, out->rgb.size(), f) == out->rgb.size();
  }
  std::fclose(f);
  return ok;
}

// The viewable main window whose WM_CLASS class is cls, searched below w.
Window find_by_class(Display* d, Window w, const char* cls) {
  XClassHint hint;
  if (XGetClassHint(d, w, &hint)) {
    bool match = hint.res_class && std::strcmp(hint.res_class, cls) == 0;
    XFree(hint.res_name);
    XFree(hint.res_class);
    XWindowAttributes a;
    match = match && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable &&
            !a.override_redirect;
    if (match) return w;
  }
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = find_by_class(d, children[i], cls);
  if (children) XFree(children);
  return found;
}

// Mapped override-redirect windows (pop-up menus) directly below the root.
int mapped_popups(Display* d) {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  int count = 0;
  XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n);
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
        a.override_redirect)
      ++count;
  }
  if (children) XFree(children);
  return count;
}

// Runs of dark columns in the rows y0..y1 of p, split at gaps of at least gap pixels.
std::vector<std::pair<int, int>> ink_runs(const Picture& p, int y0, int y1, int gap) {
  std::vector<std::pair<int, int>> runs;
  int last = -1000;
  for (int x = 0; x < p.width; ++x) {
    bool ink = false;
    for (int y = y0; y <= y1 && !ink; ++y) ink = p.dark(x, y);
    if (!ink) continue;
    if (x - last >= gap || runs.empty())
      runs.push_back({x, x});
    else
      runs.back().second = x;
    last = x;
  }
  return runs;
}

int text_width(Display* d, const char* text) {
  XftFont* font = XftFontOpen(d, DefaultScreen(d), XFT_FAMILY, XftTypeString, "DejaVu Sans",
                              XFT_SIZE, XftTypeDouble, 10.0, nullptr);
  if (!font) return -1;
  XGlyphInfo g;
  XftTextExtentsUtf8(d, font, reinterpret_cast<const FcChar8*>(text),
                     static_cast<int>(std::strlen(text)), &g);
  XftFontClose(d, font);
  return g.width;
}

TEST(VelmoProgram, StartsShowsGermanMenusOpensTheFileMenuAndEndsOnClose) {
  char tmpl[] = "/tmp/velmo_smoke_XXXXXX";
  ASSERT_NE(mkdtemp(tmpl), nullptr);
  const std::string dir = tmpl;
  const std::string program = std::string(VELMO_BIN_DIR) + "/Velmo";
  ASSERT_EQ(access(program.c_str(), X_OK), 0) << program;
  ASSERT_NE(std::getenv("XAPPLRESDIR"), nullptr);

  pid_t pid = fork();
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(126);
    execl(program.c_str(), "Velmo", static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);

  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  Window w = 0;
  velmo::test::wait_until([&] { return (w = find_by_class(d, DefaultRootWindow(d), "XMVelmo")) != 0; });
  ASSERT_NE(w, 0u) << "no window of class XMVelmo";
  // Screenshots until the first picture and the menu bar are on the screen.
  Picture shot;
  int green_rows = 0;
  bool shot_taken = true;
  velmo::test::wait_until([&] {
    if (!(shot_taken = take_screenshot(w, dir + "/velmo.ppm", &shot))) return true;
    // Green frame lines: the two squares of the empty scene.
    green_rows = 0;
    for (int y = 0; y < shot.height; ++y) {
      int n = 0;
      for (int x = 0; x < shot.width; ++x) n += shot.green(x, y);
      if (n > 100) ++green_rows;
    }
    return green_rows >= 4 && ink_runs(shot, 4, 24, 9).size() >= 6;
  });
  ASSERT_TRUE(shot_taken);
  EXPECT_GE(green_rows, 4) << "the frame squares' horizontal edges";

  // The menu bar's labels: six words or groups, the first as wide as "Datei"
  // in the resource file's font (the widget name "filecascade" would be three
  // times as wide).
  const std::vector<std::pair<int, int>> runs = ink_runs(shot, 4, 24, 9);
  ASSERT_GE(runs.size(), 6u);
  const int datei = text_width(d, "Datei");
  const int name = text_width(d, "filecascade");
  const int ink = runs[0].second - runs[0].first + 1;
  EXPECT_NEAR(ink, datei, 4) << "widget name would be " << name;

  // xdotool opens the file menu: a pop-up window appears.
  const int popups = mapped_popups(d);
  XWindowAttributes wa;
  ASSERT_TRUE(XGetWindowAttributes(d, w, &wa));
  int wx = 0, wy = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &wx, &wy, &child);
  const int cx = wx + (runs[0].first + runs[0].second) / 2;
  const int cy = wy + 14;
  const std::string click = "xdotool mousemove " + std::to_string(cx) + " " + std::to_string(cy) +
                            " click 1";
  ASSERT_EQ(std::system(click.c_str()), 0);
  const bool opened = velmo::test::wait_until([&] { return mapped_popups(d) > popups; });
  EXPECT_TRUE(opened) << "the file menu did not open";
  Picture root_shot;
  take_screenshot(DefaultRootWindow(d), dir + "/menu.ppm", &root_shot);
  ASSERT_EQ(std::system("xdotool key Escape"), 0);

  // The window manager's close ends the unchanged program with status 0.
  ASSERT_TRUE(velmo::test::send_wm_delete(d, w));
  int status = -1;
  const bool ended = velmo::test::wait_until([&] { return waitpid(pid, &status, WNOHANG) == pid; });
  if (!ended) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(ended);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(access((dir + "/scene.cad").c_str(), F_OK), 0) << "nothing is written";
  XCloseDisplay(d);
  if (!HasFailure()) {
    const std::string cmd = "rm -rf '" + dir + "'";
    if (std::system(cmd.c_str()) != 0) {
    }
  } else {
    std::fprintf(stderr, "screenshots kept in %s\n", dir.c_str());
  }
}

}  // namespace
