// The frame the height-field, NURBS and Bezier dialogs are rows of: a first dialog (the geometry
// frame's skeleton around the dialog's fields and the cover list), whose "ok" hands the dialog's
// state on to its matrix dialog, whose "ok" makes or changes the object.
#pragma once

#include <Xm/Xm.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "kit/dialog_state.h"
#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "modeller/dialogs/dialog_modes.h"
#include "modeller/dialogs/objects/geometry_frame.h"
#include "modeller/scene/scene.h"

class grobjekt;

// Builds the matrix dialog "matrixdialog" under WTop: a scrolled grid of one
// text "matrixt" per value (horizontal row-column packed in columns, so
// num_columns gives that many rows), and the buttons "ok", "pick",
// "cancel". The window manager's close acts as cancel. The camera path's
// matrix bears the same widget names, so the title (what the matrix holds)
// is set here. Fills *fields and returns the shell (managed).
Widget matrix_open(const char* title, short num_columns, const std::vector<FieldText>& values,
                   Dimension field_width, XtCallbackProc ok, XtCallbackProc cancel,
                   std::vector<Widget>* fields);

// Hides the matrix, sets *shell to null and ends the object dialog
// (end_object_dialog).
void matrix_close(Widget* shell);

// After the first dialog's "ok": the first dialog is closed, the matrix
// keeps the object dialog busy until it closes, so that no second object
// dialog reloads the record the matrix works on.
void matrix_hold_object_dialog(Widget matrix_shell);

// Copies a caller's grid of rows × cols values (a primitive's array always
// holds that many) into *out; leaves *out empty for no values, an empty grid
// or one whose size would not fit in memory.
template <class T>
void copy_grid(std::vector<T>* out, const T* values, unsigned long rows, unsigned long cols) {
  if (values && rows > 0 && cols > 0 && cols <= SIZE_MAX / sizeof(T) / rows)
    out->assign(values, values + rows * cols);
  else
    out->clear();
}

// The fields of a matrix in mode "change": field k shows format(stored[k])
// for every stored value; fields beyond the stored ones keep their text.
template <class T, class Format>
void show_stored(std::vector<FieldText>* fields, const std::vector<T>& stored, Format format) {
  for (size_t k = 0; k < fields->size() && k < stored.size(); ++k)
    (*fields)[k] = format(stored[k]);
}

// ---------------------------------------------------------------------------
// One dialog of the family as the frame sees it. A dialog file fills a
// MatrixDialogType over its state with what differs (names, record, the
// fields of each step, what the matrix's "ok" makes of the record); the
// frame builds both steps, hands the state from the first to the matrix and
// closes them. The dialog's named callbacks (CBYBufferOk ...) hand over to
// the frame.

template <class State>
struct MatrixDialogType {
  int type;                   // the type code (TYP_YBUFFER ...)
  GeometryDialogNames names;  // the first dialog's widget names and size
  Widget* first;              // the first dialog's handle (WYBufferDialog ...)
  Widget* matrix;             // the matrix's handle (WMatrixDialog ...)
  // The state's roles: mode, the object being changed, the parent number of
  // a new object, the label that shows the cover number.
  ObjectDialogMode State::*mode;
  Handle<grobjekt> State::*grobj;
  unsigned long State::*anknr;
  Widget State::*cover_label;
  // The cover head of the state's record.
  GeometryCoverHead& (*head)(State& s);
  // The first dialog's named callbacks: "ok", "cancel", "help", the cover list;
  // whether it has a "pick" (not where the points are entered in the matrix).
  GeometryDialogCallbacks callbacks;
  // Loads the record: from obj when the dialog changes an object (obj null
  // otherwise; of another type: the defaults), else with the defaults.
  void (*load)(State& s, grobjekt* obj);
  // Builds the first dialog's labels and fields in w.row2; may set w.row2 to
  // the row the cover frame goes into.
  void (*build)(State& s, GeometryDialogWidgets& w);
  // Reads the first dialog's fields into the record; false (the field's box
  // shown) keeps the first dialog open.
  bool (*read)(State& s);
  // The matrix: its title, its number of grid columns, its fields' width and
  // texts, and its named "ok" and "cancel".
  const char* title;
  short (*columns)(const State& s);
  Dimension field_width;
  std::vector<FieldText> (*values)(const State& s);
  XtCallbackProc matrix_ok, matrix_cancel;
  // Keeps the matrix's fields in the state.
  void (*keep_fields)(State& s, std::vector<Widget> fields);
  // Reads the matrix's fields into the record; false (the field's box
  // shown) keeps the matrix open.
  bool (*read_matrix)(State& s);
  // A new object: nr is what ank_grobjekt_objdialog gave (never 0); appends
  // the primitive from the record and builds its structure.
  void (*append)(State& s, unsigned long nr);
  // A change: writes the record into obj, the object the dialog was opened
  // for as the scene finds it now; false when it is no longer of this type.
  bool (*change)(State& s, grobjekt* obj);
};

// The state of the first dialog (w null: the open one's) and of the matrix
// (w null: the open one's) w belongs to.
template <class State>
State* first_dialog_state(const MatrixDialogType<State>& t, Widget w) {
  return dialog_state<State>(w ? w : *t.first);
}
template <class State>
State* matrix_dialog_state(const MatrixDialogType<State>& t, Widget w) {
  return dialog_state<State>(w ? w : *t.matrix);
}

// The state of t's open dialog (its first dialog or its matrix), null when
// neither is.
template <class State>
State* open_matrix_dialog_state(const MatrixDialogType<State>& t) {
  if (*t.matrix) return dialog_state<State>(*t.matrix);
  if (*t.first) return dialog_state<State>(*t.first);
  return nullptr;
}

// Opens t's first dialog in mode art: loads the record, builds the frame
// around the fields and shows it.
template <class State>
void open_first_dialog(const MatrixDialogType<State>& t, Widget parent, grobjekt* obj,
                       unsigned long anknr, ObjectDialogMode art) {
  auto owned = std::make_unique<State>();
  (*owned).*t.mode = art;
  (*owned).*t.anknr = anknr;
  (*owned).*t.grobj = handle_of(obj);
  t.load(*owned, art == ObjectDialogMode::change ? obj : nullptr);
  create_cover_items(t.head(*owned));

  GeometryDialogWidgets w = geometry_dialog_begin(parent, t.names);
  State* s = attach_dialog_state(w.row1, std::move(owned));
  t.build(*s, w);
  geometry_dialog_finish(w, t.names, t.callbacks, t.head(*s));
  *t.first = w.shell;
  (*s).*t.cover_label = w.coverlabel;
}

// Opens t's matrix with the state the first dialog handed on.
template <class State>
void open_matrix_dialog(const MatrixDialogType<State>& t, std::unique_ptr<State> s) {
  if (!s) return;
  std::vector<Widget> fields;
  *t.matrix = matrix_open(t.title, t.columns(*s), t.values(*s), t.field_width, t.matrix_ok,
                          t.matrix_cancel, &fields);
  t.keep_fields(*s, std::move(fields));
  attach_dialog_state(dialog_root(*t.matrix), std::move(s));
  matrix_hold_object_dialog(*t.matrix);
}

// The first dialog's "ok" (w: the pressed button, or null for the open
// dialog): reads its fields, closes it and opens the matrix with its state.
template <class State>
void first_dialog_ok(const MatrixDialogType<State>& t, Widget w) {
  State* s = first_dialog_state(t, w);
  if (!s || !t.read(*s)) return;
  std::unique_ptr<State> handed = take_dialog_state<State>(w ? w : *t.first);
  geometry_dialog_hand_on(t.first, t.head(*handed));
  open_matrix_dialog(t, std::move(handed));
}

// The first dialog's "cancel" (and the window manager's close): closes it
// and frees the state.
template <class State>
void first_dialog_cancel(const MatrixDialogType<State>& t, Widget w) {
  std::unique_ptr<State> s = take_dialog_state<State>(w ? w : *t.first);
  if (s) geometry_dialog_close(t.first, t.head(*s));
}

// The first dialog's cover list.
template <class State>
void first_dialog_cover(const MatrixDialogType<State>& t, Widget w, XtPointer call) {
  if (State* s = first_dialog_state(t, w)) geometry_cover_chosen(t.head(*s), (*s).*t.cover_label, call);
}

// Closes the matrix w belongs to (w null: the open one) and frees the state.
template <class State>
void close_matrix_dialog(const MatrixDialogType<State>& t, Widget w) {
  std::unique_ptr<State> s = take_dialog_state<State>(w ? w : *t.matrix);
  if (!s) return;
  matrix_close(t.matrix);
}

// The matrix's "ok": reads its fields, then appends the object (mode "new")
// or changes it, and closes the matrix. An append that ank_grobjekt_objdialog
// refuses keeps the matrix open.
template <class State>
void matrix_dialog_ok(const MatrixDialogType<State>& t, Widget w) {
  State* s = matrix_dialog_state(t, w);
  if (!s || !t.read_matrix(*s)) return;
  if ((*s).*t.mode == ObjectDialogMode::create) {
    unsigned long nr = ank_grobjekt_objdialog(t.type, (*s).*t.anknr, t.head(*s).cover);
    if (!nr) return;
    t.append(*s, nr);
  } else {
    grobjekt* changed = aktuelle_szene.find((*s).*t.grobj);
    if (!changed || !t.change(*s, changed)) errorbox(kObjectGone);
  }
  close_matrix_dialog(t, w);
}
