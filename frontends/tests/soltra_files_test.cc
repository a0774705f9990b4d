// Soltra's date arithmetic and star files as pure functions, checked against Python's calendar and by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "frontends/soltra.h"

namespace {

// Every 1217th day from 1.1.0001 to 31.12.9999: day, month, year, Julian day number
// and weekday (0 = Monday), as Python's proleptic Gregorian calendar gives them.
const char kPythonTable[] =
    "python3 -c \""
    "import datetime\n"
    "d = datetime.date(1, 1, 1)\n"
    "while True:\n"
    "    print(d.day, d.month, d.year, d.toordinal() + 1721425, d.weekday())\n"
    "    try:\n"
    "        d += datetime.timedelta(days=1217)\n"
    "    except OverflowError:\n"
    "        break\n"
    "for s in ['1965-10-24', '2000-02-29', '1900-03-01', '1582-10-15', '2024-12-31', '1970-01-01']:\n"
    "    d = datetime.date.fromisoformat(s)\n"
    "    print(d.day, d.month, d.year, d.toordinal() + 1721425, d.weekday())\n"
    "\"";

// popen gives the child's output as a stream, and pclose as the deleter reaps the child on every
// way out of the test, a failed assertion included. The table's step of 1217 days is 173 weeks and
// 6 days, so the weekday moves back by one from row to row and all seven come up.
TEST(SoltraCalendar, JulianDayAndWeekdayAgreeWithPython) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(kPythonTable, "r"), pclose);
  ASSERT_TRUE(pipe);
  int d, m, y, wd;
  long jdn;
  int rows = 0, wrong = 0;
  // Ends at the first row that does not give five numbers, which is also how the end of the output
  // shows.
  while (std::fscanf(pipe.get(), "%d %d %d %ld %d", &d, &m, &y, &jdn, &wd) == 5) {
    ++rows;
    // judate takes the month first, wochentag the day first. Whole day numbers of this size are
    // exact in a double, so the comparison needs no tolerance.
    if (soltra::judate(m, d, y) != static_cast<double>(jdn) || soltra::wochentag(d, m, y) != wd) {
      // Only the first nine mismatches are printed, but wrong goes on counting.
      if (++wrong < 10)
        ADD_FAILURE() << d << "." << m << "." << y << ": judate " << soltra::judate(m, d, y) << " want " << jdn
                      << ", weekday " << soltra::wochentag(d, m, y) << " want " << wd;
    }
  }
  // popen succeeds once the shell starts, so a python3 that cannot run shows only as missing rows.
  // A full run gives 3001 steps and 6 single dates, 3007 rows.
  EXPECT_GT(rows, 2500);
  EXPECT_EQ(wrong, 0);
}

TEST(SoltraCalendar, LabelsOfTheStartUpDate) {
  soltra::set(1965, 10, 24, 2, 3);
  EXPECT_STREQ(soltra::zeitindatum, "So 24.10.1965 2.3");
  // The fraction counts from midnight: 2 h 3 min are 123 of 1440 minutes, 0.0854, rounded to .09.
  EXPECT_STREQ(soltra::zeitinjulian, "2439058.09");
  soltra::set(1965, 10, 24, 0, 0);
  EXPECT_STREQ(soltra::zeitinjulian, "2439058.00");
  EXPECT_STREQ(soltra::zeitindatum, "So 24.10.1965 0.0");
  // 1.1.2000 was a Saturday; 18:00 adds three quarters of a day.
  soltra::set(2000, 1, 1, 18, 0);
  EXPECT_STREQ(soltra::zeitindatum, "Sa 1.1.2000 18.0");
  EXPECT_STREQ(soltra::zeitinjulian, "2451545.75");
}

TEST(SoltraCalendar, DateField) {
  struct Case {
    const char* text;
    bool ok;
    soltra::Datum d;
  } cases[] = {
      {"24.10.1965 02.03", true, {24, 10, 1965, 2, 3}},
      {"  1.1.2000   18.0 ", true, {1, 1, 2000, 18, 0}},
      {"24.10.1965", false, {}},
      {"24.10.1965 02:03", false, {}},
      {"24.10 02.03", false, {}},
      {"24.10.1965 02.03 x", false, {}},
      {"a.b.c d.e", false, {}},
      {"24.10.1965.1 02.03", false, {}},
      {"", false, {}},
  };
  for (const auto& c : cases) {
    auto d = soltra::parse_datum(c.text);
    // A wrong verdict ends the test here, because the field checks below read through d.
    ASSERT_EQ(d.has_value(), c.ok) << c.text;
    if (!d) continue;
    EXPECT_EQ(d->day, c.d.day);
    EXPECT_EQ(d->month, c.d.month);
    EXPECT_EQ(d->year, c.d.year);
    EXPECT_EQ(d->hour, c.d.hour);
    EXPECT_EQ(d->minute, c.d.minute);
  }
}

TEST(SoltraStarFiles, RequestLines) {
  std::string expected;
  // The body number fills three columns, with two spaces before 1 to 9 and one before 10 and 11.
  // The first line is therefore 10 + 3 + 3 characters and a newline, the 17 compared below.
  for (int k = 1; k <= 11; ++k) expected += "2439058.09" + std::string(k < 10 ? "  " : " ") + std::to_string(k) + "  3\n";
  EXPECT_EQ(soltra::star_data_text("2439058.09"), expected);
  EXPECT_EQ(soltra::star_data_text("2439058.09").substr(0, 17), "2439058.09  1  3\n");
}

// The direction a line of angles must give: the normalised cosines, turned to (z, y, -x).
void expected_direction(double a, double b, double c, double out[3]) {
  double x = std::cos(a), y = std::cos(b), z = std::cos(c);
  // Three free angles need not belong to one direction, whose squared cosines would sum to 1, so
  // the length is divided out. Three right angles would make it 0.
  double n = std::sqrt(x * x + y * y + z * z);
  out[0] = z / n;
  out[1] = y / n;
  out[2] = -x / n;
}

// Follows the angles through the whole chain: read_star_erg fills star_pos and star_gesch from the
// text, calc_pos turns star_pos into star_erg, and star_pos_text prints that.
TEST(SoltraStarFiles, DirectionsFromAnAnswer) {
  const double pi = 3.14159265358979323846;
  double angles[11][3];
  std::string answer;
  for (int k = 0; k < 11; ++k) {
    angles[k][0] = 0.3 + 0.2 * k;
    angles[k][1] = 1.1 - 0.07 * k;
    angles[k][2] = 0.5 * k;
    char line[160];
    std::snprintf(line, sizeof line, "%f %f %f %f %f %f\n", angles[k][0], angles[k][1], angles[k][2], 1.5 * k, 0.0, 0.0);
    answer += line;
  }
  // The worked case: (0, pi/2, pi/2) looks along x and gives (0, 0, -1).
  angles[0][0] = 0.0;
  angles[0][1] = angles[0][2] = pi / 2;
  // Replaces the first line only. The text after the first newline keeps the other ten bodies, and
  // angles[0] was changed to match.
  answer = "0.000000 1.570796 1.570796 1.0 0.0 0.0\n" + answer.substr(answer.find('\n') + 1);

  std::istringstream in(answer);
  EXPECT_EQ(soltra::read_star_erg(in, soltra::star_pos, soltra::star_gesch), 11);
  // The fourth number of a line goes to star_gesch: 1.5 * 3 = 4.5 for index 3.
  EXPECT_FLOAT_EQ(soltra::star_gesch[3].x, 4.5f);
  testing::internal::CaptureStderr();
  soltra::calc_pos();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::istringstream lines(soltra::star_pos_text(soltra::star_erg));
  for (int k = 0; k < 11; ++k) {
    double want[3], got[3];
    expected_direction(angles[k][0], angles[k][1], angles[k][2], want);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    ASSERT_EQ(std::sscanf(line.c_str(), "%le %le %le", &got[0], &got[1], &got[2]), 3) << line;
    EXPECT_NE(line.find('e'), std::string::npos) << "written with %e: " << line;
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "body " << k + 1 << " component " << i;
  }
  EXPECT_NEAR(soltra::star_erg[0].z, -1.0, 1e-6);
}

// A line belongs to the body at its position, so a bad line uses up its slot: the second good line
// lands at index 2, not 1. The result counts usable lines, here 2.
TEST(SoltraStarFiles, ShortAnswerKeepsEarlierValues) {
  for (int k = 0; k < 11; ++k) soltra::star_pos[k] = vector(0.1f * k, 0.2f, 0.3f);
  std::istringstream in("1 1 1 0 0 0\nnot a line\n2 2 2 0 0 0\n3 3 3\n");
  EXPECT_EQ(soltra::read_star_erg(in, soltra::star_pos, soltra::star_gesch), 2);
  EXPECT_FLOAT_EQ(soltra::star_pos[0].x, 1.0f);
  EXPECT_FLOAT_EQ(soltra::star_pos[1].x, 0.1f);  // unreadable line: as before
  EXPECT_FLOAT_EQ(soltra::star_pos[2].x, 2.0f);
  EXPECT_FLOAT_EQ(soltra::star_pos[3].x, 0.3f);  // three numbers only: as before
  EXPECT_FLOAT_EQ(soltra::star_pos[10].x, 1.0f);
}

// Which line first holds a number that is not finite; such lines, like unusable ones, change
// nothing, and words that are no numbers at all make a line unusable, not "not finite".
TEST(SoltraStarFiles, NumbersThatAreNotFiniteAreFound) {
  struct Case {
    const char* answer;
    int usable, not_finite_line;
  } cases[] = {
      {"1 1 1 0 0 0\n", 1, 0},
      {"nan 1 1 0 0 0\n", 0, 1},
      {"1 1 1 0 0 0\n1 -nan 1 0 0 0\n", 1, 2},
      {"1 1 1 0 0 0\n1 1 1 0 0 inf\n1 1 1 NaN 0 0\n", 1, 2},
      {"1 1 1 0 0 -Infinity\n", 0, 1},
      {"1 1 1 1e39 0 0\n", 0, 1},        // beyond the float range
      {"1 1 1 -1e400 0 0\n", 0, 1},      // beyond the double range as well
      {"1 1 1 nanx 0 0\n", 0, 0},        // no number: unusable
      {"1 1 1 0 0\n2 2 2 0 0 0 inf\n", 0, 2},  // not finite, whatever the count
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    for (int k = 0; k < 11; ++k) soltra::star_pos[k] = vector(0.5f, 0.5f, 0.5f);
    std::istringstream in(c.answer);
    int line = -1;
    EXPECT_EQ(soltra::read_star_erg(in, soltra::star_pos, soltra::star_gesch, &line), c.usable);
    EXPECT_EQ(line, c.not_finite_line);
    for (int k = 0; k < 11; ++k) EXPECT_TRUE(std::isfinite(soltra::star_pos[k].x + soltra::star_pos[k].y + soltra::star_pos[k].z)) << k;
  }
}

TEST(SoltraStarFiles, OverlongDirectionIsReported) {
  for (int k = 0; k < 11; ++k) soltra::star_pos[k] = vector(0.0f, 1.5707964f, 1.5707964f);
  // A NaN makes every ordered comparison false, so a bare "length > 1" would let this body pass.
  // The number in the message is the index from 0.
  soltra::star_pos[4] = vector(NAN, 0.0f, 0.0f);
  testing::internal::CaptureStderr();
  soltra::calc_pos();
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Interner Fehler, Vektor länger als 1! Planet: 4\n");
}

// Year ends, leap days and far years, forward and back from the epoch, by hand: every fourth
// year (year 0, 4, -4, ...) has 366 days, the others 365.
TEST(SoltraCalendar, DateTextsAtYearEndsAndFarAway) {
  const double epoch = 1.48730904e11;
  struct Case {
    double days;
    const char* text;
  } cases[] = {
      {365, "31.12.00000; 00:00:00\n"},          // year 0 is a leap year
      {366 + 364, "31.12.00001; 00:00:00\n"},
      {731, " 1.01.00002; 00:00:00\n"},
      {1096, " 1.01.00003; 00:00:00\n"},
      {1460, "31.12.00003; 00:00:00\n"},
      {1461, " 1.01.00004; 00:00:00\n"},
      {1461 + 59, "29.02.00004; 00:00:00\n"},      // 31 + 28 days into a leap year
      {366 + 59, " 1.03.00001; 00:00:00\n"},       // the same into a common year
      {366 + 58.75, "28.02.00001; 18:00:00\n"},
      {-365, " 1.01.-0001; 00:00:00\n"},
      {-366, "31.12.-0002; 00:00:00\n"},
      {-1095, " 1.01.-0003; 00:00:00\n"},
      {-1096, "31.12.-0004; 00:00:00\n"},          // year -4 is a leap year
      {-1461, " 1.01.-0004; 00:00:00\n"},
      {-1462, "31.12.-0005; 00:00:00\n"},
      {1461.0 * 60000000, " 1.01.240000000; 00:00:00\n"},
      {-1461.0 * 60000000, " 1.01.-240000000; 00:00:00\n"},
      {1461.0 * 60000000 - 1, "31.12.239999999; 00:00:00\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(soltra::s2d(epoch + c.days * 86400.0), c.text) << c.days << " days";
  EXPECT_EQ(soltra::s2d(epoch + 2e12 * 86400.0), "");  // beyond the range
}

TEST(SoltraCalendar, SecondsToDateText) {
  const double epoch = 1.48730904e11;
  EXPECT_EQ(soltra::s2d(epoch), " 1.01.00000; 00:00:00\n");
  EXPECT_EQ(soltra::s2d(epoch + 366 * 86400.0), " 1.01.00001; 00:00:00\n");    // year 0 has 366 days
  // The half day left over after 59 whole days becomes 12:00:00.
  EXPECT_EQ(soltra::s2d(epoch + 59.5 * 86400.0), "29.02.00000; 12:00:00\n");   // 31 + 28 whole days
  EXPECT_EQ(soltra::s2d(epoch + 366 * 86400.0 + 3661), " 1.01.00001; 01:01:01\n");
  // Before the epoch the day must round down, not towards zero. The minus sign takes one of the
  // year's five places.
  EXPECT_EQ(soltra::s2d(epoch - 86400.0), "31.12.-0001; 00:00:00\n");
}

}  // namespace
