// Client-side pictures in shared memory (MIT-SHM) where the server takes them, else in ordinary memory.
#include "platform/xdisplay/image.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstdlib>

#include "base/large_memory.h"

namespace xdisplay {
namespace {

// Errors while attaching a segment are expected (a server on another
// machine refuses it); they are caught here instead of ending the program.
// Xlib's handlers take no client data, hence the one flag.
bool attach_failed = false;
int catch_attach_error(Display*, XErrorEvent*) {
  attach_failed = true;
  return 0;
}

}  // namespace

SharedImage::SharedImage(Display* display, Visual* visual, int depth, unsigned width, unsigned height,
                         bool allow_shared)
    : display_(display) {
  if (!display_ || !width || !height) return;
  if (allow_shared && XShmQueryExtension(display_) && attach(visual, depth, width, height)) return;
  image_ = XCreateImage(display_, visual, unsigned(depth), ZPixmap, 0, nullptr, width, height, 32, 0);
  if (!image_) return;
  const size_t bytes = size_t(image_->bytes_per_line) * height;
  image_->data = static_cast<char*>(std::malloc(bytes));
  base::prefer_huge_pages(image_->data, bytes);
  if (!image_->data) {
    XDestroyImage(image_);
    image_ = nullptr;
  }
}

bool SharedImage::attach(Visual* visual, int depth, unsigned width, unsigned height) {
  XImage* x = XShmCreateImage(display_, visual, unsigned(depth), ZPixmap, nullptr, &segment_, width, height);
  if (!x) return false;
  segment_.shmid = shmget(IPC_PRIVATE, size_t(x->bytes_per_line) * height, IPC_CREAT | 0600);
  void* addr = segment_.shmid >= 0 ? shmat(segment_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
  if (addr == reinterpret_cast<void*>(-1)) {
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    XDestroyImage(x);  // no data yet
    return false;
  }
  segment_.shmaddr = x->data = static_cast<char*>(addr);
  segment_.readOnly = False;
  XSync(display_, False);
  attach_failed = false;
  XErrorHandler before = XSetErrorHandler(catch_attach_error);
  const Status ok = XShmAttach(display_, &segment_);
  XSync(display_, False);
  XSetErrorHandler(before);
  // Marked for removal now: the segment goes with the last detach.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!ok || attach_failed) {
    shmdt(addr);
    x->data = nullptr;
    XDestroyImage(x);
    return false;
  }
  image_ = x;
  shared_ = true;
  return true;
}

SharedImage::~SharedImage() {
  if (!image_) return;
  if (shared_) {
    XShmDetach(display_, &segment_);
    XSync(display_, False);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;  // not Xlib's to free
  }
  XDestroyImage(image_);  // frees the malloc'd pixels of an ordinary image
}

void SharedImage::put(Drawable drawable, GC gc, int src_x, int src_y, int x, int y, unsigned width,
                      unsigned height) {
  if (!image_) return;
  if (shared_) {
    XShmPutImage(display_, drawable, gc, image_, src_x, src_y, x, y, width, height, False);
    XSync(display_, False);
  } else {
    XPutImage(display_, drawable, gc, image_, src_x, src_y, x, y, width, height);
    XFlush(display_);
  }
}

}  // namespace xdisplay
