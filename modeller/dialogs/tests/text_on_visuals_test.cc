// Velmo started as its main() starts it, on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: the menu bar, a menu entry, quick buttons, toggles, the status line, the file box's button, an information box, and the labels, toggles, scale titles and buttons of the object attribute, selection and ambient light dialogs and the background dialog's text fields read as text from the screen, not as bars.
#include "tests/support/screen_text.h"

#include <X11/Intrinsic.h>
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/Text.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <string>
#include <vector>

#include "kit/boxes.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/ui/ui.h"
#include "tests/support/widgets.h"

namespace {

using namespace velmo::test;

// The labels read back and the texts they show (from the resource file and
// the dialogs' own titles): a label showing its widget's name instead, or
// nothing, fails as a bar does.
const std::vector<ScreenText> kLabels = {
    {"filecascade", "Datei"},          // the file menu's cascade in the menu bar
    {"file.open", "Öffnen ..."},       // the file menu's first entry, with the menu posted
    {"qybuffer", "Höhenfeld"},         // a quick button
    {"drawradio.s", "Größe"},          // a toggle of the button bar
    {"statusstring", "Eingabe: Neu"},  // the status line
    {"fileopen.ok", "Öffnen"},         // the file box's OK button
    // the two lines of an information box (the text read back leaves the line break out)
    {"helpnureinmal", "Es ist schon ein Hilfetext geöffnet.Bitte schließen Sie ihn zuerst."},
    {"obj.Diff", "Differenz"},         // a toggle of the object attribute dialog (a quick button opens it)
    {"obj.regler2", "Grü"},            // the title of its green scale
    {"obj.farbe", "Farbe:   ->"},      // the label before its swatch
    {"obj.cancel", "Abbrechen"},       // its cancel button
    {"aus.aender", "Ändern"},          // a button of the selection dialog
    {"aus.label", "keine Auswahl"},    // the selection dialog's heading: the record chosen
    {"amb.ambr2", "Grün"},             // the title of the ambient light dialog's green scale
    // text fields of the background dialog: a value as it opens, and one typed with umlauts
    {"backg.xh", "0.00", true},
    {"backg.scal", "Größe", true},
};

void settle() { velmo::test::settle(context); }

// One report line of the label's pixels on standard output, and its text as
// "text NAME=TEXT" (line breaks as "\\n") on standard error.
void report(const char* name, Widget w) {
  if (std::optional<LabelPixels> p = read_label(w)) std::fputs(report_line(name, *p).c_str(), stdout);
  report_text(name, string_resource(w, XmNlabelString));
}

// The same for a text field: its text area and its text.
void report_field(const char* name, Widget w) {
  if (std::optional<LabelPixels> p = read_text(w)) std::fputs(report_line(name, *p).c_str(), stdout);
  char* text = w ? XmTextGetString(w) : nullptr;
  report_text(name, text ? text : "");
  XtFree(text);
}

// The title label of a scale.
Widget scale_title(Widget scale) { return scale ? find_widget(scale, "Title") : nullptr; }

// The first child of a manager (the label that opens a row).
Widget first_child(Widget parent) {
  if (!parent || !XtIsComposite(parent)) return nullptr;
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(parent, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  return n ? children[0] : nullptr;
}

// The child's part: Velmo's own start-up, then one report line per label.
// Boxes are read one at a time and closed again, so that none covers the
// next label read.
int measure_velmo() {
  velmo_register_dialogs();
  static char arg0[] = "Velmo";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  if (velmo_startup(argc, argv) != 0) return 2;
  if (!process_until(context, [] { return viewable(WTop); })) return 3;
  settle();
  report("filecascade", find_widget(WTop, "filecascade"));
  report("qybuffer", find_widget(WTop, "*qbox.qybuffer"));
  report("drawradio.s", find_widget(WTop, "*drawradio.s"));
  report("statusstring", find_widget(WTop, "statusstring"));

  Widget box = infobox("helpnureinmal");
  process_until(context, [&] { return viewable(shell_of(box)); });
  settle();
  report("helpnureinmal", XmMessageBoxGetChild(box, XmDIALOG_MESSAGE_LABEL));
  XtUnmanageChild(box);

  press_button(find_widget(WTop, "*file.open"));
  Widget files = find_widget(WTop, "fileopen");
  process_until(context, [&] { return viewable(shell_of(files)); });
  settle();
  if (files) report("fileopen.ok", XmFileSelectionBoxGetChild(files, XmDIALOG_OK_BUTTON));
  if (files) XtUnmanageChild(files);
  settle();

  // The file menu posted as a click on its cascade posts it.
  Widget cascade = find_widget(WTop, "filecascade");
  Widget entry = find_widget(WTop, "*file.open");
  queue_button_press(pDisplay, XtWindow(cascade), 5, 5, 1, 0, true);
  process_until(context, [&] { return viewable(entry); });
  settle();
  report("file.open", entry);
  XtUnmanageChild(XtParent(entry));
  settle();

  // The object attribute dialog, opened by a quick button.
  press_button(find_widget(WTop, "*qbox.qkugel"));
  process_until(context, [] { return viewable(WObjDialog); });
  settle();
  if (WObjDialog) {
    report("obj.Diff", find_widget(WObjDialog, "*Diff"));
    report("obj.regler2", scale_title(find_widget(WObjDialog, "*regler2")));
    report("obj.farbe", first_child(find_widget(WObjDialog, "*objdrowf")));
    report("obj.cancel", find_widget(WObjDialog, "*cancel"));
    press_button(find_widget(WObjDialog, "*cancel"));
    settle();
  }

  // The light menu's selection dialog, then the ambient light dialog.
  press_button(find_widget(WTop, "*licht.lichtquelle"));
  process_until(context, [] { return viewable(WAusDialog); });
  settle();
  if (WAusDialog) {
    report("aus.aender", find_widget(WAusDialog, "*aender"));
    report("aus.label", WLabel);
    press_button(find_widget(WAusDialog, "*cancel"));
    settle();
  }
  press_button(find_widget(WTop, "*licht.ambient"));
  process_until(context, [] { return viewable(WAmbDialog); });
  settle();
  if (WAmbDialog) {
    report("amb.ambr2", scale_title(find_widget(WAmbDialog, "*ambr2")));
    press_button(find_widget(WAmbDialog, "*cancel"));
    settle();
  }

  // The background dialog's text fields, one of them typed into.
  press_button(find_widget(WTop, "*licht.background"));
  process_until(context, [] { return viewable(WBackgDialog); });
  settle();
  if (WBackgDialog) {
    XmTextSetString(WMScalH, const_cast<char*>("Größe"));
    settle();
    report_field("backg.xh", WVerschXH);
    report_field("backg.scal", WMScalH);
  }
  return 0;
}

TEST(VelmoText, LabelsMenusButtonsAndBoxesReadOnEveryDepthAlike) {
  expect_texts_read_alike(kLabels, measure_velmo);
}

}  // namespace
