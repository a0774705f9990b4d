// One Xvfb server for the whole binary, through the global environment.
#include "tests/support/xvfb.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

VELMO_XVFB_ENVIRONMENT(velmo::test::kTrueColorDepth);

namespace velmo::test {
namespace {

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
