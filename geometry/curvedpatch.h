// Curved tessellators: ellipsoid and sphere, torus, and the mantle of a cylinder or cone.
//
// Each lays a grid over its surface, makes two root triangles per grid cell (one per cap cell
// of the ellipsoid), each once with an outward normal (from a reference point inside the body
// to the triangle's centroid), and lets the trees refine them to minA.
#pragma once

#include "geometry/patch.h"

class ellippatch : public patch {
 public:
  vector centre;
  vector radii;   // semi-axes along the local x, y, z axes
  vector angles;  // turn of the ellipsoid (radians; local frame = world turned by angles)

  ellippatch(float minA_, float factor, vector centre, vector radii, vector angles);
  ~ellippatch() override;

  void genelem();
  // When true, *out is the point where the ray start + t*dir (t > 0) leaves the ellipsoid
  // (start must lie inside). False when the line misses it.
  bool calc_obj(vector* out, vector start, vector dir);
  // The surface point in the direction of p seen from the centre (zero vector and a
  // diagnostic when there is none).
  vector korrektur(vector p) override;
  // Reports a ray that found no surface point: "Interner Fehler in void
  // ellippatch::genelem(void)", said once per patch with the number of such rays.
  void fehler();

 private:
  // calc_obj, or the ray's start point (after the diagnostic) when the ray finds no point.
  vector ray_point(vector start, vector dir);
};

// The sphere of radius r around centre: the ellipsoid with radii (r, r, r) and no turn.
class spherepatch : public ellippatch {
 public:
  spherepatch(float minA_, float factor, vector centre, vector radii, vector angles);
  spherepatch(float minA_, float factor, vector centre, float r);
  ~spherepatch() override;
};

class toruspatch : public patch {
 public:
  vector centre;
  vector angles;      // turn applied by transform
  float ringradius;   // R: radius of the tube's centre circle
  float tuberadius;   // r: radius of the tube
  // Tessellates the torus. Its root count grows with the fourth power of 1/spacing; when the
  // estimated leaf count exceeds patch_leaf_limit the build is coarsened (the threshold raised
  // until it fits, `coarsened` set) and a diagnostic printed.
  toruspatch(float minA_, float factor, vector centre, float R, float r, vector angles);
  ~toruspatch() override;

  void genelem();
  // Local torus coordinates (axis along y) to world coordinates: turned by angles, plus centre.
  vector transform(vector p);
  // The tube surface point nearest to p, in the local frame.
  vector korrektur(vector p) override;
};

// True when a cylinder or cone with an axis of this length is refused: shorter than 0.0001
// (the length in single precision, the bound as a double, so float(0.0001) = 9.99999975e-5 is
// refused) or not a number. The patch and the cylinder dialog both ask it.
bool zylinder_axis_refused(float length);

class zylinderpatch : public patch {
 public:
  vector p1, p2;  // centres of the two ends
  vector axis;    // unit vector from p1 toward p2
  float r1 = 0.0f, r2 = 0.0f;
  float height = 0.0f;
  float dr = 0.0f;  // r2 - r1

  // Tessellates the mantle (a six-sided prism or frustum, no end caps). An axis shorter than
  // 0.0001 (or NaN) is reported through fehler("hoehe=0!") and leaves the patch empty with
  // `failed` set: callers check it and draw nothing.
  zylinderpatch(float minA_, float factor, vector p1, vector p2, float r1, float r2);
  ~zylinderpatch() override;

  void genelem();
  // Local coordinates (z along the axis from p1) to world coordinates.
  vector transform(vector p);
  // The mantle point at the same height and angle as p.
  vector korrektur(vector p) override;
  // Prints "Fehler: zylinderpatch::fehler(char *str)" str "\n" and marks the patch failed.
  void fehler(const char* str);
};
