// Wire meshes: the leaf triangles of a primitive's patch tessellation drawn as closed polylines.
#pragma once

#include "geometry/vektor.h"

// Each builds the primitive's patch with the area threshold Patchweite²
// and the factor 1.0, appends every leaf triangle to structure s (in insert
// mode at its element pointer) and destroys the patch again. A leaf is four
// elements: marker type circle, marker scale 3, marker colour yellow, and
// the polyline a, b, c, a.
void polygon_calcpatches(int quad, unsigned long s, vector p1, vector p2, vector p3, vector p4);
void kugel_calcpatches(vector m, float r, unsigned long s);
void block_calcpatches(const vector c[8], unsigned long s);
void ellip_calcpatches(vector m, vector r, vector w, unsigned long s);
void torus_calcpatches(vector m, float R, float r, vector w, unsigned long s);
void zylinder_calcpatches(vector p1, vector p2, float r1, float r2, unsigned long s);

// Appends one leaf triangle a, b, c (the four elements above) to s.
void create_polyline(unsigned long s, vector a, vector b, vector c);
