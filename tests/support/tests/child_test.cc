// A Motif program's exit path driven from outside: run in a forked child,
// closed through the window manager protocol, status and output checked.
#include "tests/support/child.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/Xm.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace velmo::test {
namespace {

void closed(Widget, XtPointer, XtPointer) {
  std::printf("geschlossen\n");
  std::fflush(stdout);
  std::exit(3);
}

// A small program: a shell with one button that ends with status 3 when the
// window manager closes it.
int small_program() {
  MotifSession session("KindTest", "kindtest");
  if (!session.ok()) return 99;
  Widget button = XmCreatePushButton(session.shell(), const_cast<char*>("knopf"), nullptr, 0);
  XtManageChild(button);
  XtVaSetValues(session.shell(), XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom del = XInternAtom(session.display(), "WM_DELETE_WINDOW", False);
  XmAddWMProtocolCallback(session.shell(), del, closed, nullptr);
  XtRealizeWidget(session.shell());
  std::fprintf(stderr, "bereit\n");
  XtAppMainLoop(session.app());
  return 0;
}

class Child : public XvfbTest<kTrueColorDepth> {};

TEST_F(Child, WmDeleteEndsTheProgramWithItsStatus) {
  ChildProcess child(small_program);
  ASSERT_TRUE(child.started());
  Display* dpy = XOpenDisplay(nullptr);
  ASSERT_NE(dpy, nullptr);
  Window w = find_window(dpy, "kindtest");
  ASSERT_NE(w, None);
  EXPECT_EQ(find_window(dpy, "KindTest", std::chrono::milliseconds(0)), w);
  EXPECT_TRUE(child.running());
  ASSERT_TRUE(send_wm_delete(dpy, w));
  RunResult r = child.wait();
  EXPECT_FALSE(r.timed_out);
  EXPECT_EQ(r.exit_code, 3);
  EXPECT_EQ(r.out, "geschlossen\n");
  EXPECT_EQ(r.err, "bereit\n");
  EXPECT_FALSE(child.running());
  EXPECT_EQ(find_window(dpy, "gibtesnicht", std::chrono::milliseconds(50)), None);
  XCloseDisplay(dpy);
}

TEST(ChildProcess, TimeoutKillsAndStatusIsKept) {
  ChildProcess stuck([] {
    for (;;) pause();
    return 0;
  });
  RunResult r = stuck.wait(std::chrono::milliseconds(100));
  EXPECT_TRUE(r.timed_out);
  EXPECT_EQ(r.signal, SIGKILL);

  ChildProcess quick([] {
    std::fprintf(stdout, "%d", 42);
    return 7;
  });
  r = quick.wait();
  EXPECT_EQ(r.exit_code, 7);
  EXPECT_EQ(r.out, "42");
}

}  // namespace
}  // namespace velmo::test
