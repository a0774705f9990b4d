// The small boxes every program of the suite uses to talk to the user: information, error, help text and notice boxes.
#pragma once

#include <Xm/Xm.h>

#include <string>
#include <vector>

#include "base/launcher.h"

struct passwd;

// The program's application shell. Information and error boxes open under it.
// Velmo, Rastel and Soltra each set it once at start-up, before any box is shown
// (Rastel and Soltra set it to their `top`). Declared here, and only here, because
// every program that links the boxes owns exactly one.
extern Widget WTop;

// The dialog shell of the help text box that is open, null when none. Set by
// helpfiledialog, cleared when that box's button closes it. Help callbacks test it
// (see show_help_text) before they open another help text box.
extern Widget WHelpDialog;

// The modeller's notice text; its one "%s" takes the user's name. Its first line is
// the program's title line; the front ends swap that line for their own (notice_text).
extern const char* const LIZENZSTR;

// The two builds of the help text box. The modeller's box has an etched frame, a
// one-column row-column and a button named "ok"; the front ends' box keeps the
// toolkit's frame shadow, sets no column count and names its button "OK".
enum class HelpBoxForm { modeller, frontend };

// Creates and shows a non-modal information box whose widget name is key; its
// message, title and button label come from the application's resources. Only the
// OK button is shown. While a box of that key is open, it is raised instead and no
// second one opens. Returns the message box widget (callers may ignore it).
Widget infobox(const char* key);

// A message box made by create (XmCreateErrorDialog, XmCreateQuestionDialog, ...) called
// name under WTop, with message as its text ("\n" breaks lines) and ok, cancel and help as
// the labels of those buttons (nullptr: the box's own label). Not yet managed.
using MessageBoxCreator = Widget (*)(Widget, String, ArgList, Cardinal);
Widget labelled_box(MessageBoxCreator create, const char* name, const char* message, const char* ok,
                    const char* cancel = nullptr, const char* help = nullptr);

// The message of a message box as text (its separators as "\n"), and a message set from text
// in the same form. A box whose message the resources give reads it back with the first, so
// that the program can fill a value into the resource text (see fill_in).
std::string message_text(Widget box);
void set_message_text(Widget box, const std::string& text);

// text with its first "%d" replaced by n (text itself when it has none). Resource texts are
// filled in this way, never used as a printf format.
std::string fill_in(const std::string& text, unsigned long n);

// Creates and shows a non-modal error box "errorbox" with text as its message
// ("\n" breaks lines) and the button "Nochmal versuchen". Boxes of different texts
// may be open side by side; while one with the same text is open, it is raised
// instead and no second one opens.
Widget errorbox(const char* text);

// Help callback of the information and error boxes: hides the box given as client data.
void CBende(Widget, XtPointer box, XtPointer);

// Creates and shows a help text box under parent with text (UTF-8) and sets
// WHelpDialog to its shell. Does not test WHelpDialog: callers do. Returns the shell.
Widget helpfiledialog(Widget parent, const char* text, HelpBoxForm form = HelpBoxForm::modeller);

// Activate callback of the help text box's button: closes the shell that owns the
// pressed button (not whatever WHelpDialog names), and clears WHelpDialog when it
// named that shell.
void CBHelpOk(Widget button, XtPointer, XtPointer);

// The pattern of every dialog's help button: when a help text box is open, the
// information box busy_key ("helpnureinmal"; the file boxes use "nureinmal"),
// else a help text box under parent with text.
void show_help_text(Widget parent, const char* text, const char* busy_key = "helpnureinmal",
                    HelpBoxForm form = HelpBoxForm::modeller);

// When handle (a dialog's tracking widget) is set, shows the information box key
// ("nureinmal" for the menus' dialogs) and returns true: the caller then opens nothing.
bool refuse_if_open(Widget handle, const char* key = "nureinmal");

// The modeller's notice box: LIZENZSTR with the user's name, under WTop, modeller
// form. Opens beside an open help text box without testing WHelpDialog.
void showhinweis();

// The front ends' notice box: the notice text with title_line in place of the
// modeller's, under parent, front-end form.
void showhinweis(Widget parent, const char* title_line);

// The name the notice box shows for a password entry: the full-name part of the
// GECOS field (up to its first comma), else the login name, else "ANONYMOUS" (also
// for a null entry).
std::string notice_user_name(const struct passwd* entry);

// The notice text for name: LIZENZSTR with title_line (when not null) in place of its
// first line, and name put in for its "%s" as plain text. The result is cut to at most
// 3071 bytes, never inside a UTF-8 character.
std::string notice_text(const std::string& name, const char* title_line = nullptr);

// Starts the user's text editor on file in the background, without a shell: EDITOR
// split into words (xedit, with a warning, when EDITOR is unset or blank), then the
// file name as one argument ("./" put before a name that starts with "-"). Refused
// with "Rastel: Variable EDITOR ist zu gross!?" when EDITOR and the name together
// are longer than 76 characters, as the old 80-byte command line was. An editor that
// cannot be started is told as start_program_or_tell tells it.
void starteditor(const char* file);

// Why a start failed, as a line of a message: "Es wurde nicht gefunden (nicht im Suchpfad
// PATH)." and the like, the system's text for errors without a line of their own.
std::string launch_failure_reason(const LaunchFailure& failure);

// The error box (and a line on standard error) that says which program could not be
// started and why: "Das Programm 'Lirrow' konnte nicht gestartet werden.\n<reason>".
void tell_launch_failure(const LaunchFailure& failure);

// Starts as start_program and start_command_line do (launcher.h); when the program cannot
// be started, tells it as tell_launch_failure does. Returns the status.
int start_program_or_tell(const std::vector<std::string>& argv, LaunchMode mode);
int start_command_line_or_tell(const std::string& line);
