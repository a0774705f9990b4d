// Vertex grids of the display meshes; pure maths, no structures.
#include "modeller/view/meshes.h"

#include <cmath>

#include "modeller/view/view.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kLengthGuard = 1e-8;

// v made unit length with its length computed in double and rounded to
// float; a length of at most 1e-8 gives the zero vector.
vector unit_double(vector v) {
  // Squares are summed in double because a large component would overflow in float: 1e20 squared
  // is 1e40, while the length itself still fits.
  float len = static_cast<float>(std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z));
  if (std::fabs(len) <= kLengthGuard) return {};
  return v * (1.0f / len);
}

// v is a copy, so normal() can work in place without changing the caller's vector.
vector normalised(vector v) {
  normal(&v);
  return v;
}

template <size_t N>
void close_rows(std::array<mesh_vertex, N * N>& mesh) {
  // Copies position and normal of column 0 into the last column, so the seam closes exactly;
  // computed at a full turn it would match only to rounding. With N = 5, entry 4 takes entry 0 and
  // entry 9 takes entry 5.
  for (size_t i = 0; i < N; ++i) mesh[i * N + N - 1] = mesh[i * N];
}

}  // namespace

// A zero direction stays zero, so direction_line() in lights.cc then gets two equal end points.
vector marker_direction(vector d) { return unit_double(d); }

mesh5 sphere_mesh(vector m, float r) {
  mesh5 mesh;
  constexpr int n = kSphereMeshSize;
  for (int i = 0; i < n; ++i) {
    double theta = i * kPi / 4.0;
    for (int j = 0; j < n; ++j) {
      double phi = j * 2.0 * kPi / 4.0;
      // The direction from the centre, so that the normal does not depend
      // on the radius (a tiny radius would otherwise give no normal).
      double dx = std::sin(theta) * std::sin(phi), dy = std::cos(theta), dz = std::sin(theta) * std::cos(phi);
      // Only the offset carries r. For i = 2, j = 1 both angles are pi/2, so the vertex is m + (r,
      // 0, 0) up to rounding and its normal points along x.
      vector offset(static_cast<float>(r * dx), static_cast<float>(r * dy), static_cast<float>(r * dz));
      vector dir(static_cast<float>(dx), static_cast<float>(dy), static_cast<float>(dz));
      mesh[i * n + j] = {m + offset, normalised(dir)};
    }
  }
  close_rows<n>(mesh);
  return mesh;
}

mesh5 ellipsoid_mesh(vector m, vector r, vector w) {
  mesh5 mesh;
  constexpr int n = kSphereMeshSize;
  const vector origin;
  // The gradient of x²/a² + y²/b² + z²/c² scaled by a²b²c², so that a zero
  // radius gives no division by zero.
  const double a2 = double(r.x) * r.x, b2 = double(r.y) * r.y, c2 = double(r.z) * r.z;
  for (int i = 0; i < n; ++i) {
    double theta = i * kPi / 4.0;
    for (int j = 0; j < n; ++j) {
      double phi = j * 2.0 * kPi / 4.0;
      double sx = std::sin(theta) * std::sin(phi), sy = std::cos(theta), sz = std::sin(theta) * std::cos(phi);
      vector p(static_cast<float>(r.x * sx), static_cast<float>(r.y * sy), static_cast<float>(r.z * sz));
      // The gradient's common factor 2 is dropped, since only the direction counts. If a radius is
      // 0, all three components become 0 and unit_double() returns the zero vector as normal.
      vector g(static_cast<float>(p.x * b2 * c2), static_cast<float>(p.y * a2 * c2),
               static_cast<float>(p.z * a2 * b2));
      // Point and normal turn about the origin by the same angles, which keeps them matched; m is
      // added afterwards, and to the point only.
      rotation(&p, origin, w);
      rotation(&g, origin, w);
      mesh[i * n + j] = {p + m, unit_double(g)};
    }
  }
  close_rows<n>(mesh);
  return mesh;
}

mesh7 torus_mesh(vector m, float R, float r, vector w) {
  mesh7 mesh;
  constexpr int n = kTorusMeshSize;
  const float step = static_cast<float>(kPi / 3.0);
  const vector origin;
  for (int i = 0; i < n; ++i) {
    vector v(r, 0, 0);
    vector tube(1, 0, 0);  // unit direction from the tube's centre circle
    rotation(&v, origin, vector(0, 0, step * i));
    rotation(&tube, origin, vector(0, 0, step * i));
    for (int j = 0; j < n; ++j) {
      vector ring_angle(0, step * j, 0);
      // The shift by R must come after the tube rotation and before the ring rotation. With R =
      // 0.3 and r = 0.1, row 0 starts at x = 0.4 and row 3, half a turn on, at x = 0.2. The
      // direction d is not shifted.
      vector p = v + vector(R, 0, 0);
      vector d = tube;
      rotation(&p, origin, ring_angle);
      rotation(&d, origin, ring_angle);
      rotation(&p, origin, w);
      rotation(&d, origin, w);
      mesh[i * n + j] = {p + m, normalised(d)};
    }
  }
  close_rows<n>(mesh);
  return mesh;
}

mesh5 cylinder_mesh(vector p1, vector p2, float r1, float r2) {
  mesh5 mesh;
  constexpr int n = kSphereMeshSize;
  const vector d = p2 - p1;
  const vector axis = unit_double(d);
  // Five rows leave four steps: r1 = 1 and r2 = 0 give radii 1, 0.75, 0.5, 0.25 and 0.
  const double dr = (double(r2) - r1) / 4.0;
  const double dh = double(abs(d)) / 4.0;
  double radius = r1, h = 0.0;
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double phi = j * 2.0 * kPi / 4.0;
      vector v(static_cast<float>(std::sin(phi) * radius), static_cast<float>(std::cos(phi) * radius),
               static_cast<float>(h));
      // Independent of the radius, so a cone's tip row still has normals; the slope of a cone's
      // side does not enter them.
      vector out(static_cast<float>(std::sin(phi)), static_cast<float>(std::cos(phi)), 0.0f);
      rotationVN(&v, axis);
      rotationVN(&out, axis);
      mesh[i * n + j] = {v + p1, normalised(out)};
    }
    // Advanced after the row is written, so row 0 keeps r1 at height 0.
    h += dh;
    radius += dr;
  }
  close_rows<n>(mesh);
  return mesh;
}

std::vector<mesh_vertex> ybuffer_mesh(vector p1, vector p2, vector p4, unsigned long nx,
                                      unsigned long ny, const float* heights,
                                      unsigned long height_count) {
  std::vector<mesh_vertex> mesh;
  if (nx < 2 || ny < 2 || heights == nullptr) return mesh;
  // Dividing first keeps nx * ny from wrapping around: nx = 3, ny = 4 with 10 heights is refused
  // because 4 > 10 / 3 = 3. The check above has already ruled out nx = 0.
  if (ny > height_count / nx || nx * ny > height_count) return mesh;
  const vector e1 = p2 - p1, e2 = p4 - p1;
  // If the edges are parallel or one is zero, n is zero: heights then lift nothing and the normals
  // are zero.
  const vector n = unit_double(-cross(e1, e2));
  // nx columns have nx - 1 gaps, so the last column lands on p2: length 1 with nx = 5 gives steps
  // of 0.25.
  const float du = abs(e1) / static_cast<float>(nx - 1);
  const float dv = abs(e2) / static_cast<float>(ny - 1);
  const vector u = unit_double(e1) * du;
  const vector v = unit_double(e2) * dv;
  mesh.reserve(nx * ny);
  for (unsigned long i = 0; i < ny; ++i)
    for (unsigned long j = 0; j < nx; ++j) {
      // Each vertex is computed from p1 rather than from its neighbour, so rounding does not build
      // up; heights are read row by row, in the order the mesh is filled.
      vector p = p1 + u * static_cast<float>(j) + v * static_cast<float>(i) + n * heights[i * nx + j];
      mesh.push_back({p, n});
    }
  return mesh;
}
