// The object transform shared by the view and the scene file writer.
#include "modeller/scene/transform.h"

void transform(vector* p, float s, vector T, vector A, vector F) { *p = ObjectTransform(s, T, A, F).apply(*p); }
