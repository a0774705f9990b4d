// How long a program takes to put a picture on the screen: starts it, waits
// for a window of the picture's size to be mapped, and watches the screen
// (the root window's pixels) until the window's last row and middle column
// show the picture's colours exactly; then ends the program. Prints three
// figures in seconds: the time from the start to then, the processor time
// the program took until it ended, and the processor time the X server took
// meanwhile (when XVFB_PID names the server's process: its run time from
// /proc/PID/schedstat, else 0). For bench/show_vs_floor.sh, on a 24-bit
// TrueColor server where every colour shows exactly.
// Usage: [XVFB_PID=pid] time_to_screen picture.rp program [arguments...]
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>
#include <signal.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr auto kLimit = std::chrono::seconds(60);  // a program that never shows the picture

struct Picture {
  unsigned w = 0, h = 0;
  std::vector<uint8_t> rgb;
};

bool read_rp(const char* path, Picture& pic) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) return false;
  uint8_t head[8];
  bool ok = std::fread(head, 1, 8, f) == 8;
  if (ok) {
    pic.w = uint16_t((head[4] | head[5] << 8) - (head[0] | head[1] << 8));
    pic.h = uint16_t((head[6] | head[7] << 8) - (head[2] | head[3] << 8));
    pic.rgb.resize(size_t(pic.w) * pic.h * 3);
    ok = std::fread(pic.rgb.data(), 1, pic.rgb.size(), f) == pic.rgb.size();
  }
  std::fclose(f);
  return ok && pic.w && pic.h;
}

// The processor time a process has run, in nanoseconds (first field of its
// schedstat); 0 when unknown.
double run_time_ns(const char* pid) {
  if (!pid || !*pid) return 0;
  std::ifstream in(std::string("/proc/") + pid + "/schedstat");
  double ns = 0;
  in >> ns;
  return in ? ns : 0;
}

int shift_of(unsigned long mask) {
  int s = 0;
  while (mask && !((mask >> s) & 1)) ++s;
  return s;
}

// Whether the screen shows the pictures' pixels along a strip of the window
// at (wx, wy) on the root: x0..x0+n (one row) or y0..y0+n (one column).
bool strip_shows(Display* d, Window root, const Visual* v, const Picture& pic, int wx, int wy, bool row) {
  const unsigned n = row ? pic.w : pic.h;
  const int x0 = row ? 0 : int(pic.w / 2), y0 = row ? int(pic.h - 1) : 0;
  XImage* img = XGetImage(d, root, wx + x0, wy + y0, row ? n : 1, row ? 1 : n, AllPlanes, ZPixmap);
  if (!img) return false;
  const int rs = shift_of(v->red_mask), gs = shift_of(v->green_mask), bs = shift_of(v->blue_mask);
  bool same = true;
  for (unsigned i = 0; i < n && same; ++i) {
    const unsigned x = row ? i : unsigned(x0), y = row ? unsigned(y0) : i;
    const uint8_t* p = &pic.rgb[(size_t(y) * pic.w + x) * 3];
    const unsigned long want = (unsigned long)p[0] << rs | (unsigned long)p[1] << gs | (unsigned long)p[2] << bs;
    same = XGetPixel(img, row ? int(i) : 0, row ? 0 : int(i)) == want;
  }
  XDestroyImage(img);
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: time_to_screen picture.rp program [arguments...]\n");
    return 2;
  }
  Picture pic;
  if (!read_rp(argv[1], pic)) {
    std::fprintf(stderr, "time_to_screen: cannot read %s\n", argv[1]);
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) return 2;
  const Window root = DefaultRootWindow(d);
  const Visual* v = DefaultVisual(d, DefaultScreen(d));
  if (v->c_class != TrueColor || DefaultDepth(d, DefaultScreen(d)) != 24) {
    std::fprintf(stderr, "time_to_screen: needs a 24-bit TrueColor screen\n");
    return 2;
  }
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);

  const char* server_pid = std::getenv("XVFB_PID");
  const double server0 = run_time_ns(server_pid);
  const auto t0 = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    execvp(argv[2], argv + 2);
    _exit(127);
  }
  std::vector<Window> candidates;
  double seconds = -1;
  while (seconds < 0 && std::chrono::steady_clock::now() - t0 < kLimit) {
    while (XPending(d)) {
      XEvent ev;
      XNextEvent(d, &ev);
      if (ev.type == MapNotify) candidates.push_back(ev.xmap.window);
    }
    for (Window w : candidates) {
      XWindowAttributes a;
      if (!XGetWindowAttributes(d, w, &a) || a.map_state != IsViewable || unsigned(a.width) != pic.w ||
          unsigned(a.height) != pic.h)
        continue;
      int wx = 0, wy = 0;
      Window child;
      XTranslateCoordinates(d, w, root, 0, 0, &wx, &wy, &child);
      if (strip_shows(d, root, v, pic, wx, wy, true) && strip_shows(d, root, v, pic, wx, wy, false)) {
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        break;
      }
    }
    int status;
    if (seconds < 0 && waitpid(pid, &status, WNOHANG) == pid) {
      std::fprintf(stderr, "time_to_screen: %s ended before its picture showed\n", argv[2]);
      return 1;
    }
    pollfd p{ConnectionNumber(d), POLLIN, 0};
    if (seconds < 0) poll(&p, 1, 1);  // a millisecond between looks: the server keeps serving the program
  }
  const double server1 = run_time_ns(server_pid);
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (seconds < 0) {
    std::fprintf(stderr, "time_to_screen: %s did not show the picture\n", argv[2]);
    return 1;
  }
  const double program = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  std::printf("%.4f %.4f %.4f\n", seconds, program, (server1 - server0) / 1e9);
  return 0;
}
