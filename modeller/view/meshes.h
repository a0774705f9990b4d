// Surface meshes of the display: vertex grids of spheres, ellipsoids, tori, cylinders, height fields and pick markers.
#pragma once

#include <array>
#include <vector>

#include "geometry/vektor.h"

// One vertex of a quadrilateral mesh: its position and its vertex normal.
struct mesh_vertex {
  vector point;
  vector normal;
};

// Grid sizes of the fixed meshes (columns = rows).
inline constexpr int kSphereMeshSize = 5;    // sphere, ellipsoid, cylinder, pick marker
inline constexpr int kTorusMeshSize = 7;

using mesh5 = std::array<mesh_vertex, kSphereMeshSize * kSphereMeshSize>;
using mesh7 = std::array<mesh_vertex, kTorusMeshSize * kTorusMeshSize>;

// Sphere of radius r around m: row i at polar angle i*pi/4 from the top pole
// (y = m.y + r), column j at azimuth j*pi/2, starting again at 0 in every
// row; column 4 repeats column 0. Normals point away from the centre. Also
// the pick marker's mesh.
mesh5 sphere_mesh(vector m, float r);

// Ellipsoid: the sphere's grid with radii r along x, y, z, turned by the
// angles w (x, then y, then z) about its centre m. Normals are the gradient
// of the ellipsoid's equation (the true surface normal).
mesh5 ellipsoid_mesh(vector m, vector r, vector w);

// Torus around the y axis (before the angles w turn it) with ring radius R
// and tube radius r: row i at tube angle i*pi/3, column j at ring angle
// j*pi/3; column 6 repeats column 0. Normals point away from the tube's
// centre circle.
mesh7 torus_mesh(vector m, float R, float r, vector w);

// Cylinder or cone from p1 (radius r1, row 0) to p2 (radius r2, row 4): rows
// evenly along the axis, columns at azimuth j*pi/2 around it, starting again
// at 0 in every row; column 4 repeats column 0. Normals point away from the
// axis.
mesh5 cylinder_mesh(vector p1, vector p2, float r1, float r2);

// Height field over the parallelogram p1, p2, (p4): nx columns from p1
// towards p2, ny rows from p1 towards p4, each vertex lifted by its height
// along the base's normal -(e1 x e2), which is also every vertex's normal.
// Returns an empty grid when nx or ny is below 2 or heights holds fewer than
// nx * ny values.
std::vector<mesh_vertex> ybuffer_mesh(vector p1, vector p2, vector p4, unsigned long nx,
                                      unsigned long ny, const float* heights,
                                      unsigned long height_count);

// The end of the unit direction used for markers: d / |d| when |d| > 1e-8,
// else (0, 0, 0).
vector marker_direction(vector d);
