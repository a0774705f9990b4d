// Start-up, the help menu and strict field parsing shared by Rastel, Soltra and quick.
#include "frontends/frontend.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/numbers.h"
#include "base/program_locale.h"
#include "base/utf8.h"
#include "base/program_signals.h"
#include "kit/widget_kit.h"
#include "platform/xdisplay/text.h"

namespace frontend {

Application open_application(const char* app_class, int& argc, char** argv) {
  Application a;
  base::settle_program_signals();
  std::setlocale(LC_ALL, "");
  // With null arguments Xt installs its default language procedure, which calls setlocale itself
  // while the display opens. That is why the locale is settled only after XtOpenDisplay: an
  // earlier setting would be overwritten.
  XtSetLanguageProc(nullptr, nullptr, nullptr);
  XtToolkitInitialize();
  a.app = XtCreateApplicationContext();
  // The last path component names the program for resources and messages: "/usr/bin/Rastel" gives
  // "Rastel". Without argv[0] the class name stands in.
  const char* name = (argc > 0 && argv[0]) ? argv[0] : app_class;
  if (const char* slash = std::strrchr(name, '/')) name = slash + 1;
  // Xt removes the options it recognises from argc and argv, and argc is a reference, so the
  // caller sees the shortened list.
  Display* display = XtOpenDisplay(a.app, nullptr, name, app_class, nullptr, 0, &argc, argv);
  // Opening the display ran the language procedure.
  if (base::settle_program_locale()) XSetLocaleModifiers("");
  if (!display) {
    std::fprintf(stderr, "%s: Kann Display nicht öffnen!\n", name);
    std::exit(1);
  }
  // Before the first widget opens a font: where the server's Render cannot
  // draw glyphs on this visual, Xft draws the render table's text itself.
  xdisplay::choose_text_path(display);
  a.top = XtVaAppCreateShell(name, app_class, applicationShellWidgetClass, display, nullptr);
  return a;
}

// The entries get the addresses of the ids, not their values, so the array has to outlive the
// menu.
Widget help_menu(Widget menubar, XtCallbackProc callback, const int ids[3]) {
  Widget hilfe = make_pulldown(menubar, "hilfe", "Hilfe", true);
  make_push_button(hilfe, "Doku", callback, &ids[0]);
  make_push_button(hilfe, "README", callback, &ids[1]);
  make_push_button(hilfe, "Hinweis", callback, &ids[2]);
  return hilfe;
}

// after_realize is the place for work that needs the shell's window, which does not exist while
// build runs. The event loop normally does not return; a callback ends the program.
int run(const char* app_class, void (*build)(Widget), void (*after_realize)(Widget), int argc, char** argv) {
  Application a = open_application(app_class, argc, argv);
  build(a.top);
  XtRealizeWidget(a.top);
  if (after_realize) after_realize(a.top);
  XtAppMainLoop(a.app);
  return 0;
}


// Blanks around the whole text are trimmed, so " 200x100 " gives {200, 100}. The range of the
// numbers is not checked here.
std::optional<std::pair<int, int>> parse_size(const std::string& text) {
  auto parts = base::split_exact(base::trimmed(text), 'x', 2);
  if (!parts) return std::nullopt;
  // "200 x 200" is not the picture size form: no blanks inside.
  for (const std::string& p : *parts)
    if (p.empty() || p.find_first_of(" \t") != std::string::npos) return std::nullopt;
  auto w = parse_int((*parts)[0]);
  auto h = parse_int((*parts)[1]);
  if (!w || !h) return std::nullopt;
  return std::pair<int, int>{*w, *h};
}

// One bad part discards the whole triple, as does any count of parts other than three.
std::optional<std::array<float, 3>> parse_triple(const std::string& text) {
  auto parts = base::split_exact(text, ';', 3);
  if (!parts) return std::nullopt;
  std::array<float, 3> v{};
  for (int i = 0; i < 3; ++i) {
    auto f = parse_float((*parts)[i]);
    if (!f) return std::nullopt;
    v[i] = *f;
  }
  return v;
}

std::string quote_cut(const std::string& text, std::size_t max) {
  const std::size_t cut = base::utf8_prefix(text, max);
  std::string out = text.substr(0, cut);
  // Without the cast, bytes of multi-byte characters would be negative where char is signed and
  // would turn into '?'. Each replacement is byte for byte, so the length stays within max; only
  // the "..." goes beyond it.
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (cut < text.size()) out += "...";
  return out;
}

BoundedLines read_bounded_lines(const std::string& name, int max_lines, std::size_t max_line) {
  BoundedLines r;
  int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return r;
  struct stat st;
  // Checks the opened descriptor rather than the name, so the file tested is the one read. A
  // failure here leaves the status at cannot_open.
  if (fstat(fd, &st) != 0) {
    close(fd);
    return r;
  }
  if (!S_ISREG(st.st_mode)) {
    close(fd);
    r.status = BoundedLines::not_regular;
    return r;
  }
  r.status = BoundedLines::ok;
  std::string line;
  char buf[4096];
  bool done = false;
  while (!done) {
    ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the end (or a read error: what was read counts)
    for (ssize_t i = 0; i < n && !done; ++i) {
      // The line end is tested before the length, so a line of exactly max_line bytes passes: with
      // 3, "abc" and a newline is accepted, while "abcd" stops at 'd' with "abc" stored.
      if (buf[i] == '\n') {
        r.lines.push_back(line);
        line.clear();
        // Reaching max_lines leaves the status ok, so the result does not tell whether more lines
        // followed.
        done = static_cast<int>(r.lines.size()) >= max_lines;
      } else if (line.size() >= max_line) {
        r.status = BoundedLines::line_too_long;
        r.long_line = static_cast<int>(r.lines.size()) + 1;
        r.lines.push_back(line);
        done = true;
      } else {
        line.push_back(buf[i]);
      }
    }
  }
  // Keeps a last line that has no line end. After line_too_long done is set, which prevents
  // storing the same start twice.
  if (!done && !line.empty() && static_cast<int>(r.lines.size()) < max_lines) r.lines.push_back(line);
  close(fd);
  return r;
}

// Reading stops at the long line, so its start is the last element. Pass the max_line used for
// reading; cannot_open yields an empty text too.
std::string bounded_lines_message(const std::string& name, const BoundedLines& r, std::size_t max_line) {
  if (r.status == BoundedLines::not_regular) return "'" + name + "' ist keine gewöhnliche Datei und wurde nicht gelesen.";
  if (r.status == BoundedLines::line_too_long)
    return format("Zeile %d der Datei '%s' ist länger als %zu Zeichen: \"%s\"", r.long_line, name.c_str(), max_line,
                  quote_cut(r.lines.empty() ? "" : r.lines.back()).c_str());
  return "";
}

}  // namespace frontend
