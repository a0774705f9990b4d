// The floor of show's loading: the least an Xlib program does to put an rp
// picture on the screen. It reads the file whole, opens a window of the
// picture's size, converts every pixel into the default visual's format
// (TrueColor masks, a shift per channel) into one XImage, puts it into the
// window once and then waits until it is ended, as show waits for events
// after loading. For bench/show_vs_floor.sh, which times it against show.
// Usage: show_floor picture.rp
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

int shift_of(unsigned long mask) {
  int s = 0;
  while (mask && !((mask >> s) & 1)) ++s;
  return s;
}

// Bits of the channel below 8: how far an 8-bit value is moved right.
int loss_of(unsigned long mask) {
  int bits = 0;
  for (unsigned long m = mask >> shift_of(mask); m & 1; m >>= 1) ++bits;
  return 8 - bits;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: show_floor picture.rp\n");
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "rb");
  if (!f) {
    std::perror(argv[1]);
    return 1;
  }
  uint8_t head[8];
  if (std::fread(head, 1, 8, f) != 8) return 1;
  const unsigned w = uint16_t((head[4] | head[5] << 8) - (head[0] | head[1] << 8));
  const unsigned h = uint16_t((head[6] | head[7] << 8) - (head[2] | head[3] << 8));
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  if (std::fread(rgb.data(), 1, rgb.size(), f) != rgb.size()) return 1;
  std::fclose(f);

  Display* d = XOpenDisplay(nullptr);
  if (!d) return 1;
  const int screen = DefaultScreen(d);
  Visual* v = DefaultVisual(d, screen);
  if (v->c_class != TrueColor) {
    std::fprintf(stderr, "show_floor: TrueColor only\n");
    return 1;
  }
  Window win = XCreateSimpleWindow(d, RootWindow(d, screen), 170, 200, w, h, 1, BlackPixel(d, screen),
                                   WhitePixel(d, screen));
  XMapWindow(d, win);
  GC gc = XCreateGC(d, win, 0, nullptr);

  XImage* img = XCreateImage(d, v, unsigned(DefaultDepth(d, screen)), ZPixmap, 0, nullptr, w, h, 32, 0);
  std::vector<char> data(size_t(img->bytes_per_line) * h);
  img->data = data.data();
  const int rs = shift_of(v->red_mask), gs = shift_of(v->green_mask), bs = shift_of(v->blue_mask);
  const int rl = loss_of(v->red_mask), gl = loss_of(v->green_mask), bl = loss_of(v->blue_mask);
  const bool wide = img->bits_per_pixel == 32 && img->byte_order == LSBFirst;
  const uint8_t* p = rgb.data();
  for (unsigned y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(img->data + size_t(y) * img->bytes_per_line);
    for (unsigned x = 0; x < w; ++x, p += 3) {
      const uint32_t pixel = uint32_t(p[0] >> rl) << rs | uint32_t(p[1] >> gl) << gs | uint32_t(p[2] >> bl) << bs;
      if (wide)
        row[x] = pixel;
      else
        XPutPixel(img, int(x), int(y), pixel);
    }
  }
  XPutImage(d, win, gc, img, 0, 0, 0, 0, w, h);
  XFlush(d);
  for (;;) {  // nothing selected: waits until it is ended
    XEvent ev;
    XNextEvent(d, &ev);
  }
}
