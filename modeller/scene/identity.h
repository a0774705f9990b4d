// Identities of scene objects and records: serial numbers never given out twice in a run, and handles that name one thing by its serial.
#pragma once

#include <cstdint>
#include <unordered_map>

// Every object and every record gets the next serial when it is made: 1, 2, 3, ... over the
// whole run, whichever scene it belongs to. A serial is never given out again, so a thing
// made later at a freed one's address, or with its list number, has a serial of its own.
// 0 names nothing.
using Serial = std::uint64_t;

// The next serial of the run (thread-safe; the first is 1).
Serial next_serial();

// What a dialog, a question box or the button bar keeps instead of a pointer: it names one
// object or record (of class T) by its serial. Holding one keeps nothing alive and never
// dangles; the scene's find turns it back into a pointer, null once the thing is gone
// (deleted, or freed with a scene that an open replaced). The empty handle names nothing.
template <class T>
struct Handle {
  Serial serial = 0;
  explicit operator bool() const { return serial != 0; }
  friend bool operator==(Handle, Handle) = default;
};

// The handle of p (empty for null).
template <class T>
Handle<T> handle_of(const T* p) {
  return Handle<T>{p ? p->serial : 0};
}

// The serial-to-thing table of one list: find in constant time, kept by the list's own
// insert and remove operations. It belongs to the list's scene, so swapping scenes swaps the
// tables with them: the handles of a replaced scene's things are found in no other.
template <class T>
class SerialIndex {
 public:
  // The thing with h's serial, null when this list holds none.
  T* find(Handle<T> h) const {
    if (!h) return nullptr;
    auto it = map_.find(h.serial);
    return it == map_.end() ? nullptr : it->second;
  }
  // Enters t (may throw std::bad_alloc; then nothing was entered).
  void add(T* t) { map_.emplace(t->serial, t); }
  void remove(const T* t) { map_.erase(t->serial); }
  void clear() { map_.clear(); }
  std::size_t size() const { return map_.size(); }

 private:
  std::unordered_map<Serial, T*> map_;
};
