// Attribute records and cameras: constructors, list appending and removal, the list globals.
#include "modeller/scene/records.h"

#include <cctype>
#include <cstring>

#include "modeller/scene/references.h"
#include "modeller/scene/scene.h"

// A null src gives an empty name, and a longer one is cut to kNameSize - 1 bytes so that the NUL
// fits. Bytes of dst behind the NUL keep their old contents.
void copy_name(char (&dst)[kNameSize], const char* src) {
  std::size_t n = src ? strnlen(src, kNameSize - 1) : 0;
  if (n) std::memcpy(dst, src, n);
  dst[n] = '\0';
}

// Accepts 1 to kNameSize - 1 bytes without white space, so copy_name stores an accepted name uncut
// and the scene file's reader sees it as one word.
bool name_ok(const char* name) {
  if (!name || !*name) return false;
  std::size_t n = 0;
  for (const char* p = name; *p; ++p, ++n)
    if (n >= kNameSize - 1 || std::isspace(static_cast<unsigned char>(*p))) return false;
  return true;
}

// Like the other constructors here, it links itself in by overwriting prev->next, so prev has to
// be the last record or the rest of the chain is lost. The list's head, tail and index are left to
// the caller.
lichtquelle::lichtquelle(lichtquelle* prev, unsigned long nr_, float r, float g, float b,
                         float i, float x, float y, float z)
    : red(r), green(g), blue(b), intensity(i), position(x, y, z), nr(nr_) {
  if (prev) prev->next = this;
}

strahler::strahler(strahler* prev, unsigned long nr_, float r, float g, float b, float i,
                   vector pos, vector dir, float oe)
    : red(r), green(g), blue(b), intensity(i), oeffnung(oe), position(pos), richtung(dir),
      nr(nr_) {
  if (prev) prev->next = this;
}

lichtpoly::lichtpoly(lichtpoly* prev, unsigned long nr_, float r, float g, float b, float i,
                     int X_, int Y_, float W_, vector a, vector b2, vector c, vector d)
    : red(r), green(g), blue(b), intensity(i), W(W_), X(X_), Y(Y_), p1(a), p2(b2), p3(c), p4(d),
      nr(nr_) {
  if (prev) prev->next = this;
}

// The name comes before the bildname here, while append_texturen takes them the other way round;
// both are const char*, so the compiler does not notice a swap.
texturen::texturen(texturen* prev, unsigned long nr_, const char* n, const char* bild, float s)
    : sicht(s), nr(nr_) {
  copy_name(name, n);
  copy_name(bildname, bild);
  if (prev) prev->next = this;
}

// Each colour is passed as red, blue, green, unlike the red, green, blue of the lights. text3d
// uses this order too, and since all are floats a mix-up compiles.
muster::muster(muster* prev, unsigned long nr_, const char* n, float r1, float b1, float g1,
               float r2, float b2, float g2, float s, int a, int aus, float be1, float be2)
    : nr(nr_), red1(r1), blue1(b1), green1(g1), red2(r2), blue2(b2), green2(g2), sicht(s),
      bereich1(be1), bereich2(be2), art(a), ausfaelle(aus) {
  copy_name(name, n);
  if (prev) prev->next = this;
}

text3d::text3d(text3d* prev, unsigned long nr_, float r1, float b1, float g1, float r2,
               float b2, float g2, float s, float ab, int a, int aus, int an, vector d_,
               vector r_, const char* n)
    : nr(nr_), red1(r1), blue1(b1), green1(g1), red2(r2), blue2(b2), green2(g2), sicht(s),
      abs(ab), art(a), ausfaelle(aus), anz(an), d(d_), r(r_) {
  copy_name(name, n);
  if (prev) prev->next = this;
}

wave::wave(wave* prev, unsigned long nr_, const char* n, const float v[21]) : nr(nr_) {
  for (int i = 0; i < 3; ++i) {
    // Each component takes seven floats, a vector and four scalars: component 1 uses v[7] to
    // v[13]. The 21 in the signature is not enforced, so the caller has to supply that many.
    const float* c = v + 7 * i;
    k[i] = wave_komponente{vector(c[0], c[1], c[2]), c[3], c[4], c[5], c[6]};
  }
  copy_name(name, n);
  if (prev) prev->next = this;
}

// wavenr and text3dnr hold record numbers, not pointers, so they would go stale when a removal
// renumbers those lists; remove_and_rewire deals with that.
cover::cover(cover* prev, unsigned long nr_, float x1_, float x2_, float y1_, float y2_,
             float sx, float sy, float sc, int tM, int tV, int mM, int mV, int T_, int NV,
             int af, unsigned long wnr, unsigned long t3nr)
    : x1(x1_), x2(x2_), y1(y1_), y2(y2_), shiftx(sx), shifty(sy), scale(sc), textM(tM),
      textV(tV), mustM(mM), mustV(mV), T(T_), NormalV(NV), anzf(af), nr(nr_), wavenr(wnr),
      text3dnr(t3nr) {
  if (prev) prev->next = this;
}

kameral::kameral(kameral* prev, vector pos, float w, vector look)
    : position(pos), blick(look), wert(w) {
  if (prev) prev->next = this;
}

// ---- lists ----

template <class R>
void RecordList<R>::clear() {
  for (R* r = anf; r;) {
    R* following = r->next;
    delete r;
    r = following;
  }
  // The cursor and the cached tail may point at records just deleted, so they are reset along with
  // the head.
  anf = x = tail = tail_head = nullptr;
  index.clear();
}

template <class R>
std::size_t RecordList<R>::size() const {
  std::size_t n = 0;
  for (R* r = anf; r; r = r->next) ++n;
  return n;
}

template <class R>
R* RecordList<R>::last() const {
  // The cached tail is used only if it was noted for the current head and nothing has been linked
  // behind it since; otherwise the list is walked. An empty list gives null.
  if (tail && tail_head == anf && !tail->next) return tail;
  R* r = anf;
  while (r && r->next) r = r->next;
  return r;
}

// Notes the head together with the tail, so it has to be called after anf has its final value;
// last() ignores a pair whose head no longer matches.
template <class R>
void RecordList<R>::remember_tail(R* last) {
  tail = last;
  tail_head = anf;
}

template <class R>
R* RecordList<R>::find(unsigned long nr) const {
  // A record type without an nr member skips the search and gets null, so the template can be
  // instantiated for it too.
  if constexpr (requires(R r) { r.nr; }) {
    for (R* r = anf; r; r = r->next)
      if (r->nr == nr) return r;
  }
  return nullptr;
}

// Unlinks and deletes record nr and renumbers the rest; returns false, with the list unchanged,
// when no record has that number. References held by other records are not adjusted here, see
// remove_and_rewire.
template <class R>
bool remove_record(RecordList<R>& list, unsigned long nr) {
  R* prev = nullptr;
  R* r = list.anf;
  while (r && r->nr != nr) {
    prev = r;
    r = r->next;
  }
  if (!r) return false;
  // Removing the head changes anf, so a tail noted for the old head no longer matches and last()
  // walks the list until remember_tail is called again.
  if (prev) prev->next = r->next; else list.anf = r->next;
  if (list.x == r) list.x = nullptr;
  list.index.remove(r);
  if (list.tail == r) list.remember_tail(prev);  // r had nothing after it: prev is last now
  delete r;
  // Numbers stay 1 to n without gaps: taking 2 out of 1, 2, 3, 4 turns 3 into 2 and 4 into 3.
  // append relies on this when it uses the last number plus one.
  unsigned long i = 1;
  for (R* q = list.anf; q; q = q->next) q->nr = i++;
  return true;
}

// The member templates are defined in this .cc, so other files can link only against the types
// instantiated here; a new record type needs its own line.
template struct RecordList<lichtquelle>;
template struct RecordList<strahler>;
template struct RecordList<lichtpoly>;
template struct RecordList<texturen>;
template struct RecordList<text3d>;
template struct RecordList<muster>;
template struct RecordList<wave>;
template struct RecordList<cover>;
template struct RecordList<kameral>;
template bool remove_record(RecordList<lichtquelle>&, unsigned long);
template bool remove_record(RecordList<strahler>&, unsigned long);
template bool remove_record(RecordList<lichtpoly>&, unsigned long);
template bool remove_record(RecordList<texturen>&, unsigned long);
template bool remove_record(RecordList<text3d>&, unsigned long);
template bool remove_record(RecordList<muster>&, unsigned long);
template bool remove_record(RecordList<wave>&, unsigned long);
template bool remove_record(RecordList<cover>&, unsigned long);

void RecordLists::clear() {
  licht.clear(); strahl.clear(); lpoly.clear(); text.clear(); text3.clear();
  must.clear(); wav.clear(); cov.clear(); kamera.clear();
}

bool RecordLists::empty() const {
  return !licht.anf && !strahl.anf && !lpoly.anf && !text.anf && !text3.anf && !must.anf &&
         !wav.anf && !cov.anf && !kamera.anf;
}

namespace {

// Appends a record built by make(prev, nr) behind the last one; returns its number.
template <class R, class Make>
unsigned long append(RecordList<R>& list, Make make) {
  R* last = list.last();
  // Numbers start at 1, which leaves 0 free for a reference to no record.
  unsigned long nr = last ? last->nr + 1 : 1;
  // make links the new record into the chain at once, before the index knows it. If the allocation
  // itself throws, nothing has been linked yet.
  R* r = make(last, nr);
  try {
    list.index.add(r);
  } catch (...) {
    // Without this the list would keep a pointer to the deleted record. Null restores the old
    // state, since last had no successor; anf and the tail have not been touched yet.
    if (last) last->next = nullptr;  // the constructor linked it behind the last one
    delete r;
    throw;
  }
  // Has to precede remember_tail, which stores anf: for the first record the pair would otherwise
  // hold a null head.
  if (!list.anf) list.anf = r;
  list.remember_tail(r);
  return nr;  // the cursor stays on the record a dialog may be editing
}

}  // namespace

// The append_ functions for numbered records share this pattern: the lambda only calls the
// constructor, while append supplies prev and nr and returns the new number.
unsigned long append_lichtquelle(RecordLists& l, float red, float green, float blue,
                                 float intensity, vector p) {
  return append(l.licht, [&](lichtquelle* prev, unsigned long nr) {
    return new lichtquelle(prev, nr, red, green, blue, intensity, p.x, p.y, p.z);
  });
}

unsigned long append_strahler(RecordLists& l, float red, float green, float blue,
                              float intensity, vector position, vector richtung,
                              float oeffnung) {
  return append(l.strahl, [&](strahler* prev, unsigned long nr) {
    return new strahler(prev, nr, red, green, blue, intensity, position, richtung, oeffnung);
  });
}

unsigned long append_lichtpoly(RecordLists& l, float red, float green, float blue,
                               float intensity, int X, int Y, float W, vector p1, vector p2,
                               vector p3, vector p4) {
  return append(l.lpoly, [&](lichtpoly* prev, unsigned long nr) {
    return new lichtpoly(prev, nr, red, green, blue, intensity, X, Y, W, p1, p2, p3, p4);
  });
}

unsigned long append_texturen(RecordLists& l, float sicht, const char* bildname,
                              const char* name) {
  return append(l.text, [&](texturen* prev, unsigned long nr) {
    return new texturen(prev, nr, name, bildname, sicht);
  });
}

unsigned long append_muster(RecordLists& l, const char* name, float red1, float blue1,
                            float green1, float red2, float blue2, float green2, float sicht,
                            int art, int ausfaelle, float bereich1, float bereich2) {
  return append(l.must, [&](muster* prev, unsigned long nr) {
    return new muster(prev, nr, name, red1, blue1, green1, red2, blue2, green2, sicht, art,
                      ausfaelle, bereich1, bereich2);
  });
}

unsigned long append_text3d(RecordLists& l, float red1, float blue1, float green1, float red2,
                            float blue2, float green2, float sicht, float abs, int art,
                            int ausfaelle, int anz, vector d, vector r, const char* name) {
  return append(l.text3, [&](text3d* prev, unsigned long nr) {
    return new text3d(prev, nr, red1, blue1, green1, red2, blue2, green2, sicht, abs, art,
                      ausfaelle, anz, d, r, name);
  });
}

unsigned long append_wave(RecordLists& l, const char* name, const float v[21]) {
  return append(l.wav,
                [&](wave* prev, unsigned long nr) { return new wave(prev, nr, name, v); });
}

unsigned long append_cover(RecordLists& l, float x1, float x2, float y1, float y2, float shiftx,
                           float shifty, float scale, int textM, int textV, int mustM, int mustV,
                           int T, int NormalV, int anzf, unsigned long wavenr,
                           unsigned long text3dnr) {
  return append(l.cov, [&](cover* prev, unsigned long nr) {
    return new cover(prev, nr, x1, x2, y1, y2, shiftx, shifty, scale, textM, textV, mustM, mustV,
                     T, NormalV, anzf, wavenr, text3dnr);
  });
}

void append_kamera(RecordLists& l, vector position, vector blick, float wert) {
  // Behind the cursor (the last camera while a list is built); the end when the cursor was
  // moved elsewhere, so the list stays in order.
  kameral* behind = l.kamera.x;
  // A cursor with a successor cannot be used, because the constructor would overwrite its next and
  // lose the cameras behind it. In an empty list last() gives null too, and the new camera becomes
  // the head.
  if (!behind || behind->next) behind = l.kamera.last();
  kameral* k = new kameral(behind, position, wert, blick);
  try {
    l.kamera.index.add(k);
  } catch (...) {
    if (behind) behind->next = nullptr;
    delete k;
    throw;
  }
  if (!l.kamera.anf) l.kamera.anf = k;
  if (!k->next) l.kamera.remember_tail(k);
  // Unlike append, this moves the cursor to the new record, so the next call finds the end of the
  // list without a search.
  l.kamera.x = k;
}

// ---- the current scene ----

unsigned long ank_lichtquelle(float red, float green, float blue, float intensity, float x,
                              float y, float z) {
  // The ank_ functions apply their append_ counterparts to the records of aktuelle_szene.
  return append_lichtquelle(aktuelle_szene.records, red, green, blue, intensity,
                            vector(x, y, z));
}

unsigned long ank_strahler(float red, float green, float blue, float intensity, vector position,
                           vector richtung, float oeffnung) {
  return append_strahler(aktuelle_szene.records, red, green, blue, intensity, position,
                         richtung, oeffnung);
}

unsigned long ank_lichtpoly(float red, float green, float blue, float intensity, int X, int Y,
                            float W, vector p1, vector p2, vector p3, vector p4) {
  return append_lichtpoly(aktuelle_szene.records, red, green, blue, intensity, X, Y, W, p1, p2,
                          p3, p4);
}

void ank_texturen(float sicht, const char* bildname, const char* name) {
  append_texturen(aktuelle_szene.records, sicht, bildname, name);
}

void ank_muster(const char* name, float red1, float blue1, float green1, float red2, float blue2,
                float green2, float sicht, int art, int ausfaelle, float bereich1,
                float bereich2) {
  append_muster(aktuelle_szene.records, name, red1, blue1, green1, red2, blue2, green2, sicht,
                art, ausfaelle, bereich1, bereich2);
}

void ank_text3d(float red1, float blue1, float green1, float red2, float blue2, float green2,
                float sicht, float abs, int art, int ausfaelle, int anz, vector d, vector r,
                const char* name) {
  append_text3d(aktuelle_szene.records, red1, blue1, green1, red2, blue2, green2, sicht, abs,
                art, ausfaelle, anz, d, r, name);
}

void ank_wave(const char* name, const float v[21]) {
  append_wave(aktuelle_szene.records, name, v);
}

void ank_cover(float x1, float x2, float y1, float y2, float shiftx, float shifty, float scale,
               int textM, int textV, int mustM, int mustV, int T, int NormalV, int anzf,
               unsigned long wavenr, unsigned long text3dnr) {
  append_cover(aktuelle_szene.records, x1, x2, y1, y2, shiftx, shifty, scale, textM, textV,
               mustM, mustV, T, NormalV, anzf, wavenr, text3dnr);
}

namespace {
// Removes record nr of kind R from the current scene and keeps every reference true: the
// removed record's references become 0, later records' references follow their new numbers.
template <class R>
bool remove_and_rewire(RecordList<R>& list, unsigned long nr) {
  // Rewiring takes the number the record had and runs only after a successful removal. With record
  // 2 gone, references to 2 become 0 and references to 3 become 2; a number that was not found
  // must not shift anything.
  if (!remove_record(list, nr)) return false;
  rewire_after_removal<R>(aktuelle_szene, nr);
  return true;
}
}  // namespace

bool entf_lichtquelle(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.licht, nr); }
bool entf_strahler(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.strahl, nr); }
bool entf_lichtpoly(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.lpoly, nr); }
bool entf_texturen(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.text, nr); }
bool entf_muster(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.must, nr); }
bool entf_text3d(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.text3, nr); }
bool entf_wave(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.wav, nr); }
bool entf_cover(unsigned long nr) { return remove_and_rewire(aktuelle_szene.records.cov, nr); }

// Replaces all the lists together, with their cursors and cached tails. masse and anzahl lie in
// aktuelle_szene.kamera, outside records, and keep their values.
void init_listpointers() {
  aktuelle_szene.records = RecordLists{};
}

// anzahl is stored as given, not counted: the camera list is empty after this call, and
// append_kamera does not change the value.
void Kamera_init(float masse, unsigned long anzahl) {
  aktuelle_szene.kamera.masse = masse;
  aktuelle_szene.kamera.anzahl = anzahl;
  aktuelle_szene.records.kamera.clear();
}

// An out pointer may be null when its value is not wanted. head receives the list's own first
// camera, not a copy, so it dangles once Kamera_init has cleared the list.
void Kamera_get(float* masse, unsigned long* anzahl, kameral** head) {
  if (masse) *masse = aktuelle_szene.kamera.masse;
  if (anzahl) *anzahl = aktuelle_szene.kamera.anzahl;
  if (head) *head = aktuelle_szene.records.kamera.anf;
}

void ank_kamera(vector position, vector blick, float wert) {
  append_kamera(aktuelle_szene.records, position, blick, wert);
}
