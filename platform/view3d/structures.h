// The structure store: numbered element lists with an element pointer and an editing mode each.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/view3d/elements.h"

namespace view3d {

enum class EditMode { insert, replace };

// Holds every structure of one display connection. Elements are numbered
// 1..size(); pointer position 0 means "before the first element". A new
// structure is empty, its pointer is 0 and its mode is insert; pointer and mode
// persist between calls. Every call naming a structure that does not exist
// does nothing and returns false / 0 / nullptr.
class Structures {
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
  // The element at position 1..size(), or nullptr.
  const Element* at(StructureId s, long position) const;
  // Every element of the structure as "N: description" lines, one per element.
  std::string dump(StructureId s) const;

  // All ids in creation order (for diagnostics).
  std::vector<StructureId> ids() const;

 private:
  struct Structure {
    std::vector<Element> elements;
    long pointer = 0;
    EditMode mode = EditMode::insert;
  };
  Structure* find(StructureId s);
  const Structure* find(StructureId s) const;

  std::unordered_map<StructureId, Structure> structures_;
  StructureId next_id_ = 1;
};

}  // namespace view3d
