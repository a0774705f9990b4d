// quick, the panel of buttons that start the suite's programs and common desktop tools.
#pragma once

#include <Xm/Xm.h>

#include <string>

namespace quick {

constexpr int kButtons = 9;

extern Widget top;
extern Atom delete_window_atom;
extern const char* const AIQuick[kButtons];  // the button names, top to bottom
extern const int AiQButtonsID[kButtons];     // 1..9
extern Widget QWButtons[kButtons];
extern Widget WGscrollwin;
extern const int menuID[1];

// The command line of button id (1..9); empty for any other id.
std::string command_line(int id);

// Builds the panel under shell (class "Quick"); WTop becomes shell. Does not realize.
void build_window(Widget shell);

// Hooks CBquit behind the window manager's delete-window message of the realized shell.
void hook_delete_window(Widget shell);

// Runs the command of the button's id in the background; other ids do nothing.
void CBQButtons(Widget, XtPointer, XtPointer);

// Destroys the shell and ends the program with status 0 ("Ende" and the window manager's close).
void CBquit(Widget, XtPointer, XtPointer);

// The panel draws nothing of its own.
void redraw();

}  // namespace quick
