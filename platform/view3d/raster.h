// The software rasteriser: lines, points, marker glyphs and shaded triangles into a Frame.
#pragma once

#include "platform/view3d/colour_table.h"
#include "platform/view3d/frame.h"

namespace view3d {

// A vertex in device space: x to the right and y downwards in pixels, z the
// depth key (smaller is nearer), and a colour for Gouraud shading.
struct DeviceVertex {
  double x = 0, y = 0, z = 0;
  float r = 1, g = 1, b = 1;
};

// Draws into one frame, or into one band of its rows: then every call changes only the
// pixels and depth values of rows first_row..last_row - 1, exactly as the call on the whole
// frame changes them there (bands drawn with the same calls in the same order make the
// same picture as the whole frame). The depth buffer holds keys where smaller is nearer;
// reset_depth() sets every key to "infinitely far". Lines, points and markers
// pass the depth test when key <= stored + bias and never write depth, so
// later lines draw over earlier ones; triangles keep strictly nearer
// fragments and write depth.
class Raster {
 public:
  static constexpr float line_depth_bias = 2e-3f;

  Raster(Frame& frame, const ColourTable& colours);
  // Only rows first_row .. last_row - 1 (clamped to the frame). The frame's depth buffer
  // must have its size already (a Raster on the whole frame gives it that).
  Raster(Frame& frame, const ColourTable& colours, int first_row, int last_row);

  void reset_depth();
  void clear(Colour background);

  // A 1-pixel line from a to b, clipped to the frame. Both ends are drawn
  // unless `skip_start`: a strip passes it for the segments after its first,
  // whose start pixel the previous segment has drawn.
  void line(const DeviceVertex& a, const DeviceVertex& b, const ColourTable::Pattern& colour,
            bool skip_start = false);
  // One pixel at (x, y) when inside the frame and not hidden.
  void point(int x, int y, float z, const ColourTable::Pattern& colour);
  // A marker glyph of `size` pixels centred on p (see elements.h for types).
  void marker(const DeviceVertex& p, int type, int size, const ColourTable::Pattern& colour);
  // A filled triangle with colours interpolated from its vertices.
  void triangle(const DeviceVertex& a, const DeviceVertex& b, const DeviceVertex& c);

 private:
  Frame& frame_;
  const ColourTable& colours_;
  int width_, height_;
  int first_row_, last_row_;  // the band drawn: rows first_row_ .. last_row_ - 1
  pixel_t* pixels_;
  float* depth_;
  // False while every depth value is known to be "far" (after reset_depth();
  // lines then skip the test).
  bool depth_written_ = true;
};

}  // namespace view3d
