// Basic value types of the 3D view layer: coordinates, colours, 4x4 matrices, ids.
#pragma once

#include <cmath>
#include <cstdint>

namespace view3d {

// Identifies one structure in a Structures store. 0 never names a structure.
using StructureId = unsigned long;

// A pixel value as the X server takes it (already colour-approximated).
using pixel_t = unsigned long;

// A point or direction in single precision, as the modeller stores its meshes.
struct Coord3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Coord3&, const Coord3&) = default;
};

// A homogeneous control point (x, y, z, w) of a rational surface.
struct Coord4 {
  float x = 0, y = 0, z = 0, w = 1;
  friend bool operator==(const Coord4&, const Coord4&) = default;
};

// An RGB colour, each channel nominally in 0..1.
struct Colour {
  float r = 1, g = 1, b = 1;
  friend bool operator==(const Colour&, const Colour&) = default;
};

// A point in double precision, used by the maths (transforms, projection).
struct Vec3d {
  double x = 0, y = 0, z = 0;
};

inline Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3d operator*(double s, Vec3d a) { return {s * a.x, s * a.y, s * a.z}; }
inline double dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3d cross(Vec3d a, Vec3d b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(Vec3d a) { return std::sqrt(dot(a, a)); }
inline Vec3d to_vec(Coord3 c) { return {c.x, c.y, c.z}; }

// A 4x4 matrix acting on column vectors: p' = M * p, m[row][column].
struct Matrix4 {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4 identity() { return Matrix4{}; }
  friend bool operator==(const Matrix4&, const Matrix4&) = default;
};

// Matrix product a * b (b is applied first).
Matrix4 operator*(const Matrix4& a, const Matrix4& b);

// A homogeneous point.
struct Vec4d {
  double x = 0, y = 0, z = 0, w = 1;
};

// Applies m to the point p (w = 1 for a Vec3d); returns the homogeneous result.
inline Vec4d apply(const Matrix4& m, Vec4d p) {
  return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3] * p.w,
          m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3] * p.w,
          m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3] * p.w,
          m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3] * p.w};
}
inline Vec4d apply(const Matrix4& m, Vec3d p) {
  return {m.m[0][0] * p.x + m.m[0][1] * p.y + m.m[0][2] * p.z + m.m[0][3],
          m.m[1][0] * p.x + m.m[1][1] * p.y + m.m[1][2] * p.z + m.m[1][3],
          m.m[2][0] * p.x + m.m[2][1] * p.y + m.m[2][2] * p.z + m.m[2][3],
          m.m[3][0] * p.x + m.m[3][1] * p.y + m.m[3][2] * p.z + m.m[3][3]};
}

// Applies the upper 3x3 of m to a direction (no translation).
inline Vec3d apply_direction(const Matrix4& m, Vec3d d) {
  return {m.m[0][0] * d.x + m.m[0][1] * d.y + m.m[0][2] * d.z,
          m.m[1][0] * d.x + m.m[1][1] * d.y + m.m[1][2] * d.z,
          m.m[2][0] * d.x + m.m[2][1] * d.y + m.m[2][2] * d.z};
}

// Inverse of m; returns false (and leaves out unchanged) when m is singular.
bool invert(const Matrix4& m, Matrix4& out);

}  // namespace view3d
