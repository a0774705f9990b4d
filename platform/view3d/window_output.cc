// Putting a frame into an X window.
#include "platform/view3d/window_output.h"

namespace view3d {

struct WindowOutput::Image {
  XImage* image = nullptr;
};

bool initialise(Display* display, ExtensionInfo& info, std::string& error) {
  if (!display) {
    error = "no display";
    return false;
  }
  info = reported_extension_info();
  return true;
}

WindowOutput::WindowOutput(Display* display, Window window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth) {
  update_size();
}

WindowOutput::~WindowOutput() { release_image(); }

bool WindowOutput::update_size() {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window_, &a)) return false;
  if (!visual_) visual_ = a.visual;
  if (!depth_) depth_ = a.depth;
  if (a.width == frame_.width() && a.height == frame_.height()) return false;
  frame_.resize(a.width, a.height);
  release_image();
  return true;
}

void WindowOutput::release_image() { image_.reset(); }

bool WindowOutput::make_image() { return false; }

void WindowOutput::present() { XFlush(display_); }

}  // namespace view3d
