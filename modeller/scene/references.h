// References by number between the records and objects of a scene, and keeping them true when a record goes.
#pragma once

#include <cstddef>
#include <type_traits>

#include "modeller/scene/records.h"

struct Scene;

// What refers to records by their number (1..n in list order, 0 for none):
//   cover    - every object's cover;
//   texturen - every cover's texture M and V, the background's sky and ground texture;
//   muster   - every cover's pattern M and V, the background's sky and ground pattern;
//   wave     - every cover's wave;
//   text3d   - every cover's 3D texture.
// Lights and cameras are named by nothing.

// True for the kinds above.
template <class R>
constexpr bool referable_kind() {
  return std::is_same_v<R, cover> || std::is_same_v<R, texturen> || std::is_same_v<R, muster> ||
         std::is_same_v<R, wave> || std::is_same_v<R, text3d>;
}

// How many references of scene s name record nr of kind R (0 for a kind nothing names).
template <class R>
std::size_t references_to(const Scene& s, unsigned long nr);

// After record nr of kind R was removed from s and the rest renumbered: a reference to it
// becomes 0 (none), a reference to a later record names that record by its new number.
template <class R>
void rewire_after_removal(Scene& s, unsigned long nr);
