// Fuzzes the tessellation of every primitive with patches (polygon, sphere, block, ellipsoid,
// torus, cylinder): the bytes give the patch spacing, the kind and its parameters; the object
// is made through the scene model and its structure through the view's create and change
// operations, the code the scene reader and the dialogs use, then placed by an own transform as
// the button bar and the transform dialog place it. Every shape must finish in time
// bounded by its leaf budget (the run's -timeout catches one that does not), and its wire mesh
// holds no more leaves than the budget.
//
// The leaf budget is lowered to a few thousand: a tessellation bounded by its budget is then
// cheap for every input, while a loop that ignores the budget runs as long as ever.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "geometry/patch.h"
#include "modeller/scene/grobjekt.h"
#include "modeller/view/objects.h"
#include "modeller/view/scene_view.h"
#include "modeller/view/view.h"

namespace {

constexpr std::size_t kLeaves = 4096;

// Reads the input front to back; past its end every value is 0.
class Bytes {
 public:
  Bytes(const std::uint8_t* d, std::size_t n) : d_(d), n_(n) {}
  std::uint8_t byte() { return i_ < n_ ? d_[i_++] : 0; }
  // Any float, NaN and the infinities included, from four bytes (big-endian).
  float number() {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits = bits << 8 | byte();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  vector point() {
    float x = number(), y = number();
    return {x, y, number()};
  }

 private:
  const std::uint8_t* d_;
  std::size_t n_, i_ = 0;
};

// Writes g's primitive from the bytes, field by field as its dialog has them.
void fill(grobjekt* g, Bytes& in) {
  switch (g->typ) {
    case TYP_POLYGON: {
      int vier = in.byte() & 1;
      vector p[4];
      for (vector& v : p) v = in.point();
      g->as_polygon()->init(vier, p[0], p[1], p[2], p[3]);
      break;
    }
    case TYP_SPHERE: {
      vector m = in.point();
      g->as_sphere()->init(in.number(), 0, 0, m);
      break;
    }
    case TYP_BLOCK: {
      vector p[8];
      for (vector& v : p) v = in.point();
      g->as_block()->init(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
      break;
    }
    case TYP_ELIPSOID: {
      vector m = in.point(), r = in.point();
      g->as_elipsoid()->init(m, r, in.point());
      break;
    }
    case TYP_TORUS: {
      vector m = in.point();
      float R = in.number(), r = in.number();
      g->as_torus()->init(m, R, r, in.point());
      break;
    }
    case TYP_ZYLINDER: {
      vector a = in.point(), b = in.point();
      float r1 = in.number(), r2 = in.number();
      g->as_zylinder()->init(a, b, r1, r2, 0);
      break;
    }
    default:
      std::abort();
  }
}

// Leaves of g's wire mesh: one polyline each.
std::size_t leaves_drawn(const grobjekt* g) {
  std::size_t n = 0;
  for (long i = 1; i <= structure_store().size(g->structure); ++i)
    n += std::holds_alternative<view3d::Polyline>(*structure_store().at(g->structure, i));
  return n;
}

void expect_within_budget(const grobjekt* g) {
  const std::size_t n = leaves_drawn(g);
  if (n <= kLeaves) return;
  std::fprintf(stderr, "%zu leaves drawn, the budget is %zu\n", n, kLeaves);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  connect_scene_view();
  create_structure();
  patch_leaf_limit = kLeaves;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const int kinds[] = {TYP_POLYGON, TYP_SPHERE, TYP_BLOCK, TYP_ELIPSOID, TYP_TORUS, TYP_ZYLINDER};
  Bytes in(data, size);
  if (!set_patchweite(in.number())) Patchweite = kPatchweiteStart;
  const int typ = kinds[in.byte() % 6];
  RedrawHold hold;  // the picture is not what is fuzzed here
  // Made as a dialog's ok or the reader's rebuild makes it, then changed as a change dialog does.
  ank_grobjekt(typ, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  grobjekt* g = oliste.getaktuell();
  fill(g, in);
  if (!create_object(g, 0, g->nr)) std::abort();
  expect_within_budget(g);
  fill(g, in);
  if (!aendere_object(g)) std::abort();
  expect_within_budget(g);
  // Placed by an own transform, as the button bar and the transform dialog place it: the
  // geometry is then drawn as the scene file holds the placed object.
  g->scale = in.number();
  g->angles = in.point();
  g->translation = in.point();
  g->fixpunkt = in.point();
  set_structure_transform(g->structure, g->scale, g->angles, g->translation, g->fixpunkt);
  expect_within_budget(g);
  oliste.destroy();
  return 0;
}
