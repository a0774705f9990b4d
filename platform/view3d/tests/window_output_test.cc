// WindowOutput on private Xvfb servers at depth 24 and 8: pixels put into a window read back unchanged.
#include <gtest/gtest.h>

#include "platform/view3d/renderer.h"
#include "platform/view3d/tests/modeller_network.h"
#include "platform/view3d/window_output.h"
#include "tests/support/xvfb.h"

namespace view3d {
namespace {

// An open connection and a mapped top-level window of the default visual.
struct Window {
  Display* display = nullptr;
  ::Window window = 0;
  // Leaves display null when no connection can be opened; the tests assert on that first, and the
  // destructor then does nothing. Border width and background pixel are both 0, so the drawable
  // area is exactly w by h.
  Window(int w, int h) {
    display = XOpenDisplay(nullptr);
    if (!display) return;
    int screen = DefaultScreen(display);
    window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, w, h, 0, 0, 0);
    XMapWindow(display, window);
    XSync(display, False);
  }
  ~Window() {
    if (!display) return;
    XDestroyWindow(display, window);
    XCloseDisplay(display);
  }
  void resize(int w, int h) {
    XResizeWindow(display, window, w, h);
    XSync(display, False);
  }
  // Fetches a single pixel from the server, one round trip per call. A failed fetch gives ~0ul,
  // which no 8, 16 or 24 bit pixel equals, so the caller's comparison fails instead of matching by
  // chance.
  unsigned long read(int x, int y) {
    XImage* img = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return ~0ul;
    unsigned long p = XGetPixel(img, 0, 0);
    XDestroyImage(img);
    return p;
  }
};

// A small scene: a filled red-ish square on black and a green line.
void draw_scene(Renderer& r, Structures& st, Frame& f) {
  StructureId s = st.create();
  st.store(s, InteriorStyle{interior::solid});
  st.store(s, SurfaceColour{{1, 0, 0}});
  st.store(s, FillAreaSet{{{{0.1f, 0.1f, 0.5f}, {0.5f, 0.1f, 0.5f}, {0.5f, 0.5f, 0.5f}, {0.1f, 0.5f, 0.5f}}}});
  st.store(s, LineColour{{0, 1, 0}});
  // x = 0.705 lands inside a pixel column, not on its edge: times 100 it is 70.5, column 70, and
  // times 80 it is 56.4, column 56. The tests read the green line at those columns.
  st.store(s, Polyline{{{0.705f, 0.05f, 0.5f}, {0.705f, 0.95f, 0.5f}}});
  r.render(s, f, true);
}

// Checks that the window shows what the frame holds, at a few places and on a grid.
void expect_window_matches_frame(Window& win, const Frame& f) {
  // The grid keeps the number of server round trips down: a 120 x 100 frame needs 15 rows of 24
  // reads, 360 instead of 12000.
  for (int y = 0; y < f.height(); y += 7)
    for (int x = 0; x < f.width(); x += 5) ASSERT_EQ(win.read(x, y), f.pixel(x, y)) << x << "," << y;
}

using View3dWindowOutput24 = velmo::test::XvfbTest<24>;
using View3dWindowOutput8 = velmo::test::XvfbTest<8>;
using View3dWindowOutput16 = velmo::test::XvfbTest<16>;

TEST_F(View3dWindowOutput24, InitialiseReportsTheVersionTestsSet) {
  Window win(10, 10);
  ASSERT_NE(win.display, nullptr);
  ExtensionInfo info;
  std::string error;
  ASSERT_TRUE(initialise(win.display, info, error)) << error;
  EXPECT_EQ(info.major_version, 5);
  EXPECT_EQ(info.minor_version, 1);
  EXPECT_EQ(info.subset, 0u);
  EXPECT_FALSE(info.vendor.empty());
  set_reported_extension_info(ExtensionInfo{5, 0, 4, "test"});
  ASSERT_TRUE(initialise(win.display, info, error));
  EXPECT_EQ(info.minor_version, 0);
  EXPECT_EQ(info.subset, 4u);
  // The values set above stay in force for later initialise() calls until this reset.
  reset_reported_extension_info();
  // A null display is turned down before any Xlib call is made with it.
  EXPECT_FALSE(initialise(nullptr, info, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(View3dWindowOutput24, RenderedFrameReadsBackWithBothTransfers) {
  Window win(120, 100);
  ASSERT_NE(win.display, nullptr);
  for (bool shm : {true, false}) {
    WindowOutput out(win.display, win.window);
    out.set_shared_memory_allowed(shm);
    ASSERT_EQ(out.frame().width(), 120);
    ASSERT_EQ(out.frame().height(), 100);
    Structures st;
    Renderer r(st);  // TrueColor 8-8-8, as the default visual at depth 24
    draw_scene(r, st, out.frame());
    out.present();
    EXPECT_EQ(out.used_shared_memory(), shm);  // Xvfb runs on this machine and has MIT-SHM
    // c = 100: the square covers x, y 10..50 in NPC, pixel rows 100 - 50 .. 100 - 10.
    EXPECT_EQ(win.read(30, 70), 0xff0000ul);
    // Row 50 lies well within the line, which runs from 0.05 to 0.95 of the height.
    EXPECT_EQ(win.read(70, 50), 0x00ff00ul);
    EXPECT_EQ(win.read(5, 5), 0ul);
    expect_window_matches_frame(win, out.frame());
  }
}

TEST_F(View3dWindowOutput24, ResizedWindowResizesTheFrame) {
  Window win(60, 40);
  ASSERT_NE(win.display, nullptr);
  WindowOutput out(win.display, win.window);
  // The constructor has already sized the frame to the window, so nothing has changed yet.
  EXPECT_FALSE(out.update_size());
  win.resize(90, 70);
  EXPECT_TRUE(out.update_size());
  EXPECT_EQ(out.frame().width(), 90);
  EXPECT_EQ(out.frame().height(), 70);
  out.frame().fill(0x123456);
  out.present();
  // (89, 69) is the last pixel of the new size and lies outside the old 60 x 40, so it is right
  // only if the frame and the image behind it both grew.
  EXPECT_EQ(win.read(89, 69), 0x123456ul);
}

TEST_F(View3dWindowOutput8, PseudoColorPixelsArePutUnchanged) {
  Window win(80, 80);
  ASSERT_NE(win.display, nullptr);
  ASSERT_EQ(DefaultDepth(win.display, DefaultScreen(win.display)), 8);
  ExtensionInfo info;
  std::string error;
  ASSERT_TRUE(initialise(win.display, info, error)) << error;
  for (bool shm : {true, false}) {
    WindowOutput out(win.display, win.window);
    out.set_shared_memory_allowed(shm);
    Structures st;
    Renderer r(st);
    // The cube starts at pixel 16, with steps of 25 for red and 5 for green and a top level of 4.
    // Full red is therefore 16 + 100 = 116 and full green 16 + 20 = 36.
    r.set_colour_mapping(0, testing::colour_cube(16));
    draw_scene(r, st, out.frame());
    out.present();
    EXPECT_EQ(win.read(30, 50), 16ul + 4 * 25) << "red";
    EXPECT_EQ(win.read(56, 50), 16ul + 4 * 5) << "green";
    // Black is the cube's first entry, 16, and not 0, so this also tells a drawn background from
    // the window's own background pixel.
    EXPECT_EQ(win.read(2, 2), 16ul) << "black";
    expect_window_matches_frame(win, out.frame());
  }
}

TEST_F(View3dWindowOutput16, SixteenBitTrueColorGoesThroughPerPixelPacking) {
  Window win(64, 48);
  ASSERT_NE(win.display, nullptr);
  ExtensionInfo info;
  std::string error;
  ASSERT_TRUE(initialise(win.display, info, error)) << error;
  // A 16-bit image matches neither the 32-bit nor the 8-bit row loop of present(), so both passes
  // go through XPutPixel.
  for (bool shm : {true, false}) {
    WindowOutput out(win.display, win.window);
    out.set_shared_memory_allowed(shm);
    Structures st;
    Renderer r(st);
    ColourMapping rgb565;  // the visual's 5-6-5 masks
    rgb565.red_max = 31;
    rgb565.red_mult = 2048;
    rgb565.green_max = 63;
    rgb565.green_mult = 32;
    rgb565.blue_max = 31;
    rgb565.blue_mult = 1;
    r.set_colour_mapping(0, rgb565);
    draw_scene(r, st, out.frame());
    out.present();
    // With c = 48 the square spans x 4.8 to 24 and rows 24 to 43.2, so (20, 35) is inside. Full
    // red is 31 * 2048 = 63488, the top five bits.
    EXPECT_EQ(win.read(20, 35), 31ul * 2048) << "red";
    expect_window_matches_frame(win, out.frame());
  }
}

}  // namespace
}  // namespace view3d
