// The current scene's defaults, freeing and lookups.
#include "modeller/scene/current_scene.h"

#include "modeller/scene/scene.h"

void reset_scene_defaults() {
  init_listpointers();
  DrawareaData_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0), 100, 0.1f, -1.0f);
  Transformstruct_init(1.0f, vector(0, 0, 0), vector(0, 0, 0), vector(0, 0, 0));
  AmbDialog = AmbDialogRec{};
  AmbDialog.red = AmbDialog.blue = AmbDialog.green = 0.2f;
  BackgDialog = BackgDialogRec{};
  BackgDialog.red = 0.0f;
  BackgDialog.green = 0.0f;
  BackgDialog.blue = 0.5f;
  BackgDialog.himmel.scalierung = 1.0f;
  BackgDialog.boden.scalierung = 1.0f;
}

void free_scene() {
  // The program is ending: the view need not take each structure down, and
  // must not look at objects the list has already freed.
  set_scene_view(nullptr);
  oliste.destroy();
  aktuelle_szene.records.clear();
}

bool have_texture_or_pattern() { return textanf != nullptr || mustanf != nullptr; }
