// What the height, control-point and control-net matrices share: the matrix dialog itself, strict
// count fields, checks before an object is changed.
#pragma once

#include <Xm/Xm.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/numbers.h"
#include "kit/widget_kit.h"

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

// Hides the matrix, forgets its fields, sets *shell to null and ends the
// object dialog (end_object_dialog).
void matrix_close(Widget* shell, std::vector<Widget>* fields);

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
