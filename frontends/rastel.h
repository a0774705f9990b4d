// Rastel, the render start front end: its state, window, callbacks and the files it writes.
#pragma once

#include <Xm/Xm.h>

#include <string>
#include <vector>

namespace rastel {

// Program state (set up by build_window).
extern XtAppContext app;
extern Widget top;
extern int Methode;       // 0..4: "ZB", "ZR", "Ray", "Rad", "2P"
extern int Methodealias;  // 0..2: "No", "Ganz", "Rand"
extern unsigned char Teile;
extern unsigned char Diff;
extern char posvon[20];
extern char posnach[20];
extern Widget WPosL, WPosV1, WPosV2;
extern Widget WBildstr, WScalstr, WPixelstr, WPatchstr, WPixelostr, WEntfstr, WBlendestr;
extern Widget WMethr, WMethalias;
extern Widget AWButtonD[5];
extern Widget AWButtonaD[3];

// The title line of Rastel's notice text.
extern const char* const HILFESTR;

// Identifier tables: one int per menu entry, button and toggle.
extern const int AiEndeMenuID[1];
extern const int AiStartPulldownID[4];
extern const int AiShowMenuID[2];
extern const int AiKillMenuID[1];
extern const int AiEditMenuID[2];
extern const int AiHilfeMenuID[3];
extern const int AiQButtonsID[2];
extern const int AiTeileID[1];
extern const int AiDiffID[1];
extern const int WidthID[4];
extern const int MethodeID[5];
extern const int MethodealiasID[3];

// The texts of the settings fields, and the program's flags, as writeconfig reads them.
struct RenderFields {
  std::string bildstr = "200x200";
  std::string scalestr = "1.00";
  std::string pixelstr = "64";
  std::string patchstr = "0.05";
  std::string pixelostr = "2";
  std::string entfstr = "10";
  std::string blendestr = "0";
  int methode = 4;
  int methodealias = 0;
  int teile = 0;
  int diff = 0;
};

// A file's text, or (error not empty) the German message naming the field that did not
// read, in which case text is empty and nothing may be written.
struct FileText {
  std::string text;
  std::string error;
};

// The four lines of "raytrace_1" for fields.
FileText raytrace_text(const RenderFields& fields);

// The one-camera "scene_kameras" for the two camera fields ("%f;%f;%f" each).
FileText kamera_text(const std::string& von, const std::string& nach);

// The fixed command lines that the entry with identifier id runs, in order, with count
// the camera count for the show entries. Empty for the identifiers that run no command
// line (the editor, the notice box) and for unknown ones.
std::vector<std::string> command_lines(int id, int count = 0);

// Builds Rastel's window under shell (the application shell, class "XMRastel") with the
// start-up settings and sets the state above; WTop becomes shell. Does not realize.
void build_window(Widget shell);

// Writes "raytrace_1" from the fields. False (error box shown, nothing written) when a
// field does not read; ends the program with status 1 when the file cannot be written.
bool writeconfig();

// Writes the one-camera "scene_kameras". False (error box shown, nothing written) when a
// camera field does not read; ends the program with status 1 when the file cannot be written.
bool writekamera();

// The camera count from the first line of "scene_kameras" (opened read-only, at most 256
// bytes of it). -1 with an error box shown (the window and its fields stay as they are) when
// the file cannot be opened ("show: Fehler beim öffnen der Datei scene_kameras" also goes to
// standard error), is no regular file, its first line is longer or is no number.
int getanzahl();

// writeconfig, then "nice -n 5 Lumbra 1 0&" echoed on standard output and started.
void monostart();

// Starts the viewer for the camera count of "scene_kameras", mono.
void showmono();

// Callbacks; the client data points at an int of the tables above.
void CBquit(Widget, XtPointer, XtPointer);
void CBstart(Widget, XtPointer, XtPointer);
void CBshow(Widget, XtPointer, XtPointer);
void CBkill(Widget, XtPointer, XtPointer);
void CBedit(Widget, XtPointer, XtPointer);
void CBhilfe(Widget, XtPointer, XtPointer);
void CBQButton(Widget, XtPointer, XtPointer);
void CBBildPulldown(Widget, XtPointer, XtPointer);
void CBMethode(Widget, XtPointer, XtPointer);
void CBMethodealias(Widget, XtPointer, XtPointer);
void CBTeile(Widget, XtPointer, XtPointer);
void CBDiff(Widget, XtPointer, XtPointer);

}  // namespace rastel
