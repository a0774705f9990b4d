// Soltra's window, its date arithmetic and the star files it exchanges with the star program.
#include "frontends/soltra.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

#include "base/file_replace.h"
#include "frontends/frontend.h"
#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "base/launcher.h"

namespace soltra {

// Converts a typed date into a Julian day number, passes it to the program Orbisk in "star_data"
// and turns the angles it answers in "star_erg" into unit directions for "star_pos". The OK button
// calls compute, which runs these steps in a fixed order. They hand their results on through
// globals: set fills zeitinjulian for the request, read_star_erg fills star_pos, and calc_pos
// derives star_erg from it. A date that does not read stops the chain before any file is touched,
// while a file that cannot be opened ends the program.
XtAppContext app = nullptr;
Widget top = nullptr;
Widget DateWText = nullptr;
Widget WLabel1 = nullptr;
Widget WLabel2 = nullptr;
// Only the start text of the date field; compute gets the typed text from the widget.
char datumstr[80] = "24.10.1965 02.03";
char zeitindatum[80] = "";
char zeitinjulian[80] = "";
// star_pos receives the first three numbers of each answer line, which calc_pos treats as angles,
// and star_gesch the last three. The file "star_pos" is written from star_erg, not from the array
// of the same name.
vector star_pos[kBodies];
vector star_gesch[kBodies];
vector star_erg[kBodies];

const char* const HILFESTR = "     Das Datumsprogramm für den Raytracer";

const int AiEndeMenuID[1] = {0};
const int AiHilfeMenuID[3] = {1, 2, 3};
const int AiQButtonsID[1] = {5};

namespace {

constexpr double kHourFactor = 1.0 / 24.0;
constexpr double kMinuteFactor = 1.0 / 1440.0;
// A direction longer than this is reported (it should be a unit vector).
constexpr float kUnitLimit = 1.0001f;
// Seconds on the Julian scale at the start of year 0 in s2d's reckoning.
constexpr double kS2dEpoch = 1.48730904e11;
constexpr double kDaysPerCycle = 4 * 365 + 1;  // four years of the date texts' calendar
// The constant that the star request carries for each body.
constexpr int kRequestMode = 3;

const char* const kWeekdays[7] = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};

// What a line of the answer holds.
enum class Line { numbers, not_finite, unusable };

// True when word is a number, but none a float can hold as a finite value: NaN, infinity, or
// beyond the float range ("1e39").
bool not_finite_number(const std::string& word) {
  char* end = nullptr;
  const double v = std::strtod(word.c_str(), &end);
  if (end == word.c_str() || *end != '\0') return false;
  return !std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max();
}

// Reads the numbers of a line separated by blanks into out: numbers when there are exactly
// count finite ones, not_finite when a word is a number that is not finite, else unusable.
Line numbers(const std::string& line, std::size_t count, std::vector<float>* out) {
  out->clear();
  std::istringstream words(line);
  std::string word;
  bool finite = true, usable = true;
  while (words >> word) {
    if (auto f = frontend::parse_float(word))
      out->push_back(*f);
    else if (not_finite_number(word))
      finite = false;
    else
      usable = false;
  }
  if (!finite) return Line::not_finite;
  return usable && out->size() == count ? Line::numbers : Line::unusable;
}

// Every fourth year counts, centuries included, so 1900 is a leap year here. The test also holds
// for zero and negative years, which s2d needs.
bool leap(long year) { return year % 4 == 0; }

}  // namespace

// Works in whole numbers and relies on division cutting toward zero: k is -1 for January and
// February and 0 for the other months, which moves those two to the end of the previous year. For
// 24.10.1965 the sum is 24 - 32075 + 2470916 + 244 - 51 = 2439058.
double judate(long m, long d, long y) {
  // 64-bit arithmetic gives the 32-bit results for every date that fits and no overflow.
  long long k = (m - 14) / 12;
  long long jdn = d - 32075 + 1461 * (y + 4800 + k) / 4 + 367 * (m - 2 - 12 * k) / 12 -
                  3 * ((y + 4900 + k) / 100) / 4;
  return static_cast<double>(jdn);
}

// Counts months from March, so January and February become months 11 and 12 of the year before.
// For 24.10.1965, mm is 8, c is 19 and r is 65; the sum is 91, its remainder 0, and the result 6,
// which is "So".
int wochentag(int d, int m, int y) {
  long long mm = m, yy = y;
  if (mm > 2) {
    mm -= 2;
  } else {
    mm += 10;
    yy -= 1;
  }
  long long c = yy / 100, r = yy % 100;
  long long w = (d + (26 * mm - 2) / 10 + r + r / 4 + c / 4 - 2 * c) % 7;
  // The remainder of a negative sum is negative in C++; adding 7 brings it back to 0..6.
  if (w < 0) w += 7;
  // The formula gives 0 for Sunday, but kWeekdays begins with Monday, so 0 is moved to the end and
  // the rest shift down by one.
  return static_cast<int>((w != 0 ? w : 7) - 1);
}

void set(int year, int month, int day, int hour, int minute) {
  double jd = judate(month, day, year) + hour * kHourFactor + minute * kMinuteFactor;
  std::snprintf(zeitindatum, sizeof zeitindatum, "%s %d.%d.%d %d.%d", kWeekdays[wochentag(day, month, year)], day,
                month, year, hour, minute);
  std::snprintf(zeitinjulian, sizeof zeitinjulian, "%0.2f", jd);
  if (WLabel1) set_label(WLabel1, zeitindatum);
  if (WLabel2) set_label(WLabel2, std::string("Julian: ") + zeitinjulian);
}

// Takes the cosine of each angle as a component and scales the result to length 1. Angles in
// radians of 0, pi/2 and pi/2 give practically (1, 0, 0).
void wnachv(vector* v, vector angles) {
  *v = vector(std::cos(angles.x), std::cos(angles.y), std::cos(angles.z));
  *v = *v / abs(*v);
}

void calc_pos() {
  for (int i = 0; i < kBodies; ++i) {
    wnachv(&star_erg[i], star_pos[i]);
    rotationVN(&star_erg[i], vector(0.0f, 0.0f, 0.0f));
    float len = abs(star_erg[i]);
    // NaN needs its own test because comparing it with the limit is false. The message is only a
    // report: the value stays in star_erg and is written out like the others.
    if (len > kUnitLimit || std::isnan(len))
      std::fprintf(stderr, "Interner Fehler, Vektor länger als 1! Planet: %d\n", i);
  }
}

std::string s2d(double t) {
  double days = (t - kS2dEpoch) / 86400.0;
  if (!std::isfinite(days) || std::fabs(days) > 1e12) return "";
  // Every fourth year (year 0 among them) is a leap year: whole cycles of four years
  // (1461 days, beginning with the leap year) first, then the years inside the cycle.
  double cycles = std::floor(days / kDaysPerCycle);
  double rest = days - cycles * kDaysPerCycle;
  if (rest >= kDaysPerCycle) {  // the quotient rounded down across a cycle's start
    cycles += 1;
    rest -= kDaysPerCycle;
  } else if (rest < 0) {
    cycles -= 1;
    rest += kDaysPerCycle;
  }
  long year = static_cast<long>(cycles) * 4;
  if (rest >= 366) {
    const int more = std::min(2, static_cast<int>((rest - 366) / 365));
    year += 1 + more;
    rest -= 366 + 365.0 * more;
  }
  int month_days[12] = {31, leap(year) ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (month < 11 && rest >= month_days[month]) rest -= month_days[month++];
  int day = static_cast<int>(rest);
  long seconds = std::lround((rest - day) * 86400.0);
  if (seconds >= 86400) seconds = 86399;  // rounding never carries into the next day
  return frontend::format("%2d.%02d.%05ld; %02ld:%02ld:%02ld\n", day + 1, month + 1, year, seconds / 3600,
                          (seconds % 3600) / 60, seconds % 60);
}

std::optional<Datum> parse_datum(const std::string& text) {
  std::istringstream words(text);
  std::string date, time, extra;
  // Exactly two words are accepted; a third one makes the text invalid, not ignored.
  if (!(words >> date >> time) || (words >> extra)) return std::nullopt;
  // Cuts at each dot, requires an integer in each piece and exactly n pieces. "24.10.1965" passes
  // for n = 3, while "24.10" fails on the count.
  auto split = [](const std::string& s, std::size_t n) -> std::optional<std::vector<int>> {
    std::vector<int> out;
    std::size_t start = 0;
    for (;;) {
      std::size_t dot = s.find('.', start);
      auto v = frontend::parse_int(s.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
      if (!v) return std::nullopt;
      out.push_back(*v);
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
    if (out.size() != n) return std::nullopt;
    return out;
  };
  auto d = split(date, 3);
  auto t = split(time, 2);
  if (!d || !t) return std::nullopt;
  return Datum{(*d)[0], (*d)[1], (*d)[2], (*t)[0], (*t)[1]};
}

// Writes one request line per body, numbered from 1 although the arrays start at 0. With
// "2439058.09" the first line is "2439058.09  1  3".
std::string star_data_text(const std::string& julian) {
  std::istringstream in(julian);
  std::string word;
  in >> word;
  std::string out;
  for (int k = 1; k <= kBodies; ++k) out += frontend::format("%s%3d%3d\n", word.c_str(), k, kRequestMode);
  return out;
}

int read_star_erg(std::istream& in, vector pos[kBodies], vector gesch[kBodies], int* not_finite_line) {
  int usable = 0;
  if (not_finite_line) *not_finite_line = 0;
  std::string line;
  std::vector<float> v;
  for (int k = 0; k < kBodies && std::getline(in, line); ++k) {
    Line what = numbers(line, 6, &v);
    if (what == Line::not_finite && not_finite_line && *not_finite_line == 0) *not_finite_line = k + 1;
    if (what != Line::numbers) continue;
    pos[k] = vector(v[0], v[1], v[2]);
    gesch[k] = vector(v[3], v[4], v[5]);
    ++usable;
  }
  return usable;
}

// Writes a line for each body, even one without a usable answer, so the line number identifies the
// body.
std::string star_pos_text(const vector directions[kBodies]) {
  std::string out;
  for (int k = 0; k < kBodies; ++k)
    out += frontend::format("%e %e %e\n", double(directions[k].x), double(directions[k].y), double(directions[k].z));
  return out;
}

namespace {

// A line of the star program's answer holds six numbers: longer lines are not read.
constexpr std::size_t kMaxAnswerLine = 1024;

// What a file is: missing, or its identity, size and time of the last change.
struct FileStamp {
  bool exists = false;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{};
  bool operator==(const FileStamp& o) const {
    return exists == o.exists && dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
           mtime.tv_nsec == o.mtime.tv_nsec;
  }
};

FileStamp stamp_of(const char* name) {
  FileStamp f;
  struct stat st;
  if (stat(name, &st) != 0) return f;
  f.exists = true;
  f.dev = st.st_dev;
  f.ino = st.st_ino;
  f.size = st.st_size;
  f.mtime = st.st_mtim;
  return f;
}

// Shows why no directions are written (in a box, and on standard error) and returns false.
bool no_directions(const std::string& why) {
  std::string message = why + "\n'star_pos' wurde nicht geschrieben.";
  std::fprintf(stderr, "Soltra: %s\n", message.c_str());
  errorbox(message.c_str());
  return false;
}

// The message for a waited-for start of the star program that did not end well (status and
// failure as start_command_line gives them), empty for status 0.
std::string star_program_failure(int status, const LaunchFailure& failure) {
  if (failure.failed())
    return "Das Sternprogramm 'Orbisk' konnte nicht gestartet werden.\n" + launch_failure_reason(failure);
  if (status == 0) return "";
  if (status < 0) return "Das Sternprogramm 'Orbisk' konnte nicht gestartet werden.";
  if (status > 128) return frontend::format("Das Sternprogramm 'Orbisk' wurde durch Signal %d beendet.", status - 128);
  return frontend::format("Das Sternprogramm 'Orbisk' ist mit Status %d gescheitert.", status);
}

}  // namespace

bool compute(const std::string& date_text) {
  auto datum = parse_datum(date_text);
  if (!datum) {
    std::string message = "Ungültiges Datum im Feld \"Datum\": \"" + frontend::quote_cut(date_text) +
                          "\"\nErwartet wird Tag.Monat.Jahr Stunde.Minute, z.B. 24.10.1965 02.03.";
    errorbox(message.c_str());
    return false;
  }
  set(datum->year, datum->month, datum->day, datum->hour, datum->minute);

  if (!base::replace_file("star_data", star_data_text(zeitinjulian))) {
    std::fputs("Soltra: Fehler beim öffnen der Datei 'star_data'\n", stderr);
    std::exit(1);
  }
  // Only this run's answer may become directions: a program that could not start, failed or
  // left the old "star_erg" as it was gives none.
  const FileStamp before = stamp_of("star_erg");
  LaunchFailure failure;
  const int status = start_command_line("Orbisk", &failure);
  if (std::string why = star_program_failure(status, failure); !why.empty()) return no_directions(why);
  const FileStamp after = stamp_of("star_erg");
  if (after.exists && after == before)
    return no_directions("Das Sternprogramm 'Orbisk' hat keine neue Antwort 'star_erg' geschrieben.");

  frontend::BoundedLines answer = frontend::read_bounded_lines("star_erg", kBodies, kMaxAnswerLine);
  if (answer.status == frontend::BoundedLines::cannot_open) {
    std::fputs("Soltra: Fehler beim öffnen der Datei 'star_erg'\n", stderr);
    std::exit(1);
  }
  if (answer.status != frontend::BoundedLines::ok)
    return no_directions(frontend::bounded_lines_message("star_erg", answer, kMaxAnswerLine));
  std::string text;
  for (const std::string& line : answer.lines) text += line + "\n";
  std::istringstream in(text);
  // Read beside the held values, which change only when the answer is taken.
  vector pos[kBodies], gesch[kBodies];
  std::copy(star_pos, star_pos + kBodies, pos);
  std::copy(star_gesch, star_gesch + kBodies, gesch);
  int not_finite = 0;
  int usable = read_star_erg(in, pos, gesch, &not_finite);
  // A value that is no finite number would give directions of "nan" to the renderer.
  if (not_finite > 0)
    return no_directions(frontend::format("Zeile %d der Antwort 'star_erg' enthält Werte, die keine endlichen Zahlen sind: \"",
                                          not_finite) +
                         frontend::quote_cut(answer.lines[static_cast<std::size_t>(not_finite - 1)]) + "\"");
  std::copy(pos, pos + kBodies, star_pos);
  std::copy(gesch, gesch + kBodies, star_gesch);
  if (usable < kBodies)
    std::fprintf(stderr, "Soltra: 'star_erg' enthält nur %d brauchbare Zeilen von %d\n", usable, kBodies);
  calc_pos();

  if (!base::replace_file("./star_pos", star_pos_text(star_erg))) {
    std::fputs("Soltra: Fehler beim öffnen der Datei 'star_pos'\n", stderr);
    std::exit(1);
  }
  return true;
}

void build_window(Widget shell) {
  top = shell;
  app = XtWidgetToApplicationContext(shell);
  WTop = shell;
  WHelpDialog = nullptr;
  for (int k = 0; k < kBodies; ++k) star_pos[k] = star_gesch[k] = star_erg[k] = vector();
  zeitindatum[0] = zeitinjulian[0] = '\0';

  Widget rowcol = make_row(top, "rowcol", {0, 0});
  XtManageChild(rowcol);
  Widget menubar = make_menu_bar(rowcol, "menubar");
  Widget ende = make_pulldown(menubar, "ende", "Ende");
  make_push_button(ende, "Ende", CBquit, &AiEndeMenuID[0]);
  frontend::help_menu(menubar, CBhilfe, AiHilfeMenuID);
  XtManageChild(menubar);

  Widget qbox = make_framed_row(rowcol, "quickframe", "qbox", {XmHORIZONTAL, XmPACK_COLUMN});
  make_push_button(qbox, "OK", CBQButton, &AiQButtonsID[0]);
  Widget pos = make_framed_row(rowcol, "posframe", "qbox", {XmHORIZONTAL, XmPACK_COLUMN});
  DateWText = make_text_line(pos, "datum", datumstr, 16);
  Widget lab = make_framed_row(rowcol, "labframe", "qbox", {XmVERTICAL, XmPACK_COLUMN});
  WLabel1 = make_label(lab, "So 24.10.1965 2.3");
  WLabel2 = make_label(lab, "Julian: 2439058.00");
}

void CBquit(Widget, XtPointer, XtPointer) {
  XtDestroyWidget(top);
  std::exit(0);
}

void CBhilfe(Widget, XtPointer client, XtPointer) {
  switch (client ? *static_cast<const int*>(client) : -1) {
    case 1: start_command_line_or_tell("Fenrak&"); break;
    case 2: start_command_line_or_tell("Lirrow&"); break;
    case 3: showhinweis(top, HILFESTR); break;
    default: std::fputs("Falsche Menue-ID!\n", stderr);
  }
}

void CBQButton(Widget, XtPointer, XtPointer) { compute(field_text(DateWText)); }

}  // namespace soltra
