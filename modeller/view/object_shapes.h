// The view's side of the nine object kinds in one table: per kind the label its geometry starts after, the geometry it draws and the points a point pick offers.
#pragma once

#include <vector>

#include "geometry/vektor.h"

class grobjekt;

// How a point pick ends once its markers are shown.
enum class SecondClick {
  none,            // the one marker's point is written at once
  with_message,    // a click beside the markers says so in the status line
  without_message  // a click beside the markers writes nothing
};

// The points a point pick puts its markers on (marker -1 on the first, -2 on the second,
// ...), in the object's own coordinates, and how the pick ends.
struct PickShape {
  std::vector<vector> points;
  SecondClick mode = SecondClick::none;
};

struct ObjectShape {
  int code;             // TYP_SPHERE ...
  long geometry_label;  // the label the geometry follows in the object's structure
  // Writes g's geometry (its surface primitive and wire mesh) at the element pointer of
  // structure, in insert mode.
  void (*write_geometry)(const grobjekt& g, unsigned long structure);
  // The points of g's point pick (none: nothing to pick).
  PickShape (*pick_points)(const grobjekt& g);
};

// The shape of a type code, null for a code no kind has.
const ObjectShape* object_shape(int code);
