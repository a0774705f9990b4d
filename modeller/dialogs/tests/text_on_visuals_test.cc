// Velmo started as its main() starts it, on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers: the menu bar, a menu entry, quick buttons, toggles, the status line, the file box's button and an information box read as text from the screen, not as bars.
#include "tests/support/screen_text.h"

#include <X11/Intrinsic.h>
#include <Xm/FileSB.h>
#include <Xm/MessageB.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <string>
#include <vector>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/register.h"
#include "modeller/ui/ui.h"
#include "tests/support/widgets.h"

namespace {

using namespace velmo::test;

// The labels read back, with their texts from the resource file.
const std::vector<std::string> kLabels = {
    "filecascade",    // "Datei": the file menu's cascade in the menu bar
    "file.open",      // "Öffnen ...": the file menu's first entry, with the menu posted
    "qybuffer",       // "Höhenfeld": a quick button
    "drawradio.s",    // "Größe": a toggle of the button bar
    "statusstring",   // "Eingabe: Neu": the status line
    "fileopen.ok",    // "Öffnen": the file box's OK button
    "helpnureinmal",  // "Es ist schon ein Hilfetext geöffnet. Bitte schließen Sie ihn zuerst."
};

void settle() {
  for (int i = 0; i < 3; ++i) {
    XSync(pDisplay, False);
    process_pending(context);
  }
}

bool viewable(Widget w) {
  XWindowAttributes at;
  return w && XtIsRealized(w) && XGetWindowAttributes(XtDisplay(w), XtWindow(w), &at) &&
         at.map_state == IsViewable;
}

void report(const char* name, Widget w) {
  if (std::optional<LabelPixels> p = read_label(w)) std::fputs(report_line(name, *p).c_str(), stdout);
}

// The shell around w (a box's dialog shell).
Widget shell_of(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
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
  return 0;
}

TEST(VelmoText, LabelsMenusButtonsAndBoxesReadOnEveryDepthAlike) {
  std::map<int, std::map<std::string, LabelPixels>> by_depth;
  for (int depth : kDisplayDepths) {
    SCOPED_TRACE("depth " + std::to_string(depth));
    RunResult r = run_on_server(depth, measure_velmo);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    by_depth[depth] = parse_report(r.out);
    for (const std::string& name : kLabels) {
      ASSERT_EQ(by_depth[depth].count(name), 1u) << name << " not on the screen\n" << r.out << r.err;
      EXPECT_TRUE(readable(by_depth[depth][name])) << name;
    }
  }
  // The same text has about as many glyph pixels on every visual (sharp
  // glyphs on PseudoColor, smoothed ones on TrueColor).
  for (const std::string& name : kLabels) {
    const int g8 = by_depth[kPseudoColorDepth][name].glyph;
    const int g24 = by_depth[kTrueColorDepth][name].glyph;
    EXPECT_GT(4 * g8, 3 * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
    EXPECT_LT(3 * g8, 4 * g24) << name << ": " << g8 << " at depth 8, " << g24 << " at 24";
  }
}

}  // namespace
