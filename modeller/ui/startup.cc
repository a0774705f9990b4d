// Start-up of the modeller: locale, display, view set-up, the main window's widget tree and its start-up defaults.
#include "modeller/ui/ui.h"

#include <Xm/Protocols.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/program_locale.h"
#include "base/program_signals.h"
#include "kit/widget_kit.h"
#include "kit/boxes.h"
#include "modeller/scene/current_scene.h"
#include "modeller/scene/scene.h"
#include "modeller/view/scene_view.h"
#include "modeller/view/view.h"
#include "platform/view3d/window_output.h"
#include "platform/xdisplay/colour.h"
#include "platform/xdisplay/text.h"

// Size of the 3D view and its scrolled window at start.
static constexpr Dimension kDrawAreaWidth = 500;
static constexpr Dimension kDrawAreaHeight = 500;
// Ten pixels more than the view's height. The button bar tests compute their click positions for a
// 500 x 500 view: x = 0.3 falls on (0.3 + 1.025) / 2.05 * 500, about pixel 323. Changing the
// view's size means changing those positions too.
static constexpr Dimension kScrolledWindowHeight = 510;

XtAppContext context = nullptr;
Display* pDisplay = nullptr;
Widget WGdrawarea = nullptr;
Widget SWStatuslabel = nullptr;
std::string statusstr = "Eingabe: Neu";
std::string datei_name = "scene.cad";
std::string model_file_name = "scene.cad";
unsigned char gespeichert = 1;
int operation = 1;
// Filled by velmo_view_initialise during start-up and read afterwards by CreateApplicationWidgets
// and the version check.
view3d::ExtensionInfo pexinfo;
// velmo_startup calls the view's initialisation through this pointer, so another function can be
// put in its place before start-up.
bool (*velmo_view_initialise)(Display*, view3d::ExtensionInfo&, std::string&) = view3d::initialise;

// In all these tables the name becomes the widget's name, by which resources and the tests find
// it, and the id reaches the callback as client data.
const MenuEntry AiFileMenuID[7] = {{"open", 11},     {"save", 12},      {"save_as", 13},
                                   {"save_ray", 14}, {"save_star", 15}, {"showscene", 16},
                                   {"exit", 17}};
const MenuEntry AiEditMenuID[6] = {{"neu", 20},       {"loeschen", 21}, {"aender", 22},
                                   {"transform", 23}, {"anhae", 24},    {"root_edit", 25}};
const MenuEntry AiObjMenuID[9] = {{"kugel", 30},    {"polygon", 31},  {"block", 32},
                                  {"elipsoid", 33}, {"torus", 34},    {"zylinder", 35},
                                  {"ybuffer", 36},  {"bezier", 37},   {"nurbs", 38}};
// The ids do not follow the order of the entries (ambient is 41 but stands after 43), so a handler
// must go by the id and not by the position.
const MenuEntry AiLichtMenuID[11] = {{"lichtquelle", 40}, {"lichtstrahler", 42}, {"lichtpolygon", 43},
                                     {"ambient", 41},     {"background", 44},    {"nebel", 45},
                                     {"texture", 46},     {"texture3d", 47},     {"muster", 48},
                                     {"wave", 49},        {"cover", 50}};
const MenuEntry AiOptionMenuID[5] = {{"kamera", 60},       {"animation", 61}, {"fuellen", 62},
                                     {"schrittweite", 63}, {"patchabs", 64}};
const MenuEntry AiHelpMenuID[6] = {{"version_velmo", 90}, {"version_pex", 91}, {"allgemein", 92},
                                   {"dokumentation", 93}, {"raytracing", 94},  {"html", 95}};
const MenuEntry AiQButtonsID[12] = {{"qload", 70},     {"qsave", 71},     {"qray", 72},
                                    {"qkugel", 73},    {"qpolygon", 74},  {"qblock", 75},
                                    {"qelipsoid", 76}, {"qtorus", 77},    {"qzylinder", 78},
                                    {"qybuffer", 79},  {"qbezier", 80},   {"qnurbs", 81}};
// The order matters: CreateApplicationWidgets makes the first seven entries toggles of one radio
// box and the last three push buttons. The first entry's id, 100, is also the axis that
// reset_scene_defaults selects.
const MenuEntry AiButtonID[10] = {{"x", 100},     {"y", 101},     {"z", 102},    {"xw", 103},
                                  {"yw", 104},    {"zw", 105},    {"s", 106},    {"[ + ]", 107},
                                  {"[ - ]", 108}, {"pick", 109}};

// The client data of a table entry: a pointer to its id.
static XtPointer id_of(const MenuEntry& e) { return const_cast<int*>(&e.id); }

// Judges the version by the low 16 bits of subset; higher bits are ignored. Version 5.0 needs them
// all zero, while 5.1 also passes when the bit of value 4 is set. A low part of 6 is thus accepted
// with 5.1 and refused with 5.0, and a low part of 2 is refused with both.
bool view_version_accepted(const view3d::ExtensionInfo& v) {
  const unsigned long low = v.subset & 0xffffUL;
  if (v.major_version == 5 && v.minor_version == 0) return low == 0;
  if (v.major_version == 5 && v.minor_version == 1) return low == 0 || (low & 4UL) != 0;
  return false;
}

// Does nothing until CreateApplicationWidgets has made the label. A null text clears the line.
void show_status_text(const char* text) {
  if (!SWStatuslabel) return;
  XmString s = XmStringGenerate(const_cast<char*>(text ? text : ""), nullptr, XmCHARSET_TEXT,
                                nullptr);
  XtVaSetValues(SWStatuslabel, XmNlabelString, s, nullptr);
  XmStringFree(s);
}

// Records the mode in statusstr even when there is no label yet. "Neu" gives "Eingabe: Neu", the
// same text statusstr starts with.
void show_mode_text(const char* mode_text) {
  statusstr = std::string("Eingabe: ") + (mode_text ? mode_text : "");
  show_status_text(statusstr.c_str());
}

void CBRedraw(Widget, XtPointer, XtPointer) { redraw(0); }

// The push buttons of one pull-down or row from its table; skip names an entry that is
// left out (or null).
static void fill_menu(Widget pulldown, const MenuEntry* table, int count, XtCallbackProc cb,
                      const char* skip = nullptr) {
  for (int i = 0; i < count; ++i)
    if (!skip || std::strcmp(table[i].name, skip) != 0)
      make_push_button(pulldown, table[i].name, cb, &table[i].id);
}

void CreateApplicationWidgets(Widget top) {
  Widget rowcol = make_row(top, "rowcol", {XmVERTICAL, 0, 0, true});
  XtManageChild(rowcol);

  Widget menubar = make_menu_bar(rowcol, "menubar");
  XtManageChild(menubar);
  fill_menu(make_pulldown(menubar, "file", "filecascade"), AiFileMenuID, 7, CBFile);
  // Deleting needs the structure edits of version 5.1.
  const bool can_delete = pexinfo.major_version == 5 && pexinfo.minor_version == 1;
  fill_menu(make_pulldown(menubar, "edit", "editcascade"), AiEditMenuID, 6, CBEdit,
            can_delete ? nullptr : "loeschen");
  fill_menu(make_pulldown(menubar, "obj", "objcascade"), AiObjMenuID, 9, CBObj);
  fill_menu(make_pulldown(menubar, "licht", "lichtcascade"), AiLichtMenuID, 11, CBLicht);
  fill_menu(make_pulldown(menubar, "option", "optioncascade"), AiOptionMenuID, 5, CBOption);
  fill_menu(make_pulldown(menubar, "helpfiles", "helpcascade", true), AiHelpMenuID, 6, CBHelp);

  // Quick bar.
  Widget qbox = make_framed_row(rowcol, "quickframe", "qbox",
                                {XmHORIZONTAL, XmPACK_TIGHT, 0, false, 0, 0, true});
  fill_menu(qbox, AiQButtonsID, 12, CBQButtons);

  // 3D view.
  Widget scrolwin = make_scrolled_window(make_frame(rowcol, "wsframe"), "scrolwin", 0,
                                         kScrolledWindowHeight);
  WGdrawarea = make_drawing_area(scrolwin, "drawwin", kDrawAreaWidth, kDrawAreaHeight, CBRedraw);
  XtVaSetValues(scrolwin, XmNworkWindow, WGdrawarea, nullptr);

  // Button bar: the axis toggles, then the step and pick buttons.
  Widget wrrow = make_framed_row(rowcol, "wrframe", "wrrow", {XmHORIZONTAL, 0});
  Widget drawradio = make_radio_box(wrrow, "drawradio", XmHORIZONTAL, true);
  for (int i = 0; i < 7; ++i)
    make_toggle(drawradio, AiButtonID[i].name, i == 0, CBDButton, id_of(AiButtonID[i]));
  fill_menu(wrrow, AiButtonID + 7, 3, CBDButton);

  // Status line.
  SWStatuslabel = make_label(make_frame(rowcol, "statusframe"), "statusstring");

  // Start-up defaults.
  gespeichert = 1;
  reset_scene_defaults();
  show_mode_text("Neu");
  operation = 1;
  datei_name = "scene.cad";
  model_file_name = "scene.cad";
  forget_damaged_file();
  lichton = 0;
}

namespace {

// Where the scene core's messages go while the modeller runs: "Fehler: " and
// the text on standard error, and the text in the error box once the main
// window exists.
class BoxErrorSink : public ErrorSink {
 public:
  void error(const std::string& text) override {
    std::fprintf(stderr, "Fehler: %s\n", text.c_str());
    if (WTop) errorbox(text.c_str());
  }
};

// While the main window is mapped the screen shows the modeller's own colour
// map where no window manager installs it (xdisplay::show_own_colormap).
void keep_own_colormap_seen(Widget w, XtPointer map, XEvent* ev, Boolean*) {
  const auto cmap = static_cast<Colormap>(reinterpret_cast<uintptr_t>(map));
  if (ev->type == MapNotify) xdisplay::show_own_colormap(XtDisplay(w), XtWindow(w), cmap);
  if (ev->type == UnmapNotify) xdisplay::hide_own_colormap(XtDisplay(w), cmap);
}

void install_error_sink() {
  static BoxErrorSink sink;
  set_error_sink(&sink);
}

}  // namespace

int velmo_startup(int& argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "Velmo";
  base::settle_program_signals();
  std::setlocale(LC_ALL, "");
  XtSetLanguageProc(nullptr, nullptr, nullptr);
  XtToolkitInitialize();
  context = XtCreateApplicationContext();
  pDisplay = XtOpenDisplay(context, nullptr, nullptr, "XMVelmo", nullptr, 0, &argc, argv);
  // Opening the display ran the language procedure.
  if (base::settle_program_locale()) XSetLocaleModifiers("");
  if (!pDisplay) {
    std::fprintf(stderr, "%s: Kann Display nicht öffnen!\n", program);
    return 1;
  }
  // Before the first widget opens a font: where the server's Render cannot
  // draw glyphs on this visual, Xft draws the render table's text itself.
  xdisplay::choose_text_path(pDisplay);

  std::string view_error;
  if (!velmo_view_initialise(pDisplay, pexinfo, view_error)) {
    std::fprintf(stderr, "Keine PEX Extension.\n");
    std::fprintf(stderr, "%s\n", view_error.c_str());
    return 1;
  }

  // The colours before the first widget: on a full colour map the windows
  // take a map of their own, which the shell hands down to every widget and
  // dialog.
  xdisplay::ProgramColours colours;
  if (get_standard_colormap(pDisplay, &colours) != 0) return 1;

  // Motif's shell keeps a colour map given with its visual and depth only.
  const int screen = DefaultScreen(pDisplay);
  WTop = XtVaAppCreateShell(program, "XMVelmo", applicationShellWidgetClass, pDisplay, XmNvisual,
                            DefaultVisual(pDisplay, screen), XmNdepth, DefaultDepth(pDisplay, screen), XmNcolormap,
                            colours.colormap, nullptr);
  CreateApplicationWidgets(WTop);
  XtRealizeWidget(WTop);
  if (colours.own) {
    xdisplay::show_own_colormap(pDisplay, XtWindow(WTop), colours.colormap);
    XtAddEventHandler(WTop, StructureNotifyMask, False, keep_own_colormap_seen,
                      reinterpret_cast<XtPointer>(colours.colormap));
  }

  // The window manager's close: our handler decides, the toolkit never destroys
  // the shell by itself (a failed save must leave the program running).
  XtVaSetValues(WTop, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom wm_delete = XmInternAtom(pDisplay, const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(WTop, wm_delete, CBWindowClose, nullptr);

  XSetWindowAttributes attributes;
  attributes.backing_store = NotUseful;
  XChangeWindowAttributes(pDisplay, XtWindow(WGdrawarea), CWBackingStore, &attributes);

  initPEXColors(colours.standard);

  if (!view_version_accepted(pexinfo)) {
    std::fprintf(stderr, "Strukturen nicht implementiert!\n");
    return 1;
  }

  ViewHost host;
  host.display = pDisplay;
  host.window = XtWindow(WGdrawarea);
  host.show_status = [](const char* text) { show_status_text(text); };
  host.show_error = [](const char* text) { errorbox(text); };
  set_view_host(host);
  setup_renderer(pDisplay, XtWindow(WGdrawarea));
  create_structure();
  connect_scene_view();
  install_error_sink();
  return 0;
}

// Needs the context that velmo_startup creates, so it may only be called after a successful start.
void velmo_mainloop() { XtAppMainLoop(context); }
