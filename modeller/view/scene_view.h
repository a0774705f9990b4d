// The scene core's view seam filled in: one structure per object, and the full rebuild after a scene was read.
#pragma once

// Connects the scene model to the view: from then on every new object gets a
// structure of its own and a deleted object's structure is destroyed. The
// main window calls it once at start-up, after create_structure.
void connect_scene_view();

// After a scene was swapped in (open, quick load): builds the root network
// anew, every object's structure in list order (parents before the objects
// attached to them), the light markers and the camera path, then redraws once
// with a clear. Shading is left off (lichton := 0).
void rebuild_scene_view();
