// The modeller's main window: its globals, the identifier tables, start-up and the menu, button and prompt callbacks.
#pragma once

#include <Xm/Xm.h>

#include <string>

#include "platform/view3d/tables.h"

class grobjekt;

// ---------------------------------------------------------------------------
// Program state of the main window (one instance each). WTop and WHelpDialog
// are declared with the boxes, which every program shares.

extern XtAppContext context;        // the toolkit's application context
extern Display* pDisplay;           // the X connection
extern Widget WGdrawarea;           // the 3D drawing area "drawwin"
extern Widget SWStatuslabel;        // the status line label "statusstring"
extern std::string statusstr;       // text of the status line ("Eingabe: Neu" at start)
extern std::string datei_name;      // current scene file name ("scene.cad" at start)
extern unsigned char gespeichert;   // 1: scene saved; 0: changed since
extern int operation;               // editing mode: 0 none, 1 new, 2 delete, 3 change,
                                    // 4 transform, 5 attach, 6 world settings
extern const char* const filehelptext;  // help text of the file boxes

// The name under which the modeller's own form of the scene was last opened or
// saved ("scene.cad" at start). The renderer saves set datei_name to "scene"
// but leave this alone, so that the close handler and the save question never
// write the modeller form over the renderer's input.
extern std::string model_file_name;

// What the 3D view reported at start-up (version, subset, vendor); the
// version decides whether the edit menu offers "loeschen" (5.1 only) and
// which box the help menu's "version_pex" shows.
extern view3d::ExtensionInfo pexinfo;

// ---------------------------------------------------------------------------
// Identifier tables: every menu entry and button passes a pointer to one of
// these ints as client data. The entry's widget name is given beside it.

struct MenuEntry {
  const char* name;
  int id;
};
extern const MenuEntry AiFileMenuID[7];
extern const MenuEntry AiEditMenuID[6];
extern const MenuEntry AiObjMenuID[9];
extern const MenuEntry AiLichtMenuID[11];
extern const MenuEntry AiOptionMenuID[5];
extern const MenuEntry AiHelpMenuID[6];
extern const MenuEntry AiQButtonsID[12];
extern const MenuEntry AiButtonID[10];

// ---------------------------------------------------------------------------
// Start-up.

// Runs the start-up up to, not including, the event loop: locale, toolkit,
// display (class "XMVelmo"), view initialisation, main window, window-manager
// close, colour map, version gate, renderer and root network. Returns 0 when
// the program is ready; otherwise the failure message has been printed on
// standard error and the result is the exit status the program must end with.
int velmo_startup(int& argc, char** argv);

// How start-up initialises the 3D view on the display: view3d::initialise.
// Tests of the path of a server without a usable 3D view put a failing one
// here (the X servers of the tests always have one).
extern bool (*velmo_view_initialise)(Display* display, view3d::ExtensionInfo& info,
                                     std::string& error);

// The toolkit's event loop; returns only if the loop ever ends.
void velmo_mainloop();

// True when the 3D view's version and subset can draw the modeller's
// structures: 5.0 complete, or 5.1 complete or in structure mode.
bool view_version_accepted(const view3d::ExtensionInfo& v);

// Builds the widget tree of the main window under top and sets the start-up
// defaults. Called once by start-up.
void CreateApplicationWidgets(Widget top);

// Expose callback of the drawing area: redraws without clearing.
void CBRedraw(Widget, XtPointer, XtPointer);

// Shows text in the status line (the view's statuszeile ends here).
void show_status_text(const char* text);

// ---------------------------------------------------------------------------
// Menus and quick buttons.

void CBFile(Widget, XtPointer id, XtPointer);
void CBEdit(Widget, XtPointer id, XtPointer);
void CBObj(Widget, XtPointer id, XtPointer);
void CBQButtons(Widget, XtPointer id, XtPointer);
void CBLicht(Widget, XtPointer id, XtPointer);
void CBOption(Widget, XtPointer id, XtPointer);
void CBHelp(Widget, XtPointer id, XtPointer);

// The file boxes; WFileSel and AWDialog are the last file box and the last
// save question created (each command creates a new one).
extern Widget WFileSel;
extern Widget AWDialog;
void CBopenSelect(Widget box, XtPointer, XtPointer selection);
void CBsaveSelect(Widget box, XtPointer, XtPointer selection);
void CBsaveCancelSelect(Widget box, XtPointer, XtPointer);
void CBFileHelpSelect(Widget, XtPointer, XtPointer);

// The save question before the end, and the window manager's close.
void CBsavemb(Widget, XtPointer box, XtPointer);
void CBnosavemb(Widget, XtPointer box, XtPointer);
void CBhelpsavemb(Widget, XtPointer box, XtPointer);
void CBWindowClose(Widget, XtPointer, XtPointer);

// Saves the scene in the modeller form under model_file_name; on success the
// program ends with status 0, else the error box "Konnte Daten nicht sichern!"
// and the program goes on. Like every save of the menus and quick buttons, it first
// asks when that file is one the last open could not read whole ("ueberschreibenfrage":
// another name, overwrite, or nothing).
void save_and_exit();

// Forgets which file the last open could not read whole (start-up; tests that begin
// with a fresh scene).
void forget_damaged_file();

// Frees the scene, closes the display and ends the program with status 0
// through velmo_exit_function.
[[noreturn]] void velmoexit();

// How the program ends: std::exit. Tests that run the modeller in a forked
// child set _exit, so that the child never runs the test binary's own
// clean-up (which would stop the parent's X server).
extern void (*velmo_exit_function)(int status);

// Sets the editing mode's status line text ("Eingabe: %s").
void show_mode_text(const char* mode_text);

// Removes the attachment tree of the object with number nr (from its top-level
// object down) from the view and the object list. Nothing when absent.
void loesche_ank(unsigned long nr);

// ---------------------------------------------------------------------------
// Button bar.

void CBDButton(Widget, XtPointer id, XtPointer call);

// The object the button bar edits, or null when it edits the world. The bar
// keeps its object by handle and is back on the world once the object is gone.
grobjekt* buttonbar_object();

// ---------------------------------------------------------------------------
// Value prompts: fog visibility, step width, patch spacing.

extern Widget WNebelDialog;
extern Widget WSchrittDialog;
extern Widget WPatchDialog;

void nebeldialog(Widget parent);
void schrittdialog(Widget parent);
void patchdialog(Widget parent);

void CBNebelOk(Widget, XtPointer, XtPointer data);
void CBNebelCancel(Widget, XtPointer, XtPointer);
void CBNebelHelp(Widget, XtPointer, XtPointer);
void CBSchrittOk(Widget, XtPointer, XtPointer data);
void CBSchrittCancel(Widget, XtPointer, XtPointer);
void CBSchrittHelp(Widget, XtPointer, XtPointer);
void CBPatchOk(Widget, XtPointer, XtPointer data);
void CBPatchCancel(Widget, XtPointer, XtPointer);
void CBPatchHelp(Widget, XtPointer, XtPointer);

// The entered text of a compound string: the segments up to and including the
// first one that ends a line, joined. Empty for a string without text.
std::string Nebel2String(XmString s);
std::string XmString2String(XmString s);

