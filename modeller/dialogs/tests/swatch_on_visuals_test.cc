// The colour swatches of Velmo's light and background dialogs on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers, read back from the screen: they follow every scale, with no "keinefarbzelle" box where colours need no writable cell; on a full PseudoColor map the box comes once, in front of its dialog.
#include "tests/support/screen_text.h"

#include <X11/IntrinsicP.h>
#include <Xm/Scale.h>
#include <Xm/Xm.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "modeller/boxes/boxes.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/ui/ui.h"
#include "tests/support/widgets.h"

namespace {

using namespace velmo::test;

// ---------------------------------------------------------------------------
// The child's part: Velmo's own start-up and a user's clicks; one report
// line "key numbers..." per finding.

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

Widget shell_of(Widget w) {
  while (w && !XtIsShell(w)) w = XtParent(w);
  return w;
}

void line(const std::string& key, const std::vector<int>& values) {
  std::ostringstream s;
  s << key;
  for (int v : values) s << ' ' << v;
  std::puts(s.str().c_str());
}

// A scale moved as a drag ends: the value, then the value-changed callbacks.
void move_scale(Widget scale, int value) {
  if (!scale) return;
  XmScaleSetValue(scale, value);
  XmScaleCallbackStruct cbs{};
  cbs.reason = XmCR_VALUE_CHANGED;
  cbs.value = value;
  XtCallCallbacks(scale, XmNvalueChangedCallback, &cbs);
  settle();
}

// What the swatch shows at (3, 3) of its drawing area.
std::vector<int> swatch_rgb(Widget area) {
  std::optional<RgbImage> shot = area ? screenshot(XtDisplay(area), XtWindow(area)) : std::nullopt;
  if (!shot || shot->width < 4 || shot->height < 4) return {-1, -1, -1};
  const RgbImage::Pixel p = shot->at(3, 3);
  return {p.r, p.g, p.b};
}

// How far a channel read from the screen may lie from the top byte of the
// 16-bit value asked for: one step of the visual's narrowest channel.
int tolerance() {
  Visual* v = DefaultVisual(pDisplay, DefaultScreen(pDisplay));
  if (v->c_class != TrueColor && v->c_class != DirectColor) return 256 >> v->bits_per_rgb;
  int narrowest = 16;
  for (unsigned long mask : {v->red_mask, v->green_mask, v->blue_mask}) {
    int bits = 0;
    for (; mask; mask >>= 1) bits += mask & 1;
    narrowest = std::min(narrowest, bits);
  }
  return 255 / ((1 << narrowest) - 1) + 1;
}

// Moves the dialog's R, G and B scales to 75, 50 and 100 one after the
// other (each differs from every dialog's start colour) and reports the
// swatch after each move.
void report_scales(const std::string& name, Widget dialog, const char* prefix, const char* area_name) {
  Widget area = find_widget(dialog, area_name);
  const int values[3] = {75, 50, 100};
  for (int i = 0; i < 3; ++i) {
    move_scale(find_widget(dialog, prefix + std::to_string(i + 1)), values[i]);
    line(name + "_after_" + "rgb"[i], swatch_rgb(area));
  }
}

int no_cell_boxes() { return shown_boxes(WTop, "keinefarbzelle"); }

// 1 when the box's shell lies above the dialog's shell among the root's
// children (XQueryTree lists them bottom to top), 0 when below, -1 when
// either is missing.
int box_in_front_of(Widget dialog) {
  Widget box = nullptr;
  Widget dialog_shell = shell_of(dialog);
  // The newest shown box: boxes are popup children of the shell, in order.
  for (Cardinal i = 0; i < WTop->core.num_popups; ++i) {
    Widget shell = WTop->core.popup_list[i];
    Widget b = find_widget(shell, "keinefarbzelle");
    if (b && viewable(shell)) box = shell;
  }
  if (!box || !dialog_shell) return -1;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &children, &n)) return -1;
  int box_at = -1, dialog_at = -1;
  for (unsigned i = 0; i < n; ++i) {
    if (children[i] == XtWindow(box)) box_at = static_cast<int>(i);
    if (children[i] == XtWindow(dialog_shell)) dialog_at = static_cast<int>(i);
  }
  if (children) XFree(children);
  if (box_at < 0 || dialog_at < 0) return -1;
  return box_at > dialog_at ? 1 : 0;
}

void hide_no_cell_boxes() {
  for (Cardinal i = 0; i < WTop->core.num_popups; ++i)
    if (Widget b = find_widget(WTop->core.popup_list[i], "keinefarbzelle")) XtUnmanageChild(b);
  settle();
}

// Opens a dialog as the menus do and waits until it is on the screen.
Widget open_dialog(const char* menu_entry, Widget* handle, const char* selection_button = nullptr) {
  press_button(find_widget(WTop, menu_entry));
  settle();
  if (selection_button) {
    process_until(context, [] { return viewable(WAusDialog); });
    press_button(find_widget(WAusDialog, selection_button));
    settle();
  }
  process_until(context, [&] { return viewable(*handle); });
  settle();
  return *handle;
}

int swatches(bool fill_the_map) {
  velmo_register_dialogs();
  static char arg0[] = "Velmo";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  if (velmo_startup(argc, argv) != 0) return 2;
  if (!process_until(context, [] { return viewable(WTop); })) return 3;
  settle();
  line("tolerance", {tolerance()});

  Display* filler = nullptr;
  if (fill_the_map) {
    // Another client takes every cell that is left.
    filler = XOpenDisplay(nullptr);
    if (!filler) return 4;
    unsigned long pixel = 0;
    int taken = 0;
    while (XAllocColorCells(filler, DefaultColormap(filler, DefaultScreen(filler)), False, nullptr, 0, &pixel, 1))
      ++taken;
    XSync(filler, False);
    line("cells_taken", {taken});
  }

  // The point light: the light menu's selection list, "neu".
  Widget light = open_dialog("*licht.lichtquelle", &WLichtDialog, "neu");
  line("light_boxes", {no_cell_boxes()});
  line("light_front", {box_in_front_of(light)});
  report_scales("light", light, "lichtr", "lichtdrawcol");
  line("light_boxes_after_scales", {no_cell_boxes()});
  press_button(find_widget(light, "cancel"));
  press_button(find_widget(WAusDialog, "cancel"));
  hide_no_cell_boxes();

  // The background: straight from the light menu.
  Widget background = open_dialog("*licht.background", &WBackgDialog);
  line("background_boxes", {no_cell_boxes()});
  line("background_front", {box_in_front_of(background)});
  report_scales("background", background, "backgr", "backgdrawcol");
  press_button(find_widget(background, "cancel"));
  hide_no_cell_boxes();

  // The pattern: the pattern selection list, "neu".
  Widget pattern = open_dialog("*licht.muster", &WMusterDialog, "neu");
  line("pattern_boxes", {no_cell_boxes()});
  line("pattern_front", {box_in_front_of(pattern)});
  report_scales("pattern", pattern, "musterr", "musterdrawcol");
  press_button(find_widget(pattern, "cancel"));
  press_button(find_widget(WAusDialog, "cancel"));
  settle();
  if (filler) XCloseDisplay(filler);
  return 0;
}

// ---------------------------------------------------------------------------
// The parent's part.

std::map<std::string, std::vector<int>> parse(const std::string& out) {
  std::map<std::string, std::vector<int>> m;
  std::istringstream in(out);
  std::string l;
  while (std::getline(in, l)) {
    std::istringstream words(l);
    std::string key;
    words >> key;
    int v = 0;
    while (words >> v) m[key].push_back(v);
  }
  return m;
}

// trunc(component × 65535) of 0.75, 0.5 and 1.0, top byte: 191, 127, 255.
constexpr int kExpected[3] = {49151 >> 8, 32767 >> 8, 65535 >> 8};

void expect_swatch_follows(const std::map<std::string, std::vector<int>>& r, const std::string& dialog) {
  ASSERT_EQ(r.count("tolerance"), 1u);
  const int tol = r.at("tolerance")[0];
  for (int step = 0; step < 3; ++step) {
    const std::string key = dialog + "_after_" + "rgb"[step];
    ASSERT_EQ(r.count(key), 1u) << key;
    const std::vector<int>& got = r.at(key);
    ASSERT_EQ(got.size(), 3u);
    // The channels moved so far show the colour set.
    for (int c = 0; c <= step; ++c)
      EXPECT_NEAR(got[c], kExpected[c], tol) << key << " channel " << "rgb"[c];
  }
}

class SwatchOnVisual : public ::testing::TestWithParam<int> {};

TEST_P(SwatchOnVisual, SwatchesFollowTheScalesWithoutNoCellBox) {
  const int depth = GetParam();
  RunResult run = run_on_server(depth, [] { return swatches(false); });
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto r = parse(run.out);
  for (const char* dialog : {"light", "background", "pattern"}) {
    SCOPED_TRACE(dialog);
    expect_swatch_follows(r, dialog);
    ASSERT_EQ(r.count(std::string(dialog) + "_boxes"), 1u) << run.out;
    EXPECT_EQ(r.at(std::string(dialog) + "_boxes")[0], 0) << "no \"keinefarbzelle\" box";
  }
  EXPECT_EQ(r.at("light_boxes_after_scales")[0], 0);
}

INSTANTIATE_TEST_SUITE_P(Depths, SwatchOnVisual, ::testing::ValuesIn(kDisplayDepths),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "depth" + std::to_string(info.param);
                         });

TEST(SwatchOnFullPseudoColorMap, OneBoxInFrontOfEachDialogThatFoundNoCell) {
  RunResult run = run_on_server(kPseudoColorDepth, [] { return swatches(true); });
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto r = parse(run.out);
  ASSERT_EQ(r.count("cells_taken"), 1u) << run.out;
  for (const char* dialog : {"light", "background", "pattern"}) {
    SCOPED_TRACE(dialog);
    const std::string d = dialog;
    ASSERT_EQ(r.count(d + "_boxes"), 1u) << run.out;
    EXPECT_EQ(r.at(d + "_boxes")[0], 1) << "one \"keinefarbzelle\" box per opening";
    EXPECT_EQ(r.at(d + "_front")[0], 1) << "the box lies in front of the dialog";
  }
  // The scales still work; no second box.
  EXPECT_EQ(r.at("light_boxes_after_scales")[0], 1);
}

}  // namespace
