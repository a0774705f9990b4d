// One Xvfb server for the whole binary, through the global environment.
#include "tests/support/xvfb.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

VELMO_XVFB_ENVIRONMENT(velmo::test::kTrueColorDepth);

namespace velmo::test {
namespace {

// A connection that a program keeps until the process ends and still uses in
// a static destructor. Should the server be gone by then, Xlib ends the
// process with an I/O error and a non-zero status, failing this test binary.
struct KeptConnection {
  Display* dpy = nullptr;
  ~KeptConnection() {
    if (!dpy) return;
    XSync(dpy, False);
    XCloseDisplay(dpy);
  }
} kept;

TEST(XvfbEnvironment, ServerOutlivesConnectionsKeptUntilExit) {
  kept.dpy = XOpenDisplay(nullptr);
  ASSERT_NE(kept.dpy, nullptr);
}

TEST(XvfbEnvironment, DisplayIsSetAndOpens) {
  ASSERT_NE(XvfbEnvironment::server(), nullptr);
  EXPECT_EQ(XvfbEnvironment::server()->display(), std::getenv("DISPLAY"));
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  EXPECT_EQ(DefaultDepth(dpy, DefaultScreen(dpy)), 24);
  XCloseDisplay(dpy);
}

}  // namespace
}  // namespace velmo::test
