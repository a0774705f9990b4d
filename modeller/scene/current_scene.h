// The current scene's start-up defaults, its freeing at the end, and a lookup on it.
#pragma once

// Start-up defaults of the scene state: empty record and camera lists, the
// world transform at identity (axis "x", step 0.1, no fog), the object
// transform at identity, ambient 0.2 grey, background dark blue with sky and
// ground scaling 1.
void reset_scene_defaults();

// Frees the objects and every record list of the current scene, at the end of
// the program: the view is disconnected first.
void free_scene();

// True when at least one image texture or one pattern record exists.
bool have_texture_or_pattern();
