// Every box, question, prompt and dialog shell the modeller pops up, each opened the way the user
// opens it: the table that the window-title test and the screen-fit test walk.
#pragma once

#include "modeller/dialogs/tests/dialog_fixture.h"

#include <X11/Intrinsic.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace dialog_test {

// One shell and how the user opens it.
struct ShellOpening {
  const char* what;
  std::function<void()> open;
  const char* shell;  // the widget name of the shell that opens
  const char* title;  // the title the window manager shows
};

// The scene that every_shell expects to be open, read from dir/scene.cad: a
// torus that the delete question's pick finds.
const char* every_shell_scene();

// The openings in order; dir holds the scene's file, which the question
// before opening over a changed scene opens again. Each opening leaves the
// shells it opened up (close_new closes them) and the editing mode "new".
std::vector<ShellOpening> every_shell(const std::string& dir);

// Shells of the modeller that are popped up now.
std::set<Widget> popped_up();

// Closes every shell that opened since before, as the window manager's close
// does, newest first.
void close_new(const std::set<Widget>& before);

}  // namespace dialog_test
