// The button bar under the 3D view: moves, turns and scales the whole scene or one picked object in steps.
#include <Xm/ToggleB.h>

#include "modeller/scene/scene.h"
#include "modeller/scene/state.h"
#include "modeller/ui/ui.h"
#include "modeller/view/objects.h"
#include "modeller/view/picking.h"
#include "modeller/view/view.h"

// 2 pi in single precision: "[ + ]" puts an angle above it back to 0.
static constexpr float kFullTurn = 6.2831855f;
// "[ - ]" puts an angle below this up to a full turn.
static constexpr float kBelowZero = -0.001f;

// The object the bar edits, by handle; empty: the world. It is looked up at
// every button: once it is gone (a confirmed delete, or an open that replaced
// the scene) the bar is back on the world. The edited structure is looked up
// when it is used (the object's own, or the root of the current network), so
// an open that rebuilds the network never leaves it dangling.
static Handle<grobjekt> held;

// Transformstruct := the world transform of DrawareaData.
static void load_world_values() {
  Transformstruct_init(DrawareaData.scale, DrawareaData.angles, DrawareaData.translation,
                       DrawareaData.fixpunkt);
}

// The object the bar edits, null for the world. A held object that is gone
// puts the bar back on the world (Transformstruct := the world values).
static grobjekt* edited_object() {
  if (!held) return nullptr;
  grobjekt* g = aktuelle_szene.find(held);
  if (!g) {
    held = {};
    load_world_values();
  }
  return g;
}

grobjekt* buttonbar_object() { return aktuelle_szene.find(held); }

// The quantity an axis id names in a transform's fields.
static float* quantity(int axis, float* scale, vector* angles, vector* translation) {
  switch (axis) {
    case 100: return &translation->x;
    case 101: return &translation->y;
    case 102: return &translation->z;
    case 103: return &angles->x;
    case 104: return &angles->y;
    case 105: return &angles->z;
    case 106: return scale;
    default: return nullptr;
  }
}

// One step of the selected quantity up (+1) or down (-1), with the angle rules.
static void step(int direction, float* scale, vector* angles, vector* translation) {
  float* q = quantity(DrawareaData.axis, scale, angles, translation);
  if (!q) return;
  if (direction > 0)
    *q = *q + DrawareaData.step;
  else
    *q = *q - DrawareaData.step;
  float* a[3] = {&angles->x, &angles->y, &angles->z};
  for (float* angle : a) {
    if (direction > 0 && *angle > kFullTurn) *angle = 0.0f;
    if (direction < 0 && *angle < kBelowZero) *angle = kFullTurn;
  }
}

// A torus keeps its scale at 1: a scale goes into its two radii.
static void fold_torus_scale(grobjekt* g) {
  torus* t = g->as_torus();
  if (!t || g->scale == 1.0f) return;
  t->R *= g->scale;
  t->r *= g->scale;
  g->scale = 1.0f;
  aendere_torus(g);
  Transformstruct.scale = 1.0f;
}

// Writes the changed transform into the edited structure (g's, or the root's
// for null) and redraws.
static void apply_change(grobjekt* g) {
  unsigned long structure = root_struct;
  if (g) {
    Transformstruct_get(&g->scale, &g->angles, &g->translation, &g->fixpunkt);
    fold_torus_scale(g);
    structure = g->structure;
  } else {
    load_world_values();
  }
  set_structure_transform(structure, Transformstruct.scale, Transformstruct.angles,
                          Transformstruct.translation, Transformstruct.fixpunkt);
  redraw(1);
}

void CBDButton(Widget, XtPointer client, XtPointer call) {
  const int id = client ? *static_cast<int*>(client) : 0;
  grobjekt* edited = edited_object();
  gespeichert = 0;
  switch (id) {
    case 100: case 101: case 102: case 103: case 104: case 105: case 106: {
      auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
      if (cbs && cbs->set) DrawareaData.axis = id;
      return;
    }
    case 107:
    case 108: {
      const int direction = id == 107 ? 1 : -1;
      if (edited)
        step(direction, &Transformstruct.scale, &Transformstruct.angles,
             &Transformstruct.translation);
      else
        step(direction, &DrawareaData.scale, &DrawareaData.angles, &DrawareaData.translation);
      apply_change(edited);
      return;
    }
    case 109: {
      if (edited) un_echo(edited, edited->schnitt == 'N');
      grobjekt* g = nullptr;
      if (pick(&g, 0) && g) {
        held = handle_of(g);
        Transformstruct_init(g->scale, g->angles, g->translation, g->fixpunkt);
      } else {
        held = {};
        load_world_values();
      }
      return;
    }
    default: return;
  }
}
