// The widget kit of the suite's Motif programs.
#include "kit/widget_kit.h"

#include <Xm/CascadeB.h>
#include <Xm/DialogS.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrolledW.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include "kit/boxes.h"
#include "kit/text_columns.h"

// The argument array has room for exactly the two resources set here, so a further one needs a
// larger array. The shell comes back empty and off the screen; it appears once its child is
// managed.
Widget make_dialog_shell(Widget parent, const char* name, bool resizes) {
  Arg args[2];
  Cardinal n = 0;
  XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING); ++n;
  if (resizes) { XtSetArg(args[n], XmNallowShellResize, True); ++n; }
  return XmCreateDialogShell(parent, const_cast<char*>(name), args, n);
}

// The callback is added to those already on the protocol and does not take their place, so routing
// twice leaves both callbacks on the list. shell must not be null, since its display is read to
// get the atom.
void route_window_close(Widget shell, XtCallbackProc cb, XtPointer client) {
  Atom del = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, del, cb, client);
}

// Asking for XmNchildren gives a pointer to the shell's own child array, not a copy, so it must
// not be freed or kept past the next change of children. The first entry is the child created
// first.
Widget dialog_content(Widget shell) {
  if (!shell) return nullptr;
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  return n > 0 ? children[0] : nullptr;
}

// The close callback goes on before the child is managed, because managing is what puts the dialog
// on the screen. A null shell is harmless only without on_close, as dialog_content tests for null
// and route_window_close does not.
void show_dialog(Widget shell, XtCallbackProc on_close, XtPointer client) {
  if (on_close) route_window_close(shell, on_close, client);
  if (Widget content = dialog_content(shell)) XtManageChild(content);
}

void hide_dialog(Widget shell) {
  if (!shell) return;
  // A dialog shell pops down when its child is unmanaged; unmanaging the
  // shell itself would leave the dialog on the screen.
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  // Unmanaging leaves a widget in its parent's child array, so the loop can walk that array
  // directly while it works.
  for (Cardinal i = 0; i < n; ++i) XtUnmanageChild(children[i]);
  // XtPopdown does nothing for a shell that is already down, so calling it after the children have
  // been unmanaged does no harm.
  XtPopdown(shell);
}

// The handle is taken by reference so that the caller's own variable is cleared, and a later test
// of it finds no open dialog. A handle that is already null stays null.
void close_dialog(Widget& handle) {
  hide_dialog(handle);
  handle = nullptr;
}

void show_dialog_help(const char* text) { show_help_text(WTop, text); }

// Only fields that are set reach the toolkit; a resource left out of args can still come from the
// resource file. kButtonRowLayout, for example, passes just orientation and packing, so n ends at
// 2. At most six of the seven slots are used.
Widget make_row(Widget parent, const char* name, const RowLayout& layout) {
  Arg args[7];
  Cardinal n = 0;
  // XtSetArg evaluates its first argument twice: the index moves on separately.
  if (layout.orientation) { XtSetArg(args[n], XmNorientation, layout.orientation); ++n; }
  if (layout.packing) { XtSetArg(args[n], XmNpacking, layout.packing); ++n; }
  if (layout.columns > 0) { XtSetArg(args[n], XmNnumColumns, layout.columns); ++n; }
  // Three cases meet here: adjust_last passes True, keep_last alone passes False, and neither
  // passes nothing. If both are set, adjust_last wins.
  if (layout.adjust_last || layout.keep_last) {
    XtSetArg(args[n], XmNadjustLast, layout.adjust_last ? True : False); ++n;
  }
  if (layout.width > 0) { XtSetArg(args[n], XmNwidth, layout.width); ++n; }
  if (layout.height > 0) { XtSetArg(args[n], XmNheight, layout.height); ++n; }
  Widget w = XmCreateRowColumn(parent, const_cast<char*>(name), args, n);
  // Managing the child of a dialog shell pops the shell up, so a first row managed here would show
  // the dialog before its contents were in.
  if (!XtIsShell(parent)) XtManageChild(w);
  return w;
}

Widget make_frame(Widget parent, const char* name) {
  Widget f = XmCreateFrame(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(f);
  return f;
}

Widget make_scrolled_window(Widget parent, const char* name, Dimension width, Dimension height) {
  Arg args[4];
  Cardinal n = 0;
  // Motif accepts the scrolling policy only at creation, so it has to be in the argument list and
  // cannot be set on the finished widget.
  XtSetArg(args[n], XmNscrollingPolicy, XmAUTOMATIC); ++n;
  XtSetArg(args[n], XmNvisualPolicy, XmVARIABLE); ++n;
  if (width > 0) { XtSetArg(args[n], XmNwidth, width); ++n; }
  if (height > 0) { XtSetArg(args[n], XmNheight, height); ++n; }
  Widget w = XmCreateScrolledWindow(parent, const_cast<char*>(name), args, n);
  XtManageChild(w);
  return w;
}

// Width and height are passed on as they are, zero included, unlike in make_scrolled_window.
Widget make_drawing_area(Widget parent, const char* name, Dimension width, Dimension height,
                         XtCallbackProc expose) {
  Arg args[2];
  XtSetArg(args[0], XmNwidth, width);
  XtSetArg(args[1], XmNheight, height);
  Widget w = XmCreateDrawingArea(parent, const_cast<char*>(name), args, 2);
  XtAddCallback(w, XmNexposeCallback, expose, nullptr);
  XtManageChild(w);
  return w;
}

Widget make_framed_row(Widget parent, const char* frame_name, const char* row_name,
                       const RowLayout& layout) {
  // The row's parent is the new frame, which is no shell, so make_row manages the row at once.
  return make_row(make_frame(parent, frame_name), row_name, layout);
}

Widget make_label(Widget parent, const char* name) {
  Widget w = XmCreateLabel(parent, const_cast<char*>(name), nullptr, 0);
  XtManageChild(w);
  return w;
}

namespace {

// The numbers a text field was filled from, kept with the field (its userData) until it goes
// or is given another text.
void free_numbers(Widget, XtPointer data, XtPointer) { delete static_cast<FieldText*>(data); }

// Whatever a field's userData holds is read as a FieldText, so nothing else may be stored there on
// a text field. A field without numbers has a null userData and gives null, as a null field does.
const FieldText* numbers_of(Widget field) {
  XtPointer data = nullptr;
  if (field) XtVaGetValues(field, XmNuserData, &data, nullptr);
  return static_cast<const FieldText*>(data);
}

void drop_numbers(Widget field) {
  if (const FieldText* kept = numbers_of(field)) {
    auto* owned = const_cast<FieldText*>(kept);
    // XtRemoveCallback matches both procedure and data, so the same pointer must be given. If the
    // callback stayed on the list, destroying the field would delete the numbers a second time.
    XtRemoveCallback(field, XmNdestroyCallback, free_numbers, owned);
    XtVaSetValues(field, XmNuserData, nullptr, nullptr);
    delete owned;
  }
}

// The field owns its copy of the numbers: dropping the old ones first leaves at most one copy with
// one destroy callback, and that callback frees it along with the widget. The caller's value may
// go away after the call.
void keep_numbers(Widget field, const FieldText& value) {
  drop_numbers(field);
  auto* kept = new FieldText(value);
  XtVaSetValues(field, XmNuserData, kept, nullptr);
  XtAddCallback(field, XmNdestroyCallback, free_numbers, kept);
}

}  // namespace

// The decision rests on the text alone. With shown "0.33" and exact "0.333333", the text "0.33"
// gives "0.333333" and "0.34" gives "0.34". A user who edits the field and then types "0.33" again
// gets the exact text back.
std::string field_text_of(Widget field, const std::string& text) {
  const FieldText* kept = numbers_of(field);
  return kept && text == kept->shown ? kept->exact : text;
}

Widget make_text_field(Widget parent, const char* name, const FieldText& value, short columns) {
  Widget w = make_text_field(parent, name, value.shown, columns);
  keep_numbers(w, value);
  return w;
}

Widget make_text_field_of_width(Widget parent, const char* name, const FieldText& value,
                                Dimension width) {
  Widget w = make_text_field_of_width(parent, name, value.shown, width);
  keep_numbers(w, value);
  return w;
}

Widget make_text_field(Widget parent, const char* name, const std::string& value, short columns) {
  Arg args[1];
  Cardinal n = 0;
  if (columns > 0) { XtSetArg(args[n], XmNcolumns, columns); ++n; }
  Widget w = XmCreateText(parent, const_cast<char*>(name), args, n);
  XmTextSetString(w, const_cast<char*>(value.c_str()));
  // This must run once per field, because it replaces XmNcolumns with a smaller count. For 20
  // columns, with an average character of 7 pixels and a Motif column of 21, it wants 140 pixels
  // and sets 7 columns; a second run would start from 7 and set 3. With columns 0 it works on the
  // toolkit's own count.
  fit_text_columns(w);
  XtManageChild(w);
  return w;
}

// fit_text_columns is not called here, as a new column count would change the width in pixels that
// the caller asked for.
Widget make_text_field_of_width(Widget parent, const char* name, const std::string& value,
                                Dimension width) {
  Arg args[1];
  XtSetArg(args[0], XmNwidth, width);
  Widget w = XmCreateText(parent, const_cast<char*>(name), args, 1);
  XmTextSetString(w, const_cast<char*>(value.c_str()));
  XtManageChild(w);
  return w;
}

std::vector<Widget> make_text_fields(Widget parent, const char* name,
                                     const std::vector<FieldText>& values, Dimension width) {
  std::vector<Widget> fields;
  fields.reserve(values.size());
  Arg args[1];
  XtSetArg(args[0], XmNwidth, width);
  for (const FieldText& v : values) {
    Widget t = XmCreateText(parent, const_cast<char*>(name), args, 1);
    XmTextSetString(t, const_cast<char*>(v.shown.c_str()));
    // When both texts are equal, field_text gives the same answer without stored numbers, so those
    // fields need no allocation and no destroy callback.
    if (v.exact != v.shown) keep_numbers(t, v);
    fields.push_back(t);
  }
  if (!fields.empty()) XtManageChildren(fields.data(), static_cast<Cardinal>(fields.size()));
  return fields;
}

// columns is passed without a test for zero, unlike in make_text_field, so it has to be positive.
// The widget copies the value at creation.
Widget make_text_line(Widget parent, const char* name, const std::string& value, short columns) {
  Arg args[2];
  XtSetArg(args[0], XmNcolumns, columns);
  XtSetArg(args[1], XmNvalue, const_cast<char*>(value.c_str()));
  Widget w = XmCreateTextField(parent, const_cast<char*>(name), args, 2);
  fit_text_columns(w);
  XtManageChild(w);
  return w;
}

Widget make_labelled_field(Widget parent, const char* label, const char* name,
                           const std::string& value, short columns) {
  // A row-column places its children in the order they were created, so the label has to come
  // before the field.
  make_label(parent, label);
  return make_text_field(parent, name, value, columns);
}

std::string field_text(Widget text) {
  if (!text) return "";
  char* t = XmIsTextField(text) ? XmTextFieldGetString(text) : XmTextGetString(text);
  std::string out = t ? t : "";
  // The toolkit allocates the string it returns and the caller must free it; XtFree accepts null.
  XtFree(t);
  return field_text_of(text, out);
}

void set_field_text(Widget field, const std::string& text) {
  // The numbers go first, since the new text may equal the old shown one, and field_text would
  // then still return the old exact text.
  drop_numbers(field);
  if (XmIsTextField(field))
    XmTextFieldSetString(field, const_cast<char*>(text.c_str()));
  else
    XmTextSetString(field, const_cast<char*>(text.c_str()));
}

void set_label(Widget w, const std::string& text) {
  XmString s = XmStringCreateLocalized(const_cast<char*>(text.c_str()));
  XtVaSetValues(w, XmNlabelString, s, nullptr);
  // The widget keeps its own copy of the label, so the local string is freed here.
  XmStringFree(s);
}

// A value outside the range changes only where the slider stands, not the caller's record. With
// kHundredths, 1.5 becomes position 150 and is clamped to 100, and -0.2 becomes -20 and is clamped
// to 0. The callback receives the address id itself, so the integer must live as long as the
// scale.
Widget make_scale(Widget parent, const char* name, const char* title, float value, ScaleFactor f,
                  XtCallbackProc cb, const int* id, unsigned char orientation) {
  // The toolkit's range is 0..100 unless the factor names a maximum.
  const int top = f.maximum > 0 ? f.maximum : 100;
  int position = scale_value(value, f.factor);
  if (position < 0) position = 0;
  if (position > top) position = top;
  return make_scale_at(parent, name, title, position, {0, top, f.decimals}, cb,
                       const_cast<int*>(id), orientation);
}

// position is not clamped here, so the caller has to keep it within minimum and maximum. Decimals
// only move the point in the displayed number: position 25 with 2 decimals reads 0.25.
Widget make_scale_at(Widget parent, const char* name, const char* title, int position,
                     ScaleRange range, XtCallbackProc cb, XtPointer client,
                     unsigned char orientation) {
  XmString t = XmStringCreateLocalized(const_cast<char*>(title));
  Arg args[8];
  Cardinal n = 0;
  XtSetArg(args[n], XmNshowValue, True); ++n;
  XtSetArg(args[n], XmNdecimalPoints, range.decimals); ++n;
  XtSetArg(args[n], XmNtitleString, t); ++n;
  XtSetArg(args[n], XmNminimum, range.minimum); ++n;
  XtSetArg(args[n], XmNmaximum, range.maximum); ++n;
  XtSetArg(args[n], XmNvalue, position); ++n;
  if (orientation) { XtSetArg(args[n], XmNorientation, orientation); ++n; }
  Widget w = XmCreateScale(parent, const_cast<char*>(name), args, n);
  XmStringFree(t);
  XtAddCallback(w, XmNvalueChangedCallback, cb, client);
  XtManageChild(w);
  return w;
}

// The cast is unchecked, so call must be the data of an XmScale callback.
int scale_position(XtPointer call) {
  auto* cbs = static_cast<XmScaleCallbackStruct*>(call);
  return cbs ? cbs->value : 0;
}

// f must be the factor the scale was made with, and not zero: position 25 under kHundredths gives
// 25 / 100 = 0.25.
float scale_reading(XtPointer call, ScaleFactor f) {
  return static_cast<float>(scale_position(call)) / f.factor;
}

// client is read as the address of an int, never as a number packed into the pointer. An
// identifier of 0 cannot be told from a missing one.
int scale_id(XtPointer client) { return client ? *static_cast<const int*>(client) : 0; }

// Only the chosen component is written, so the caller must already hold the current values of the
// other two.
bool set_colour_scale(int which, float v, float& red, float& green, float& blue) {
  switch (which) {
    case 1: red = v; return true;
    case 2: green = v; return true;
    case 3: blue = v; return true;
    default: return false;
  }
}

Widget make_scrolled_list(Widget parent, const char* name, const std::vector<XmString>& items,
                          int visible, XtCallbackProc cb) {
  Arg args[3];
  Cardinal n = 0;
  XtSetArg(args[n], XmNvisibleItemCount, visible); ++n;
  // Without items neither the array nor its count is passed, and the list starts out empty.
  if (!items.empty()) {
    XtSetArg(args[n], XmNitems, const_cast<XmString*>(items.data())); ++n;
    XtSetArg(args[n], XmNitemCount, static_cast<int>(items.size())); ++n;
  }
  // The widget returned is the list itself, and its parent is the scrolled window Motif creates
  // around it. Attachments to a form therefore belong on XtParent of the result.
  Widget list = XmCreateScrolledList(parent, const_cast<char*>(name), args, n);
  XtAddCallback(list, XmNdefaultActionCallback, cb, nullptr);
  XtManageChild(list);
  return list;
}

Widget make_scrolled_list(Widget parent, const char* name, const std::vector<std::string>& items,
                          int visible, XtCallbackProc cb) {
  std::vector<XmString> strings;
  for (const std::string& s : items)
    strings.push_back(XmStringCreateLocalized(const_cast<char*>(s.c_str())));
  Widget list = make_scrolled_list(parent, name, strings, visible, cb);
  // The list copied its items at creation, so these strings can go.
  for (XmString s : strings) XmStringFree(s);
  return list;
}

// The first state is given at creation, so changed is not called for it.
Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client, const char* reason) {
  Arg args[1];
  XtSetArg(args[0], XmNset, on ? XmSET : XmUNSET);
  Widget w = XmCreateToggleButton(parent, const_cast<char*>(name), args, 1);
  XtAddCallback(w, reason, changed, client);
  XtManageChild(w);
  return w;
}

// A radio box, not yet managed.
static Widget create_radio_box(Widget parent, const char* name, unsigned char orientation,
                               bool toggle_widgets) {
  Arg args[2];
  Cardinal n = 0;
  if (toggle_widgets) { XtSetArg(args[n], XmNentryClass, xmToggleButtonWidgetClass); ++n; }
  if (orientation) { XtSetArg(args[n], XmNorientation, orientation); ++n; }
  return XmCreateRadioBox(parent, const_cast<char*>(name), args, n);
}

Widget make_radio_box(Widget parent, const char* name, unsigned char orientation,
                      bool toggle_widgets) {
  Widget radio = create_radio_box(parent, name, orientation, toggle_widgets);
  XtManageChild(radio);
  return radio;
}

// ids needs at least row.count entries that outlive the toggles, because each toggle keeps the
// address of its own. Under the default reason, one click in a radio box changes two toggles, so
// changed runs for the one going off as well as for the one going on.
Widget make_radio_row(Widget parent, const RadioRow& row, int set, XtCallbackProc changed,
                      const int* ids, Widget* toggles) {
  Widget radio = create_radio_box(parent, row.name, row.orientation, row.toggle_widgets);
  for (int i = 0; i < row.count; ++i) {
    Widget t = make_toggle(radio, row.names[i], i == set, changed, const_cast<int*>(&ids[i]),
                           row.reason);
    if (toggles) toggles[i] = t;
  }
  // The box is managed after its toggles are in, so it is laid out with all of them at once.
  XtManageChild(radio);
  return radio;
}

Widget make_swatch(Widget parent, const char* label, const char* frame_name,
                   const char* draw_name, ColourSwatch& swatch, float r, float g, float b,
                   XtCallbackProc expose) {
  // Label and frame become two separate entries of parent, so a layout that counts its entries has
  // to allow for both.
  make_label(parent, label);
  Widget frame = make_frame(parent, frame_name);
  swatch_open(swatch, r, g, b);
  return swatch_create_area(swatch, frame, draw_name, expose);
}

Widget make_push_button(Widget parent, const char* name, XtCallbackProc cb, XtPointer client) {
  Widget w = XmCreatePushButton(parent, const_cast<char*>(name), nullptr, 0);
  XtAddCallback(w, XmNactivateCallback, cb, client);
  XtManageChild(w);
  return w;
}

Widget make_push_button(Widget parent, const char* name, XtCallbackProc cb, const int* id) {
  // The cast to XtPointer selects the other overload. A plain int pointer would match this one
  // better, and the function would call itself without end.
  return make_push_button(parent, name, cb, static_cast<XtPointer>(const_cast<int*>(id)));
}

Widget make_button_row(Widget parent, const char* row_name, const RowLayout& layout,
                       std::initializer_list<RowButton> buttons, XtPointer client) {
  Widget row = make_row(parent, row_name, layout);
  // Every button gets the same client data, so the callbacks tell the buttons apart by being
  // different procedures or by the widget they receive.
  for (const RowButton& b : buttons) make_push_button(row, b.name, b.cb, client);
  return row;
}

Widget make_menu_bar(Widget parent, const char* name) {
  return XmCreateMenuBar(parent, const_cast<char*>(name), nullptr, 0);
}

// The pane is created first because the cascade button needs it as XmNsubMenuId. It is returned
// unmanaged: the cascade posts it when pressed.
Widget make_pulldown(Widget menubar, const char* name, const char* cascade, bool help_menu) {
  Widget pulldown = XmCreatePulldownMenu(menubar, const_cast<char*>(name), nullptr, 0);
  Arg args[1];
  XtSetArg(args[0], XmNsubMenuId, pulldown);
  Widget button = XmCreateCascadeButton(menubar, const_cast<char*>(cascade), args, 1);
  XtManageChild(button);
  // The bar has a single help entry, so a later call with help_menu replaces the earlier one.
  if (help_menu) XtVaSetValues(menubar, XmNmenuHelpWidget, button, nullptr);
  return pulldown;
}

Widget make_pulldown_pane(Widget parent, const char* name) {
  return XmCreatePulldownMenu(parent, const_cast<char*>(name), nullptr, 0);
}

Widget make_option_menu(Widget parent, const char* name, Widget pane) {
  Arg args[1];
  XtSetArg(args[0], XmNsubMenuId, pane);
  Widget option = XmCreateOptionMenu(parent, const_cast<char*>(name), args, 1);
  XtManageChild(option);
  return option;
}

// A shell and the widgets below its first child lead to the same root: from a button in a frame in
// that child, the climb stops at the child, whose parent is the shell. An entry of a pull-down
// stops at its pane, which sits under a menu shell of its own. Without a shell above, the topmost
// widget is returned.
Widget dialog_root(Widget w) {
  if (!w) return nullptr;
  if (XtIsShell(w)) return dialog_content(w);
  while (XtParent(w) && !XtIsShell(XtParent(w))) w = XtParent(w);
  return w;
}

// The root stores just the pointer; data stays the caller's to free and must outlive its readers.
// This is the same userData slot that text fields use for their numbers, so a text field cannot
// serve as root.
void set_dialog_root_data(Widget root, void* data) {
  if (root) XtVaSetValues(root, XmNuserData, data, nullptr);
}

// Callbacks can pass the widget they were called for, since the climb to the root happens here.
// Null comes back both for a missing root and for a root without data.
void* dialog_root_data(Widget any) {
  Widget root = dialog_root(any);
  if (!root) return nullptr;
  XtPointer data = nullptr;
  XtVaGetValues(root, XmNuserData, &data, nullptr);
  return data;
}

Widget make_file_selection_box(Widget parent, const char* name, const char* pattern) {
  XmString p = XmStringCreateLocalized(const_cast<char*>(pattern));
  Arg args[1];
  // The pattern is given at creation, so the box's first file search already uses it.
  XtSetArg(args[0], XmNpattern, p);
  Widget box = XmCreateFileSelectionDialog(parent, const_cast<char*>(name), args, 1);
  XmStringFree(p);
  return box;
}

Widget make_question_box(Widget parent, const char* name, const char* help_label) {
  XmString help = help_label ? XmStringCreateLocalized(const_cast<char*>(help_label)) : nullptr;
  Arg args[1];
  Cardinal n = 0;
  // Without a help label the resource is left out, which lets the resource file supply it.
  if (help) { XtSetArg(args[n], XmNhelpLabelString, help); ++n; }
  Widget box = XmCreateQuestionDialog(parent, const_cast<char*>(name), args, n);
  if (help) XmStringFree(help);
  return box;
}

Widget make_labelled_question(const char* name, const char* message, const char* ok,
                              const char* cancel, const char* help) {
  return labelled_box(XmCreateQuestionDialog, name, message, ok, cancel, help);
}

Widget make_information_box(Widget parent, const char* name) {
  return XmCreateInformationDialog(parent, const_cast<char*>(name), nullptr, 0);
}

// The three labels are converted without a null test, unlike in make_question_box, so each must be
// given. The columns stay as Motif counts them, because fit_text_columns is not applied to the
// prompt.
Widget make_prompt_box(Widget parent, const char* name, const FieldText& value, short columns,
                       const char* label, const char* cancel_label, const char* help_label) {
  XmString text = XmStringCreateLocalized(const_cast<char*>(value.shown.c_str()));
  XmString selection = XmStringCreateLocalized(const_cast<char*>(label));
  XmString cancel = XmStringCreateLocalized(const_cast<char*>(cancel_label));
  XmString help = XmStringCreateLocalized(const_cast<char*>(help_label));
  Arg args[5];
  Cardinal n = 0;
  XtSetArg(args[n], XmNtextString, text); ++n;
  XtSetArg(args[n], XmNtextColumns, columns); ++n;
  XtSetArg(args[n], XmNselectionLabelString, selection); ++n;
  XtSetArg(args[n], XmNcancelLabelString, cancel); ++n;
  XtSetArg(args[n], XmNhelpLabelString, help); ++n;
  Widget box = XmCreatePromptDialog(parent, const_cast<char*>(name), args, n);
  // The numbers belong to the text child, not to the box, so a reader has to pass that child to
  // field_text_of. They are freed when the child is destroyed with its box.
  keep_numbers(XmSelectionBoxGetChild(box, XmDIALOG_TEXT), value);
  XmStringFree(text);
  XmStringFree(selection);
  XmStringFree(cancel);
  XmStringFree(help);
  return box;
}
