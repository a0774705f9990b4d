// The quick panel: nine buttons in a scrolled column, each starting a program in the background.
#include "frontends/quick.h"

#include <Xm/Protocols.h>

#include <cstdlib>

#include "frontends/frontend.h"
#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "base/launcher.h"

namespace quick {

Widget top = nullptr;
Atom delete_window_atom = None;
// Names, ids and kCommands run in parallel: index 3 is "CAD", has id 4 and runs "Velmo&".
// Reordering one table means reordering the others.
const char* const AIQuick[kButtons] = {"XMan", "XTerm", "Ray", "CAD", "TEX", "Emacs", "Schoner", "Mosaic", "XV"};
// The buttons carry pointers into this array as client data, so it needs static storage.
const int AiQButtonsID[kButtons] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
Widget QWButtons[kButtons] = {};
Widget WGscrollwin = nullptr;
const int menuID[1] = {1};

namespace {

constexpr Dimension kScrollWidth = 110;
constexpr Dimension kScrollHeight = 550;

// Where the documents that buttons 5, 6 and 8 open are installed.
const char* const kCommands[kButtons] = {
    "tkman&",
    "xterm -ls -geometry 80x25+170+228 &",
    "Rastel &",
    "Velmo&",
    "emacs -geometry -0+0 /usr/local/share/velmo/tex&",
    "emacs -geometry -0+0 /usr/local/share/velmo/doku&",
    "Drowsel &",
    "Mosaic file:/usr/local/share/velmo/html/index.html&",
    "xv&",
};

}  // namespace

// The ids start at 1 and the table at 0; both 0 and 10 give the empty string.
std::string command_line(int id) {
  if (id < 1 || id > kButtons) return "";
  return kCommands[id - 1];
}

void build_window(Widget shell) {
  top = shell;
  WTop = shell;
  Widget rowcol = make_row(top, "rowcol", {0, 0});
  XtManageChild(rowcol);
  Widget menubar = make_menu_bar(rowcol, "menubar");
  Widget menue = make_pulldown(menubar, "menue", "Ende");
  make_push_button(menue, "Ende", CBquit, &menuID[0]);
  XtManageChild(menubar);

  WGscrollwin = make_scrolled_window(rowcol, "scrolwin", kScrollWidth, kScrollHeight);
  // In a horizontal row-column with column packing the count means rows, so nine rows of one
  // button each form the single column.
  Widget matrix = make_row(WGscrollwin, "matrixrowm", {XmHORIZONTAL, XmPACK_COLUMN, kButtons});
  for (int i = 0; i < kButtons; ++i) QWButtons[i] = make_push_button(matrix, AIQuick[i], CBQButtons, &AiQButtonsID[i]);
}

// Call this after build_window and realization; closing ends in CBquit, which destroys the shell
// that build_window stored in top.
void hook_delete_window(Widget shell) {
  // Interned even where no client made the atom yet, so the close is always handled.
  delete_window_atom = XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(shell, delete_window_atom, CBquit, nullptr);
}

// A null client pointer becomes id 0, whose command line is empty, so nothing starts.
void CBQButtons(Widget, XtPointer client, XtPointer) {
  std::string line = command_line(client ? *static_cast<const int*>(client) : 0);
  if (!line.empty()) start_command_line_or_tell(line);
}

// Ignores its arguments, which lets the menu entry pass an id and the window manager hook pass
// null. std::exit does not return to the event loop.
void CBquit(Widget, XtPointer, XtPointer) {
  XtDestroyWidget(top);
  std::exit(0);
}

void redraw() {}

}  // namespace quick
