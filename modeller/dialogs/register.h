// Entering the modeller's dialogs into the main window's command tables.
#pragma once

#include "modeller/ui/dialog_hooks.h"

// Registers every dialog family with the main window (set_modeller_dialogs)
// and sets the dialogs' start-up records. Velmo calls it before start-up.
void velmo_register_dialogs();

// One registration function per dialog family; each fills its entries of the
// table and leaves the others alone.
void register_object_dialogs(ModellerDialogs& d);    // attribute, geometry dialogs
void register_matrix_dialogs(ModellerDialogs& d);    // height field, NURBS, Bezier
void register_transform_camera_dialogs(ModellerDialogs& d);  // transform, cameras, animation
void register_light_dialogs(ModellerDialogs& d);     // lights, ambient, background
void register_surface_dialogs(ModellerDialogs& d);   // textures, patterns, waves, covers
void register_selection_dialog(ModellerDialogs& d);  // the light and surface records' selection
