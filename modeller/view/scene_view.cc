// The scene core's view seam: one structure per object, unhanging and renumbering, the rebuild after a read.
#include "modeller/view/scene_view.h"

#include "modeller/scene/scene.h"
#include "modeller/view/layout.h"
#include "modeller/view/lights.h"
#include "modeller/view/objects.h"
#include "modeller/view/view.h"

namespace {


// Implements the scene model's view interface on top of the structure store. Each object owns the
// structure named in g.structure, and its parent's or the root's structure executes it behind a
// label made from the object's number. Unhanging and renumbering find that place by the label, so
// the parent link and the number must still match it when they run.
view3d::Structures& st() { return structure_store(); }

// The structure g is executed from: its parent's, or the root's.
unsigned long hanging_structure(const grobjekt& g) {
  return g.parent ? g.parent->structure : root_struct;
}

// The position of g's hang label when g is the last object hung into target (the label and
// the execute of structure are its last two elements), else 0. A scene is released from its
// last object to its first, so each release finds its hang here without a search from the
// start of the root structure.
long hang_at_end(unsigned long target, long label, unsigned long structure) {
  const long n = st().size(target);
  if (n < 2) return 0;
  const auto* l = std::get_if<view3d::Label>(st().at(target, n - 1));
  const auto* ex = std::get_if<view3d::ExecuteStructure>(st().at(target, n));
  return l && ex && l->value == label && ex->structure == structure ? n - 1 : 0;
}

class ModellerSceneView : public SceneView {
 public:
  void structure_assigned(grobjekt& g) override { g.structure = st().create(); }

  void structure_released(grobjekt& g) override {
    unsigned long target = hanging_structure(g);
    const long label = static_cast<long>(g.nr + kHangLabelOffset);
    long pos = hang_at_end(target, label, g.structure);
    if (pos == 0) {
      st().set_pointer(target, 0);
      if (st().pointer_to_label(target, label)) pos = st().pointer(target);
    }
    if (pos > 0) {
      const auto* ex = std::get_if<view3d::ExecuteStructure>(st().at(target, pos + 1));
      st().remove(target, pos, ex && ex->structure == g.structure ? pos + 1 : pos);
      st().pointer_to_end(target);
    }
    st().destroy(g.structure);
    g.structure = 0;
  }

  void renumbered(grobjekt& g, unsigned long old_nr) override {
    auto& s = st();
    // Elements count from 1, and the loop stops at the first pick id, as creation writes just one.
    for (long i = 1; i <= s.size(g.structure); ++i)
      if (std::holds_alternative<view3d::PickId>(*s.at(g.structure, i))) {
        s.set_mode(g.structure, view3d::EditMode::replace);
        s.set_pointer(g.structure, i);
        s.store(g.structure, view3d::PickId{static_cast<long>(g.nr)});
        break;
      }
    unsigned long target = hanging_structure(g);
    s.set_pointer(target, 0);
    // g.nr is already the new number, so the label has to be sought under old_nr.
    if (s.pointer_to_label(target, static_cast<long>(old_nr + kHangLabelOffset))) {
      s.set_mode(target, view3d::EditMode::replace);
      s.store(target, view3d::Label{static_cast<long>(g.nr + kHangLabelOffset)});
    }
    s.pointer_to_end(target);
  }

  void create_structure() override { ::create_structure(); }

  // The leading :: selects the free function; without it the name would mean this class's own
  // member.
  void create_object(grobjekt& g) override {
    RedrawHold hold;
    ::create_object(&g, g.ankettnr, g.nr);
  }

  void rebuild_light_markers() override {
    RedrawHold hold;
    neue_licht_marker();
    neue_strahler_marker();
    neue_lichtpoly_marker();
  }

  void create_kamera() override {
    RedrawHold hold;
    ::create_kamera();
  }

  void redraw(bool clear) override { ::redraw(clear ? 1 : 0); }
};

}  // namespace

void connect_scene_view() {
  // Static because the scene core is handed its address and uses it after this function returns.
  static ModellerSceneView view;
  set_scene_view(&view);
}
