// The structure store: numbered element lists with an element pointer and an editing mode each.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/view3d/elements.h"

namespace view3d {

enum class EditMode { insert, replace };

// Where Structures::Reader::get decodes a packed element: one slot for the plain kinds and
// one each for polylines and markers, whose point lists are reused from call to call.
struct ElementScratch {
  Element value;
  Element polyline{Polyline{}};
  Element markers{Markers{}};
};

// The box around the points of a primitive in its own coordinates, kept with the element
// when it is stored, so that a traversal can pass over a primitive that lies elsewhere
// without reading its points.
struct ElementBounds {
  Coord3 lo, hi;
  std::uint32_t points = 0;  // how many points the box holds
  bool markers = false;      // the points are marker positions (drawn as glyphs around them)
};

// Holds every structure of one display connection. Elements are numbered
// 1..size(); pointer position 0 means "before the first element". A new
// structure is empty, its pointer is 0 and its mode is insert; pointer and mode
// persist between calls. Every call naming a structure that does not exist
// does nothing and returns false / 0 / nullptr.
class Structures {
  struct Structure;

 public:
  // Creates an empty structure and returns its id (never 0, never reused).
  StructureId create();
  // Removes the structure. An execute element that still names it draws nothing.
  bool destroy(StructureId s);
  // Deletes every element; the pointer goes to 0 (the mode is kept).
  bool empty(StructureId s);
  bool exists(StructureId s) const;

  bool set_mode(StructureId s, EditMode mode);
  EditMode mode(StructureId s) const;  // insert for an unknown structure

  // Moves the pointer to `position`, clamped to 0..size().
  bool set_pointer(StructureId s, long position);
  // Moves the pointer by `offset` from where it is, clamped to 0..size().
  bool move_pointer(StructureId s, long offset);
  bool pointer_to_end(StructureId s);
  long pointer(StructureId s) const;  // 0 for an unknown structure
  // Searches forward from pointer + 1 for the first label element with value
  // `label`; when found, the pointer goes to its position + offset (clamped)
  // and true is returned. When the label is not found the pointer stays where
  // it was and false is returned (callers then store nothing).
  bool pointer_to_label(StructureId s, long label, long offset = 0);

  // Stores one element at the pointer. Insert mode: the element goes after the
  // pointer and the pointer moves onto it. Replace mode: the element at the
  // pointer is replaced and the pointer stays; at pointer 0 the element is
  // inserted at position 1 (the pointer then is 1).
  bool store(StructureId s, Element e);

  // Deletes the elements a..b (in either order, clamped to 1..size()); the
  // pointer goes to min(a, b) - 1 (clamped).
  bool remove(StructureId s, long a, long b);
  // Searches forward from pointer + 1 for label `first`, then after it for
  // label `second`, and deletes the elements strictly between them; the pointer
  // goes onto the first label. When either label is missing nothing changes
  // and false is returned.
  bool remove_between_labels(StructureId s, long first, long second);

  long size(StructureId s) const;  // 0 for an unknown structure
  // The element at position 1..size(), or nullptr. The pointer stays valid until the
  // structure is next changed.
  const Element* at(StructureId s, long position) const;
  // Every element of the structure as "N: description" lines, one per element.
  std::string dump(StructureId s) const;

  // All ids in creation order (for diagnostics).
  std::vector<StructureId> ids() const;

  // Gives back the spare room the element list grew into while it was filled (call when a
  // structure is complete; storing more afterwards works as always).
  bool trim(StructureId s);

  // Reads one structure element by element without copying the elements for keeps: the
  // traversals of the renderer use it, also from several threads at once as long as nobody
  // changes the store meanwhile. A reader of an unknown structure has size 0.
  class Reader {
   public:
    long size() const { return s_ ? s_->size() : 0; }
    // Element 1..size(): either the stored element or its copy in scratch, valid until
    // scratch is used again or the structure changes; nullptr outside 1..size().
    const Element* get(long position, ElementScratch& scratch) const {
      if (!s_ || position < 1 || position > s_->size()) return nullptr;
      return s_->get(position - 1, scratch);
    }
    // The box of the primitive at position 1..size() (polylines, markers, fill area sets,
    // face sets, quad meshes); false for other kinds, an empty primitive and one with a point
    // that is not finite.
    bool bounds(long position, ElementBounds& out) const {
      if (!s_ || position < 1 || position > s_->size()) return false;
      return s_->bounds(position - 1, out);
    }

   private:
    friend class Structures;
    explicit Reader(const Structure* s) : s_(s) {}
    const Structure* s_ = nullptr;
  };
  Reader reader(StructureId s) const { return Reader(find(s)); }

 private:
  // Elements are kept packed, one record after the other in `bytes`: a kind byte, then the
  // element's own bytes (attributes, transforms and other plain values), or a point count,
  // the box of the points when there are many, and the points (polylines, markers), or the
  // number of a slot in `boxes` that holds the element on the heap with its box (the kinds
  // holding several lists). A wire mesh of small triangles then costs about a tenth of what
  // a list of Element values would.
  struct Boxed {
    Element element;
    bool bounded = false;
    ElementBounds bounds;
  };
  struct Structure {
    std::vector<unsigned char> bytes;
    std::vector<std::uint32_t> starts;  // where each element's record begins in bytes
    // The list-holding elements, owned here and nowhere else: a record names its slot, and a
    // slot is emptied (the element freed) when its record is deleted or overwritten.
    std::vector<std::unique_ptr<Boxed>> boxes;
    std::vector<std::uint32_t> free_boxes;  // empty slots, taken again first
    long pointer = 0;
    EditMode mode = EditMode::insert;
    // The elements at() handed out, each decoded once; dropped at every change.
    mutable std::unique_ptr<std::map<long, Element>> decoded;

    Structure() = default;
    Structure(Structure&&) noexcept = default;
    Structure& operator=(Structure&&) = delete;
    ~Structure();
    long size() const { return static_cast<long>(starts.size()); }
    const unsigned char* record(long index) const { return bytes.data() + starts[index]; }
    std::size_t record_end(long index) const {
      return index + 1 < size() ? starts[index + 1] : bytes.size();
    }
    const Element* get(long index, ElementScratch& scratch) const;
    bool bounds(long index, ElementBounds& out) const;
    // The element a boxed record holds.
    const Element* boxed(long index) const;
    // Moves e to the heap into a free slot and returns the slot's number.
    std::uint32_t box(Element&& e);
    // Frees the element of a boxed record; its slot is free again.
    void unbox(long index);
    // Removes the records [first, last) (0-based), freeing what they own.
    void erase(long first, long last);
    // Puts e as the record at index (0-based), in front of the one there, or over it.
    bool put(long index, Element&& e, bool over);
  };
  Structure* find(StructureId s);
  const Structure* find(StructureId s) const;

  std::unordered_map<StructureId, Structure> structures_;
  StructureId next_id_ = 1;
};

}  // namespace view3d
