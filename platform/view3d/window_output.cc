// Putting a frame into an X window: MIT-SHM when the server has it and an attach succeeds, else XPutImage.
#include "platform/view3d/window_output.h"

#include <bit>
#include <cstdint>

namespace view3d {

namespace {

// Deepest pixel the layer writes (bits per pixel of the image format).
constexpr int max_bits_per_pixel = 32;

bool visual_class_served(int c) {
  return c == TrueColor || c == DirectColor || c == PseudoColor || c == StaticColor || c == GrayScale ||
         c == StaticGray;
}

// Yields 0 when the server lists no format for this depth or the list can't be had, and
// initialise() turns that away because it is below 8. Depth and storage size differ: depth 24 is
// commonly stored in 32 bits per pixel.
int bits_per_pixel_for(Display* display, int depth) {
  int count = 0;
  XPixmapFormatValues* formats = XListPixmapFormats(display, &count);
  int bpp = 0;
  for (int i = 0; i < count; ++i)
    if (formats[i].depth == depth) bpp = formats[i].bits_per_pixel;
  if (formats) XFree(formats);
  return bpp;
}

}  // namespace

bool initialise(Display* display, ExtensionInfo& info, std::string& error) {
  if (!display) {
    error = "no display connection";
    return false;
  }
  int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  int depth = DefaultDepth(display, screen);
  if (!visual || !visual_class_served(visual->c_class)) {
    error = "the default visual has a class the 3D view cannot draw into";
    return false;
  }
  int bpp = bits_per_pixel_for(display, depth);
  if (depth < 8 || depth > 32 || bpp < 8 || bpp > max_bits_per_pixel) {
    error = "the default visual's depth " + std::to_string(depth) + " is not supported by the 3D view";
    return false;
  }
  info = reported_extension_info();
  return true;
}

WindowOutput::WindowOutput(Display* display, Window window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth) {
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  // Runs once here so that the frame has the window's size, and so that a null visual or a zero
  // depth is filled in from the window before the first image is made.
  update_size();
}

WindowOutput::~WindowOutput() {
  release_image();
  if (gc_) XFreeGC(display_, gc_);
}

// False means either an unchanged size or a failed query; in both cases the frame and its picture
// stay as they were.
bool WindowOutput::update_size() {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, window_, &a)) return false;
  if (!visual_) visual_ = a.visual;
  if (!depth_) depth_ = a.depth;
  if (a.width == frame_.width() && a.height == frame_.height()) return false;
  frame_.resize(a.width, a.height);
  // The old image has the old dimensions, so it goes now and the next present() makes one that
  // fits.
  release_image();
  return true;
}

void WindowOutput::release_image() { image_.reset(); }

// Makes an image of the frame's size: shared when the server takes the
// segment, else in ordinary memory.
bool WindowOutput::make_image() {
  const int w = frame_.width(), h = frame_.height();
  if (w <= 0 || h <= 0) return false;
  // Built in a local first: image_ is set only once the image is usable, so after a failure it
  // stays empty and the next present() tries again.
  auto img = std::make_unique<xdisplay::SharedImage>(display_, visual_, depth_, unsigned(w), unsigned(h), allow_shm_);
  if (!img->image() || img->image()->bits_per_pixel > max_bits_per_pixel) return false;
  image_ = std::move(img);
  return true;
}

void WindowOutput::present() {
  // frame() hands out a mutable reference, so the frame can get another size without
  // update_size(). The copy loops below run over the frame's size and would overrun a smaller
  // image.
  if (image_ && (image_->image()->width != frame_.width() || image_->image()->height != frame_.height()))
    release_image();
  if (!image_ && !make_image()) {
    XFlush(display_);
    return;
  }
  XImage* x = image_->image();
  const int w = frame_.width(), h = frame_.height();
  const pixel_t* src = frame_.pixels().data();
  // Whole 32-bit words may be stored directly only if the image's byte order is the host's.
  // Otherwise the XPutPixel branch below places the bytes in the image's order.
  const bool native_order = (x->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  if (x->bits_per_pixel == 32 && native_order) {
    for (int y = 0; y < h; ++y) {
      // Image rows are bytes_per_line apart and may be padded, while frame rows are packed. With w
      // = 100, row 2 starts at source index 200 but at byte 2 * bytes_per_line of the image.
      auto* row = reinterpret_cast<std::uint32_t*>(x->data + static_cast<size_t>(y) * x->bytes_per_line);
      for (int i = 0; i < w; ++i) row[i] = static_cast<std::uint32_t>(src[static_cast<size_t>(y) * w + i]);
    }
  } else if (x->bits_per_pixel == 8) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<unsigned char*>(x->data + static_cast<size_t>(y) * x->bytes_per_line);
      for (int i = 0; i < w; ++i) row[i] = static_cast<unsigned char>(src[static_cast<size_t>(y) * w + i]);
    }
  } else {
    // The slow path for the remaining formats, such as 16 or 24 bits per pixel, or 32 in the other
    // byte order.
    for (int y = 0; y < h; ++y)
      for (int i = 0; i < w; ++i) XPutPixel(x, i, y, src[static_cast<size_t>(y) * w + i]);
  }
  // A shared image is written again by the next present: put() waits until
  // the server has read it.
  image_->put(window_, gc_, 0, 0, 0, 0, unsigned(w), unsigned(h));
  used_shm_ = image_->shared();
}

}  // namespace view3d
