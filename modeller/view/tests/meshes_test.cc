// Vertex grids of the display meshes, checked against hand-computed and analytic values.
#include "modeller/view/meshes.h"

#include <gtest/gtest.h>

#include <cmath>

#include "modeller/view/view.h"

namespace {

constexpr float kTol = 1e-5f;
constexpr double kPi = 3.14159265358979323846;

void expect_near(vector a, vector b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

float length(vector v) { return std::sqrt(dot(v, v)); }

TEST(SphereMesh, RowsRunFromPoleToPoleAndEveryRowStartsAtAzimuthZero) {
  const vector m(1, 2, 3);
  const float r = 0.5f;
  mesh5 mesh = sphere_mesh(m, r);
  for (int j = 0; j < 5; ++j) {
    expect_near(mesh[j].point, {1, 2.5f, 3});        // top pole
    expect_near(mesh[20 + j].point, {1, 1.5f, 3});   // bottom pole
  }
  const float s = static_cast<float>(std::sqrt(0.5));  // sin 45° = cos 45°
  // Row 1 (polar angle 45°): column 0 at azimuth 0 (towards +z), column 1 at
  // 90° (towards +x). Every row starts at azimuth 0: no quadrilateral is twisted.
  expect_near(mesh[5].point, {1, 2 + r * s, 3 + r * s});
  expect_near(mesh[6].point, {1 + r * s, 2 + r * s, 3});
  for (int i = 1; i < 4; ++i) {
    EXPECT_NEAR(mesh[i * 5].point.x, m.x, kTol) << "row " << i;
    EXPECT_GT(mesh[i * 5].point.z, m.z) << "row " << i;
  }
  // Row 2 is the equator, radius r.
  expect_near(mesh[10].point, {1, 2, 3.5f});
  expect_near(mesh[12].point, {1, 2, 2.5f});
}

TEST(SphereMesh, RowsAreClosedRingsAndNormalsPointAwayFromTheCentre) {
  const vector m(4, -1, 2);
  mesh5 mesh = sphere_mesh(m, 0.3f);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(mesh[i * 5 + 4].point.x, mesh[i * 5].point.x);
    EXPECT_EQ(mesh[i * 5 + 4].point.y, mesh[i * 5].point.y);
    EXPECT_EQ(mesh[i * 5 + 4].point.z, mesh[i * 5].point.z);
  }
  for (const mesh_vertex& v : mesh) {
    vector d = v.point - m;
    EXPECT_NEAR(length(v.normal), 1.0f, 1e-5f);
    expect_near(v.normal, d * (1.0f / 0.3f), 1e-4f);
  }
}

TEST(EllipsoidMesh, EqualRadiiGiveTheSpheresPositions) {
  const vector m(0.5f, 0, 1);
  mesh5 e = ellipsoid_mesh(m, {0.25f, 0.25f, 0.25f}, {0, 0, 0});
  mesh5 s = sphere_mesh(m, 0.25f);
  for (size_t k = 0; k < e.size(); ++k) {
    expect_near(e[k].point, s[k].point);
    expect_near(e[k].normal, s[k].normal, 1e-4f);
  }
}

TEST(EllipsoidMesh, NormalsAreTheGradientOfTheEquation) {
  // Radii 0.2, 0.3, 0.4 at the origin: row 1 column 1 lies at
  // (0.2 sin45, 0.3 cos45, 0); the gradient of x²/a² + y²/b² + z²/c² there
  // is (sin45/0.2, cos45/0.3, 0), i.e. (3.5355, 2.3570, 0) -> (0.8321, 0.5547, 0).
  mesh5 e = ellipsoid_mesh({0, 0, 0}, {0.2f, 0.3f, 0.4f}, {0, 0, 0});
  expect_near(e[6].normal, {0.83205f, 0.55470f, 0}, 1e-4f);
  // A quarter turn about z carries the point (0.2, 0, 0) of row 2 column 1
  // to (0, 0.2, 0) with the normal (0, 1, 0), moved by the centre.
  mesh5 t = ellipsoid_mesh({1, 1, 1}, {0.2f, 0.3f, 0.4f}, {0, 0, static_cast<float>(kPi / 2)});
  expect_near(t[11].point, {1, 1.2f, 1});
  expect_near(t[11].normal, {0, 1, 0});
}

TEST(TorusMesh, VerticesLieOnTheTubeAndNormalsPointAwayFromItsCentreCircle) {
  const vector m(5, 1, -2);
  const float R = 0.3f, r = 0.1f;
  mesh7 mesh = torus_mesh(m, R, r, {0, 0, 0});
  for (const mesh_vertex& v : mesh) {
    EXPECT_NEAR(length(v.normal), 1.0f, 1e-5f);
    vector c = v.point - v.normal * r;  // the point of the centre circle
    EXPECT_NEAR(c.y, m.y, 1e-5f);
    EXPECT_NEAR(length(c - m), R, 1e-5f);
  }
  // Row 0 (tube angle 0), column 0: the outermost point along +x.
  expect_near(mesh[0].point, {5.4f, 1, -2});
  expect_near(mesh[0].normal, {1, 0, 0});
  for (int i = 0; i < 7; ++i) expect_near(mesh[i * 7 + 6].point, mesh[i * 7].point, 0);
}

TEST(CylinderMesh, AxisAlongZ) {
  // With the axis along z the local frame is the world's: vertex (i, j) is
  // (r sin(j·90°), r cos(j·90°), i·h/4), every row starting at azimuth 0.
  mesh5 mesh = cylinder_mesh({0, 0, 0}, {0, 0, 2}, 0.5f, 0.5f);
  for (int i = 0; i < 5; ++i) {
    expect_near(mesh[i * 5 + 0].point, {0, 0.5f, 0.5f * i});
    expect_near(mesh[i * 5 + 1].point, {0.5f, 0, 0.5f * i});
    expect_near(mesh[i * 5 + 2].point, {0, -0.5f, 0.5f * i});
    expect_near(mesh[i * 5 + 1].normal, {1, 0, 0});
  }
}

TEST(CylinderMesh, ConeRadiiAndNormalsAwayFromTheAxis) {
  const vector p1(1, 1, 1), p2(3, 2, 1);
  mesh5 mesh = cylinder_mesh(p1, p2, 0.4f, 0.0f);
  vector axis = unit(p2 - p1);
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 4; ++j) {
      const mesh_vertex& v = mesh[i * 5 + j];
      vector w = v.point - p1;
      vector off = w - axis * dot(w, axis);  // perpendicular offset from the axis
      EXPECT_NEAR(length(off), 0.4f - 0.1f * i, 1e-4f) << i << "," << j;
      EXPECT_NEAR(dot(v.normal, axis), 0.0f, 1e-5f);
      EXPECT_NEAR(length(v.normal), 1.0f, 1e-5f);
    }
  expect_near(mesh[20].point, p2, 1e-5f);  // the apex
}

TEST(YbufferMesh, DefaultFieldIsFlatAndRisesAlongY) {
  std::vector<float> h(12, 0.0f);
  h[1 * 3 + 2] = 1.0f;  // row 1, column 2
  std::vector<mesh_vertex> mesh =
      ybuffer_mesh({0.1f, 0.1f, 0.1f}, {2, 0.1f, 0.1f}, {0.1f, 0.1f, 2}, 3, 4, h.data(), h.size());
  ASSERT_EQ(mesh.size(), 12u);
  for (const mesh_vertex& v : mesh) expect_near(v.normal, {0, 1, 0});
  expect_near(mesh[0].point, {0.1f, 0.1f, 0.1f});
  expect_near(mesh[2].point, {2, 0.1f, 0.1f});
  expect_near(mesh[9].point, {0.1f, 0.1f, 2});
  expect_near(mesh[11].point, {2, 0.1f, 2});
  // Only the raised vertex moved, by one unit along the normal.
  expect_near(mesh[5].point, {2, 1.1f, 0.1f + 1.9f / 3});
  expect_near(mesh[4].point, {1.05f, 0.1f, 0.1f + 1.9f / 3});
}

TEST(YbufferMesh, TooSmallOrShortGridsDrawNothing) {
  std::vector<float> h(12, 0.0f);
  EXPECT_TRUE(ybuffer_mesh({}, {1, 0, 0}, {0, 0, 1}, 1, 4, h.data(), h.size()).empty());
  EXPECT_TRUE(ybuffer_mesh({}, {1, 0, 0}, {0, 0, 1}, 3, 1, h.data(), h.size()).empty());
  EXPECT_TRUE(ybuffer_mesh({}, {1, 0, 0}, {0, 0, 1}, 4, 4, h.data(), h.size()).empty());
  EXPECT_TRUE(ybuffer_mesh({}, {1, 0, 0}, {0, 0, 1}, 3, 4, nullptr, 12).empty());
  EXPECT_TRUE(ybuffer_mesh({}, {1, 0, 0}, {0, 0, 1}, ~0UL, 2, h.data(), h.size()).empty());
}

TEST(Normal, GuardsTinyVectors) {
  vector tiny(0.001f, 0.001f, 0.001f);  // squared length 3e-6
  normal(&tiny);
  EXPECT_EQ(tiny.x, 0.0f);
  EXPECT_EQ(tiny.y, 0.0f);
  EXPECT_EQ(tiny.z, 0.0f);
  vector v(3, 4, 0);
  normal(&v);
  expect_near(v, {0.6f, 0.8f, 0});
}

}  // namespace
