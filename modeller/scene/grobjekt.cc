// Scene objects, their primitives, and the object list with its cursor.
#include "modeller/scene/grobjekt.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include "modeller/scene/object_kinds.h"
#include "modeller/scene/scene.h"

namespace {

// n * m, false on overflow.
bool checked_mul(unsigned long n, unsigned long m, unsigned long* out) {
  // Dividing the maximum by n tests the product without computing it. An n of 0 skips the division
  // and gives 0. On refusal *out is left unset.
  if (n != 0 && m > std::numeric_limits<unsigned long>::max() / n) return false;
  *out = n * m;
  return true;
}

virgrobj* new_primitive(int type) {
  // An unknown code gives null instead of a primitive. The insert functions test the type with
  // gueltiger_typ before they construct an object.
  const ObjectKind* k = object_kind(type);
  return k ? k->make() : nullptr;
}

// Copies a knot array (count in element 0) into a new array; null on failure.
float* copy_knots(const float* knots) {
  // Null knots count as 0, so the result is then a one-element array holding 0. A null result
  // therefore means that the allocation failed, not that there were no knots.
  unsigned long n = knot_count(knots);
  float* out = new (std::nothrow) float[n + 1];
  if (!out) return nullptr;
  // The stored count is the whole number that was copied: a count of 3.7 becomes 3 and is followed
  // by three knots.
  out[0] = knots ? static_cast<float>(n) : 0.0f;
  if (knots && knots[0] < 0) out[0] = std::trunc(knots[0]);  // kept so it writes an empty line
  for (unsigned long i = 1; i <= n; ++i) out[i] = knots[i];
  return out;
}

}  // namespace

// A type counts as valid only when its kind has a keyword, so whatever passes here also has a word
// from typ_keyword.
bool gueltiger_typ(int type) { return typ_keyword(type) != nullptr; }

const char* typ_keyword(int type) {
  const ObjectKind* k = object_kind(type);
  return k ? k->keyword : nullptr;
}

// The inverse of typ_keyword. A null or unknown word gives 0, which gueltiger_typ and the insert
// functions are not asked about here; the caller tests for it.
int keyword_typ(const char* word) {
  const ObjectKind* k = word ? object_kind_named(word) : nullptr;
  return k ? k->code : 0;
}

unsigned long knot_count(const float* knots) {
  // The comparison is negated because NaN fails every comparison and would slip through "knots[0]
  // < 1". Fractions below 1, such as 0.5, give 0 as well.
  if (!knots || !(knots[0] >= 1.0f)) return 0;  // negative, zero, NaN
  // Converting a float beyond the integer's range is undefined, so counts from 2^32 up are
  // replaced. Dividing by 8 leaves room for the extra element and the float size in copy_knots
  // without wrapping.
  if (knots[0] >= 4294967296.0f) return std::numeric_limits<unsigned long>::max() / 8;
  return static_cast<unsigned long>(knots[0]);
}

// ---- primitives ----

void polygon::init(int vier_, vector a, vector b, vector c, vector d) {
  vier = vier_; p1 = a; p2 = b; p3 = c; p4 = d;
}
void polygon::get(int* vier_, vector* a, vector* b, vector* c, vector* d) const {
  *vier_ = vier; *a = p1; *b = p2; *c = p3; *d = p4;
}

void sphere::init(float radius_, float w1_, float w2_, vector centre_) {
  radius = radius_; w1 = w1_; w2 = w2_; centre = centre_;
}
void sphere::get(float* radius_, float* w1_, float* w2_, vector* centre_) const {
  *radius_ = radius; *w1_ = w1; *w2_ = w2; *centre_ = centre;
}

void block::init(vector p1, vector p2, vector p3, vector p4, vector p5, vector p6, vector p7,
                 vector p8) {
  p[0] = p1; p[1] = p2; p[2] = p3; p[3] = p4; p[4] = p5; p[5] = p6; p[6] = p7; p[7] = p8;
}
void block::get(vector* p1, vector* p2, vector* p3, vector* p4, vector* p5, vector* p6,
                vector* p7, vector* p8) const {
  *p1 = p[0]; *p2 = p[1]; *p3 = p[2]; *p4 = p[3]; *p5 = p[4]; *p6 = p[5]; *p7 = p[6]; *p8 = p[7];
}

void elipsoid::init(vector m_, vector r_, vector w_) { m = m_; r = r_; w = w_; }
void elipsoid::get(vector* m_, vector* r_, vector* w_) const { *m_ = m; *r_ = r; *w_ = w; }

void torus::init(vector centre_, float R_, float r_, vector angles_) {
  centre = centre_; R = R_; r = r_; angles = angles_;
}
void torus::get(vector* centre_, float* R_, float* r_, vector* angles_) const {
  *centre_ = centre; *R_ = R; *r_ = r; *angles_ = angles;
}

void zylinder::init(vector p1_, vector p2_, float r1_, float r2_, float f3_) {
  p1 = p1_; p2 = p2_; r1 = r1_; r2 = r2_; f3 = f3_;
}
void zylinder::get(vector* p1_, vector* p2_, float* r1_, float* r2_, float* f3_) const {
  *p1_ = p1; *p2_ = p2; *r1_ = r1; *r2_ = r2; *f3_ = f3;
}

ybuffer::~ybuffer() { delete[] heights; }

// Builds the new height array completely before touching the old one. On false the buffer keeps
// its former corners, counts and heights.
bool ybuffer::init(vector a, vector b, vector c, vector d, unsigned long nx_, unsigned long ny_,
                   const float* h) {
  unsigned long cells;
  // The bound of a eighth of the size range keeps the byte size of the float array from wrapping.
  if (!checked_mul(nx_, ny_, &cells) || cells > std::numeric_limits<std::size_t>::max() / 8)
    return false;
  // With no cells the array stays null, although one of nx and ny may be nonzero, as in 5 by 0.
  float* copy = nullptr;
  if (cells > 0) {
    copy = new (std::nothrow) float[cells];
    if (!copy) return false;
    // Null heights give a flat field of zeros.
    for (unsigned long i = 0; i < cells; ++i) copy[i] = h ? h[i] : 0.0f;
  }
  // Freed only after the copy, so h may even point into the present heights, as handed out by get.
  delete[] heights;
  heights = copy;
  p1 = a; p2 = b; p3 = c; p4 = d; nx = nx_; ny = ny_;
  return true;
}

// *h is the buffer's own array, not a copy. The caller must not free it, and it is valid only
// until the next successful init or the destructor.
void ybuffer::get(vector* a, vector* b, vector* c, vector* d, unsigned long* nx_,
                  unsigned long* ny_, float** h) const {
  *a = p1; *b = p2; *c = p3; *d = p4; *nx_ = nx; *ny_ = ny; *h = heights;
}

nurbs::~nurbs() {
  delete[] points;
  delete[] uknots;
  delete[] vknots;
}

// All three arrays are copied first and exchanged only when each copy succeeded, so false leaves
// the old surface whole. The sources may therefore be the arrays that get returned.
bool nurbs::init(unsigned long nu_, unsigned long nv_, int uapprox_, int vapprox_, int uorder_,
                 int vorder_, const vect4d_struct* pts, const float* uk, const float* vk) {
  unsigned long cells;
  if (!checked_mul(nu_, nv_, &cells) || cells > std::numeric_limits<std::size_t>::max() / 16)
    return false;
  vect4d_struct* p = nullptr;
  if (cells > 0) {
    p = new (std::nothrow) vect4d_struct[cells];
    if (!p) return false;
    for (unsigned long i = 0; i < cells; ++i) p[i] = pts ? pts[i] : vect4d_struct{};
  }
  float* u = copy_knots(uk);
  float* v = copy_knots(vk);
  if (!u || !v) {
    // Any of the three may be null here; delete[] on null does nothing, so one path serves both
    // failures.
    delete[] p; delete[] u; delete[] v;
    return false;
  }
  delete[] points; delete[] uknots; delete[] vknots;
  points = p; uknots = u; vknots = v;
  nu = nu_; nv = nv_; uapprox = uapprox_; vapprox = vapprox_; uorder = uorder_; vorder = vorder_;
  return true;
}

// The three arrays remain owned by the surface, and the next successful init frees them. The
// points are null when nu or nv is 0.
void nurbs::get(unsigned long* nu_, unsigned long* nv_, int* uapprox_, int* vapprox_,
                int* uorder_, int* vorder_, vect4d_struct** p, float** u, float** v) const {
  *nu_ = nu; *nv_ = nv; *uapprox_ = uapprox; *vapprox_ = vapprox; *uorder_ = uorder;
  *vorder_ = vorder; *p = points; *u = uknots; *v = vknots;
}

void bezier::init(unsigned long u_, unsigned long v_, const vector p[4][4]) {
  u = u_; v = v_;
  // An array parameter is really a pointer, so the patch has to be copied element by element.
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) patch[i][j] = p[i][j];
}
void bezier::get(unsigned long* u_, unsigned long* v_, vector p[4][4]) const {
  *u_ = u; *v_ = v;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p[i][j] = patch[i][j];
}

// ---- grobjekt ----

grobjekt::grobjekt(grobjekt* prev, int typ_, unsigned long nr_, unsigned long ankettnr_,
                   float red_, float green_, float blue_, float Eng_, float Mat_, float Spg_,
                   float Dur_, float Dif_, float Spc_, float Hig_, float Vel_, char schnitt_,
                   unsigned long covernr_, vector fixpunkt_, vector angles_)
    : typ(typ_), grobj(new_primitive(typ_)), previous(prev), nr(nr_), ankettnr(ankettnr_),
      angles(angles_), fixpunkt(fixpunkt_), red(red_), green(green_), blue(blue_), Eng(Eng_),
      Mat(Mat_), Spg(Spg_), Dur(Dur_), Dif(Dif_), Spc(Spc_), Hig(Hig_), Vel(Vel_),
      covernr(covernr_), schnitt(schnitt_) {
  // Whatever prev->next held is overwritten, so prev must be the tail of the list; anything behind
  // it would be lost.
  if (prev) prev->next = this;
}

// Frees the primitive and the nodes of the attached list, but not the attached objects, which the
// object list owns. Neighbours and parent are not updated: deleteobj does that before it deletes.
grobjekt::~grobjekt() {
  delete grobj;
  for (anklist* n = ankanf; n;) {
    anklist* following = n->next;
    delete n;
    n = following;
  }
}

// This cast and those below are right only because the constructor made grobj for the same typ;
// typ must not change afterwards. Callers use the null result as their type test.
polygon* grobjekt::as_polygon() const { return typ == TYP_POLYGON ? static_cast<polygon*>(grobj) : nullptr; }
sphere* grobjekt::as_sphere() const { return typ == TYP_SPHERE ? static_cast<sphere*>(grobj) : nullptr; }
block* grobjekt::as_block() const { return typ == TYP_BLOCK ? static_cast<block*>(grobj) : nullptr; }
elipsoid* grobjekt::as_elipsoid() const { return typ == TYP_ELIPSOID ? static_cast<elipsoid*>(grobj) : nullptr; }
torus* grobjekt::as_torus() const { return typ == TYP_TORUS ? static_cast<torus*>(grobj) : nullptr; }
zylinder* grobjekt::as_zylinder() const { return typ == TYP_ZYLINDER ? static_cast<zylinder*>(grobj) : nullptr; }
ybuffer* grobjekt::as_ybuffer() const { return typ == TYP_YBUFFER ? static_cast<ybuffer*>(grobj) : nullptr; }
nurbs* grobjekt::as_nurbs() const { return typ == TYP_NURBS ? static_cast<nurbs*>(grobj) : nullptr; }
bezier* grobjekt::as_bezier() const { return typ == TYP_BEZIER ? static_cast<bezier*>(grobj) : nullptr; }

// ---- liste ----

namespace {

// Search from start for number nr, forward when start's number is smaller, else backward.
grobjekt* search_from(grobjekt* start, unsigned long nr) {
  grobjekt* g = start;
  if (!g) return nullptr;
  // Relies on numbers rising along the list. Gaps are allowed: with 1, 2, 4 and start at 2, a
  // search for 3 passes 4, reaches the end and gives null.
  if (g->nr < nr) {
    while (g && g->nr != nr) g = g->next;
  } else {
    while (g && g->nr != nr) g = g->previous;
  }
  return g;
}

// Removes the node for child from parent's attached list.
void unlink_from_parent(grobjekt* child) {
  grobjekt* p = child->parent;
  if (!p) return;
  anklist* prev = nullptr;
  for (anklist* n = p->ankanf; n; prev = n, n = n->next) {
    if (n->obj != child) continue;
    // No previous node means that child was the first one, so the parent's list head moves on
    // instead.
    if (prev) prev->next = n->next; else p->ankanf = n->next;
    // Removing the last node moves the tail back; it becomes null when that was the only node,
    // matching the empty head.
    if (p->ankend == n) p->ankend = prev;
    delete n;
    break;
  }
  child->parent = nullptr;
}

}  // namespace

void liste::destroy() {
  // The view releases every structure while all objects (and their parents) still exist,
  // attached objects before the objects they hang on.
  if (SceneView* view = observed_ ? scene_view() : nullptr)
    for (grobjekt* g = c_->grobjektend; g; g = g->previous) view->structure_released(*g);
  // Objects go front to back without deleteobj's unlinking. That works because the destructor
  // reads neither neighbours nor parent.
  for (grobjekt* g = c_->grobjektanf; g;) {
    grobjekt* following = g->next;
    delete g;
    g = following;
  }
  // With a null tail the next inserted object gets number 1 again.
  c_->grobjektanf = c_->grobjektx = c_->grobjektend = nullptr;
  c_->index.clear();
}

grobjekt* liste::getfirst() {
  c_->grobjektx = c_->grobjektanf;
  return c_->grobjektx;
}

// Past the tail the cursor becomes null and stays so until it is set anew, for instance by
// getfirst. A loop over getfirst and getnext must not call anything that moves the cursor, such as
// getobjp, insertobj or deleteobj.
grobjekt* liste::getnext() {
  if (c_->grobjektx) c_->grobjektx = c_->grobjektx->next;
  return c_->grobjektx;
}

// Returns the number for the next object, not that of the last one: 1, 2, 5 gives 6, an empty list
// 1. Gaps inside are not reused, but a deleted tail's number is.
unsigned long liste::getlast(grobjekt** out) const {
  if (out) *out = c_->grobjektend;
  return c_->grobjektend ? c_->grobjektend->nr + 1 : 1;
}

// Moves the cursor to the object found. A miss leaves it null, and the next search then starts at
// the head.
grobjekt* liste::getobjp(unsigned long nr) {
  grobjekt* start = c_->grobjektx ? c_->grobjektx : c_->grobjektanf;
  c_->grobjektx = search_from(start, nr);
  return c_->grobjektx;
}

// The same search as getobjp, but the cursor stays where it is, so it may be used inside a getnext
// loop.
grobjekt* liste::readobjp(unsigned long nr) const {
  return search_from(c_->grobjektx ? c_->grobjektx : c_->grobjektanf, nr);
}

// Returns the new number, or 0 for an invalid type. A parent that is not found is no failure: the
// object is created at top level and only *parent_missing tells of it.
unsigned long liste::insertobj(int typ, unsigned long ankettnr, float red, float green,
                               float blue, float Eng, float Mat, float Spg, float Dur, float Dif,
                               float Spc, float Hig, float Vel, char schnitt,
                               unsigned long covernr, vector fixpunkt, vector angles,
                               bool* parent_missing) {
  if (parent_missing) *parent_missing = false;
  if (!gueltiger_typ(typ)) return 0;
  grobjekt* parent = nullptr;
  if (ankettnr != 0) {
    // A parent stands before what hangs on it: only numbers below the new one qualify.
    // The search starts at the nearer end of the list.
    grobjekt* head = c_->grobjektanf;
    grobjekt* tail = c_->grobjektend;
    // A number above the tail's cannot exist yet. This also refuses the number the new object is
    // about to get, so it cannot hang on itself.
    if (tail && ankettnr <= tail->nr) {
      // With head 1 and tail 100, number 90 is 89 from the head and 10 from the tail, so the tail
      // is taken. A number below the head's wraps to a huge distance, which also picks the tail,
      // and the search backward ends in null.
      bool from_head = ankettnr - head->nr < tail->nr - ankettnr;
      parent = search_from(from_head ? head : tail, ankettnr);
    }
    if (!parent && parent_missing) *parent_missing = true;
  }
  return insertobj_under(parent, typ, red, green, blue, Eng, Mat, Spg, Dur, Dif, Spc, Hig, Vel,
                         schnitt, covernr, fixpunkt, angles);
}

unsigned long liste::insertobj_under(grobjekt* parent, int typ, float red, float green,
                                     float blue, float Eng, float Mat, float Spg, float Dur,
                                     float Dif, float Spc, float Hig, float Vel, char schnitt,
                                     unsigned long covernr, vector fixpunkt, vector angles) {
  // Tested here too, because this function can be called without insertobj.
  if (!gueltiger_typ(typ)) return 0;
  grobjekt* tail = c_->grobjektend;
  unsigned long nr = getlast(nullptr);
  // The constructor already sets tail->next, while head, tail and cursor of the list still show
  // the old state.
  grobjekt* g = new grobjekt(tail, typ, nr, parent ? parent->nr : 0, red, green, blue, Eng, Mat,
                             Spg, Dur, Dif, Spc, Hig, Vel, schnitt, covernr, fixpunkt, angles);
  try {
    // Comes before the other changes to the list, so that a throw leaves just the one link to
    // undo.
    c_->index.add(g);
  } catch (...) {
    if (tail) tail->next = nullptr;  // the constructor linked it behind the tail
    delete g;
    throw;
  }
  if (!c_->grobjektanf) c_->grobjektanf = g;
  c_->grobjektend = g;
  // The ank_ functions below fill the current object, so the new one has to become it.
  c_->grobjektx = g;
  if (parent) {
    g->parent = parent;
    anklist* node = new anklist{g, nullptr};
    // Appending keeps the attached objects in attaching order, which deleteank's walk follows.
    if (parent->ankend) parent->ankend->next = node; else parent->ankanf = node;
    parent->ankend = node;
  }
  // The view is told last, when list, index and parent links are complete. The shape's own data is
  // set only afterwards, through ank_polygon and its siblings.
  if (observed_) {
    if (SceneView* view = scene_view()) view->structure_assigned(*g);
  }
  return nr;
}

// Removes one object and leaves its attached ones in the list. Null deletes nothing and only puts
// the cursor at the head. Numbers are not closed up; sortiere does that.
void liste::deleteobj(grobjekt* g) {
  c_->grobjektx = g;
  if (!g) {
    c_->grobjektx = c_->grobjektanf;
    return;
  }
  // The view hears of it first, while g still has its parent, its attached list and its
  // neighbours.
  if (observed_) {
    if (SceneView* view = scene_view()) view->structure_released(*g);
  }
  // Whatever still hangs on g becomes top-level rather than keep a dangling parent.
  for (anklist* n = g->ankanf; n; n = n->next) {
    // The nodes themselves are left for g's destructor, so only the link back from each attached
    // object is cut.
    n->obj->parent = nullptr;
    n->obj->ankettnr = 0;
  }
  // Has to happen before g is deleted, or the parent's attached list would keep a node pointing to
  // freed memory.
  unlink_from_parent(g);
  c_->index.remove(g);
  grobjekt* prev = g->previous;
  grobjekt* next = g->next;
  if (prev) prev->next = next; else c_->grobjektanf = next;
  if (next) next->previous = prev; else c_->grobjektend = prev;
  // The cursor goes to the successor, or for the tail to the predecessor: from 1, 2, 3, deleting 2
  // leaves it on 3, deleting 3 leaves it on 2.
  if (!prev && !next) c_->grobjektx = nullptr;
  else if (!prev) c_->grobjektx = next;      // was the head
  else if (!next) c_->grobjektx = prev;      // was the tail
  else c_->grobjektx = next;
  delete g;
  if (!c_->grobjektx) c_->grobjektx = c_->grobjektanf;
}

// Deletes everything hanging on g, directly or through others, and keeps g itself.
void liste::deleteank(grobjekt* g) {
  if (!g) return;
  // Depth first in attaching order, each object after everything attached to it (the order
  // of the recursive walk), without recursion so deep chains cannot overflow the stack.
  std::vector<grobjekt*> order;
  // Each entry holds an object and the node of its next attached object still to be visited; a
  // null node means that its branch is finished.
  std::vector<std::pair<grobjekt*, anklist*>> stack{{g, g->ankanf}};
  while (!stack.empty()) {
    auto& top = stack.back();
    if (!top.second) {
      if (top.first != g) order.push_back(top.first);
      stack.pop_back();
      continue;
    }
    grobjekt* child = top.second->obj;
    // Advanced before the push below, which may move the stack's storage and leave top dangling.
    top.second = top.second->next;
    stack.push_back({child, child->ankanf});
  }
  // Deleting waits for the end of the walk, since deleteobj frees the nodes the walk reads. With A
  // and B on g, and C on A, the order is C, A, B, so no object loses its parent early.
  for (grobjekt* o : order) deleteobj(o);
}

// Closes the gaps in the numbers: 1, 2, 5 becomes 1, 2, 3. The order of the list does not change.
void liste::sortiere() {
  SceneView* view = observed_ ? scene_view() : nullptr;
  // One pass: a map from old to new numbers applied to parent numbers (each parent stands
  // before what hangs on it, so its new number is known when its children are reached).
  unsigned long i = 1;
  for (grobjekt* g = c_->grobjektanf; g; g = g->next, ++i) {
    // Refreshed even if the object's own number stays, since its parent's may have changed.
    // Objects without a parent keep their ankettnr.
    if (g->parent) g->ankettnr = g->parent->nr;
    if (g->nr != i) {
      unsigned long old = g->nr;
      g->nr = i;
      // The object already carries its new number here, so the old one is passed along.
      if (view) view->renumbered(*g, old);
    }
  }
  // Afterwards there is no current object; callers have to set the cursor again, for example with
  // getfirst.
  c_->grobjektx = nullptr;
}

// Changes the stored parent numbers only, not the parent pointers or attached lists. For an object
// that has a parent, the next sortiere overwrites the number from the pointer.
void liste::setze_anknr(unsigned long old, unsigned long neu) {
  for (grobjekt* g = c_->grobjektanf; g; g = g->next)
    if (g->ankettnr == old) g->ankettnr = neu;
}

// Walks the whole list at each call, so it is better kept out of loop conditions.
std::size_t liste::size() const {
  std::size_t n = 0;
  for (grobjekt* g = c_->grobjektanf; g; g = g->next) ++n;
  return n;
}

// ---- creation through oliste ----

unsigned long ank_grobjekt(int typ, unsigned long ankettnr, float red, float green, float blue,
                           float Eng, float Mat, float Spg, float Dur, float Dif, float Spc,
                           float Hig, float Vel, char schnitt, unsigned long covernr,
                           vector fixpunkt, vector angles) {
  // The new object becomes the current one, and the matching function below must fill it before
  // the cursor moves. A parent that is not found goes unreported here.
  return oliste.insertobj(typ, ankettnr, red, green, blue, Eng, Mat, Spg, Dur, Dif, Spc, Hig,
                          Vel, schnitt, covernr, fixpunkt, angles);
}

// Like its siblings below, fills the current object and returns it. With no current object, or one
// of another type, it changes nothing and returns null.
grobjekt* ank_polygon(int vier, vector p1, vector p2, vector p3, vector p4) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_polygon()) return nullptr;
  g->as_polygon()->init(vier, p1, p2, p3, p4);
  return g;
}

grobjekt* ank_sphere(float radius, float w1, float w2, vector centre) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_sphere()) return nullptr;
  g->as_sphere()->init(radius, w1, w2, centre);
  return g;
}

grobjekt* ank_block(vector p1, vector p2, vector p3, vector p4, vector p5, vector p6, vector p7,
                    vector p8) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_block()) return nullptr;
  g->as_block()->init(p1, p2, p3, p4, p5, p6, p7, p8);
  return g;
}

grobjekt* ank_elipsoid(vector m, vector r, vector w) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_elipsoid()) return nullptr;
  g->as_elipsoid()->init(m, r, w);
  return g;
}

grobjekt* ank_torus(vector centre, float R, float r, vector angles) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_torus()) return nullptr;
  g->as_torus()->init(centre, R, r, angles);
  return g;
}

grobjekt* ank_zylinder(vector p1, vector p2, float r1, float r2, float f3) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_zylinder()) return nullptr;
  g->as_zylinder()->init(p1, p2, r1, r2, f3);
  return g;
}

grobjekt* ank_ybuffer(vector p1, vector p2, vector p3, vector p4, unsigned long nx,
                      unsigned long ny, const float* heights) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_ybuffer()) return nullptr;
  // Null can also mean that the heights could not be stored; the object then stays in the list
  // with its former data.
  return g->as_ybuffer()->init(p1, p2, p3, p4, nx, ny, heights) ? g : nullptr;
}

grobjekt* ank_nurbs(unsigned long nu, unsigned long nv, int uapprox, int vapprox, int uorder,
                    int vorder, const vect4d_struct* points, const float* uknots,
                    const float* vknots) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_nurbs()) return nullptr;
  // As with ank_ybuffer, a failed init gives null without removing the object from the list.
  return g->as_nurbs()->init(nu, nv, uapprox, vapprox, uorder, vorder, points, uknots, vknots)
             ? g
             : nullptr;
}

grobjekt* ank_bezier(unsigned long u, unsigned long v, const vector patch[4][4]) {
  grobjekt* g = oliste.getaktuell();
  if (!g || !g->as_bezier()) return nullptr;
  g->as_bezier()->init(u, v, patch);
  return g;
}

// Meant to be called with a fresh allocation's result: a non-null pointer passes through without
// effect, null ends the program with status 1.
void allocerror(void* p) {
  if (p) return;
  std::fputs("Fehler beim allocieren von Speicher!\n", stderr);
  std::exit(1);
}
