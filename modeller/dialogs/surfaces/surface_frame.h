// What the surface record dialogs and the selection dialog add to the attribute dialog frame: shells that close on the window manager's close, scales of fractions, the button row, name and count fields.
#pragma once

#include <Xm/Xm.h>

#include <string>

#include "modeller/dialogs/kit/widget_kit.h"
#include "modeller/scene/limits.h"
#include "modeller/scene/records.h"

namespace surface_frame {

// Largest count a count field (Anz, anzf) takes; larger counts would make the
// renderer loop for ever on a typing slip.
inline constexpr int kMaxCount = kMaxRecordCount;

// Error box texts of the field checks.
inline constexpr const char* kBadNumber = "Ungültige Zahl (nur endliche Werte)!";
inline constexpr const char* kBadCount = "Anzahl muss zwischen 0 und 100000 liegen!";
inline constexpr const char* kNameMissing = "Bitte einen Namen eingeben!";
inline constexpr const char* kNameBlank = "Namen ohne Leerzeichen eingeben!";
inline constexpr const char* kNameLong = "Name zu lang (höchstens 255 Zeichen)!";
inline constexpr const char* kRecordGone = "Der Eintrag existiert nicht mehr!";

// The dialog shell name under parent with its first row-column row1 (width
// and height as given); the caller fills row1, then calls show_dialog.
struct DialogParts {
  Widget shell;
  Widget row1;
};
DialogParts begin_dialog(Widget parent, const char* name, const char* row1, Dimension width,
                         Dimension height);
// Pops the dialog up; a close through the window manager acts as cancel.
void show_dialog(Widget shell, XtCallbackProc cancel);

// A row-column with the toolkit's other settings.
Widget make_row(Widget parent, const char* name, unsigned char orientation,
                unsigned char packing = XmPACK_TIGHT);
// A Frame frame_name holding a row-column row_name; returns the row-column.
Widget make_framed_row(Widget parent, const char* frame_name, const char* row_name,
                       unsigned char orientation, unsigned char packing = XmPACK_TIGHT);
// A scale of a fraction 0..1: two decimals, the toolkit's range 0..100,
// starting at trunc(value * 100) held inside the range (the value itself
// stays until the scale is moved). id: its identifier's address or null.
Widget make_scale(Widget parent, const char* name, const char* title, float value,
                  unsigned char orientation, XtCallbackProc changed, const int* id = nullptr);
// The fraction a scale's callback data carries (value / 100).
float scale_fraction(XtPointer call);
// The identifier a scale's client data points at (0 for none).
int scale_id(XtPointer client);
// A toggle button, set when on; changed gets client on value change.
Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client);
// The push buttons "ok", "cancel" and "help" in a column-packed horizontal
// row-column row_name under parent.
void make_buttons(Widget parent, const char* row_name, XtCallbackProc ok, XtCallbackProc cancel,
                  XtCallbackProc help);

std::string format_int(int a);  // "%d"

// Reads numbers separated by ';' (see scan_numbers); false when one is not finite.
bool read_floats(const std::string& text, float* out, int n);
// Reads one integer as "%d" does (base/numbers.h): no number keeps *out; false (out
// unchanged) when the number lies outside lo..hi.
using base::read_int;
// Reads a name field into dst. An empty field keeps dst. False with *error
// set for a name the scene file cannot hold: several words, longer than 255
// bytes, or (when the field is empty) an empty kept name.
bool read_name(const std::string& text, char (&dst)[kNameSize], const char** error);

}  // namespace surface_frame
