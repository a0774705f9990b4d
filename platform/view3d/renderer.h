// The renderer: traverses a structure network and draws it into a Frame, or picks in it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/view3d/frame.h"
#include "platform/view3d/structures.h"
#include "platform/view3d/tables.h"
#include "platform/view3d/view.h"

namespace view3d {

class ColourTable;

// Inclusion and exclusion name sets of the pick filter. A primitive is
// eligible when the current name set shares a name with `inclusion` and
// none with `exclusion` (an empty inclusion set makes nothing eligible).
struct PickFilter {
  std::vector<long> inclusion;
  std::vector<long> exclusion;
};

// One level of a pick path: the structure, the element position in it (the
// execute element, or in the last step the hit primitive), and the pick id in
// force at that element.
struct PickStep {
  StructureId structure = 0;
  long element = 0;
  long pick_id = 0;
  friend bool operator==(const PickStep&, const PickStep&) = default;
};
using PickPath = std::vector<PickStep>;  // from the root down

// Draws and picks structure networks of one store. Holds the lookup tables
// (views, lights, colour approximation) and the pick filter.
//
// Traversal starts with view index 0 (identity), an empty name set, pick id 0,
// white colours, hollow interior, no reflection, flat interpolation, no
// culling, no lights on and identity transforms. An execute element gives the
// child a copy of the state with global := parent global * parent local and
// local := identity; nothing leaks back. Executes nest at most
// max_execute_depth deep (deeper ones are skipped), which also stops cycles.
//
// Drawing: lines, markers, hollow boundaries and edges test the depth buffer
// with a small bias but do not write it, so they keep traversal order among
// themselves; solid facets test and write it. Facets are never culled and are
// lit on both sides.
class Renderer {
 public:
  static constexpr int max_execute_depth = 64;

  explicit Renderer(const Structures& store);

  // View table. Entry 0 is fixed (identity) and cannot be written.
  bool set_view(int index, const View& view);
  const View* view(int index) const;  // nullptr for an unset entry

  // Light table (indices >= 1). A light that is switched on but has no entry
  // adds nothing.
  bool set_light(int index, const Light& light);
  void delete_light(int index);
  const Light* light(int index) const;

  // Colour approximation table; render() uses entry 0 (the default entry is a
  // TrueColor 8-8-8 mapping).
  void set_colour_mapping(int index, const ColourMapping& mapping);
  const ColourMapping* colour_mapping(int index) const;

  // Background colour used by render(..., clear = true). Default black.
  void set_background(Colour c) { background_ = c; }
  Colour background() const { return background_; }

  void set_pick_filter(const PickFilter& f) { pick_filter_ = f; }
  const PickFilter& pick_filter() const { return pick_filter_; }

  // How many threads render() draws with: 0 (the default) for as many as help, at most one
  // per core (fewer for a frame of few primitives); 1 for the single-threaded path. The
  // picture is the same either way.
  void set_threads(int n) { threads_ = n < 0 ? 0 : n; }
  int threads() const;

  // Renders the network from `root` into the frame. With `clear` the frame is
  // first filled with the background; without it the new picture is drawn
  // over the old one. The depth buffer is reset every time.
  void render(StructureId root, Frame& frame, bool clear);

  // "Pick one", method "last": traverses like render() and tests every
  // eligible primitive against the NPC box (boundaries count as inside; only
  // NPC z in 0..1 can be hit). Returns the path of the last hit in traversal
  // order, or nothing.
  std::optional<PickPath> pick_last(StructureId root, const NpcBox& box) const;

  // Maps a colour to a pixel with colour approximation entry 0 and the
  // dither cell of pixel (x, y).
  pixel_t approximate(Colour c, int x, int y) const;

 private:
  struct Traversal;
  friend struct Traversal;
  struct BandWork;
  // The threads the next frame is drawn with (see set_threads).
  int threads_for_frame() const;
  const ColourTable& colour_table() const;
  // Draws the frame in bands of rows, one thread each (one band: on the calling thread), and
  // keeps how the work fell on the rows. False when the threads or the memory could not be
  // had (nothing is kept then); the caller then draws on one thread without statistics.
  bool render_rows(StructureId root, Frame& frame, bool clear, int bands);

  const Structures& store_;
  std::map<int, View> views_;
  std::map<int, Light> lights_;
  std::map<int, ColourMapping> colour_mappings_;
  Colour background_{0, 0, 0};
  PickFilter pick_filter_;
  int threads_ = 0;
  mutable std::shared_ptr<ColourTable> colour_table_;  // built from entry 0 on first use
  std::shared_ptr<BandWork> band_work_;                 // made with the first frame
};

}  // namespace view3d
