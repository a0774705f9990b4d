// What the three front ends share: start-up, the help menu, field parsing. Their widgets come from the suite's kit (kit/widget_kit.h).
#pragma once

#include <Xm/Xm.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/numbers.h"

namespace frontend {

// The toolkit application of one front end.
struct Application {
  XtAppContext app = nullptr;
  Widget top = nullptr;
};

// Opens the display under app_class with the toolkit's standard options from the command
// line and creates the application shell. Sets the language procedure first, uses C.UTF-8
// when the user's locale is C or POSIX (so that umlauts in the labels render), and keeps
// numbers in the C format. Prints "<name>: Kann Display nicht öffnen!" and ends with status
// 1 when there is no display.
Application open_application(const char* app_class, int& argc, char** argv);

// The "Hilfe" pull-down that Rastel and Soltra share, at the menu bar's right end: the
// entries "Doku", "README" and "Hinweis" with callback and the three ids in that order.
Widget help_menu(Widget menubar, XtCallbackProc callback, const int ids[3]);

// A front end's main: opens the application under app_class, builds its window with
// build, realizes it, calls after_realize (when given) and runs the event loop.
int run(const char* app_class, void (*build)(Widget), void (*after_realize)(Widget), int argc, char** argv);

// The int and the finite float of a whole field, in the C form, blanks allowed around them
// (base/numbers.h).
using base::parse_float;
using base::parse_int;

// Reads text of the form separator-separated parts, each read by parse: "200x200"
// (two ints, 'x') or "0.0;0.0;-1.0" (three floats, ';').
std::optional<std::pair<int, int>> parse_size(const std::string& text);
std::optional<std::array<float, 3>> parse_triple(const std::string& text);

// Text from a file or a field as a message quotes it: at most max bytes (cut at a character
// boundary, "..." appended then), control characters such as NUL shown as '?', so that a
// message box never receives megabytes or bytes it cannot show.
std::string quote_cut(const std::string& text, std::size_t max = 60);

// The first lines of a small text file that another program wrote, read with bounds: the file
// is opened without waiting (a named pipe without a writer does not block) and must be a
// regular file; at most max_lines lines are read, each at most max_line bytes long.
struct BoundedLines {
  enum Outcome { ok, cannot_open, not_regular, line_too_long } status = cannot_open;
  std::vector<std::string> lines;  // without their line ends; the long line's start for line_too_long
  int long_line = 0;               // number (from 1) of the line that was too long
};
BoundedLines read_bounded_lines(const std::string& name, int max_lines, std::size_t max_line);

// The German message for a status of read_bounded_lines other than ok and cannot_open, naming
// the file as 'name'.
std::string bounded_lines_message(const std::string& name, const BoundedLines& r, std::size_t max_line);

// printf-style formatting into a string of any length, in the C number format.
using base::format;

}  // namespace frontend
