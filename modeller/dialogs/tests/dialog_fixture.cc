// The dialog tests' shared fixture: start-up with chosen dialog families on top of the main window's fixture, scale, list and box drivers.
#include "modeller/dialogs/tests/dialog_fixture.h"

#include <Xm/MessageB.h>

#include <X11/Xresource.h>
#include <Xm/List.h>
#include <Xm/Scale.h>

#include "modeller/ui/ui.h"
#include "kit/boxes.h"
#include "tests/support/widgets.h"

namespace dialog_test {

// Drives the modeller's Motif widgets from inside the test process: after one start-up, helpers
// look up widgets by name, set their values or invoke their callbacks, and read results back as
// plain strings and numbers. Helpers that press, drag or double-click finish with pump(), so the
// events they caused are handled before the test looks at the result. The flag below keeps the
// start-up to one successful run per process.
static bool started = false;

void start_with_dialogs(void (*register_dialogs)()) {
  if (started) return;
  if (register_dialogs) register_dialogs();
  velmo_ui_test::start_velmo_once();
  // A fatal assertion returns only from the function it stands in, so a failed start-up has to be
  // detected here. started then stays false, and the next call runs the whole sequence again.
  if (::testing::Test::HasFatalFailure()) return;
  load_dialog_resources();
  started = true;
  pump();
}

bool dialogs_started() { return started; }

void load_dialog_resources() {
  static bool loaded = false;
  // Without a display nothing is marked as loaded, so a call after the display is opened still
  // does the merge.
  if (loaded || !pDisplay) return;
  XrmDatabase db = XrmGetDatabase(pDisplay);
  XrmCombineFileDatabase(VELMO_SOURCE_DIR "/platform/app-defaults/XMVelmo", &db, True);
  loaded = true;
}

Widget widget(const std::string& name) { return velmo::test::find_widget(WTop, name); }

Widget in(Widget dialog, const std::string& name) {
  return dialog ? velmo::test::find_widget(dialog, name) : nullptr;
}

bool is_shown(Widget shell) {
  if (!shell) return false;
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  // Being managed is a property of the shell's child, not of the shell, so the first child is
  // asked; a shell without children counts as hidden.
  return n > 0 && velmo::test::is_dialog_managed(children[0]);
}

void press(Widget w) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(velmo::test::press_button(w));
  pump();
}

void press_in(Widget dialog, const std::string& name) {
  Widget w = in(dialog, name);
  ASSERT_NE(w, nullptr) << name;
  ASSERT_TRUE(velmo::test::press_button(w)) << name;
  pump();
}

void set_text(Widget w, const std::string& text) {
  ASSERT_NE(w, nullptr);
  ASSERT_TRUE(velmo::test::set_text(w, text));
}

void type_in(Widget dialog, const std::string& name, const std::string& text) {
  Widget w = in(dialog, name);
  ASSERT_NE(w, nullptr) << name;
  ASSERT_TRUE(velmo::test::set_text(w, text)) << name;
}

std::string field_value(Widget w) { return w ? velmo::test::get_text(w) : ""; }

std::string text_in(Widget dialog, const std::string& name) { return field_value(in(dialog, name)); }

void move_scale(Widget scale, int value) {
  ASSERT_TRUE(velmo::test::drag_scale(scale, value));
  pump();
}

int scale_value(Widget scale) {
  int v = -1;
  if (scale) XmScaleGetValue(scale, &v);
  return v;
}

std::string text_of(XmString s) {
  if (!s) return "";
  char* t = static_cast<char*>(
      XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string out = t ? t : "";
  // XmStringUnparse hands over allocated memory, so it is freed once copied; XtFree accepts null.
  XtFree(t);
  return out;
}

std::vector<std::string> list_items(Widget list) {
  std::vector<std::string> out;
  XmStringTable items = nullptr;
  int n = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
  for (int i = 0; i < n; ++i) out.push_back(text_of(items[i]));
  return out;
}

int item_count(Widget list) {
  int n = -1;
  if (list) XtVaGetValues(list, XmNitemCount, &n, nullptr);
  return n;
}

void double_click_item(Widget list, int position, bool select) {
  ASSERT_NE(list, nullptr);
  XmStringTable items = nullptr;
  int n = 0;
  XtVaGetValues(list, XmNitems, &items, XmNitemCount, &n, nullptr);
  // False keeps the list from running its selection callbacks, so only the default action below is
  // triggered.
  if (select) XmListSelectPos(list, position, False);
  XmListCallbackStruct cbs{};
  cbs.reason = XmCR_DEFAULT_ACTION;
  // Positions count from 1 but the array from 0: with three items, position 3 gives items[2],
  // while 0 or 4 gives a null item and still passes the position on.
  cbs.item = position >= 1 && position <= n ? items[position - 1] : nullptr;
  cbs.item_position = position;
  XtCallCallbacks(list, XmNdefaultActionCallback, &cbs);
  pump();
}

std::vector<std::string> open_box_messages(const std::string& name) {
  std::vector<std::string> out;
  for (Widget w : velmo_ui_test::open_dialogs(name))
    out.push_back(velmo::test::string_resource_lines(w, XmNmessageString));
  return out;
}

size_t count_open_boxes(const std::string& name) { return open_dialogs(name).size(); }

void hide_open_boxes(const std::string& name) {
  for (Widget w : open_dialogs(name)) XtUnmanageChild(w);
  pump();
}

std::string take_open_boxes(const std::string& name) {
  std::string out;
  for (Widget b : open_dialogs(name)) {
    // The separator depends on the text gathered so far: "a" and "b" give "a|b", but an empty
    // first message leaves no leading "|".
    if (!out.empty()) out += "|";
    out += message_of(b);
    XtUnmanageChild(b);
  }
  pump();
  return out;
}

void answer_box(const std::string& name, unsigned char child) {
  std::vector<Widget> boxes = open_dialogs(name);
  ASSERT_FALSE(boxes.empty()) << "no box " << name << " is shown";
  press(XmMessageBoxGetChild(boxes.back(), child));
}

std::string help_text() {
  if (!WHelpDialog) return "";
  return velmo::test::get_text(velmo::test::find_widget(WHelpDialog, "helptext"));
}

}  // namespace dialog_test
