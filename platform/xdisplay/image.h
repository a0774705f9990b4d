// A client-side picture for a display: an XImage in shared memory (MIT-SHM) where the server
// takes it, else in ordinary memory.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

namespace xdisplay {

// An XImage (ZPixmap) that a program fills and puts into drawables.
//
// Where the server runs on this machine and takes the segment (MIT-SHM),
// the pixels lie in shared memory and a put costs the server one copy;
// otherwise they lie in ordinary memory and go through the connection
// (XPutImage). Either way the caller writes the pixels through image()
// (data, bytes_per_line, bits_per_pixel, byte_order).
class SharedImage {
 public:
  // An image of width x height pixels of visual at depth. With
  // allow_shared false it is always in ordinary memory.
  SharedImage(Display* display, Visual* visual, int depth, unsigned width, unsigned height,
              bool allow_shared = true);
  // Detaches the segment (after the server is done with it) and frees the
  // pixels.
  ~SharedImage();
  SharedImage(const SharedImage&) = delete;
  SharedImage& operator=(const SharedImage&) = delete;

  // The image to fill; nullptr when none could be made.
  XImage* image() const { return image_; }
  bool shared() const { return shared_; }

  // Puts the area (src_x, src_y, width, height) of the image at (x, y) of
  // drawable. A shared image waits until the server has read it, so that
  // the caller may write the pixels again at once; an ordinary one is
  // flushed to the server.
  void put(Drawable drawable, GC gc, int src_x, int src_y, int x, int y, unsigned width, unsigned height);

 private:
  bool attach(Visual* visual, int depth, unsigned width, unsigned height);

  Display* display_;
  XImage* image_ = nullptr;
  bool shared_ = false;
  XShmSegmentInfo segment_{};
};

}  // namespace xdisplay
