// The software rasteriser.
#include "platform/view3d/raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/view3d/elements.h"

namespace view3d {

namespace {
constexpr float far_depth = std::numeric_limits<float>::infinity();

// 1 / n for the short lines that make up most of a picture.
const std::array<double, 256> reciprocals = [] {
  std::array<double, 256> r{};
  for (size_t i = 1; i < r.size(); ++i) r[i] = 1.0 / static_cast<double>(i);
  return r;
}();

// The first and the last pixel index in 0..n-1 at or after (at or before)
// the position v: max(0, ceil(v)) and min(n - 1, floor(v)), clamped before
// any conversion to int (far-off triangles) and inline (std::ceil and
// std::floor are calls on plain x86-64, which a triangle set-up pays four
// times). A result outside 0..n-1 means no pixel; NaN gives the whole range.
inline int first_covered(double v, int n) {
  if (!(v > 0)) return 0;
  if (v > n) return n;
  int i = static_cast<int>(v);
  return i + (i < v);
}
inline int last_covered(double v, int n) {
  if (!(v < n)) return n - 1;
  if (v < 0) return -1;
  return static_cast<int>(v);
}
}  // namespace

Raster::Raster(Frame& frame, const ColourTable& colours)
    : frame_(frame), colours_(colours), width_(frame.width()), height_(frame.height()),
      first_row_(0), last_row_(frame.height()) {
  size_t n = static_cast<size_t>(width_) * height_;
  if (frame_.depth().size() != n) frame_.depth().assign(n, far_depth);
  pixels_ = frame_.pixels().data();
  depth_ = frame_.depth().data();
}

Raster::Raster(Frame& frame, const ColourTable& colours, int first_row, int last_row)
    : frame_(frame), colours_(colours), width_(frame.width()), height_(frame.height()),
      first_row_(std::clamp(first_row, 0, frame.height())),
      last_row_(std::clamp(last_row, first_row_, frame.height())) {
  pixels_ = frame_.pixels().data();
  depth_ = frame_.depth().data();
}

void Raster::reset_depth() {
  std::fill(frame_.depth().begin() + static_cast<long>(first_row_) * width_,
            frame_.depth().begin() + static_cast<long>(last_row_) * width_, far_depth);
  depth_written_ = false;
}

void Raster::clear(Colour background) {
  ColourTable::Pattern p = colours_.pattern(background);
  for (int y = first_row_; y < last_row_; ++y) {
    pixel_t* row = pixels_ + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) row[x] = p[ColourTable::cell(x, y)];
  }
}

void Raster::point(int x, int y, float z, const ColourTable::Pattern& colour) {
  if (x < 0 || y < first_row_ || x >= width_ || y >= last_row_) return;
  size_t i = static_cast<size_t>(y) * width_ + x;
  if (z <= depth_[i] + line_depth_bias) pixels_[i] = colour[ColourTable::cell(x, y)];
}

void Raster::line(const DeviceVertex& a, const DeviceVertex& b, const ColourTable::Pattern& colour,
                  bool skip_start) {
  double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  if (!std::isfinite(ax + ay + az + bx + by + bz)) return;
  const bool start_inside = ax >= 0 && ay >= 0 && ax < width_ && ay < height_;
  const bool inside = start_inside && bx >= 0 && by >= 0 && bx < width_ && by < height_;
  // The start pixel belongs to the previous segment only when it is on the frame.
  skip_start = skip_start && start_inside;
  if (!inside) {
    // Liang-Barsky clip against the frame rectangle [0, w] x [0, h].
    const double dx = bx - ax, dy = by - ay, dz = bz - az;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {ax, width_ - ax, ay, height_ - ay};
    for (int i = 0; i < 4; ++i) {
      if (p[i] == 0) {
        if (q[i] < 0) return;
        continue;
      }
      double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
      if (t0 > t1) return;
    }
    bx = ax + t1 * dx, by = ay + t1 * dy, bz = az + t1 * dz;
    ax = ax + t0 * dx, ay = ay + t0 * dy, az = az + t0 * dz;
    // An end put on a side lies there exactly: one a rounding error outside (-7e-15, say)
    // would make the steps below land just short of whole numbers, and one step could then
    // pass over a pixel.
    ax = std::clamp(ax, 0.0, static_cast<double>(width_)), bx = std::clamp(bx, 0.0, static_cast<double>(width_));
    ay = std::clamp(ay, 0.0, static_cast<double>(height_)), by = std::clamp(by, 0.0, static_cast<double>(height_));
  }
  // A line wholly above or below the band draws nothing in it (a row of margin: the steps
  // may land a rounding error beyond an end).
  if (std::max(ay, by) + 1 < first_row_ || std::min(ay, by) - 1 >= last_row_) return;
  const double ex = bx - ax, ey = by - ay;
  const double longest = std::max(std::fabs(ex), std::fabs(ey));
  int steps = static_cast<int>(longest);  // rounded up below: std::ceil is a call on plain x86-64
  steps += steps < longest;
  const double inv = steps < static_cast<int>(reciprocals.size()) ? reciprocals[steps] : 1.0 / steps;
  const double sx = ex * inv, sy = ey * inv;
  const double sz = (bz - az) * inv;
  // Rounding may put the last step on the far frame edge (x == width): it
  // belongs to the last pixel.
  const int xmax = width_ - 1, ymax = height_ - 1;
  const int first = skip_start ? 1 : 0;
  if (!depth_written_) {
    // Nothing has written depth yet: every line pixel passes the test.
    for (int i = first; i <= steps; ++i) {
      int x = std::min(static_cast<int>(ax + sx * i), xmax);
      int y = std::min(static_cast<int>(ay + sy * i), ymax);
      if (x < 0 || y < first_row_ || y >= last_row_) continue;
      pixels_[static_cast<size_t>(y) * width_ + x] = colour[ColourTable::cell(x, y)];
    }
    return;
  }
  for (int i = first; i <= steps; ++i) {
    int x = std::min(static_cast<int>(ax + sx * i), xmax);
    int y = std::min(static_cast<int>(ay + sy * i), ymax);
    if (x < 0 || y < first_row_ || y >= last_row_) continue;
    size_t k = static_cast<size_t>(y) * width_ + x;
    if (static_cast<float>(az + sz * i) <= depth_[k] + line_depth_bias) pixels_[k] = colour[ColourTable::cell(x, y)];
  }
}

void Raster::marker(const DeviceVertex& p, int type, int size, const ColourTable::Pattern& colour) {
  if (!(std::fabs(p.x) < 1e9) || !(std::fabs(p.y) < 1e9)) return;
  int cx = static_cast<int>(std::floor(p.x)), cy = static_cast<int>(std::floor(p.y));
  float z = static_cast<float>(p.z);
  int h = std::max(size, 1) / 2;
  auto plot = [&](int x, int y) { point(x, y, z, colour); };
  switch (type) {
    case marker::dot:
      plot(cx, cy);
      break;
    case marker::cross:
      for (int i = -h; i <= h; ++i) {
        plot(cx + i, cy);
        if (i) plot(cx, cy + i);
      }
      break;
    case marker::x_cross:
      for (int i = -h; i <= h; ++i) {
        plot(cx + i, cy + i);
        if (i) plot(cx + i, cy - i);
      }
      break;
    case marker::circle: {
      // Midpoint circle of radius h, every pixel once.
      if (h == 0) {
        plot(cx, cy);
        break;
      }
      int x = h, y = 0, err = 1 - h;
      while (x >= y) {
        const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
        for (int k = 0; k < 8; ++k) {
          // Skip the duplicates on the axes and diagonals.
          bool dup = (y == 0 && (k == 1 || k == 3 || k == 5 || k == 7)) ||
                     (x == y && (k & 1));
          if (!dup) plot(cx + pts[k][0], cy + pts[k][1]);
        }
        ++y;
        if (err < 0) {
          err += 2 * y + 1;
        } else {
          --x;
          err += 2 * (y - x) + 1;
        }
      }
      break;
    }
    default:  // asterisk, and any unknown type
      for (int i = -h; i <= h; ++i) {
        plot(cx + i, cy);
        if (i) {
          plot(cx, cy + i);
          plot(cx + i, cy + i);
          plot(cx + i, cy - i);
        }
      }
      break;
  }
}

void Raster::triangle(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c) {
  double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  if (!(std::fabs(area) > 0)) return;  // zero area (or NaN)
  double minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
  double miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
  // Pixel (x, y) is covered when its centre (x + 0.5, y + 0.5) is inside.
  const int x0 = first_covered(minx - 0.5, width_), x1 = last_covered(maxx - 0.5, width_);
  const int y0 = std::max(first_covered(miny - 0.5, height_), first_row_);
  const int y1 = std::min(last_covered(maxy - 0.5, height_), last_row_ - 1);
  if (x0 > x1 || y0 > y1) return;
  const double inv = 1 / area;
  // Barycentric weights as affine functions of the pixel centre.
  auto coeffs = [&](const DeviceVertex& p, const DeviceVertex& q, double out[3]) {
    // Edge p->q: weight of the opposite vertex.
    out[0] = (p.y - q.y) * inv;
    out[1] = (q.x - p.x) * inv;
    out[2] = (p.x * q.y - p.y * q.x) * inv;
  };
  double wa[3], wb[3], wc[3];
  coeffs(b, c, wa);
  coeffs(c, a, wb);
  coeffs(a, b, wc);
  const double* const weights[3] = {wa, wb, wc};
  const double inverse_step[3] = {wa[0] != 0 ? 1 / wa[0] : 0, wb[0] != 0 ? 1 / wb[0] : 0,
                                  wc[0] != 0 ? 1 / wc[0] : 0};
  const bool flat = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b;
  ColourTable::Pattern flat_colour{};
  if (flat) flat_colour = colours_.pattern(Colour{a.r, a.g, a.b});
  // Kept in locals: the compiler cannot tell that the stores below leave
  // the vertices and members alone.
  const double az = a.z, bz = b.z, cz = c.z;
  const double ar = a.r, br = b.r, cr = c.r, ag = a.g, bg = b.g, cg = c.g, ab = a.b, bb = b.b, cb = c.b;
  const double sa = wa[0], sb = wb[0], sc = wc[0];
  float* const depth = depth_;
  pixel_t* const pixels = pixels_;
  bool wrote = false;
  for (int y = y0; y <= y1; ++y) {
    double py = y + 0.5;
    // The span of this row where all three weights are >= 0, widened by one
    // pixel against rounding; the weights are still tested per pixel.
    double lo = x0, hi = x1;
    bool empty = false;
    for (int e = 0; e < 3; ++e) {
      const double* w = weights[e];
      double at0 = w[0] * (x0 + 0.5) + w[1] * py + w[2];
      if (w[0] > 0) lo = std::max(lo, x0 - at0 * inverse_step[e] - 1);
      else if (w[0] < 0) hi = std::min(hi, x0 - at0 * inverse_step[e] + 1);
      else if (at0 < 0) empty = true;
    }
    if (empty || lo > hi) continue;
    // Both bounds lie in [x0, x1], so truncation is floor here.
    const int xe = static_cast<int>(hi);
    int xs = static_cast<int>(lo);
    xs += xs < lo;
    double px0 = xs + 0.5;
    double la = wa[0] * px0 + wa[1] * py + wa[2];
    double lb = wb[0] * px0 + wb[1] * py + wb[2];
    double lc = wc[0] * px0 + wc[1] * py + wc[2];
    size_t row = static_cast<size_t>(y) * width_;
    // Each weight changes by a constant step along the row, so (rounding
    // being monotone) the pixels where all three are >= 0 form one run:
    // step over those before it, and stop at the first one after it. The
    // tests are combined without short cuts: one branch, not three.
    auto outside = [](double u, double v, double w) { return (u < 0) | (v < 0) | (w < 0); };
    int x = xs;
    for (; x <= xe && outside(la, lb, lc); ++x, la += sa, lb += sb, lc += sc) {
    }
    for (; x <= xe && !outside(la, lb, lc); ++x, la += sa, lb += sb, lc += sc) {
      float z = static_cast<float>(la * az + lb * bz + lc * cz);
      float& stored = depth[row + x];
      if (!(z < stored)) continue;
      stored = z;
      wrote = true;
      int cell = ColourTable::cell(x, y);
      if (flat) {
        pixels[row + x] = flat_colour[cell];
      } else {
        pixels[row + x] = colours_.pixel(static_cast<float>(la * ar + lb * br + lc * cr),
                                         static_cast<float>(la * ag + lb * bg + lc * cg),
                                         static_cast<float>(la * ab + lb * bb + lc * cb), cell);
      }
    }
  }
  if (wrote) depth_written_ = true;
}

}  // namespace view3d
