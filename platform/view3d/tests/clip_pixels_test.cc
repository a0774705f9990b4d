// Clipping by its pixels: lines, markers and solid triangles at the eye plane and at each side of the frame,
// against pixels computed here without the renderer (hand-set device positions, sampled projections and a
// ray cast per pixel), and the depth bias that shows lines and markers lying on a surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/view3d/renderer.h"

namespace view3d {
namespace {

// The frame: 128 by 128 pixels; the renderer's device scale is then 128, and every device
// position with a few binary digits after the point is exact in the float coordinates.
constexpr int kSide = 128;
constexpr pixel_t kBlack = 0x000000, kRed = 0xff0000, kGreen = 0x00ff00, kBlue = 0x0000ff;

// A pinhole view of our own: the eye at the origin looking along +z, the plane z = 1 showing
// x and y in -1..1. In device pixels a point (x, y, z) in front of the eye (z > 0) lies at
//   px = 64 + 64 x / z,  py = 64 - 64 y / z,
// and its depth key is 1 - 1 / z (nearer is smaller). The mapping matrix gives, in
// homogeneous NPC, X = (x + z) / 2, Y = (y + z) / 2, Z = z - 1, W = z.
View pinhole() {
  View v;
  Matrix4& m = v.mapping.matrix;
  m = Matrix4{};
  m.m[0][0] = 0.5, m.m[0][2] = 0.5;
  m.m[1][1] = 0.5, m.m[1][2] = 0.5;
  m.m[2][2] = 1, m.m[2][3] = -1;
  m.m[3][2] = 1, m.m[3][3] = 0;
  v.mapping.nearer_is_smaller_z = true;
  return v;
}

// The point at z that lies on device position (px, py).
Coord3 at_device(double px, double py, double z = 1) {
  return {static_cast<float>((px - 64) / 64 * z), static_cast<float>((64 - py) / 64 * z), static_cast<float>(z)};
}

// Where the pinhole shows p (p.z > 0).
std::pair<double, double> device_of(const Coord3& p) {
  return {64 + 64.0 * p.x / p.z, 64 - 64.0 * p.y / p.z};
}

using Pixels = std::set<std::pair<int, int>>;

struct Picture {
  Structures st;
  Renderer r{st};
  StructureId root = st.create();
  Frame frame{kSide, kSide};
  Picture() {
    EXPECT_TRUE(r.set_view(1, pinhole()));
    st.store(root, ViewIndex{1});
    st.store(root, LineColour{{1, 0, 0}});
    st.store(root, MarkerColour{{0, 1, 0}});
    st.store(root, MarkerType{marker::cross});
    st.store(root, MarkerScale{1});  // 3 pixels across
    st.store(root, InteriorStyle{interior::solid});
    st.store(root, EdgeFlag{false});
    st.store(root, SurfaceColour{{0, 0, 1}});
  }
  void add(const Element& e) { st.store(root, e); }
  void render() { r.render(root, frame, true); }
  Pixels of(pixel_t value) const {
    Pixels out;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x)
        if (frame.pixel(x, y) == value) out.insert({x, y});
    return out;
  }
};

std::string text(const Pixels& p) {
  std::string s;
  for (auto [x, y] : p) s += "(" + std::to_string(x) + "," + std::to_string(y) + ") ";
  return s;
}

// The pixels of row y from x0 to x1, or of column x from y0 to y1.
Pixels row(int y, int x0, int x1) {
  Pixels p;
  for (int x = x0; x <= x1; ++x) p.insert({x, y});
  return p;
}
Pixels column(int x, int y0, int y1) {
  Pixels p;
  for (int y = y0; y <= y1; ++y) p.insert({x, y});
  return p;
}

// A line in the plane z = 1 between device positions, leaving or crossing the frame's sides.
TEST(ClipPixels, LinesLeavingEachSideOfTheFrame) {
  struct Case {
    const char* name;
    double ax, ay, bx, by;
    Pixels want;
  };
  Pixels corner;  // x + y = 30 from (0, 30) to (30, 0)
  for (int x = 0; x <= 30; ++x) corner.insert({x, 30 - x});
  const Case cases[] = {
      {"leaves the left side", 20.5, 30.5, -40.5, 30.5, row(30, 0, 20)},
      {"leaves the right side", 100.5, 60.5, 160.5, 60.5, row(60, 100, 127)},
      {"leaves the top", 30.5, 20.5, 30.5, -20.5, column(30, 0, 20)},
      {"leaves the bottom", 70.5, 100.5, 70.5, 150.5, column(70, 100, 127)},
      {"along x = 0, leaving the bottom", 0, 20, 0, 150, column(0, 20, 127)},
      {"along y = 0, leaving the right side", 20, 0, 150, 0, row(0, 20, 127)},
      {"along y = 0, leaving the left side", 20, 0, -50, 0, row(0, 0, 20)},
      {"along x = 0, leaving the top", 0, 40, 0, -50, column(0, 0, 40)},
      {"comes in at the left, goes out at the top", -20, 50, 50, -20, corner},
      {"crosses the frame from left to right", -50.5, 45.5, 150.5, 45.5, row(45, 0, 127)},
      {"crosses the frame from bottom to top", 99.5, 140.5, 99.5, -3.5, column(99, 0, 127)},
      // The end at x = -7.4 lies at -7.4000015... in float: the clipped start falls a rounding
      // error short of 0, and steps of one pixel from there would pass over x = 8.
      {"comes in at the left from an inexact end", -7.4, 45.5, 200.3, 45.5, row(45, 0, 127)},
      {"passes outside", -10, -10, -10, 140, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    p.add(Polyline{{at_device(c.ax, c.ay), at_device(c.bx, c.by)}});
    p.render();
    const Pixels got = p.of(kRed);
    EXPECT_EQ(got, c.want) << "drawn: " << text(got);
  }
}

// The ideal picture of a segment: sample it, keep the samples in front of the eye and project
// them (no clipping at all: the samples near the eye plane fall far outside the frame).
std::vector<std::pair<double, double>> projected_samples(Coord3 a, Coord3 b) {
  std::vector<std::pair<double, double>> out;
  const int n = 200000;
  for (int i = 0; i <= n; ++i) {
    const double s = static_cast<double>(i) / n;
    const double z = a.z + s * (b.z - a.z);
    if (!(z > 1e-6)) continue;
    const Coord3 q{static_cast<float>(a.x + s * (b.x - a.x)), static_cast<float>(a.y + s * (b.y - a.y)),
                   static_cast<float>(z)};
    auto [px, py] = device_of(q);
    if (px >= 0 && py >= 0 && px < kSide && py < kSide) out.push_back({px, py});
  }
  return out;
}

// Every drawn pixel lies on the ideal picture (within a pixel of one of its samples) and every
// sample has a drawn pixel next to it; so both ends and everything between are right.
void expect_line_like(const Pixels& got, const std::vector<std::pair<double, double>>& ideal) {
  ASSERT_FALSE(ideal.empty());
  for (auto [x, y] : got) {
    bool near = false;
    for (auto [px, py] : ideal)
      if (std::fabs(px - (x + 0.5)) <= 1.5 && std::fabs(py - (y + 0.5)) <= 1.5) {
        near = true;
        break;
      }
    EXPECT_TRUE(near) << "pixel (" << x << "," << y << ") is off the segment";
  }
  for (auto [px, py] : ideal) {
    const int x = static_cast<int>(px), y = static_cast<int>(py);
    bool drawn = false;
    for (int dx = -1; dx <= 1 && !drawn; ++dx)
      for (int dy = -1; dy <= 1 && !drawn; ++dy) drawn = got.count({x + dx, y + dy}) > 0;
    if (!drawn) {
      ADD_FAILURE() << "nothing drawn near (" << px << "," << py << ")";
      return;
    }
  }
}

// Segments with one end behind the eye: only the part in front is drawn, from the end in
// front out of the frame, whichever end comes first.
TEST(ClipPixels, SegmentsCrossingTheEyePlane) {
  // x = 0.25, y = 0.5 s, z = 1 - 2 s: px = 64 + 16 / z and py = 64 - 32 s / z, so that
  // 64 - py = px - 80: shown on the line py = 144 - px from (80, 64) at s = 0 up to the right
  // side; at z = 0 it would be infinitely far.
  const Coord3 front{0.25f, 0, 1}, behind{0.25f, 0.5f, -1};
  // From (0, 0.5, 2), at (64, 48), to (0.5, -0.5, -1): across the eye plane going down.
  const Coord3 front2{0, 0.5f, 2}, behind2{0.5f, -0.5f, -1};
  struct Case {
    const char* name;
    std::vector<Coord3> points;
  };
  const Case cases[] = {
      {"front end first", {front, behind}},
      {"behind end first", {behind, front}},
      {"second segment", {front2, behind2}},
      {"strip: in front, behind, in front again", {front, behind, front2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    p.add(Polyline{c.points});
    p.render();
    std::vector<std::pair<double, double>> ideal;
    for (size_t i = 0; i + 1 < c.points.size(); ++i) {
      auto part = projected_samples(c.points[i], c.points[i + 1]);
      ideal.insert(ideal.end(), part.begin(), part.end());
    }
    expect_line_like(p.of(kRed), ideal);
  }
  // The first case by hand: the pixels run along py = 144 - px from (80, 64) to the right side,
  // where they reach (127, 17).
  Picture p;
  p.add(Polyline{{front, behind}});
  p.render();
  const Pixels got = p.of(kRed);
  EXPECT_TRUE(got.count({80, 64}) || got.count({80, 63}) || got.count({79, 64})) << text(got);
  EXPECT_TRUE(got.count({127, 17}) || got.count({127, 16}) || got.count({126, 17})) << text(got);
  for (auto [x, y] : got) {
    EXPECT_GE(x, 79) << "drawn before the end in front";
    // The centre within a pixel of the line: |(x + 0.5) + (y + 0.5) - 144| / sqrt 2 <= 1.
    EXPECT_LE(std::abs(x + y - 143), 1) << "(" << x << "," << y << ") is off the line";
  }
}

// A cross of 3 pixels whose centre lies at or just beyond each side and corner: the pixels on
// the frame are drawn, the others dropped.
TEST(ClipPixels, MarkersAtEachSideOfTheFrame) {
  struct Case {
    const char* name;
    double px, py;
    Pixels want;
  };
  const Case cases[] = {
      {"inside", 50.5, 50.5, {{49, 50}, {50, 50}, {51, 50}, {50, 49}, {50, 51}}},
      {"on the left column", 0.5, 50.5, {{0, 50}, {1, 50}, {0, 49}, {0, 51}}},
      {"left of the frame", -0.5, 50.5, {{0, 50}}},
      {"on the right column", 127.5, 20.5, {{126, 20}, {127, 20}, {127, 19}, {127, 21}}},
      {"right of the frame", 128.5, 20.5, {{127, 20}}},
      {"on the top row", 30.5, 0.5, {{29, 0}, {30, 0}, {31, 0}, {30, 1}}},
      {"above the frame", 30.5, -0.5, {{30, 0}}},
      {"on the bottom row", 70.5, 127.5, {{69, 127}, {70, 127}, {71, 127}, {70, 126}}},
      {"below the frame", 70.5, 128.5, {{70, 127}}},
      {"in the top left corner", 0.5, 0.5, {{0, 0}, {1, 0}, {0, 1}}},
      {"beyond the bottom right corner", 128.5, 128.5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    p.add(Markers{{at_device(c.px, c.py)}});
    p.render();
    const Pixels got = p.of(kGreen);
    EXPECT_EQ(got, c.want) << "drawn: " << text(got);
  }
  // A marker behind the eye, or on its plane, is not drawn at all.
  for (float z : {-1.0f, 0.0f}) {
    Picture p;
    p.add(Markers{{{0.1f, 0.1f, z}}});
    p.render();
    EXPECT_TRUE(p.of(kGreen).empty()) << "z = " << z;
  }
}

// The reference for solid triangles: pixel (x, y) is covered when the ray from the eye through
// its centre meets the triangle in front of the eye (Möller-Trumbore). Centres within a
// hundredth of a pixel of an edge count as undecided.
enum class Cover { in, out, undecided };
Cover ray_cover(int x, int y, const Coord3 (&t)[3]) {
  auto hits = [&](double px, double py) {
    const double d[3] = {(px - 64) / 64, (64 - py) / 64, 1};  // through (px, py) on z = 1
    const double e1[3] = {t[1].x - t[0].x, t[1].y - t[0].y, t[1].z - t[0].z};
    const double e2[3] = {t[2].x - t[0].x, t[2].y - t[0].y, t[2].z - t[0].z};
    const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0]};
    const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
    if (std::fabs(det) < 1e-12) return false;
    const double s[3] = {-t[0].x, -t[0].y, -t[0].z};  // eye - t0
    const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
    const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0]};
    const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
    const double dist = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
    return u >= 0 && v >= 0 && u + v <= 1 && dist > 0;
  };
  const double cx = x + 0.5, cy = y + 0.5, e = 0.01;
  const bool c = hits(cx, cy);
  for (auto [dx, dy] : {std::pair{e, 0.0}, {-e, 0.0}, {0.0, e}, {0.0, -e}})
    if (hits(cx + dx, cy + dy) != c) return Cover::undecided;
  return c ? Cover::in : Cover::out;
}

TEST(ClipPixels, SolidTrianglesAtTheEyePlaneAndTheFrameSides) {
  struct Case {
    const char* name;
    Coord3 t[3];
    int min_covered;  // the reference covers at least this many pixels (the case means something)
  };
  const Case cases[] = {
      {"wholly in front", {{-0.5f, -0.5f, 1}, {0.5f, -0.5f, 1}, {0, 0.5f, 1}}, 1000},
      // Its top corner behind the eye (the plane 3 y + z = 0.5 passes by the eye): the part in
      // front reaches out of the frame at the top.
      {"one corner behind the eye", {{-0.5f, -0.5f, 2}, {0.5f, -0.5f, 2}, {0, 0.5f, -1}}, 1500},
      {"two corners behind the eye", {{-0.3f, -0.4f, 1}, {0.6f, 0.5f, -0.5f}, {-0.7f, 0.4f, -2}}, 500},
      {"one corner behind, far to the side", {{0.2f, 0.2f, 2}, {0.9f, -0.3f, 1.5f}, {-3, 1, -1}}, 300},
      // On the frame: below the line y = x + 64, 2048 pixels; above y = x - 64, as many.
      {"over the left and bottom sides", {{-2, -2, 1}, {1, -2, 1}, {-2, 1, 1}}, 1900},
      {"over the right and top sides", {{2, 2, 1}, {-1, 2, 1}, {2, -1, 1}}, 1900},
      {"covering the whole frame", {{-5, -5, 2}, {5, -5, 2}, {0, 8, 2}}, kSide * kSide - 1},
      {"wholly behind the eye", {{-0.5f, -0.5f, -1}, {0.5f, -0.5f, -1}, {0, 0.5f, -1}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    p.add(FillAreaSet{{{c.t[0], c.t[1], c.t[2]}}});
    p.render();
    int covered = 0, wrong = 0;
    std::string first;
    for (int y = 0; y < kSide; ++y)
      for (int x = 0; x < kSide; ++x) {
        const Cover want = ray_cover(x, y, c.t);
        if (want == Cover::undecided) continue;
        covered += want == Cover::in;
        const bool filled = p.frame.pixel(x, y) == kBlue;
        if (filled != (want == Cover::in)) {
          if (wrong++ == 0) first = "(" + std::to_string(x) + "," + std::to_string(y) + ")";
        }
      }
    EXPECT_GE(covered, c.min_covered);
    EXPECT_EQ(wrong, 0) << "pixels unlike the reference, the first at " << first;
  }
}

// A line or a marker on a surface (a depth key a little behind the surface's, well within
// the bias) shows; one clearly behind it is hidden; one in front shows.
TEST(ClipPixels, LinesAndMarkersOnASurfaceShowThroughTheDepthBias) {
  // The surface: a square at z = 2 (key 0.5) over the frame's middle.
  const float zs = 2;
  struct Case {
    const char* name;
    float z;      // of the line or marker
    bool shown;
  };
  const Case cases[] = {
      {"on the surface", zs, true},
      {"a little behind (key 0.5005)", 2.002f, true},
      {"clearly behind (key 0.524)", 2.1f, false},
      {"in front", 1.9f, true},
  };
  for (const Case& c : cases) {
    for (bool marker : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (marker ? ", marker" : ", line"));
      Picture p;
      p.add(FillAreaSet{{{at_device(20, 20, zs), at_device(80, 20, zs), at_device(80, 80, zs), at_device(20, 80, zs)}}});
      if (marker)
        p.add(Markers{{at_device(50.5, 50.5, c.z)}});
      else
        p.add(Polyline{{at_device(30.5, 50.5, c.z), at_device(70.5, 50.5, c.z)}});
      p.render();
      const Pixels got = p.of(marker ? kGreen : kRed);
      const Pixels want = marker ? Pixels{{49, 50}, {50, 50}, {51, 50}, {50, 49}, {50, 51}} : row(50, 30, 70);
      EXPECT_EQ(got, c.shown ? want : Pixels{}) << "drawn: " << text(got);
      // The surface around stays.
      EXPECT_EQ(p.frame.pixel(25, 25), kBlue);
      EXPECT_EQ(p.frame.pixel(10, 10), kBlack);
    }
  }
}

}  // namespace
}  // namespace view3d
