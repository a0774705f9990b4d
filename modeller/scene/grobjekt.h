// Scene objects: the nine primitive records, the object grobjekt and the object list liste/oliste.
#pragma once

#include <cstddef>

#include "geometry/vektor.h"
#include "modeller/scene/identity.h"

// Type codes of the primitives; the same codes name the object menu entries, the dialogs,
// the view's name sets and the scene file keywords.
enum : int {
  TYP_SPHERE = 1,
  TYP_ELIPSOID = 9,
  TYP_ZYLINDER = 10,
  TYP_TORUS = 11,
  TYP_BLOCK = 12,
  TYP_YBUFFER = 17,
  TYP_POLYGON = 19,
  TYP_NURBS = 22,
  TYP_BEZIER = 25,
};

// True for the nine codes above.
bool gueltiger_typ(int type);

// Scene file keyword of a type code ("sphere", "cone", ...), null for an unknown code.
const char* typ_keyword(int type);

// Type code of a scene file keyword, 0 when the word names no primitive.
int keyword_typ(const char* word);

// A homogeneous NURBS control point.
struct vect4d_struct {
  float x = 0, y = 0, z = 0, w = 0;
};

// Polymorphic base of all primitives: deleting through it reaches the primitive's destructor.
class virgrobj {
 public:
  virtual ~virgrobj() = default;
};

// Declared like virgrobj; never instantiated.
class virliobj {
 public:
  virtual ~virliobj() = default;
};

class polygon : public virgrobj {
 public:
  int vier = 0;  // 1: four corners, 0: triangle (p4 then unused but kept)
  vector p1, p2, p3, p4;
  void init(int vier, vector p1, vector p2, vector p3, vector p4);
  void get(int* vier, vector* p1, vector* p2, vector* p3, vector* p4) const;
};

class sphere : public virgrobj {
 public:
  vector centre;
  float radius = 0, w1 = 0, w2 = 0;
  void init(float radius, float w1, float w2, vector centre);
  void get(float* radius, float* w1, float* w2, vector* centre) const;
};

class block : public virgrobj {
 public:
  vector p[8];  // first to eighth corner
  void init(vector p1, vector p2, vector p3, vector p4, vector p5, vector p6, vector p7, vector p8);
  void get(vector* p1, vector* p2, vector* p3, vector* p4, vector* p5, vector* p6, vector* p7,
           vector* p8) const;
};

class elipsoid : public virgrobj {
 public:
  vector m, r, w;  // centre, radii, angles
  void init(vector m, vector r, vector w);
  void get(vector* m, vector* r, vector* w) const;
};

class torus : public virgrobj {
 public:
  vector centre, angles;
  float R = 0, r = 0;
  void init(vector centre, float R, float r, vector angles);
  void get(vector* centre, float* R, float* r, vector* angles) const;
};

// Cylinder or cone: axis p1..p2 with radii r1 at p1 and r2 at p2; f3 is passed on unchanged.
class zylinder : public virgrobj {
 public:
  vector p1, p2;
  float r1 = 0, r2 = 0, f3 = 0;
  void init(vector p1, vector p2, float r1, float r2, float f3);
  void get(vector* p1, vector* p2, float* r1, float* r2, float* f3) const;
};

// Height field: nx heights per row, ny rows; height of row r, column c at index r * nx + c.
class ybuffer : public virgrobj {
 public:
  vector p1, p2, p3, p4;
  unsigned long nx = 0, ny = 0;
  float* heights = nullptr;  // owned, nx * ny floats (null when empty)
  ybuffer() = default;
  ybuffer(const ybuffer&) = delete;
  ybuffer& operator=(const ybuffer&) = delete;
  ~ybuffer() override;
  // Copies nx * ny heights from the caller's array (the caller keeps its own).
  // Returns false and leaves the primitive unchanged when nx * ny overflows or cannot be
  // allocated.
  bool init(vector p1, vector p2, vector p3, vector p4, unsigned long nx, unsigned long ny,
            const float* heights);
  // Hands out the primitive's own array (no copy).
  void get(vector* p1, vector* p2, vector* p3, vector* p4, unsigned long* nx, unsigned long* ny,
           float** heights) const;
};

// NURBS surface. A knot array holds its count n in element 0 and n knots behind it.
// Control point of row r, column c at index r * nu + c.
class nurbs : public virgrobj {
 public:
  int uorder = 0, vorder = 0;
  unsigned long nu = 0, nv = 0;
  int uapprox = 0, vapprox = 0;
  vect4d_struct* points = nullptr;  // owned, nu * nv points
  float* uknots = nullptr;          // owned, uknots[0] + 1 floats
  float* vknots = nullptr;          // owned, vknots[0] + 1 floats
  nurbs() = default;
  nurbs(const nurbs&) = delete;
  nurbs& operator=(const nurbs&) = delete;
  ~nurbs() override;
  // Copies the points and both knot arrays (n := element 0 truncated; n + 1 floats each;
  // a negative count keeps only element 0). Returns false and leaves the primitive
  // unchanged on a size overflow or a failed allocation.
  bool init(unsigned long nu, unsigned long nv, int uapprox, int vapprox, int uorder, int vorder,
            const vect4d_struct* points, const float* uknots, const float* vknots);
  // Hands out the primitive's own arrays.
  void get(unsigned long* nu, unsigned long* nv, int* uapprox, int* vapprox, int* uorder,
           int* vorder, vect4d_struct** points, float** uknots, float** vknots) const;
};

// Number of elements behind element 0 of a knot array (element 0 truncated; 0 when negative).
unsigned long knot_count(const float* knots);

class bezier : public virgrobj {
 public:
  unsigned long u = 0, v = 0;  // approximation counts
  vector patch[4][4];
  void init(unsigned long u, unsigned long v, const vector patch[4][4]);
  void get(unsigned long* u, unsigned long* v, vector patch[4][4]) const;
};

class grobjekt;

// One node of an object's attached list.
struct anklist {
  grobjekt* obj = nullptr;
  anklist* next = nullptr;
};

// One scene object. Members in the order of the data model; the object list owns it.
class grobjekt {
 public:
  int typ;                           // type code
  virgrobj* grobj;                   // the primitive of the class that typ names; owned
  unsigned long structure = 0;       // the view's structure id, assigned by the view observer
  grobjekt* next = nullptr;          // object list links
  grobjekt* previous = nullptr;
  grobjekt* parent = nullptr;        // the object this one hangs on, null at top level
  anklist* ankanf = nullptr;         // attached objects in order of attaching; nodes owned
  anklist* ankend = nullptr;
  unsigned long nr;                  // 1..n, unique in the list
  unsigned long ankettnr;            // parent's number, 0 at top level
  float scale = 1.0f;                // own transform (see transform() in scene/transform.h)
  vector angles;
  vector translation;
  vector fixpunkt;                   // centre of the object's rotation
  float red, green, blue;            // colour, 0..1
  float Eng, Mat, Spg, Dur, Dif, Spc, Hig, Vel;  // surface values of the attribute dialog
  unsigned long covernr;             // cover record number, 0 = none
  char schnitt;                      // cut mode 'N', 'S' or 's'
  Serial serial = next_serial();     // identity for the run (modeller/scene/identity.h)
  std::uint32_t slot = 0;            // its place in the list's handle table

  // Creates the object and its (empty) primitive and links it behind prev (may be null).
  // typ must be one of the nine codes (callers check with gueltiger_typ). Does not touch
  // the view: the list's observer assigns the structure.
  grobjekt(grobjekt* prev, int typ, unsigned long nr, unsigned long ankettnr, float red,
           float green, float blue, float Eng, float Mat, float Spg, float Dur, float Dif,
           float Spc, float Hig, float Vel, char schnitt, unsigned long covernr, vector fixpunkt,
           vector angles);
  // Deletes the primitive and the attached-list nodes, never another object (the list
  // deletes its chain iteratively, so long scenes cannot overflow the stack).
  ~grobjekt();
  grobjekt(const grobjekt&) = delete;
  grobjekt& operator=(const grobjekt&) = delete;

  // The primitive as its class; null when typ names another class.
  polygon* as_polygon() const;
  sphere* as_sphere() const;
  block* as_block() const;
  elipsoid* as_elipsoid() const;
  torus* as_torus() const;
  zylinder* as_zylinder() const;
  ybuffer* as_ybuffer() const;
  nurbs* as_nurbs() const;
  bezier* as_bezier() const;
};

// Head, cursor and tail of one object chain, and the table that finds its objects by handle.
// The current scene's chain is what oliste works on; a scene read from a file has a chain of
// its own until it is swapped in.
struct ObjectChain {
  grobjekt* grobjektanf = nullptr;  // head
  grobjekt* grobjektx = nullptr;    // cursor
  grobjekt* grobjektend = nullptr;  // tail
  SerialIndex<grobjekt> index;      // every object of the chain, kept by liste
  // The object h names when it is in this chain, else null (constant time).
  grobjekt* find(Handle<grobjekt> h) const { return index.find(h); }
};

class SceneView;

// The object list. A thin handle on an ObjectChain; oliste is the one bound to the current
// scene, and only it tells the view observer (scene/scene.h) about created and deleted
// objects. Cursor semantics are shared state: most operations move the cursor.
class liste {
 public:
  constexpr explicit liste(ObjectChain* chain, bool observed = false)
      : c_(chain), observed_(observed) {}
  // Deletes every object; head, cursor and tail become null. On oliste the view first
  // releases every structure (last object first) while all objects still exist.
  void destroy();
  grobjekt* getaktuell() const { return c_->grobjektx; }
  // cursor := head; returns it.
  grobjekt* getfirst();
  // The head; the cursor stays.
  grobjekt* readfirst() const { return c_->grobjektanf; }
  // cursor := cursor's next; returns it (null after the tail, or when the cursor is null).
  grobjekt* getnext();
  // *out := tail; returns the tail's number + 1 (1 on an empty list, *out null).
  unsigned long getlast(grobjekt** out) const;
  // Finds the object with number nr starting from the cursor (the head when the cursor is
  // null), walking forward or backward; the cursor is left on the result, null included.
  grobjekt* getobjp(unsigned long nr);
  // The same search; the cursor stays.
  grobjekt* readobjp(unsigned long nr) const;
  // Appends an object (arguments as ank_grobjekt) and returns its number (tail number + 1);
  // 0 (nothing appended) for a type code outside the table.
  // A parent number that names no object already in the list, or the new object's own
  // number, makes the object top-level (ankettnr 0); *parent_missing is set then.
  unsigned long insertobj(int typ, unsigned long ankettnr, float red, float green, float blue,
                          float Eng, float Mat, float Spg, float Dur, float Dif, float Spc,
                          float Hig, float Vel, char schnitt, unsigned long covernr,
                          vector fixpunkt, vector angles, bool* parent_missing = nullptr);
  // The same with the parent given as an object of this list (null: top level); no search,
  // for readers that already know the parent.
  unsigned long insertobj_under(grobjekt* parent, int typ, float red, float green, float blue,
                                float Eng, float Mat, float Spg, float Dur, float Dif,
                                float Spc, float Hig, float Vel, char schnitt,
                                unsigned long covernr, vector fixpunkt, vector angles);
  // Unlinks and deletes one object; the cursor moves as described for the list (to the
  // former next, or the new head/tail). On oliste the view releases g's structure first.
  // g leaves its parent's attached list; objects still attached to g become top-level
  // (callers delete a tree with deleteank first, so normally there are none).
  void deleteobj(grobjekt* g);
  // Deletes every object attached to g, directly or indirectly, deepest first; g stays.
  void deleteank(grobjekt* g);
  // Renumbers the list 1..n in list order and moves parent numbers along. Existing objects
  // keep their structures; the view observer is told each changed number (renumbered()).
  void sortiere();
  // Sets every parent number equal to old to neu (cursor untouched).
  void setze_anknr(unsigned long old, unsigned long neu);
  // Number of objects.
  std::size_t size() const;
  ObjectChain* chain() const { return c_; }

 private:
  ObjectChain* c_;
  bool observed_;
};

// The object list of the current scene.
extern liste oliste;

// Appends a new object to oliste and returns its number; the cursor designates it, ready
// for the primitive's ank_ operation. Angles and fixed point as passed (dialogs pass zero).
unsigned long ank_grobjekt(int typ, unsigned long ankettnr, float red, float green, float blue,
                           float Eng, float Mat, float Spg, float Dur, float Dif, float Spc,
                           float Hig, float Vel, char schnitt, unsigned long covernr,
                           vector fixpunkt, vector angles);

// Fill the primitive of oliste.getaktuell() (the object just appended) and return that
// object; null when the cursor is null or designates an object of another type (and, for
// ybuffer and nurbs, when the arrays could not be copied).
grobjekt* ank_polygon(int vier, vector p1, vector p2, vector p3, vector p4);
grobjekt* ank_sphere(float radius, float w1, float w2, vector centre);
grobjekt* ank_block(vector p1, vector p2, vector p3, vector p4, vector p5, vector p6, vector p7,
                    vector p8);
grobjekt* ank_elipsoid(vector m, vector r, vector w);
grobjekt* ank_torus(vector centre, float R, float r, vector angles);
grobjekt* ank_zylinder(vector p1, vector p2, float r1, float r2, float f3);
grobjekt* ank_ybuffer(vector p1, vector p2, vector p3, vector p4, unsigned long nx,
                      unsigned long ny, const float* heights);
grobjekt* ank_nurbs(unsigned long nu, unsigned long nv, int uapprox, int vapprox, int uorder,
                    int vorder, const vect4d_struct* points, const float* uknots,
                    const float* vknots);
grobjekt* ank_bezier(unsigned long u, unsigned long v, const vector patch[4][4]);

// Allocation check of the top level: when p is null, writes
// "Fehler beim allocieren von Speicher!\n" to standard error and exits with status 1.
// Only program code (the modeller's shell) calls it; the library itself never exits.
void allocerror(void* p);
