// A dialog's state record kept with its widgets: created when the dialog opens, found from any of its widgets, freed when it closes.
#pragma once

#include <X11/Intrinsic.h>
#include <X11/StringDefs.h>

#include <memory>

// The child of the dialog's shell that w belongs to (w itself when its parent
// is the shell; the shell's own child when w is the shell), null for null.
Widget dialog_root(Widget w);

// Untyped halves of the templates below: the pointer kept as the dialog
// root's user data.
void set_dialog_root_data(Widget root, void* data);
void* dialog_root_data(Widget any);

// Gives the dialog whose root (the shell's child) is root the state s; the
// root owns it until take_dialog_state (or, should the root ever be
// destroyed, until then).
template <class State>
State* attach_dialog_state(Widget root, std::unique_ptr<State> s) {
  State* p = s.release();
  set_dialog_root_data(root, p);
  XtAddCallback(
      root, XtNdestroyCallback,
      [](Widget w, XtPointer, XtPointer) {
        delete static_cast<State*>(dialog_root_data(w));
        set_dialog_root_data(w, nullptr);
      },
      nullptr);
  return p;
}

// The state of the dialog that any (one of its widgets, or its shell)
// belongs to; null once the dialog closed.
template <class State>
State* dialog_state(Widget any) {
  return static_cast<State*>(dialog_root_data(any));
}

// Takes the state away from the dialog that any belongs to (its callbacks
// then find none); the caller frees it.
template <class State>
std::unique_ptr<State> take_dialog_state(Widget any) {
  State* p = dialog_state<State>(any);
  if (p) set_dialog_root_data(dialog_root(any), nullptr);
  return std::unique_ptr<State>(p);
}
