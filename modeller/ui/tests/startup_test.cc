// Start-up of the modeller in-process: widget tree, start values, root network, first picture, umlaut rendering.
#include "modeller/ui/tests/velmo_fixture.h"
#include <X11/Xft/Xft.h>
#include <Xm/RowColumn.h>
#include <Xm/ToggleB.h>

#include <cmath>
#include <cstring>

#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/view.h"
#include "platform/view3d/structures.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

// Checks the modeller as it stands after start-up: its widgets and labels, the start values, the
// elements of the root structure and the picture on the screen. Widgets are looked up by name
// below the shell, structure elements by position, and the two drawing tests compare screenshot
// pixels with measures obtained independently of the modeller. Each StartupTest passes through
// VelmoTest::SetUp, which sets the scene, the drawing data and the mode again, so the values seen
// here are also the ones SetUp restores. The version table needs no started program and is a plain
// TEST.
VELMO_UI_TEST_ENVIRONMENT();

using namespace velmo_ui_test;

namespace {

class StartupTest : public VelmoTest {};

TEST_F(StartupTest, StatusLineTogglesAndStartValues) {
  EXPECT_EQ(label_of(SWStatuslabel), "Eingabe: Neu");
  EXPECT_EQ(statusstr, "Eingabe: Neu");
  EXPECT_EQ(operation, 1);
  EXPECT_EQ(gespeichert, 1);
  EXPECT_EQ(datei_name, "scene.cad");
  // Only the "x" toggle is set.
  for (const char* name : {"x", "y", "z", "xw", "yw", "zw", "s"}) {
    Widget t = widget(std::string("drawradio.") + name);
    ASSERT_NE(t, nullptr) << name;
    // The comparison on the right is the expected state: true for "x", false for the six others.
    EXPECT_EQ(XmToggleButtonGetState(t), std::strcmp(name, "x") == 0) << name;
  }
  float scale, step, fog;
  vector angles, translation, fixed;
  int axis;
  // Fills all seven values through pointers. They match the arguments that SetUp passes to
  // DrawareaData_init.
  DrawareaData_get(&scale, &angles, &translation, &fixed, &axis, &step, &fog);
  EXPECT_EQ(scale, 1.0f);
  EXPECT_EQ(axis, 100);
  EXPECT_FLOAT_EQ(step, 0.1f);
  EXPECT_EQ(fog, -1.0f);
  EXPECT_EQ(angles.x, 0.0f);
  EXPECT_EQ(translation.z, 0.0f);
}

TEST_F(StartupTest, StatusLineBreaksAtLineEnds) {
  statuszeile("Pick-Ergebnis:\n1.0000;2.0000;3.0000");
  XmString s = nullptr;
  // Motif hands out a copy of a label's compound string, which the caller has to free.
  XtVaGetValues(SWStatuslabel, XmNlabelString, &s, nullptr);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(XmStringLineCount(s), 2);
  XmStringFree(s);
  // An empty text must clear the label rather than leave the two lines standing.
  statuszeile("");
  EXPECT_EQ(label_of(SWStatuslabel), "");
}

// Children names of a composite, in creation order.
std::vector<std::string> child_names(Widget w) {
  // Xt returns a pointer to the widget's own child list. It must not be freed, so the names are
  // copied out.
  WidgetList children = nullptr;
  Cardinal n = 0;
  XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &n, nullptr);
  std::vector<std::string> out;
  // Unmanaged children are left out, so the lists below hold just what takes part in the layout.
  for (Cardinal i = 0; i < n; ++i)
    if (XtIsManaged(children[i])) out.push_back(XtName(children[i]));
  return out;
}

TEST_F(StartupTest, WidgetTreeHasTheNamedWidgetsInOrder) {
  Widget menubar = widget("rowcol.menubar");
  ASSERT_NE(menubar, nullptr);
  EXPECT_EQ(child_names(menubar),
            (std::vector<std::string>{"filecascade", "editcascade", "objcascade", "lichtcascade",
                                      "optioncascade", "helpcascade"}));
  Widget help = nullptr;
  // Motif places the cascade named by this resource at the far end of the menu bar, apart from the
  // others.
  XtVaGetValues(menubar, XmNmenuHelpWidget, &help, nullptr);
  EXPECT_EQ(help, widget("helpcascade"));

  struct Menu {
    const char* pulldown;
    std::vector<std::string> entries;
  };
  // Whole lists are compared, so an added, missing or moved entry fails; a new menu entry needs
  // its name here at the right place.
  const Menu menus[] = {
      {"file", {"open", "save", "save_as", "save_ray", "save_star", "showscene", "exit"}},
      {"edit", {"neu", "loeschen", "aender", "transform", "anhae", "root_edit"}},
      {"obj",
       {"kugel", "polygon", "block", "elipsoid", "torus", "zylinder", "ybuffer", "bezier", "nurbs"}},
      {"licht",
       {"lichtquelle", "lichtstrahler", "lichtpolygon", "ambient", "background", "nebel", "texture",
        "texture3d", "muster", "wave", "cover"}},
      {"option", {"kamera", "animation", "fuellen", "schrittweite", "patchabs"}},
      {"helpfiles",
       {"version_velmo", "version_pex", "allgemein", "dokumentation", "raytracing", "html"}},
  };
  for (const Menu& m : menus) {
    Widget pd = widget(m.pulldown);
    ASSERT_NE(pd, nullptr) << m.pulldown;
    EXPECT_EQ(child_names(pd), m.entries) << m.pulldown;
  }
  EXPECT_EQ(child_names(widget("qbox")),
            (std::vector<std::string>{"qload", "qsave", "qray", "qkugel", "qpolygon", "qblock",
                                      "qelipsoid", "qtorus", "qzylinder", "qybuffer", "qbezier",
                                      "qnurbs"}));
  EXPECT_EQ(child_names(widget("wrrow")),
            (std::vector<std::string>{"drawradio", "[ + ]", "[ - ]", "pick"}));
  for (const char* path : {"rowcol.quickframe.qbox", "rowcol.wsframe.scrolwin", "rowcol.wrframe.wrrow",
                           "rowcol.statusframe.statusstring"})
    EXPECT_NE(widget(path), nullptr) << path;
  // XtVaGetValues writes as many bytes as the resource has, so these must be Dimension and not
  // int.
  Dimension w = 0, h = 0;
  XtVaGetValues(WGdrawarea, XmNwidth, &w, XmNheight, &h, nullptr);
  // The 500 pixels are also the basis of the row numbers worked out in
  // FirstPictureShowsTheTwoFrameSquares.
  EXPECT_EQ(w, 500);
  EXPECT_EQ(h, 500);
  EXPECT_STREQ(XtName(WGdrawarea), "drawwin");
}

TEST_F(StartupTest, LabelsComeFromTheResourceFile) {
  // Without the resource file each label would show its widget name.
  EXPECT_EQ(label_of(widget("filecascade")), "Datei");
  EXPECT_EQ(label_of(widget("file.open")), "Öffnen ...");
  EXPECT_EQ(label_of(widget("file.save")), "Speichern");
  EXPECT_EQ(label_of(widget("qbox.qload")), "Laden");
}

TEST(VersionGate, AcceptsCompleteOrStructureModeOnly) {
  struct Case {
    int major, minor;
    // Version 5.0 passes with subset 0 alone. Version 5.1 also passes when the bit of value 4 is
    // set, so 5 (4 + 1) is accepted and 2 is not. 0x10000 has 0 in its low 16 bits and counts as
    // complete.
    unsigned long subset;
    bool accepted;
  } cases[] = {
      {5, 0, 0, true},        {5, 0, 4, false},   {5, 0, 1, false},
      {5, 1, 0, true},        {5, 1, 4, true},    {5, 1, 5, true},   {5, 1, 2, false},
      {5, 1, 0x10000, true},  // only the low 16 bits count
      {5, 2, 0, false},       {4, 1, 0, false},   {6, 0, 0, false},
  };
  for (const Case& c : cases) {
    view3d::ExtensionInfo v;
    v.major_version = c.major;
    v.minor_version = c.minor;
    v.subset = c.subset;
    EXPECT_EQ(view_version_accepted(v), c.accepted)
        << c.major << "." << c.minor << " subset " << c.subset;
  }
}

TEST_F(StartupTest, RootNetworkHasSeventeenElementsInOrder) {
  view3d::Structures& s = structure_store();
  ASSERT_EQ(s.size(root_struct), 17);
  // Gives -1 when the position holds no element or one of another kind, which cannot be confused
  // with the expected labels 1 and 2.
  auto label_at = [&](unsigned long st, long pos) -> long {
    const view3d::Element* e = s.at(st, pos);
    const auto* l = e ? std::get_if<view3d::Label>(e) : nullptr;
    return l ? l->value : -1;
  };
  EXPECT_EQ(label_at(root_struct, 8), 1);
  EXPECT_EQ(label_at(root_struct, 11), 2);
  const auto* sq1 = std::get_if<view3d::Polyline>(s.at(root_struct, 6));
  const auto* sq2 = std::get_if<view3d::Polyline>(s.at(root_struct, 7));
  ASSERT_NE(sq1, nullptr);
  ASSERT_NE(sq2, nullptr);
  // A closed square drawn as one polyline takes five points for its four edges.
  EXPECT_EQ(sq1->points.size(), 5u);
  EXPECT_EQ(sq1->points[0].y, -1);
  EXPECT_EQ(sq2->points[0].y, 1);
  const auto* ex = std::get_if<view3d::ExecuteStructure>(s.at(root_struct, 10));
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->structure, kamera_struct);
  const unsigned long executed[3] = {light_struct, strahler_struct, lichtpoly_struct};
  // Checks positions 13, 14 and 15 in the order of the array, directly behind the transform at 12.
  // FuellenSwitchesShadingOnAndOff expects its style element at 13, so a change to the front of
  // the network touches both tests.
  for (int i = 0; i < 3; ++i) {
    const auto* e = std::get_if<view3d::ExecuteStructure>(s.at(root_struct, 13 + i));
    ASSERT_NE(e, nullptr) << 13 + i;
    EXPECT_EQ(e->structure, executed[i]);
  }
  EXPECT_NE(std::get_if<view3d::LocalTransform>(s.at(root_struct, 12)), nullptr);
  EXPECT_NE(std::get_if<view3d::LineWidth>(s.at(root_struct, 16)), nullptr);
  EXPECT_NE(std::get_if<view3d::LineType>(s.at(root_struct, 17)), nullptr);
}

// Rows of the drawing area that hold green pixels in column x.
std::vector<int> green_rows(const velmo::test::RgbImage& img, int x) {
  std::vector<int> rows;
  for (int y = 0; y < img.height; ++y) {
    auto p = img.at(x, y);
    // Red and blue have to be low as well, otherwise white or light grey would count as green.
    if (p.g > 128 && p.r < 100 && p.b < 100) rows.push_back(y);
  }
  return rows;
}

bool near_any(const std::vector<int>& rows, double row, double tol) {
  for (int r : rows)
    if (std::fabs(r - row) <= tol) return true;
  return false;
}

TEST_F(StartupTest, FirstPictureShowsTheTwoFrameSquares) {
  // The picture is requested first and pending events are handled next, so that the screenshot
  // shows the finished drawing.
  redraw(1);
  pump();
  auto img = velmo::test::screenshot(pDisplay, XtWindow(WGdrawarea));
  ASSERT_TRUE(img.has_value());
  // The expected rows hold for a picture of 500 pixels; at any other size they would be wrong.
  ASSERT_EQ(img->width, 500);
  // Hand computation of the fixed view: the window +-1.025 fills the 500
  // pixels; a point on the view plane (z = 0) at y = +-1 lands at
  // v = (1.025 -+ 1) / 2.05 * 500 = 6.1 and 493.9 pixels from the top; the
  // back edges (z = 1) are projected towards (0, 0, -1) and shrink by
  // 1 / (1 + z) = 0.5: y = +-0.5 gives rows 128.0 and 372.0.
  const std::vector<int> rows = green_rows(*img, 250);
  ASSERT_FALSE(rows.empty());
  EXPECT_TRUE(near_any(rows, 6.1, 1.5));
  EXPECT_TRUE(near_any(rows, 493.9, 1.5));
  EXPECT_TRUE(near_any(rows, 128.0, 1.5));
  EXPECT_TRUE(near_any(rows, 372.0, 1.5));
  // Nothing green in between (the middle of the picture is empty).
  EXPECT_FALSE(near_any(rows, 250, 100));
}

// Leftmost and rightmost dark (text) columns of a widget's picture.
std::pair<int, int> ink_extent(const velmo::test::RgbImage& img) {
  // The start values are crossed on purpose: a picture without dark pixels returns left > right,
  // which the caller's ASSERT_LT catches.
  int left = img.width, right = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      auto p = img.at(x, y);
      // The sum is low for dark pixels alone, so pale smoothed edges of the letters are not
      // counted. The tolerance of 3 pixels in the caller leaves room for that.
      if (p.r + p.g + p.b < 150) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  return {left, right};
}

TEST_F(StartupTest, UmlautLabelIsDrawnAsOneGlyph) {
  Widget cascade = widget("lichtcascade");
  ASSERT_NE(cascade, nullptr);
  // The width is compared with that of the same string further down, so a different label would
  // make the measurement meaningless.
  ASSERT_EQ(label_of(cascade), "Licht und Oberflächen");
  pump();
  auto img = velmo::test::screenshot(pDisplay, XtWindow(cascade));
  ASSERT_TRUE(img.has_value());
  auto [left, right] = ink_extent(*img);
  ASSERT_LT(left, right);
  // Both end columns belong to the text: columns 10 to 12 are 3 pixels wide.
  const int ink = right - left + 1;

  // The independent measure: Xft's own extents of the text in the font of the
  // resource file, once read as UTF-8 (right) and once byte by byte as
  // Latin-1 (what a garbled label shows: "Ã¤" for "ä").
  XftFont* font = XftFontOpen(pDisplay, DefaultScreen(pDisplay), XFT_FAMILY, XftTypeString,
                              "DejaVu Sans", XFT_SIZE, XftTypeDouble, 10.0, nullptr);
  ASSERT_NE(font, nullptr);
  const char* text = "Licht und Oberflächen";
  XGlyphInfo good, garbled;
  // The length is in bytes, not letters: the 21 letters take 22 bytes, as "ä" needs two.
  XftTextExtentsUtf8(pDisplay, font, reinterpret_cast<const FcChar8*>(text),
                     static_cast<int>(std::strlen(text)), &good);
  // Here each byte becomes a character of its own, so the two bytes of "ä" are measured as two
  // glyphs.
  XftTextExtents8(pDisplay, font, reinterpret_cast<const FcChar8*>(text),
                  static_cast<int>(std::strlen(text)), &garbled);
  XftFontClose(pDisplay, font);
  // This gap has to exceed the tolerance in the next check; otherwise a garbled label could pass
  // as a good one.
  ASSERT_GT(garbled.width, good.width + 3);  // the two readings are told apart
  EXPECT_NEAR(ink, good.width, 3) << "garbled would be " << garbled.width;
}

}  // namespace
