// The modeller's structure layouts (root network, object structures), built as its code builds them.
#pragma once

#include "platform/view3d/structures.h"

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

}  // namespace view3d::testing
