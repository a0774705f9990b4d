// The colour swatches of every Velmo dialog that has one (object attributes through a quick button, point light, spotlight, light polygon, ambient light, background, pattern, 3D texture) on PseudoColor (8-bit) and TrueColor (16 and 24-bit) servers, read back from the screen: they follow every colour scale, with no "keinefarbzelle" box where colours need no writable cell; on a full PseudoColor map the box comes once per opening, in front of its dialog.
#include "tests/support/screen_text.h"

#include <X11/IntrinsicP.h>
#include <Xm/Scale.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/boxes.h"
#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/dialogs/register.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "tests/support/widgets.h"

namespace {

using namespace velmo::test;

// ---------------------------------------------------------------------------
// The child's part: Velmo's own start-up and a user's clicks; one report
// line "key numbers..." per finding.

void settle() { velmo::test::settle(context); }

void line(const std::string& key, const std::vector<int>& values) {
  std::ostringstream s;
  s << key;
  for (int v : values) s << ' ' << v;
  std::puts(s.str().c_str());
}

// A scale moved as a drag ends: the value, then the value-changed callbacks.
void move_scale(Widget scale, int value) {
  if (drag_scale(scale, value)) settle();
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

// The values the colour scales are moved to, one colour after the other:
// each differs from every dialog's start colours (white, black, the
// defaults of the records), and the second differs from the first.
constexpr int kScaleValues[2][3] = {{75, 50, 100}, {25, 100, 50}};

// Moves the dialog's colour scales prefix1.. one after the other (three per
// colour) and reports the swatch after each move: "<name>_after_<n>" with
// n counting the scales from 1.
void report_scales(const std::string& name, Widget dialog, const char* prefix, int colours, const char* area_name) {
  Widget area = find_widget(dialog, area_name);
  for (int n = 0; n < 3 * colours; ++n) {
    move_scale(find_widget(dialog, prefix + std::to_string(n + 1)), kScaleValues[n / 3][n % 3]);
    line(name + "_after_" + std::to_string(n + 1), swatch_rgb(area));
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

// Opens a dialog as a user does (a menu entry or a quick button, then
// "neu" in the selection dialog where the entry opens one) and waits until
// it is on the screen.
Widget open_dialog(const char* opener, Widget* handle, const char* selection_button) {
  press_button(find_widget(WTop, opener));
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

// One dialog with a swatch: how it is opened, its shell, its colour scales
// (prefix1..3, and 4..6 for a second colour) and the swatch's drawing area.
struct Family {
  const char* key;
  const char* opener;
  const char* selection_button;  // null: the opener opens the dialog itself
  Widget* handle;
  const char* scales;
  int colours;
  const char* area;
};

// A quick button opens the attribute dialog of a new object straight away.
const Family kFamilies[] = {
    {"object", "*qbox.qkugel", nullptr, &WObjDialog, "regler", 1, "objdrawcol"},
    {"light", "*licht.lichtquelle", "neu", &WLichtDialog, "lichtr", 1, "lichtdrawcol"},
    {"spot", "*licht.lichtstrahler", "neu", &WStrahlerDialog, "strahlerr", 1, "strahlerdrawcol"},
    {"polygon", "*licht.lichtpolygon", "neu", &WLichtPolygonDialog, "lichtpolygonr", 1, "lichtpolygondrawcol"},
    {"ambient", "*licht.ambient", nullptr, &WAmbDialog, "ambr", 1, "ambdrawcol"},
    {"background", "*licht.background", nullptr, &WBackgDialog, "backgr", 1, "backgdrawcol"},
    {"pattern", "*licht.muster", "neu", &WMusterDialog, "musterr", 2, "musterdrawcol"},
    {"text3d", "*licht.texture3d", "neu", &WText3dDialog, "text3dr", 2, "text3ddrawcol"},
};

// When another client fills the default colour map: not at all, after Velmo's start-up, or
// before it; before it either every cell, or all but enough for the view's cube of 125 cells
// and a few more (too few for the widgets besides).
enum class Fill { none, after_start, before_start, before_start_but_the_cube };

// Another client that takes every cell left in the default colour map but leave; its cells
// stay taken while the returned connection is open. Reports "cells_taken N".
Display* fill_default_map(int leave = 0) {
  Display* filler = XOpenDisplay(nullptr);
  if (!filler) return nullptr;
  const Colormap cmap = DefaultColormap(filler, DefaultScreen(filler));
  unsigned long pixels[256];
  int taken = 0;
  while (taken < 256 && XAllocColorCells(filler, cmap, False, nullptr, 0, &pixels[taken], 1)) ++taken;
  const int back = std::min(leave, taken);
  if (back > 0) XFreeColors(filler, cmap, pixels + taken - back, back, 0);
  taken -= back;
  XSync(filler, False);
  line("cells_taken", {taken});
  return filler;
}

// The rows of the 3D view's column 250 that the screen shows green (the frame squares' lines).
std::vector<int> view_green_rows() {
  redraw(1);
  settle();
  std::optional<RgbImage> shot = screenshot(pDisplay, XtWindow(WGdrawarea));
  std::vector<int> rows;
  if (!shot || shot->width <= 250) return rows;
  for (int y = 0; y < shot->height; ++y) {
    const RgbImage::Pixel p = shot->at(250, y);
    if (p.g > 128 && p.r < 100 && p.b < 100) rows.push_back(y);
  }
  return rows;
}

// Whether the server has colour map cmap installed.
int installed(Colormap cmap) {
  int n = 0;
  Colormap* maps = XListInstalledColormaps(pDisplay, DefaultRootWindow(pDisplay), &n);
  int found = 0;
  for (int i = 0; i < n; ++i) found |= maps[i] == cmap;
  if (maps) XFree(maps);
  return found;
}

int swatches(Fill fill) {
  Display* filler = nullptr;
  if (fill == Fill::before_start || fill == Fill::before_start_but_the_cube) {
    filler = fill_default_map(fill == Fill::before_start ? 0 : 130);
    if (!filler) return 4;
  }
  velmo_register_dialogs();
  static char arg0[] = "Velmo";
  char* argv[] = {arg0, nullptr};
  int argc = 1;
  if (velmo_startup(argc, argv) != 0) return 2;
  if (!process_until(context, [] { return viewable(WTop); })) return 3;
  settle();
  line("tolerance", {tolerance()});
  Colormap cmap = 0;
  XtVaGetValues(WTop, XmNcolormap, &cmap, nullptr);
  line("own_map", {cmap != DefaultColormap(pDisplay, DefaultScreen(pDisplay)) ? 1 : 0});
  line("installed", {installed(cmap)});
  line("view_green_rows", view_green_rows());

  if (fill == Fill::after_start) {
    filler = fill_default_map();
    if (!filler) return 4;
  }

  for (const Family& f : kFamilies) {
    const std::string key = f.key;
    Widget dialog = open_dialog(f.opener, f.handle, f.selection_button);
    line(key + "_open", {viewable(dialog) ? 1 : 0});
    if (!viewable(dialog)) continue;
    line(key + "_boxes", {no_cell_boxes()});
    line(key + "_front", {box_in_front_of(dialog)});
    report_scales(key, dialog, f.scales, f.colours, f.area);
    line(key + "_boxes_after_scales", {no_cell_boxes()});
    press_button(find_widget(dialog, "cancel"));
    settle();
    if (f.selection_button && viewable(WAusDialog)) press_button(find_widget(WAusDialog, "cancel"));
    hide_no_cell_boxes();
  }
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

// trunc(component × 65535), top byte, of the scale values as fractions:
// 0.75 → 191, 0.5 → 127, 1.0 → 255, 0.25 → 63.
int expected(int percent) { return int(percent / 100.0 * 65535) >> 8; }

// After each move the channels moved so far for the colour being edited
// show the values set (a two-colour swatch shows the colour changed last).
void expect_swatch_follows(const std::map<std::string, std::vector<int>>& r, const Family& f) {
  ASSERT_EQ(r.count("tolerance"), 1u);
  const int tol = r.at("tolerance")[0];
  for (int n = 0; n < 3 * f.colours; ++n) {
    const std::string key = std::string(f.key) + "_after_" + std::to_string(n + 1);
    ASSERT_EQ(r.count(key), 1u) << key;
    const std::vector<int>& got = r.at(key);
    ASSERT_EQ(got.size(), 3u);
    for (int c = 0; c <= n % 3; ++c)
      EXPECT_NEAR(got[c], expected(kScaleValues[n / 3][c]), tol) << key << " channel " << "rgb"[c];
  }
}

void PrintTo(const Family& f, std::ostream* os) { *os << f.key; }

int found(const std::map<std::string, std::vector<int>>& r, const std::string& key) {
  auto it = r.find(key);
  return it == r.end() || it->second.empty() ? -2 : it->second[0];
}

class SwatchOnVisual : public ::testing::TestWithParam<int> {};

TEST_P(SwatchOnVisual, EverySwatchFollowsItsScalesWithoutNoCellBox) {
  const int depth = GetParam();
  RunResult run = run_on_server(depth, [] { return swatches(Fill::none); });
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto r = parse(run.out);
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.key);
    const std::string d = f.key;
    ASSERT_EQ(found(r, d + "_open"), 1) << "the dialog did not open\n" << run.out;
    expect_swatch_follows(r, f);
    EXPECT_EQ(found(r, d + "_boxes"), 0) << "no \"keinefarbzelle\" box on opening";
    EXPECT_EQ(found(r, d + "_boxes_after_scales"), 0) << "no \"keinefarbzelle\" box from the scales";
  }
  EXPECT_EQ(found(r, "own_map"), 0) << "the default colour map has room";
}

// Rows 6.1, 128, 372 and 493.9 of the view's column 250 hold the frame squares' lines (hand
// computed for the fixed view, see the start-up test), and the middle is empty.
void expect_frame_squares(const std::map<std::string, std::vector<int>>& r) {
  ASSERT_EQ(r.count("view_green_rows"), 1u) << "no green on the screen in the view";
  const std::vector<int>& rows = r.at("view_green_rows");
  for (double row : {6.1, 128.0, 372.0, 493.9}) {
    bool near = false;
    for (int y : rows) near |= std::abs(y - row) <= 1.5;
    EXPECT_TRUE(near) << "no green line at row " << row;
  }
  for (int y : rows) EXPECT_TRUE(y < 150 || y > 350) << "green at row " << y;
}

// Velmo started on an 8-bit display whose default colour map another client has filled: it
// takes a map of its own for its view and widgets and says in one line that colours are
// approximate; the screen shows that map (no window manager: Velmo installs it), the view's
// frame in its green, and every swatch its colours, with no "keinefarbzelle" box.
// Also when the default map holds the view's cube but too few cells for the widgets.
TEST(SwatchOnFullPseudoColorMap, VelmoStartedOnAFullMapTakesAMapOfItsOwn) {
  for (Fill fill : {Fill::before_start, Fill::before_start_but_the_cube}) {
    SCOPED_TRACE(fill == Fill::before_start ? "every cell taken" : "room for the cube alone");
    RunResult run = run_on_server(kPseudoColorDepth, [fill] { return swatches(fill); });
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const auto r = parse(run.out);
    ASSERT_GE(found(r, "cells_taken"), 1) << run.out;
    // That line alone: no toolkit warning about colours it could not have.
    EXPECT_EQ(run.err, "Velmo: Die Farbtabelle des Bildschirms ist voll; Velmo nimmt eine eigene, die Farben "
                       "sind daher nur angenähert.\n");
    EXPECT_EQ(found(r, "own_map"), 1);
    EXPECT_EQ(found(r, "installed"), 1);
    expect_frame_squares(r);
    for (const Family& f : kFamilies) {
      SCOPED_TRACE(f.key);
      const std::string d = f.key;
      ASSERT_EQ(found(r, d + "_open"), 1) << "the dialog did not open\n" << run.out;
      expect_swatch_follows(r, f);
      EXPECT_EQ(found(r, d + "_boxes"), 0) << "the map of its own has cells for the swatches";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, SwatchOnVisual, ::testing::ValuesIn(kDisplayDepths),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "depth" + std::to_string(info.param);
                         });

TEST(SwatchOnFullPseudoColorMap, OneBoxInFrontOfEachDialogThatFoundNoCell) {
  RunResult run = run_on_server(kPseudoColorDepth, [] { return swatches(Fill::after_start); });
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const auto r = parse(run.out);
  ASSERT_EQ(r.count("cells_taken"), 1u) << run.out;
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(f.key);
    const std::string d = f.key;
    ASSERT_EQ(found(r, d + "_open"), 1) << "the dialog did not open\n" << run.out;
    EXPECT_EQ(found(r, d + "_boxes"), 1) << "one \"keinefarbzelle\" box per opening";
    EXPECT_EQ(found(r, d + "_front"), 1) << "the box lies in front of the dialog";
    // The scales still work and bring no second box.
    EXPECT_EQ(found(r, d + "_boxes_after_scales"), 1);
  }
}

}  // namespace
