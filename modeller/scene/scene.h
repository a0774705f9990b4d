// A whole scene (objects, records, cameras, ambient, background, fog), the current scene,
// the view observer and error sink seams, and swapping a read scene in.
#pragma once

#include <string>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/records.h"
#include "modeller/scene/state.h"

// Everything a scene file holds. Owns its objects and records; destroying a Scene frees them
// iteratively. The has_ flags tell which optional sections a read file carried: install_scene
// keeps the current ambient colour, background, fog and camera settings where it did not.
struct Scene {
  ObjectChain objects;
  RecordLists records;
  kameradialogs_rec kamera;
  AmbDialogRec amb;
  BackgDialogRec backg;
  float nebel = -1.0f;  // fog visibility of a read file (see has_nebel)
  bool has_ambient = false, has_backgrnd = false, has_nebel = false, has_kamera = false;

  Scene() = default;
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();
  // Frees all objects and records (settings stay).
  void clear();
  // True when no object, record or camera is held.
  bool empty() const;
  // A list handle on this scene's objects that tells no observer (for building and tests).
  liste objekte() { return liste(&objects); }
  // The object or record h names while it belongs to this scene, else null; constant time.
  // Whoever keeps an object or record across callbacks keeps its handle and asks here
  // before writing: a deleted thing, and every thing of a scene replaced by an open, is
  // found no more, and nothing made later (at the same address, with the same list number)
  // answers to an old handle.
  grobjekt* find(Handle<grobjekt> h) const { return objects.find(h); }
  template <class R>
  R* find(Handle<R> h) const {
    return records.list<R>().find(h);
  }
};

// The scene the modeller shows and edits. oliste, the list heads (lichtanf, ...), AmbDialog,
// BackgDialog and kameradialogs are names for its members.
extern Scene aktuelle_szene;

// The view's side of the scene, filled in by the modeller's view; tests install a recording
// fake. With no observer installed (the default) the scene model works without any view.
class SceneView {
 public:
  virtual ~SceneView() = default;
  // A new object of the current scene: give it a structure (set g.structure). Called by
  // oliste.insertobj before the primitive is filled; the create_<type> call follows later.
  virtual void structure_assigned(grobjekt& g) = 0;
  // The object is about to be deleted: remove it from its parent's or the root structure and
  // release g.structure.
  virtual void structure_released(grobjekt& g) = 0;
  // sortiere() gave g a new number (old one passed): rewrite its pick id and the label
  // number + 100 in its parent's or the root structure.
  virtual void renumbered(grobjekt& g, unsigned long old_nr) = 0;
  // Empty the root structure network and build it anew (create_structure), with empty
  // structures for the light markers and the camera path.
  virtual void create_structure() = 0;
  // Build g's structure from its primitive and hang it in (create_<type> for g.typ).
  virtual void create_object(grobjekt& g) = 0;
  // Rebuild the three light marker structures from the record lists (neue_licht_marker,
  // neue_strahler_marker, neue_lichtpoly_marker).
  virtual void rebuild_light_markers() = 0;
  // Rebuild the camera path display (create_kamera).
  virtual void create_kamera() = 0;
  // Render the root network; clear first when clear is set.
  virtual void redraw(bool clear) = 0;
};

// Installs the observer (null: none). The observer must outlive its installation.
void set_scene_view(SceneView* view);
SceneView* scene_view();

// Where the scene core reports errors for the user. The modeller's sink prints "Fehler: "
// on standard error and shows the text in the error box; the default sink (none installed)
// writes "Fehler: " and the text with a line end to standard error.
class ErrorSink {
 public:
  virtual ~ErrorSink() = default;
  virtual void error(const std::string& text) = 0;
};

void set_error_sink(ErrorSink* sink);
// Reports text through the installed sink (or the default one).
void report_error(const std::string& text);

// Swaps a scene read from a file in as the current scene. What it does, in order:
//  1. when the current scene holds anything: the observer releases every object's structure;
//     Transformstruct is reset to the identity and DrawareaData's world transform to the
//     identity (axis, step width and fog stay);
//  2. the objects, records and cameras of s replace the current ones (the old ones end up in
//     s and are freed with it); the ambient colour, background, fog (DrawareaData.nebel) and
//     camera settings are taken from s where s carries them (has_ flags), else kept;
//  3. the observer rebuilds: create_structure(), then for every object in list order
//     structure_assigned() and create_object(), then rebuild_light_markers(), create_kamera(),
//     and one redraw(true).
// The object cursor is left on the last object, the record cursors null. Every handle taken
// on the replaced scene is stale from then on: its things are freed with s, and the new
// scene's things carry serials of their own.
// When the rebuild runs out of memory (std::bad_alloc), the new scene's structures are
// released, the old scene with its settings and cursors is put back and rebuilt, s holds the
// new scene again, and the exception goes on to the caller.
void install_scene(Scene&& s);
