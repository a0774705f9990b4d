// The nine kinds of scene object: each kind's record read and written, and the table of them.
#include "modeller/scene/object_kinds.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "modeller/scene/limits.h"
#include "modeller/scene/scene_file.h"
#include "modeller/scene/transform.h"

using scene_file::Fault;
using scene_file::RecordReader;
using scene_file::RecordWriter;
using scene_file::put4;
using scene_file::put_knots;
using scene_file::put_longs;
using scene_file::put_point6;

namespace {

// Points per side of a height field (lowest 2) or a NURBS net (lowest 1). A net of no points
// at all is an object whose geometry was never set: the writer writes it, so it reads back
// (its dialog tells that it cannot show it).
bool grid(RecordReader& in, unsigned long a, unsigned long b, unsigned long lowest) {
  if (a == 0 && b == 0) return true;
  if (a > kMaxGridSide || b > kMaxGridSide || a * b > kMaxGridCells) return in.fail(Fault::kTooBig);
  if (a < lowest || b < lowest) return in.fail();
  return true;
}

// NURBS approximations and Bezier counts.
bool approx(RecordReader& in, long long v) { return in.within(v, kMinApprox, kMaxApprox); }

// A knot line: the count, then that many knots.
bool knots(RecordReader& in, std::vector<float>* k) {
  float c;
  if (!in.num(&c)) return false;
  if (c < 0 || c != std::trunc(c)) return in.fail();
  if (c > static_cast<float>(kMaxKnots)) return in.fail(Fault::kTooBig);
  unsigned long n = static_cast<unsigned long>(c);
  k->assign(1, static_cast<float>(n));
  for (unsigned long i = 0; i < n; ++i) {
    float v;
    if (!in.num(&v)) return false;
    k->push_back(v);
  }
  return in.line();
}

// n points, each on a line of its own.
bool point_lines(RecordReader& in, vector* p, int n) {
  for (int i = 0; i < n; ++i)
    if (!(in.vec(&p[i]) && in.line())) return false;
  return true;
}

// ---- polygon: the corner count (3 or 4), then one corner a line ----

GeometryRead read_polygon(RecordReader& in, virgrobj& primitive) {
  int n;
  vector p[4];
  if (!(in.int_value(&n) && in.line())) return GeometryRead::fault;
  const int vier = n == 4;
  if (!point_lines(in, p, vier ? 4 : 3)) return GeometryRead::fault;
  static_cast<polygon&>(primitive).init(vier, p[0], p[1], p[2], p[3]);
  return GeometryRead::ok;
}

void write_polygon(RecordWriter& w, const grobjekt& g) {
  const polygon* o = g.as_polygon();
  put_longs(w.out, {o->vier ? 4 : 3});
  w.point_line(g, o->p1);
  w.point_line(g, o->p2);
  w.point_line(g, o->p3);
  if (o->vier) w.point_line(g, o->p4);
}

// ---- sphere: centre, radius and the two angles on one line ----

GeometryRead read_sphere(RecordReader& in, virgrobj& primitive) {
  vector m;
  float r, w1, w2;
  if (!(in.vec(&m) && in.num(&r) && in.num(&w1) && in.num(&w2) && in.line()))
    return GeometryRead::fault;
  static_cast<sphere&>(primitive).init(r, w1, w2, m);
  return GeometryRead::ok;
}

void write_sphere(RecordWriter& w, const grobjekt& g) {
  const sphere* o = g.as_sphere();
  vector c = w.point(g, o->centre);
  put4(w.out, {c.x, c.y, c.z, o->radius * g.scale, o->w1, o->w2});
}

// ---- block: the eight corners, one a line ----

GeometryRead read_block(RecordReader& in, virgrobj& primitive) {
  vector p[8];
  if (!point_lines(in, p, 8)) return GeometryRead::fault;
  static_cast<block&>(primitive).init(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
  return GeometryRead::ok;
}

void write_block(RecordWriter& w, const grobjekt& g) {
  for (const vector& p : g.as_block()->p) w.point_line(g, p);
}

// ---- ellipsoid: centre, radii and angles on one line ----

GeometryRead read_elipsoid(RecordReader& in, virgrobj& primitive) {
  vector m, r, a;
  if (!(in.vec(&m) && in.vec(&r) && in.vec(&a) && in.line())) return GeometryRead::fault;
  static_cast<elipsoid&>(primitive).init(m, r, a);
  return GeometryRead::ok;
}

void write_elipsoid(RecordWriter& w, const grobjekt& g) {
  const elipsoid* o = g.as_elipsoid();
  vector c = w.point(g, o->m);
  vector r = o->r * g.scale;
  vector a = o->w + g.angles;
  put4(w.out, {c.x, c.y, c.z, r.x, r.y, r.z, a.x, a.y, a.z});
}

// ---- torus: centre, ring and tube radius, angles on one line ----

GeometryRead read_torus(RecordReader& in, virgrobj& primitive) {
  vector m, a;
  float R, r;
  if (!(in.vec(&m) && in.num(&R) && in.num(&r) && in.vec(&a) && in.line()))
    return GeometryRead::fault;
  static_cast<torus&>(primitive).init(m, R, r, a);
  return GeometryRead::ok;
}

void write_torus(RecordWriter& w, const grobjekt& g) {
  const torus* o = g.as_torus();
  vector c = w.point(g, o->centre);
  vector a = o->angles + g.angles;
  const float s = g.scale;
  put4(w.out, {c.x, c.y, c.z, o->R * s, o->r * s, a.x, a.y, a.z});
}

// ---- cylinder or cone: both axis ends, both radii and f3 on one line; the renderer form
// writes it as its cone with two marker triangles (calc_zylinder) ----

GeometryRead read_zylinder(RecordReader& in, virgrobj& primitive) {
  vector p1, p2;
  float r1, r2, f3;
  if (!(in.vec(&p1) && in.vec(&p2) && in.num(&r1) && in.num(&r2) && in.num(&f3) && in.line()))
    return GeometryRead::fault;
  static_cast<zylinder&>(primitive).init(p1, p2, r1, r2, f3);
  return GeometryRead::ok;
}

void write_zylinder(RecordWriter& w, const grobjekt& g) {
  const zylinder* o = g.as_zylinder();
  const float s = g.scale;
  vector p1 = w.point(g, o->p1), p2 = w.point(g, o->p2);
  if (w.ray)
    calc_zylinder(w.out, p1, p2, o->r1 * s, o->r2 * s, o->f3);
  else
    put4(w.out, {p1.x, p1.y, p1.z, p2.x, p2.y, p2.z, o->r1 * s, o->r2 * s, o->f3});
}

// ---- height field: four corners in "%f", the counts, then one row of heights a line ----

GeometryRead read_ybuffer(RecordReader& in, virgrobj& primitive) {
  vector p[4];
  unsigned long nx = 0, ny = 0;
  std::vector<float> heights;
  if (!point_lines(in, p, 4)) return GeometryRead::fault;
  if (!(in.count(&nx) && in.count(&ny) && grid(in, nx, ny, kMinHeightFieldSide) && in.line()))
    return GeometryRead::fault;
  for (unsigned long r = 0; r < ny; ++r) {
    for (unsigned long c = 0; c < nx; ++c) {
      float h;
      if (!in.num(&h)) return GeometryRead::fault;
      heights.push_back(h);
    }
    if (!in.line()) return GeometryRead::fault;
  }
  const bool ok = static_cast<ybuffer&>(primitive).init(p[0], p[1], p[2], p[3], nx, ny, heights.data());
  return ok ? GeometryRead::ok : GeometryRead::no_memory;
}

void write_ybuffer(RecordWriter& w, const grobjekt& g) {
  const ybuffer* o = g.as_ybuffer();
  for (vector p : {o->p1, o->p2, o->p3, o->p4}) put_point6(w.out, w.point(g, p));
  put_longs(w.out, {static_cast<long>(o->nx), static_cast<long>(o->ny)});
  for (unsigned long r = 0; r < o->ny; ++r) {
    for (unsigned long c = 0; c < o->nx; ++c) put4(w.out, {o->heights[r * o->nx + c]}, " ");
    w.out += '\n';
  }
}

// ---- NURBS surface: counts, approximations and orders, the two knot lines, then one row of
// control points (x y z w) a line ----

GeometryRead read_nurbs(RecordReader& in, virgrobj& primitive) {
  unsigned long nu = 0, nv = 0;
  int uapprox = 0, vapprox = 0, uorder = 0, vorder = 0;
  std::vector<float> uk, vk;
  std::vector<vect4d_struct> pts;
  if (!(in.count(&nu) && in.count(&nv) && in.int_value(&uapprox) && in.int_value(&vapprox) &&
        in.int_value(&uorder) && in.int_value(&vorder) && grid(in, nu, nv, 1) &&
        (nu == 0 || (approx(in, uapprox) && approx(in, vapprox))) && in.line()))
    return GeometryRead::fault;
  if (!(knots(in, &uk) && knots(in, &vk))) return GeometryRead::fault;
  for (unsigned long r = 0; r < nv; ++r) {
    for (unsigned long c = 0; c < nu; ++c) {
      vect4d_struct q;
      if (!(in.num(&q.x) && in.num(&q.y) && in.num(&q.z) && in.num(&q.w))) return GeometryRead::fault;
      pts.push_back(q);
    }
    if (!in.line()) return GeometryRead::fault;
  }
  const bool ok = static_cast<nurbs&>(primitive).init(nu, nv, uapprox, vapprox, uorder, vorder,
                                                      pts.data(), uk.data(), vk.data());
  return ok ? GeometryRead::ok : GeometryRead::no_memory;
}

void write_nurbs(RecordWriter& w, const grobjekt& g) {
  const nurbs* o = g.as_nurbs();
  put_longs(w.out, {static_cast<long>(o->nu), static_cast<long>(o->nv), o->uapprox, o->vapprox, o->uorder,
                    o->vorder});
  put_knots(w.out, o->uknots);
  put_knots(w.out, o->vknots);
  for (unsigned long r = 0; r < o->nv; ++r) {
    for (unsigned long c = 0; c < o->nu; ++c) {
      const vect4d_struct& cp = o->points[r * o->nu + c];
      vector q = w.point(g, vector(cp.x, cp.y, cp.z));
      put4(w.out, {q.x, q.y, q.z, cp.w}, " ");
    }
    w.out += '\n';
  }
}

// ---- Bezier patch: the two counts, then the 16 control points in four lines, the first
// index running fastest ----

GeometryRead read_bezier(RecordReader& in, virgrobj& primitive) {
  unsigned long u = 0, v = 0;
  vector patch[4][4];
  // Counts 0 and 0: a patch whose geometry was never set (see grid).
  if (!(in.count(&u) && in.count(&v) &&
        ((u == 0 && v == 0) ||
         (approx(in, static_cast<long long>(u)) && approx(in, static_cast<long long>(v)))) &&
        in.line()))
    return GeometryRead::fault;
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j)
      if (!in.vec(&patch[j][i])) return GeometryRead::fault;
    if (!in.line()) return GeometryRead::fault;
  }
  static_cast<bezier&>(primitive).init(u, v, patch);
  return GeometryRead::ok;
}

void write_bezier(RecordWriter& w, const grobjekt& g) {
  const bezier* o = g.as_bezier();
  put_longs(w.out, {static_cast<long>(o->u), static_cast<long>(o->v)});
  for (int i = 0; i < 4; ++i) {
    for (int j = 0; j < 4; ++j) {
      vector q = w.point(g, o->patch[j][i]);
      put4(w.out, {q.x, q.y, q.z}, " ");
    }
    w.out += '\n';
  }
}

template <class Primitive>
virgrobj* make() {
  return new Primitive;
}

// In the order the scene file's keywords were first listed.
constexpr ObjectKind kKinds[] = {
    {TYP_SPHERE, "sphere", make<sphere>, read_sphere, write_sphere},
    {TYP_ELIPSOID, "elipsoid", make<elipsoid>, read_elipsoid, write_elipsoid},
    {TYP_ZYLINDER, "cone", make<zylinder>, read_zylinder, write_zylinder},
    {TYP_TORUS, "torus", make<torus>, read_torus, write_torus},
    {TYP_BLOCK, "block", make<block>, read_block, write_block},
    {TYP_YBUFFER, "ybuffer", make<ybuffer>, read_ybuffer, write_ybuffer},
    {TYP_POLYGON, "polygon", make<polygon>, read_polygon, write_polygon},
    {TYP_NURBS, "nurbs", make<nurbs>, read_nurbs, write_nurbs},
    {TYP_BEZIER, "bezier", make<bezier>, read_bezier, write_bezier},
};

}  // namespace

const ObjectKind* object_kind(int code) {
  for (const ObjectKind& k : kKinds)
    if (k.code == code) return &k;
  return nullptr;
}

const ObjectKind* object_kind_named(std::string_view word) {
  for (const ObjectKind& k : kKinds)
    if (word == k.keyword) return &k;
  return nullptr;
}

namespace {
// The writer's side for placed_primitive: every point placed by one transform.
class PlacingWriter : public RecordWriter {
 public:
  PlacingWriter(std::string& text, const ObjectTransform& t) : RecordWriter(text, false), t_(t) {}
  vector point(const grobjekt&, vector p) override { return t_.apply(p); }

 private:
  const ObjectTransform& t_;
};
}  // namespace

virgrobj* placed_primitive(const grobjekt& g, const ObjectTransform& t) {
  const ObjectKind* kind = object_kind(g.typ);
  if (!kind || !g.grobj) return nullptr;
  std::string text;
  PlacingWriter w(text, t);
  kind->write(w, g);
  std::unique_ptr<virgrobj> placed(kind->make());
  RecordReader in(text);
  if (kind->read(in, *placed) != GeometryRead::ok) return nullptr;
  return placed.release();
}
