// The scene file reader: parses a modeller-form file into a new scene, record by record,
// and reports by line what it could not use.
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <unordered_map>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include "modeller/scene/object_kinds.h"
#include "modeller/scene/record_io.h"
#include "modeller/scene/scene_file.h"

#include "base/numbers.h"
#include "base/utf8.h"

namespace {

// Texts of the reader's messages; %lu is the line counter.
constexpr const char* kUndefWord = "Undef. Objekttyp gelesen! Zeile %lu";
constexpr const char* kBadRecord = "Unvollständiger oder fehlerhafter Eintrag \"%s\" übergangen! Zeile %lu";
constexpr const char* kLongName = "Name länger als 255 Zeichen, Eintrag \"%s\" übergangen! Zeile %lu";
constexpr const char* kTooBig = "Anzahl zu groß, Eintrag \"%s\" übergangen! Zeile %lu";
// The longest file name a message quotes whole.
constexpr std::size_t kQuotedNameMax = 200;
constexpr const char* kNoParent = "Anhängeobjekt %lld nicht gelesen, Objekt ohne Anhang angelegt! Zeile %lu";

constexpr const char* kSectionWords[] = {"ambient", "nebel",  "backgrnd", "lampe",
                                         "spotlight", "lightpoly", "textur", "textur3d",
                                         "muster",  "wave",   "cover",    "kamera"};

bool is_keyword(std::string_view w) {
  for (const char* k : kSectionWords)
    if (w == k) return true;
  return object_kind_named(w) != nullptr;
}

using scene_file::Fault;
using scene_file::is_space;

// Reads the records of a text into a scene and reports what it could not use.
class Reader : public scene_file::RecordReader {
 public:
  Reader(const std::string& text, Scene* out, std::vector<ReadDiagnostic>* diag)
      : RecordReader(text), s_(out), diag_(diag) {}

  void run() {
    base::CLocaleScope c_numbers;
    for (;;) {
      std::string_view w = next_word();
      if (w.empty()) break;
      ++line_;
      std::string word(w);
      record_start_ = line_;
      fault_ = Fault::kNone;
      if (!is_keyword(word)) {
        report(kUndefWord, nullptr, line_);
        continue;
      }
      // A keyword stands alone on its line; its record starts on the next one.
      if (at_line_end()) {
        end_line();
        section(word);
      } else {
        fault_ = Fault::kBad;
        fault_line_ = line_;
      }
      if (fault_ != Fault::kNone) {
        const char* fmt = fault_ == Fault::kLongName ? kLongName
                          : fault_ == Fault::kTooBig ? kTooBig
                                                     : kBadRecord;
        report(fmt, word.c_str(), fault_line_);
        resync();
      }
    }
  }

 private:
  // The next word anywhere (the keyword loop); empty at the end of the text.
  std::string_view next_word() {
    while (p_ < end_ && (is_space(*p_) || *p_ == '\0')) {
      if (*p_ == '\n') line_start_ = p_ + 1;
      ++p_;
    }
    const char* start = p_;
    while (p_ < end_ && !is_space(*p_) && *p_ != '\0') ++p_;
    return std::string_view(start, static_cast<std::size_t>(p_ - start));
  }

  // After a failed record: the rest of the failing line is dropped, unless that line begins
  // with a keyword (a record cut short, followed at once by the next one); then whole lines
  // are skipped up to one that begins with a keyword, each counted as a line read.
  void resync() {
    if (fault_line_ <= line_) {  // on the keyword's own line: drop the rest of it
      skip_line();
    } else if (line_begins_with_keyword()) {
      p_ = line_start_;
      line_ = fault_line_ - 1;
      return;
    } else {
      skip_line();
      line_ = fault_line_;
    }
    while (p_ < end_) {
      if (line_begins_with_keyword()) {
        p_ = line_start_;
        return;
      }
      if (!at_line_end()) ++line_;
      skip_line();
    }
  }

  // True when the current line's first word is a keyword (the position is kept).
  bool line_begins_with_keyword() {
    const char* p = line_start_;
    while (p < end_ && is_blank(*p)) ++p;
    const char* start = p;
    while (p < end_ && !is_space(*p) && *p != '\0') ++p;
    return p > start && is_keyword(std::string_view(start, static_cast<std::size_t>(p - start)));
  }

  void skip_line() {
    while (p_ < end_ && *p_ != '\n') ++p_;
    end_line();
  }

  void report(const char* fmt, const char* word, unsigned long line) {
    char buf[512];
    if (word)
      std::snprintf(buf, sizeof buf, fmt, word, line);
    else
      std::snprintf(buf, sizeof buf, fmt, line);
    diag_->push_back({line, buf});
  }

  // ---- sections ----

  bool section(const std::string& w) {
    if (const ObjectKind* kind = object_kind_named(w)) {
      object(*kind);
      return true;
    }
    if (w == "ambient") ambient();
    else if (w == "nebel") nebel();
    else if (w == "backgrnd") backgrnd();
    else if (w == "lampe") lampe();
    else if (w == "spotlight") spotlight();
    else if (w == "lightpoly") lightpoly();
    else if (w == "textur") textur();
    else if (w == "textur3d") textur3d();
    else if (w == "muster") muster_section();
    else if (w == "wave") wave_section();
    else if (w == "cover") cover_section();
    else if (w == "kamera") kamera();
    else return false;
    return true;
  }

  void ambient() {
    vector c;
    if (!(vec(&c) && line())) return;
    s_->amb.red = c.x;
    s_->amb.green = c.y;
    s_->amb.blue = c.z;
    s_->has_ambient = true;
  }

  void nebel() {
    float f;
    if (!(num(&f) && line())) return;
    s_->nebel = f;
    s_->has_nebel = true;
  }

  bool half(BackgHalf* h) {
    return int_value(&h->texture) && int_value(&h->muster) && num(&h->verschx) &&
           num(&h->verschy) && int_value(&h->mode) && int_value(&h->rauschen) &&
           int_value(&h->frequenz) && num(&h->scalierung) && line();
  }

  void backgrnd() {
    BackgDialogRec b;
    vector c;
    if (!(vec(&c) && line() && half(&b.himmel) && half(&b.boden))) return;
    b.red = c.x;
    b.green = c.y;
    b.blue = c.z;
    s_->backg = b;
    s_->has_backgrnd = true;
  }

  void lampe() {
    vector p, c;
    float i;
    if (!(vec(&p) && line() && vec(&c) && line() && num(&i) && line())) return;
    append_lichtquelle(s_->records, c.x, c.y, c.z, i, p);
  }

  void spotlight() {
    vector p, d, c;
    float i, o;
    if (!(vec(&p) && line() && vec(&d) && line() && vec(&c) && line() && num(&i) && num(&o) &&
          line()))
      return;
    append_strahler(s_->records, c.x, c.y, c.z, i, p, d, o);
  }

  void lightpoly() {
    vector p[4], c;
    float i, W;
    int X, Y;
    for (vector& q : p)
      if (!(vec(&q) && line())) return;
    if (!(vec(&c) && line() && num(&i) && int_value(&X) && int_value(&Y) &&
          within(X, 0, kMaxLightGrid) && within(Y, 0, kMaxLightGrid) && num(&W) && line()))
      return;
    append_lichtpoly(s_->records, c.x, c.y, c.z, i, X, Y, W, p[0], p[1], p[2], p[3]);
  }

  void textur() {
    std::string n, bild;
    unsigned long nr;
    float sicht;
    if (!(name(&n) && line() && count(&nr) && num(&sicht) && name(&bild) && line())) return;
    append_texturen(s_->records, sicht, bild.c_str(), n.c_str());
  }

  void textur3d() {
    std::string n;
    unsigned long nr;
    int art, anz, aus;
    float sicht, ab;
    vector d, r, c1, c2;
    if (!(name(&n) && line() && count(&nr) && int_value(&art) && int_value(&anz) &&
          within(anz, 0, kMaxRecordCount) && int_value(&aus) && num(&sicht) && num(&ab) && line() && vec(&d) && vec(&r) && line() &&
          vec(&c1) && vec(&c2) && line()))
      return;
    append_text3d(s_->records, c1.x, c1.z, c1.y, c2.x, c2.z, c2.y, sicht, ab, art, aus, anz, d,
                  r, n.c_str());
  }

  void muster_section() {
    std::string n;
    unsigned long nr;
    int art, aus;
    float sicht, b1, b2;
    vector c1, c2;
    if (!(name(&n) && line() && count(&nr) && uint_value(&art) && uint_value(&aus) &&
          num(&sicht) && num(&b1) && num(&b2) && vec(&c1) && vec(&c2) && line()))
      return;
    append_muster(s_->records, n.c_str(), c1.x, c1.z, c1.y, c2.x, c2.z, c2.y, sicht, art, aus,
                  b1, b2);
  }

  void wave_section() {
    unsigned long nr;
    long long three;
    std::string n;
    float v[21];
    if (!(count(&nr) && integer(&three) && line() && name(&n) && line())) return;
    for (int k = 0; k < 3; ++k) {
      for (int i = 0; i < 7; ++i)
        if (!num(&v[7 * k + i])) return;
      if (!line()) return;
    }
    append_wave(s_->records, n.c_str(), v);
  }

  void cover_section() {
    int tM, tV, mM, mV, T, NV, af;
    float x1, x2, y1, y2, sx, sy, sc;
    unsigned long wnr, t3nr;
    if (!(int_value(&tM) && int_value(&tV) && num(&x1) && num(&x2) && num(&y1) && num(&y2) &&
          line() && uint_value(&mM) && uint_value(&mV) && num(&sx) && num(&sy) && line() &&
          uint_value(&T) && uint_value(&NV) && uint_value(&af) &&
          within(af, 0, kMaxRecordCount) && num(&sc) && line() &&
          count(&wnr) && line() && count(&t3nr) && line()))
      return;
    append_cover(s_->records, x1, x2, y1, y2, sx, sy, sc, tM, tV, mM, mV, T, NV, af, wnr, t3nr);
  }

  void kamera() {
    float masse;
    unsigned long anzahl, n;
    if (!(num(&masse) && count(&anzahl) &&
          within(static_cast<long long>(anzahl), 0, static_cast<long long>(kMaxCameras)) &&
          line() && count(&n) &&
          within(static_cast<long long>(n), 0, static_cast<long long>(kMaxCameras)) && line()))
      return;
    struct Cam {
      vector p, b;
      float w;
    };
    std::vector<Cam> cams;
    for (unsigned long i = 0; i < n; ++i) {
      Cam c;
      if (!(vec(&c.p) && vec(&c.b) && num(&c.w) && line())) return;
      cams.push_back(c);
    }
    s_->kamera.masse = masse;
    s_->kamera.anzahl = anzahl;
    s_->has_kamera = true;
    s_->records.kamera.clear();
    for (const Cam& c : cams) append_kamera(s_->records, c.p, c.b, c.w);
  }

  // ---- objects ----

  // An object: its numbers, fixed point, colour, surface values and cut mode, then its
  // kind's geometry, then its cover number. Created only when all of it was read.
  void object(const ObjectKind& kind) {
    long long file_nr, parent_nr;  // any number: a parent that names no object read is mended
    unsigned long covernr;
    vector fix;
    float f[11];
    std::string_view cut;
    if (!(integer(&file_nr) && integer(&parent_nr) && line() && vec(&fix) && line())) return;
    for (float& v : f)
      if (!num(&v)) return;
    if (!word(&cut)) return;
    if (cut.size() != 1 || (cut[0] != 'N' && cut[0] != 'S' && cut[0] != 's')) {
      fail();
      return;
    }
    if (!line()) return;
    std::unique_ptr<virgrobj> primitive(kind.make());
    const GeometryRead geometry = kind.read(*this, *primitive);
    if (geometry == GeometryRead::fault) return;
    if (!(count(&covernr) && line())) return;

    // Complete: the parent must be an object already read.
    grobjekt* parent = nullptr;
    if (parent_nr != 0) {
      parent = object_by_file_nr(parent_nr);
      if (!parent) {
        char buf[256];
        std::snprintf(buf, sizeof buf, kNoParent, parent_nr, record_start_);
        diag_->push_back({record_start_, buf});
      }
    }
    if (geometry == GeometryRead::no_memory) {  // the arrays did not fit: no object
      fail(Fault::kTooBig);
      return;
    }
    liste l = s_->objekte();
    l.insertobj_under(parent, kind.code, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8],
                      f[9], f[10], cut[0], covernr, fix, vector());
    grobjekt* g = l.getaktuell();
    delete g->grobj;  // the empty primitive the object was made with
    g->grobj = primitive.release();
    remember(file_nr, g);
  }

  // Objects by their number in the file: a table while the numbers run 1, 2, 3, ... as the
  // writer writes them, a map for anything else.
  void remember(long long file_nr, grobjekt* g) {
    if (file_nr >= 1 && static_cast<unsigned long long>(file_nr) <= dense_.size() + 1 &&
        !sparse_.count(file_nr)) {
      if (static_cast<unsigned long long>(file_nr) == dense_.size() + 1) dense_.push_back(g);
      else dense_[static_cast<std::size_t>(file_nr - 1)] = g;
    } else {
      sparse_[file_nr] = g;
    }
  }
  grobjekt* object_by_file_nr(long long file_nr) const {
    auto it = sparse_.find(file_nr);
    if (it != sparse_.end()) return it->second;
    if (file_nr >= 1 && static_cast<unsigned long long>(file_nr) <= dense_.size())
      return dense_[static_cast<std::size_t>(file_nr - 1)];
    return nullptr;
  }

  Scene* s_;
  std::vector<ReadDiagnostic>* diag_;
  unsigned long record_start_ = 0;
  std::vector<grobjekt*> dense_;
  std::unordered_map<long long, grobjekt*> sparse_;
};

}  // namespace

std::size_t scene_file_limit = kMaxSceneFileBytes;

void read_scene_text(const std::string& text, Scene* out, std::vector<ReadDiagnostic>* diag) {
  Reader(text, out, diag).run();
}

namespace {

// Messages of the file part; %s is the file name (cut short), %lu the bound in megabytes.
constexpr const char* kNotAFile = "\"%s\" ist keine gewöhnliche Datei, nicht gelesen!";
constexpr const char* kFileTooBig = "\"%s\" ist größer als %lu MB, nicht gelesen!";
constexpr const char* kNoMemory = "Nicht genug Speicher für \"%s\", die Szene bleibt unverändert!";

std::string message(const char* fmt, const char* name, unsigned long n = 0) {
  std::string q = quoted_file_name(name);
  int len = std::snprintf(nullptr, 0, fmt, q.c_str(), n);
  std::string out(static_cast<std::size_t>(len > 0 ? len : 0), '\0');
  if (len > 0) std::snprintf(out.data(), out.size() + 1, fmt, q.c_str(), n);
  return out;
}

enum class ReadEnd { kAll, kError, kOverLimit };

// Reads the whole of fd into *text, at most limit bytes: kOverLimit when the file holds more
// (it grew while it was read), kError on a read error.
ReadEnd read_bounded(int fd, std::size_t limit, std::string* text) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ReadEnd::kError;
    if (n == 0) return ReadEnd::kAll;
    if (text->size() + static_cast<std::size_t>(n) > limit) return ReadEnd::kOverLimit;
    text->append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace

ReadResult read_scene_file(const char* name, Scene* out) {
  ReadResult r;
  if (!name) return r;
  // Non-blocking, so that opening a named pipe without a writer does not wait; the flag is
  // taken off again before a regular file is read.
  int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return r;
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return r;
  }
  if (S_ISDIR(st.st_mode)) {  // cannot be read, as before
    ::close(fd);
    return r;
  }
  // Only a regular file can be a scene file: a device or a pipe may never end.
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    r.problem = message(kNotAFile, name);
    return r;
  }
  const std::size_t limit = scene_file_limit;
  if (static_cast<unsigned long long>(st.st_size) > limit) {
    ::close(fd);
    r.problem = message(kFileTooBig, name, static_cast<unsigned long>(limit >> 20));
    return r;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::string text;
  text.reserve(static_cast<std::size_t>(st.st_size));
  ReadEnd end = read_bounded(fd, limit, &text);
  ::close(fd);
  if (end == ReadEnd::kOverLimit) r.problem = message(kFileTooBig, name, static_cast<unsigned long>(limit >> 20));
  if (end != ReadEnd::kAll) return r;
  r.opened = true;
  read_scene_text(text, out, &r.diagnostics);
  return r;
}

std::string quoted_file_name(const std::string& name) {
  if (name.size() <= kQuotedNameMax) return name;
  return base::utf8_cut(name, kQuotedNameMax) + "...";
}

OpenOutcome open_scene_file(const char* name) {
  ReadResult r;
  try {
    Scene s;
    r = read_scene_file(name, &s);
    if (!r.opened) {
      if (r.problem.empty()) return OpenOutcome::not_opened;
      report_error(r.problem);
      return OpenOutcome::refused;
    }
    install_scene(std::move(s));  // keeps the current scene when the new one does not fit
  } catch (const std::bad_alloc&) {
    r = {};
    // What the attempt built is freed by now, but in pieces the allocator keeps for itself:
    // without this the modeller would hold the gigabytes of a scene it does not show.
    malloc_trim(0);
    report_error(message(kNoMemory, name ? name : ""));
    return OpenOutcome::refused;
  }
  if (r.diagnostics.empty()) return OpenOutcome::read_whole;
  for (const ReadDiagnostic& d : r.diagnostics) std::fprintf(stderr, "%s\n", d.text.c_str());
  std::string first = r.diagnostics.front().text;
  if (r.diagnostics.size() > 1)
    first += " (" + std::to_string(r.diagnostics.size()) + " Meldungen insgesamt)";
  report_error(first);
  return OpenOutcome::read_damaged;
}

int open_data(const char* name) {
  const OpenOutcome o = open_scene_file(name);
  return o == OpenOutcome::read_whole || o == OpenOutcome::read_damaged ? 1 : 0;
}
