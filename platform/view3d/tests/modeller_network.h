// Test scenes: the modeller's structure layouts, its view and colour cube, and small shapes.
#pragma once

#include <gtest/gtest.h>

#include "platform/view3d/structures.h"
#include "platform/view3d/tables.h"
#include "platform/view3d/view.h"

namespace view3d::testing {

// The root network with its 17 elements and the four sub-structures.
struct RootNetwork {
  Structures st;
  StructureId root = 0, camera = 0, lights = 0, spots = 0, polys = 0;

  RootNetwork() {
    root = st.create();
    st.store(root, ViewIndex{1});
    st.store(root, EdgeFlag{true});
    st.store(root, AddNames{{0}});
    st.store(root, PickId{0});
    st.store(root, LineColour{{0, 1, 0}});
    st.store(root, Polyline{{{-1, -1, 0}, {1, -1, 0}, {1, -1, 1}, {-1, -1, 1}, {-1, -1, 0}}});
    st.store(root, Polyline{{{-1, 1, 0}, {1, 1, 0}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, 0}}});
    st.store(root, Label{1});
    st.store(root, LineColour{{0, 1, 0}});
    camera = st.create();
    st.store(camera, Label{17});
    st.store(root, ExecuteStructure{camera});
    st.store(root, Label{2});
    st.store(root, LocalTransform{});
    for (long label : {10L, 16L, 18L}) {
      StructureId sub = st.create();
      st.store(sub, Label{label});
      st.store(root, ExecuteStructure{sub});
      (label == 10 ? lights : label == 16 ? spots : polys) = sub;
    }
    st.store(root, LineWidth{1.0});
    st.store(root, LineType{1});
  }

  // Appends label (number + 100) and an execute of `object` to `parent`.
  void attach(StructureId parent, long number, StructureId object) {
    st.set_mode(parent, EditMode::insert);
    st.pointer_to_end(parent);
    st.store(parent, Label{number + 100});
    st.store(parent, ExecuteStructure{object});
  }
};

// An object's structure in the layout every create operation writes; the
// geometry goes between labels 8 and 9.
inline StructureId make_object(Structures& st, long number, long type, std::vector<Element> geometry) {
  StructureId s = st.create();
  st.store(s, AddNames{{0, type}});
  st.store(s, PickId{number});
  st.store(s, Label{1});
  st.store(s, SurfaceColour{{1, 1, 1}});
  st.store(s, Label{2});
  st.store(s, LocalTransform{});
  st.store(s, Label{14});
  st.store(s, Label{15});
  st.store(s, Label{8});
  for (Element& e : geometry) st.store(s, std::move(e));
  st.store(s, Label{9});
  return s;
}

// The modeller's fixed view (entry 1 of its view table).
inline View modeller_view() {
  View v;
  EXPECT_EQ(view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, v.orientation), ViewError::none);
  EXPECT_EQ(view_mapping(modeller_mapping_parameters(), v.mapping), ViewError::none);
  return v;
}

// A 5x5x5 PseudoColor colour cube from `base`: multipliers 25, 5, 1.
inline ColourMapping colour_cube(unsigned long base) {
  ColourMapping cube;
  cube.base_pixel = base;
  cube.red_max = cube.green_max = cube.blue_max = 4;
  cube.red_mult = 25;
  cube.green_mult = 5;
  cube.blue_mult = 1;
  return cube;
}

// A square fill area in the plane z, centred on (cx, cy), half size h.
inline FillAreaSet square(double cx, double cy, double z, double h) {
  auto c = [](double v) { return static_cast<float>(v); };
  return FillAreaSet{{{{c(cx - h), c(cy - h), c(z)},
                       {c(cx + h), c(cy - h), c(z)},
                       {c(cx + h), c(cy + h), c(z)},
                       {c(cx - h), c(cy + h), c(z)}}}};
}

}  // namespace view3d::testing
