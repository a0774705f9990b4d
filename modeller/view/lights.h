// Markers of the point lights, spotlights and light polygons, and the camera path display.
#pragma once

#include <vector>

#include "geometry/vektor.h"

// Appends a point light's markers (circle, scale 3, yellow, label nr, one
// marker at position) to the point-light structure. No redraw.
void erz_lichtquelle(vector position, unsigned long nr);
// Moves the marker of point light nr to position and redraws.
void aender_lichtquelle(vector position, unsigned long nr);

// Appends a spotlight's markers (as a point light, plus a line of 0.1 along
// the direction) to the spotlight structure. No redraw.
void erz_strahler(vector position, vector direction, unsigned long nr);
// Moves spotlight nr's marker and line and redraws; angle is not shown.
void aender_strahler(vector position, vector direction, float angle, unsigned long nr);

// The (X + 2) x (Y + 2) grid of a light polygon, row by row. Negative counts
// are taken as 0.
std::vector<vector> erz_lichtmatrix(vector p1, vector p2, vector p3, vector p4, int X, int Y);
// Appends the grid's markers and normal lines to the light-polygon structure
// at its element pointer.
void create_lichtmarker(vector p1, vector p2, vector p3, vector p4, int X, int Y);
// Appends a light polygon's marker attributes, label nr and grid; redraws.
void erz_lichtpolygon(vector p1, vector p2, vector p3, vector p4, int X, int Y, unsigned long nr);
// Rebuilds the markers of every light polygon and redraws.
void aender_lichtpolygon(vector p1, vector p2, vector p3, vector p4, int X, int Y, unsigned long nr);

// Rebuilds the camera path display from the camera list (the first count
// cameras): a line through the positions, yellow circles on them and a tick
// towards each look-at point; redraws without clearing.
void create_kamera();
