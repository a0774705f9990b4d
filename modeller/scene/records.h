// Attribute records (lights, textures, patterns, waves, covers), cameras, and their lists.
#pragma once

#include <cstddef>
#include <type_traits>

#include "geometry/vektor.h"
#include "modeller/scene/identity.h"

// Capacity of a name member: at most 255 characters and the terminator. Constructors cut
// longer names; the dialogs refuse them and the reader rejects their records.
inline constexpr std::size_t kNameSize = 256;

// Copies src into a kNameSize member, cut to 255 bytes (null src gives "").
void copy_name(char (&dst)[kNameSize], const char* src);

// True for a name the scene file can hold: 1 to 255 bytes, no white space. The dialogs refuse
// other names where they are entered (the writer would have to change them).
bool name_ok(const char* name);

class lichtquelle {  // point light
 public:
  float red, green, blue, intensity;
  vector position;
  unsigned long nr;
  lichtquelle* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  lichtquelle(lichtquelle* prev, unsigned long nr, float red, float green, float blue,
              float intensity, float x, float y, float z);
};

class strahler {  // spotlight
 public:
  float red, green, blue, intensity, oeffnung;  // oeffnung: opening angle of the cone
  vector position, richtung;                    // position, direction
  unsigned long nr;
  strahler* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  strahler(strahler* prev, unsigned long nr, float red, float green, float blue, float intensity,
           vector position, vector richtung, float oeffnung);
};

class lichtpoly {  // light polygon (area light)
 public:
  float red, green, blue, intensity, W;
  int X, Y;  // inner grid points along the two sides
  vector p1, p2, p3, p4;
  unsigned long nr;
  lichtpoly* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  lichtpoly(lichtpoly* prev, unsigned long nr, float red, float green, float blue,
            float intensity, int X, int Y, float W, vector p1, vector p2, vector p3, vector p4);
};

class texturen {  // image texture
 public:
  char name[kNameSize];       // texture name
  char bildname[kNameSize];   // image file name
  float sicht;                // visibility
  unsigned long nr;
  texturen* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  texturen(texturen* prev, unsigned long nr, const char* name, const char* bildname,
           float sicht);
};

class muster {  // pattern; colours stored red, blue, green
 public:
  char name[kNameSize];
  unsigned long nr;
  float red1, blue1, green1, red2, blue2, green2;
  float sicht, bereich1, bereich2;
  int art;        // kind 1..7
  int ausfaelle;  // 0 or 1
  muster* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  muster(muster* prev, unsigned long nr, const char* name, float red1, float blue1, float green1,
         float red2, float blue2, float green2, float sicht, int art, int ausfaelle,
         float bereich1, float bereich2);
};

class text3d {  // 3D texture; colours stored red, blue, green
 public:
  unsigned long nr;
  float red1, blue1, green1, red2, blue2, green2;
  float sicht, abs;
  int art;        // 1 "Kugel", 2 "Zylinder"
  int ausfaelle;  // 0 or 1
  int anz;
  vector d, r;
  char name[kNameSize];
  text3d* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  text3d(text3d* prev, unsigned long nr, float red1, float blue1, float green1, float red2,
         float blue2, float green2, float sicht, float abs, int art, int ausfaelle, int anz,
         vector d, vector r, const char* name);
};

// One component of a wave.
struct wave_komponente {
  vector position;
  float frequenz, amplitude, daempfung, wellenlaenge;
};

class wave {
 public:
  wave_komponente k[3];
  char name[kNameSize];
  unsigned long nr;
  wave* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  // v: the 21 floats in member order (component 1 position x, y, z, frequency, amplitude,
  // damping, wavelength, then components 2 and 3).
  wave(wave* prev, unsigned long nr, const char* name, const float v[21]);
};

class cover {
 public:
  float x1, x2, y1, y2, shiftx, shifty, scale;
  int textM, textV, mustM, mustV, T, NormalV, anzf;
  unsigned long nr;
  unsigned long wavenr, text3dnr;
  cover* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  cover(cover* prev, unsigned long nr, float x1, float x2, float y1, float y2, float shiftx,
        float shifty, float scale, int textM, int textV, int mustM, int mustV, int T,
        int NormalV, int anzf, unsigned long wavenr, unsigned long text3dnr);
};

// One camera of the camera path.
class kameral {
 public:
  vector position;
  vector blick;  // look-at point
  float wert;    // the value entered with the camera (default 1)
  kameral* next = nullptr;
  Serial serial = next_serial();  // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;         // its place in the list's handle table
  kameral(kameral* prev, vector position, float wert, vector blick);
};

// Camera settings: mass and camera count (both 0 at start).
struct kameradialogs_rec {
  float masse = 0.0f;
  unsigned long anzahl = 0;
};

// Head and cursor of one record list. Lists own their records; deleting is iterative.
template <class R>
struct RecordList {
  R* anf = nullptr;  // head
  R* x = nullptr;    // cursor (the record a dialog edits in change mode)
  // The last record as the list's own operations left it, and the head it was found under:
  // appending then needs no walk. last() trusts it only while the head is still that one
  // and nothing follows it, so a head set from outside only costs one walk.
  R* tail = nullptr;
  R* tail_head = nullptr;
  // Every record the list's own operations appended and have not removed, by serial.
  SerialIndex<R> index;
  void clear();      // frees every record; head and cursor null
  std::size_t size() const;
  R* last() const;
  // Records r as the last record of the list under the current head.
  void remember_tail(R* r);
  // The record with number nr, null when none; the cursor stays.
  R* find(unsigned long nr) const;
  // The record h names when it is in this list, else null (constant time).
  R* find(Handle<R> h) const { return index.find(h); }
};

// Every list of one scene.
struct RecordLists {
  RecordList<lichtquelle> licht;
  RecordList<strahler> strahl;
  RecordList<lichtpoly> lpoly;
  RecordList<texturen> text;
  RecordList<text3d> text3;
  RecordList<muster> must;
  RecordList<wave> wav;
  RecordList<cover> cov;
  RecordList<kameral> kamera;  // kamera.x: build cursor (the animation keeps its own handle)
  void clear();                // frees all records of all lists
  bool empty() const;
  // The list that holds records of class R.
  template <class R>
  const RecordList<R>& list() const;
};

template <class R>
const RecordList<R>& RecordLists::list() const {
  if constexpr (std::is_same_v<R, lichtquelle>) return licht;
  else if constexpr (std::is_same_v<R, strahler>) return strahl;
  else if constexpr (std::is_same_v<R, lichtpoly>) return lpoly;
  else if constexpr (std::is_same_v<R, texturen>) return text;
  else if constexpr (std::is_same_v<R, text3d>) return text3;
  else if constexpr (std::is_same_v<R, muster>) return must;
  else if constexpr (std::is_same_v<R, wave>) return wav;
  else if constexpr (std::is_same_v<R, cover>) return cov;
  else return kamera;
}

// The current scene's list heads and cursors (members of the current scene, scene/scene.h).
extern lichtquelle*& lichtanf;
extern lichtquelle*& lichtx;
extern strahler*& strahleranf;
extern strahler*& strahlerx;
extern lichtpoly*& lichtpolyanf;
extern lichtpoly*& lichtpolyx;
extern texturen*& textanf;
extern texturen*& textx;
extern text3d*& text3danf;
extern text3d*& text3dx;
extern muster*& mustanf;
extern muster*& mustx;
extern wave*& waveanf;
extern wave*& wavex;
extern cover*& coveranf;
extern cover*& coverx;
extern kameral*& kameraliste;
extern kameral*& kameralistex;
extern kameradialogs_rec& kameradialogs;

// Appending to the current scene's lists. The light functions return the new record's
// number (for the marker functions of the view); numbers are 1..n in list order. The list's
// cursor is left where it was.
unsigned long ank_lichtquelle(float red, float green, float blue, float intensity, float x,
                              float y, float z);
unsigned long ank_strahler(float red, float green, float blue, float intensity, vector position,
                           vector richtung, float oeffnung);
unsigned long ank_lichtpoly(float red, float green, float blue, float intensity, int X, int Y,
                            float W, vector p1, vector p2, vector p3, vector p4);
// Note the order: image file name before texture name.
void ank_texturen(float sicht, const char* bildname, const char* name);
void ank_muster(const char* name, float red1, float blue1, float green1, float red2, float blue2,
                float green2, float sicht, int art, int ausfaelle, float bereich1,
                float bereich2);
void ank_text3d(float red1, float blue1, float green1, float red2, float blue2, float green2,
                float sicht, float abs, int art, int ausfaelle, int anz, vector d, vector r,
                const char* name);
void ank_wave(const char* name, const float v[21]);
void ank_cover(float x1, float x2, float y1, float y2, float shiftx, float shifty, float scale,
               int textM, int textV, int mustM, int mustV, int T, int NormalV, int anzf,
               unsigned long wavenr, unsigned long text3dnr);

// Removing record nr from the current scene's list and renumbering the list 1..n. References
// by number elsewhere follow (scene/references.h): those to the removed record become 0, those
// to later records take their new numbers. A number not in the list (or an empty list) changes
// nothing and gives false. A removed record that the list's cursor designated leaves the
// cursor null.
bool entf_lichtquelle(unsigned long nr);
bool entf_strahler(unsigned long nr);
bool entf_lichtpoly(unsigned long nr);
bool entf_texturen(unsigned long nr);
bool entf_muster(unsigned long nr);
bool entf_text3d(unsigned long nr);
bool entf_wave(unsigned long nr);
bool entf_cover(unsigned long nr);

// Sets every head and cursor of the current scene (and the camera list's) to null, freeing
// nothing. Only start-up calls it; the scene swap (scene/scene.h) frees and replaces lists.
void init_listpointers();

// Camera list of the current scene. Kamera_init stores mass and count and empties the list;
// ank_kamera appends behind the cursor (the head on an empty list) and makes the new camera
// the cursor; Kamera_get hands out the settings and the head.
void Kamera_init(float masse, unsigned long anzahl);
void Kamera_get(float* masse, unsigned long* anzahl, kameral** head);
void ank_kamera(vector position, vector blick, float wert);

// The same operations on any RecordLists (the reader builds a new scene with these).
unsigned long append_lichtquelle(RecordLists& l, float red, float green, float blue,
                                 float intensity, vector position);
unsigned long append_strahler(RecordLists& l, float red, float green, float blue,
                              float intensity, vector position, vector richtung, float oeffnung);
unsigned long append_lichtpoly(RecordLists& l, float red, float green, float blue,
                               float intensity, int X, int Y, float W, vector p1, vector p2,
                               vector p3, vector p4);
unsigned long append_texturen(RecordLists& l, float sicht, const char* bildname,
                              const char* name);
unsigned long append_muster(RecordLists& l, const char* name, float red1, float blue1,
                            float green1, float red2, float blue2, float green2, float sicht,
                            int art, int ausfaelle, float bereich1, float bereich2);
unsigned long append_text3d(RecordLists& l, float red1, float blue1, float green1, float red2,
                            float blue2, float green2, float sicht, float abs, int art,
                            int ausfaelle, int anz, vector d, vector r, const char* name);
unsigned long append_wave(RecordLists& l, const char* name, const float v[21]);
unsigned long append_cover(RecordLists& l, float x1, float x2, float y1, float y2, float shiftx,
                           float shifty, float scale, int textM, int textV, int mustM, int mustV,
                           int T, int NormalV, int anzf, unsigned long wavenr,
                           unsigned long text3dnr);
void append_kamera(RecordLists& l, vector position, vector blick, float wert);

// Removal on any list (shared by the entf_ functions): false when nr is not in the list.
template <class R>
bool remove_record(RecordList<R>& list, unsigned long nr);
