// Tests of the information, error, help text and notice boxes on a private X server, driving the real widgets.
// GoogleTest before the X headers: Xlib's macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

#include "kit/boxes.h"

#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <X11/IntrinsicP.h>
#include <X11/Xresource.h>
#include <pwd.h>

#include <clocale>
#include <string>

VELMO_XVFB_ENVIRONMENT(24);

namespace {

// One toolkit application for the whole binary, its shell in WTop.
class Boxes : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::setlocale(LC_ALL, "C.UTF-8");
    XtSetLanguageProc(nullptr, nullptr, nullptr);
    static int argc = 1;
    static char name[] = "boxes_test";
    static char* argv[] = {name, nullptr};
    top_ = XtOpenApplication(&app_, "BoxTest", nullptr, 0, &argc, argv, nullptr,
                             applicationShellWidgetClass, nullptr, 0);
    ASSERT_NE(top_, nullptr);
    // The information boxes take their texts from the resources of the class.
    XrmDatabase db = XtDatabase(XtDisplay(top_));
    XrmPutLineResource(&db, "*nureinmal.messageString: Dieser Dialog ist schon geöffnet.");
    XrmPutLineResource(&db, "*helpnureinmal.messageString: Es ist schon ein Hilfetext offen.");
    XtVaSetValues(top_, XmNwidth, 100, XmNheight, 100, nullptr);
    XtRealizeWidget(top_);
    WTop = top_;
  }
  void SetUp() override {
    ASSERT_NE(top_, nullptr);
    WHelpDialog = nullptr;
  }
  void TearDown() override {
    // Close whatever a test left open, so that each test starts without a help box.
    WHelpDialog = nullptr;
    flush();
  }
  static void flush() {
    XSync(XtDisplay(top_), False);
    while (XtAppPending(app_)) XtAppProcessEvent(app_, XtIMAll);
  }
  static void press(Widget button) {
    ASSERT_NE(button, nullptr);
    XmPushButtonCallbackStruct cbs{};
    cbs.reason = XmCR_ACTIVATE;
    XtCallCallbacks(button, XmNactivateCallback, &cbs);
  }
  static std::string label_text(Widget w, const char* resource) {
    return velmo::test::string_resource(w, resource);
  }
  static int shown_boxes(const char* name) { return velmo::test::shown_boxes(WTop, name); }
  // How many boxes are open that show text: error boxes by their message, information boxes
  // by their key (their text comes from the resources).
  static int showing(const char* name, const char* text) {
    if (std::string(name) != "errorbox") return shown_boxes(text);
    int n = 0;
    for (const std::string& m : velmo::test::shown_box_messages(WTop, name)) n += m == text;
    return n;
  }
  // Hides every open box called name.
  static void hide_shown(const char* name) {
    for (Cardinal i = 0; i < WTop->core.num_popups; ++i) {
      Widget box = XtNameToWidget(WTop->core.popup_list[i], name);
      if (box && XtIsManaged(box)) XtUnmanageChild(box);
    }
    flush();
  }
  // Whether a help box shell is up: its row-column "helpfilerow" is managed.
  static bool shown(Widget shell) {
    Widget row = XtNameToWidget(shell, "helpfilerow");
    return row && XtIsManaged(row);
  }

  static inline XtAppContext app_ = nullptr;
  static inline Widget top_ = nullptr;
};

TEST_F(Boxes, InfoboxShowsOnlyOkAndTheResourceText) {
  Widget box = infobox("nureinmal");
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(XtName(box), "nureinmal");
  EXPECT_TRUE(XtIsManaged(box));
  EXPECT_EQ(XtParent(XtParent(box)), WTop);
  EXPECT_TRUE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_OK_BUTTON)));
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON)));
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON)));
  EXPECT_EQ(label_text(box, XmNmessageString), "Dieser Dialog ist schon geöffnet.");
  // Its help callback hides it.
  XtCallCallbacks(box, XmNhelpCallback, nullptr);
  EXPECT_FALSE(XtIsManaged(box));
}

TEST_F(Boxes, ErrorboxCarriesTextAndRetryButton) {
  Widget first = errorbox("Falscher Wert!\nZeile zwei");
  Widget second = errorbox("Noch ein Fehler");
  ASSERT_NE(first, nullptr);
  EXPECT_STREQ(XtName(first), "errorbox");
  EXPECT_NE(first, second);
  EXPECT_TRUE(XtIsManaged(first));
  EXPECT_TRUE(XtIsManaged(second));
  XmString message = nullptr;
  XtVaGetValues(first, XmNmessageString, &message, nullptr);
  EXPECT_EQ(XmStringLineCount(message), 2);
  XmStringFree(message);
  EXPECT_EQ(label_text(first, XmNmessageString), "Falscher Wert!Zeile zwei");
  EXPECT_EQ(velmo::test::string_resource_lines(first, XmNmessageString), "Falscher Wert!\nZeile zwei");
  EXPECT_EQ(label_text(first, XmNokLabelString), "Nochmal versuchen");
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(first, XmDIALOG_HELP_BUTTON)));
  EXPECT_FALSE(XtIsManaged(XmMessageBoxGetChild(first, XmDIALOG_CANCEL_BUTTON)));
  // OK hides the box (toolkit default), the other one stays.
  press(XmMessageBoxGetChild(first, XmDIALOG_OK_BUTTON));
  EXPECT_FALSE(XtIsManaged(first));
  EXPECT_TRUE(XtIsManaged(second));
  XtUnmanageChild(second);
}

// Where the window of box's shell lies in the screen's stacking order (0 at the bottom), -1
// when it is not a child of the root.
int stacking_place(Widget box) {
  Display* d = XtDisplay(box);
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  int place = -1;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i)
      if (children[i] == XtWindow(XtParent(box))) place = static_cast<int>(i);
    XFree(children);
  }
  return place;
}

// A box whose text is already showing is raised, not opened a second time; boxes of other
// texts open beside it, and once it is closed the same text opens a box again.
TEST_F(Boxes, ABoxShowingTheSameTextIsRaisedInsteadOfOpenedAgain) {
  struct Case {
    const char* what;
    const char* name;
    Widget (*open)(const char*);
    const char* text;   // what the box is asked to show
    const char* other;  // another text of the same kind
  } cases[] = {
      {"error box", "errorbox", errorbox, "Vektor m liefert eine ungültige Zahl!", "Radius r liefert eine ungültige Zahl!"},
      {"information box", "nureinmal", infobox, "nureinmal", "keinefarbzelle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Widget first = c.open(c.text);
    Widget other = c.open(c.other);
    flush();
    ASSERT_NE(first, other);
    EXPECT_LT(stacking_place(first), stacking_place(other)) << "the newer box lies on top";
    Widget again = c.open(c.text);
    flush();
    EXPECT_EQ(again, first);
    EXPECT_EQ(showing(c.name, c.text), 1);
    EXPECT_TRUE(XtIsManaged(other));
    EXPECT_GT(stacking_place(first), stacking_place(other)) << "raised over the newer box";
    // Closed, the same text opens a box again.
    press(XmMessageBoxGetChild(first, XmDIALOG_OK_BUTTON));
    Widget reopened = c.open(c.text);
    flush();
    EXPECT_TRUE(XtIsManaged(reopened));
    EXPECT_EQ(showing(c.name, c.text), 1);
    XtUnmanageChild(reopened);
    XtUnmanageChild(other);
    flush();
  }
}

TEST_F(Boxes, HelpTextBoxInBothForms) {
  struct Case {
    HelpBoxForm form;
    const char* button;
    const char* other;
  } cases[] = {{HelpBoxForm::modeller, "ok", "OK"}, {HelpBoxForm::frontend, "OK", "ok"}};
  for (const Case& c : cases) {
    Widget shell = helpfiledialog(WTop, "Hilfe für Öffnen\nzweite Zeile", c.form);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(WHelpDialog, shell);
    EXPECT_STREQ(XtName(shell), "helpfiledialog");
    EXPECT_TRUE(shown(shell));
    Widget text = XtNameToWidget(shell, "helpfilerow.helpframe.helpfilerow2.*.helptext");
    ASSERT_NE(text, nullptr);
    char* value = XmTextGetString(text);
    EXPECT_STREQ(value, "Hilfe für Öffnen\nzweite Zeile");
    XtFree(value);
    Boolean editable = True;
    short rows = 0, columns = 0;
    XtVaGetValues(text, XmNeditable, &editable, XmNrows, &rows, XmNcolumns, &columns, nullptr);
    EXPECT_FALSE(editable);
    EXPECT_EQ(rows, 15);
    EXPECT_EQ(columns, 40);
    EXPECT_EQ(XtNameToWidget(shell, (std::string("helpfilerow.") + c.other).c_str()), nullptr);
    Widget ok = XtNameToWidget(shell, (std::string("helpfilerow.") + c.button).c_str());
    press(ok);
    EXPECT_FALSE(shown(shell));
    EXPECT_EQ(WHelpDialog, nullptr);
  }
}

TEST_F(Boxes, SecondHelpShowsHelpnureinmal) {
  show_help_text(WTop, "erster Text");
  Widget first = WHelpDialog;
  ASSERT_NE(first, nullptr);
  int helps_before = shown_boxes("helpfilerow");
  show_help_text(WTop, "zweiter Text");
  EXPECT_EQ(WHelpDialog, first);
  EXPECT_EQ(shown_boxes("helpfilerow"), helps_before);
  Widget busy = XtNameToWidget(WTop, "*helpnureinmal");
  ASSERT_NE(busy, nullptr);
  EXPECT_TRUE(XtIsManaged(busy));
  EXPECT_EQ(label_text(busy, XmNmessageString), "Es ist schon ein Hilfetext offen.");
  XtUnmanageChild(busy);
  // The file boxes use "nureinmal" instead.
  int busy_before = shown_boxes("nureinmal");
  show_help_text(WTop, "dritter Text", "nureinmal");
  EXPECT_EQ(shown_boxes("nureinmal"), busy_before + 1);
  press(XtNameToWidget(first, "helpfilerow.ok"));
  EXPECT_EQ(WHelpDialog, nullptr);
  // Closed: the next help opens a box again.
  show_help_text(WTop, "vierter Text");
  ASSERT_NE(WHelpDialog, nullptr);
  EXPECT_NE(WHelpDialog, first);
  press(XtNameToWidget(WHelpDialog, "helpfilerow.ok"));
}

TEST_F(Boxes, OkClosesTheBoxItBelongsTo) {
  Widget help = helpfiledialog(WTop, "Hilfe");
  showhinweis();  // opens beside the help box and becomes the tracked one
  Widget notice = WHelpDialog;
  ASSERT_NE(notice, help);
  EXPECT_TRUE(shown(help));
  EXPECT_TRUE(shown(notice));
  // The older box's OK closes the older box, not the newer one.
  press(XtNameToWidget(help, "helpfilerow.ok"));
  EXPECT_FALSE(shown(help));
  EXPECT_TRUE(shown(notice));
  EXPECT_EQ(WHelpDialog, notice);
  press(XtNameToWidget(notice, "helpfilerow.ok"));
  EXPECT_FALSE(shown(notice));
  EXPECT_EQ(WHelpDialog, nullptr);
}

TEST_F(Boxes, WindowManagerCloseUntracksTheHelpBox) {
  Widget shell = helpfiledialog(WTop, "Hilfe");
  flush();
  Display* dpy = XtDisplay(shell);
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = XtWindow(shell);
  ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(dpy, XtWindow(shell), False, NoEventMask, &ev);
  for (int i = 0; i < 100 && WHelpDialog; ++i) {
    XSync(dpy, False);
    while (XtAppPending(app_)) XtAppProcessEvent(app_, XtIMAll);
  }
  EXPECT_EQ(WHelpDialog, nullptr);
  EXPECT_FALSE(shown(shell));
}

TEST_F(Boxes, RefuseIfOpen) {
  hide_shown("nureinmal");
  EXPECT_FALSE(refuse_if_open(nullptr));
  EXPECT_EQ(shown_boxes("nureinmal"), 0);
  EXPECT_TRUE(refuse_if_open(WTop));
  EXPECT_EQ(shown_boxes("nureinmal"), 1);
}

TEST_F(Boxes, FrontEndNoticeHasItsTitleAndForm) {
  showhinweis(WTop, "     Das Startprogramm für den Raytracer");
  Widget shell = WHelpDialog;
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(XtNameToWidget(shell, "helpfilerow.OK"), nullptr);
  char* value = XmTextGetString(XtNameToWidget(shell, "*helptext"));
  std::string text = value;
  XtFree(value);
  EXPECT_EQ(text.rfind("     Das Startprogramm für den Raytracer\n", 0), 0u);
  EXPECT_NE(text.find("Version 0.1"), std::string::npos);
  press(XtNameToWidget(shell, "helpfilerow.OK"));
}

// The user's name in the notice: full name, else login, else ANONYMOUS.
TEST(BoxesNoticeText, UserName) {
  struct Case {
    const char* gecos;
    const char* login;
    const char* expected;
  } cases[] = {
      {"Anna Berg", "anna", "Anna Berg"},
      {"Anna Berg,Raum 3,0815,", "anna", "Anna Berg"},
      {"", "anna", "anna"},
      {",Raum 3", "anna", "anna"},
      {nullptr, "anna", "anna"},
      {"", "", "ANONYMOUS"},
  };
  for (const Case& c : cases) {
    passwd entry{};
    entry.pw_gecos = const_cast<char*>(c.gecos);
    entry.pw_name = const_cast<char*>(c.login);
    EXPECT_EQ(notice_user_name(&entry), c.expected);
  }
  EXPECT_EQ(notice_user_name(nullptr), "ANONYMOUS");
}

TEST(BoxesNoticeText, NameIsPlainTextAndTitleIsSwapped) {
  std::string text = notice_text("Dr. %s %n %d Müller");
  EXPECT_EQ(text.rfind("     Das Modellierprogramm für den Raytracer\n", 0), 0u);
  EXPECT_NE(text.find("Lizenziert für: Dr. %s %n %d Müller\n"), std::string::npos);
  EXPECT_NE(text.find("Version 0.1\n"), std::string::npos);
  std::string soltra = notice_text("x", "     Das Datumsprogramm für den Raytracer");
  EXPECT_EQ(soltra.rfind("     Das Datumsprogramm für den Raytracer\nVersion", 0), std::string::npos);
  EXPECT_EQ(soltra.rfind("     Das Datumsprogramm für den Raytracer\n\nVersion 0.1\n", 0), 0u);
}

TEST(BoxesNoticeText, LongNameIsCutOnACharacterBoundary) {
  // 2000 two-byte characters: the text must stop at 3071 bytes or one less, never mid-character.
  std::string name;
  for (int i = 0; i < 2000; ++i) name += "ä";
  std::string text = notice_text(name);
  EXPECT_LE(text.size(), 3071u);
  EXPECT_GE(text.size(), 3070u);
  std::size_t start = notice_text("").find("Lizenziert für: ") + std::string("Lizenziert für: ").size();
  EXPECT_EQ((text.size() - start) % 2, 0u) << "cut inside a character";
  EXPECT_EQ(text.substr(start, 4), "ää");
}

}  // namespace
