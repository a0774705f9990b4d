// Soltra, the date front end: Julian date and weekday, the star request and the star directions for the renderer.
#pragma once

#include <Xm/Xm.h>

#include <iosfwd>
#include <optional>
#include <string>

#include "geometry/vektor.h"

namespace soltra {

constexpr int kBodies = 11;  // celestial bodies asked of the star program

// Program state (set up by build_window).
extern XtAppContext app;
extern Widget top;
extern Widget DateWText;  // the date field "datum"
extern Widget WLabel1;    // weekday, date and time
extern Widget WLabel2;    // "Julian: ..."
extern char datumstr[80];
extern char zeitindatum[80];
extern char zeitinjulian[80];
extern vector star_pos[kBodies];    // the three angles of each body read from "star_erg"
extern vector star_gesch[kBodies];  // the last three numbers of each line (kept, not used)
extern vector star_erg[kBodies];    // the unit directions written to "star_pos"

// The title line of Soltra's notice text.
extern const char* const HILFESTR;

extern const int AiEndeMenuID[1];
extern const int AiHilfeMenuID[3];
extern const int AiQButtonsID[1];

// Julian day number of the Gregorian date d.m.y (Fliegel and Van Flandern), without fraction.
double judate(long m, long d, long y);

// Weekday of d.m.y, 0 = Monday .. 6 = Sunday.
int wochentag(int d, int m, int y);

// Computes the Julian date and weekday of the date, fills zeitindatum and zeitinjulian and,
// when the window exists, shows them in the two labels.
void set(int year, int month, int day, int hour, int minute);

// v = (cos angles.x, cos angles.y, cos angles.z) divided by its length, in single precision.
void wnachv(vector* v, vector angles);

// Turns all eleven star_pos into star_erg; reports a result longer than 1.0001 (or NaN).
void calc_pos();

// The date text of a time t in seconds on the Julian scale: "%2d.%02d.%05ld; %02d:%02d:%02d\n".
std::string s2d(double t);

// A date field "d.m.y h.min" read strictly; nothing when the text has another form.
struct Datum {
  int day, month, year, hour, minute;
};
std::optional<Datum> parse_datum(const std::string& text);

// The eleven lines of "star_data" for the Julian date text.
std::string star_data_text(const std::string& julian);

// Reads "star_erg": line k gives the angles of body k and its three further numbers. A line
// that does not hold six finite numbers leaves that body as it was. Returns the usable lines;
// *not_finite_line (when given) gets the number (from 1) of the first line holding a number
// that is not finite (NaN, infinity, beyond the float range), 0 when none does: compute
// refuses such an answer.
int read_star_erg(std::istream& in, vector pos[kBodies], vector gesch[kBodies], int* not_finite_line = nullptr);

// The eleven lines "%e %e %e" of "star_pos" for directions.
std::string star_pos_text(const vector directions[kBodies]);

// Builds Soltra's window under shell (class "XMSoltra"); WTop becomes shell. Does not realize.
void build_window(Widget shell);

// The whole computation of the "OK" button for the date text: labels, "star_data", the star
// program (waited for), "star_erg", "star_pos". False (error box, nothing written or run)
// for a date that does not read. False with an error box and no "star_pos" written (the
// directions held stay) when the star program cannot be started, fails (a status other than
// 0, a signal) or leaves "star_erg" unchanged, and when "star_erg" is no regular file, has
// a line over 1024 bytes (only the first eleven lines are read) or holds a number that is not
// finite (the angles held stay too). A file that cannot be opened ends the program with
// status 1.
bool compute(const std::string& date_text);

void CBquit(Widget, XtPointer, XtPointer);
void CBhilfe(Widget, XtPointer, XtPointer);
void CBQButton(Widget, XtPointer, XtPointer);

}  // namespace soltra
