// Information, error, help text and notice boxes, and the start of the user's text editor.
#include "kit/boxes.h"

#include "kit/text_columns.h"

#include <Xm/DialogS.h>
#include <Xm/Frame.h>
#include <Xm/MessageB.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Text.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/utf8.h"
#include "base/launcher.h"

Widget WTop = nullptr;
Widget WHelpDialog = nullptr;

// notice_text depends on this layout: everything before the first "\n" is the title line it can
// swap, and the first "%s" it finds takes the user's name.
const char* const LIZENZSTR =
    "     Das Modellierprogramm für den Raytracer\n"
    "\n"
    "Version 0.1\n"
    "\n"
    "Lizenziert für: %s\n"
    "\n"
    "Dieses Programm darf ohne Gebühr benutzt, kopiert und weitergegeben werden, "
    "solange dieser Hinweis in jeder Kopie erhalten bleibt. Es wird so geliefert, "
    "wie es ist, ohne jede Gewähr, auch ohne die Gewähr der Eignung für einen "
    "bestimmten Zweck. Die Autoren haften nicht für Schäden, die aus seiner "
    "Benutzung entstehen.\n";

namespace {

// Size of the old notice buffer: the notice text holds at most one byte less.
constexpr std::size_t kNoticeBufferSize = 3072;
// Size of the old editor command line "%s %s&\n" with its terminating NUL.
constexpr std::size_t kEditorLineSize = 80;
// Characters that line held besides the editor and the file name: " ", "&", "\n", NUL.
constexpr std::size_t kEditorLineExtra = 4;
// Help text box geometry.
constexpr Dimension kHelpWidth = 600;
constexpr Dimension kHelpHeight = 390;
constexpr short kHelpRows = 15;
constexpr short kHelpColumns = 40;

// Hides the message box's help and cancel buttons so that only OK remains, hooks
// CBende behind its help callback and shows it.
void finish_message_box(Widget box) {
  // OK needs no callback here: a Motif message box has XmNautoUnmanage on by default, so pressing
  // OK already hides it. The help callback still matters with its button hidden, because Motif
  // also runs it for the help key.
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtAddCallback(box, XmNhelpCallback, CBende, box);
  XtManageChild(box);
}

// The information and error boxes made so far, by widget name and the text they show (an
// information box's text comes from the resources: its key stands for it). A box leaves the
// list when it is destroyed; a hidden one stays in it until then.
struct MadeBox {
  Widget box;
  std::string name;
  std::string text;
};
// The list is built on first use and then shared by reference, so open_box_showing, remember_box
// and forget_box work on the same entries.
std::vector<MadeBox>& made_boxes() {
  static std::vector<MadeBox> boxes;
  return boxes;
}

// Destroy callback of a remembered box. Without it the list would keep a dangling widget pointer,
// which open_box_showing would later pass to XtIsManaged.
void forget_box(Widget box, XtPointer, XtPointer) {
  std::vector<MadeBox>& boxes = made_boxes();
  for (auto it = boxes.begin(); it != boxes.end(); ++it)
    if (it->box == box) {
      // erase invalidates the iterator, so the function returns at once instead of continuing the
      // loop.
      boxes.erase(it);
      return;
    }
}

void remember_box(Widget box, const char* name, const std::string& text) {
  made_boxes().push_back({box, name, text});
  XtAddCallback(box, XmNdestroyCallback, forget_box, nullptr);
}

// The box called name that shows text and is open now, null when none.
Widget open_box_showing(const char* name, const std::string& text) {
  // Being managed is what counts as open. A box hidden by OK or CBende fails this test although it
  // is still listed, so the caller goes on to create a new one.
  for (const MadeBox& b : made_boxes())
    if (b.name == name && b.text == text && XtIsManaged(b.box)) return b.box;
  return nullptr;
}

// Puts an open box in front of the windows above it.
void raise_box(Widget box) {
  // The XmCreate...Dialog functions put the message box inside a dialog shell of its own; the
  // window to raise is that shell's. Before the shell is realized it has no window to pass to X.
  Widget shell = XtParent(box);
  if (XtIsRealized(shell)) XRaiseWindow(XtDisplay(shell), XtWindow(shell));
}

// The shell that owns w (w itself when it is one).
Widget owning_shell(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  // Null when the walk up the parents ends without meeting a shell; CBHelpOk tests for this.
  return w;
}

// Window manager's close of a help text box: the same as its button.
void help_box_closed(Widget shell, XtPointer, XtPointer) { CBHelpOk(shell, nullptr, nullptr); }

// A help text box destroyed with its parent must not stay tracked.
void help_box_destroyed(Widget shell, XtPointer, XtPointer) {
  // A notice box can be open beside another help text box, so destroying one shell must not clear
  // the pointer while it names the other.
  if (WHelpDialog == shell) WHelpDialog = nullptr;
}

}  // namespace

Widget infobox(const char* key) {
  if (Widget open = open_box_showing(key, "")) {
    raise_box(open);
    return open;
  }
  // No arguments are passed: the message is looked up in the resources under the widget name,
  // which is the key.
  Widget box = XmCreateInformationDialog(WTop, const_cast<char*>(key), nullptr, 0);
  remember_box(box, key, "");
  finish_message_box(box);
  return box;
}

// Collects the message and the given labels in two parallel arrays, creates the box from them,
// then frees the strings. The four slots cover the message and three buttons; n counts the filled
// ones without gaps, so with just ok given it ends at 2.
Widget labelled_box(MessageBoxCreator create, const char* name, const char* message, const char* ok,
                    const char* cancel, const char* help) {
  XmString strings[4] = {};
  Arg args[4];
  Cardinal n = 0;
  strings[n] = XmStringCreateLtoR(const_cast<char*>(message ? message : ""),
                                  const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
  XtSetArg(args[n], XmNmessageString, strings[n]);
  ++n;
  const struct {
    const char* resource;
    const char* label;
  } buttons[] = {{XmNokLabelString, ok}, {XmNcancelLabelString, cancel}, {XmNhelpLabelString, help}};
  for (const auto& b : buttons) {
    if (!b.label) continue;
    strings[n] = XmStringCreateLocalized(const_cast<char*>(b.label));
    XtSetArg(args[n], const_cast<String>(b.resource), strings[n]);
    ++n;
  }
  Widget box = create(WTop, const_cast<char*>(name), args, n);
  // The box holds its own copies of the compound strings once it is created, so they are freed
  // here, and not before create has run.
  for (Cardinal i = 0; i < n; ++i) XmStringFree(strings[i]);
  return box;
}

std::string message_text(Widget box) {
  XmString s = nullptr;
  // Motif hands out a copy of the message string, so each way out of this function has to free it.
  XtVaGetValues(box, XmNmessageString, &s, nullptr);
  std::string out;
  XmStringContext context = nullptr;
  if (!s || !XmStringInitContext(&context, s)) {
    if (s) XmStringFree(s);
    return out;
  }
  // Walks the compound string piece by piece: text pieces are appended, separators become "\n",
  // and other kinds such as direction or font tags are dropped. Text "a", separator, text "b"
  // gives "a\nb".
  for (;;) {
    unsigned int length = 0;
    XtPointer value = nullptr;
    XmStringComponentType type = XmStringGetNextTriple(context, &length, &value);
    if (type == XmSTRING_COMPONENT_END) break;
    if ((type == XmSTRING_COMPONENT_TEXT || type == XmSTRING_COMPONENT_LOCALE_TEXT) && value)
      out.append(static_cast<const char*>(value), length);
    else if (type == XmSTRING_COMPONENT_SEPARATOR)
      out += '\n';
    // The value of each triple is allocated for the caller. XtFree accepts null, which is what
    // pieces without a value leave here.
    XtFree(static_cast<char*>(value));
  }
  XmStringFreeContext(context);
  XmStringFree(s);
  return out;
}

void set_message_text(Widget box, const std::string& text) {
  XmString s = XmStringCreateLtoR(const_cast<char*>(text.c_str()), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
  XtVaSetValues(box, XmNmessageString, s, nullptr);
  XmStringFree(s);
}

// Splits around the two characters of "%d": in "Noch %d Bilder" it is found at 5, so n = 12 gives
// "Noch " + "12" + " Bilder". A later "%d" stays as it is.
std::string fill_in(const std::string& text, unsigned long n) {
  const std::size_t at = text.find("%d");
  if (at == std::string::npos) return text;
  return text.substr(0, at) + std::to_string(n) + text.substr(at + 2);
}

Widget errorbox(const char* text) {
  // Null becomes the empty text before the lookup, so both count as the same message.
  const std::string message = text ? text : "";
  if (Widget open = open_box_showing("errorbox", message)) {
    raise_box(open);
    return open;
  }
  // The cancel and help labels are left out because finish_message_box hides those buttons.
  Widget box = labelled_box(XmCreateErrorDialog, "errorbox", message.c_str(), "Nochmal versuchen");
  remember_box(box, "errorbox", message);
  finish_message_box(box);
  return box;
}

void CBende(Widget, XtPointer box, XtPointer) {
  if (box) XtUnmanageChild(static_cast<Widget>(box));
}

// Builds shell, row, frame, inner row and text from the outside in, but manages them from the
// inside out, so that the box pops up with its contents complete. args is reused for each widget:
// n must go back to 0 first and stay within 8 (the text widget uses 7).
Widget helpfiledialog(Widget parent, const char* text, HelpBoxForm form) {
  const bool modeller = form == HelpBoxForm::modeller;
  Arg args[8];
  int n = 0;
  // Turns off Motif's own reaction to the window manager's close. It would hide the box without
  // clearing WHelpDialog, and show_help_text would then keep refusing new help texts.
  XtSetArg(args[n], XmNdeleteResponse, XmDO_NOTHING); n++;
  Widget shell = XmCreateDialogShell(parent, const_cast<char*>("helpfiledialog"), args, n);
  WHelpDialog = shell;
  XmAddWMProtocolCallback(shell, XmInternAtom(XtDisplay(shell), const_cast<char*>("WM_DELETE_WINDOW"), False),
                          help_box_closed, nullptr);
  XtAddCallback(shell, XmNdestroyCallback, help_box_destroyed, nullptr);

  n = 0;
  XtSetArg(args[n], XmNorientation, XmVERTICAL); n++;
  XtSetArg(args[n], XmNpacking, XmPACK_TIGHT); n++;
  XtSetArg(args[n], XmNwidth, kHelpWidth); n++;
  XtSetArg(args[n], XmNheight, kHelpHeight); n++;
  if (modeller) { XtSetArg(args[n], XmNnumColumns, 1); n++; }
  Widget row = XmCreateRowColumn(shell, const_cast<char*>("helpfilerow"), args, n);

  n = 0;
  if (modeller) { XtSetArg(args[n], XmNshadowType, XmSHADOW_ETCHED_IN); n++; }
  Widget frame = XmCreateFrame(row, const_cast<char*>("helpframe"), args, n);
  Widget row2 = XmCreateRowColumn(frame, const_cast<char*>("helpfilerow2"), nullptr, 0);

  n = 0;
  XtSetArg(args[n], XmNeditMode, XmMULTI_LINE_EDIT); n++;
  XtSetArg(args[n], XmNeditable, False); n++;
  XtSetArg(args[n], XmNrows, kHelpRows); n++;
  XtSetArg(args[n], XmNcolumns, kHelpColumns); n++;
  XtSetArg(args[n], XmNwordWrap, True); n++;
  // Motif ignores word wrap while horizontal scrolling is on, so the two settings belong together.
  XtSetArg(args[n], XmNscrollHorizontal, False); n++;
  XtSetArg(args[n], XmNvalue, const_cast<char*>(text ? text : "")); n++;
  Widget helptext = XmCreateScrolledText(row2, const_cast<char*>("helptext"), args, n);
  fit_text_columns(helptext);
  XtManageChild(helptext);

  Widget ok = XmCreatePushButton(row, const_cast<char*>(modeller ? "ok" : "OK"), nullptr, 0);
  XtAddCallback(ok, XmNactivateCallback, CBHelpOk, nullptr);

  XtManageChild(row2);
  XtManageChild(frame);
  XtManageChild(ok);
  XtManageChild(row);  // managing the shell's child pops the shell up
  return shell;
}

void CBHelpOk(Widget button, XtPointer, XtPointer) {
  Widget shell = owning_shell(button);
  if (!shell) return;
  WidgetList children = nullptr;
  Cardinal count = 0;
  // children points into the shell's own array: it is not freed here.
  XtVaGetValues(shell, XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // Copy first: unmanaging may change the shell's child list.
  std::vector<Widget> kids(children, children + count);
  for (Widget child : kids) {
    // Unmanaging the child of a dialog shell pops the shell down; the widgets themselves are not
    // destroyed.
    if (XtIsManaged(child)) XtUnmanageChild(child);
  }
  if (WHelpDialog == shell) WHelpDialog = nullptr;
}

void show_help_text(Widget parent, const char* text, const char* busy_key, HelpBoxForm form) {
  if (WHelpDialog) {
    infobox(busy_key);
  } else {
    helpfiledialog(parent, text, form);
  }
}

bool refuse_if_open(Widget handle, const char* key) {
  if (!handle) return false;
  infobox(key);
  return true;
}

std::string notice_user_name(const struct passwd* entry) {
  if (!entry) return "ANONYMOUS";
  std::string full = entry->pw_gecos ? entry->pw_gecos : "";
  // Without a comma find gives npos and substr keeps the whole field. A field like ",Raum 5"
  // leaves an empty name, and the login name is tried next.
  full = full.substr(0, full.find(','));
  if (!full.empty()) return full;
  std::string login = entry->pw_name ? entry->pw_name : "";
  if (!login.empty()) return login;
  return "ANONYMOUS";
}

std::string notice_text(const std::string& name, const char* title_line) {
  std::string text = LIZENZSTR;
  // The "\n" itself stays, so title_line should come without one. This runs before the search for
  // "%s", so a "%s" inside title_line would take the name.
  if (title_line) text.replace(0, text.find('\n'), title_line);
  // The name goes in as plain text: a "%" in it is just a character.
  std::size_t slot = text.find("%s");
  if (slot != std::string::npos) text.replace(slot, 2, name);
  text.resize(base::utf8_prefix(text, kNoticeBufferSize - 1));
  return text;
}

void showhinweis() {
  // getpwuid may return null, which notice_user_name turns into "ANONYMOUS". The temporary text
  // lives until helpfiledialog has returned, so its c_str() stays valid for the whole call.
  helpfiledialog(WTop, notice_text(notice_user_name(getpwuid(getuid()))).c_str(), HelpBoxForm::modeller);
}

void showhinweis(Widget parent, const char* title_line) {
  helpfiledialog(parent, notice_text(notice_user_name(getpwuid(getuid())), title_line).c_str(),
                 HelpBoxForm::frontend);
}

void starteditor(const char* file) {
  const char* name = file ? file : "";
  const char* value = std::getenv("EDITOR");
  std::string editor = value ? value : "";
  if (split_words(editor).empty()) {
    std::fputs("Rastel: Bitte setzen sie die Umgebungsvariable EDITOR !\n", stderr);
    editor = "xedit";
  }
  // With "xedit" (5) a name of 71 bytes gives 5 + 71 + 4 = 80 and passes; 72 is refused. The "./"
  // added below is not counted.
  if (editor.size() + std::strlen(name) + kEditorLineExtra > kEditorLineSize) {
    std::fputs("Rastel: Variable EDITOR ist zu gross!?\n", stderr);
    return;
  }
  // Split again rather than reusing the result of the blank test, because editor may have become
  // "xedit" since. An empty file name adds no argument.
  std::vector<std::string> argv = split_words(editor);
  if (*name) argv.push_back(name[0] == '-' ? std::string("./") + name : std::string(name));
  start_program_or_tell(argv, LaunchMode::background);
}

std::string launch_failure_reason(const LaunchFailure& failure) {
  switch (failure.error_number) {
    case ENOENT: return "Es wurde nicht gefunden (nicht im Suchpfad PATH).";
    case EACCES: return "Es darf nicht ausgeführt werden (keine Ausführungsrechte).";
    case ENOEXEC: return "Es ist kein ausführbares Programm.";
    case EAGAIN:
    case ENOMEM: return "Es fehlt an Speicher oder Prozessen.";
    default: return std::string(std::strerror(failure.error_number)) + ".";
  }
}

void tell_launch_failure(const LaunchFailure& failure) {
  std::string text = "Das Programm '" + failure.program + "' konnte nicht gestartet werden.\n" +
                     launch_failure_reason(failure);
  std::fprintf(stderr, "%s\n", text.c_str());
  // errorbox compares texts, so the same failure repeated raises the box still open, while another
  // program or reason opens its own.
  errorbox(text.c_str());
}

int start_program_or_tell(const std::vector<std::string>& argv, LaunchMode mode) {
  LaunchFailure failure;
  const int status = start_program(argv, mode, &failure);
  // Whether to tell the user is decided by the failure record, not by the status, which goes back
  // to the caller unchanged.
  if (failure.failed()) tell_launch_failure(failure);
  return status;
}

int start_command_line_or_tell(const std::string& line) {
  LaunchFailure failure;
  const int status = start_command_line(line, &failure);
  if (failure.failed()) tell_launch_failure(failure);
  return status;
}
