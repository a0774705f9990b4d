// The widget drivers, each used on a real Motif widget on a private server.
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include <Xm/DrawingA.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/PushBG.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
#include <Xm/Xm.h>

#include <memory>
#include <vector>

namespace velmo::test {
namespace {

// What the callbacks saw.
struct Seen {
  int ok_pressed = 0;
  // Overwritten by every press, so it speaks only for the latest one, while the counter beside it
  // adds up.
  bool ok_had_event = false;
  int off_pressed = 0;
  int gadget_pressed = 0;
  // One entry for each call, holding the state the callback reported. Comparing the whole vector
  // with {1} therefore checks the number of calls and the reported state together.
  std::vector<int> toggle_changes;
  int field_activated = 0;
  // Plain copies of the event's fields. The callback structure and its event are valid only while
  // the callback runs, and the tests look at the clicks later.
  struct Click {
    int type, x, y;
    unsigned button;
  };
  std::vector<Click> clicks;
  int deletes = 0;
};

// client must be the fixture's Seen. XtPointer is a void pointer, so registering this with the
// address of a counter would compile and then write to the wrong place.
void count_press(Widget, XtPointer client, XtPointer call) {
  auto* seen = static_cast<Seen*>(client);
  seen->ok_pressed++;
  seen->ok_had_event = static_cast<XmAnyCallbackStruct*>(call)->event != nullptr;
}
// Serves any callback list where only the number of calls matters. client must point to an int
// that lives as long as the widget can call back.
void count_int(Widget, XtPointer client, XtPointer) { ++*static_cast<int*>(client); }
void note_toggle(Widget, XtPointer client, XtPointer call) {
  static_cast<Seen*>(client)->toggle_changes.push_back(static_cast<XmToggleButtonCallbackStruct*>(call)->set);
}
// The input callback of a drawing area also reports keys, and xbutton is the valid member of the
// event union only for the two button types. Everything else is dropped.
void note_input(Widget, XtPointer client, XtPointer call) {
  XEvent* ev = static_cast<XmDrawingAreaCallbackStruct*>(call)->event;
  if (ev->type == ButtonPress || ev->type == ButtonRelease)
    static_cast<Seen*>(client)->clicks.push_back({ev->type, ev->xbutton.x, ev->xbutton.y, ev->xbutton.button});
}

class Widgets : public XvfbTest<kTrueColorDepth> {
 protected:
  // Builds one widget of each kind the drivers tell apart, so that a test can use a driver on its
  // own kind and also on a kind it must refuse.
  void SetUp() override {
    XvfbTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function. Without this check the session
    // would be opened with no server behind it.
    if (HasFatalFailure()) return;
    session_ = std::make_unique<MotifSession>();
    ASSERT_TRUE(session_->ok());
    Widget shell = session_->shell();
    Widget box = XmCreateRowColumn(shell, const_cast<char*>("box"), nullptr, 0);
    Widget ok = XmCreatePushButton(box, const_cast<char*>("ok"), nullptr, 0);
    XtAddCallback(ok, XmNactivateCallback, count_press, &seen_);
    Widget off = XmCreatePushButton(box, const_cast<char*>("aus"), nullptr, 0);
    XtAddCallback(off, XmNactivateCallback, count_int, &seen_.off_pressed);
    // The callback stays registered, so off_pressed would show a press that got past the
    // sensitivity check.
    XtSetSensitive(off, False);
    Widget gadget = XmCreatePushButtonGadget(box, const_cast<char*>("gadget"), nullptr, 0);
    XtAddCallback(gadget, XmNactivateCallback, count_int, &seen_.gadget_pressed);
    Widget toggle = XmCreateToggleButton(box, const_cast<char*>("schalter"), nullptr, 0);
    XtAddCallback(toggle, XmNvalueChangedCallback, note_toggle, &seen_);
    Widget field = XmCreateTextField(box, const_cast<char*>("feld"), nullptr, 0);
    XtAddCallback(field, XmNactivateCallback, count_int, &seen_.field_activated);
    Widget text = XmCreateText(box, const_cast<char*>("text"), nullptr, 0);
    Widget area = XtVaCreateWidget("zeichnung", xmDrawingAreaWidgetClass, box, XmNwidth, 120, XmNheight, 80,
                                   nullptr);
    XtAddCallback(area, XmNinputCallback, note_input, &seen_);
    // Managing all seven in one call lets the row column lay out its children once. The count is
    // separate from the list and must change with it. The temporary vector lives until the call
    // has returned.
    XtManageChildren(std::vector<Widget>{ok, off, gadget, toggle, field, text, area}.data(), 7);
    XtManageChild(box);
    // Created but left unmanaged. Its dialog shell becomes a popup child of the shell, which gives
    // the lookup and the dialog tests a closed dialog to start from.
    XmCreateMessageDialog(shell, const_cast<char*>("meldung"), nullptr, 0);

    // Motif's default response to a close would destroy the shell after the callbacks. With
    // XmDO_NOTHING the widgets survive and the test can count the message.
    XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
    Atom del = XInternAtom(session_->display(), "WM_DELETE_WINDOW", False);
    XmAddWMProtocolCallback(shell, del, count_int, &seen_.deletes);
    XtRealizeWidget(shell);
    // Windows are mapped and first exposures handled before the test body starts, so tests can
    // rely on real windows.
    process_pending(session_->app());
  }
  // The session goes first because destroying its widgets sends requests and needs the server that
  // the base class takes down. seen_ is still alive then, which matters because the session's
  // destructor dispatches events once more.
  void TearDown() override {
    session_.reset();
    XvfbTest::TearDown();
  }
  Widget w(const char* name) { return find_widget(session_->shell(), name); }

  std::unique_ptr<MotifSession> session_;
  Seen seen_;
};

// Covers both ways of lookup: a plain name goes through the depth-first search, a name with a dot
// or a star through XtNameToWidget.
TEST_F(Widgets, FindWidgetByNamePathAndPopup) {
  Widget shell = session_->shell();
  Widget ok = w("ok");
  ASSERT_NE(ok, nullptr);
  EXPECT_STREQ(XtName(ok), "ok");
  // Two lookups by different routes must end at the same widget.
  EXPECT_EQ(find_widget(shell, "*box.feld"), w("feld"));
  EXPECT_EQ(find_widget(shell, "box"), XtParent(ok));
  // The dialog lives in a popup shell, not among the normal children.
  Widget dialog = w("meldung");
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(XtIsShell(XtParent(dialog)));
  EXPECT_EQ(find_widget(shell, "nichtda"), nullptr);
  EXPECT_EQ(find_widget(nullptr, "ok"), nullptr);
}

// Takes press_button through each of its branches: the action of a realized push button, the
// direct callback for a gadget and for a text field, and the refusals.
TEST_F(Widgets, PressButtons) {
  EXPECT_TRUE(press_button(w("ok")));
  EXPECT_EQ(seen_.ok_pressed, 1);
  EXPECT_TRUE(seen_.ok_had_event);
  EXPECT_TRUE(press_button(w("gadget")));
  EXPECT_EQ(seen_.gadget_pressed, 1);
  // An insensitive button cannot be pressed.
  EXPECT_FALSE(press_button(w("aus")));
  EXPECT_EQ(seen_.off_pressed, 0);
  // Something that is no button is not pressed either.
  EXPECT_FALSE(press_button(w("zeichnung")));
  // Enter in a text field.
  EXPECT_TRUE(press_button(w("feld")));
  EXPECT_EQ(seen_.field_activated, 1);
  // ArmAndActivate leaves a timer behind that redraws the button as released. Running it here
  // shows that it does not count as a second press.
  process_pending(session_->app());  // the disarm timer runs cleanly
  EXPECT_EQ(seen_.ok_pressed, 1);
}

TEST_F(Widgets, SetToggleWithAndWithoutNotify) {
  Widget t = w("schalter");
  EXPECT_FALSE(toggle_state(t));
  EXPECT_TRUE(set_toggle(t, true));
  EXPECT_TRUE(toggle_state(t));
  EXPECT_EQ(seen_.toggle_changes, std::vector<int>{1});
  // The third argument turns notification off: the state changes but the callback is not called,
  // so the vector below still holds the single 1 from the first call.
  EXPECT_TRUE(set_toggle(t, false, false));
  EXPECT_FALSE(toggle_state(t));
  EXPECT_EQ(seen_.toggle_changes, std::vector<int>{1});
  EXPECT_FALSE(set_toggle(w("ok"), true));
}

TEST_F(Widgets, SetTextInFieldAndText) {
  // UTF-8 survives because the session runs in a UTF-8 locale.
  const std::string value = "Größe 1.5";
  EXPECT_TRUE(set_text(w("feld"), value));
  EXPECT_EQ(get_text(w("feld")), value);
  EXPECT_TRUE(set_text(w("text"), "zwei\nZeilen"));
  EXPECT_EQ(get_text(w("text")), "zwei\nZeilen");
  EXPECT_TRUE(set_text(w("feld"), ""));
  EXPECT_EQ(get_text(w("feld")), "");
  EXPECT_FALSE(set_text(w("ok"), "x"));
  // A widget that is no text widget reads as an empty string, the same answer as an empty field.
  // Only the result of set_text tells the two apart.
  EXPECT_EQ(get_text(w("ok")), "");
}

// Follows one dialog from closed to open to closed, asking through the box and through its shell,
// since is_dialog_managed treats the two differently.
TEST_F(Widgets, DialogManagedUntilItsOkButtonIsPressed) {
  Widget dialog = w("meldung");
  EXPECT_FALSE(is_dialog_managed(dialog));
  XtManageChild(dialog);
  process_pending(session_->app());
  EXPECT_TRUE(is_dialog_managed(dialog));
  EXPECT_TRUE(is_dialog_managed(XtParent(dialog)));
  // The message box unmanages itself on OK (autoUnmanage).
  ASSERT_TRUE(press_button(XmMessageBoxGetChild(dialog, XmDIALOG_OK_BUTTON)));
  process_pending(session_->app());
  EXPECT_FALSE(is_dialog_managed(dialog));
  EXPECT_FALSE(is_dialog_managed(nullptr));
  // The box sits directly in the application shell, which has no parent. It counts as open because
  // that shell is realized, not because anything was popped up.
  EXPECT_TRUE(is_dialog_managed(w("box")));
}

TEST_F(Widgets, QueuedClicksReachTheDrawingArea) {
  Window win = XtWindow(w("zeichnung"));
  ASSERT_TRUE(queue_button_press(session_->display(), win, 17, 23));
  // Button 3 with no modifiers and release set, so this call queues two events. With the single
  // press before it that makes the three clicks expected below.
  ASSERT_TRUE(queue_button_press(session_->display(), win, 5, 6, 3, 0, true));
  process_pending(session_->app());
  // Must be an ASSERT, as the lines below index the vector.
  ASSERT_EQ(seen_.clicks.size(), 3u);
  EXPECT_EQ(seen_.clicks[0].type, ButtonPress);
  EXPECT_EQ(seen_.clicks[0].x, 17);
  EXPECT_EQ(seen_.clicks[0].y, 23);
  EXPECT_EQ(seen_.clicks[0].button, 1u);
  EXPECT_EQ(seen_.clicks[1].type, ButtonPress);
  EXPECT_EQ(seen_.clicks[1].button, 3u);
  EXPECT_EQ(seen_.clicks[2].type, ButtonRelease);
  EXPECT_EQ(seen_.clicks[2].x, 5);
  EXPECT_FALSE(queue_button_press(session_->display(), None, 1, 1));
}

TEST_F(Widgets, WmDeleteReachesTheProtocolCallback) {
  // Starts from a button inside the window. The driver climbs to the enclosing shell, whose window
  // carries the protocol.
  ASSERT_TRUE(send_wm_delete(w("ok")));
  process_pending(session_->app());
  EXPECT_EQ(seen_.deletes, 1);
  EXPECT_FALSE(send_wm_delete(static_cast<Widget>(nullptr)));
}

// Each close sends the next (without waiting for the server) until three have come: idle
// only when the last has been handled.
struct Chain {
  Widget shell;
  int handled = 0;
};
// Runs while an event is being dispatched. Calls one and two each send another close, the third
// returns at once, so handled ends at 3 after one close from outside.
void close_and_send_the_next(Widget, XtPointer client, XtPointer) {
  auto* chain = static_cast<Chain*>(client);
  if (++chain->handled >= 3) return;
  Display* d = XtDisplay(chain->shell);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = XtWindow(chain->shell);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, XtWindow(chain->shell), False, NoEventMask, &ev);
  // Only a flush, no round trip: the new message may still be on its way when the event loop next
  // looks at its queue. That is the gap process_until_idle has to close.
  XFlush(d);
}

TEST_F(Widgets, IdleOnlyWhenWhatTheEventsSetOffIsHandled) {
  Chain chain{session_->shell()};
  Atom del = XInternAtom(session_->display(), "WM_DELETE_WINDOW", False);
  XmAddWMProtocolCallback(chain.shell, del, close_and_send_the_next, &chain);
  ASSERT_TRUE(send_wm_delete(chain.shell));
  EXPECT_TRUE(process_until_idle(session_->app()));
  EXPECT_EQ(chain.handled, 3);
  EXPECT_EQ(XtAppPending(session_->app()), 0u);
}

// Screenshots at both depths: a red window with a blue rectangle drawn into it.
class Screenshot : public ::testing::TestWithParam<int> {};

// Checks pixels on both sides of the rectangle's edges at each depth, so a wrong offset, a swapped
// channel or a wrong colour map shows up.
TEST_P(Screenshot, ReadsColoursBack) {
  // Declared before the session, which connects to the display the server sets. Destruction runs
  // in reverse, so the session ends while the server still answers.
  XvfbServer server(GetParam());
  ASSERT_TRUE(server.ok()) << server.error();
  MotifSession session;
  ASSERT_TRUE(session.ok());
  Display* dpy = session.display();
  Colormap cmap = DefaultColormap(dpy, DefaultScreen(dpy));
  XColor red{}, blue{}, exact{};
  ASSERT_TRUE(XAllocNamedColor(dpy, cmap, "red", &red, &exact));
  ASSERT_TRUE(XAllocNamedColor(dpy, cmap, "blue", &blue, &exact));
  Widget area = XtVaCreateManagedWidget("zeichnung", xmDrawingAreaWidgetClass, session.shell(), XmNwidth, 64,
                                        XmNheight, 48, XmNbackground, red.pixel, nullptr);
  XtRealizeWidget(session.shell());
  // The exposure has to be handled before drawing. The rectangle is painted once, straight into
  // the window, and a later repaint of the background would wipe it out.
  process_pending(session.app());
  Window win = XtWindow(area);
  GC gc = XCreateGC(dpy, win, 0, nullptr);
  XSetForeground(dpy, gc, blue.pixel);
  XFillRectangle(dpy, win, gc, 10, 5, 20, 10);  // x 10..29, y 5..14
  XFreeGC(dpy, gc);

  auto shot = screenshot(dpy, win);
  ASSERT_TRUE(shot.has_value());
  EXPECT_EQ(shot->width, 64);
  EXPECT_EQ(shot->height, 48);
  using P = RgbImage::Pixel;
  EXPECT_EQ(shot->at(0, 0), (P{255, 0, 0}));
  EXPECT_EQ(shot->at(63, 47), (P{255, 0, 0}));
  EXPECT_EQ(shot->at(10, 5), (P{0, 0, 255}));
  EXPECT_EQ(shot->at(29, 14), (P{0, 0, 255}));
  // The last column filled is 10 + 20 - 1 = 29 and the last row 5 + 10 - 1 = 14, so one step right
  // or one step down is red again.
  EXPECT_EQ(shot->at(30, 14), (P{255, 0, 0}));
  EXPECT_EQ(shot->at(29, 15), (P{255, 0, 0}));

  // An unmapped window has no pixels on the screen, and screenshot must say so instead of
  // returning what now lies there.
  XtUnmapWidget(session.shell());
  XSync(dpy, False);
  EXPECT_FALSE(screenshot(dpy, win).has_value());
}

INSTANTIATE_TEST_SUITE_P(Depths, Screenshot, ::testing::Values(kTrueColorDepth, kPseudoColorDepth),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // gtest accepts only letters, digits and underscores in these names,
                           // giving depth24 and depth8.
                           return "depth" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace velmo::test
