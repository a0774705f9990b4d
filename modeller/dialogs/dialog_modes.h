// The modes a dialog is opened in: one enum for the object dialogs, one for the record dialogs.
#pragma once

// An object dialog (the attribute dialog, the geometry and matrix dialogs)
// makes a new object or changes a picked one. The values are the ones the
// main window's commands pass (1 new, 3 change).
enum class ObjectDialogMode : char {
  create = 1,  // OK appends a new object
  change = 3,  // OK writes into the object the dialog was opened for
};

// What the OK of an object dialog in mode change says when the object it was
// opened for has gone meanwhile (deleted, or its scene replaced by an open);
// it then changes nothing. The attribute, geometry, matrix and transform
// dialogs share it, as the light and the surface families share theirs.
inline constexpr const char* kObjectGone = "Das Objekt ist nicht mehr da!";

// The mode a main window command passes as a number (anything but 3 is a new object).
inline ObjectDialogMode object_dialog_mode(int mode) {
  return mode == 3 ? ObjectDialogMode::change : ObjectDialogMode::create;
}

// A record dialog (the light and surface record dialogs, opened by the
// selection dialog) appends a record or changes the chosen one. The values
// are the ones the selection dialog passes (1 new, 2 change).
enum class RecordDialogMode : char {
  create = 1,  // OK appends a record
  change = 2,  // OK writes into the record chosen when the dialog opened
};
