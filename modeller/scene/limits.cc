// The shared count bounds: the test whether an object's counts fit its dialog.
#include "modeller/scene/limits.h"

#include "modeller/scene/grobjekt.h"

namespace {

// Both ends are inclusive: with lowest 2, sides of 2 and 50 pass while 1 and 51 fail.
bool side_fits(unsigned long n, unsigned long lowest) { return n >= lowest && n <= kMaxGridSide; }
bool approx_fits(long a) { return a >= kMinApprox && a <= kMaxApprox; }

}  // namespace

// Changing either constant stops the build here, so the digits in the German texts get changed
// along with it.
static_assert(kMaxGridSide == 50 && kMaxApprox == 100, "the messages below name the bounds");

// The as_ accessors give null for a foreign type, so at most one branch applies. The result is a
// string literal, which the caller must not free.
const char* dialog_limit_fault(const grobjekt* g) {
  if (!g) return nullptr;
  if (const ybuffer* y = g->as_ybuffer()) {
    // A height field never filled has 0 by 0 points; the reader accepts that, but here it gets the
    // message.
    if (!side_fits(y->nx, kMinHeightFieldSide) || !side_fits(y->ny, kMinHeightFieldSide))
      return "Die Höhenmatrix kann dieses Höhenfeld nicht zeigen (2 bis 50 Punkte je Seite); "
             "es bleibt unverändert.";
  } else if (const nurbs* s = g->as_nurbs()) {
    if (!side_fits(s->nu, 1) || !side_fits(s->nv, 1) || !approx_fits(s->uapprox) ||
        !approx_fits(s->vapprox))
      return "Der NURBS-Dialog kann diese Fläche nicht zeigen (bis 50 Punkte je Seite, "
             "Approximation 1 bis 100); sie bleibt unverändert.";
  } else if (const bezier* b = g->as_bezier()) {
    // The counts are unsigned, so the bounds are cast to match; 0 fails the lower one.
    if (b->u < static_cast<unsigned long>(kMinApprox) ||
        b->u > static_cast<unsigned long>(kMaxApprox) ||
        b->v < static_cast<unsigned long>(kMinApprox) ||
        b->v > static_cast<unsigned long>(kMaxApprox))
      return "Der Bezier-Dialog kann diese Fläche nicht zeigen (Anzahlen 1 bis 100); sie bleibt "
             "unverändert.";
  }
  return nullptr;
}
