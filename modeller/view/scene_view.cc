// The scene core's view seam (being filled in).
#include "modeller/view/scene_view.h"

void connect_scene_view() {}
void rebuild_scene_view() {}
