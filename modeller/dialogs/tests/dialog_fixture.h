// What every dialog test shares: the modeller started in-process by the main window's fixture with a chosen set of dialogs registered and their resource lines loaded, and drivers for scales, lists and message boxes.
#pragma once

// GoogleTest, shielded from the X headers' macros in case a test included an
// X header first; then the main window's in-process fixture.
#include "tests/support/xvfb.h"
#include "modeller/ui/tests/velmo_fixture.h"

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace dialog_test {

// Starts the modeller once in this process as its main() does: calls
// register_dialogs first (it enters the dialog families the test needs into
// the main window's table), then the start-up of velmo_ui_test, then loads
// the dialogs' resource lines. Fails the test when the start-up fails; later
// calls do nothing.
void start_with_dialogs(void (*register_dialogs)());

// True once start_with_dialogs has started the modeller.
bool dialogs_started();

// Merges the modeller's resource file (the dialogs' labels and titles) into
// the display's database, over what it holds; once per process.
void load_dialog_resources();

// What the dialog tests reach of the main window's fixture: its event
// pump, its stderr capture, files, message and label texts, its open boxes,
// and press(name), which presses a button of the main window by name.
using velmo_ui_test::capture_stderr;
using velmo_ui_test::file_exists;
using velmo_ui_test::label_of;
using velmo_ui_test::message_of;
using velmo_ui_test::open_dialogs;
using velmo_ui_test::press;
using velmo_ui_test::pump;
using velmo_ui_test::read_file;
using velmo_ui_test::write_file;

// ---------------------------------------------------------------------------
// The drivers every family's tests use. Dialogs are built anew at each
// opening and the old, hidden ones stay, so a widget is looked up inside the
// dialog whose shell the test holds, not from the application shell.

// The widget called name below the application shell (null when none).
Widget widget(const std::string& name);

// The widget called name inside dialog (its shell); null when either is null or there is none.
Widget in(Widget dialog, const std::string& name);

// True when the dialog whose shell is shell is shown (its first row managed).
bool is_shown(Widget shell);

// Presses the push button w (failing the test when there is none) and
// handles the events.
void press(Widget w);

// Presses the button called name in dialog (failing the test when there is none).
void press_in(Widget dialog, const std::string& name);

// Sets the text of text field w (failing the test when there is none).
void set_text(Widget w, const std::string& text);

// Sets the text of the field called name in dialog (failing the test when there is none).
void type_in(Widget dialog, const std::string& name, const std::string& text);

// The text of text field w ("" for none).
std::string field_value(Widget w);

// The text of the field called name in dialog ("" when there is none).
std::string text_in(Widget dialog, const std::string& name);

// Moves a scale to value as a user's drag would end: the value set, then its
// value-changed callbacks with a filled callback struct; handles the events.
void move_scale(Widget scale, int value);

// The value of a scale (-1 when it cannot be read).
int scale_value(Widget scale);

// The items of a list widget as text, and their count (-1 for no list).
std::vector<std::string> list_items(Widget list);
int item_count(Widget list);

// A double click on item position (from 1) of a list: its default-action
// callbacks. With select, the item is selected first as a real click does.
void double_click_item(Widget list, int position, bool select);

// The text of a compound string ("" for none).
std::string text_of(XmString s);

// The messages of the shown message boxes called name (each line break as
// "\n"), and their number.
std::vector<std::string> open_box_messages(const std::string& name);
size_t count_open_boxes(const std::string& name);

// Hides every shown box called name, so the next check starts without them.
void hide_open_boxes(const std::string& name);

// The messages of the shown boxes called name joined by "|" ("" when none),
// the boxes then hidden.
std::string take_open_boxes(const std::string& name);

// Presses the button child (XmDIALOG_OK_BUTTON, XmDIALOG_CANCEL_BUTTON) of the newest shown
// message box called name; the test fails when no such box is shown.
void answer_box(const std::string& name, unsigned char child);

// The text of the open help text box ("" when none is open).
std::string help_text();

}  // namespace dialog_test
