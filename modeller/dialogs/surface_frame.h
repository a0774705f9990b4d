// Shared pieces of the surface record dialogs and the selection dialog: dialog shells, rows, scales, buttons, field reading, the two-colour swatch cell and the check that a change dialog's record still exists.
#pragma once

#include <Xm/Xm.h>

#include <string>

#include "modeller/scene/records.h"

namespace surface_frame {

// Largest count a count field (Anz, anzf) takes; larger counts would make the
// renderer loop for ever on a typing slip.
inline constexpr int kMaxCount = 100000;

// Error box texts of the field checks.
inline constexpr const char* kBadNumber = "Ungültige Zahl (nur endliche Werte)!";
inline constexpr const char* kBadCount = "Anzahl muss zwischen 0 und 100000 liegen!";
inline constexpr const char* kNameMissing = "Bitte einen Namen eingeben!";
inline constexpr const char* kNameBlank = "Namen ohne Leerzeichen eingeben!";
inline constexpr const char* kNameLong = "Name zu lang (höchstens 255 Zeichen)!";
inline constexpr const char* kRecordGone = "Der Eintrag existiert nicht mehr!";

// A bulletin-board dialog called name in a dialog shell under parent, managed
// so that it shows at once. The returned widget is the dialog's handle.
Widget open_dialog(Widget parent, const char* name);
// Unmanages the dialog *handle names (when set) and sets *handle to null. The
// widgets are kept: every opening builds a new tree.
void close_dialog(Widget* handle);

// A row-column; width and height 0 leave the toolkit's size.
Widget make_row(Widget parent, const char* name, unsigned char orientation,
                unsigned char packing = XmPACK_TIGHT, int width = 0, int height = 0);
Widget make_frame(Widget parent, const char* name);
Widget make_label(Widget parent, const char* name);
// A text field showing value, columns wide.
Widget make_text(Widget parent, const char* name, const std::string& value, int columns = 14);
// A scale showing its value with two decimals in the toolkit's range 0..100,
// starting at trunc(value * 100). A start outside the range is shown at the
// nearest end (the value itself stays until the scale is moved).
Widget make_scale(Widget parent, const char* name, const char* title, float value,
                  unsigned char orientation, XtCallbackProc changed, XtPointer client);
// A toggle button, set when on; changed gets client on value change.
Widget make_toggle(Widget parent, const char* name, bool on, XtCallbackProc changed,
                   XtPointer client);
// The push buttons "ok", "cancel" and "help" in row, wired to the callbacks.
void make_buttons(Widget row, XtCallbackProc ok, XtCallbackProc cancel, XtCallbackProc help);

// The value of a scale's callback data divided by 100.
float scale_fraction(XtPointer call);
// The text of a text widget ("" for null).
std::string field_text(Widget text);
// A number formatted in the C locale ("%0.2f" and friends).
std::string format(const char* fmt, double a);
std::string format_int(int a);  // "%d"
std::string format3(vector v);  // "%0.2f;%0.2f;%0.2f"

// Reads up to n numbers separated by ';' into out, as "%f;%f;%f" scans: each
// number converted replaces its component, the scan ends at the first text
// that is not a number or not ';', and the components after it keep their
// values. False (and out unchanged) when a converted number is not finite or
// does not fit a float.
bool read_floats(const std::string& text, float* out, int n);
// Reads one integer as "%d" does: no number keeps *out; false (out
// unchanged) when the number lies outside lo..hi.
bool read_int(const std::string& text, int* out, int lo, int hi);
// Reads a name field into dst. An empty field keeps dst. False with *error
// set for a name the scene file cannot hold: several words, longer than 255
// bytes, or (when the field is empty) an empty kept name.
bool read_name(const std::string& text, char (&dst)[kNameSize], const char** error);

// True when rec is still one of the records of the list starting at head.
template <class R>
bool still_listed(const R* head, const R* rec) {
  for (const R* r = head; r; r = r->next)
    if (r == rec) return true;
  return false;
}

// The colour cell of a two-colour dialog (pattern, 3D texture): one writable
// cell that is the pixel of both colours, so it shows whichever colour was
// stored last.
struct SwatchCell {
  XColor farbe[2] = {};
  Colormap colormap = 0;
  Display* display = nullptr;
  Window window = 0;
  unsigned char allocated = 0;
};
// Allocates the cell on the default colour map of top's display; on failure
// clears the flag and shows the information box "keinefarbzelle".
void alloc_cell(SwatchCell& cell, Widget top);
// Stores colour c (0 or 1) with the components into the cell when allocated.
void store_colour(SwatchCell& cell, int c, float red, float green, float blue);
// Fills the rectangle (1, 1, w, h) of the swatch window with colour c's pixel
// when the window is known.
void paint(SwatchCell& cell, GC gc, int c, int w, int h);
// The expose and resize callback's work: takes the window and display, paints.
void swatch_exposed(SwatchCell& cell, GC gc, Widget w, XtPointer call, int width, int height);
// Frees the cell when allocated.
void free_cell(SwatchCell& cell);
// A graphics context for a swatch drawn on the screen of w.
GC swatch_gc(Widget w);

}  // namespace surface_frame
