// The state records that the scene file holds or resets: ambient colour, background, world
// transform with the button bar state, and the object transform the button bar edits.
#pragma once

#include "geometry/vektor.h"

// The scene's ambient colour, stored red, blue, green (blue before green). The dialog's
// colour swatch (an X colour cell) is kept by the ambient dialog itself, not here.
struct AmbDialogRec {
  float red = 0.2f;
  float blue = 0.2f;
  float green = 0.2f;
};

// One half of the background (sky or ground).
struct BackgHalf {
  int texture = 0;    // texture record number, 0 none
  int muster = 0;     // pattern record number, 0 none
  int mode = 0;       // 0 "kein", 1 "Muster", 2 "Farbe", 3 "Beides"
  int rauschen = 0;   // noise toggle
  int frequenz = 0;   // frequency scale value
  float verschx = 0;  // "Versch X"
  float verschy = 0;  // "Versch Y"
  float scalierung = 1.0f;
};

// The scene's background, colour red, green, blue. The choice lists, label texts and the
// swatch cell of the dialog are kept by the background dialog itself.
struct BackgDialogRec {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.5f;
  BackgHalf himmel;  // sky
  BackgHalf boden;   // ground
};

// The world transform and the button bar state.
struct DrawareaDataRec {
  vector fixpunkt;
  vector angles;
  vector translation;
  float scale = 1.0f;
  int axis = 100;      // selected toggle 100..106
  float step = 0.1f;   // step width
  float nebel = -1.0f; // fog visibility; 0 or below: no fog
};

// The transform being edited by the button bar.
struct TransformstructRec {
  float scale = 1.0f;
  vector angles;
  vector translation;
  vector fixpunkt;
};

// The current scene's ambient colour and background (members of the current scene).
extern AmbDialogRec& AmbDialog;
extern BackgDialogRec& BackgDialog;
// Program state beside the scene.
extern DrawareaDataRec DrawareaData;
extern TransformstructRec Transformstruct;

void Transformstruct_init(float scale, vector angles, vector translation, vector fixed);
void Transformstruct_get(float* scale, vector* angles, vector* translation, vector* fixed);
void DrawareaData_init(float scale, vector angles, vector translation, vector fixed, int axis,
                       float step, float fog);
void DrawareaData_get(float* scale, vector* angles, vector* translation, vector* fixed,
                      int* axis, float* step, float* fog);
