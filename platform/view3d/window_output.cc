// Putting a frame into an X window: MIT-SHM when the server has it and an attach succeeds, else XPutImage.
#include "platform/view3d/window_output.h"

#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdint>
#include <cstdlib>
#include <bit>
#include <cstring>

namespace view3d {

namespace {

// Deepest pixel the layer writes (bits per pixel of the image format).
constexpr int max_bits_per_pixel = 32;

// Errors while trying to attach shared memory are expected on remote
// servers; they are caught here instead of ending the program.
bool attach_failed = false;
// Stands in for Xlib's default handler, which would end the process, and only records that an
// error arrived.
int catch_error(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

bool visual_class_served(int c) {
  return c == TrueColor || c == DirectColor || c == PseudoColor || c == StaticColor || c == GrayScale ||
         c == StaticGray;
}

// Depth and storage size differ: pixels of depth 24, for example, are commonly stored in 32 bits.
// Returns 0 when the server lists no format for the depth.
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

struct WindowOutput::Image {
  XImage* image = nullptr;
  bool shared = false;
  // XShmCreateImage keeps a pointer to this struct inside the XImage, so it must stay at one
  // address as long as the image lives. Image is held by unique_ptr for that reason too: moving
  // the pointer does not move the struct.
  XShmSegmentInfo shm{};
};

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

// update_size() fills in a null visual or zero depth from the window and gives the frame its first
// size. No image is made until present() needs one.
WindowOutput::WindowOutput(Display* display, Window window, Visual* visual, int depth)
    : display_(display), window_(window), visual_(visual), depth_(depth) {
  gc_ = XCreateGC(display_, window_, 0, nullptr);
  update_size();
}

// Both steps talk to the server, so the display must still be open when a WindowOutput is
// destroyed.
WindowOutput::~WindowOutput() {
  release_image();
  if (gc_) XFreeGC(display_, gc_);
}

// Also returns false when the attributes can't be read; frame and image then stay as they were.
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

void WindowOutput::release_image() {
  if (!image_) return;
  if (image_->shared) {
    // The server is told to let go first, and the sync makes sure it has done so before the local
    // mapping is dropped.
    XShmDetach(display_, &image_->shm);
    XSync(display_, False);
    shmdt(image_->shm.shmaddr);
    image_->image->data = nullptr;  // not ours to free through Xlib
  }
  if (image_->image) XDestroyImage(image_->image);  // frees malloc'd data of a plain image
  image_.reset();
}

// Makes an image of the frame's size: shared when the server takes the
// attach, else in ordinary memory.
bool WindowOutput::make_image() {
  const int w = frame_.width(), h = frame_.height();
  if (w <= 0 || h <= 0) return false;
  auto img = std::make_unique<Image>();
  // The extension being present doesn't prove that the server can reach this machine's memory, so
  // the attach below is tried and checked as well.
  if (allow_shm_ && XShmQueryExtension(display_)) {
    XImage* x = XShmCreateImage(display_, visual_, depth_, ZPixmap, nullptr, &img->shm, w, h);
    if (x) {
      // The size comes from bytes_per_line, which may include padding, so the image has to be
      // created before its memory.
      img->shm.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(x->bytes_per_line) * h, IPC_CREAT | 0600);
      void* addr = img->shm.shmid >= 0 ? shmat(img->shm.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (addr != reinterpret_cast<void*>(-1)) {
        img->shm.shmaddr = x->data = static_cast<char*>(addr);
        img->shm.readOnly = False;
        // Delivers errors of earlier requests to the previous handler, so that attach_failed can
        // only speak of the attach.
        XSync(display_, False);
        attach_failed = false;
        XErrorHandler old = XSetErrorHandler(catch_error);
        Status ok = XShmAttach(display_, &img->shm);
        // XShmAttach only queues a request, and a refusal comes back later as an X error. This
        // waits for it while catch_error is still installed.
        XSync(display_, False);
        XSetErrorHandler(old);
        // Marked for removal now: it goes away with the last detach.
        shmctl(img->shm.shmid, IPC_RMID, nullptr);
        if (ok && !attach_failed) {
          img->image = x;
          img->shared = true;
          image_ = std::move(img);
          return true;
        }
        shmdt(addr);
      } else if (img->shm.shmid >= 0) {
        shmctl(img->shm.shmid, IPC_RMID, nullptr);
      }
      // The segment is detached or was never mapped, so the image must not carry its address into
      // XDestroyImage. Control then falls through to the plain image.
      x->data = nullptr;
      XDestroyImage(x);
    }
  }
  int bpp = bits_per_pixel_for(display_, depth_);
  if (bpp <= 0 || bpp > max_bits_per_pixel) return false;
  XImage* x = XCreateImage(display_, visual_, depth_, ZPixmap, 0, nullptr, w, h, bpp > 16 ? 32 : bpp, 0);
  if (!x) return false;
  x->data = static_cast<char*>(std::malloc(static_cast<size_t>(x->bytes_per_line) * h));
  if (!x->data) {
    XDestroyImage(x);
    return false;
  }
  img->image = x;
  image_ = std::move(img);
  return true;
}

void WindowOutput::present() {
  // Catches a frame that was resized through frame() without update_size(), which would leave the
  // image at the old size.
  if (image_ && (image_->image->width != frame_.width() || image_->image->height != frame_.height()))
    release_image();
  if (!image_ && !make_image()) {
    XFlush(display_);
    return;
  }
  XImage* x = image_->image;
  const int w = frame_.width(), h = frame_.height();
  const pixel_t* src = frame_.pixels().data();
  const bool native_order = (x->byte_order == LSBFirst) == (std::endian::native == std::endian::little);
  if (x->bits_per_pixel == 32 && native_order) {
    for (int y = 0; y < h; ++y) {
      // Image rows are bytes_per_line apart, while the frame's rows are packed w pixels apart, so
      // the two offsets are computed separately.
      auto* row = reinterpret_cast<std::uint32_t*>(x->data + static_cast<size_t>(y) * x->bytes_per_line);
      for (int i = 0; i < w; ++i) row[i] = static_cast<std::uint32_t>(src[static_cast<size_t>(y) * w + i]);
    }
  } else if (x->bits_per_pixel == 8) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<unsigned char*>(x->data + static_cast<size_t>(y) * x->bytes_per_line);
      for (int i = 0; i < w; ++i) row[i] = static_cast<unsigned char>(src[static_cast<size_t>(y) * w + i]);
    }
  } else {
    // XPutPixel handles other pixel sizes and a foreign byte order, at the price of a call per
    // pixel.
    for (int y = 0; y < h; ++y)
      for (int i = 0; i < w; ++i) XPutPixel(x, i, y, src[static_cast<size_t>(y) * w + i]);
  }
  if (image_->shared) {
    XShmPutImage(display_, window_, gc_, x, 0, 0, 0, 0, w, h, False);
    // The image memory is written again by the next present: wait until the
    // server has read it.
    XSync(display_, False);
  } else {
    // XPutImage copies the pixels into the request stream, so a flush is enough and the image may
    // be rewritten at once.
    XPutImage(display_, window_, gc_, x, 0, 0, 0, 0, w, h);
    XFlush(display_);
  }
  used_shm_ = image_->shared;
}

}  // namespace view3d
