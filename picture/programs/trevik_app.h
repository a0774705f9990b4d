// The converter Trevik: converts an rp picture into a GIF file, or shows an
// rp picture or a GIF file in a window.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <string>

#include "picture/window/picture_window.h"

namespace trevik {

struct TrevikApp {
  std::unique_ptr<picture::PictureWindow> pw;
};

// The GIF name of a picture path: the path without its last three
// characters, followed by ".gif" (bild.rp gives bild.gif).
std::string gif_name(const std::string& path);

// The usage text on standard error.
void parametererror();

// Converts the rp picture at path; returns the exit status: 0 after a
// successful conversion, 1 when a file cannot be opened or the picture not
// read, 255 when the GIF writer fails.
int konvert(const std::string& path);

// Reads and draws the picture of the display modes ("-srp" or "-sgif").
// Returns -1 when the event loop should run, else the exit status.
int anzeige(TrevikApp& app, const std::string& path);
int anzeigegif(TrevikApp& app, const std::string& path);

// Chooses the mode; -1 when the event loop should run, else the exit status.
int start(TrevikApp& app, int argc, char** argv);

// Handles one event of the display modes; -1 to go on, else the exit status
// (the window is then closed).
int handle_event(TrevikApp& app, XEvent& ev);

[[noreturn]] void gr_xevents(TrevikApp& app);

int main(int argc, char** argv);

}  // namespace trevik
