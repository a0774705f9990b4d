// Shared set-up of the view tests: a fresh root network and scene, object makers, element readers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modeller/scene/grobjekt.h"
#include "modeller/view/view.h"

namespace viewtest {

// Empties the current scene (objects, records, cameras), resets shading,
// the world transform and the patch spacing, connects the scene seam and
// builds a new root network. The status and error texts go to `status` and
// `errors`.
void reset_view_scene();
extern std::vector<std::string> status;
extern std::vector<std::string> errors;

// Appends an object of the current scene (white, cut mode `cut`) and fills
// its primitive; the structure is not built yet (call create_object).
grobjekt* add_sphere(vector m, float r, unsigned long parent = 0, char cut = 'N');
grobjekt* add_polygon(int vier, vector p1, vector p2, vector p3, vector p4, unsigned long parent = 0);
grobjekt* add_object(int type, unsigned long parent = 0, char cut = 'N');

// The kind names of elements a..b of structure s ("label", "polyline", ...).
std::vector<std::string> kinds(unsigned long s, long a, long b);

// The element at position i of s as T; fails the test when it is another kind.
template <class T>
const T& element(unsigned long s, long i) {
  const view3d::Element* e = structure_store().at(s, i);
  static const T none{};
  if (!e) {
    ADD_FAILURE() << "no element " << i << " in structure " << s;
    return none;
  }
  const T* t = std::get_if<T>(e);
  if (!t) {
    ADD_FAILURE() << "element " << i << " of structure " << s << " is a " << view3d::kind_name(*e);
    return none;
  }
  return *t;
}

// Position of the first label `value` in s, 0 when none.
long label_position(unsigned long s, long value);

// The surface colour right after label 1 of an object's structure.
view3d::Colour shown_colour(const grobjekt* g);

class ViewTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_view_scene(); }
};

}  // namespace viewtest
