// The scene core's view seam filled in: one structure per object, and the full rebuild after a scene was read.
#pragma once

// Connects the scene model to the view (the scene core's SceneView): from
// then on every new object gets a structure of its own, a deleted object is
// unhung from its parent's (or the root) structure and its structure
// destroyed, renumbered objects get their pick id and label rewritten, and
// install_scene rebuilds the whole network with one redraw. The main window
// calls it once at start-up, after create_structure.
void connect_scene_view();
