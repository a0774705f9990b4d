// The structure store: element lists, element pointer, editing mode.
#include "platform/view3d/structures.h"

#include <algorithm>

namespace view3d {

namespace {
long clamp_position(long p, long n) { return std::clamp(p, 0L, n); }

// Position (1-based) of the first label `value` after position `from`, or 0.
long find_label(const std::vector<Element>& elements, long from, long value) {
  // A 1-based position used as an index names the element after it, so `from` = 3 starts at
  // elements[3], position 4. The element at `from` is never matched, which lets a repeated search
  // move on to the next equal label.
  for (long i = std::max(from, 0L); i < static_cast<long>(elements.size()); ++i) {
    const Label* l = std::get_if<Label>(&elements[i]);
    if (l && l->value == value) return i + 1;
  }
  return 0;
}
}  // namespace

Structures::Structure* Structures::find(StructureId s) {
  auto it = structures_.find(s);
  return it == structures_.end() ? nullptr : &it->second;
}

const Structures::Structure* Structures::find(StructureId s) const {
  auto it = structures_.find(s);
  return it == structures_.end() ? nullptr : &it->second;
}

StructureId Structures::create() {
  StructureId id = next_id_++;
  structures_.emplace(id, Structure{});
  return id;
}

bool Structures::destroy(StructureId s) { return structures_.erase(s) > 0; }

bool Structures::empty(StructureId s) {
  Structure* st = find(s);
  if (!st) return false;
  st->elements.clear();
  // The pointer has to stay within 0..size, because store() uses it unchecked as an offset into
  // the vector.
  st->pointer = 0;
  return true;
}

bool Structures::exists(StructureId s) const { return find(s) != nullptr; }

bool Structures::set_mode(StructureId s, EditMode mode) {
  Structure* st = find(s);
  if (!st) return false;
  st->mode = mode;
  return true;
}

EditMode Structures::mode(StructureId s) const {
  const Structure* st = find(s);
  return st ? st->mode : EditMode::insert;
}

bool Structures::set_pointer(StructureId s, long position) {
  Structure* st = find(s);
  if (!st) return false;
  st->pointer = clamp_position(position, static_cast<long>(st->elements.size()));
  return true;
}

bool Structures::move_pointer(StructureId s, long offset) {
  Structure* st = find(s);
  if (!st) return false;
  // Saturating add: a huge offset must not overflow.
  long p = st->pointer;
  // Since p lies in 0..n, neither n - p nor -p can overflow. With p = 3 and n = 5, any offset
  // above 2 gives 5 and any below -3 gives 0.
  long n = static_cast<long>(st->elements.size());
  if (offset > n - p) p = n;
  else if (offset < -p) p = 0;
  else p += offset;
  st->pointer = p;
  return true;
}

bool Structures::pointer_to_end(StructureId s) {
  Structure* st = find(s);
  if (!st) return false;
  st->pointer = static_cast<long>(st->elements.size());
  return true;
}

long Structures::pointer(StructureId s) const {
  const Structure* st = find(s);
  return st ? st->pointer : 0;
}

bool Structures::pointer_to_label(StructureId s, long label, long offset) {
  Structure* st = find(s);
  if (!st) return false;
  long at = find_label(st->elements, st->pointer, label);
  if (at == 0) return false;
  st->pointer = at;
  return move_pointer(s, offset);
}

bool Structures::store(StructureId s, Element e) {
  Structure* st = find(s);
  if (!st) return false;
  // A surface copied from a stored one and then changed would carry the old
  // tessellation with it: every stored surface starts without one.
  if (auto* surface = std::get_if<NurbsSurface>(&e)) surface->cache.reset();
  // At pointer 0 there is nothing to replace, so control falls through to the insert. That leaves
  // the pointer at 1, and the next store in replace mode overwrites the element just inserted.
  if (st->mode == EditMode::replace && st->pointer > 0) {
    st->elements[st->pointer - 1] = std::move(e);
    return true;
  }
  // Index `pointer` is position pointer + 1: with the pointer at 2 the element becomes number 3
  // and the pointer follows to 3, so successive stores keep their order.
  st->elements.insert(st->elements.begin() + st->pointer, std::move(e));
  ++st->pointer;
  return true;
}

bool Structures::remove(StructureId s, long a, long b) {
  Structure* st = find(s);
  if (!st) return false;
  long n = static_cast<long>(st->elements.size());
  if (a > b) std::swap(a, b);
  // A range wholly outside the list gives first > last and erases nothing, yet the pointer still
  // moves. For five elements, remove(4, 2) erases positions 2 to 4 and leaves the pointer at 1,
  // while remove(8, 9) only sets it to 5.
  long first = std::max(a, 1L), last = std::min(b, n);
  if (first <= last)
    st->elements.erase(st->elements.begin() + (first - 1), st->elements.begin() + last);
  // Testing a <= 1 first keeps a - 1 from overflowing for the lowest long.
  st->pointer = a <= 1 ? 0 : clamp_position(a - 1, static_cast<long>(st->elements.size()));
  return true;
}

bool Structures::remove_between_labels(StructureId s, long first, long second) {
  Structure* st = find(s);
  if (!st) return false;
  long l1 = find_label(st->elements, st->pointer, first);
  if (l1 == 0) return false;
  // Starting at l1 means equal values for `first` and `second` select two successive labels.
  long l2 = find_label(st->elements, l1, second);
  if (l2 == 0) return false;
  // With labels at 3 and 7 this erases indices 3 to 5, positions 4 to 6. Adjacent labels give an
  // empty range.
  st->elements.erase(st->elements.begin() + l1, st->elements.begin() + (l2 - 1));
  st->pointer = l1;
  return true;
}

long Structures::size(StructureId s) const {
  const Structure* st = find(s);
  return st ? static_cast<long>(st->elements.size()) : 0;
}

const Element* Structures::at(StructureId s, long position) const {
  const Structure* st = find(s);
  if (!st || position < 1 || position > static_cast<long>(st->elements.size())) return nullptr;
  // This points into the vector, so a later store or removal in the same structure can invalidate
  // it.
  return &st->elements[position - 1];
}

std::string Structures::dump(StructureId s) const {
  std::string out;
  const Structure* st = find(s);
  if (!st) return out;
  for (size_t i = 0; i < st->elements.size(); ++i) {
    out += std::to_string(i + 1);
    out += ": ";
    out += describe(st->elements[i]);
    out += '\n';
  }
  return out;
}

std::vector<StructureId> Structures::ids() const {
  std::vector<StructureId> out;
  out.reserve(structures_.size());
  for (const auto& [id, st] : structures_) out.push_back(id);
  // The map has no defined order; ids are handed out counting up, so ascending order is creation
  // order.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace view3d
