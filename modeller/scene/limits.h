// The bounds on counts that the scene file reader and the dialogs share, so that every scene
// that loads can be opened in its dialogs and confirmed unchanged.
#pragma once

#include <cstddef>

class grobjekt;

// Height fields and NURBS nets: points per side. The matrix dialogs show one text field per
// point, which bounds the sides; a height field needs two points per side.
inline constexpr unsigned long kMaxGridSide = 50;
inline constexpr unsigned long kMinHeightFieldSide = 2;
inline constexpr unsigned long kMaxGridCells = kMaxGridSide * kMaxGridSide;
// One knot line: the knots that the largest net of the highest order would need, and room
// for files whose knot vectors are longer than their nets need.
inline constexpr unsigned long kMaxKnots = 4 * kMaxGridSide;
// NURBS approximations and Bezier counts: they go to the view as curve counts and
// tolerances.
inline constexpr long kMinApprox = 1;
inline constexpr long kMaxApprox = 100;
// Light polygons: samples X and Y; the marker grid holds (X + 2)(Y + 2) points.
inline constexpr int kMaxLightGrid = 100;
// The camera path: cameras, and the camera count; the camera dialog shows a row per camera.
inline constexpr unsigned long kMaxCameras = 1000;
// The count of a 3D texture (Anz) and of a cover (anzf).
inline constexpr int kMaxRecordCount = 100000;
// Names and image file names.
inline constexpr std::size_t kMaxNameLength = 255;

// Null when the geometry dialog of g can show g's counts; else the message that says why it
// cannot (height field, NURBS surface or Bezier patch outside the bounds above).
const char* dialog_limit_fault(const grobjekt* g);
