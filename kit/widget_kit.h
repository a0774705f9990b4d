// The widget kit of the suite's Motif programs: shells, rows, framed rows, scrolled windows, labels, text fields, scales with their factor, radio rows, toggles, menus and button rows.
#pragma once

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "kit/colour_swatch.h"
#include "kit/dialog_state.h"
#include "kit/field_text.h"

// ---------------------------------------------------------------------------
// Shells.

// Creates the dialog shell name under parent. The window manager's close does
// nothing by itself (see route_window_close): a dialog whose handle stayed set
// on a hidden shell would refuse every later opening. With resizes, the shell
// follows its child's size. Its contents go into one child (the dialog's
// first row-column), which show_dialog manages.
Widget make_dialog_shell(Widget parent, const char* name, bool resizes = false);

// Routes the window manager's close of shell to cb (widget: the shell, client data client).
void route_window_close(Widget shell, XtCallbackProc cb, XtPointer client = nullptr);

// Pops the shell up by managing its child; with on_close, first routes the
// window manager's close to it.
void show_dialog(Widget shell, XtCallbackProc on_close = nullptr, XtPointer client = nullptr);

// The one child of a dialog shell (its first row-column), null when none.
Widget dialog_content(Widget shell);

// Hides a dialog shell: its children are unmanaged and the shell popped down;
// nothing is destroyed. Null does nothing.
void hide_dialog(Widget shell);

// Hides the dialog whose handle is handle and sets the handle to null.
void close_dialog(Widget& handle);

// The help button of every dialog: "helpnureinmal" while a help text box is
// open, else a help text box under WTop with text.
void show_dialog_help(const char* text);

// ---------------------------------------------------------------------------
// Rows.

// How a row-column is laid out. Zero orientation or packing leaves them to
// the toolkit and the resource file; zero columns, width or height are not set.
// adjust_last stretches the last entry to the row's end, keep_last keeps it at
// its own size; neither leaves it to the toolkit.
struct RowLayout {
  unsigned char orientation = XmVERTICAL;
  unsigned char packing = XmPACK_TIGHT;
  short columns = 0;
  bool adjust_last = false;
  Dimension width = 0;
  Dimension height = 0;
  bool keep_last = false;
};

// A row-column name under parent laid out as layout says; managed unless
// parent is a shell (a shell's first row is managed by show_dialog).
Widget make_row(Widget parent, const char* name, const RowLayout& layout);

// A managed Frame name under parent.
Widget make_frame(Widget parent, const char* name);

// A managed scrolled window name under parent that scrolls its work area
// itself (automatic scrolling, variable visual policy); zero width or height
// are not set.
Widget make_scrolled_window(Widget parent, const char* name, Dimension width = 0,
                            Dimension height = 0);

// A managed Frame frame_name under parent holding a row-column row_name;
// returns the row-column.
Widget make_framed_row(Widget parent, const char* frame_name, const char* row_name,
                       const RowLayout& layout);

// A managed drawing area name under parent, width × height, whose expose
// callback is expose.
Widget make_drawing_area(Widget parent, const char* name, Dimension width, Dimension height,
                         XtCallbackProc expose);

// ---------------------------------------------------------------------------
// Labels and fields.

// A managed label name (its text comes from the resources, else its name).
Widget make_label(Widget parent, const char* name);

// A managed text field name showing value, columns wide (0: the toolkit's 20)
// in columns of the font it draws with (fit_text_columns). A field filled from numbers
// (FieldText) shows value.shown and keeps value.exact: as long as its text is the shown
// one, field_text reads the exact text (field_text.h).
Widget make_text_field(Widget parent, const char* name, const std::string& value,
                       short columns = 0);
Widget make_text_field(Widget parent, const char* name, const FieldText& value, short columns = 0);

// A managed text field name showing value, width pixels wide.
Widget make_text_field_of_width(Widget parent, const char* name, const std::string& value,
                                Dimension width);
Widget make_text_field_of_width(Widget parent, const char* name, const FieldText& value,
                                Dimension width);

// Text fields name in parent, one per value, each width pixels wide, managed
// together (one layout of parent for a matrix of thousands); in order.
std::vector<Widget> make_text_fields(Widget parent, const char* name,
                                     const std::vector<FieldText>& values, Dimension width);

// A managed single-line text field (an XmTextField, as the front ends use)
// name showing value, columns wide in columns of its font.
Widget make_text_line(Widget parent, const char* name, const std::string& value, short columns);

// A label label and below it (in the same row) a text field name showing
// value; returns the field.
Widget make_labelled_field(Widget parent, const char* label, const char* name,
                           const std::string& value, short columns = 0);

// The text of a text field, a single-line one included (empty for null). For a field filled
// from numbers whose text is still the one it was filled with, the exact text of those
// numbers.
std::string field_text(Widget text);

// What field_text gives for a field showing text: text itself, or the exact text of the
// numbers the field was filled from while text is the one they were shown as. For readers
// that get the entered text another way (a prompt's callback).
std::string field_text_of(Widget field, const std::string& text);

// Shows text in a text field, a single-line one included; a field filled from numbers
// forgets them.
void set_field_text(Widget field, const std::string& text);

// Sets the label of w to text (UTF-8) as a compound string.
void set_label(Widget w, const std::string& text);

// ---------------------------------------------------------------------------
// Scales.

// How a scale shows a record value: value × factor, with decimals decimal
// points, on a range from 0 to maximum (0 keeps the toolkit's 100).
struct ScaleFactor {
  float factor;
  short decimals;
  int maximum = 0;
};
// A fraction 0..1 in hundredths (the colour scales), and a whole number.
inline constexpr ScaleFactor kHundredths = {100.0f, 2};
inline constexpr ScaleFactor kWhole = {1.0f, 0};

// A managed scale name with showValue on and title (set from the code: the
// tables give them), at scale_value(value, f.factor) clamped into its range,
// so the toolkit never warns about a record value it cannot show. cb is the
// valueChanged callback with client data id (the address of the scale's
// identifier, or null). orientation 0 keeps the toolkit's.
Widget make_scale(Widget parent, const char* name, const char* title, float value, ScaleFactor f,
                  XtCallbackProc cb, const int* id = nullptr, unsigned char orientation = 0);

// A managed scale name with showValue on and title, at position on the range
// minimum..maximum, showing decimals decimal points; cb and client as for
// make_scale. For scales whose position the caller works out itself.
struct ScaleRange {
  int minimum;
  int maximum;
  short decimals;
};
Widget make_scale_at(Widget parent, const char* name, const char* title, int position,
                     ScaleRange range, XtCallbackProc cb, XtPointer client,
                     unsigned char orientation = 0);

// The scale's position from its valueChanged callback data (0 for none).
int scale_position(XtPointer call);

// The record value a scale's callback reports: its position / f.factor.
float scale_reading(XtPointer call, ScaleFactor f);

// The identifier a scale callback got as client data (0 for none).
int scale_id(XtPointer client);

// The colour scales' part of a scale callback: identifier 1, 2 or 3 sets
// red, green or blue to v and gives true (the caller then stores the colour
// and repaints its swatch); any other identifier changes nothing and gives
// false.
bool set_colour_scale(int which, float v, float& red, float& green, float& blue);

// ---------------------------------------------------------------------------
// Lists.

// A managed scrolled list name under parent showing visible items at a time,
// holding items (the caller keeps and frees them; none: an empty list), its
// default action (a double click or Return) calling cb.
Widget make_scrolled_list(Widget parent, const char* name, const std::vector<XmString>& items,
                          int visible, XtCallbackProc cb);

// The same with the item texts (UTF-8) given as strings.
Widget make_scrolled_list(Widget parent, const char* name, const std::vector<std::string>& items,
                          int visible, XtCallbackProc cb);

// ---------------------------------------------------------------------------
// Toggles and radio rows.

// A managed toggle button name, set when on; changed gets client on value
// change, or on the callback list that reason names (XmNdisarmCallback: each
// release of the button, set or not).
Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client = nullptr, const char* reason = XmNvalueChangedCallback);

// A radio row: a radio box name under parent holding one toggle per entry of
// names, toggle i set when i == set (none for any other value), each calling
// changed (on the list reason names) with client data &ids[i]. toggles, when
// given, receives the count toggles in order.
// A managed radio box name under parent for toggles the caller adds;
// orientation 0 keeps the toolkit's, toggle_widgets makes its entries toggle
// button widgets, not gadgets.
Widget make_radio_box(Widget parent, const char* name, unsigned char orientation,
                      bool toggle_widgets);

struct RadioRow {
  const char* name;
  const char* const* names;
  int count;
  unsigned char orientation = 0;  // 0 keeps the toolkit's
  bool toggle_widgets = false;    // entries are toggle button widgets, not gadgets
  const char* reason = XmNvalueChangedCallback;
};
Widget make_radio_row(Widget parent, const RadioRow& row, int set, XtCallbackProc changed,
                      const int* ids, Widget* toggles = nullptr);

// ---------------------------------------------------------------------------
// Swatch.

// The label label in parent, below it a Frame frame_name, and in it the
// swatch's drawing area draw_name, opened on the colour (r, g, b); expose is
// the area's expose and resize callback. Returns the drawing area.
Widget make_swatch(Widget parent, const char* label, const char* frame_name,
                   const char* draw_name, ColourSwatch& swatch, float r, float g, float b,
                   XtCallbackProc expose);

// ---------------------------------------------------------------------------
// Buttons.

// A managed push button name with activate callback cb (client data client).
Widget make_push_button(Widget parent, const char* name, XtCallbackProc cb,
                        XtPointer client = nullptr);

// The same with the address of the button's identifier as client data.
Widget make_push_button(Widget parent, const char* name, XtCallbackProc cb, const int* id);

// One button of a button row.
struct RowButton {
  const char* name;
  XtCallbackProc cb;
};

// The button row of a dialog: a row-column row_name under parent laid out as
// layout says, holding the buttons in order (client data client).
Widget make_button_row(Widget parent, const char* row_name, const RowLayout& layout,
                       std::initializer_list<RowButton> buttons, XtPointer client = nullptr);

// The common row: "ok", "cancel", "help" side by side in columns.
inline constexpr RowLayout kButtonRowLayout = {XmHORIZONTAL, XmPACK_COLUMN};

// ---------------------------------------------------------------------------
// Menus.

// A menu bar name under parent, not yet managed: the caller manages it once
// its menus are in.
Widget make_menu_bar(Widget parent, const char* name);

// A pull-down menu name hung on a managed cascade button cascade of menubar;
// with help_menu the cascade becomes the bar's help entry (its right end).
// Returns the pull-down.
Widget make_pulldown(Widget menubar, const char* name, const char* cascade,
                     bool help_menu = false);

// A pull-down pane name under parent for an option menu (no cascade).
Widget make_pulldown_pane(Widget parent, const char* name);

// A managed option menu name under parent choosing from pane.
Widget make_option_menu(Widget parent, const char* name, Widget pane);

// ---------------------------------------------------------------------------
// Boxes the modeller's main window builds itself (the boxes every program
// shows are in kit/boxes). None is managed yet: the caller adds its
// callbacks first.

// A file selection box name under parent listing the files that match pattern.
Widget make_file_selection_box(Widget parent, const char* name, const char* pattern);

// A question box name under parent whose message and labels come from the
// resources; help_label (when given) labels its help button.
Widget make_question_box(Widget parent, const char* name, const char* help_label = nullptr);

// A question box name under WTop with message and button labels given (as
// labelled_box makes it; null labels keep the box's own).
Widget make_labelled_question(const char* name, const char* message, const char* ok,
                              const char* cancel = nullptr, const char* help = nullptr);

// An information box name under parent whose texts come from the resources.
Widget make_information_box(Widget parent, const char* name);

// A prompt box name under parent asking for a value under label: its text
// shows value (its exact text kept as make_text_field keeps it: field_text_of on the box's
// text gives it back for an entry left unchanged), columns wide; its cancel and help buttons
// labelled as given.
Widget make_prompt_box(Widget parent, const char* name, const FieldText& value, short columns,
                       const char* label, const char* cancel_label, const char* help_label);
