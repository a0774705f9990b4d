// The picture viewer show: start-up, loading, stepping and playing.
#include "picture/programs/show_app.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "base/numbers.h"
#include "picture/codecs/rp_file.h"

namespace show {
namespace {

using picture::RpPicture;
using picture::RpStatus;

// The number at the start of text as "%d" reads it (0 for no number),
// held to the range of int.
int scan_int(const char* text) {
  long v = 0;  // out of range: the nearest end of long
  base::scan_long(text, &v);
  return int(std::clamp<long>(v, INT_MIN, INT_MAX));
}

// Reads picture (camera, eye) with its message; false with an error message
// when it cannot be read or has more pixels than a window can show (refused
// before its pixels are allocated).
bool readkopf(RpPicture& pic, int camera, int eye) {
  std::string file = name(camera, eye);
  RpStatus st = picture::read_rp(file, pic, picture::kMaxDisplayPixels * 3);
  if (st == RpStatus::cannot_open) {
    std::cerr << "show: Fehler beim öffnen der Datei " << file << "\n";
    return false;
  }
  std::cout << "Lese Datei " << file << ".\n";
  switch (st) {
    case RpStatus::ok: return true;
    case RpStatus::too_large:
      std::cerr << "show: Bild " << file << " ist zu groß für die Anzeige\n";
      return false;
    case RpStatus::no_memory:
      std::cerr << "show: Kein Speicherplatz mehr für " << file << "\n";
      return false;
    default:
      std::cerr << "show: " << file << " falsches Dateiformat\n";
      return false;
  }
}

// Draws a picture into the back pixmap at row y_offset, then copies the back
// pixmap into the window.
void zeichnepuffer(ShowApp& app, const RpPicture& pic, int y_offset) {
  picture::PictureWindow& pw = *app.pw;
  pw.draw_rows(pic.rgb.get(), pic.width, 0, pic.height, y_offset);
  XCopyArea(pw.display, pw.win.pixmap, pw.win.window, pw.gc, 0, 0, unsigned(pw.win.width),
            unsigned(pw.win.height), 0, 0);
}

// Builds the pixmap of picture i (camera i); false ends the loading. In
// stereo a missing eye-2 picture leaves eye 1 alone and ends the loading
// after this picture (*last). The picture's pixmap is the back pixmap as the
// picture leaves it, handed over to the picture (the next drawing takes a
// fresh back pixmap with the same contents).
bool erzeuge_puffer(ShowApp& app, unsigned i, bool* last) {
  picture::PictureWindow& pw = *app.pw;
  RpPicture eye1;
  if (!readkopf(eye1, int(i), 1)) return false;
  unsigned w = eye1.width + 1, h = eye1.height + 1;
  unsigned ph = app.stereo ? 2 * h : h;
  if (!picture::displayable(w, ph)) {
    std::cerr << "show: Bild " << name(int(i), 1) << " ist zu groß für die Anzeige\n";
    return false;
  }
  zeichnepuffer(app, eye1, 0);
  eye1 = RpPicture{};
  RpPicture eye2;
  if (app.stereo) {
    if (!readkopf(eye2, int(i), 2)) {
      *last = true;
    } else if (!picture::displayable(eye2.width + 1, 2 * (eye2.height + 1))) {
      // Eye 2 starts at row H + 1 of its own header: both halves must fit the
      // protocol's sizes, or the picture keeps eye 1 alone.
      std::cerr << "show: Bild " << name(int(i), 2) << " ist zu groß für die Anzeige\n";
      *last = true;
    } else {
      zeichnepuffer(app, eye2, int(eye2.height + 1));
    }
  }
  app.pixbuff.push_back(pw.hand_over_back_pixmap());
  return true;
}

void copy_picture(ShowApp& app, unsigned i) {
  picture::PictureWindow& pw = *app.pw;
  XCopyArea(pw.display, app.pixbuff[i], pw.win.window, pw.gc, 0, 0, unsigned(pw.win.width),
            unsigned(pw.win.height), 0, 0);
}

// Draws colour test ramp n (1..3) over the window size into the back pixmap.
void draw_ramp(ShowApp& app, unsigned n) {
  picture::PictureWindow& pw = *app.pw;
  unsigned w = unsigned(pw.win.width), h = unsigned(pw.win.height);
  std::vector<uint8_t> rgb(size_t(w) * h * 3);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < w; ++x) {
      uint8_t a = uint8_t(255 * x / w), b = uint8_t(255 * y / h);
      uint8_t* p = &rgb[(size_t(y) * w + x) * 3];
      p[0] = n == 2 ? 0 : a;
      p[1] = n == 1 ? 0 : (n == 2 ? a : b);
      p[2] = n == 3 ? 0 : b;
    }
  pw.draw_rows(rgb.data(), w, 0, h, 0);
}

}  // namespace

std::string name(int camera, int eye) {
  return "scene_erg_" + std::to_string(camera) + "_" + std::to_string(eye) + ".rp";
}

int start(ShowApp& app, int argc, char** argv) {
  if (argc < 4) {
    std::cout << "Bitte geben Sie\n als 1. Parameter die Millisekunden Pause an.\n"
              << " als 2. Parameter 1=Stereo 0=Mono an.\n"
              << " als 3. Parameter die Max. Anzahl der Bilder (eine Seite).\n";
    return 255;
  }
  int pause = scan_int(argv[1]);
  app.stereo = scan_int(argv[2]);
  int count = scan_int(argv[3]);
  std::cout << "Millisek: " << pause << ", Stereo: " << app.stereo << ", Max. Anzahl: " << count << "\n";
  // A negative pause plays without pausing; a count below 1 loads nothing.
  app.millisek = pause < 0 ? 0 : pause;
  unsigned max_pictures = count < 1 ? 0 : unsigned(count);

  picture::RpHeader head;
  RpStatus st = picture::read_rp_header(name(1, 1), head);
  if (st == RpStatus::cannot_open) {
    std::cerr << "show: Fehler beim öffnen der Datei ./scene_erg_1_1.rp\n";
    return 1;
  }
  if (st != RpStatus::ok || head.width() == 0 || head.height() == 0) {
    std::cerr << "show: ./scene_erg_1_1.rp falsches Dateiformat\n";
    return 1;
  }
  std::cout << "x1 = " << head.x1 << " y1 = " << head.y1 << "\n"
            << "x2 = " << head.x2 << " y2 = " << head.y2 << "\n";
  unsigned w = head.width(), h = head.height();
  unsigned wh = app.stereo ? 2 * h : h;
  if (!picture::displayable(w + 1, app.stereo ? 2 * (h + 1) : h + 1)) {
    std::cerr << "show: Bild ./scene_erg_1_1.rp ist zu groß für die Anzeige\n";
    return 1;
  }
  app.pw = std::make_unique<picture::PictureWindow>(picture::show_variant(argc, argv));
  if (!app.pw->initw(int(w), int(wh))) {
    std::cerr << "Fehler beim Fensteröffnen.\n";
    return 1;
  }
  bool last = false;
  for (unsigned i = 1; i <= max_pictures && !last; ++i)
    if (!erzeuge_puffer(app, i, &last)) break;
  app.pw->keep_contents();
  app.loaded = unsigned(app.pixbuff.size());
  app.anz = app.lastx = app.loaded ? app.loaded - 1 : 0;
  std::cout << "Ende einlesen!\n" << "Beenden, mit Strg-C in Shell oder q im Fenster.\n" << std::flush;
  return -1;
}

int handle_event(ShowApp& app, XEvent& ev) {
  picture::PictureWindow& pw = *app.pw;
  switch (pw.handle_common(ev)) {
    case picture::Handled::close: pw.gr_CloseWindow(&pw.win); return 0;
    case picture::Handled::yes: return -1;
    case picture::Handled::no: break;
  }
  if (ev.type == ButtonPress) {
    if (!app.loaded) return -1;  // nothing to step through
    switch (ev.xbutton.button) {
      case Button1:
        app.lastx = app.lastx >= app.anz ? 0 : app.lastx + 1;
        copy_picture(app, app.lastx);
        break;
      case Button3:
        app.lastx = app.lastx == 0 ? app.anz : std::min(app.lastx - 1, app.anz);
        copy_picture(app, app.lastx);
        break;
      case Button2:
        for (app.lastx = 0; app.lastx <= app.anz; ++app.lastx) {
          copy_picture(app, app.lastx);
          XFlush(pw.display);
          std::this_thread::sleep_for(std::chrono::milliseconds(app.millisek));
        }
        app.lastx = app.anz + 1;
        break;
      default: break;
    }
    return -1;
  }
  if (ev.type == KeyPress) {
    char buf[8];
    KeySym sym;
    int n = XLookupString(&ev.xkey, buf, sizeof buf, &sym, nullptr);
    if (n == 1 && buf[0] == 'q') {
      pw.gr_CloseWindow(&pw.win);
      return 0;
    }
    draw_ramp(app, app.ramp);
    app.ramp = app.ramp % 3 + 1;
    pw.copy_to_target();
    XSetWindowColormap(pw.display, pw.win.window, pw.colormap1);
  }
  return -1;
}

void gr_xevents(ShowApp& app) { picture::event_loop(app, handle_event); }

int main(int argc, char** argv) {
  return picture::run_program<ShowApp>(argc, argv, start, handle_event);
}

}  // namespace show
