// Reports of where shells lie and the check that they fit the screen.
#include "tests/support/screen_fit.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <sstream>

namespace velmo::test {

// A shell that is not realized, or whose attributes cannot be read, is still reported, but with
// four zeros, so expect_shells_within fails on its width and height.
void report_shell_place(const std::string& what, Widget shell) {
  int x = 0, y = 0, width = 0, height = 0;
  XWindowAttributes a;
  if (XtIsRealized(shell) && XGetWindowAttributes(XtDisplay(shell), XtWindow(shell), &a)) {
    Window child;
    // The window's origin lies inside its border, so the outer corner is at minus border_width.
    // With a border of 2 and the origin at 10,10 on the root, the report says 8,8, and a width of
    // 100 becomes 104.
    XTranslateCoordinates(XtDisplay(shell), XtWindow(shell), a.root, -a.border_width, -a.border_width, &x, &y,
                          &child);
    width = a.width + 2 * a.border_width;
    height = a.height + 2 * a.border_width;
  }
  std::printf("shell %s|%s %d %d %d %d\n", what.c_str(), XtName(shell), x, y, width, height);
}

std::map<std::string, int> expect_shells_within(const std::string& out, int width, int height) {
  std::map<std::string, int> seen;
  std::istringstream lines(out);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("shell ", 0) != 0) continue;
    const size_t bar = line.find('|');
    // The blank is sought after the bar, so WHAT may hold blanks but NAME may not. A missing bar
    // passes npos on to the failure below.
    const size_t blank = bar == std::string::npos ? bar : line.find(' ', bar);
    if (blank == std::string::npos) {
      ADD_FAILURE() << "unreadable report: " << line;
      continue;
    }
    const std::string what = line.substr(6, bar - 6), name = line.substr(bar + 1, blank - bar - 1);
    int x = 0, y = 0, w = 0, h = 0;
    std::istringstream(line.substr(blank)) >> x >> y >> w >> h;
    // Counted before the checks, so a shell that does not fit is in the result too.
    ++seen[what];
    SCOPED_TRACE(what + ": " + name + " at " + std::to_string(x) + "," + std::to_string(y) + ", " +
                 std::to_string(w) + " x " + std::to_string(h));
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
    EXPECT_GE(x, 0);
    EXPECT_GE(y, 0);
    EXPECT_LE(x + w, width);
    EXPECT_LE(y + h, height);
  }
  return seen;
}

}  // namespace velmo::test
