// Tests of the scene file writer: goldens of both forms, baking of transforms, camera file.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "fakes.h"
#include "full_scene.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/transform.h"

namespace {

class SceneWriter : public SceneTest {
 protected:
  std::string write(bool ray, bool star = false, std::string* kameras = nullptr) {
    WriteSettings w;
    w.world = DrawareaData;
    w.ray = ray;
    w.star = star;
    return write_scene(aktuelle_szene, w, kameras);
  }
};

const char* const kEmptyModeller =
    "ambient\n0.2000 0.2000 0.2000\n"
    "backgrnd\n0.0000 0.0000 0.5000\n"
    "0 0 0.0000 0.0000 0 0 0 1.0000\n"
    "0 0 0.0000 0.0000 0 0 0 1.0000\n";

TEST_F(SceneWriter, EmptySceneWithStartUpDefaults) {
  EXPECT_EQ(write(false), kEmptyModeller);
  std::string kameras;
  EXPECT_EQ(write(true, false, &kameras), std::string(kEmptyModeller) + "0 0\n");
  EXPECT_EQ(kameras, "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n");
  DrawareaData.nebel = 0;  // no fog at 0 or below
  EXPECT_EQ(write(false), kEmptyModeller);
  DrawareaData.nebel = 2.5f;
  EXPECT_EQ(write(false), "ambient\n0.2000 0.2000 0.2000\nnebel\n2.5000\n" +
                              std::string(kEmptyModeller).substr(29));
}

TEST_F(SceneWriter, FullSceneBothForms) {
  build_full_scene();
  EXPECT_EQ(write(false), kFullModellerForm);
  std::string kameras;
  EXPECT_EQ(write(true, false, &kameras), kFullRendererForm);
  EXPECT_EQ(kameras, kFullKameras);
}

TEST_F(SceneWriter, StarBlocks) {
  ASSERT_EQ(std::string(star_blocks()).size(), 1134u);
  std::string s = star_blocks();
  EXPECT_EQ(s.substr(0, 5), "star\n");
  EXPECT_NE(s.find("star\n1.0000 1.0000 .8000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 "
                   "100.0000 1.0000 N\n11 10.0 0.6 1.0\n0\n"),
            std::string::npos);
  EXPECT_NE(s.find("\n10 10.0 0.4 0.0\n1\n"), std::string::npos);
  std::string with = write(true, true);
  std::string without = write(true, false);
  EXPECT_EQ(with, without + s);  // an empty scene: the stars come last
}

TEST_F(SceneWriter, CylinderAndConeInTheRendererForm) {
  std::string out;
  calc_zylinder(out, {0, 0, 0}, {0, 1, 0}, 0.2f, 0.2f, 3);
  // A cylinder starts with p2 and keeps r1; the triangles lie at p2 and p1.
  EXPECT_EQ(out.substr(0, out.find('\n') + 1),
            "0.0000 1.0000 0.0000 0.0000 0.0000 0.0000 0.2000 0.2000 3.0000\n");
  // Axis along x: n = (-1, 0, 0) lies on the x axis, so e1 = (1,0,0) turns to (0,0,1) and
  // e2 stays (0,1,0).
  out.clear();
  calc_zylinder(out, {0, 0, 0}, {2, 0, 0}, 0.3f, 0.1f, 0);
  // apex = p2 + (L*r1/d - L) u = (2,0,0) + (2*0.3/0.2 - 2)(1,0,0) = (3,0,0)
  EXPECT_EQ(out,
            "3.0000 0.0000 0.0000 0.0000 0.0000 0.0000 -0.3000 0.1000 0.0000\n"
            "polygon\n1 0 0 0 1 0 0 1 1 100 1 S\n3\n"
            "2.0000 0.0000 1.0000\n2.0000 0.0000 0.0000\n2.0000 1.0000 0.0000\n"
            "polygon\n0 1 0 0 1 0 0 1 1 100 1 S\n3\n"
            "0.0000 0.0000 1.0000\n0.0000 1.0000 0.0000\n0.0000 0.0000 0.0000\n");
}

TEST_F(SceneWriter, CameraFileLookingAtItself) {
  kameral k(nullptr, {1, 2, 3}, 1, {1, 2, 3});
  EXPECT_EQ(write_kameras(&k), "1\n1.0000 2.0000 3.0000 0.0000 0.0000 0.0000\n");
}

TEST(SceneTransform, ScalesAboutTheOrigin) {
  vector p(1, 0, 0);
  transform(&p, 2, {}, {}, {1, 0, 0});
  EXPECT_EQ(p.x, 2.0f);
  EXPECT_EQ(p.y, 0.0f);
  EXPECT_EQ(p.z, 0.0f);
}

// Independent reference in double precision: R = Rz Ry Rx about the fixed point.
struct D3 {
  double x, y, z;
};
D3 turn(D3 p, D3 c, D3 a) {
  D3 d{p.x - c.x, p.y - c.y, p.z - c.z};
  double y = std::cos(a.x) * d.y - std::sin(a.x) * d.z, z = std::sin(a.x) * d.y + std::cos(a.x) * d.z;
  d.y = y; d.z = z;
  double x = std::cos(a.y) * d.x + std::sin(a.y) * d.z;
  z = -std::sin(a.y) * d.x + std::cos(a.y) * d.z;
  d.x = x; d.z = z;
  x = std::cos(a.z) * d.x - std::sin(a.z) * d.y;
  y = std::sin(a.z) * d.x + std::cos(a.z) * d.y;
  return {x + c.x, y + c.y, d.z + c.z};
}
D3 ref_transform(D3 p, double s, D3 t, D3 a, D3 f) {
  D3 q = turn({p.x * s, p.y * s, p.z * s}, f, a);
  return {q.x + t.x, q.y + t.y, q.z + t.z};
}

TEST_F(SceneWriter, TransformsAreBakedIntoTheCoordinates) {
  const double h = M_PI / 2;
  // Parent: a block; child: a sphere on it with its own transform; a world transform on top.
  ank_grobjekt(TYP_BLOCK, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  ank_block({}, {}, {}, {}, {}, {}, {}, {});
  grobjekt* parent = oliste.getaktuell();
  parent->angles = vector(float(h), 0, 0);
  parent->translation = vector(0, 0, 1);
  ank_grobjekt(TYP_SPHERE, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {1, 0, 0}, {});
  ank_sphere(0.2f, 0.5f, 0.6f, {1, 0, 0.5f});
  grobjekt* child = oliste.getaktuell();
  child->scale = 2;
  child->angles = vector(0, 0, float(h));
  child->translation = vector(0, 1, 0);
  DrawareaData.scale = 3;
  DrawareaData.angles = vector(0, float(h), 0);
  DrawareaData.translation = vector(1, 1, 1);
  ank_strahler(1, 1, 1, 1, {1, 0, 0}, {1, 0, 0}, 0.5f);

  D3 c = ref_transform({1, 0, 0.5}, 2, {0, 1, 0}, {0, 0, h}, {1, 0, 0});
  c = ref_transform(c, 1, {0, 0, 1}, {h, 0, 0}, {0, 0, 0});
  c = ref_transform(c, 3, {1, 1, 1}, {0, h, 0}, {0, 0, 0});
  D3 light = ref_transform({1, 0, 0}, 3, {1, 1, 1}, {0, h, 0}, {0, 0, 0});
  D3 dir = turn({1, 0, 0}, {0, 0, 0}, {0, h, 0});

  std::string text = write(false);
  std::size_t at = text.find("sphere\n");
  ASSERT_NE(at, std::string::npos);
  std::istringstream in(text.substr(at));
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(in, line);  // keyword, header, fixed point, surface
  double x, y, z, r, w1, w2;
  ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &x, &y, &z), 3);  // surface has 11+
  std::getline(in, line);
  ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf %lf", &x, &y, &z, &r, &w1, &w2), 6);
  EXPECT_NEAR(x, c.x, 1e-3);
  EXPECT_NEAR(y, c.y, 1e-3);
  EXPECT_NEAR(z, c.z, 1e-3);
  EXPECT_NEAR(r, 0.4, 1e-9);  // own scale only
  EXPECT_NEAR(w1, 0.5, 1e-9);
  EXPECT_NEAR(w2, 0.6, 1e-9);

  at = text.find("spotlight\n");
  ASSERT_NE(at, std::string::npos);
  double lx, ly, lz, dx, dy, dz;
  ASSERT_EQ(std::sscanf(text.c_str() + at, "spotlight %lf %lf %lf %lf %lf %lf", &lx, &ly, &lz,
                        &dx, &dy, &dz),
            6);
  EXPECT_NEAR(lx, light.x, 1e-3);
  EXPECT_NEAR(ly, light.y, 1e-3);
  EXPECT_NEAR(lz, light.z, 1e-3);
  EXPECT_NEAR(dx, dir.x, 1e-3);  // turned only: neither scaled nor moved
  EXPECT_NEAR(dy, dir.y, 1e-3);
  EXPECT_NEAR(dz, dir.z, 1e-3);
}

// The world turns about its fixed point, as the view turns it (and as an object turns about
// its own): (2, 0, 0) a quarter turn about z around (1, 0, 0) is (1, 1, 0), by hand.
TEST_F(SceneWriter, TheWorldTurnsAboutItsFixedPoint) {
  ank_grobjekt(TYP_POLYGON, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  ank_polygon(0, {2, 0, 0}, {2, 1, 0}, {3, 0, 0}, {});
  DrawareaData.angles = vector(0, 0, float(M_PI / 2));
  DrawareaData.fixpunkt = vector(1, 0, 0);
  const std::string text = write(false);
  std::size_t at = text.find("polygon\n");
  ASSERT_NE(at, std::string::npos);
  std::istringstream in(text.substr(at));
  std::string line;
  for (int i = 0; i < 5; ++i) std::getline(in, line);  // keyword, header, fixed point, surface, count
  const D3 expected[] = {{1, 1, 0}, {0, 1, 0}, {1, 2, 0}};
  for (const D3& e : expected) {
    std::getline(in, line);
    double x, y, z;
    ASSERT_EQ(std::sscanf(line.c_str(), "%lf %lf %lf", &x, &y, &z), 3) << line;
    EXPECT_NEAR(x, e.x, 1e-4) << line;
    EXPECT_NEAR(y, e.y, 1e-4) << line;
    EXPECT_NEAR(z, e.z, 1e-4) << line;
  }
}

TEST_F(SceneWriter, LengthsFollowTheOwnScaleAndAnglesAdd) {
  ank_grobjekt(TYP_TORUS, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {0.5f, 0.25f, 0}, {});
  ank_torus({0.25f, 0.125f, 0}, 1, 0.5f, {0, 0.2f, 0});
  grobjekt* g = oliste.getaktuell();
  g->scale = 2;  // the centre scales onto the fixed point, so the own turn leaves it there
  g->angles = vector(0.1f, 0, 0);
  DrawareaData.scale = 3;  // moves the centre to (1.5, 0.75, 0) but leaves the radii
  std::string text = write(false);
  EXPECT_NE(text.find("torus\n1 0\n0.500000 0.250000 0.000000\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n1.5000 0.7500 0.0000 2.0000 1.0000 0.1000 0.2000 0.0000\n"),
            std::string::npos)
      << text;
}

TEST_F(SceneWriter, RendererFormKeepsOnlyWhatHangsOnCutModeN) {
  // 1 'S' at top level, 2 'N' on 1, 3 's' on 2, 4 's' on 1, 5 'N' on 3.
  struct Obj {
    int typ;
    unsigned long parent;
    char cut;
  } objs[] = {{TYP_SPHERE, 0, 'S'}, {TYP_POLYGON, 1, 'N'}, {TYP_BLOCK, 2, 's'},
              {TYP_TORUS, 1, 's'}, {TYP_ELIPSOID, 3, 'N'}};
  for (const Obj& o : objs)
    ASSERT_NE(ank_grobjekt(o.typ, o.parent, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, o.cut, 0, {}, {}),
              0u);
  auto keywords = [](const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (keyword_typ(line.c_str())) out.push_back(line);
    return out;
  };
  EXPECT_EQ(keywords(write(false)),
            (std::vector<std::string>{"sphere", "polygon", "block", "torus", "elipsoid"}));
  // The sphere and the torus hanging on it are not 'N' trees; the polygon's tree is written
  // depth first (polygon, block, the ellipsoid on the block). The ellipsoid, 'N' itself, is
  // written only there: every object once.
  EXPECT_EQ(keywords(write(true)),
            (std::vector<std::string>{"polygon", "block", "elipsoid"}));
}

TEST_F(SceneWriter, BackgroundFlagLine) {
  struct Case {
    int sky_texture, sky_pattern, ground_texture, ground_pattern;
    const char* flags;
  } cases[] = {{0, 0, 0, 0, "0 0\n"}, {0, 2, 0, 0, "1 1\n"}, {0, 0, 1, 0, "0 1\n"},
               {0, 0, 0, 3, "0 1\n"}};
  for (const Case& c : cases) {
    BackgDialog.himmel.texture = c.sky_texture;
    BackgDialog.himmel.muster = c.sky_pattern;
    BackgDialog.boden.texture = c.ground_texture;
    BackgDialog.boden.muster = c.ground_pattern;
    std::string text = write(true);
    EXPECT_EQ(text.substr(text.size() - 4), c.flags);
  }
}

TEST_F(SceneWriter, FileNumbersWithoutRenumberingTheLiveObjects) {
  RecordingView view;
  set_scene_view(&view);
  for (unsigned long parent : {0ul, 0ul, 0ul, 3ul}) {
    ank_grobjekt(TYP_SPHERE, parent, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
    ank_sphere(1, 0, 0, {});
  }
  grobjekt* third = oliste.getobjp(3);
  grobjekt* fourth = oliste.getobjp(4);
  oliste.deleteobj(oliste.getobjp(2));
  view.calls.clear();
  std::string text = write(false);
  EXPECT_NE(text.find("sphere\n1 0\n"), std::string::npos);
  EXPECT_NE(text.find("sphere\n2 0\n"), std::string::npos);
  EXPECT_NE(text.find("sphere\n3 2\n"), std::string::npos);
  // The pick ids in the view name 3 and 4 still: they must find the same objects.
  EXPECT_EQ(oliste.getobjp(3), third);
  EXPECT_EQ(oliste.getobjp(4), fourth);
  EXPECT_TRUE(view.calls.empty());
}

TEST_F(SceneWriter, NamesStayOneWordAndKnotsKeepTheirValue) {
  ank_texturen(1, "mein bild.gif", "");
  ank_grobjekt(TYP_NURBS, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  const float uk[3] = {2, 0.125f, 1e-7f};
  const float vk[1] = {-1};
  const vect4d_struct p{1, 2, 3, 4};
  ank_nurbs(1, 1, 1, 1, 1, 1, &p, uk, vk);
  std::string text = write(false);
  EXPECT_NE(text.find("textur\n_\n1 1.0000 mein_bild.gif\n"), std::string::npos);
  EXPECT_NE(text.find("\n2.0 0.125 1.00000001e-07 \n\n1.0000 2.0000 3.0000 4.0000 \n"),
            std::string::npos)
      << text;
}

TEST_F(SceneWriter, GermanLocaleStillWritesPoints) {
  if (!use_german_locale()) GTEST_SKIP() << "no German locale available";
  char probe[16];
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5");  // the locale is really in force
  AmbDialog.red = 0.5f;
  std::string text = write(false);
  use_c_locale();
  EXPECT_EQ(text.substr(0, 29), "ambient\n0.5000 0.2000 0.2000\n");
}

// ---- the text of large scenes, kept byte for byte ------------------------------------------

// 64-bit FNV-1a of a text: a fingerprint of a whole file.
uint64_t fingerprint(const std::string& text) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : text) h = (h ^ c) * 0x100000001b3ull;
  return h;
}

// Deterministic numbers (xorshift) of every magnitude the writer meets: from 1e-6 to 1e6,
// both signs, and the halves of the last written digit that round to even.
struct Numbers {
  uint64_t s = 0x2545f4914f6cdd1dull;
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  float any() {
    static const float scales[] = {1e-6f, 1e-4f, 0.01f, 0.5f, 1, 3, 10, 100, 1e4f, 1e6f};
    const uint64_t r = next();
    if (r % 11 == 0) return float(int(r >> 8) % 64 - 32) / 32.0f;  // ties: k/32
    const float v = float((r >> 8) % 1000001) / 1000000.0f * scales[(r >> 40) % 10];
    return (r >> 50) & 1 ? -v : v;
  }
  vector point() {
    const float x = any(), y = any(), z = any();
    return vector(x, y, z);
  }
};

// A scene of every record kind and n objects cycling through the nine types, half of them
// attached (the first 80 in one chain, beyond the ancestors applied one by one), with
// turned, scaled and moved transforms.
void generate_scene(long n) {
  Numbers r;
  Scene& s = aktuelle_szene;
  append_lichtquelle(s.records, 1, 0.5f, 0.25f, 2, r.point());
  append_strahler(s.records, 0.3f, 0.6f, 0.9f, 1.5f, r.point(), r.point(), 0.7f);
  append_texturen(s.records, r.any(), "holz.rp", "Holz");
  append_muster(s.records, "Streifen", r.any(), r.any(), r.any(), r.any(), r.any(), r.any(), 2, 1, r.any(),
                r.any(), r.any());
  append_kamera(s.records, r.point(), r.point(), r.any());
  append_kamera(s.records, r.point(), r.point(), r.any());
  liste l = s.objekte();
  const int types[] = {TYP_SPHERE, TYP_ELIPSOID, TYP_ZYLINDER, TYP_TORUS, TYP_BLOCK,
                       TYP_YBUFFER, TYP_POLYGON, TYP_NURBS, TYP_BEZIER};
  const char cuts[] = {'N', 'N', 'S', 'N', 's'};
  float heights[16];
  for (float& h : heights) h = r.any();
  vect4d_struct pts[9];
  for (vect4d_struct& p : pts) p = {r.any(), r.any(), r.any(), 1 + std::fabs(r.any())};
  const float uknots[7] = {6, 0, 0, 0, 1, 1, 1}, vknots[7] = {6, 0, 0.1f, 0.25f, 0.7f, 1, 1.0000001f};
  vector patch[4][4];
  for (auto& row : patch)
    for (vector& p : row) p = r.point();
  std::vector<grobjekt*> made;
  for (long i = 1; i <= n; ++i) {
    grobjekt* parent = nullptr;
    if (i > 1 && (i <= 80 || i % 10 == 0)) parent = made.back();  // chains 80 deep at the start
    else if (i % 2 == 0) parent = made[r.next() % made.size()];
    const int typ = types[i % 9];
    l.insertobj_under(parent, typ, r.any(), r.any(), r.any(), r.any(), 1, 0, 0, 1, 1, 1, 1, cuts[i % 5], 0,
                      r.point(), {});
    grobjekt* g = l.getaktuell();
    made.push_back(g);
    if (i % 3 != 1) {
      g->scale = 0.5f + std::fabs(r.any()) / 4;
      g->angles = vector(r.any(), r.any(), r.any());
      g->translation = r.point();
    }
    const vector a = r.point(), b = r.point(), c = r.point(), d = r.point();
    switch (typ) {
      case TYP_SPHERE: g->as_sphere()->init(std::fabs(r.any()) + 0.1f, 0, 0, a); break;
      case TYP_ELIPSOID: g->as_elipsoid()->init(a, {1, 2, 3}, {0.1f, 0, r.any()}); break;
      case TYP_ZYLINDER: g->as_zylinder()->init(a, b, 0.5f, i % 4 ? 0.2f : 0.5f, 1); break;
      case TYP_TORUS: g->as_torus()->init(a, 2, 0.5f, {0, r.any(), 0}); break;
      case TYP_BLOCK: g->as_block()->init(a, b, c, d, a + d, b + d, c + d, d + d); break;
      case TYP_YBUFFER: g->as_ybuffer()->init(a, b, c, d, 4, 4, heights); break;
      case TYP_POLYGON: g->as_polygon()->init(i % 2, a, b, c, d); break;
      case TYP_NURBS: g->as_nurbs()->init(3, 3, 4, 4, 3, 3, pts, uknots, vknots); break;
      case TYP_BEZIER: g->as_bezier()->init(5, 5, patch); break;
      default: break;
    }
  }
}

// Both forms of a large generated scene are what the writer wrote before its number
// formatting and transforms were made faster: the fingerprints were taken then, and any
// change of a digit, a rounding or a transform step changes them.
TEST_F(SceneWriter, LargeScenesKeepTheirBytes) {
  generate_scene(3000);
  DrawareaData.scale = 1.2f;
  DrawareaData.angles = vector(0.1f, -0.3f, 0.25f);
  DrawareaData.translation = vector(0.5f, -1, 2);
  struct Case {
    bool ray, star;
    uint64_t text, kameras;
  } cases[] = {{false, false, 0x2ce0d6257488f4c0ull, 0},
               {true, false, 0x643574eb7c8e3920ull, 0xeb9a37f1384dec56ull},
               {true, true, 0x4f646e281cb7bee6ull, 0xeb9a37f1384dec56ull}};
  for (const Case& c : cases) {
    std::string kameras;
    const std::string text = write(c.ray, c.star, &kameras);
    EXPECT_EQ(fingerprint(text), c.text) << c.ray << c.star << ": 0x" << std::hex << fingerprint(text);
    if (c.ray) {
      EXPECT_EQ(fingerprint(kameras), c.kameras) << c.ray << c.star << ": 0x" << std::hex << fingerprint(kameras);
    }
  }
}

}  // namespace
