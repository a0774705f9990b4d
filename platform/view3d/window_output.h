// WindowOutput: puts a Frame into an X window (MIT-SHM when possible, else XPutImage).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <string>

#include "platform/view3d/frame.h"
#include "platform/view3d/tables.h"
#include "platform/xdisplay/image.h"

namespace view3d {

// Checks that the display can be served (a TrueColor, DirectColor,
// PseudoColor, StaticColor, GrayScale or StaticGray default visual of depth
// 8..32 with a 32-bit-or-smaller image format) and fills `info` with
// reported_extension_info(). On failure returns false with a reason in `error`.
bool initialise(Display* display, ExtensionInfo& info, std::string& error);

// Owns the client-side picture of one window and puts it on the screen.
// The frame is sized to the window; pixel values are put unchanged, so they
// must already be pixels of the window's visual (see ColourMapping).
class WindowOutput {
 public:
  // `visual` and `depth` may be null / 0: then the window's own are used.
  WindowOutput(Display* display, Window window, Visual* visual = nullptr, int depth = 0);
  ~WindowOutput();
  WindowOutput(const WindowOutput&) = delete;
  WindowOutput& operator=(const WindowOutput&) = delete;

  // The frame, sized to the window as of the last update_size() (the
  // constructor calls it once).
  Frame& frame() { return frame_; }

  // Reads the window's size; when it changed, resizes the frame (losing the
  // picture) and returns true.
  bool update_size();

  // Puts the whole frame into the window and flushes the connection.
  void present();

  // True when the last present() went through MIT-SHM.
  bool used_shared_memory() const { return used_shm_; }

  // With false, present() always uses XPutImage (default true: MIT-SHM is
  // tried first).
  void set_shared_memory_allowed(bool allowed) {
    if (allowed != allow_shm_) release_image();
    allow_shm_ = allowed;
  }

 private:
  void release_image();
  bool make_image();

  Display* display_;
  Window window_;
  Visual* visual_;
  int depth_;
  GC gc_ = nullptr;
  Frame frame_;
  std::unique_ptr<xdisplay::SharedImage> image_;
  bool used_shm_ = false;
  bool allow_shm_ = true;
};

}  // namespace view3d
