// Labels of the structure layout: the root network's and every object structure's.
#pragma once

// Root structure.
inline constexpr long kRootFrameLabel = 1;   // the element after it is the second line colour
inline constexpr long kRootWorldLabel = 2;   // the element after it is the world transform
// First labels of the sub-structures.
inline constexpr long kKameraLabel = 17;
inline constexpr long kLightLabel = 10;
inline constexpr long kStrahlerLabel = 16;
inline constexpr long kLichtpolyLabel = 18;

// Object structure.
inline constexpr long kColourLabel = 1;          // the element after it is the display colour
inline constexpr long kTransformLabel = 2;       // the element after it is the own transform
inline constexpr long kPickMarkersBegin = 14;    // a point pick executes the markers between
inline constexpr long kPickMarkersEnd = 15;      //   these two labels
inline constexpr long kGeometryLabel = 8;        // geometry of most types starts after it
inline constexpr long kNurbsLabel = 12;          // ... of a NURBS surface
inline constexpr long kBezierLabel = 13;         // ... of a Bezier patch
inline constexpr long kCylinderMarkerLabel = 11; // the cylinder's axis markers follow it
inline constexpr long kGeometryEnd = 9;

// An object is executed from its parent's structure (or the root) right
// after the label number + kHangLabelOffset.
inline constexpr long kHangLabelOffset = 100;
