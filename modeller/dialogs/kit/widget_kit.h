// The frame the attribute dialogs share (lights, ambient, background, surface records): shell, rows, scales, texts, buttons, field reading.
#pragma once

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <string>

#include "base/numbers.h"
#include "geometry/vektor.h"
#include "modeller/dialogs/kit/colour_swatch.h"
#include "modeller/scene/expr.h"

// Dialog modes of the attribute dialogs.
inline constexpr int kModeNew = 1;     // Ok appends a record
inline constexpr int kModeChange = 2;  // Ok writes into the chosen record

// How a row-column of a dialog is laid out. Zero width/height/columns keep
// the toolkit's values.
struct FrameRow {
  unsigned char orientation = XmVERTICAL;
  unsigned char packing = XmPACK_TIGHT;
  short columns = 0;
  bool adjust_last = false;
  Dimension width = 0;
  Dimension height = 0;
};

// Creates the dialog shell name under parent. Its contents go into one child
// (the dialog's first row-column); frame_show pops it up.
Widget frame_shell(Widget parent, const char* name);

// Pops the shell up by managing its child. Also routes a window manager's
// close to on_close (called with the shell as widget and client data
// client), so that the dialog's handle never stays set on a hidden dialog.
void frame_show(Widget shell, XtCallbackProc on_close, XtPointer client = nullptr);

// Hides the shell (its child is unmanaged; nothing is destroyed) and sets
// handle to null. Safe on a null handle.
void frame_close(Widget& handle);

// The one child of a frame shell (its first row-column), null when none.
Widget frame_content(Widget shell);

// A managed row-column name under parent laid out as row says.
Widget frame_row(Widget parent, const char* name, const FrameRow& row);

// A managed Frame frame_name under parent holding a row-column row_name;
// returns the row-column.
Widget frame_framed_row(Widget parent, const char* frame_name, const char* row_name,
                        const FrameRow& row);

// A managed Frame name under parent; returns it.
Widget frame_frame(Widget parent, const char* name);

// A managed label name (its text comes from the resources, else its name).
Widget frame_label(Widget parent, const char* name);

// A managed scale name with showValue on, decimals decimal points, title
// (set from the code: the tables give them), the range 0 to maximum (0 keeps
// the toolkit's 100), and value clamped into that range so the toolkit never
// warns about a record value it cannot show. cb is the valueChanged callback
// with client data id (the address of the scale's identifier). orientation 0
// keeps the toolkit's.
Widget frame_scale(Widget parent, const char* name, const char* title, int value, short decimals,
                   XtCallbackProc cb, const int* id, int maximum = 0,
                   unsigned char orientation = 0);

// The scale's value from its valueChanged callback data.
int frame_scale_value(XtPointer call);

// The identifier a scale callback got as client data (0 for none).
int frame_scale_id(XtPointer id);

// The colour scales' part of a scale callback: identifier 1, 2 or 3 sets
// red, green or blue to v and gives true (the caller then stores the colour
// and repaints its swatch); any other identifier changes nothing and gives
// false.
bool set_colour_scale(int which, float v, float& red, float& green, float& blue);

// A managed text name holding value; columns 0 keeps the toolkit's width.
Widget frame_text(Widget parent, const char* name, const std::string& value, short columns = 0);

// A managed push button name with activate callback cb (client data client).
Widget frame_button(Widget parent, const char* name, XtCallbackProc cb, XtPointer client = nullptr);

// The text of a text widget (empty for null).
std::string frame_text_value(Widget text);

// The value a scale shows for a field: trunc(v × factor) toward zero, the
// product in single precision (so a value a scale stored as n / 100 shows as
// n again), held within the int range (a NaN gives 0).
int scale_value(float v, float factor);

// A number as the fields show it (field_number: at least two decimals, and every digit needed
// to read the same float back); vectors as format_vector (scene/expr.h) shows them.
std::string format_number(float v);

// The plain-number fields read their numbers as scan_numbers does (base/numbers.h).
using base::kFieldMax;
using base::ScanResult;
using base::scan_numbers;

// True when r is one of the records of the list that starts at head. A
// change dialog keeps the record it was opened for and looks it up again on
// Ok: a delete or a scene load meanwhile may have freed it or moved the
// list's cursor.
template <class R>
bool record_in_list(const R* head, const R* r) {
  for (const R* p = head; p && r; p = p->next)
    if (p == r) return true;
  return false;
}

// True when r is in the list (record_in_list) and still has the number nr it had when the
// dialog opened (a freed record's address may have been given to a new one).
template <class R>
bool chosen_record_still_there(const R* head, unsigned long nr, const R* r) {
  return record_in_list(head, r) && r->nr == nr;
}

// True when r, the record a change dialog was opened for, is still in the list that starts at
// head and the list's cursor still designates it. Removing that record, or opening another
// scene (whose records may take the freed ones' places in memory, numbers included), clears
// the cursor; appending leaves it. A change dialog writes only while this holds.
template <class R>
bool record_still_designated(const R* head, const R* cursor, const R* r) {
  return r && cursor == r && record_in_list(head, r);
}

// The help button of every attribute dialog: "helpnureinmal" while a help
// text box is open, else a help text box under WTop with text.
void frame_help(const char* text);
