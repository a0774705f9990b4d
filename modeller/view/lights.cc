// Light markers and the camera path display (being filled in).
#include "modeller/view/lights.h"

void erz_lichtquelle(vector, unsigned long) {}
void aender_lichtquelle(vector, unsigned long) {}
void erz_strahler(vector, vector, unsigned long) {}
void aender_strahler(vector, vector, float, unsigned long) {}
std::vector<vector> erz_lichtmatrix(vector, vector, vector, vector, int, int) { return {}; }
void create_lichtmarker(vector, vector, vector, vector, int, int) {}
void erz_lichtpolygon(vector, vector, vector, vector, int, int, unsigned long) {}
void aender_lichtpolygon(vector, vector, vector, vector, int, int, unsigned long) {}
void create_kamera() {}
