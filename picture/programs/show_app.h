// The picture viewer show: loads the renderer's pictures of a camera path
// into server pixmaps and steps through them or plays them.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

#include "picture/window/picture_window.h"

namespace show {

struct ShowApp {
  int millisek = 0;            // pause when playing
  int stereo = 0;
  unsigned anz = 0;            // index of the last loaded picture
  unsigned lastx = 0;          // index of the picture shown
  unsigned loaded = 0;         // number of pictures with a pixmap
  std::vector<Pixmap> pixbuff; // one per loaded picture
  unsigned ramp = 1;           // the next colour test ramp
  std::unique_ptr<picture::PictureWindow> pw;
};

// "scene_erg_<camera>_<eye>.rp"
std::string name(int camera, int eye);

// Reads the arguments, prints them, opens the window and loads the
// pictures. Returns -1 when the event loop should run, else the exit status.
int start(ShowApp& app, int argc, char** argv);

// Handles one event; returns -1 to go on, else the exit status (the window
// is then closed).
int handle_event(ShowApp& app, XEvent& ev);

// The event loop; ends the program.
[[noreturn]] void gr_xevents(ShowApp& app);

// start, then the event loop.
int main(int argc, char** argv);

}  // namespace show
