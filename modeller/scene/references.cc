// References by number between records and objects, counted and rewired after a removal.
#include "modeller/scene/references.h"

#include "modeller/scene/scene.h"

namespace {

// Calls fn(number) for every member of s that holds the number of a record of kind R (an int or
// an unsigned long); the table of the header, one branch per kind.
template <class R, class S, class Fn>
void for_each_reference(S& s, Fn&& fn) {
  if constexpr (std::is_same_v<R, cover>) {
    for (auto* g = s.objects.grobjektanf; g; g = g->next) fn(g->covernr);
  } else if constexpr (referable_kind<R>()) {
    for (auto* c = s.records.cov.anf; c; c = c->next) {
      if constexpr (std::is_same_v<R, texturen>) {
        fn(c->textM);
        fn(c->textV);
      } else if constexpr (std::is_same_v<R, muster>) {
        fn(c->mustM);
        fn(c->mustV);
      } else if constexpr (std::is_same_v<R, wave>) {
        fn(c->wavenr);
      } else {
        fn(c->text3dnr);
      }
    }
    if constexpr (std::is_same_v<R, texturen>) {
      fn(s.backg.himmel.texture);
      fn(s.backg.boden.texture);
    } else if constexpr (std::is_same_v<R, muster>) {
      fn(s.backg.himmel.muster);
      fn(s.backg.boden.muster);
    }
  }
}

// The record number a member holds; a negative int (only a damaged file has one) names none.
template <class N>
unsigned long number_of(N v) {
  if constexpr (std::is_signed_v<N>) return v > 0 ? static_cast<unsigned long>(v) : 0;
  else return v;
}

}  // namespace

template <class R>
std::size_t references_to(const Scene& s, unsigned long nr) {
  std::size_t n = 0;
  if (nr == 0) return 0;
  for_each_reference<R>(s, [&](const auto& v) { n += number_of(v) == nr; });
  return n;
}

template <class R>
void rewire_after_removal(Scene& s, unsigned long nr) {
  if (nr == 0) return;
  for_each_reference<R>(s, [&](auto& v) {
    const unsigned long held = number_of(v);
    if (held == nr)
      v = 0;
    else if (held > nr)
      --v;
  });
}

#define VELMO_REFERENCES(R)                                               \
  template std::size_t references_to<R>(const Scene&, unsigned long); \
  template void rewire_after_removal<R>(Scene&, unsigned long);
VELMO_REFERENCES(lichtquelle)
VELMO_REFERENCES(strahler)
VELMO_REFERENCES(lichtpoly)
VELMO_REFERENCES(texturen)
VELMO_REFERENCES(muster)
VELMO_REFERENCES(text3d)
VELMO_REFERENCES(wave)
VELMO_REFERENCES(cover)
#undef VELMO_REFERENCES
