// The full test scene and its expected files.
#include "full_scene.h"

#include "modeller/scene/scene.h"

namespace {

// Surface values of the test objects: red 1, Mat 1, Dif 1, Spc 1, Hig 1, Vel 1.
unsigned long add(int typ, unsigned long parent, char cut, unsigned long cover = 0,
                  vector fix = {}) {
  // The eleven numbers after parent are those SURF spells out, in the same order, and the cut
  // letter follows them; a change here needs the same change in SURF.
  return ank_grobjekt(typ, parent, 1, 0, 0, 0, 1, 0, 0, 1, 1, 1, 1, cut, cover, fix, {});
}

}  // namespace

// Expects an empty scene with default records: parents are given as fixed numbers (1, 2, 7) and
// the expected text counts objects from 1, so leftovers or an extra add in between would shift
// them. The ground half is not set here; its expected line is BackgHalf's defaults.
void build_full_scene() {
  // Three different values, so swapped channels show: the expected file line is red, green, blue,
  // "0.2000 0.4000 0.3000".
  AmbDialog.red = 0.2f;
  AmbDialog.blue = 0.3f;
  AmbDialog.green = 0.4f;
  DrawareaData.nebel = 10;
  BackgDialog.red = 0.1f;
  BackgDialog.green = 0.2f;
  BackgDialog.blue = 0.3f;
  // Initialised in member order, while the expected line has the two shifts before the mode: "1 0
  // 0.5000 0.2500 2 1 5 2.0000".
  BackgDialog.himmel = BackgHalf{1, 0, 2, 1, 5, 0.5f, 0.25f, 2.0f};

  ank_texturen(0.5f, "holz.gif", "Holz");
  // In the first two triples the second and third numbers trade places on output: 1, 0.2, 0.5 is
  // expected as "1.0000 0.5000 0.2000". The pattern's two triples below do the same.
  ank_text3d(1, 0.2f, 0.5f, 0, 1, 0.25f, 0.75f, 2, 1, 0, 3, {1, 2, 3}, {0.1f, 0.2f, 0.3f},
             "Kugeln");
  ank_muster("Streifen", 1.0f, 0.2f, 0.5f, 0.1f, 0.3f, 0.4f, 0.6f, 3, 1, 0.25f, 0.75f);
  Kamera_init(1.5f, 12);
  // The first camera stands at distance 1 from its target, so its direction would come out right
  // even without scaling; the second, at about 0.9014, shows whether directions are brought to
  // unit length.
  ank_kamera({0, 0, -1}, {0, 0, 0}, 1);
  ank_kamera({0.05f, 0, -0.9f}, {0, 0, 0}, 1);
  ank_lichtquelle(1, 0.9f, 0.8f, 0.7f, 1, 2, 3);
  ank_strahler(0.5f, 0.6f, 0.7f, 2.5f, {0, 5, 0}, {0, -1, 0}, 0.3f);
  ank_lichtpoly(1, 1, 1, 5, 2, 3, 1.57f, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});
  // Three rows of seven laid end to end: elements 0 to 6 become the first of WAVE_LINES, 7 to 13
  // the second, 14 to 20 the third.
  const float w[21] = {1, 0, 0, 0.5f, 0.25f, 0.1f, 2, 0, 1, 0, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0};
  ank_wave("Welle", w);
  ank_cover(0, 1, 0, 1, 0.5f, 0.25f, 2, 1, 0, 1, 0, 3, 1, 4, 1, 1);

  // The geometry call after an add names no object, so the pair must stay together in this order.
  // The final 1 is the cover number, which closes the sphere's record where the other objects have
  // "0".
  add(TYP_SPHERE, 0, 'N', 1);  // 1
  ank_sphere(0.5f, 0.1f, 0.2f, {1, 2, 3});
  add(TYP_ELIPSOID, 1, 'S');  // 2 on 1
  ank_elipsoid({0, 0, 1}, {1, 2, 3}, {0.1f, 0.2f, 0.3f});
  // The radius falls from 0.2 to 0.1 over height 1, so it reaches 0 at height 2: the apex "0.0000
  // 2.0000 0.0000" of the renderer form. There the first radius is expected negated, and the two
  // triangles lie in the end planes y = 1 and y = 0.
  add(TYP_ZYLINDER, 2, 's');  // 3 on 2 on 1
  ank_zylinder({0, 0, 0}, {0, 1, 0}, 0.2f, 0.1f, 1);
  add(TYP_TORUS, 0, 'N', 0, {1, 1, 1});  // 4
  ank_torus({0, 0, 0}, 2, 0.5f, {0, 0.5f, 0});
  add(TYP_BLOCK, 0, 'N');  // 5
  ank_block({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1},
            {0, 1, 1});
  add(TYP_YBUFFER, 0, 'N');  // 6
  // Heights row by row, two rows of three. Because the counts differ, swapped dimensions would
  // show as three lines of two.
  const float h[6] = {0, 0.5f, 1, 1.5f, 2, 2.5f};
  ank_ybuffer({0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}, 3, 2, h);
  add(TYP_POLYGON, 0, 'N');  // 7
  // The first argument picks the corner count, 0 for three and 1 for four; the {} fills the fourth
  // corner's place and does not appear in TRIANGLE_LINES.
  ank_polygon(0, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {});
  add(TYP_POLYGON, 7, 'N');  // 8 on 7
  ank_polygon(1, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1});
  add(TYP_NURBS, 0, 'N');  // 9
  const vect4d_struct pts[4] = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0, 0.5f}};
  // Element 0 is the number of knots that follow, here 4, and is expected in the file ahead of
  // them as "4.0".
  const float uk[5] = {4, 0, 0, 1, 1};
  const float vk[5] = {4, 0, 0.25f, 0.75f, 1};
  ank_nurbs(2, 2, 3, 4, 2, 2, pts, uk, vk);
  add(TYP_BEZIER, 0, 'N');  // 10
  vector patch[4][4];
  // Each point carries its indices as coordinates, which makes the file order visible: the first
  // index runs fastest there, so patch[1][0] = (1, 0, 0) comes second in the first line and
  // patch[0][1] = (0, 1, 0) opens the second.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) patch[i][j] = vector(float(i), float(j), 0);
  ank_bezier(5, 6, patch);
}

#define SURF(c) "1.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 1.0000 1.0000 " c "\n"
#define ZERO_FIX "0.000000 0.000000 0.000000\n"

// The shared pieces have to be macros: adjacent string literals merge into one at compile time,
// which char pointers would not.
#define RECORDS_HEAD                          \
  "ambient\n"                                 \
  "0.2000 0.4000 0.3000\n"                    \
  "nebel\n"                                   \
  "10.0000\n"

#define BACKGROUND                            \
  "backgrnd\n"                                \
  "0.1000 0.2000 0.3000\n"                    \
  "1 0 0.5000 0.2500 2 1 5 2.0000\n"          \
  "0 0 0.0000 0.0000 0 0 0 1.0000\n"

#define LIGHTS_AND_COVER                                      \
  "lampe\n"                                                   \
  "1.0000 2.0000 3.0000\n"                                    \
  "1.0000 0.9000 0.8000\n"                                    \
  "0.7000\n"                                                  \
  "spotlight\n"                                               \
  "0.0000 5.0000 0.0000\n"                                    \
  "0.0000 -1.0000 0.0000\n"                                   \
  "0.5000 0.6000 0.7000\n"                                    \
  "2.5000 0.3000\n"                                           \
  "lightpoly\n"                                               \
  "0.0000 0.0000 0.0000\n"                                    \
  "1.0000 0.0000 0.0000\n"                                    \
  "1.0000 1.0000 0.0000\n"                                    \
  "0.0000 1.0000 0.0000\n"                                    \
  "1.0000 1.0000 1.0000\n"                                    \
  "5.0000 2 3 1.57\n"

// Starts after the name, because the modeller form has "Welle" between "1 3" and these lines and
// the renderer form does not.
#define WAVE_LINES                                            \
  "1.0000 0.0000 0.0000 0.5000 0.2500 0.1000 2.0000\n"        \
  "0.0000 1.0000 0.0000 1.0000 2.0000 3.0000 4.0000\n"        \
  "0.0000 0.0000 1.0000 0.0000 0.0000 0.0000 0.0000\n"

#define COVER                                                 \
  "cover\n"                                                   \
  "1 0 0.000000 1.000000 0.000000 1.000000\n"                 \
  "1 0 0.500000 0.250000\n"                                   \
  "3 1 4 2.000000\n"                                          \
  "1\n"                                                       \
  "1\n"

#define BLOCK_LINES                           \
  "0.0000 0.0000 0.0000\n"                    \
  "1.0000 0.0000 0.0000\n"                    \
  "1.0000 1.0000 0.0000\n"                    \
  "0.0000 1.0000 0.0000\n"                    \
  "0.0000 0.0000 1.0000\n"                    \
  "1.0000 0.0000 1.0000\n"                    \
  "1.0000 1.0000 1.0000\n"                    \
  "0.0000 1.0000 1.0000\n"

// The height rows end in a space before the line break, unlike the corner lines; the knot and
// point rows of NURBS_LINES and BEZIER_LINES do too. Trimming these spaces would change the
// expected text.
#define YBUFFER_LINES                         \
  "0.000000 0.000000 0.000000\n"              \
  "2.000000 0.000000 0.000000\n"              \
  "2.000000 0.000000 2.000000\n"              \
  "0.000000 0.000000 2.000000\n"              \
  "3 2\n"                                     \
  "0.0000 0.5000 1.0000 \n"                   \
  "1.5000 2.0000 2.5000 \n"

#define TRIANGLE_LINES                        \
  "3\n"                                       \
  "0.0000 0.0000 0.0000\n"                    \
  "1.0000 0.0000 0.0000\n"                    \
  "0.0000 1.0000 0.0000\n"

#define QUAD_LINES                            \
  "4\n"                                       \
  "0.0000 0.0000 1.0000\n"                    \
  "1.0000 0.0000 1.0000\n"                    \
  "1.0000 1.0000 1.0000\n"                    \
  "0.0000 1.0000 1.0000\n"

#define NURBS_LINES                                                     \
  "2 2 3 4 2 2\n"                                                       \
  "4.0 0.0 0.0 1.0 1.0 \n"                                              \
  "4.0 0.0 0.25 0.75 1.0 \n"                                            \
  "0.0000 0.0000 0.0000 1.0000 1.0000 0.0000 0.0000 1.0000 \n"          \
  "0.0000 1.0000 0.0000 1.0000 1.0000 1.0000 0.0000 0.5000 \n"

#define BEZIER_LINES                                                                           \
  "5 6\n"                                                                                      \
  "0.0000 0.0000 0.0000 1.0000 0.0000 0.0000 2.0000 0.0000 0.0000 3.0000 0.0000 0.0000 \n"     \
  "0.0000 1.0000 0.0000 1.0000 1.0000 0.0000 2.0000 1.0000 0.0000 3.0000 1.0000 0.0000 \n"     \
  "0.0000 2.0000 0.0000 1.0000 2.0000 0.0000 2.0000 2.0000 0.0000 3.0000 2.0000 0.0000 \n"     \
  "0.0000 3.0000 0.0000 1.0000 3.0000 0.0000 2.0000 3.0000 0.0000 3.0000 3.0000 0.0000 \n"

// An object's record is its type word, "number parent", fixpoint, surface, geometry and cover
// number; the cylinder appears under "cone". Records do not simply follow the order of building:
// the background is set before the textures but expected after the pattern.
const char* const kFullModellerForm =
    RECORDS_HEAD
    "textur\n"
    "Holz\n"
    "1 0.5000 holz.gif\n"
    "textur3d\n"
    "Kugeln\n"
    "1 1 3 0 0.7500 2.0000\n"
    "1.0000 2.0000 3.0000 0.1000 0.2000 0.3000\n"
    "1.0000 0.5000 0.2000 0.0000 0.2500 1.0000\n"
    "muster\n"
    "Streifen\n"
    "1 3 1 0.6000 0.2500 0.7500 1.0000 0.5000 0.2000 0.1000 0.4000 0.3000\n"
    BACKGROUND
    "kamera\n"
    "1.500000 12\n"
    "2\n"
    "0.0000 0.0000 -1.0000 0.0000 0.0000 0.0000 1.0000\n"
    "0.0500 0.0000 -0.9000 0.0000 0.0000 0.0000 1.0000\n"
    LIGHTS_AND_COVER
    "wave\n"
    "1 3\n"
    "Welle\n"
    WAVE_LINES
    COVER
    "sphere\n" "1 0\n" ZERO_FIX SURF("N")
    "1.0000 2.0000 3.0000 0.5000 0.1000 0.2000\n"
    "1\n"
    "elipsoid\n" "2 1\n" ZERO_FIX SURF("S")
    "0.0000 0.0000 1.0000 1.0000 2.0000 3.0000 0.1000 0.2000 0.3000\n"
    "0\n"
    "cone\n" "3 2\n" ZERO_FIX SURF("s")
    "0.0000 0.0000 0.0000 0.0000 1.0000 0.0000 0.2000 0.1000 1.0000\n"
    "0\n"
    "torus\n" "4 0\n" "1.000000 1.000000 1.000000\n" SURF("N")
    "0.0000 0.0000 0.0000 2.0000 0.5000 0.0000 0.5000 0.0000\n"
    "0\n"
    "block\n" "5 0\n" ZERO_FIX SURF("N") BLOCK_LINES "0\n"
    "ybuffer\n" "6 0\n" ZERO_FIX SURF("N") YBUFFER_LINES "0\n"
    "polygon\n" "7 0\n" ZERO_FIX SURF("N") TRIANGLE_LINES "0\n"
    "polygon\n" "8 7\n" ZERO_FIX SURF("N") QUAD_LINES "0\n"
    "nurbs\n" "9 0\n" ZERO_FIX SURF("N") NURBS_LINES "0\n"
    "bezier\n" "10 0\n" ZERO_FIX SURF("N") BEZIER_LINES "0\n";

// Renderer form: no names, no object headers, the flag line, the cone as apex line and two
// triangles, only 'N' objects with what hangs on them, each once (the 'N' polygon attached to the 'N'
// triangle only inside the triangle's tree).
const char* const kFullRendererForm =
    RECORDS_HEAD
    "textur\n"
    "1 0.5000 holz.gif\n"
    "textur3d\n"
    "1 1 3 0 0.7500 2.0000\n"
    "1.0000 2.0000 3.0000 0.1000 0.2000 0.3000\n"
    "1.0000 0.5000 0.2000 0.0000 0.2500 1.0000\n"
    "muster\n"
    "1 3 1 0.6000 0.2500 0.7500 1.0000 0.5000 0.2000 0.1000 0.4000 0.3000\n"
    BACKGROUND
    "1 1\n"
    LIGHTS_AND_COVER
    "wave\n"
    "1 3\n"
    WAVE_LINES
    COVER
    "sphere\n" SURF("N")
    "1.0000 2.0000 3.0000 0.5000 0.1000 0.2000\n"
    "1\n"
    "elipsoid\n" SURF("S")
    "0.0000 0.0000 1.0000 1.0000 2.0000 3.0000 0.1000 0.2000 0.3000\n"
    "0\n"
    "cone\n" SURF("s")
    "0.0000 2.0000 0.0000 0.0000 0.0000 0.0000 -0.2000 0.1000 1.0000\n"
    "polygon\n"
    "1 0 0 0 1 0 0 1 1 100 1 S\n"
    "3\n"
    "1.0000 1.0000 0.0000\n"
    "0.0000 1.0000 0.0000\n"
    "0.0000 1.0000 1.0000\n"
    "polygon\n"
    "0 1 0 0 1 0 0 1 1 100 1 S\n"
    "3\n"
    "1.0000 0.0000 0.0000\n"
    "0.0000 0.0000 1.0000\n"
    "0.0000 0.0000 0.0000\n"
    "0\n"
    "torus\n" SURF("N")
    "0.0000 0.0000 0.0000 2.0000 0.5000 0.0000 0.5000 0.0000\n"
    "0\n"
    "block\n" SURF("N") BLOCK_LINES "0\n"
    "ybuffer\n" SURF("N") YBUFFER_LINES "0\n"
    "polygon\n" SURF("N") TRIANGLE_LINES "0\n"
    "polygon\n" SURF("N") QUAD_LINES "0\n"
    "nurbs\n" SURF("N") NURBS_LINES "0\n"
    "bezier\n" SURF("N") BEZIER_LINES "0\n";

// Directions to the origin: (0, 0, 1) and (-0.05, 0, 0.9) / 0.901388 = (-0.05547, 0, 0.99846).
const char* const kFullKameras =
    "2\n"
    "0.0000 0.0000 -1.0000 0.0000 0.0000 1.0000\n"
    "0.0500 0.0000 -0.9000 -0.0555 0.0000 0.9985\n";
