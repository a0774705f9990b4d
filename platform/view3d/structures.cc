// The structure store: packed element lists, element pointer, editing mode.
#include "platform/view3d/structures.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <type_traits>
#include <utility>

namespace view3d {

namespace {

// How an element kind is packed into its record.
enum class Packing : unsigned char {
  plain,   // the element's own bytes
  points,  // a 32-bit point count, then the points
  boxed,   // the number of the structure's slot that holds the Element on the heap
};

template <class T>
constexpr Packing packing_of() {
  if constexpr (std::is_same_v<T, Polyline> || std::is_same_v<T, Markers>) return Packing::points;
  else if constexpr (std::is_trivially_copyable_v<T>) return Packing::plain;
  else return Packing::boxed;
}

constexpr std::size_t kinds = std::variant_size_v<Element>;

template <std::size_t... I>
constexpr std::array<Packing, kinds> packing_table(std::index_sequence<I...>) {
  return {packing_of<std::variant_alternative_t<I, Element>>()...};
}
constexpr std::array<Packing, kinds> packing = packing_table(std::make_index_sequence<kinds>{});

// Copies a plain element of kind I out of its record into out.
template <std::size_t I>
void decode_plain(const unsigned char* payload, Element& out) {
  using T = std::variant_alternative_t<I, Element>;
  if constexpr (packing_of<T>() == Packing::plain) {
    T value;
    std::memcpy(static_cast<void*>(&value), payload, sizeof(T));
    out.emplace<I>(value);
  }
}
template <std::size_t... I>
constexpr std::array<void (*)(const unsigned char*, Element&), kinds> decoder_table(std::index_sequence<I...>) {
  return {&decode_plain<I>...};
}
constexpr auto decoders = decoder_table(std::make_index_sequence<kinds>{});

const std::vector<Coord3>& points_of(const Element& e) {
  if (const auto* p = std::get_if<Polyline>(&e)) return p->points;
  return std::get<Markers>(e).points;
}

// Point records of this many points and more carry the box of their points; for fewer the
// box is found from the points when asked for (the closed triangles and quads of a wire mesh
// so stay as small as they were).
constexpr std::uint32_t points_with_box = 8;
constexpr std::size_t box_bytes = 2 * sizeof(Coord3);

std::size_t points_header(std::uint32_t n) {
  return sizeof(std::uint32_t) + (n >= points_with_box ? box_bytes : 0);
}

// Widens the box lo..hi by n points; false when one of them is not finite.
bool add_to_box(const Coord3* p, std::size_t n, Coord3& lo, Coord3& hi) {
  float nan_or_inf = 0;  // stays 0 only while every coordinate is finite
  for (std::size_t i = 0; i < n; ++i) {
    lo.x = std::min(lo.x, p[i].x), hi.x = std::max(hi.x, p[i].x);
    lo.y = std::min(lo.y, p[i].y), hi.y = std::max(hi.y, p[i].y);
    lo.z = std::min(lo.z, p[i].z), hi.z = std::max(hi.z, p[i].z);
    nan_or_inf += p[i].x * 0.0f + p[i].y * 0.0f + p[i].z * 0.0f;
  }
  return nan_or_inf == 0;
}

// The box of n points (at least one, all finite), or false.
bool box_of(const Coord3* p, std::size_t n, ElementBounds& out) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  out.lo = {inf, inf, inf};
  out.hi = {-inf, -inf, -inf};
  out.points = static_cast<std::uint32_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
  return add_to_box(p, n, out.lo, out.hi) && n > 0;
}

// The box of a boxed element's points, or false (no points, a point not finite, a kind
// whose drawn points are not its own).
bool box_of(const Element& e, ElementBounds& out) {
  if (const auto* fa = std::get_if<FillAreaSet>(&e)) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    out.lo = {inf, inf, inf};
    out.hi = {-inf, -inf, -inf};
    std::size_t n = 0;
    bool finite = true;
    for (const auto& contour : fa->contours) {
      finite = add_to_box(contour.data(), contour.size(), out.lo, out.hi) && finite;
      n += contour.size();
    }
    out.points = static_cast<std::uint32_t>(std::min<std::size_t>(n, std::numeric_limits<std::uint32_t>::max()));
    return finite && n > 0;
  }
  if (const auto* fs = std::get_if<FaceSet>(&e)) return box_of(fs->vertices.data(), fs->vertices.size(), out);
  if (const auto* qm = std::get_if<QuadMesh>(&e)) return box_of(qm->points.data(), qm->points.size(), out);
  return false;
}

// The size of e's record.
std::size_t record_size(const Element& e) {
  switch (packing[e.index()]) {
    case Packing::points: {
      const auto n = static_cast<std::uint32_t>(points_of(e).size());
      return 1 + points_header(n) + n * sizeof(Coord3);
    }
    case Packing::boxed: return 1 + sizeof(std::uint32_t);
    case Packing::plain:
    default: return 1 + std::visit([](const auto& v) { return sizeof(v); }, e);
  }
}

// Writes the record (record_size(e) bytes) of an element of kind `kind` to out: e itself, or
// for a boxed kind the slot that e was moved to.
void encode(unsigned char* out, std::size_t kind, const Element& e, std::uint32_t slot) {
  out[0] = static_cast<unsigned char>(kind);
  unsigned char* payload = out + 1;
  switch (packing[kind]) {
    case Packing::points: {
      const std::vector<Coord3>& pts = points_of(e);
      const auto n = static_cast<std::uint32_t>(pts.size());
      std::memcpy(payload, &n, sizeof n);
      if (n >= points_with_box) {
        // A box with a point that is not finite is stored empty (lo above hi).
        ElementBounds b;
        if (!box_of(pts.data(), n, b)) b.lo = {1, 1, 1}, b.hi = {0, 0, 0};
        std::memcpy(payload + sizeof n, &b.lo, sizeof b.lo);
        std::memcpy(payload + sizeof n + sizeof b.lo, &b.hi, sizeof b.hi);
      }
      if (n) std::memcpy(payload + points_header(n), pts.data(), n * sizeof(Coord3));
      break;
    }
    case Packing::boxed:
      std::memcpy(payload, &slot, sizeof slot);
      break;
    case Packing::plain:
      std::visit([payload](const auto& v) { std::memcpy(payload, static_cast<const void*>(&v), sizeof(v)); }, e);
      break;
  }
}

std::uint32_t slot_of(const unsigned char* record) {
  std::uint32_t slot = 0;
  std::memcpy(&slot, record + 1, sizeof slot);
  return slot;
}

constexpr unsigned char label_kind = static_cast<unsigned char>(Element(Label{}).index());

// The kind byte of element type T.
template <class T, std::size_t I = 0>
constexpr unsigned char kind_of() {
  if constexpr (std::is_same_v<std::variant_alternative_t<I, Element>, T>) return static_cast<unsigned char>(I);
  else return kind_of<T, I + 1>();
}

long clamp_position(long p, long n) { return std::clamp(p, 0L, n); }

}  // namespace

// ---- one structure ---------------------------------------------------------

Structures::Structure::~Structure() = default;

const Element* Structures::Structure::boxed(long index) const { return &boxes[slot_of(record(index))]->element; }

std::uint32_t Structures::Structure::box(Element&& e) {
  // Room first (growing by doubling), so that giving a slot back never needs memory.
  if (boxes.size() == boxes.capacity()) boxes.reserve(std::max<std::size_t>(8, 2 * boxes.capacity()));
  if (free_boxes.capacity() < boxes.capacity()) free_boxes.reserve(boxes.capacity());
  auto owned = std::make_unique<Boxed>();
  owned->bounded = box_of(e, owned->bounds);
  owned->element = std::move(e);
  if (free_boxes.empty()) {
    boxes.push_back(std::move(owned));
    return static_cast<std::uint32_t>(boxes.size() - 1);
  }
  const std::uint32_t slot = free_boxes.back();
  free_boxes.pop_back();
  boxes[slot] = std::move(owned);
  return slot;
}

void Structures::Structure::unbox(long index) {
  const std::uint32_t slot = slot_of(record(index));
  boxes[slot].reset();
  free_boxes.push_back(slot);
}

const Element* Structures::Structure::get(long index, ElementScratch& scratch) const {
  const unsigned char* r = record(index);
  const unsigned char* payload = r + 1;
  switch (packing[r[0]]) {
    case Packing::boxed: return boxed(index);
    case Packing::points: {
      std::uint32_t n = 0;
      std::memcpy(&n, payload, sizeof n);
      Element& slot = r[0] == scratch.polyline.index() ? scratch.polyline : scratch.markers;
      std::vector<Coord3>& pts =
          r[0] == scratch.polyline.index() ? std::get<Polyline>(slot).points : std::get<Markers>(slot).points;
      pts.resize(n);
      if (n) std::memcpy(static_cast<void*>(pts.data()), payload + points_header(n), n * sizeof(Coord3));
      return &slot;
    }
    case Packing::plain:
    default:
      decoders[r[0]](payload, scratch.value);
      return &scratch.value;
  }
}

bool Structures::Structure::bounds(long index, ElementBounds& out) const {
  const unsigned char* r = record(index);
  switch (packing[r[0]]) {
    case Packing::boxed: {
      const Boxed& b = *boxes[slot_of(r)];
      if (!b.bounded) return false;
      out = b.bounds;
      return true;
    }
    case Packing::points: {
      std::uint32_t n = 0;
      std::memcpy(&n, r + 1, sizeof n);
      const unsigned char* after_count = r + 1 + sizeof n;
      out.markers = r[0] == kind_of<Markers>();
      if (n < points_with_box) {
        Coord3 p[points_with_box];
        if (n) std::memcpy(static_cast<void*>(p), after_count, n * sizeof(Coord3));
        return box_of(p, n, out);
      }
      std::memcpy(&out.lo, after_count, sizeof out.lo);
      std::memcpy(&out.hi, after_count + sizeof out.lo, sizeof out.hi);
      out.points = n;
      return out.lo.x <= out.hi.x;
    }
    case Packing::plain:
    default:
      return false;
  }
}

void Structures::Structure::erase(long first, long last) {
  if (first >= last) return;
  for (long i = first; i < last; ++i)
    if (packing[record(i)[0]] == Packing::boxed) unbox(i);
  const std::size_t from = starts[first], to = record_end(last - 1);
  const std::size_t removed = to - from;
  bytes.erase(bytes.begin() + static_cast<long>(from), bytes.begin() + static_cast<long>(to));
  starts.erase(starts.begin() + first, starts.begin() + last);
  for (std::size_t i = static_cast<std::size_t>(first); i < starts.size(); ++i)
    starts[i] -= static_cast<std::uint32_t>(removed);
  if (starts.empty()) {
    boxes.clear();
    free_boxes.clear();
  }
}

bool Structures::Structure::put(long index, Element&& e, bool over) {
  const std::size_t size = record_size(e);
  const std::size_t old_size = over ? record_end(index) - starts[index] : 0;
  if (bytes.size() - old_size + size > std::numeric_limits<std::uint32_t>::max()) return false;
  const std::size_t at = index < this->size() ? starts[index] : bytes.size();
  const std::size_t kind = e.index();
  // Whatever needs memory comes first: when there is none, the structure stays as it was.
  const bool boxing = packing[kind] == Packing::boxed;
  const std::uint32_t slot = boxing ? box(std::move(e)) : 0;
  try {
    if (!over && starts.size() == starts.capacity())
      starts.reserve(std::max<std::size_t>(16, 2 * starts.capacity()));
    if (size > old_size)
      bytes.insert(bytes.begin() + static_cast<long>(at + old_size), size - old_size, 0);
  } catch (...) {
    if (boxing) {
      boxes[slot].reset();
      free_boxes.push_back(slot);
    }
    throw;
  }
  // The record overwritten is still whole at `at`: its element goes now.
  if (over && packing[record(index)[0]] == Packing::boxed) unbox(index);
  if (size < old_size)
    bytes.erase(bytes.begin() + static_cast<long>(at + size), bytes.begin() + static_cast<long>(at + old_size));
  encode(bytes.data() + at, kind, e, slot);
  long shift_from = index + 1;
  if (!over) {
    starts.insert(starts.begin() + index, static_cast<std::uint32_t>(at));
  }
  const auto delta = static_cast<std::uint32_t>(size - old_size);  // modulo 2^32: may be "negative"
  for (std::size_t i = static_cast<std::size_t>(shift_from); i < starts.size(); ++i) starts[i] += delta;
  return true;
}

// ---- the store ---------------------------------------------------------------

namespace {
// Position (1-based) of the first label `value` after position `from`, or 0.
template <class S>
long find_label(const S& st, long from, long value) {
  for (long i = std::max(from, 0L); i < st.size(); ++i) {
    const unsigned char* r = st.record(i);
    if (r[0] != label_kind) continue;
    Label l;
    std::memcpy(static_cast<void*>(&l), r + 1, sizeof l);
    if (l.value == value) return i + 1;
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
  structures_.try_emplace(id);
  return id;
}

bool Structures::destroy(StructureId s) { return structures_.erase(s) > 0; }

bool Structures::empty(StructureId s) {
  Structure* st = find(s);
  if (!st) return false;
  st->decoded.reset();
  st->erase(0, st->size());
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
  st->pointer = clamp_position(position, st->size());
  return true;
}

bool Structures::move_pointer(StructureId s, long offset) {
  Structure* st = find(s);
  if (!st) return false;
  // Saturating add: a huge offset must not overflow.
  long p = st->pointer;
  long n = st->size();
  if (offset > n - p) p = n;
  else if (offset < -p) p = 0;
  else p += offset;
  st->pointer = p;
  return true;
}

bool Structures::pointer_to_end(StructureId s) {
  Structure* st = find(s);
  if (!st) return false;
  st->pointer = st->size();
  return true;
}

long Structures::pointer(StructureId s) const {
  const Structure* st = find(s);
  return st ? st->pointer : 0;
}

bool Structures::pointer_to_label(StructureId s, long label, long offset) {
  Structure* st = find(s);
  if (!st) return false;
  long at = find_label(*st, st->pointer, label);
  if (at == 0) return false;
  st->pointer = at;
  return move_pointer(s, offset);
}

bool Structures::store(StructureId s, Element e) {
  Structure* st = find(s);
  if (!st) return false;
  st->decoded.reset();
  // A surface copied from a stored one and then changed would carry the old
  // tessellation with it: every stored surface starts without one.
  if (auto* surface = std::get_if<NurbsSurface>(&e)) surface->cache.reset();
  if (st->mode == EditMode::replace && st->pointer > 0) return st->put(st->pointer - 1, std::move(e), true);
  if (!st->put(st->pointer, std::move(e), false)) return false;
  ++st->pointer;
  return true;
}

bool Structures::remove(StructureId s, long a, long b) {
  Structure* st = find(s);
  if (!st) return false;
  st->decoded.reset();
  long n = st->size();
  if (a > b) std::swap(a, b);
  long first = std::max(a, 1L), last = std::min(b, n);
  if (first <= last) st->erase(first - 1, last);
  st->pointer = a <= 1 ? 0 : clamp_position(a - 1, st->size());
  return true;
}

bool Structures::remove_between_labels(StructureId s, long first, long second) {
  Structure* st = find(s);
  if (!st) return false;
  long l1 = find_label(*st, st->pointer, first);
  if (l1 == 0) return false;
  long l2 = find_label(*st, l1, second);
  if (l2 == 0) return false;
  st->decoded.reset();
  st->erase(l1, l2 - 1);
  st->pointer = l1;
  return true;
}

long Structures::size(StructureId s) const {
  const Structure* st = find(s);
  return st ? st->size() : 0;
}

const Element* Structures::at(StructureId s, long position) const {
  const Structure* st = find(s);
  if (!st || position < 1 || position > st->size()) return nullptr;
  if (packing[st->record(position - 1)[0]] == Packing::boxed) return st->boxed(position - 1);
  if (!st->decoded) st->decoded = std::make_unique<std::map<long, Element>>();
  auto [it, added] = st->decoded->try_emplace(position);
  if (added) {
    ElementScratch scratch;
    it->second = *st->get(position - 1, scratch);
  }
  return &it->second;
}

std::string Structures::dump(StructureId s) const {
  std::string out;
  const Structure* st = find(s);
  if (!st) return out;
  ElementScratch scratch;
  for (long i = 0; i < st->size(); ++i) {
    out += std::to_string(i + 1);
    out += ": ";
    out += describe(*st->get(i, scratch));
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

bool Structures::trim(StructureId s) {
  Structure* st = find(s);
  if (!st) return false;
  st->bytes.shrink_to_fit();
  st->starts.shrink_to_fit();
  st->boxes.shrink_to_fit();
  return true;
}

}  // namespace view3d
