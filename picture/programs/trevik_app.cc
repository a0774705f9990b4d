// The converter Trevik: modes, conversion, display of rp pictures and GIF files.
#include "picture/programs/trevik_app.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "picture/codecs/gif_reader.h"
#include "picture/codecs/gif_writer.h"
#include "picture/codecs/rp_file.h"

namespace trevik {
namespace {

using picture::RpPicture;
using picture::RpStatus;

constexpr unsigned kRowsPerCopy = 100;  // the picture grows on screen every 100 rows
// Exit statuses: a conversion that worked ends with 0, so that a caller can tell it from a
// failure; a file that cannot be opened (or read, or shown) ends with 1, a failed GIF writer
// with 255.
constexpr int kStatusConverted = 0;
constexpr int kStatusCannotOpen = 1;

// Reads an rp picture with Trevik's messages; returns 0 or the exit status.
// A picture above max_bytes of pixels is refused before it is allocated, as
// too large for the display.
int readdatei(const std::string& path, RpPicture& pic, size_t max_bytes = SIZE_MAX) {
  RpStatus st = picture::read_rp(path, pic, max_bytes);
  switch (st) {
    case RpStatus::ok: return 0;
    case RpStatus::cannot_open:
      std::fprintf(stderr, "Trevik: Fehler beim öffnen der Datei %s\n", path.c_str());
      return kStatusCannotOpen;
    case RpStatus::too_large:
      std::fprintf(stderr, "Trevik: Bild %s ist zu groß für die Anzeige\n", path.c_str());
      return 1;
    case RpStatus::no_memory:
      std::fprintf(stderr, "Trevik: Kein Speicherplatz mehr für %s\n", path.c_str());
      return 1;
    default:
      std::fprintf(stderr, "Trevik: %s falsches Dateiformat\n", path.c_str());
      return 1;
  }
}

// Opens the picture window of width x height; 0 or the exit status.
int open_window(TrevikApp& app, const std::string& path, unsigned width, unsigned height) {
  if (!picture::displayable(width, height)) {
    std::fprintf(stderr, "Trevik: Bild %s ist zu groß für die Anzeige\n", path.c_str());
    return 1;
  }
  app.pw = std::make_unique<picture::PictureWindow>(picture::trevik_variant());
  if (!app.pw->initw(int(width), int(height))) return 1;
  return 0;
}

// Draws an RGB picture into the back pixmap, copying it into the window
// after rows 0, 100, 200, ... and at the end.
void zeichnepuffer(TrevikApp& app, const uint8_t* rgb, unsigned width, unsigned height) {
  picture::PictureWindow& pw = *app.pw;
  unsigned y = 0;
  while (y < height) {
    unsigned end = y == 0 ? 1 : std::min(height, (y / kRowsPerCopy + 1) * kRowsPerCopy + 1);
    pw.draw_rows(rgb, width, y, end - y, 0);
    pw.copy_to_target();
    XFlush(pw.display);
    y = end;
  }
  pw.copy_to_target();
  pw.keep_contents();
  XFlush(pw.display);
}

}  // namespace

std::string gif_name(const std::string& path) { return path.substr(0, path.size() - 3) + ".gif"; }

void parametererror() {
  std::fputs("Trevik: Falsche Parameter angegeben!\n\tTrevik -srp name.rp -> anzeige\n"
             "\tTrevik -sgif name.gif -> anzeige\n\tTrevik name.rp -> erzeugt name.gif\n",
             stderr);
}

int konvert(const std::string& path) {
  if (path.size() < 3) {
    std::fprintf(stderr, "Trevik: Dateiname %s ist zu kurz\n", path.c_str());
    return 255;
  }
  RpPicture pic;
  if (int st = readdatei(path, pic)) return st;
  std::string out = gif_name(path);
  picture::GifSaveStatus st = picture::save_gif24(out, pic.rgb.get(), int(pic.width), int(pic.height));
  pic = RpPicture{};
  if (st == picture::GifSaveStatus::cannot_create) {
    std::fprintf(stderr, "Trevik: Fehler beim öffnen der Datei %s\n", out.c_str());
    return kStatusCannotOpen;
  }
  if (st != picture::GifSaveStatus::ok) {
    std::fputs("Trevik: Fehler!\n", stderr);
    return 255;
  }
  std::fputs("Trevik: OK!\n", stderr);
  return kStatusConverted;
}

int anzeige(TrevikApp& app, const std::string& path) {
  RpPicture pic;
  if (int st = readdatei(path, pic, picture::kMaxDisplayPixels * 3)) return st;
  if (int st = open_window(app, path, pic.width, pic.height)) return st;
  zeichnepuffer(app, pic.rgb.get(), pic.width, pic.height);
  return -1;
}

int anzeigegif(TrevikApp& app, const std::string& path) {
  unsigned char* pbuff = nullptr;
  int w = 0, h = 0;
  unsigned char pal[768] = {};
  picture::GifStatus st;
  if (!picture::ReadGIFImage(&pbuff, &w, &h, pal, path.c_str(), &st, picture::kMaxDisplayPixels)) {
    if (st == picture::GifStatus::cannot_open) {
      std::fprintf(stderr, "Trevik: Fehler beim öffnen der Datei %s\n", path.c_str());
      return kStatusCannotOpen;
    }
    return 1;
  }
  std::unique_ptr<unsigned char, decltype(&std::free)> indices(pbuff, &std::free);
  if (int rc = open_window(app, path, unsigned(w), unsigned(h))) return rc;
  std::vector<uint8_t> rgb(size_t(w) * size_t(h) * 3);
  for (size_t i = 0; i < size_t(w) * size_t(h); ++i) std::memcpy(&rgb[3 * i], &pal[3 * indices.get()[i]], 3);
  indices.reset();
  zeichnepuffer(app, rgb.data(), unsigned(w), unsigned(h));
  return -1;
}

int start(TrevikApp& app, int argc, char** argv) {
  if (argc == 2) {
    std::printf("Trevik: Konvertierung von %s\n", argv[1]);
    std::fflush(stdout);
    return konvert(argv[1]);
  }
  if (argc >= 3 && std::strcmp(argv[1], "-srp") == 0) {
    std::printf("Trevik: Anzeige rp von %s\n", argv[2]);
    std::fflush(stdout);
    return anzeige(app, argv[2]);
  }
  if (argc >= 3 && std::strcmp(argv[1], "-sgif") == 0) {
    std::printf("Trevik: Anzeige gif von %s\n", argv[2]);
    std::fflush(stdout);
    return anzeigegif(app, argv[2]);
  }
  parametererror();
  return 255;
}

int handle_event(TrevikApp& app, XEvent& ev) {
  picture::PictureWindow& pw = *app.pw;
  picture::Handled h = pw.handle_common(ev);
  if (h == picture::Handled::close || (ev.type == ButtonPress && ev.xbutton.button == Button3)) {
    pw.gr_CloseWindow(&pw.win);
    return 0;
  }
  if (h == picture::Handled::no && ev.type == ButtonPress && ev.xbutton.button == Button1) pw.copy_to_target();
  return -1;
}

void gr_xevents(TrevikApp& app) { picture::event_loop(app, handle_event); }

int main(int argc, char** argv) {
  return picture::run_program<TrevikApp>(argc, argv, start, handle_event);
}

}  // namespace trevik
