// The three value prompts: fog visibility, the button bar's step width and the patch spacing.
#include <Xm/SelectioB.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "modeller/scene/expr.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"

// Width of the prompts' text field, in characters.
static constexpr short kPromptColumns = 4;

// open_prompt fills these handles and close_prompt sets them back to null, so a null handle here
// means there is no box to read or take down.
Widget WNebelDialog = nullptr;
Widget WSchrittDialog = nullptr;
Widget WPatchDialog = nullptr;

static const char* const helpnebeldialog = "Definition der Sichtweite bei Nebel.";
static const char* const helpschrittweitedialog = "Definition der Schrittweite für Buttonleiste.";
static const char* const helppatchweitedialog =
    "Kantenlaenge eines Patches fuer die Radiosityrechnung.";

// One prompt: its widget name, label, handle, the value it edits and which
// values it takes.
struct ValuePrompt {
  const char* name;
  const char* label;
  const char* help;
  // Points at the global handle rather than holding a copy, so the const table entry can still be
  // used to set and clear it.
  Widget* handle;
  // A function instead of a stored value, so each opening of the prompt shows the number in force
  // at that moment.
  float (*current)();
  bool (*store)(float);  // false: the value is refused and the old one stays
};

static float current_fog() { return DrawareaData.nebel; }
static float current_step() { return DrawareaData.step; }
static float current_patch() { return Patchweite; }
static bool store_fog(float v) {
  DrawareaData.nebel = v;
  gespeichert = 0;  // the fog is part of the scene file
  return true;
}
// Unlike the fog, a new step leaves gespeichert as it is.
static bool store_step(float v) { DrawareaData.step = v; return true; }
// The only store function here that can refuse: the verdict of set_patchweite is passed on.
static bool store_patch(float v) { return set_patchweite(v); }

static const ValuePrompt kFog = {"nebelprompt", "Sichtweite:", helpnebeldialog, &WNebelDialog,
                                 current_fog, store_fog};
static const ValuePrompt kStep = {"schrittprompt", "Schrittweite:", helpschrittweitedialog,
                                  &WSchrittDialog, current_step, store_step};
static const ValuePrompt kPatch = {"patchprompt", "Patchabstand:", helppatchweitedialog,
                                   &WPatchDialog, current_patch, store_patch};

// Returns the first line of s by joining its segments up to the first separator. Segments "1" and
// "2", a separator, then "3" give "12". A null string or a failed context gives an empty result.
std::string Nebel2String(XmString s) {
  std::string out;
  if (!s) return out;
  XmStringContext ctx;
  if (!XmStringInitContext(&ctx, s)) return out;
  char* text = nullptr;
  XmStringCharSet tag = nullptr;
  XmStringDirection dir;
  Boolean separator = False;
  while (XmStringGetNextSegment(ctx, &text, &tag, &dir, &separator)) {
    if (text) out += text;
    // Each segment's text and tag are allocated for the caller. They are freed once copied and
    // reset to null, so no later round can free the same pointer again.
    XtFree(text);
    XtFree(tag);
    text = nullptr;
    tag = nullptr;
    // Tested after the append, so the segment that carries the separator still counts.
    if (separator) break;
  }
  XmStringFreeContext(ctx);
  return out;
}

std::string XmString2String(XmString s) { return Nebel2String(s); }

static void close_prompt(const ValuePrompt& p) {
  if (*p.handle) XtUnmanageChild(*p.handle);
  *p.handle = nullptr;
}

static void prompt_ok(const ValuePrompt& p, XtPointer call) {
  auto* cbs = static_cast<XmSelectionBoxCallbackStruct*>(call);
  float v = 0;
  // An entry left as it was shown keeps the value exactly.
  Widget text = *p.handle ? XmSelectionBoxGetChild(*p.handle, XmDIALOG_TEXT) : nullptr;
  // Input that read_number rejects never reaches store, so the 0 in v is not taken for an entry.
  // The result of store is not looked at: the box closes either way. This must come before
  // close_prompt, which clears the handle the text field is found through.
  if (cbs && read_number(field_text_of(text, Nebel2String(cbs->value)).c_str(), &v)) p.store(v);
  close_prompt(p);
}

static void prompt_help(const ValuePrompt& p) { show_help_text(WTop, p.help); }

// The callbacks are registered without client data, so each names its own table entry. Only the OK
// ones need the call data, which holds the entered string.
void CBNebelOk(Widget, XtPointer, XtPointer data) { prompt_ok(kFog, data); }
void CBNebelCancel(Widget, XtPointer, XtPointer) { close_prompt(kFog); }
void CBNebelHelp(Widget, XtPointer, XtPointer) { prompt_help(kFog); }
void CBSchrittOk(Widget, XtPointer, XtPointer data) { prompt_ok(kStep, data); }
void CBSchrittCancel(Widget, XtPointer, XtPointer) { close_prompt(kStep); }
void CBSchrittHelp(Widget, XtPointer, XtPointer) { prompt_help(kStep); }
void CBPatchOk(Widget, XtPointer, XtPointer data) { prompt_ok(kPatch, data); }
void CBPatchCancel(Widget, XtPointer, XtPointer) { close_prompt(kPatch); }
void CBPatchHelp(Widget, XtPointer, XtPointer) { prompt_help(kPatch); }

// Builds and shows prompt p under parent with the current value, wired to the
// three callbacks.
static void open_prompt(const ValuePrompt& p, Widget parent, XtCallbackProc ok,
                        XtCallbackProc cancel, XtCallbackProc help) {
  Widget box = make_prompt_box(parent, p.name, shown_number(p.current()), kPromptColumns, p.label,
                               "Abbruch", "Hilfe");
  *p.handle = box;
  XtManageChild(box);
  XtAddCallback(box, XmNokCallback, ok, nullptr);
  XtAddCallback(box, XmNcancelCallback, cancel, nullptr);
  XtAddCallback(box, XmNhelpCallback, help, nullptr);
}

// Returns without waiting for an answer; the value is stored later, when the event loop runs the
// OK callback.
void nebeldialog(Widget parent) { open_prompt(kFog, parent, CBNebelOk, CBNebelCancel, CBNebelHelp); }
void schrittdialog(Widget parent) {
  open_prompt(kStep, parent, CBSchrittOk, CBSchrittCancel, CBSchrittHelp);
}
void patchdialog(Widget parent) {
  // Entry and callbacks must match: with CBNebelOk here, OK would look for the fog box and leave
  // this one open.
  open_prompt(kPatch, parent, CBPatchOk, CBPatchCancel, CBPatchHelp);
}
