// Proves the Xvfb servers: each depth gives its visual class, Motif realizes a
// shell on it, and ending a server ends exactly that process.
#include "tests/support/xvfb.h"

#include <X11/Intrinsic.h>
#include <X11/Shell.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <Xm/Xm.h>
#include <Xm/Form.h>
#include <Xm/PushB.h>
#include <signal.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace velmo::test {
namespace {

struct DepthCase {
  int depth;
  int visual_class;
  const char* class_name;
};

// Test labels show the visual class, not the bytes of the case.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.class_name; }

class XvfbDepth : public ::testing::TestWithParam<DepthCase> {};

TEST_P(XvfbDepth, DefaultVisualAndMotifShell) {
  const DepthCase& c = GetParam();
  XvfbServer server(c.depth);
  ASSERT_TRUE(server.ok()) << server.error();
  ASSERT_NE(std::getenv("DISPLAY"), nullptr);
  EXPECT_EQ(server.display(), std::getenv("DISPLAY"));

  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr) << "cannot open " << server.display();
  int screen = DefaultScreen(dpy);
  EXPECT_EQ(DefaultDepth(dpy, screen), c.depth);
  Visual* visual = DefaultVisual(dpy, screen);
  XVisualInfo templ{};
  templ.visualid = XVisualIDFromVisual(visual);
  int n = 0;
  XVisualInfo* info = XGetVisualInfo(dpy, VisualIDMask, &templ, &n);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(info->c_class, c.visual_class) << "expected " << c.class_name;
  EXPECT_EQ(DisplayWidth(dpy, screen), 1280);
  EXPECT_EQ(DisplayHeight(dpy, screen), 1024);
  XFree(info);
  XCloseDisplay(dpy);

  // A Motif shell with a button is created, realized and mapped.
  XtToolkitInitialize();
  XtAppContext app = XtCreateApplicationContext();
  int argc = 1;
  char name[] = "xvfbtest";
  char* argv[] = {name, nullptr};
  Display* xt_dpy = XtOpenDisplay(app, server.display().c_str(), "xvfbtest", "XvfbTest", nullptr, 0, &argc, argv);
  ASSERT_NE(xt_dpy, nullptr);
  Widget shell = XtVaAppCreateShell("xvfbtest", "XvfbTest", applicationShellWidgetClass, xt_dpy,
                                    XmNwidth, 200, XmNheight, 100, nullptr);
  Widget form = XmCreateForm(shell, const_cast<char*>("form"), nullptr, 0);
  Widget button = XmCreatePushButton(form, const_cast<char*>("knopf"), nullptr, 0);
  XtManageChild(button);
  XtManageChild(form);
  XtRealizeWidget(shell);
  XSync(xt_dpy, False);
  EXPECT_TRUE(XtIsRealized(shell));
  EXPECT_NE(XtWindow(button), 0u);
  XWindowAttributes attrs;
  ASSERT_TRUE(XGetWindowAttributes(xt_dpy, XtWindow(shell), &attrs));
  EXPECT_EQ(attrs.depth, c.depth);
  // The connection is left open on purpose: Motif keeps per-display font
  // caches that go stale when a later display gets the same address, so a
  // second session in this process would then draw with another server's
  // fonts (BadFont). Ending the server ends the connection's other side.
  XtDestroyWidget(shell);
}

INSTANTIATE_TEST_SUITE_P(Depths, XvfbDepth,
                         ::testing::Values(DepthCase{24, TrueColor, "TrueColor"},
                                           DepthCase{8, PseudoColor, "PseudoColor"}),
                         [](const auto& info) { return std::string(info.param.class_name); });

TEST(XvfbServer, StopEndsItsOwnServerAndRestoresDisplay) {
  setenv("DISPLAY", ":4711", 1);
  pid_t pid = -1;
  std::string display;
  {
    XvfbServer server(24);
    ASSERT_TRUE(server.ok()) << server.error();
    pid = server.pid();
    display = server.display();
    EXPECT_NE(display, ":4711");
    EXPECT_EQ(kill(pid, 0), 0);
    // Two servers at once get two displays.
    XvfbServer second(8);
    ASSERT_TRUE(second.ok()) << second.error();
    EXPECT_NE(second.display(), display);
    EXPECT_EQ(std::string(std::getenv("DISPLAY")), second.display());
    second.stop();
    second.stop();
    // The first server is untouched by ending the second.
    EXPECT_EQ(kill(pid, 0), 0);
  }
  EXPECT_EQ(kill(pid, 0), -1);
  EXPECT_EQ(errno, ESRCH);
  EXPECT_EQ(std::string(std::getenv("DISPLAY")), ":4711");
  // (The display number itself may already belong to another test's server.)
  unsetenv("DISPLAY");
}

TEST(XvfbServer, BadDepthReportsWhy) {
  unsetenv("DISPLAY");
  XvfbServer server(13);
  EXPECT_FALSE(server.ok());
  EXPECT_NE(server.error().find("Xvfb"), std::string::npos);
  EXPECT_EQ(std::getenv("DISPLAY"), nullptr);
}

class PerTest : public XvfbTest<8> {};
TEST_F(PerTest, FixtureGivesAServer) {
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  EXPECT_EQ(DefaultDepth(dpy, DefaultScreen(dpy)), 8);
  EXPECT_EQ(server().display(), std::getenv("DISPLAY"));
  XCloseDisplay(dpy);
}

class PerSuite : public XvfbSuite<24> {};
TEST_F(PerSuite, FirstTestSeesTheServer) {
  EXPECT_EQ(server().display(), std::getenv("DISPLAY"));
  setenv("VELMO_SUITE_SERVER_PID", std::to_string(server().pid()).c_str(), 1);
}
TEST_F(PerSuite, SecondTestSeesTheSameServer) {
  EXPECT_EQ(server().display(), std::getenv("DISPLAY"));
  // Only when the whole binary runs in one process (not under ctest).
  if (const char* first = std::getenv("VELMO_SUITE_SERVER_PID")) {
    EXPECT_EQ(std::to_string(server().pid()), first);
  }
}

}  // namespace
}  // namespace velmo::test
