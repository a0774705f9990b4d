// On-screen tests of show and Trevik on their own Xvfb at depth 24
// (TrueColor), 16 (TrueColor) and 8 (PseudoColor), and on DirectColor: what
// the screen shows through its installed colour map (the pictures' own
// colours, or the cube on PseudoColor, and their PSNR against the source),
// the private colour map, stepping, playing, stereo pairs and the ways to end.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <cctype>
#include <map>
#include <functional>
#include <thread>

#include "picture/programs/show_app.h"
#include "picture/programs/trevik_app.h"
#include "picture/codecs/tests/test_util.h"
#include "tests/support/memory_bound.h"
#include "tests/support/widgets.h"
#include "tests/support/xvfb.h"

extern char** environ;

using namespace picture_test;
using velmo::test::RgbImage;

namespace {

// The 8-bit value of the cube level of v, from the level ranges: show
// 0..42, 43..85, 86..128, 129..171, 172..214, 215..255; Trevik 0..41,
// 42..83, 84..125, 126..167, 168..209, 210..255. Level k shows k * 13107 of
// 65535, which is k * 51 in 8 bits.
int cube_value(int v, bool show) {
  const int show_starts[] = {43, 86, 129, 172, 215};
  const int trevik_starts[] = {42, 84, 126, 168, 210};
  const int* starts = show ? show_starts : trevik_starts;
  int level = 0;
  while (level < 5 && v >= starts[level]) ++level;
  return level * 51;
}

RgbImage::Pixel cube(int r, int g, int b, bool show) {
  return {uint8_t(cube_value(r, show)), uint8_t(cube_value(g, show)), uint8_t(cube_value(b, show))};
}

// The largest value of a channel mask (255 for 8 bits).
int channel_max(unsigned long mask) {
  while (mask && !(mask & 1)) mask >>= 1;
  return int(mask);
}

// Whether got is what the screen should show for the colour (r, g, b) in
// pw's window. On a colour-mapped visual that is the cube level of the
// variant (show or Trevik); on TrueColor and DirectColor the colour itself,
// exactly with 8 bits a channel, else within half a step of the channel's
// bits and one for the server's rounding back to 8 bits (5 bits: 4 + 1).
::testing::AssertionResult shows(const picture::PictureWindow& pw, RgbImage::Pixel got, int r, int g, int b,
                                 bool show) {
  const Visual* v = DefaultVisual(pw.display, pw.screen_num);
  RgbImage::Pixel want{uint8_t(r), uint8_t(g), uint8_t(b)};
  int tol[3] = {0, 0, 0};
  if (v->c_class == TrueColor || v->c_class == DirectColor) {
    const unsigned long masks[3] = {v->red_mask, v->green_mask, v->blue_mask};
    for (int c = 0; c < 3; ++c) {
      const int max = channel_max(masks[c]);
      tol[c] = max >= 255 ? 0 : 255 / (2 * max) + 1;
    }
  } else {
    want = cube(r, g, b, show);
  }
  const int got_c[3] = {got.r, got.g, got.b}, want_c[3] = {want.r, want.g, want.b};
  for (int c = 0; c < 3; ++c)
    if (std::abs(got_c[c] - want_c[c]) > tol[c])
      return ::testing::AssertionFailure() << "shows (" << got_c[0] << "," << got_c[1] << "," << got_c[2]
                                           << ") for (" << r << "," << g << "," << b << "), expected ("
                                           << want_c[0] << "," << want_c[1] << "," << want_c[2] << ") within "
                                           << tol[c];
  return ::testing::AssertionSuccess();
}

// A 256 x 4 picture: a red, a green, a blue and a grey ramp over all values.
Bytes ramps_rgb() {
  Bytes rgb;
  for (int row = 0; row < 4; ++row)
    for (int v = 0; v < 256; ++v)
      rgb.insert(rgb.end(), {uint8_t(row == 0 || row == 3 ? v : 0), uint8_t(row == 1 || row == 3 ? v : 0),
                             uint8_t(row == 2 || row == 3 ? v : 0)});
  return rgb;
}

void expect_ramps(const picture::PictureWindow& pw, const RgbImage& img, bool show) {
  ASSERT_GE(img.width, 256);
  ASSERT_GE(img.height, 4);
  for (int row = 0; row < 4; ++row)
    for (int v = 0; v < 256; ++v)
      ASSERT_TRUE(shows(pw, img.at(v, row), row == 0 || row == 3 ? v : 0, row == 1 || row == 3 ? v : 0,
                        row == 2 || row == 3 ? v : 0, show))
          << "row " << row << " value " << v;
}

Bytes solid(unsigned w, unsigned h, uint8_t r, uint8_t g, uint8_t b) {
  Bytes rgb;
  for (unsigned i = 0; i < w * h; ++i) rgb.insert(rgb.end(), {r, g, b});
  return rgb;
}

// An rp file of a w x h picture of one colour at (0, 0).
Bytes solid_rp(unsigned w, unsigned h, uint8_t r, uint8_t g, uint8_t b) {
  return rp_bytes(0, 0, w, h, solid(w, h, r, g, b));
}

// show's pictures of w x h in dir: camera 1 with both eyes (red, blue), camera 2 and 3 with
// eye 1 alone (green, white).
void write_stereo_set(const TempDir& dir, unsigned w, unsigned h) {
  write_file(dir.file("scene_erg_1_1.rp"), solid_rp(w, h, 255, 0, 0));
  write_file(dir.file("scene_erg_1_2.rp"), solid_rp(w, h, 0, 0, 255));
  write_file(dir.file("scene_erg_2_1.rp"), solid_rp(w, h, 0, 255, 0));
  write_file(dir.file("scene_erg_3_1.rp"), solid_rp(w, h, 255, 255, 255));
}

// Runs in a folder for the time of a test (show reads its pictures from the
// current folder).
class InFolder {
 public:
  explicit InFolder(const std::string& dir) {
    char buf[4096];
    old_ = getcwd(buf, sizeof buf) ? buf : "/";
    EXPECT_EQ(chdir(dir.c_str()), 0);
  }
  ~InFolder() { (void)chdir(old_.c_str()); }

 private:
  std::string old_;
};

std::vector<char*> argv_of(std::vector<std::string>& args) {
  std::vector<char*> v;
  for (auto& a : args) v.push_back(a.data());
  v.push_back(nullptr);
  return v;
}

// Trevik's start-up in a display mode ("-srp" or "-sgif").
int start_trevik(trevik::TrevikApp& app, const char* mode, const std::string& path) {
  std::vector<std::string> args = {"Trevik", mode, path};
  auto argv = argv_of(args);
  return trevik::start(app, 3, argv.data());
}

// show's start-up with its three arguments: the pause in milliseconds, 1 for stereo, the count.
int start_show(show::ShowApp& app, const char* pause, const char* stereo, const char* count) {
  std::vector<std::string> args = {"show", pause, stereo, count};
  auto argv = argv_of(args);
  return show::start(app, 4, argv.data());
}

RgbImage shot(picture::PictureWindow& pw) {
  XSync(pw.display, False);
  auto img = velmo::test::screenshot(pw.display, pw.win.window);
  EXPECT_TRUE(img.has_value());
  return img ? *img : RgbImage{};
}

XEvent button(unsigned b) {
  XEvent ev{};
  ev.type = ButtonPress;
  ev.xbutton.button = b;
  return ev;
}

template <typename Depth>
class PictureOnScreen : public velmo::test::XvfbSuite<Depth::value> {};
using Depths = ::testing::Types<std::integral_constant<int, 24>, std::integral_constant<int, 16>,
                               std::integral_constant<int, 8>>;
// Each depth names its cases "depth_<bits>", which a test filter and ctest can take as given.
struct DepthNames {
  template <typename Depth>
  static std::string GetName(int) {
    return "depth_" + std::to_string(Depth::value);
  }
};
TYPED_TEST_SUITE(PictureOnScreen, Depths, DepthNames);

TYPED_TEST(PictureOnScreen, TrevikShowsRpPictureInItsColoursOrTheCube) {
  TempDir dir;
  write_file(dir.file("r.rp"), rp_bytes(0, 0, 256, 4, ramps_rgb()));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
  EXPECT_EQ(app.pw->win.width, 256);
  EXPECT_EQ(app.pw->win.height, 4);
  expect_ramps(*app.pw, shot(*app.pw), false);
  // Button 1 redraws, a key does nothing; button 3 ends (status 0).
  XEvent b1 = button(Button1);
  EXPECT_EQ(trevik::handle_event(app, b1), -1);
  XEvent key{};
  key.type = KeyPress;
  EXPECT_EQ(trevik::handle_event(app, key), -1);
  expect_ramps(*app.pw, shot(*app.pw), false);
  XEvent b3 = button(Button3);
  EXPECT_EQ(trevik::handle_event(app, b3), 0);
  EXPECT_EQ(app.pw->display, nullptr);
}

TYPED_TEST(PictureOnScreen, TrevikShowsGifFromOtherEncoder) {
  TempDir dir;
  Bytes ppm;
  std::string head = "P6\n256 4\n255\n";
  ppm.assign(head.begin(), head.end());
  Bytes rgb = ramps_rgb();
  ppm.insert(ppm.end(), rgb.begin(), rgb.end());
  write_file(dir.file("r.ppm"), ppm);
  // pamtogif keeps at most 256 colours: the four ramps have 1021.
  ASSERT_EQ(run("pnmquant 256 '" + dir.file("r.ppm") + "' 2>/dev/null | pamtogif -interlace > '" +
                dir.file("r.gif") + "' 2>/dev/null"),
            0);
  ASSERT_EQ(run("giftopnm '" + dir.file("r.gif") + "' 2>/dev/null | ppmtoppm > '" + dir.file("ref.ppm") + "'"), 0);
  Pnm ref;
  ASSERT_TRUE(parse_pnm(read_file(dir.file("ref.ppm")), ref));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-sgif", dir.file("r.gif")), -1);
  RgbImage img = shot(*app.pw);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 256; ++x) {
      const uint8_t* p = &ref.rgb[(size_t(y) * 256 + x) * 3];
      ASSERT_TRUE(shows(*app.pw, img.at(x, y), p[0], p[1], p[2], false)) << x << "," << y;
    }
  app.pw->gr_CloseWindow(&app.pw->win);
}

TYPED_TEST(PictureOnScreen, ShowStepsWithButtonsAndPlays) {
  TempDir dir;
  const uint8_t colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  for (int k = 0; k < 3; ++k)
    write_file(dir.file(show::name(k + 1, 1)), solid_rp(8, 6, colours[k][0], colours[k][1], colours[k][2]));
  InFolder here(dir.path());
  show::ShowApp app;
  ASSERT_EQ(start_show(app, "0", "0", "3"), -1);
  ASSERT_EQ(app.loaded, 3u);
  auto shows = [&](int k) {
    RgbImage img = shot(*app.pw);
    return img.at(3, 3) == RgbImage::Pixel{colours[k][0], colours[k][1], colours[k][2]} &&
           img.at(7, 5) == RgbImage::Pixel{colours[k][0], colours[k][1], colours[k][2]};
  };
  EXPECT_TRUE(shows(2));  // the picture loaded last
  XEvent b1 = button(Button1), b2 = button(Button2), b3 = button(Button3);
  show::handle_event(app, b1);
  EXPECT_TRUE(shows(0));
  show::handle_event(app, b1);
  EXPECT_TRUE(shows(1));
  show::handle_event(app, b3);
  show::handle_event(app, b3);
  EXPECT_TRUE(shows(2));  // wraps from camera 1 to camera 3
  show::handle_event(app, b2);
  EXPECT_TRUE(shows(2));  // playing ends on the last picture
  EXPECT_EQ(app.lastx, 3u);
  show::handle_event(app, b1);
  EXPECT_TRUE(shows(0));
  show::handle_event(app, b2);
  show::handle_event(app, b3);
  EXPECT_TRUE(shows(2));
  app.pw->gr_CloseWindow(&app.pw->win);
}

TYPED_TEST(PictureOnScreen, ShowLevelsAndTestRamp) {
  TempDir dir;
  write_file(dir.file(show::name(1, 1)), rp_bytes(0, 0, 256, 4, ramps_rgb()));
  InFolder here(dir.path());
  show::ShowApp app;
  ASSERT_EQ(start_show(app, "0", "0", "1"), -1);
  expect_ramps(*app.pw, shot(*app.pw), true);
  // Shift alone draws test ramp 1: (255 x / width, 0, 255 y / height).
  XEvent key{};
  key.type = KeyPress;
  key.xkey.display = app.pw->display;
  key.xkey.keycode = XKeysymToKeycode(app.pw->display, XK_Shift_L);
  EXPECT_EQ(show::handle_event(app, key), -1);
  RgbImage img = shot(*app.pw);
  EXPECT_TRUE(shows(*app.pw, img.at(255, 3), 255 * 255 / 256, 0, 255 * 3 / 4, true));
  EXPECT_TRUE(shows(*app.pw, img.at(100, 2), 255 * 100 / 256, 0, 255 * 2 / 4, true));
  // The ramp went into the back pixmap only: the picture's own pixmap still
  // holds the picture, which button 1 shows again.
  XEvent b1 = button(Button1);
  EXPECT_EQ(show::handle_event(app, b1), -1);
  expect_ramps(*app.pw, shot(*app.pw), true);
  app.pw->gr_CloseWindow(&app.pw->win);
}

TYPED_TEST(PictureOnScreen, ShowStereoPairsAndMissingPictures) {
  TempDir dir;
  // Camera 2 without eye 2, camera 3 never read.
  write_stereo_set(dir, 10, 6);
  InFolder here(dir.path());
  show::ShowApp app;
  testing::internal::CaptureStderr();
  ASSERT_EQ(start_show(app, "0", "2", "3"), -1);  // 2 counts as stereo
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "show: Fehler beim öffnen der Datei scene_erg_2_2.rp\n");
  EXPECT_EQ(app.loaded, 2u);
  EXPECT_EQ(app.pw->win.height, 12);
  XEvent b1 = button(Button1);
  show::handle_event(app, b1);  // camera 1: eye 1 above, eye 2 from row 7
  RgbImage img = shot(*app.pw);
  for (int y : {0, 5}) EXPECT_EQ(img.at(4, y), (RgbImage::Pixel{255, 0, 0})) << y;
  for (int y : {7, 11}) EXPECT_EQ(img.at(4, y), (RgbImage::Pixel{0, 0, 255})) << y;
  show::handle_event(app, b1);  // camera 2: eye 1 only, eye 2 of camera 1 stays below
  img = shot(*app.pw);
  EXPECT_EQ(img.at(4, 0), (RgbImage::Pixel{0, 255, 0}));
  EXPECT_EQ(img.at(4, 8), (RgbImage::Pixel{0, 0, 255}));
  app.pw->gr_CloseWindow(&app.pw->win);
}

TYPED_TEST(PictureOnScreen, ShowLoadsUntilTheFirstMissingPicture) {
  TempDir dir;
  for (int k = 1; k <= 3; ++k)
    write_file(dir.file(show::name(k, 1)), solid_rp(4, 4, uint8_t(k * 80), 0, 0));
  InFolder here(dir.path());
  {
    show::ShowApp app;
    testing::internal::CaptureStderr();
    ASSERT_EQ(start_show(app, "0", "0", "5"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "show: Fehler beim öffnen der Datei scene_erg_4_1.rp\n");
    EXPECT_EQ(app.loaded, 3u);
    EXPECT_EQ(app.lastx, 2u);
    XEvent b1 = button(Button1);
    show::handle_event(app, b1);
    EXPECT_EQ(app.lastx, 0u);
    app.pw->gr_CloseWindow(&app.pw->win);
  }
  {
    // A count below 1 loads nothing, and the buttons do nothing.
    show::ShowApp app;
    ASSERT_EQ(start_show(app, "-5", "0", "0"), -1);
    EXPECT_EQ(app.loaded, 0u);
    EXPECT_EQ(app.millisek, 0);
    for (unsigned b : {Button1, Button2, Button3}) {
      XEvent ev = button(b);
      EXPECT_EQ(show::handle_event(app, ev), -1);
    }
    app.pw->gr_CloseWindow(&app.pw->win);
  }
}

TYPED_TEST(PictureOnScreen, ShowRefusesLaterPicturesTooLargeForTheScreen) {
  TempDir dir;
  write_stereo_set(dir, 6, 4);
  // Eye 2 of camera 2 would start at row 20001 and end below row 32767.
  write_file(dir.file("scene_erg_2_2.rp"), rp_bytes(0, 0, 6, 20000, {}));
  InFolder here(dir.path());
  {
    show::ShowApp app;
    testing::internal::CaptureStderr();
    ASSERT_EQ(start_show(app, "0", "1", "3"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "show: Bild scene_erg_2_2.rp ist zu groß für die Anzeige\n");
    EXPECT_EQ(app.loaded, 2u);  // camera 2 keeps eye 1 alone; loading ends there
    XEvent b3 = button(Button3);
    show::handle_event(app, b3);
    show::handle_event(app, b3);  // from camera 2 back to camera 1, then camera 2 again
    RgbImage img = shot(*app.pw);
    EXPECT_EQ(img.at(2, 1), (RgbImage::Pixel{0, 255, 0}));
    EXPECT_EQ(img.at(2, 6), (RgbImage::Pixel{0, 0, 255}));  // camera 1's eye 2 stays below
    app.pw->gr_CloseWindow(&app.pw->win);
  }
  {
    // Mono: a later picture wider than the protocol allows ends the loading
    // before it.
    write_file(dir.file("scene_erg_2_1.rp"), rp_bytes(0, 0, 40000, 1, {}));
    show::ShowApp app;
    testing::internal::CaptureStderr();
    ASSERT_EQ(start_show(app, "0", "0", "3"), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "show: Bild scene_erg_2_1.rp ist zu groß für die Anzeige\n");
    EXPECT_EQ(app.loaded, 1u);
    app.pw->gr_CloseWindow(&app.pw->win);
  }
}

TYPED_TEST(PictureOnScreen, TrevikDrawsEveryRowOfATallPicture) {
  // Trevik copies the picture into the window in blocks of 100 rows; rows on
  // both sides of every block border must be drawn. Row y is grey level
  // (y mod 6) * 51, a cube level itself in both variants.
  TempDir dir;
  const unsigned w = 7, h = 250;
  Bytes rgb;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      uint8_t v = uint8_t((y % 6) * 51);
      rgb.insert(rgb.end(), {v, v, v});
    }
  write_file(dir.file("hoch.rp"), rp_bytes(0, 0, w, h, rgb));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("hoch.rp")), -1);
  ASSERT_EQ(app.pw->win.height, int(h));
  RgbImage img = shot(*app.pw);
  for (int y : {0, 1, 99, 100, 101, 199, 200, 201, 249}) {
    uint8_t v = uint8_t((y % 6) * 51);
    for (int x : {0, 6}) ASSERT_TRUE(shows(*app.pw, img.at(x, y), v, v, v, false)) << x << "," << y;
  }
  app.pw->gr_CloseWindow(&app.pw->win);
}

// A header that claims more pixels than a window can show is refused before its pixels
// are allocated: a few hundred bytes never hold gigabytes, and no window opens.
TYPED_TEST(PictureOnScreen, PicturesTooLargeForTheDisplayAreRefusedBeforeTheyAreRead) {
  TempDir dir;
  Bytes rp_pad(292, 0);
  write_file(dir.file("gross.gif"), claimed_gif(32767, 32767));
  ASSERT_EQ(read_file(dir.file("gross.gif")).size(), 300u);
  write_file(dir.file("gross.rp"), rp_bytes(0, 0, 32767, 32767, rp_pad));
  write_file(dir.file("flach.rp"), rp_bytes(0, 0, 30000, 2000, rp_pad));  // sides fit, pixels do not
  struct Case {
    const char* mode;
    const char* file;
    std::string err;
  } cases[] = {
      {"-sgif", "gross.gif", "Bild in *.gif Datei ist zu groß.\n"},
      {"-srp", "gross.rp", "Trevik: Bild " + dir.file("gross.rp") + " ist zu groß für die Anzeige\n"},
      {"-srp", "flach.rp", "Trevik: Bild " + dir.file("flach.rp") + " ist zu groß für die Anzeige\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    trevik::TrevikApp app;
    int rc;
    testing::internal::CaptureStderr();
    {
      velmo::test::AddressSpaceBound bound(300 * velmo::test::kMegabyte);
      ASSERT_TRUE(bound.ok());
      rc = start_trevik(app, c.mode, dir.file(c.file));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
    EXPECT_EQ(rc, 1);
    EXPECT_EQ(app.pw, nullptr);
  }
  // show: the first picture before its window, a later one before its pixmap.
  InFolder here(dir.path());
  write_file(dir.file("scene_erg_1_1.rp"), rp_bytes(0, 0, 20000, 20000, rp_pad));
  for (int round = 0; round < 2; ++round) {
    show::ShowApp app;
    int rc;
    testing::internal::CaptureStderr();
    {
      velmo::test::AddressSpaceBound bound(300 * velmo::test::kMegabyte);
      ASSERT_TRUE(bound.ok());
      rc = start_show(app, "0", "0", "2");
    }
    std::string err = testing::internal::GetCapturedStderr();
    if (round == 0) {
      EXPECT_EQ(rc, 1);
      EXPECT_EQ(err, "show: Bild ./scene_erg_1_1.rp ist zu groß für die Anzeige\n");
      write_file(dir.file("scene_erg_1_1.rp"), solid_rp(6, 4, 255, 0, 0));
      write_file(dir.file("scene_erg_2_1.rp"), rp_bytes(0, 0, 8000, 8000, rp_pad));
    } else {
      ASSERT_EQ(rc, -1);
      EXPECT_EQ(err, "show: Bild scene_erg_2_1.rp ist zu groß für die Anzeige\n");
      EXPECT_EQ(app.loaded, 1u);
      EXPECT_EQ(shot(*app.pw).at(2, 1), (RgbImage::Pixel{255, 0, 0}));
      app.pw->gr_CloseWindow(&app.pw->win);
    }
  }
}

TYPED_TEST(PictureOnScreen, ShowsTheRenderersStereoPictures) {
  // The renderer stand-in writes 2 cameras x 2 eyes of 40 x 30: red
  // 255 x / 39, green 255 y / 29, blue (37 k + 20) mod 256 with k =
  // 2 (camera - 1) + eye - 1.
  TempDir dir;
  write_file(dir.file("raytrace_1"), Bytes{'x', '1', ':', '0', ' ', 'y', '1', ':', '0', ' ', 'x', '2', ':', '4', '0',
                                          ' ', 'y', '2', ':', '3', '0', '\n'});
  write_file(dir.file("scene_kameras"), Bytes{'2', '\n'});
  std::string lumbra = std::string(VELMO_SOURCE_DIR) + "/platform/outside/Lumbra";
  for (const char* eye : {"1", "2"})
    ASSERT_EQ(run("cd '" + dir.path() + "' && '" + lumbra + "' " + eye + " 0 2>/dev/null"), 0) << eye;
  InFolder here(dir.path());
  show::ShowApp app;
  ASSERT_EQ(start_show(app, "0", "1", "2"), -1);
  ASSERT_EQ(app.loaded, 2u);
  for (unsigned camera = 1; camera <= 2; ++camera) {
    XEvent b1 = button(Button1);
    show::handle_event(app, b1);
    ASSERT_EQ(app.lastx, camera - 1);
    RgbImage img = shot(*app.pw);
    ASSERT_EQ(img.height, 60);
    for (int eye = 1; eye <= 2; ++eye) {
      int blue = (37 * int(2 * (camera - 1) + eye - 1) + 20) % 256;
      int top = eye == 1 ? 0 : 31;  // eye 2 starts at row H + 1
      for (int y : {0, 13, 28})
        for (int x : {0, 17, 39})
          ASSERT_TRUE(shows(*app.pw, img.at(x, top + y), 255 * x / 39, 255 * y / 29, blue, true))
              << "camera " << camera << " eye " << eye << " at " << x << "," << y;
    }
  }
  app.pw->gr_CloseWindow(&app.pw->win);
}

// The PSNR of picture b against picture a (binary PPM files) as ImageMagick's
// compare measures it; a large number for equal pictures.
double psnr(const std::string& a, const std::string& b, const std::string& out) {
  run("compare -metric PSNR '" + a + "' '" + b + "' null: 2>'" + out + "'");
  const Bytes text = read_file(out);
  const std::string t(text.begin(), text.end());
  if (t.rfind("inf", 0) == 0) return 1e9;
  return std::strtod(t.c_str(), nullptr);
}

// What the user sees of a smooth picture against the picture itself, in
// show's and in Trevik's window: the pictures' own colours where the visual
// has them (at least 40 dB; 16 bits a pixel rounds each channel to the
// nearest of its values), the cube on PseudoColor (every pixel its cube
// level, read through the installed map). The figures are printed.
TYPED_TEST(PictureOnScreen, WhatTheScreenShowsAgainstThePicture) {
  TempDir dir;
  const unsigned w = 320, h = 200;
  ASSERT_EQ(run(convert_tool() + " -size 320x200 -seed 5 plasma:fractal -blur 0x2 -depth 8 '" +
                dir.file("src.ppm") + "'"),
            0);
  Pnm src;
  ASSERT_TRUE(parse_pnm(read_file(dir.file("src.ppm")), src));
  ASSERT_EQ(src.w, int(w));
  ASSERT_EQ(src.h, int(h));
  write_file(dir.file("bild.rp"), rp_bytes(0, 0, w, h, src.rgb));
  write_file(dir.file(show::name(1, 1)), rp_bytes(0, 0, w, h, src.rgb));
  InFolder here(dir.path());
  for (bool is_show : {true, false}) {
    SCOPED_TRACE(is_show ? "show" : "Trevik");
    show::ShowApp show_app;
    trevik::TrevikApp trevik_app;
    if (is_show) {
      ASSERT_EQ(start_show(show_app, "0", "0", "1"), -1);
    } else {
      ASSERT_EQ(start_trevik(trevik_app, "-srp", dir.file("bild.rp")), -1);
    }
    picture::PictureWindow& pw = is_show ? *show_app.pw : *trevik_app.pw;
    const RgbImage img = shot(pw);
    ASSERT_EQ(img.width, int(w));
    ASSERT_EQ(img.height, int(h));
    for (unsigned y = 0; y < h; ++y)
      for (unsigned x = 0; x < w; ++x) {
        const uint8_t* p = &src.rgb[(size_t(y) * w + x) * 3];
        ASSERT_TRUE(shows(pw, img.at(int(x), int(y)), p[0], p[1], p[2], is_show)) << x << "," << y;
      }
    // Drawn, the window's contents are kept where the screen can keep them.
    XWindowAttributes attrs;
    ASSERT_TRUE(XGetWindowAttributes(pw.display, pw.win.window, &attrs));
    if (DoesBackingStore(ScreenOfDisplay(pw.display, pw.screen_num)) != NotUseful)
      EXPECT_EQ(attrs.backing_store, Always);
    const std::string seen = dir.file(is_show ? "show.ppm" : "trevik.ppm");
    ASSERT_TRUE(img.write_ppm(seen));
    const double db = psnr(dir.file("src.ppm"), seen, dir.file("psnr.txt"));
    std::cout << (is_show ? "show" : "Trevik") << " at depth " << TypeParam::value << ": "
              << (db >= 1e9 ? std::string("identical") : std::to_string(db) + " dB") << "\n";
    EXPECT_GE(db, pw.own_colours ? 40.0 : 20.0);
    pw.gr_CloseWindow(&pw.win);
  }
}

// Each case of the suite is named by the depth of the server it runs on.
TYPED_TEST(PictureOnScreen, IsNamedByTheDepthOfItsServer) {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  EXPECT_EQ(std::string(info->test_suite_name()), "PictureOnScreen/depth_" + std::to_string(TypeParam::value));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(DefaultDepth(d, DefaultScreen(d)), TypeParam::value);
  XCloseDisplay(d);
}

// The names of the tests a CTest script adds: add_test([=[NAME]=] ...), with any number of "=".
std::vector<std::string> added_tests(const std::string& script) {
  std::vector<std::string> names;
  const std::string call = "add_test(";
  for (size_t at = script.find(call); at != std::string::npos; at = script.find(call, at + 1)) {
    size_t open = script.find('[', at);
    size_t close = open == std::string::npos ? open : script.find('[', open + 1);
    size_t end = close == std::string::npos ? close : script.find(']', close + 1);
    if (end == std::string::npos) break;
    names.push_back(script.substr(close + 1, end - close - 1));
  }
  return names;
}

// The depth ("24", "16" or "8") of "PictureOnScreen/depth_<depth>.Name" (Name of letters
// only); "" for any other form.
std::string readable_depth(const std::string& name) {
  const std::string prefix = "PictureOnScreen/depth_";
  if (name.rfind(prefix, 0) != 0) return "";
  const size_t dot = name.find('.', prefix.size());
  if (dot == std::string::npos || dot + 1 == name.size()) return "";
  const std::string depth = name.substr(prefix.size(), dot - prefix.size());
  if (depth != "24" && depth != "16" && depth != "8") return "";
  for (size_t i = dot + 1; i < name.size(); ++i)
    if (!std::isalpha(static_cast<unsigned char>(name[i]))) return "";
  return depth;
}

// The names CTest gives the suite's cases, made by CMake's own discovery from this binary run
// the way CTest runs it: "PictureOnScreen/depth_24.<test>", "PictureOnScreen/depth_16.<test>" and
// "PictureOnScreen/depth_8.<test>", with no blank, bracket or comma a filter would have to quote.
TEST(PictureOnScreenNames, CTestNamesEachCaseByItsDepth) {
  TempDir dir;
  const std::string ctest_file = dir.file("tests.cmake");
  const std::string command = std::string("'") + VELMO_CMAKE_COMMAND + "' -D TEST_TARGET=names" +
                              " -D 'TEST_EXECUTABLE=" + std::filesystem::read_symlink("/proc/self/exe").string() +
                              "' -D 'TEST_EXECUTOR=" + VELMO_TEST_RUNNER + "' -D 'TEST_WORKING_DIR=" + dir.path() +
                              "' -D NO_PRETTY_VALUES=TRUE -D TEST_LIST=names -D 'CTEST_FILE=" + ctest_file +
                              "' -D TEST_DISCOVERY_TIMEOUT=60 -P '" + VELMO_GTEST_DISCOVERY + "' >/dev/null 2>&1";
  ASSERT_EQ(run(command), 0);
  const Bytes bytes = read_file(ctest_file);
  const std::string script(bytes.begin(), bytes.end());
  // Every test of the file is added as add_test([=[NAME]=] ...).
  std::map<std::string, int> per_depth;
  for (const std::string& name : added_tests(script)) {
    if (name.rfind("PictureOnScreen", 0) != 0 || name.rfind("PictureOnScreenNames", 0) == 0) continue;
    const std::string depth = readable_depth(name);
    EXPECT_NE(depth, "") << name;
    ++per_depth[depth];
  }
  // Every depth runs every case of the suite.
  EXPECT_GT(per_depth["24"], 0);
  EXPECT_EQ(per_depth["16"], per_depth["24"]);
  EXPECT_EQ(per_depth["8"], per_depth["24"]);
}

// Fills the default colour map until fewer than 216 cells are free; the
// cells stay taken while the returned connection is open.
Display* fill_default_map() {
  Display* d = XOpenDisplay(nullptr);
  if (!d) return nullptr;
  unsigned long planes[1], pixels[256];
  int n = 0;
  while (n < 256 && XAllocColorCells(d, DefaultColormap(d, DefaultScreen(d)), False, planes, 0, &pixels[n], 1)) ++n;
  // Give back all but 100 of them: too few for the cube.
  if (n > 100) XFreeColors(d, DefaultColormap(d, DefaultScreen(d)), pixels + 100, n - 100, 0);
  XSync(d, False);
  return d;
}

// Waits up to 20 s for the next event of the given type on window; the
// events before it are dropped.
bool next_event(Display* d, Window w, int type, XEvent* ev) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (XCheckTypedWindowEvent(d, w, type, ev)) return true;
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    poll(&p, 1, 100);
    XEventsQueued(d, QueuedAfterReading);
  }
  return false;
}

// The colour maps the server has installed on the default screen.
std::vector<Colormap> installed_maps(Display* d) {
  int n = 0;
  Colormap* maps = XListInstalledColormaps(d, DefaultRootWindow(d), &n);
  std::vector<Colormap> out(maps, maps + (maps ? n : 0));
  if (maps) XFree(maps);
  return out;
}

bool installed(Display* d, Colormap cmap) {
  std::vector<Colormap> maps = installed_maps(d);
  return std::find(maps.begin(), maps.end(), cmap) != maps.end();
}

// The windows a top-level names in its WM_COLORMAP_WINDOWS property.
std::vector<Window> colormap_windows(Display* d, Window w) {
  Window* list = nullptr;
  int n = 0;
  std::vector<Window> out;
  if (XGetWMColormapWindows(d, w, &list, &n)) out.assign(list, list + n);
  if (list) XFree(list);
  return out;
}

// A stand-in window manager for the colour map rules: a connection that owns
// the WM_S0 selection (and does nothing else) while it lives.
class SelectionOwner {
 public:
  SelectionOwner() : d_(XOpenDisplay(nullptr)) {
    if (!d_) return;
    w_ = XCreateSimpleWindow(d_, DefaultRootWindow(d_), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(d_, XInternAtom(d_, "WM_S0", False), w_, CurrentTime);
    XSync(d_, False);
  }
  ~SelectionOwner() {
    if (d_) XCloseDisplay(d_);
  }
  bool ok() const { return d_ && XGetSelectionOwner(d_, XInternAtom(d_, "WM_S0", False)) == w_; }

 private:
  Display* d_;
  Window w_ = 0;
};

class PictureOnPseudoColor : public velmo::test::XvfbSuite<8> {};

// With too few free cells in the default map the cube goes into a map of
// the window's own. The window manager is told (the window's map and its
// WM_COLORMAP_WINDOWS); where none runs, the program installs the map while
// the window is mapped, and the screen shows the cube. With a window
// manager the program leaves the installing to it.
TEST_F(PictureOnPseudoColor, APrivateMapIsSeenOnTheScreen) {
  Display* filler = fill_default_map();
  ASSERT_TRUE(filler);
  TempDir dir;
  write_file(dir.file("r.rp"), rp_bytes(0, 0, 256, 4, ramps_rgb()));
  for (bool manager : {false, true}) {
    SCOPED_TRACE(manager ? "with a window manager" : "without a window manager");
    std::unique_ptr<SelectionOwner> wm;
    if (manager) {
      wm = std::make_unique<SelectionOwner>();
      ASSERT_TRUE(wm->ok());
    }
    trevik::TrevikApp app;
    ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
    picture::PictureWindow& pw = *app.pw;
    const Colormap def = DefaultColormap(pw.display, pw.screen_num);
    ASSERT_NE(pw.colormap1, def);
    XWindowAttributes attrs;
    XGetWindowAttributes(pw.display, pw.win.window, &attrs);
    EXPECT_EQ(attrs.colormap, pw.colormap1);
    EXPECT_EQ(colormap_windows(pw.display, pw.win.window), std::vector<Window>{pw.win.window});
    EXPECT_EQ(installed(pw.display, pw.colormap1), !manager);
    if (!manager) {
      expect_ramps(pw, shot(pw), false);
      // Unmapped, the screen gets its default map back; mapped again, the
      // window's map returns.
      XEvent ev;
      XUnmapWindow(pw.display, pw.win.window);
      ASSERT_TRUE(next_event(pw.display, pw.win.window, UnmapNotify, &ev));
      EXPECT_EQ(pw.handle_common(ev), picture::Handled::yes);
      EXPECT_FALSE(installed(pw.display, pw.colormap1));
      EXPECT_TRUE(installed(pw.display, def));
      XMapWindow(pw.display, pw.win.window);
      ASSERT_TRUE(next_event(pw.display, pw.win.window, MapNotify, &ev));
      EXPECT_EQ(pw.handle_common(ev), picture::Handled::yes);
      EXPECT_TRUE(installed(pw.display, pw.colormap1));
      pw.copy_to_target();
      expect_ramps(pw, shot(pw), false);
    }
    pw.gr_CloseWindow(&pw.win);
  }
  // With the window gone the screen shows its default map.
  EXPECT_EQ(installed_maps(filler), std::vector<Colormap>{DefaultColormap(filler, DefaultScreen(filler))});
  XCloseDisplay(filler);
}

TEST_F(PictureOnPseudoColor, CubeCellsHoldTheLevels) {
  TempDir dir;
  write_file(dir.file("r.rp"), solid_rp(4, 4, 255, 255, 255));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
  picture::PictureWindow& pw = *app.pw;
  EXPECT_FALSE(pw.own_colours);
  EXPECT_EQ(pw.win.colormap, pw.colormap1);
  XColor black, white;
  black.pixel = pw.colors1[0];
  XQueryColor(pw.display, pw.colormap1, &black);
  EXPECT_EQ(black.red + black.green + black.blue, 0);
  white.pixel = pw.colors1[215];
  XQueryColor(pw.display, pw.colormap1, &white);
  EXPECT_EQ(white.red, 65535);
  EXPECT_EQ(white.green, 65535);
  EXPECT_EQ(white.blue, 65535);
  pw.gr_CloseWindow(&pw.win);
}

// On 16-bit TrueColor (5 bits of red and blue, 6 of green) the window shows
// the pictures' own colours in the visual's precision: every one of the 32
// red and blue and 64 green values of the channels appears on the screen
// in the ramps (the cube would give 6), in rising order.
class PictureOn16Bit : public velmo::test::XvfbSuite<16> {};

TEST_F(PictureOn16Bit, EveryValueOfTheChannelsIsShown) {
  TempDir dir;
  write_file(dir.file("r.rp"), rp_bytes(0, 0, 256, 4, ramps_rgb()));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
  picture::PictureWindow& pw = *app.pw;
  EXPECT_TRUE(pw.own_colours);
  EXPECT_EQ(pw.colormap1, DefaultColormap(pw.display, pw.screen_num));
  const RgbImage img = shot(pw);
  ASSERT_GE(img.width, 256);
  ASSERT_GE(img.height, 4);
  const int values[3] = {32, 64, 32};
  for (int row = 0; row < 3; ++row) {
    std::vector<int> seen;
    for (int v = 0; v < 256; ++v) {
      const RgbImage::Pixel p = img.at(v, row);
      const int c = row == 0 ? p.r : row == 1 ? p.g : p.b;
      if (seen.empty() || seen.back() != c) seen.push_back(c);
    }
    EXPECT_EQ(int(seen.size()), values[row]) << "row " << row;
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << "row " << row;
  }
  pw.gr_CloseWindow(&pw.win);
}

// On DirectColor every channel goes through a ramp of the colour map: the
// window's own map holds even ramps and is installed (no window manager),
// so the screen shows the pictures' own colours exactly.
TEST(PictureOnDirectColor, ShowsTheOwnColoursThroughItsInstalledRamps) {
  velmo::test::XvfbServer server(velmo::test::XvfbScreen{24, 1280, 1024, DirectColor});
  ASSERT_TRUE(server.ok()) << server.error();
  TempDir dir;
  write_file(dir.file("r.rp"), rp_bytes(0, 0, 256, 4, ramps_rgb()));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
  picture::PictureWindow& pw = *app.pw;
  ASSERT_EQ(DefaultVisual(pw.display, pw.screen_num)->c_class, DirectColor);
  EXPECT_TRUE(pw.own_colours);
  EXPECT_TRUE(installed(pw.display, pw.colormap1));
  expect_ramps(pw, shot(pw), false);
  pw.gr_CloseWindow(&pw.win);
}

// A picture larger than one image is put in bands: every row lands where it
// belongs, on both sides of the band border. Read back from the back pixmap
// (the picture is taller than the screen).
class PictureWindowDrawing : public velmo::test::XvfbSuite<24> {};

TEST_F(PictureWindowDrawing, RowsOfEveryBandLandInTheirPlace) {
  const unsigned w = 1024;
  const unsigned band = unsigned(picture::PictureWindow::kMaxImageBytes / (size_t(w) * 4));
  const unsigned h = band + 104;
  Bytes rgb(size_t(w) * h * 3);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = uint8_t(y), p[1] = uint8_t(y >> 8), p[2] = uint8_t(x);
    }
  picture::PictureWindow pw(picture::trevik_variant());
  ASSERT_EQ(pw.initw(int(w), int(h)), 1);
  pw.draw_rows(rgb.data(), w, 0, h, 0);
  for (unsigned y : {0u, band - 1, band, h - 1}) {
    XImage* img = XGetImage(pw.display, pw.win.pixmap, 0, int(y), w, 1, AllPlanes, ZPixmap);
    ASSERT_TRUE(img);
    for (unsigned x : {0u, 1u, w - 1}) {
      const unsigned long want = (y & 255) << 16 | ((y >> 8) & 255) << 8 | (x & 255);
      EXPECT_EQ(XGetPixel(img, int(x), 0), want) << x << "," << y;
    }
    XDestroyImage(img);
  }
  pw.gr_CloseWindow(&pw.win);
}

// ------------------------------------------------- programs run as processes

// Starts a program of the build in dir; returns its pid.
pid_t spawn(const std::string& dir, std::vector<std::string> args) {
  InFolder here(dir);
  std::string prog = std::string(VELMO_BIN_DIR) + "/" + args[0];
  auto argv = argv_of(args);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, prog.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&fa);
  return pid;
}

// Waits for the program's exit, sending the ending event again every
// 200 ms (an exposure discards the events queued with it); -1 if it is still
// running after 20 s (it is then ended).
int wait_exit(pid_t pid, const std::function<void()>& end) {
  for (int i = 0; i < 2000; ++i) {
    if (i % 20 == 0) end();
    int st;
    if (waitpid(pid, &st, WNOHANG) == pid) return WIFEXITED(st) ? WEXITSTATUS(st) : -2;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

// The top-level window named name, waiting up to 20 s for it.
Window find_window(Display* d, const char* name) {
  for (int i = 0; i < 2000; ++i) {
    Window root_ret, parent, *children = nullptr;
    unsigned n = 0;
    XQueryTree(d, DefaultRootWindow(d), &root_ret, &parent, &children, &n);
    Window found = 0;
    for (unsigned k = 0; k < n && !found; ++k) {
      char* wname = nullptr;
      if (XFetchName(d, children[k], &wname) && wname) {
        if (std::string(wname) == name) {
          XWindowAttributes a;
          if (XGetWindowAttributes(d, children[k], &a) && a.map_state == IsViewable) found = children[k];
        }
        XFree(wname);
      }
    }
    if (children) XFree(children);
    if (found) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}

void send_key(Display* d, Window w, KeySym sym) {
  XEvent ev{};
  ev.xkey.type = KeyPress;
  ev.xkey.display = d;
  ev.xkey.window = w;
  ev.xkey.root = DefaultRootWindow(d);
  ev.xkey.keycode = XKeysymToKeycode(d, sym);
  ev.xkey.same_screen = True;
  XSendEvent(d, w, False, KeyPressMask, &ev);
  XSync(d, False);
}

class ProgramsOnScreen : public velmo::test::XvfbSuite<24> {};

TEST_F(ProgramsOnScreen, ErrorWindowWaitsForTheFirstButtonInside) {
  TempDir dir;
  write_file(dir.file("r.rp"), solid_rp(4, 4, 0, 0, 0));
  trevik::TrevikApp app;
  ASSERT_EQ(start_trevik(app, "-srp", dir.file("r.rp")), -1);
  // With xdotool's own connection: once the error window is on the screen, the first
  // button goes down inside it and stays down until the test has looked (the window
  // asks for the pointer from time to time, it takes no events). Should the press be
  // missed, the alarm ends the test instead of a hang.
  const std::string release = dir.file("release");
  ASSERT_EQ(run("timeout 60 sh -c '"
                "xdotool search --sync --onlyvisible --name \"^Error$\" mousemove --window %1 10 10 mousedown 1; "
                "until [ -e \"$0\" ]; do sleep 0.01; done; xdotool mouseup 1' '" + release + "' >/dev/null 2>&1 &"),
            0);
  alarm(90);
  EXPECT_EQ(app.pw->error(5, "initWindow", "colormap1"), 5);
  alarm(0);
  // It came back with the button down: not before the press.
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  Window root_ret, child;
  int rx, ry, x, y;
  unsigned state = 0;
  XQueryPointer(d, DefaultRootWindow(d), &root_ret, &child, &rx, &ry, &x, &y, &state);
  EXPECT_TRUE(state & Button1Mask) << "the error window ended before its button was pressed";
  XCloseDisplay(d);
  std::ofstream(release) << "los\n";
  app.pw->gr_CloseWindow(&app.pw->win);
}

TEST_F(ProgramsOnScreen, ShowEndsWithQAndWithWindowManagerClose) {
  TempDir dir;
  write_file(dir.file("scene_erg_1_1.rp"), solid_rp(16, 8, 255, 0, 0));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  for (int how = 0; how < 2; ++how) {
    pid_t pid = spawn(dir.path(), {"show", "100", "0", "1"});
    ASSERT_GT(pid, 0);
    Window w = find_window(d, "Video");
    ASSERT_NE(w, 0u);
    // Another key draws a test ramp and keeps the program running.
    send_key(d, w, XK_a);
    auto end = [&] {
      if (how == 0) {
        send_key(d, w, XK_q);
      } else {
        velmo::test::send_wm_delete(d, w);
      }
    };
    EXPECT_EQ(wait_exit(pid, end), 0) << how;
  }
  XCloseDisplay(d);
}

TEST_F(ProgramsOnScreen, TrevikEndsWithButtonThreeAndWindowManagerClose) {
  TempDir dir;
  write_file(dir.file("b.rp"), solid_rp(320, 200, 0, 255, 0));
  Display* d = XOpenDisplay(nullptr);
  ASSERT_TRUE(d);
  for (int how = 0; how < 2; ++how) {
    pid_t pid = spawn(dir.path(), {"Trevik", "-srp", "b.rp"});
    ASSERT_GT(pid, 0);
    Window w = find_window(d, "Anzeige");
    ASSERT_NE(w, 0u);
    XWindowAttributes a;
    XGetWindowAttributes(d, w, &a);
    EXPECT_EQ(a.width, 320);
    EXPECT_EQ(a.height, 200);
    send_key(d, w, XK_q);  // keys do nothing in Trevik
    auto end = [&] {
      if (how == 0) {
        velmo::test::queue_button_press(d, w, 5, 5, 3);
      } else {
        velmo::test::send_wm_delete(d, w);
      }
    };
    EXPECT_EQ(wait_exit(pid, end), 0) << how;
  }
  XCloseDisplay(d);
}

}  // namespace
