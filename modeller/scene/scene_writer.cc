// The scene file writer: modeller and renderer form, the camera list file, saving them.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <charconv>
#include <cstring>
#include <initializer_list>
#include <system_error>
#include <string>
#include <unordered_map>
#include <vector>
#include <utility>

#include "base/file_replace.h"
#include "base/numbers.h"
#include "modeller/scene/object_kinds.h"
#include "modeller/scene/record_io.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/transform.h"

namespace {

// Below these the cone counts as a cylinder, and a direction has no length.
constexpr float kConeRadiusGuard = 0.0001f;
constexpr const char* kKamerasFile = "scene_kameras";
// How many ancestors of an object the writer applies one by one (see Writer::point).
constexpr int kExactAncestors = 32;

// The eleven fixed star blocks of the renderer form.
const std::string& star_text() {
  static const std::string text = [] {
    const char* l1 =
        "1.0000 1.0000 1.0000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 100.0000 1.0000 N\n";
    const char* l11 =
        "1.0000 1.0000 .8000 0.0000 1.0000 0.0000 0.0000 1.0000 1.0000 100.0000 1.0000 N\n";
    const char* third[11] = {"1 10.0 0.2 0.0", "2 10.0 0.2 0.0", "3 10.0 0.2 0.0",
                             "4 10.0 0.2 0.0", "5 10.0 0.2 0.0", "6 10.0 0.1 0.0",
                             "7 10.0 0.1 0.0", "8 10.0 0.1 0.0", "9 10.0 0.1 0.0",
                             "10 10.0 0.4 0.0", "11 10.0 0.6 1.0"};
    std::string s;
    for (int i = 0; i < 11; ++i) {
      s += "star\n";
      s += i == 10 ? l11 : l1;
      s += third[i];
      s += i == 9 ? "\n1\n" : "\n0\n";
    }
    return s;
  }();
  return text;
}

// A name as one word: white space becomes '_', an empty name "_", so the lines after it stay
// in step when the file is read.
void put_name(std::string& out, const char* name) {
  std::size_t start = out.size();
  out += name;
  if (out.size() == start) out += '_';
  for (std::size_t i = start; i < out.size(); ++i)
    if (out[i] == ' ' || out[i] == '\t' || out[i] == '\n' || out[i] == '\r' || out[i] == '\v' ||
        out[i] == '\f')
      out[i] = '_';
}

using scene_file::put4;
using scene_file::put_long;
using scene_file::put_point;
using scene_file::put_point6;

// Writes the scene text; one instance per write.
class Writer : public scene_file::RecordWriter {
 public:
  Writer(const Scene& s, const WriteSettings& w, std::string& out)
      : RecordWriter(out, w.ray), s_(s), w_(w),
        world_(w.world.scale, w.world.translation, w.world.angles, w.world.fixpunkt) {}

  void run(std::string* kameras) {
    base::CLocaleScope c_numbers;
    number_objects();
    // About what an object record takes, so the text grows without copying itself over.
    out.clear();
    out.reserve(4096 + numbers_.size() * (ray ? 400 : 300));
    ambient_and_fog();
    surface_records();
    background();
    cameras(kameras);
    lights();
    waves_and_covers();
    if (w_.star) out += star_text();
    objects();
  }

 private:
  void ambient_and_fog() {
    const AmbDialogRec& a = s_.amb;
    out += "ambient\n";
    put_point(out, vector(a.red, a.green, a.blue));
    if (w_.world.nebel > 0) {
      out += "nebel\n";
      put4(out, {w_.world.nebel});
    }
  }

  // Image textures, 3D textures and patterns (their names in the modeller form only).
  void surface_records() {
    for (const texturen* t = s_.records.text.anf; t; t = t->next) {
      out += "textur\n";
      if (!ray) name_line(t->name);
      base::append_format(out, "%ld ", static_cast<long>(t->nr));
      base::append_format(out, "%0.4f ", t->sicht);
      put_name(out, t->bildname);
      out += '\n';
    }
    for (const text3d* t = s_.records.text3.anf; t; t = t->next) {
      out += "textur3d\n";
      if (!ray) name_line(t->name);
      base::append_format(out, "%ld %d %d %d %0.4f %0.4f\n", static_cast<long>(t->nr), t->art, t->anz,
          t->ausfaelle, t->sicht, t->abs);
      put4(out, {t->d.x, t->d.y, t->d.z, t->r.x, t->r.y,
          t->r.z});
      put4(out, {t->red1, t->green1, t->blue1, t->red2,
          t->green2, t->blue2});
    }
    for (const muster* m = s_.records.must.anf; m; m = m->next) {
      out += "muster\n";
      if (!ray) name_line(m->name);
      base::append_format(out, "%lu %u %u %0.4f %0.4f %0.4f %0.4f %0.4f %0.4f %0.4f %0.4f %0.4f\n", m->nr,
          static_cast<unsigned>(m->art), static_cast<unsigned>(m->ausfaelle), m->sicht,
          m->bereich1, m->bereich2, m->red1, m->green1, m->blue1, m->red2, m->green2, m->blue2);
    }
  }

  void background() {
    const BackgDialogRec& b = s_.backg;
    out += "backgrnd\n";
    put_point(out, vector(b.red, b.green, b.blue));
    for (const BackgHalf* h : {&b.himmel, &b.boden})
      base::append_format(out, "%d %d %0.4f %0.4f %d %d %d %0.4f\n", h->texture, h->muster, h->verschx,
          h->verschy, h->mode, h->rauschen, h->frequenz, h->scalierung);
  }

  // The camera path: a record of the modeller form; the renderer form puts it into the
  // camera list file (*kameras) and writes which background halves carry a texture or
  // pattern instead.
  void cameras(std::string* kameras) {
    const kameral* kam = s_.records.kamera.anf;
    if (!ray && kam) {
      out += "kamera\n";
      base::append_format(out, "%f %ld\n", s_.kamera.masse, static_cast<long>(s_.kamera.anzahl));
      unsigned long n = 0;
      for (const kameral* k = kam; k; k = k->next) ++n;
      base::append_format(out, "%ld\n", static_cast<long>(n));
      for (const kameral* k = kam; k; k = k->next)
        put4(out, {k->position.x, k->position.y,
            k->position.z, k->blick.x, k->blick.y, k->blick.z, k->wert});
    }
    if (ray) {
      const BackgDialogRec& b = s_.backg;
      if (kameras) *kameras = write_kameras(kam);
      int sky = (b.himmel.texture != 0 || b.himmel.muster != 0) ? 1 : 0;
      int ground = (sky || b.boden.texture != 0 || b.boden.muster != 0) ? 1 : 0;
      base::append_format(out, "%d %d\n", sky, ground);
    }
  }

  // Point lights, spotlights and light polygons, in world coordinates.
  void lights() {
    for (const lichtquelle* l = s_.records.licht.anf; l; l = l->next) {
      out += "lampe\n";
      put_point(out, world(l->position));
      put_point(out, vector(l->red, l->green, l->blue));
      put4(out, {l->intensity});
    }
    for (const strahler* l = s_.records.strahl.anf; l; l = l->next) {
      out += "spotlight\n";
      put_point(out, world(l->position));
      vector dir = l->richtung;
      rotation(&dir, vector(), w_.world.angles);
      put_point(out, dir);
      put_point(out, vector(l->red, l->green, l->blue));
      put4(out, {l->intensity, l->oeffnung});
    }
    for (const lichtpoly* l = s_.records.lpoly.anf; l; l = l->next) {
      out += "lightpoly\n";
      for (vector p : {l->p1, l->p2, l->p3, l->p4}) put_point(out, world(p));
      put_point(out, vector(l->red, l->green, l->blue));
      base::append_format(out, "%0.4f %d %d %0.2f\n", l->intensity, l->X, l->Y, l->W);
    }
  }

  void waves_and_covers() {
    for (const wave* wv = s_.records.wav.anf; wv; wv = wv->next) {
      out += "wave\n";
      base::append_format(out, "%ld 3\n", static_cast<long>(wv->nr));
      if (!ray) name_line(wv->name);
      for (const wave_komponente& k : wv->k) {
        vector p = world(k.position);
        put4(out, {p.x, p.y, p.z, k.frequenz,
            k.amplitude, k.daempfung, k.wellenlaenge});
      }
    }
    for (const cover* c = s_.records.cov.anf; c; c = c->next) {
      out += "cover\n";
      base::append_format(out, "%d %d %f %f %f %f\n", c->textM, c->textV, c->x1, c->x2, c->y1, c->y2);
      base::append_format(out, "%u %u %f %f\n", static_cast<unsigned>(c->mustM),
          static_cast<unsigned>(c->mustV), c->shiftx, c->shifty);
      base::append_format(out, "%u %u %u %f\n", static_cast<unsigned>(c->T), static_cast<unsigned>(c->NormalV),
          static_cast<unsigned>(c->anzf), c->scale);
      base::append_format(out, "%ld\n", static_cast<long>(c->wavenr));
      base::append_format(out, "%ld\n", static_cast<long>(c->text3dnr));
    }
  }

  // Every object in list order; the renderer form writes each tree from its root instead.
  void objects() {
    if (ray) find_tree_roots();
    std::size_t position = 0;
    for (const grobjekt* g = s_.objects.grobjektanf; g; g = g->next, ++position) {
      if (!ray) {
        save_obj(g);
      } else if (tree_root_[position]) {
        save_obj(g);
        save_schnitt(g);
      }
    }
  }

  // File numbers: position in the list, 1..n; the live objects keep their own numbers.
  // Numbers increase along the list, so a position is found by binary search over them (and
  // is the number itself while nothing was deleted).
  void number_objects() {
    for (const grobjekt* g = s_.objects.grobjektanf; g; g = g->next) numbers_.push_back(g->nr);
    dense_ = numbers_.empty() || numbers_.back() == numbers_.size();
  }
  unsigned long file_nr(const grobjekt* g) const {
    if (dense_) return g->nr;
    auto it = std::lower_bound(numbers_.begin(), numbers_.end(), g->nr);
    return it == numbers_.end() || *it != g->nr ? 0 : static_cast<unsigned long>(it - numbers_.begin()) + 1;
  }

  void name_line(const char* name) {
    put_name(out, name);
    out += '\n';
  }

  // get_global_transform() with the world's turn taken once.
  vector world(vector p) const { return world_.apply(p); }

  // The renderer form writes each object once: an object of cut mode 'N' starts a tree
  // (itself, then everything attached to it, depth first) unless an ancestor of it has cut
  // mode 'N' too; then it is written inside the tree of the topmost such ancestor. Found by
  // one walk down from every top-level object.
  void find_tree_roots() {
    tree_root_.assign(numbers_.size(), 0);
    std::vector<std::pair<const grobjekt*, bool>> stack;  // object, inside a tree already
    for (const grobjekt* g = s_.objects.grobjektanf; g; g = g->next)
      if (!g->parent) stack.push_back({g, false});
    while (!stack.empty()) {
      auto [g, inside] = stack.back();
      stack.pop_back();
      bool root = !inside && g->schnitt == 'N';
      if (root)
        if (const unsigned long n = file_nr(g)) tree_root_[n - 1] = 1;
      for (const anklist* n = g->ankanf; n; n = n->next) stack.push_back({n->obj, inside || root});
    }
  }

  // The full chain: own transform, each ancestor's, the world's. The nearest ancestors are
  // applied one by one, as the view does; beyond kExactAncestors the rest of the chain is
  // applied as one composed transform, kept per ancestor, so that a deep chain costs each
  // object a bounded number of steps instead of its depth.
  // The steps of the object being written are taken once per object (steps_of), with the
  // sines and cosines of each.
  vector point(const grobjekt& g, vector p) override {
    if (&g != steps_object_) steps_of(g);
    for (const ObjectTransform& t : steps_) p = t.apply(p);
    if (steps_rest_) p = chain_of(steps_rest_).apply(p);
    return world(p);
  }
  void steps_of(const grobjekt& g) {
    steps_object_ = &g;
    steps_.clear();
    steps_.emplace_back(g.scale, g.translation, g.angles, g.fixpunkt);
    const grobjekt* a = g.parent;
    for (int steps = 0; a && steps < kExactAncestors; a = a->parent, ++steps)
      steps_.emplace_back(a->scale, a->translation, a->angles, a->fixpunkt);
    steps_rest_ = a;
  }

  // The composed transform of a and all its ancestors (a's own applied first), each object's
  // computed once.
  const ObjectAffine& chain_of(const grobjekt* a) {
    std::vector<const grobjekt*> path;
    const grobjekt* x = a;
    while (x && !chains_.count(x)) {
      path.push_back(x);
      x = x->parent;
    }
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      const grobjekt* o = *it;
      ObjectAffine own = ObjectAffine::of(o->scale, o->translation, o->angles, o->fixpunkt);
      auto parent = o->parent ? chains_.find(o->parent) : chains_.end();
      chains_[o] = parent == chains_.end() ? own : ObjectAffine::after(parent->second, own);
    }
    return chains_.at(a);
  }

  // Every object attached to g, depth first in attaching order, each followed at once by
  // what hangs on it.
  void save_schnitt(const grobjekt* g) {
    std::vector<const anklist*> stack{g->ankanf};
    while (!stack.empty()) {
      const anklist* n = stack.back();
      if (!n) {
        stack.pop_back();
        continue;
      }
      stack.back() = n->next;
      save_obj(n->obj);
      stack.push_back(n->obj->ankanf);
    }
  }

  // An object record: keyword, numbers and fixed point (modeller form), colour, surface
  // values and cut mode, its kind's geometry, its cover number.
  void save_obj(const grobjekt* g) {
    const ObjectKind* kind = object_kind(g->typ);
    if (!kind || !g->grobj) return;
    out += kind->keyword;
    out += '\n';
    if (!ray) {
      put_long(out, static_cast<long>(file_nr(g)));
      out += ' ';
      put_long(out, static_cast<long>(g->parent ? file_nr(g->parent) : 0));
      out += '\n';
      put_point6(out, g->fixpunkt);
    }
    put4(out, {g->red, g->green, g->blue, g->Eng, g->Mat, g->Spg, g->Dur, g->Dif, g->Spc, g->Hig,
                g->Vel}, " ");
    out += g->schnitt;
    out += '\n';
    kind->write(*this, *g);
    put_long(out, static_cast<long>(g->covernr));
    out += '\n';
  }

  const Scene& s_;
  const WriteSettings& w_;
  std::vector<unsigned long> numbers_;
  bool dense_ = true;
  std::vector<char> tree_root_;  // per position in the list: the object starts a tree
  std::unordered_map<const grobjekt*, ObjectAffine> chains_;
  const ObjectTransform world_;
  const grobjekt* steps_object_ = nullptr;  // whose steps_ are taken
  std::vector<ObjectTransform> steps_;      // its own transform, then its nearest ancestors'
  const grobjekt* steps_rest_ = nullptr;    // the first ancestor beyond them, or null
};

}  // namespace

const char* star_blocks() { return star_text().c_str(); }

void get_global_transform(const DrawareaDataRec& world, vector* p) {
  transform(p, world.scale, world.translation, world.angles, world.fixpunkt);
}

void get_transform(const ObjectChain& c, unsigned long nr, vector* p) {
  liste l(const_cast<ObjectChain*>(&c));
  // Guard against a parent cycle in a damaged list: never walk more steps than objects.
  std::size_t limit = l.size();
  while (nr != 0 && limit-- > 0) {
    const grobjekt* g = l.readobjp(nr);
    if (!g) break;
    transform(p, g->scale, g->translation, g->angles, g->fixpunkt);
    nr = g->ankettnr;
  }
}

void calc_zylinder(std::string& out, vector p1, vector p2, float r1, float r2, float f3) {
  base::CLocaleScope c_numbers;
  float d = r1 - r2;
  if (std::fabs(d) > kConeRadiusGuard) {
    float L = abs(p2 - p1);
    vector u = unit(p2 - p1);
    vector apex = p2 + u * (L * r1 / d - L);
    put4(out, {apex.x, apex.y, apex.z,
        p1.x, p1.y, p1.z, -r1, r2, f3});
  } else {
    put4(out, {p2.x, p2.y, p2.z, p1.x,
        p1.y, p1.z, r1, r2, f3});
  }
  vector n = unit(p1 - p2);
  vector e1(1, 0, 0), e2(0, 1, 0);
  rotationVN(&e1, n);
  rotationVN(&e2, n);
  out += "polygon\n1 0 0 0 1 0 0 1 1 100 1 S\n3\n";
  put_point(out, p2 + e1);
  put_point(out, p2);
  put_point(out, p2 + e2);
  out += "polygon\n0 1 0 0 1 0 0 1 1 100 1 S\n3\n";
  put_point(out, p1 + e1);
  put_point(out, p1 + e2);
  put_point(out, p1);
}

std::string write_kameras(const kameral* head) {
  base::CLocaleScope c_numbers;
  std::string out;
  if (!head) return "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n";
  unsigned long n = 0;
  for (const kameral* k = head; k; k = k->next) ++n;
  base::append_format(out, "%ld\n", static_cast<long>(n));
  for (const kameral* k = head; k; k = k->next) {
    vector u = unit(k->blick - k->position);
    put4(out, {k->position.x, k->position.y,
        k->position.z, u.x, u.y, u.z});
  }
  return out;
}

std::string write_scene(const Scene& s, const WriteSettings& w, std::string* kameras) {
  std::string out;
  write_scene(s, w, &out, kameras);
  return out;
}

void write_scene(const Scene& s, const WriteSettings& w, std::string* out, std::string* kameras) {
  Writer(s, w, *out).run(kameras);
}

int save_data(const char* name, unsigned char ray, unsigned char star) {
  if (!name) return 0;
  WriteSettings w;
  w.world = DrawareaData;
  w.ray = ray != 0;
  w.star = star != 0;
  std::string kameras;
  std::string text = write_scene(aktuelle_szene, w, &kameras);
  aktuelle_szene.objects.grobjektx = nullptr;  // the walk ends after the last object
  if (!w.ray) return base::replace_file(name, text) ? 1 : 0;
  return base::replace_file_pair(name, text, kKamerasFile, kameras) ? 1 : 0;
}
