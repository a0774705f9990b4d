// A scene with every primitive, every record kind, cameras, attachment three deep and all
// three cut modes, and its two file forms written out by hand from the format description.
#pragma once

#include <string>

// Builds the scene into the (empty) current scene through the creators' operations, and
// sets the ambient colour, background and fog that the goldens expect.
void build_full_scene();

extern const char* const kFullModellerForm;
extern const char* const kFullRendererForm;
extern const char* const kFullKameras;
