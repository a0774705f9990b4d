// The scene file in its two forms (modeller and renderer), the camera list file
// "scene_kameras", and the reader of the modeller form.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "modeller/scene/limits.h"
#include "modeller/scene/scene.h"

// The reader bounds every count by the limits the dialogs share (scene/limits.h); a record
// outside them is skipped with a message naming its line.

// Writes the current scene. ray 0: the modeller form; otherwise the renderer form and the
// camera list file "scene_kameras" in the current directory (both replaced together:
// each is written to a temporary file beside it and renamed only after every write
// succeeded, so on failure neither changes). star non-zero adds the star blocks.
// Returns 1 on success, 0 on any failure (nothing changed then), also when a file to be
// replaced is write-protected or is a directory, FIFO or socket (refused without waiting
// for a reader); links are written through (base/file_replace.h). Object numbers in the file
// run 1..n in list order with parent numbers to match; the live objects keep theirs, so the
// view's pick ids stay valid.
int save_data(const char* name, unsigned char ray, unsigned char star);

// How an open ended.
enum class OpenOutcome {
  not_opened,   // the file cannot be opened; nothing was said (the caller tells the user)
  refused,      // not read, and why went to the error sink: not a regular file (a device, a
                // pipe), larger than scene_file_limit, or its scene does not fit into memory
  read_whole,   // read without a diagnostic and swapped in
  read_damaged, // swapped in, but records were dropped: the file's scene is not all there
};

// Reads a modeller-form file into a new scene and swaps it in (install_scene). The current
// scene is untouched unless the outcome is read_whole or read_damaged. Diagnostics: all are
// printed on standard error, the first (and their count) goes to the error sink once. The
// memory an open that did not fit took is given back to the system.
OpenOutcome open_scene_file(const char* name);

// The same as 1 (read, whole or damaged) or 0 (not opened or refused).
int open_data(const char* name);

// A file name as messages quote it: at most 200 bytes, cut at a character boundary ("..."
// appended then).
std::string quoted_file_name(const std::string& name);

// The largest scene file read (bytes); tests may lower it.
inline constexpr std::size_t kMaxSceneFileBytes = std::size_t(256) << 20;
extern std::size_t scene_file_limit;

// ---- The pieces, usable on any scene without globals or files ----

// What the writer needs beyond the scene: the world transform and the fog.
struct WriteSettings {
  DrawareaDataRec world;    // scale, angles, translation (fixed point unused), nebel
  bool ray = false;         // renderer form
  bool star = false;        // star blocks (renderer form)
};

// The scene file text of s. In the renderer form *kameras (if given) receives the camera
// list file text.
std::string write_scene(const Scene& s, const WriteSettings& w, std::string* kameras = nullptr);
// The same into *out (emptied first; its storage is reused).
void write_scene(const Scene& s, const WriteSettings& w, std::string* out, std::string* kameras);

// The camera list file text for a camera list head.
std::string write_kameras(const kameral* head);

// The fixed text of the eleven star blocks (1134 bytes).
const char* star_blocks();

// One diagnostic of the reader: the line counter at the problem and the text.
struct ReadDiagnostic {
  unsigned long line;
  std::string text;
};

struct ReadResult {
  bool opened = false;               // false: the file could not be opened or was refused
  std::string problem;               // why it was refused (empty when it could not be opened)
  std::vector<ReadDiagnostic> diagnostics;
};

// Parses a modeller-form text into *out (which should be empty). Never fails as a whole:
// sound records are kept, others are dropped and reported by line (a record is created only
// when all of it was read). Each line of a record holds exactly its values, as the writer
// writes them; between records white space is free. A parent must be an object read before
// (else the object loads at top level, with a message). Counts over the caps above drop
// their record. Numbers in the C locale, finite only.
void read_scene_text(const std::string& text, Scene* out, std::vector<ReadDiagnostic>* diag);
// The same from a file: only a regular file of at most scene_file_limit bytes is read
// (named pipes are opened without waiting for a writer, and refused).
ReadResult read_scene_file(const char* name, Scene* out);

// The renderer form of a cone or cylinder (appended to out).
void calc_zylinder(std::string& out, vector p1, vector p2, float r1, float r2, float f3);

// Applies the own transforms of object nr and of each object it hangs on (parent first) to
// *p, looking objects up in chain c; stops at number 0 or a number no object has.
void get_transform(const ObjectChain& c, unsigned long nr, vector* p);
// Applies the world transform: its scale about the origin, its turn about its fixed point,
// as for an object and as the view places the world.
void get_global_transform(const DrawareaDataRec& world, vector* p);
