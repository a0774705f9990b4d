// Tests of the scene file reader: round trips, line numbers, damaged files, the scene swap.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fakes.h"
#include "full_scene.h"
#include "modeller/scene/scene_file.h"

namespace {

// Feeds scene text to read_scene_text and checks the resulting Scene, the lines it reports and the
// bytes write_scene gives back. Each text is read into a Scene of its own, so the current scene
// changes only when a test hands that Scene to install_scene. The round trips start from the text
// of the current scene and pass it through reread, which reads and writes it again under an
// identity world, until the bytes settle. The damage tests put a sound sphere behind most broken
// records to show that reading resumes at the next keyword.
class SceneReader : public SceneTest {
 protected:
  // DrawareaData goes in as the world, so a scale or rotation set there ends up in the written
  // coordinates.
  std::string write_current() {
    WriteSettings w;
    w.world = DrawareaData;
    return write_scene(aktuelle_szene, w);
  }
  // Reads text into a scene of its own and writes it back (world: identity, the file's fog).
  static std::string reread(const std::string& text, std::vector<ReadDiagnostic>* diag = nullptr,
                            Scene* keep = nullptr) {
    Scene local;
    // With keep the caller can inspect the model after the call. Without it the scene dies here
    // and only the text is returned.
    Scene* s = keep ? keep : &local;
    std::vector<ReadDiagnostic> d;
    read_scene_text(text, s, diag ? diag : &d);
    WriteSettings w;
    // The writer takes the fog from the world settings, not from the scene, so the value read has
    // to be carried across by hand, with -1 when the text had none.
    w.world.nebel = s->has_nebel ? s->nebel : -1;
    // Sections the text lacked are set to default values, so the output depends on the text alone.
    // This also changes a scene passed in as keep.
    if (!s->has_ambient) s->amb = AmbDialogRec{};
    if (!s->has_backgrnd) s->backg = BackgDialogRec{};
    return write_scene(*s, w);
  }
  static std::vector<unsigned long> lines(const std::vector<ReadDiagnostic>& d) {
    std::vector<unsigned long> out;
    for (const ReadDiagnostic& x : d) out.push_back(x.line);
    return out;
  }
};

TEST_F(SceneReader, RoundTripIsStable) {
  build_full_scene();
  std::string w1 = write_current();
  // The later comparisons only show that the bytes stay the same. This one ties them to the form
  // written by hand, so it ends the test when it fails.
  ASSERT_EQ(w1, kFullModellerForm);
  std::vector<ReadDiagnostic> d;
  Scene s2;
  std::string w2 = reread(w1, &d, &s2);
  EXPECT_TRUE(d.empty());
  std::string w3 = reread(w2);
  EXPECT_EQ(w2, w3);
  EXPECT_EQ(w1, w2);  // identity transforms: already the same bytes

  // The model: objects with attachment, cut modes, covers; records; cameras.
  liste l = s2.objekte();
  ASSERT_EQ(l.size(), 10u);
  grobjekt* cone = l.readobjp(3);
  ASSERT_NE(cone, nullptr);
  EXPECT_EQ(cone->typ, TYP_ZYLINDER);
  EXPECT_EQ(cone->schnitt, 's');
  ASSERT_NE(cone->parent, nullptr);
  EXPECT_EQ(cone->parent->nr, 2u);
  EXPECT_EQ(cone->parent->parent, l.readobjp(1));
  EXPECT_EQ(l.readobjp(1)->covernr, 1u);
  EXPECT_EQ(l.readobjp(4)->fixpunkt.x, 1.0f);
  EXPECT_EQ(l.readobjp(4)->angles.y, 0.0f);  // angles went into the primitive
  EXPECT_EQ(l.readobjp(4)->as_torus()->angles.y, 0.5f);
  EXPECT_EQ(s2.records.must.anf->blue1, 0.2f);  // read red, green, blue into r, b, g
  EXPECT_EQ(s2.records.must.anf->green1, 0.5f);
  EXPECT_EQ(s2.records.text3.anf->blue1, 0.2f);
  EXPECT_EQ(s2.amb.blue, 0.3f);
  // The number beside the scale on the section's first line is a setting of its own, not the
  // length of the list: here 12, with two cameras stored.
  EXPECT_EQ(s2.kamera.anzahl, 12u);
  EXPECT_EQ(s2.records.kamera.size(), 2u);
  EXPECT_EQ(s2.records.cov.anf->text3dnr, 1u);
  EXPECT_EQ(s2.backg.himmel.frequenz, 5);
}

TEST_F(SceneReader, RoundTripUnderTransformsSettlesAfterOneRead) {
  build_full_scene();
  liste l = aktuelle_szene.objekte();
  grobjekt* sphere = l.readobjp(1);  // carries the ellipsoid, which carries the cone
  // Only the root of the chain is transformed, so the ellipsoid and the cone hanging on it must
  // pick up the change through their parents.
  sphere->scale = 2;
  sphere->angles = vector(0.3f, 0, 0.2f);
  sphere->translation = vector(1, -1, 0.5f);
  l.readobjp(4)->angles = vector(0, 0, 0.4f);
  DrawareaData.scale = 1.5f;
  DrawareaData.angles = vector(0, 0.25f, 0);
  DrawareaData.translation = vector(0, 0, 2);
  const std::string w1 = write_current();
  std::vector<ReadDiagnostic> d;
  Scene s2, s3;
  const std::string w2 = reread(w1, &d, &s2);
  const std::string w3 = reread(w2, &d, &s3);
  EXPECT_TRUE(d.empty());
  // w1 already holds the transforms in its coordinates: the objects read back with identity
  // transforms write the same bytes, and stay so.
  EXPECT_EQ(w1, w2);
  EXPECT_EQ(w2, w3);
  // The byte comparisons above would also hold if the writer left the transforms out. This fixed
  // line shows that they were worked into the coordinates.
  EXPECT_NE(w1.find("\n6.4622 2.1071 11.8279 1.0000 0.1000 0.2000\n"), std::string::npos);
  // The two models agree object by object: type, attachment, cut mode, cover, identity.
  grobjekt* a = s2.objects.grobjektanf;
  grobjekt* b = s3.objects.grobjektanf;
  std::size_t n = 0;
  // Both lists are walked in step and the loop stops at the shorter one. The count of 10 and the
  // two null pointers after it show that neither list has an object left over.
  for (; a && b; a = a->next, b = b->next, ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(a->typ, b->typ);
    EXPECT_EQ(a->nr, b->nr);
    EXPECT_EQ(a->ankettnr, b->ankettnr);
    EXPECT_EQ(a->schnitt, b->schnitt);
    EXPECT_EQ(a->covernr, b->covernr);
    EXPECT_EQ(b->scale, 1.0f);
    EXPECT_EQ(b->angles.z, 0.0f);
  }
  EXPECT_EQ(n, 10u);
  EXPECT_EQ(a, nullptr);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(s3.objekte().readobjp(3)->ankettnr, 2u);
  EXPECT_EQ(s3.records.kamera.size(), 2u);
  EXPECT_EQ(s3.records.wav.size(), 1u);
}

TEST_F(SceneReader, TransformedObjectsComeBackWithIdentityTransforms) {
  ank_grobjekt(TYP_SPHERE, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {0, 0, 0}, {});
  ank_sphere(1, 0, 0, {1, 0, 0});
  oliste.getaktuell()->translation = vector(0, 2, 0);
  // The world scale is set after the object's own translation but applies on top of it when
  // writing: first the object moves, then the world scales the result.
  DrawareaData.scale = 2;
  std::string w1 = write_current();
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text(w1, &s, &d);
  grobjekt* g = s.objects.grobjektanf;
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->scale, 1.0f);
  EXPECT_EQ(g->translation.y, 0.0f);
  EXPECT_EQ(g->as_sphere()->centre.x, 2.0f);  // (1,0,0) moved by (0,2,0), scaled by 2
  EXPECT_EQ(g->as_sphere()->centre.y, 4.0f);
}

TEST_F(SceneReader, LineNumbersOfStrayWords) {
  const std::string sphere =
      "sphere\n1 0\n0 0 0\n1 1 1 0 1 0 0 1 1 1 1 N\n0 0 0 1 0 0\n0\n";
  struct Case {
    std::string text;
    std::vector<unsigned long> lines;
  } cases[] = {
      {"hallo\n", {1}},
      {"ambient\n1 1 1\nhallo\n", {3}},
      {"ambient\n1 1 1\nnebel\n1\nnebel\n2\nnebel\n3\nx\n" + sphere + "y\n", {9, 16}},
      {"zwei worte\n", {1, 2}},
      {"", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<ReadDiagnostic> d;
    Scene s;
    read_scene_text(c.text, &s, &d);
    EXPECT_EQ(lines(d), c.lines);
    // The text must name the same number as the line field, since the user sees only the text.
    for (const ReadDiagnostic& x : d)
      EXPECT_EQ(x.text, "Undef. Objekttyp gelesen! Zeile " + std::to_string(x.line));
  }
}

TEST_F(SceneReader, PolygonCornerCounts) {
  Scene s;
  std::vector<ReadDiagnostic> d;
  // The first record says 5 but lists three corners, followed by its cover number. A reader that
  // took more corners would swallow the "0" and run into the second record, and d would not stay
  // empty.
  read_scene_text(
      "polygon\n1 0\n0 0 0\n1 1 1 0 1 0 0 1 1 1 1 N\n5\n0 0 0\n1 0 0\n0 1 0\n0\n"
      "polygon\n2 0\n0 0 0\n1 1 1 0 1 0 0 1 1 1 1 N\n4\n0 0 0\n1 0 0\n1 1 0\n0 1 0\n0\n",
      &s, &d);
  EXPECT_TRUE(d.empty());
  ASSERT_EQ(s.objekte().size(), 2u);
  EXPECT_EQ(s.objects.grobjektanf->as_polygon()->vier, 0);  // anything but 4: a triangle
  EXPECT_EQ(s.objects.grobjektend->as_polygon()->vier, 1);
  EXPECT_EQ(s.objects.grobjektend->as_polygon()->p4.y, 1.0f);
}

// A damaged file: what loads, and the lines reported.
struct Damaged {
  const char* what;
  std::string text;
  std::size_t objects;     // objects loaded
  std::size_t textures;    // texture records loaded
  // In the order reported. The whole list is compared, so a second message for the same record
  // fails the case too.
  std::vector<unsigned long> lines;
};

// One surface line, shared by the object records. The letter at its end is the cut mode.
const std::string kSurf = "1 1 1 0 1 0 0 1 1 1 1 N\n";
// Must stay below kSurf: strings at namespace scope are initialised in the order of their
// definition, and this one is built from it.
const std::string kSphere = "sphere\n1 0\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n";  // 6 lines

// Counts are bounded by the limits the dialogs share (scene/limits.h): a record outside them is
// skipped with a message naming its line, a record at them loads, and so does an object whose
// geometry was never set (every count 0), which the writer writes.
TEST_F(SceneReader, CountsOutsideTheSharedLimitsAreSkipped) {
  const std::string quad = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
  const std::string colour = "1 1 1\n";
  // Puts n values, or n whole points such as "0 0 0 1", on one line, because the reader wants a
  // row's values together.
  auto row = [](int n, const char* v) {
    std::string r;
    for (int i = 0; i < n; ++i) r += std::string(v) + " ";
    return r + "\n";
  };
  // The net is 4 by 4 points in every Bezier case that loads, with counts "100 1" as well as "0
  // 0": the two counts do not give its size.
  std::string bezier_net;
  for (int i = 0; i < 4; ++i) bezier_net += row(4, "0 0 0");
  // Both texts serve as snprintf formats below, so each must keep exactly one %s and one %u, in
  // this order.
  const std::string too_big = "Anzahl zu groß, Eintrag \"%s\" übergangen! Zeile %u";
  const std::string faulty = "Unvollständiger oder fehlerhafter Eintrag \"%s\" übergangen! Zeile %u";
  // The cases sit on both sides of a limit: a height field 50 wide loads, 51 is too big, and 1
  // deep is below the minimum and so faulty. The case with a thousand cameras must stay last,
  // because the loop under the table appends the camera lines to the last entry.
  struct Case {
    const char* what;
    std::string text;  // followed by a sound sphere
    const char* word;  // the keyword the message names, null when the record loads
    unsigned line;
    bool big;  // the message: too big, else faulty
  } cases[] = {
      {"height field 51 wide", "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "51 2\n", "ybuffer", 9,
       true},
      {"height field 1 deep", "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "3 1\n" + row(3, "0"),
       "ybuffer", 9, false},
      {"height field 50 by 2",
       "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "50 2\n" + row(50, "0") + row(50, "1") + "0\n",
       nullptr, 0, false},
      {"NURBS net 51 wide", "nurbs\n1 0\n0 0 0\n" + kSurf + "51 1 10 10 2 2\n", "nurbs", 5, true},
      {"NURBS approximation 0", "nurbs\n1 0\n0 0 0\n" + kSurf + "2 2 0 10 2 2\n", "nurbs", 5,
       false},
      {"NURBS approximation 101", "nurbs\n1 0\n0 0 0\n" + kSurf + "2 2 10 101 2 2\n", "nurbs", 5,
       true},
      {"NURBS approximation 100",
       "nurbs\n1 0\n0 0 0\n" + kSurf + "2 2 100 1 2 2\n4 0 0 1 1 \n4 0 0 1 1 \n" +
           row(2, "0 0 0 1") + row(2, "0 0 1 1") + "0\n",
       nullptr, 0, false},
      {"Bezier count 0", "bezier\n1 0\n0 0 0\n" + kSurf + "0 6\n", "bezier", 5, false},
      {"Bezier count 101", "bezier\n1 0\n0 0 0\n" + kSurf + "6 101\n", "bezier", 5, true},
      {"Bezier counts 100", "bezier\n1 0\n0 0 0\n" + kSurf + "100 1\n" + bezier_net + "0\n",
       nullptr, 0, false},
      {"Bezier never set", "bezier\n1 0\n0 0 0\n" + kSurf + "0 0\n" + bezier_net + "0\n", nullptr,
       0, false},
      {"light polygon X 101", "lightpoly\n" + quad + colour + "1 101 3 1\n", "lightpoly", 7, true},
      {"light polygon Y -1", "lightpoly\n" + quad + colour + "1 3 -1 1\n", "lightpoly", 7, false},
      {"light polygon 100 by 100", "lightpoly\n" + quad + colour + "1 100 100 1\n", nullptr, 0,
       false},
      {"3D texture count 100001",
       "textur3d\nt\n1 1 100001 0 1 0.1\n0 0 0 0 0 0\n0 0 0 1 1 1\n", "textur3d", 3, true},
      {"3D texture count -1", "textur3d\nt\n1 1 -1 0 1 0.1\n0 0 0 0 0 0\n0 0 0 1 1 1\n",
       "textur3d", 3, false},
      {"cover count 100001",
       "cover\n0 0 0 1 0 1\n0 0 0 0\n0 0 100001 1\n0\n0\n", "cover", 4, true},
      {"camera count 1001", "kamera\n1.5 1001\n0\n", "kamera", 2, true},
      {"1001 cameras", "kamera\n1.5 10\n1001\n", "kamera", 3, true},
      {"1000 cameras and count", "kamera\n1.5 1000\n1000\n", nullptr, 0, false},
  };
  // The last case needs its thousand camera lines.
  for (int i = 0; i < 1000; ++i) cases[std::size(cases) - 1].text += "0 0 -1 0 0 0 1\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    std::vector<ReadDiagnostic> d;
    read_scene_text(c.text + kSphere, &s, &d);
    // Tells object records from the other kinds by their first word. A sound object gives two
    // objects and leaves the records empty; a sound light polygon, texture or camera section gives
    // one object, the sphere, and a record.
    const bool object = c.text.rfind("ybuffer", 0) == 0 || c.text.rfind("nurbs", 0) == 0 ||
                        c.text.rfind("bezier", 0) == 0;
    if (!c.word) {
      // The message is evaluated only when the check fails, so d.front() is never called on an
      // empty list.
      EXPECT_TRUE(d.empty()) << d.front().text;
      EXPECT_EQ(s.objekte().size(), object ? 2u : 1u);
      EXPECT_EQ(s.records.empty(), object);
      continue;
    }
    // Stops here unless there is exactly one message, since d[0] is read below.
    ASSERT_EQ(d.size(), 1u);
    char expected[256];
    std::snprintf(expected, sizeof expected, (c.big ? too_big : faulty).c_str(), c.word, c.line);
    EXPECT_EQ(d[0].text, expected);
    EXPECT_EQ(s.objekte().size(), 1u);  // the sphere after it
    // A refused record must leave nothing behind, not even a half-filled entry.
    EXPECT_TRUE(s.records.empty());
  }
}

TEST_F(SceneReader, DamagedFiles) {
  const std::string quad = "0 0 0\n1 0 0\n1 1 0\n0 1 0\n";
  const Damaged cases[] = {
      {"huge height field",
       "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "1000000000 1000000000\n1 2\n" + kSphere, 1, 0,
       {9}},
      {"overflowing height field",
       "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "4294967296 4294967296\n" + kSphere, 1, 0, {9}},
      {"negative height field count",
       "ybuffer\n1 0\n0 0 0\n" + kSurf + quad + "-1 2\n1 2\n" + kSphere, 1, 0, {9}},
      {"negative knot count",
       "nurbs\n1 0\n0 0 0\n" + kSurf + "1 1 1 1 1 1\n-2 \n0 \n0 0 0 1 \n0\n" + kSphere, 1, 0,
       {6}},
      {"fractional knot count",
       "nurbs\n1 0\n0 0 0\n" + kSurf + "1 1 1 1 1 1\n2.5 0 1 \n0 \n0 0 0 1 \n0\n" + kSphere, 1,
       0, {6}},
      {"huge camera count", "kamera\n1.5 12\n99999999999\n0 0 0 0 0 0 1\n" + kSphere, 1, 0, {3}},
      {"unknown parent", "sphere\n1 7\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n", 1, 0, {1}},
      {"negative parent", "sphere\n1 -3\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n", 1, 0, {1}},
      {"own parent", "sphere\n1 1\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n", 1, 0, {1}},
      {"overlong name", "textur\n" + std::string(256, 'n') + "\n1 0.5 bild\ntextur\nok\n1 0.5 b\n",
       0, 1, {2}},
      {"overlong file name", "textur\nn\n1 0.5 " + std::string(300, 'b') + "\n" + kSphere, 1, 0,
       {3}},
      {"letters in a number", "sphere\n1 0\n0 0 0\n" + kSurf + "0 0 0 abc 0 0\n0\n" + kSphere, 1,
       0, {5}},
      {"German decimal comma", "sphere\n1 0\n0 0 0\n" + kSurf + "0 0 0 0,5 0 0\n0\n" + kSphere,
       1, 0, {5}},
      {"not a finite number", "sphere\n1 0\n0 0 0\n" + kSurf + "0 0 0 inf 0 0\n0\n" + kSphere, 1,
       0, {5}},
      {"number beyond float", "sphere\n1 0\n0 0 0\n" + kSurf + "1e39 0 0 1 0 0\n0\n" + kSphere, 1,
       0, {5}},
      {"unknown cut mode", "sphere\n1 0\n0 0 0\n1 1 1 0 1 0 0 1 1 1 1 X\n0 0 0 1 0 0\n0\n" +
                               kSphere, 1, 0, {4}},
      {"truncated record", "sphere\n1 0\n0 0 0\n" + kSurf + "0 0\n" + kSphere, 1, 0, {5}},
      {"truncated file", kSphere + "sphere\n2 1\n0 0 0\n1 1", 1, 0, {10}},
      {"record cut short before the next keyword", "sphere\n1 0\n0 0 0\n" + kSphere, 1, 0, {4}},
      {"a value too many", "sphere\n1 0 9\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n" + kSphere, 1, 0,
       {2}},
      {"words behind a keyword", "sphere x\n1 0\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n" + kSphere,
       1, 0, {1}},
      {"line numbers after a damaged record",
       "sphere\n1 0\n0 0 0\nX\n0 0 0 1 0 0\n0\nambient\n1 1 1\nhallo\n", 0, 0, {4, 9}},
      {"values spread over lines", "ambient\n1 1\n1\n" + kSphere, 1, 0, {2}},
      {"name with a blank", "textur\nmein bild\n1 0.5 b\n" + kSphere, 1, 0, {2}},
  };
  for (const Damaged& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s;
    std::vector<ReadDiagnostic> d;
    read_scene_text(c.text, &s, &d);
    EXPECT_EQ(s.objekte().size(), c.objects);
    EXPECT_EQ(s.records.text.size(), c.textures);
    EXPECT_EQ(lines(d), c.lines);
    // No case holds a valid parent in a record that loads, so each object must be at the top
    // level, with pointer and number agreeing.
    for (grobjekt* g = s.objects.grobjektanf; g; g = g->next) {
      EXPECT_EQ(g->parent, nullptr);
      EXPECT_EQ(g->ankettnr, 0u);
    }
  }
}

TEST_F(SceneReader, ParentsByTheNumbersInTheFile) {
  // The header is the object's number in the file, then its parent's.
  auto sphere = [](const char* header) {
    return "sphere\n" + std::string(header) + "\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\n";
  };
  // Hand-numbered objects: 5, 9, then one on 9, one on 5, and a second 1 on the first "1".
  std::string text = sphere("5 0") + sphere("9 0") + sphere("1 9") + sphere("2 5") +
                     sphere("3 1");
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text(text, &s, &d);
  EXPECT_TRUE(d.empty());
  liste l = s.objekte();
  ASSERT_EQ(l.size(), 5u);
  // Parents are looked up by file number, not by position. The objects numbered 5, 9, 1, 2, 3 get
  // list numbers 1 to 5, so "3 1" hangs on the third object, the one the file calls 1, and not on
  // the first.
  EXPECT_EQ(l.readobjp(3)->parent, l.readobjp(2));
  EXPECT_EQ(l.readobjp(4)->parent, l.readobjp(1));
  EXPECT_EQ(l.readobjp(5)->parent, l.readobjp(3));
  // The stored parent number is the new list number, not the 1 from the file.
  EXPECT_EQ(l.readobjp(5)->ankettnr, 3u);
}

TEST_F(SceneReader, NamesMayBeKeywords) {
  ank_texturen(0.5f, "cone", "sphere");
  ank_muster("kamera", 1, 0, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1);
  const float w[21] = {};
  ank_wave("textur", w);
  ank_text3d(1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, {}, {}, "ambient");
  std::string w1 = write_current();
  std::vector<ReadDiagnostic> d;
  Scene s;
  // Names must be taken by their place in the record. A reader that looked for keywords at every
  // word would start a sphere or a camera section in the middle of these records.
  EXPECT_EQ(reread(w1, &d, &s), w1);
  EXPECT_TRUE(d.empty());
  ASSERT_NE(s.records.text.anf, nullptr);
  EXPECT_STREQ(s.records.text.anf->name, "sphere");
  EXPECT_STREQ(s.records.text.anf->bildname, "cone");
  EXPECT_EQ(s.objekte().size(), 0u);
}

TEST_F(SceneReader, AnUnfilledSurfaceStillReadsBack) {
  // Only the object is made, with no geometry creator called after it, so its counts stay 0.
  ank_grobjekt(TYP_NURBS, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  std::string w1 = write_current();
  // Six zero counts, two empty knot arrays and the cover number, with no point lines between them.
  // The reader must accept this all-zero form although it refuses a single 0 among otherwise valid
  // NURBS counts.
  EXPECT_NE(w1.find("\n0 0 0 0 0 0\n0.0 \n0.0 \n0\n"), std::string::npos) << w1;
  std::vector<ReadDiagnostic> d;
  Scene s;
  EXPECT_EQ(reread(w1, &d, &s), w1);
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(s.objekte().size(), 1u);
}

TEST_F(SceneReader, NulBytesAndLongBlankRuns) {
  // Reading the text as a C string would end it at the first byte and lose the sphere behind the
  // run.
  std::string text(1 << 20, '\0');
  text += "\n" + kSphere + std::string(1 << 20, ' ');
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text(text, &s, &d);
  EXPECT_EQ(s.objekte().size(), 1u);
  EXPECT_TRUE(d.empty());
}

TEST_F(SceneReader, TruncationAtEveryByte) {
  build_full_scene();
  const std::string full = write_current();
  // Where each object record ends: at the next object keyword line, or the end of the text.
  std::vector<std::size_t> ends;
  std::size_t first_object = std::string::npos;
  // Finds the object records by their keyword lines. This relies on the objects standing together
  // at the end of the text, and on no name in the full scene being an object keyword on a line of
  // its own.
  for (std::size_t at = 0; at < full.size();) {
    std::size_t nl = full.find('\n', at);
    std::string line = full.substr(at, nl - at);
    if (keyword_typ(line.c_str())) {
      // The first keyword only opens a record. Each later one also marks the end of the record
      // before it.
      if (first_object == std::string::npos) first_object = at;
      else ends.push_back(at);
    }
    // Needs a newline at the end of every line: without one nl would be npos, nl + 1 would wrap to
    // 0 and the walk would start over for ever.
    at = nl + 1;
  }
  ends.push_back(full.size());
  for (std::size_t k = 0; k <= full.size(); ++k) {
    std::string prefix = full.substr(0, k);
    Scene s;
    std::vector<ReadDiagnostic> d;
    read_scene_text(prefix, &s, &d);
    // An object record is created only when its last line (the cover number, one digit
    // here) was read.
    std::size_t complete = 0;
    // An end e lies behind the record's last newline, which is not needed to complete it. A record
    // of 55 bytes at the start would count from a prefix of 54, the one that includes the cover
    // digit.
    for (std::size_t e : ends)
      if (k >= e - 1) ++complete;
    // Ends the test at the first bad prefix instead of repeating the failure for the thousands
    // that follow.
    ASSERT_EQ(s.objekte().size(), complete) << "prefix of " << k << " bytes";
    // What was loaded writes back as the same bytes as the original's records.
    if (k >= first_object) {
      std::string again = reread(prefix);
      // Looks for the first seven bytes of the first object, as many as "sphere" and its newline
      // take. Before any object is complete nothing is found, loaded stays empty and the
      // comparison holds trivially.
      std::size_t obj = again.find(full.substr(first_object, 7));
      std::string loaded = obj == std::string::npos ? "" : again.substr(obj);
      ASSERT_EQ(full.compare(first_object, loaded.size(), loaded), 0) << k;
    }
  }
}

TEST_F(SceneReader, SwapKeepsWhatTheFileLacks) {
  AmbDialog.red = 0.9f;
  DrawareaData.nebel = 7;
  // Has to come before ank_kamera: it starts a new path and drops the cameras there are, and the
  // check for an emptied list would then prove nothing.
  Kamera_init(2.5f, 4);
  ank_kamera({}, {}, 1);
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text(kSphere, &s, &d);
  install_scene(std::move(s));
  EXPECT_EQ(AmbDialog.red, 0.9f);
  EXPECT_EQ(DrawareaData.nebel, 7.0f);
  EXPECT_EQ(kameraliste, nullptr);  // no camera section: the list is empty
  // Only the list gives way. The camera settings, like ambient colour and fog, keep their values
  // when the file has no section for them.
  EXPECT_EQ(kameradialogs.masse, 2.5f);
  EXPECT_EQ(kameradialogs.anzahl, 4u);
  EXPECT_EQ(oliste.size(), 1u);
}

TEST_F(SceneReader, SwapTellsTheViewAndResetsTheWorld) {
  RecordingView view;
  set_scene_view(&view);
  ank_grobjekt(TYP_SPHERE, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  ank_sphere(1, 0, 0, {});
  // Every part that the swap resets gets a value other than identity, in the component checked
  // below. Axis, step and fog are set too, because they must survive.
  DrawareaData_init(2, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, 103, 0.5f, 3);
  Transformstruct_init(4, {1, 1, 1}, {}, {});
  // Building the old scene also called the view. Only the calls of the swap itself are to be
  // compared.
  view.calls.clear();
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text(kSphere + "sphere\n2 1\n0 0 0\n" + kSurf + "0 0 0 1 0 0\n0\nlampe\n0 0 0\n1 1 1\n1\n",
                  &s, &d);
  ASSERT_TRUE(d.empty());
  install_scene(std::move(s));
  // The old object is released before the new structure is created, and each new object is
  // assigned before it is built, the parent ahead of its child. Markers, camera and the single
  // redraw follow once all objects exist.
  EXPECT_EQ(view.calls,
            (std::vector<std::string>{"released 1", "create_structure", "assigned 1", "create 1",
                                      "assigned 2", "create 2", "light_markers", "create_kamera",
                                      "redraw 1"}));
  EXPECT_EQ(DrawareaData.scale, 1.0f);
  EXPECT_EQ(DrawareaData.angles.x, 0.0f);
  EXPECT_EQ(DrawareaData.translation.y, 0.0f);
  EXPECT_EQ(DrawareaData.fixpunkt.z, 0.0f);
  EXPECT_EQ(DrawareaData.axis, 103);
  EXPECT_EQ(DrawareaData.step, 0.5f);
  EXPECT_EQ(DrawareaData.nebel, 3.0f);
  EXPECT_EQ(Transformstruct.scale, 1.0f);
  EXPECT_EQ(oliste.readobjp(2)->parent, oliste.readobjp(1));
  EXPECT_EQ(lichtanf->nr, 1u);
}

// With nothing in the current scene there is nothing to clear away, so a world set beforehand
// survives the swap.
TEST_F(SceneReader, AnEmptySceneIsNotResetBeforeReading) {
  DrawareaData.scale = 5;
  Scene s;
  install_scene(std::move(s));
  EXPECT_EQ(DrawareaData.scale, 5.0f);
}

TEST_F(SceneReader, ASceneOfRecordsOnlyIsEmptiedLikeAnyOther) {
  // A scene without objects but with a spotlight, a 3D texture or a camera still counts as
  // holding something: the world transform is reset and the records give way to the file's.
  const struct {
    const char* what;
    void (*fill)();
  } cases[] = {
      {"spotlight", [] { ank_strahler(1, 1, 1, 1, {}, {0, -1, 0}, 0.5f); }},
      {"3D texture", [] { ank_text3d(1, 1, 1, 0, 0, 0, 1, 1, 1, 0, 1, {}, {}, "t"); }},
      {"camera", [] { ank_kamera({0, 0, -1}, {}, 1); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts from an empty scene, so the one record made by fill is all that can cause the reset.
    reset_scene();
    c.fill();
    DrawareaData.scale = 5;
    Scene s;
    install_scene(std::move(s));
    EXPECT_EQ(DrawareaData.scale, 1.0f);
    EXPECT_TRUE(aktuelle_szene.empty());
  }
}

// Every spelling "%f" takes is read to the float strtod gives, whichever path reads it;
// the rest is refused.
TEST_F(SceneReader, NumbersReadAsStrtodReadsThem) {
  struct Case {
    const char* word;
    bool read;
  } cases[] = {
      {"1.5", true},     {"+1.5", true},     {"-0.25", true},    {"1e3", true},      {"0x1p3", true},
      {".5", true},      {"5.", true},       {"0.1", true},      {"1e-40", true},    {"1e-400", true},
      {"-0", true},      {"3.4028235e38", true}, {"1.00000005960464477539062500001", true},
      {"1e39", false},   {"1e400", false},   {"nan", false},     {"inf", false},     {"1,5", false},
      {"1.5x", false},   {"--1", false},     {"+-1", false},     {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    Scene s;
    std::vector<ReadDiagnostic> d;
    // The word under test stands first, as red. The empty word leaves only two values on the line,
    // so that case is refused as incomplete.
    read_scene_text(std::string("ambient\n") + c.word + " 2 3\n", &s, &d);
    if (!c.read) {
      EXPECT_FALSE(d.empty());
      continue;
    }
    EXPECT_TRUE(d.empty());
    // Going through double matters. The long value just above 1 + 2^-24 rounds to exactly that tie
    // as a double and then to 1.0f, while a direct conversion to float would give the next float
    // up.
    const float want = static_cast<float>(std::strtod(c.word, nullptr));
    // Compares bytes because == would take -0 and 0 for equal.
    EXPECT_EQ(std::memcmp(&s.amb.red, &want, sizeof want), 0) << s.amb.red << " " << want;
    EXPECT_EQ(s.amb.green, 2.0f);
  }
  // Counts alike: a sign '+' is taken, a number beyond long long is not.
  for (const auto& [count, objects] : {std::pair{"3", 1u}, {"+3", 1u}, {"99999999999999999999", 0u}}) {
    Scene s;
    std::vector<ReadDiagnostic> d;
    read_scene_text("polygon\n1 0\n0 0 0\n1 1 1 0 1 0 0 1 1 1 1 N\n" + std::string(count) +
                        "\n0 0 0\n1 0 0\n0 1 0\n0\n",
                    &s, &d);
    // Any count other than 4 makes a triangle, so a number clamped or wrapped on overflow would
    // still load an object. Zero objects show that it was refused.
    EXPECT_EQ(s.objekte().size(), objects) << count;
    EXPECT_EQ(d.empty(), objects == 1u) << count;
  }
}

TEST_F(SceneReader, GermanLocaleReadsPoints) {
  // In this locale strtod expects a comma and would stop at the point, so the reader must not
  // depend on the locale set for the process.
  if (!use_german_locale()) GTEST_SKIP() << "no German locale available";
  Scene s;
  std::vector<ReadDiagnostic> d;
  read_scene_text("ambient\n1.5 0.25 0\n", &s, &d);
  // The locale belongs to the whole process, so it is put back before the checks and before any
  // later test runs.
  use_c_locale();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(s.amb.red, 1.5f);
  EXPECT_EQ(s.amb.blue, 0.0f);
  EXPECT_EQ(s.amb.green, 0.25f);
}

}  // namespace
