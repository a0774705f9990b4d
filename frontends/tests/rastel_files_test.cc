// Rastel's files and command lines as pure functions: "raytrace_1", the one-camera "scene_kameras", the starts per identifier.
#include <gtest/gtest.h>

#include "frontends/rastel.h"

// g++ 12 warns wrongly about overlapping copies when short literals are assigned to
// std::string members inside lambdas at -O2 (a known false positive of -Wrestrict).
#pragma GCC diagnostic ignored "-Wrestrict"

namespace {

using rastel::RenderFields;

// The four lines of the start-up settings, as the render settings format gives them.
const char kDefaults[] =
    "x1:0 y1:0 x2:200 y2:200\n"
    "x1:0 y1:0 x2:200 y2:200\n"
    "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\n"
    "Meth:N Pixel:2 Blende:0 Entf:10\n";

// Untouched RenderFields must already give a complete settings text. An empty error is the sign of
// success.
TEST(RastelRaytrace, StartUpSettings) {
  rastel::FileText f = rastel::raytrace_text(RenderFields{});
  EXPECT_EQ(f.error, "");
  EXPECT_EQ(f.text, kDefaults);
}

// Each row starts from the defaults, changes a few fields and compares the whole text, so a change
// that spills over into another setting fails as well.
TEST(RastelRaytrace, SettingsTable) {
  struct Case {
    const char* what;
    RenderFields fields;
    const char* text;
  };
  // Builds default fields, applies the change and returns them by value, which lets a table row
  // hold its fields as one expression.
  auto with = [](auto change) {
    RenderFields f;
    change(f);
    return f;
  };
  // The rows pin down the codes: methode 0 to 3 print as ZB, ZR, RY and RD, and methodealias 1 and
  // 2 print as G and R, against RDY and N by default. The picture size goes into both of the first
  // two lines. Pixelo 0 is raised to 1, but a negative value passes through, so -3 is printed as
  // it is.
  Case cases[] = {
      {"400x400 from the option menu", with([](RenderFields& f) { f.bildstr = "400x400"; }),
       "x1:0 y1:0 x2:400 y2:400\nx1:0 y1:0 x2:400 y2:400\n"
       "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:10\n"},
      {"size typed by hand", with([](RenderFields& f) { f.bildstr = "640x480"; }),
       "x1:0 y1:0 x2:640 y2:480\nx1:0 y1:0 x2:640 y2:480\n"
       "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:10\n"},
      {"Rad and Rand", with([](RenderFields& f) { f.methode = 3; f.methodealias = 2; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:RD p:64 a:0.050000 t:0 d:0\nMeth:R Pixel:2 Blende:0 Entf:10\n"},
      {"Pixelo 0 becomes 1", with([](RenderFields& f) { f.pixelostr = "0"; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:1 Blende:0 Entf:10\n"},
      {"Pixelo -3 stays", with([](RenderFields& f) { f.pixelostr = "-3"; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:-3 Blende:0 Entf:10\n"},
      {"Blende before Entf", with([](RenderFields& f) { f.entfstr = "25"; f.blendestr = "7"; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:7 Entf:25\n"},
      {"flags, scale and patch decimals",
       with([](RenderFields& f) {
         // The scale is printed with two decimals and the patch value with six, so 2.345 becomes
         // 2.35 and 0.125 becomes 0.125000.
         f.teile = 1; f.diff = 1; f.scalestr = "2.345"; f.patchstr = "0.125"; f.pixelstr = "128";
         f.methode = 0; f.methodealias = 1;
       }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:2.35 m:ZB p:128 a:0.125000 t:1 d:1\nMeth:G Pixel:2 Blende:0 Entf:10\n"},
      {"ZR", with([](RenderFields& f) { f.methode = 1; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:ZR p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:10\n"},
      {"Ray", with([](RenderFields& f) { f.methode = 2; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.00 m:RY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:10\n"},
      {"blanks around numbers", with([](RenderFields& f) { f.scalestr = " 1.5 "; f.entfstr = "+12"; }),
       "x1:0 y1:0 x2:200 y2:200\nx1:0 y1:0 x2:200 y2:200\n"
       "x:1.50 m:RDY p:64 a:0.050000 t:0 d:0\nMeth:N Pixel:2 Blende:0 Entf:12\n"},
  };
  for (const Case& c : cases) {
    rastel::FileText f = rastel::raytrace_text(c.fields);
    EXPECT_EQ(f.error, "") << c.what;
    EXPECT_EQ(f.text, c.text) << c.what;
  }
}

// One unreadable field is enough to leave the whole text empty. The picture size needs exactly two
// integers joined by an x, and 99999999999 is refused because it does not fit a 32-bit int. The
// decimal fields take a point but no comma, and refuse nan and inf although the C number functions
// would read them. An integer field takes no fraction, no trailing letter and one sign at most, so
// "2.5", "64a" and "+-3" all fail.
TEST(RastelRaytrace, FieldsThatDoNotReadWriteNothing) {
  struct Case {
    const char* field;  // the label the message must name
    // A plain function pointer is enough here, since the lambdas in the table capture nothing.
    void (*change)(RenderFields&);
  } cases[] = {
      {"Bild:", [](RenderFields& f) { f.bildstr = "640480"; }},
      {"Bild:", [](RenderFields& f) { f.bildstr = "640x"; }},
      {"Bild:", [](RenderFields& f) { f.bildstr = "axb"; }},
      {"Bild:", [](RenderFields& f) { f.bildstr = "640x480x3"; }},
      {"Bild:", [](RenderFields& f) { f.bildstr = "99999999999x2"; }},
      {"Scal:", [](RenderFields& f) { f.scalestr = "eins"; }},
      {"Scal:", [](RenderFields& f) { f.scalestr = "1,5"; }},
      {"Scal:", [](RenderFields& f) { f.scalestr = "nan"; }},
      {"Pixel:", [](RenderFields& f) { f.pixelstr = "64a"; }},
      {"Pixel:", [](RenderFields& f) { f.pixelstr.clear(); }},
      {"A:", [](RenderFields& f) { f.patchstr = "inf"; }},
      {"Pixelo:", [](RenderFields& f) { f.pixelostr = "2.5"; }},
      {"Entf:", [](RenderFields& f) { f.entfstr = "zehn"; }},
      {"Entf:", [](RenderFields& f) { f.entfstr = "+-3"; }},
      {"Scal:", [](RenderFields& f) { f.scalestr = "+-1.5"; }},
      {"Blende:", [](RenderFields& f) { f.blendestr = "-"; }},
  };
  for (const auto& c : cases) {
    RenderFields fields;
    c.change(fields);
    rastel::FileText f = rastel::raytrace_text(fields);
    EXPECT_EQ(f.text, "") << c.field;
    // The label is searched together with its quotation marks, so a short one such as "A:" cannot
    // match by chance elsewhere in the message.
    EXPECT_NE(f.error.find(std::string("\"") + c.field + "\""), std::string::npos) << f.error;
  }
}

// The result is the camera count 1 and one line with both points, each number rounded to one
// decimal. From " 1.26 ; -2.24;10 " come 1.3, -2.2 and 10.0, which also shows that blanks around
// the numbers are allowed.
TEST(RastelKamera, OneCameraLine) {
  struct Case {
    const char* von;
    const char* nach;
    const char* text;
  } cases[] = {
      {"0.0;0.0;-1.0", "0.0;0.0;1.0", "1\n0.0 0.0 -1.0 0.0 0.0 1.0\n"},
      {"0.0;0.0;-1.0", "1;2;3.5", "1\n0.0 0.0 -1.0 1.0 2.0 3.5\n"},
      {"0.0;0.0;-1.0", "0;0;0", "1\n0.0 0.0 -1.0 0.0 0.0 0.0\n"},
      {" 1.26 ; -2.24;10 ", "0;1;0", "1\n1.3 -2.2 10.0 0.0 1.0 0.0\n"},
  };
  for (const auto& c : cases) {
    rastel::FileText f = rastel::kamera_text(c.von, c.nach);
    EXPECT_EQ(f.error, "");
    EXPECT_EQ(f.text, c.text);
  }
  // A point is exactly three numbers parted by semicolons. Two or four numbers, letters, commas as
  // separators and an empty field are all refused.
  for (const char* bad : {"1;2", "1;2;3;4", "a;b;c", "1,2,3", ""}) {
    rastel::FileText f = rastel::kamera_text("0;0;0", bad);
    EXPECT_EQ(f.text, "") << bad;
    EXPECT_NE(f.error.find("Kamera"), std::string::npos) << bad;
    // The same bad text is tried as the first point too, so neither of the two points may go
    // unchecked.
    EXPECT_EQ(rastel::kamera_text(bad, "0;0;1").text, "") << bad;
  }
}

// Identifiers 1 to 4 are the renderer starts: the even ones add a second line for run 2, and 3 and
// 4 pass 1 instead of 0 as the last argument. A closing & marks a start that is not waited for,
// and "Ostrel Lumbra" has none. Identifiers without a command line of their own, known or unknown,
// give an empty list and no error.
TEST(RastelCommands, EveryIdentifier) {
  struct Case {
    int id;
    std::vector<std::string> lines;
  } cases[] = {
      {1, {"nice -n 5 Lumbra 1 0&"}},
      {2, {"nice -n 5 Lumbra 1 0&", "nice -n 5 Lumbra 2 0&"}},
      {3, {"nice -n 5 Lumbra 1 1&"}},
      {4, {"nice -n 5 Lumbra 1 1&", "nice -n 5 Lumbra 2 1&"}},
      {5, {"show 100 0 3&"}},
      {6, {"show 100 1 3&"}},
      {7, {"Ostrel Lumbra"}},
      {8, {}},  // the editor, started by starteditor
      {9, {"Soltra&"}},
      {10, {"Fenrak&"}},
      {11, {"Lirrow&"}},
      {12, {"Tamsil&"}},
      {13, {}},  // the notice box
      {14, {"nice -n 5 Lumbra 1 0&"}},
      {15, {}},
      {0, {}},
      {16, {}},
      {-1, {}},
  };
  // The camera count 3 may turn up only as the last argument of the two show lines.
  for (const auto& c : cases) EXPECT_EQ(rastel::command_lines(c.id, 3), c.lines) << c.id;
}

}  // namespace
