// The world transform, the edited transform, and their fill and read operations.
#include "modeller/scene/state.h"

// Defines two global records and the functions that copy values into and out of them. An init call
// overwrites every field of its record, and a get call writes the current values through the
// caller's pointers. The records are independent: filling one leaves the other as it was.
DrawareaDataRec DrawareaData;
TransformstructRec Transformstruct;

void Transformstruct_init(float scale, vector angles, vector translation, vector fixed) {
  // The values are matched by position, so they must follow the field order of TransformstructRec;
  // swapped vectors would still compile.
  Transformstruct = TransformstructRec{scale, angles, translation, fixed};
}

void Transformstruct_get(float* scale, vector* angles, vector* translation, vector* fixed) {
  *scale = Transformstruct.scale;
  *angles = Transformstruct.angles;
  *translation = Transformstruct.translation;
  *fixed = Transformstruct.fixpunkt;
}

void DrawareaData_init(float scale, vector angles, vector translation, vector fixed, int axis,
                       float step, float fog) {
  DrawareaData.scale = scale;
  DrawareaData.angles = angles;
  DrawareaData.translation = translation;
  DrawareaData.fixpunkt = fixed;
  DrawareaData.axis = axis;
  DrawareaData.step = step;
  DrawareaData.nebel = fog;
}

void DrawareaData_get(float* scale, vector* angles, vector* translation, vector* fixed,
                      int* axis, float* step, float* fog) {
  *scale = DrawareaData.scale;
  *angles = DrawareaData.angles;
  *translation = DrawareaData.translation;
  *fixed = DrawareaData.fixpunkt;
  *axis = DrawareaData.axis;
  *step = DrawareaData.step;
  *fog = DrawareaData.nebel;
}
