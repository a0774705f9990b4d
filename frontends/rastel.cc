// Rastel's window, its callbacks and the render settings and one-camera files it writes.
#include "frontends/rastel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "base/file_replace.h"
#include "frontends/frontend.h"
#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "base/launcher.h"

namespace rastel {

// Turns the window's text fields and toggles into two small text files, "raytrace_1" and
// "scene_kameras", and starts external programs through the launcher. The toggle callbacks keep
// their choices in Methode, Methodealias, Teile and Diff; writeconfig combines these with the
// field texts, raytrace_text checks and formats them, and only then is the file replaced. The menu
// callbacks turn an id from the tables into command lines with command_lines and start them in
// order. build_window has to run first, because the writers and callbacks use the widget handles
// it stores.
XtAppContext app = nullptr;
Widget top = nullptr;
int Methode = 4;
int Methodealias = 0;
// Teile and Diff hold 0 or 1 only: build_window clears them and their callbacks flip them with 1 -
// value. They go into the settings file as these numbers.
unsigned char Teile = 0;
unsigned char Diff = 0;
// Start texts for the two camera fields. What the user types stays in the widgets and is read from
// there, so these buffers do not follow the window.
char posvon[20] = "0.0;0.0;-1.0";
char posnach[20] = "0.0;0.0;1.0";
Widget WPosL = nullptr, WPosV1 = nullptr, WPosV2 = nullptr;
Widget WBildstr = nullptr, WScalstr = nullptr, WPixelstr = nullptr, WPatchstr = nullptr, WPixelostr = nullptr,
       WEntfstr = nullptr, WBlendestr = nullptr;
Widget WMethr = nullptr, WMethalias = nullptr;
Widget AWButtonD[5] = {};
Widget AWButtonaD[3] = {};

const char* const HILFESTR = "     Das Startprogramm für den Raytracer";

// Xt keeps just the pointer given as client data, so the ids live in static tables and not in
// locals. The values must agree with the case labels in the callbacks and in command_lines. Equal
// values in different tables (1 in AiStartPulldownID and in AiTeileID) do not clash, since each
// table feeds its own callback.
const int AiEndeMenuID[1] = {0};
const int AiStartPulldownID[4] = {1, 2, 3, 4};
const int AiShowMenuID[2] = {5, 6};
const int AiKillMenuID[1] = {7};
const int AiEditMenuID[2] = {8, 9};
const int AiHilfeMenuID[3] = {10, 11, 13};
const int AiQButtonsID[2] = {14, 15};
const int AiTeileID[1] = {1};
const int AiDiffID[1] = {1};
const int WidthID[4] = {0, 1, 2, 3};
const int MethodeID[5] = {0, 1, 2, 3, 4};
const int MethodealiasID[3] = {0, 1, 2};

namespace {

// Codes as written to "raytrace_1", indexed by Methode. The button names in kMethodNames must keep
// the same order: index 4 shows "2P" in the window and writes "RDY". The two alias tables are
// paired in the same way.
const char* const kMethodCodes[5] = {"ZB", "ZR", "RY", "RD", "RDY"};
const char* const kAliasCodes[3] = {"N", "G", "R"};
const char* const kMethodNames[5] = {"ZB", "ZR", "Ray", "Rad", "2P"};
const char* const kAliasNames[3] = {"No", "Ganz", "Rand"};
// Each string is both the label of a menu entry and the text put into the size field, so it must
// stay readable for parse_size.
const char* const kSizes[4] = {"200x200", "300x300", "400x400", "500x500"};

// The renderer's start line of "Start" and "QStart".
const char* const kMonoStart = "nice -n 5 Lumbra 1 0&";

// Both names are relative, so the files are found in the directory the program runs in.
constexpr char kSettingsFile[] = "raytrace_1";
constexpr char kCameraFile[] = "scene_kameras";

// Missing client data becomes -1, a value that no table holds, so it ends in the callbacks'
// default or range checks instead of a null dereference.
int id_of(XtPointer client) { return client ? *static_cast<const int*>(client) : -1; }

std::string field_error(const char* field, const std::string& text, const char* expected) {
  return frontend::format("Ungültige Eingabe im Feld \"%s\": \"%s\"\nErwartet wird %s.", field,
                          frontend::quote_cut(text).c_str(), expected);
}

// The first line of the camera list holds only a count: longer lines are not read.
constexpr std::size_t kMaxCountLine = 256;

constexpr char kWhole[] = "eine ganze Zahl";
constexpr char kNumber[] = "eine Zahl, z.B. 0.05";

// Runs each fixed command line in order through the launcher. A line whose program cannot
// be started is told in a box, and the lines after it are not tried (they start the same
// program, or one that needs it).
void run_lines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    LaunchFailure failure;
    start_command_line(line, &failure);
    if (failure.failed()) {
      tell_launch_failure(failure);
      return;
    }
  }
}

// A row of text toggles: a horizontal radio box whose toggles report each release
// (disarm), toggle set the one set; handles receives the toggles.
Widget text_toggle_row(Widget box, const char* radio_name, const char* const* names, int count, int set,
                       const int* ids, XtCallbackProc cb, Widget* handles) {
  return make_radio_row(box, {radio_name, names, count, XmHORIZONTAL, false, XmNdisarmCallback}, set, cb,
                        ids, handles);
}

// One labelled field of the window: label, field name, start text, width in columns and
// the handle that keeps the field.
struct LabelledLine {
  const char* label;
  const char* name;
  const char* value;
  short columns;
  Widget* handle;
};

void labelled_lines(Widget row, std::initializer_list<LabelledLine> lines) {
  for (const LabelledLine& l : lines) {
    make_label(row, l.label);
    *l.handle = make_text_line(row, l.name, l.value, l.columns);
  }
}

}  // namespace

// Checks the fields one after another and returns at the first that does not read, so the user
// sees one message at a time. Text is filled only after all seven have parsed. The defaults of
// RenderFields give "x1:0 y1:0 x2:200 y2:200" twice, then "x:1.00 m:RDY p:64 a:0.050000 t:0 d:0"
// and "Meth:N Pixel:2 Blende:0 Entf:10". A Pixelo of 0 is written as 1; other values go through
// unchanged.
FileText raytrace_text(const RenderFields& f) {
  FileText out;
  auto size = frontend::parse_size(f.bildstr);
  if (!size) {
    out.error = field_error("Bild:", f.bildstr, "Breite x Höhe, z.B. 200x200");
    return out;
  }
  auto scal = frontend::parse_float(f.scalestr);
  if (!scal) { out.error = field_error("Scal:", f.scalestr, "eine Zahl, z.B. 1.00"); return out; }
  auto pixel = frontend::parse_int(f.pixelstr);
  if (!pixel) { out.error = field_error("Pixel:", f.pixelstr, kWhole); return out; }
  auto patch = frontend::parse_float(f.patchstr);
  if (!patch) { out.error = field_error("A:", f.patchstr, kNumber); return out; }
  auto pixelo = frontend::parse_int(f.pixelostr);
  if (!pixelo) { out.error = field_error("Pixelo:", f.pixelostr, kWhole); return out; }
  auto entf = frontend::parse_int(f.entfstr);
  if (!entf) { out.error = field_error("Entf:", f.entfstr, kWhole); return out; }
  auto blende = frontend::parse_int(f.blendestr);
  if (!blende) { out.error = field_error("Blende:", f.blendestr, kWhole); return out; }
  // An index outside the table falls back to "RDY", and the alias to "N", the same choices the
  // window starts with, so the tables are not read out of bounds.
  const char* method = (f.methode >= 0 && f.methode < 5) ? kMethodCodes[f.methode] : kMethodCodes[4];
  const char* alias = (f.methodealias >= 0 && f.methodealias < 3) ? kAliasCodes[f.methodealias] : kAliasCodes[0];

  std::string size_line = frontend::format("x1:0 y1:0 x2:%d y2:%d\n", size->first, size->second);
  out.text = size_line + size_line;
  // The scale is rounded to two decimals, so 1.239 is written as 1.24, while the value after "a:"
  // keeps six.
  out.text += frontend::format("x:%0.2f m:%s p:%d a:%f t:%d d:%d\n", static_cast<double>(*scal), method, *pixel,
                               static_cast<double>(*patch), f.teile, f.diff);
  // The renderer reads Blende before Entf, whatever order the window shows.
  out.text += frontend::format("Meth:%s Pixel:%d Blende:%d Entf:%d\n", alias, *pixelo == 0 ? 1 : *pixelo, *blende,
                               *entf);
  return out;
}

// The position is checked before the direction, so with two bad fields only the position is
// reported. The leading "1" is the camera count that camera_count later reads back from the first
// line.
FileText kamera_text(const std::string& von, const std::string& nach) {
  FileText out;
  auto from = frontend::parse_triple(von);
  if (!from) {
    out.error = field_error("Kamera: (Position)", von, "drei Zahlen, getrennt durch ';', z.B. 0.0;0.0;-1.0");
    return out;
  }
  auto dir = frontend::parse_triple(nach);
  if (!dir) {
    out.error = field_error("Kamera: (Richtung)", nach, "drei Zahlen, getrennt durch ';', z.B. 0.0;0.0;1.0");
    return out;
  }
  // Coordinates are rounded to one decimal: 0.26 is written as 0.3. The start texts give "0.0 0.0
  // -1.0 0.0 0.0 1.0".
  out.text = "1\n" + frontend::format("%0.1f %0.1f %0.1f %0.1f %0.1f %0.1f\n", double((*from)[0]), double((*from)[1]),
                                      double((*from)[2]), double((*dir)[0]), double((*dir)[1]), double((*dir)[2]));
  return out;
}

// A plain mapping without side effects; the callers write the settings or read the camera count
// beforehand. Only ids 5 and 6 use count. Ids 1 and 14 return the same constant that monostart
// starts directly.
std::vector<std::string> command_lines(int id, int count) {
  switch (id) {
    case 1: case 14: return {kMonoStart};
    // The 3D entries (2 and 4) start two processes whose first number is 1 and then 2. The second
    // number is 0 for ids 1 and 2, and 1 for ids 3 and 4.
    case 2: return {"nice -n 5 Lumbra 1 0&", "nice -n 5 Lumbra 2 0&"};
    case 3: return {"nice -n 5 Lumbra 1 1&"};
    case 4: return {"nice -n 5 Lumbra 1 1&", "nice -n 5 Lumbra 2 1&"};
    // With three cameras this gives "show 100 0 3&"; the next entry differs only in the middle
    // number, 1 in place of 0.
    case 5: return {frontend::format("show 100 0 %d&", count)};
    case 6: return {frontend::format("show 100 1 %d&", count)};
    // The one command here without a trailing "&"; the others ask to run in the background.
    case 7: return {"Ostrel Lumbra"};
    case 9: return {"Soltra&"};
    case 10: return {"Fenrak&"};
    case 11: return {"Lirrow&"};
    case 12: return {"Tamsil&"};
    default: return {};
  }
}

void build_window(Widget shell) {
  top = shell;
  app = XtWidgetToApplicationContext(shell);
  WTop = shell;
  WHelpDialog = nullptr;
  Methode = 4;
  Methodealias = 0;
  Teile = 0;
  Diff = 0;
  std::snprintf(posvon, sizeof posvon, "%s", "0.0;0.0;-1.0");
  std::snprintf(posnach, sizeof posnach, "%s", "0.0;0.0;1.0");

  Widget rowcol = make_row(top, "rowcol", {0, 0});
  XtManageChild(rowcol);

  Widget menubar = make_menu_bar(rowcol, "menubar");
  Widget ende = make_pulldown(menubar, "ende", "Ende");
  make_push_button(ende, "Ende", CBquit, &AiEndeMenuID[0]);
  Widget starte = make_pulldown(menubar, "starte", "Starte");
  const char* const start_names[4] = {"Start", "Start-3D", "Start&", "Start-3D&"};
  for (int i = 0; i < 4; ++i) make_push_button(starte, start_names[i], CBstart, &AiStartPulldownID[i]);
  Widget show = make_pulldown(menubar, "show", "Show");
  make_push_button(show, "Show-M", CBshow, &AiShowMenuID[0]);
  make_push_button(show, "Show-3D", CBshow, &AiShowMenuID[1]);
  Widget kill = make_pulldown(menubar, "kill", "Kill");
  make_push_button(kill, "Kill", CBkill, &AiKillMenuID[0]);
  Widget edit = make_pulldown(menubar, "edit", "Edit");
  make_push_button(edit, "Scene", CBedit, &AiEditMenuID[0]);
  make_push_button(edit, "Date", CBedit, &AiEditMenuID[1]);
  frontend::help_menu(menubar, CBhilfe, AiHilfeMenuID);
  XtManageChild(menubar);

  Widget qbox = make_framed_row(rowcol, "quickframe", "qbox", {XmHORIZONTAL, XmPACK_COLUMN});
  make_push_button(qbox, "QStart", CBQButton, &AiQButtonsID[0]);
  make_push_button(qbox, "Kamera OK", CBQButton, &AiQButtonsID[1]);

  Widget pos = make_framed_row(rowcol, "posframe", "qbox", {XmHORIZONTAL, XmPACK_TIGHT});
  WPosL = make_label(pos, "Kamera:");
  WPosV1 = make_text_line(pos, "posvon", posvon, 12);
  WPosV2 = make_text_line(pos, "posnach", posnach, 12);

  Widget bild = make_framed_row(rowcol, "bildframe", "qbox", {XmHORIZONTAL, XmPACK_COLUMN});
  make_label(bild, "Bild:");
  WBildstr = make_text_line(bild, "bildstr", "200x200", 12);
  Widget pd = make_pulldown_pane(bild, "pd");
  for (int i = 0; i < 4; ++i) make_push_button(pd, kSizes[i], CBBildPulldown, &WidthID[i]);
  make_option_menu(bild, "Vorgabe", pd);

  Widget scal = make_framed_row(rowcol, "scalframe", "qbox", {XmHORIZONTAL, XmPACK_TIGHT});
  labelled_lines(scal, {{"Scal:", "scalestr", "1.00", 5, &WScalstr},
                        {"Pixel:", "pixelstr", "64", 3, &WPixelstr},
                        {"A:", "patchstr", "0.05", 5, &WPatchstr}});
  make_toggle(scal, "T", false, CBTeile, const_cast<int*>(&AiTeileID[0]), XmNdisarmCallback);
  make_toggle(scal, "D", false, CBDiff, const_cast<int*>(&AiDiffID[0]), XmNdisarmCallback);

  Widget meth = make_framed_row(rowcol, "methframe", "qbox", {XmHORIZONTAL, XmPACK_TIGHT});
  make_label(meth, "Methode:");
  WMethr = text_toggle_row(meth, "meth", kMethodNames, 5, 4, MethodeID, CBMethode, AWButtonD);

  Widget quali = make_framed_row(rowcol, "qualiframe", "qbox", {XmHORIZONTAL, XmPACK_TIGHT});
  labelled_lines(quali, {{"Pixelo:", "pixelostr", "2", 2, &WPixelostr},
                         {"Entf:", "entfstr", "10", 3, &WEntfstr},
                         {"Blende:", "blendestr", "0", 2, &WBlendestr}});

  Widget metha = make_framed_row(rowcol, "methaframe", "qbox", {XmHORIZONTAL, XmPACK_TIGHT});
  make_label(metha, "Anti-Alias:");
  WMethalias = text_toggle_row(metha, "metha", kAliasNames, 3, 0, MethodealiasID, CBMethodealias, AWButtonaD);
}

bool writeconfig() {
  RenderFields f;
  f.bildstr = field_text(WBildstr);
  f.scalestr = field_text(WScalstr);
  f.pixelstr = field_text(WPixelstr);
  f.patchstr = field_text(WPatchstr);
  f.pixelostr = field_text(WPixelostr);
  f.entfstr = field_text(WEntfstr);
  f.blendestr = field_text(WBlendestr);
  f.methode = Methode;
  f.methodealias = Methodealias;
  f.teile = Teile;
  f.diff = Diff;
  FileText file = raytrace_text(f);
  if (!file.error.empty()) {
    errorbox(file.error.c_str());
    return false;
  }
  if (!base::replace_file(kSettingsFile, file.text)) {
    std::fputs("Rastel: Fehler beim öffnen der Datei 'raytrace_1'\n", stderr);
    std::exit(1);
  }
  return true;
}

namespace {

// The camera file for the two fields, or an error box (nothing written) when one does not read.
bool camera_file_text(std::string* text) {
  FileText file = kamera_text(field_text(WPosV1), field_text(WPosV2));
  if (!file.error.empty()) {
    errorbox(file.error.c_str());
    return false;
  }
  *text = file.text;
  return true;
}

void write_camera_file(const std::string& text) {
  if (!base::replace_file(kCameraFile, text)) {
    std::fputs("Rastel: Fehler beim öffnen der Datei 'scene_kameras'\n", stderr);
    std::exit(1);
  }
}

}  // namespace

// Runs the reading and writing steps directly after each other, without touching "raytrace_1".
bool writekamera() {
  std::string text;
  if (!camera_file_text(&text)) return false;
  write_camera_file(text);
  return true;
}

namespace {

// The camera count of the first line of "scene_kameras" (opened read-only); nothing, with
// an error box shown, when the file cannot be opened or read or that line is no number.
std::optional<int> camera_count() {
  frontend::BoundedLines file = frontend::read_bounded_lines(kCameraFile, 1, kMaxCountLine);
  if (file.status == frontend::BoundedLines::cannot_open) {
    std::fputs("show: Fehler beim öffnen der Datei scene_kameras\n", stderr);
    errorbox("Fehler beim öffnen der Datei 'scene_kameras': es gibt keine Kameraliste, keine Bilder gezeigt.");
    return std::nullopt;
  }
  if (file.status != frontend::BoundedLines::ok) {
    errorbox(frontend::bounded_lines_message(kCameraFile, file, kMaxCountLine).c_str());
    return std::nullopt;
  }
  std::string line = file.lines.empty() ? "" : file.lines.front();
  auto count = frontend::parse_int(line);
  if (!count) {
    std::string message = "Die erste Zeile der Datei 'scene_kameras' nennt keine Zahl von Kameras: \"" +
                          frontend::quote_cut(line) + "\"";
    errorbox(message.c_str());
  }
  return count;
}

}  // namespace

// Folds the missing count into -1 for callers that want a plain int. The callbacks use
// camera_count itself, whose empty result cannot be mistaken for a count.
int getanzahl() { return camera_count().value_or(-1); }

void monostart() {
  if (!writeconfig()) return;
  std::printf("%s\n", kMonoStart);
  std::fflush(stdout);
  start_command_line_or_tell(kMonoStart);
}

// Does the work of the "Show-M" entry without needing an id. Nothing starts when the count does
// not read.
void showmono() {
  if (auto count = camera_count()) run_lines(command_lines(5, *count));
}

// Inside a callback Xt postpones part of the destruction until the dispatch returns; exit ends the
// process first, so control does not go back to the event loop.
void CBquit(Widget, XtPointer, XtPointer) {
  XtDestroyWidget(top);
  std::exit(0);
}

// Each valid entry writes the settings before it starts anything. Id 1 goes through monostart and
// is therefore echoed on standard output; ids 2 to 4 are started without an echo.
void CBstart(Widget, XtPointer client, XtPointer) {
  int id = id_of(client);
  switch (id) {
    case 1:
      monostart();
      break;
    case 2: case 3: case 4:
      if (writeconfig()) run_lines(command_lines(id));
      break;
    default:
      std::fputs("Falsche Menue-ID!\n", stderr);
  }
}

// Because the count comes first, a missing "scene_kameras" ends the program even when the id is
// wrong.
void CBshow(Widget, XtPointer client, XtPointer) {
  // Every show entry reads the camera count first, whatever its id.
  std::optional<int> count = camera_count();
  int id = id_of(client);
  if (id != 5 && id != 6) {
    std::fputs("Falsche Menue-ID!\n", stderr);
    return;
  }
  // An empty count has already been reported in a box, so there is nothing more to say here.
  if (count) run_lines(command_lines(id, *count));
}

// Ignores its client data and uses id 7 directly, so it has no wrong-id message.
void CBkill(Widget, XtPointer, XtPointer) { run_lines(command_lines(7)); }

// Id 8 opens "scene" through starteditor, which is why command_lines has no entry for it; id 9
// starts Soltra.
void CBedit(Widget, XtPointer client, XtPointer) {
  switch (id_of(client)) {
    case 8: starteditor("scene"); break;
    case 9: run_lines(command_lines(9)); break;
    default: std::fputs("Falsche Menue-ID!\n", stderr);
  }
}

// The program entries go through command_lines under their own id, while 13 opens the notice box
// inside this process.
void CBhilfe(Widget, XtPointer client, XtPointer) {
  int id = id_of(client);
  switch (id) {
    case 10: case 11: case 12: run_lines(command_lines(id)); break;
    case 13: showhinweis(top, HILFESTR); break;
    default: std::fputs("Falsche Menue-ID!\n", stderr);
  }
}

void CBQButton(Widget, XtPointer client, XtPointer) {
  switch (id_of(client)) {
    case 14:
      monostart();
      break;
    case 15: {
      // Both fields are read before anything is written, so a bad camera writes nothing.
      std::string camera;
      if (!camera_file_text(&camera)) return;
      // The settings are checked and written first. If one of their fields does not read, the
      // camera text is dropped and both files stay as they were.
      if (writeconfig()) write_camera_file(camera);
      break;
    }
    default:
      std::fputs("Falsche QButton-ID!\n", stderr);
  }
}

void CBBildPulldown(Widget, XtPointer client, XtPointer) {
  int id = id_of(client);
  if (id < 0 || id > 3) {
    std::fputs("Falsche CBBildPulldownID!\n", stderr);
    return;
  }
  set_field_text(WBildstr, kSizes[id]);
}

// An id outside the table is ignored without a message, and the previous choice stays in force.
// This keeps Methode within the bounds of kMethodCodes.
void CBMethode(Widget, XtPointer client, XtPointer) {
  int id = id_of(client);
  if (id >= 0 && id < 5) Methode = id;
}

void CBMethodealias(Widget, XtPointer client, XtPointer) {
  int id = id_of(client);
  if (id >= 0 && id < 3) Methodealias = id;
}

// Flips between 0 and 1 without asking the widget, so it depends on variable and toggle both
// starting switched off.
void CBTeile(Widget, XtPointer, XtPointer) { Teile = static_cast<unsigned char>(1 - Teile); }

void CBDiff(Widget, XtPointer, XtPointer) { Diff = static_cast<unsigned char>(1 - Diff); }

}  // namespace rastel
