// Identities of scene objects and records: serial numbers never given out twice in a run, and handles that name one thing by its serial.
#pragma once

#include <cstdint>
#include <algorithm>
#include <cstddef>
#include <vector>

// Every object and every record gets the next serial when it is made: 1, 2, 3, ... over the
// whole run, whichever scene it belongs to. A serial is never given out again, so a thing
// made later at a freed one's address, or with its list number, has a serial of its own.
// 0 names nothing.
using Serial = std::uint64_t;

// The next serial of the run (thread-safe; the first is 1).
Serial next_serial();

// What a dialog, a question box or the button bar keeps instead of a pointer: it names one
// object or record (of class T) by its serial, and says in which slot of its list's table to
// look. Holding one keeps nothing alive and never dangles; the scene's find turns it back
// into a pointer, null once the thing is gone (deleted, or freed with a scene that an open
// replaced). The empty handle names nothing.
template <class T>
struct Handle {
  Serial serial = 0;
  std::uint32_t slot = 0;
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(Handle, Handle) = default;
};

// The handle of p (empty for null).
template <class T>
Handle<T> handle_of(const T* p) {
  return p ? Handle<T>{p->serial, p->slot} : Handle<T>{};
}

// The table of one list that finds its things by handle in constant time, kept by the list's
// own insert and remove operations: a slot per thing (its member slot says which), slots of
// removed things reused. A handle is answered only by the thing in its slot with its serial,
// so a later thing in a reused slot, or at a freed address, never answers to an old handle.
// The table belongs to the list's scene, so swapping scenes swaps the tables with them: the
// handles of a replaced scene's things are found in no other.
template <class T>
class SerialIndex {
 public:
  // The thing h names when this list holds it, else null.
  T* find(Handle<T> h) const {
    if (!h || h.slot >= slots_.size()) return nullptr;
    T* t = slots_[h.slot];
    return t && t->serial == h.serial ? t : nullptr;
  }
  // Enters t and sets t->slot. May throw std::bad_alloc; then nothing was entered.
  void add(T* t) {
    if (free_.empty()) {
      // Room for every slot on the free list first (grown by doubling), so that remove
      // never allocates.
      if (free_.capacity() <= slots_.size())
        free_.reserve(std::max<std::size_t>(slots_.size() + 1, 2 * free_.capacity()));
      slots_.push_back(t);
      t->slot = static_cast<std::uint32_t>(slots_.size() - 1);
    } else {
      t->slot = free_.back();
      free_.pop_back();
      slots_[t->slot] = t;
    }
  }
  // Takes t (entered before) out; never throws.
  void remove(const T* t) {
    if (t->slot < slots_.size() && slots_[t->slot] == t) {
      slots_[t->slot] = nullptr;
      free_.push_back(t->slot);
    }
  }
  void clear() {
    slots_.clear();
    free_.clear();
  }
  std::size_t size() const { return slots_.size() - free_.size(); }

 private:
  std::vector<T*> slots_;
  std::vector<std::uint32_t> free_;
};
