// Driving real Motif widgets from tests: a test session, lookup, buttons,
// toggles, text, dialogs, injected events and screenshots.
#pragma once

#include <X11/Intrinsic.h>
#include <X11/Xlib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/outside.h"

namespace velmo::test {

// A Motif application on the current DISPLAY: application context, display
// connection and an unrealized application shell.
//
// Call it after the Xvfb server is up. It sets the language procedure (with
// C.UTF-8 when the locale is C/POSIX) and LC_NUMERIC "C", as the programs do.
// The destructor destroys the shell but leaves the connection open: Motif's
// per-display caches would otherwise go stale for the next session in the same
// process (the connection ends with its server).
class MotifSession {
 public:
  explicit MotifSession(const std::string& app_class = "VelmoTest", const std::string& name = "velmotest");
  ~MotifSession();
  MotifSession(const MotifSession&) = delete;
  MotifSession& operator=(const MotifSession&) = delete;

  bool ok() const { return display_ != nullptr; }
  XtAppContext app() const { return app_; }
  Display* display() const { return display_; }
  Widget shell() const { return shell_; }

 private:
  XtAppContext app_ = nullptr;
  Display* display_ = nullptr;
  Widget shell_ = nullptr;
};

// Handles every event and due timer that is pending after the server has
// answered all requests. Bounded, so a widget that keeps queueing work
// cannot hang the test.
void process_pending(XtAppContext app);

// Handles events until a round trip to the server leaves nothing pending: everything that the
// requests and events sent so far set off (a close sent to a shell, the boxes it opens, what
// their mapping draws) has been handled, and the program waits for the next input. False when
// work kept coming for as many rounds as process_pending allows events.
bool process_until_idle(XtAppContext app);

// A scale moved as a drag ends: its value set, then its value-changed
// callbacks called with that value. False for no scale.
bool drag_scale(Widget scale, int value);

// Three rounds of process_pending: what a mapped or resized widget sets off
// (exposures, geometry answers, the redraws they queue) has been drawn.
void settle(XtAppContext app);

// Whether w is realized and its window viewable (mapped, with every ancestor).
bool viewable(Widget w);

// The shell around w (w itself when it is one); nullptr for none.
Widget shell_of(Widget w);

// Handles events until done() is true or the time is up; returns done().
// For waiting on something outside (a started program), not for timing.
bool process_until(XtAppContext app, const std::function<bool()>& done,
                   std::chrono::milliseconds limit = kPatience);

// The widget called `name` below root (root itself included), popup children
// and dialogs included; a name with '.' or '*' is taken as an Xt path.
// nullptr when there is none.
Widget find_widget(Widget root, const std::string& name);

// Presses a push button (widget or gadget) or activates a cascade button or
// text field as a user would: ArmAndActivate on a realized push button
// widget, otherwise its activate callbacks with a filled callback struct.
// An insensitive widget is not pressed: returns false.
bool press_button(Widget w);

// Sets a toggle button (widget or gadget); notify runs its value-changed
// callbacks as a click would. False if w is no toggle or is insensitive.
bool set_toggle(Widget w, bool on, bool notify = true);
bool toggle_state(Widget w);

// Sets or reads the text of an XmText or XmTextField. False (or "") for
// other widgets.
bool set_text(Widget w, const std::string& text);
std::string get_text(Widget w);

// The text of a compound-string resource of w (a label's XmNlabelString, a
// message box's XmNmessageString, ...); empty when it has none.
std::string string_resource(Widget w, const char* resource);

// The same text with each line break of the compound string as "\n" (the
// text above runs the lines together).
std::string string_resource_lines(Widget w, const char* resource);

// How many boxes called name are shown among the popup shells of top (each
// box of the programs sits in a popup shell of its own).
int shown_boxes(Widget top, const char* name);
// The messages (XmNmessageString) of those boxes, in the order of their shells.
std::vector<std::string> shown_box_messages(Widget top, const char* name);

// The popup shells of top that a window manager has seen (realized), menu
// shells left out: every box and dialog the program opened under top, shown
// or hidden since.
std::vector<Widget> realized_popup_shells(Widget top);

// The title a window manager shows for shell: the WM_NAME of its window in
// the program's locale (UTF-8 text); "" when the shell is not realized or
// has no name.
std::string window_title(Widget shell);

// True when the window manager would title shell by a widget name: its title
// is empty, the shell's own name ("errorbox_popup") or the name of the
// shell's first child ("errorbox"), as when the resource file gives the box
// no title.
bool titled_by_widget_name(Widget shell);

// True when the widget is managed and, for a dialog inside a dialog or
// popup shell, that shell is popped up: what a user sees as "open".
bool is_dialog_managed(Widget w);

// Queues a ButtonPress (and, with release, the ButtonRelease after it) at
// x,y of window, as the server would deliver a click, and syncs.
bool queue_button_press(Display* display, Window window, int x, int y, unsigned button = 1,
                        unsigned state = 0, bool release = false);

// Sends WM_PROTOCOLS/WM_DELETE_WINDOW to the shell around w (or to the
// window given), as a window manager's close does, and syncs.
bool send_wm_delete(Widget w);
bool send_wm_delete(Display* display, Window shell_window);

// A picture of a window's contents, 8-bit RGB, row by row from the top.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // width*height*3

  struct Pixel {
    std::uint8_t r, g, b;
    bool operator==(const Pixel&) const = default;
  };
  Pixel at(int x, int y) const {
    const std::uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
  }
  // Writes a binary PPM (for looking at a failure); false on a write error.
  bool write_ppm(const std::string& path) const;
};

// What the screen shows where window lies (its part on the screen): the
// root window's pixels there, read with XGetImage, turned into RGB through
// the colour map the server has installed (XListInstalledColormaps), not
// through the window's own map, so a map that nobody installed shows as the
// false colours a user sees. Whatever lies on top of window is read too.
// Empty when the window is not viewable.
std::optional<RgbImage> screenshot(Display* display, Window window);

}  // namespace velmo::test
