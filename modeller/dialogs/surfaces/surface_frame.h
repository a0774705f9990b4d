// The surface family's frame (the record dialogs and the selection dialog): the shell with its first row, the field checks' messages, name and count fields.
#pragma once

#include <Xm/Xm.h>

#include <string>

#include "kit/widget_kit.h"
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
inline constexpr const char* kRecordGone = "Der Eintrag ist nicht mehr da!";

// The dialog shell name under parent with its first row-column row1 (width
// and height as given); the caller fills row1, then calls show_dialog with
// its cancel (a close through the window manager acts as cancel).
struct DialogParts {
  Widget shell;
  Widget row1;
};
DialogParts begin_dialog(Widget parent, const char* name, const char* row1, Dimension width,
                         Dimension height);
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
