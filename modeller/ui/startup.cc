// Start-up of the modeller: locale, display, view set-up, the main window's widget tree and its start-up defaults.
#include "modeller/ui/ui.h"

#include <Xm/CascadeB.h>
#include <Xm/DrawingA.h>
#include <Xm/Frame.h>
#include <Xm/Label.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/ToggleB.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/program_locale.h"
#include "modeller/boxes/boxes.h"
#include "modeller/scene/current_scene.h"
#include "modeller/scene/scene.h"
#include "modeller/view/scene_view.h"
#include "modeller/view/view.h"
#include "platform/view3d/window_output.h"
#include "platform/xdisplay/text.h"

// Size of the 3D view and its scrolled window at start.
static constexpr Dimension kDrawAreaWidth = 500;
static constexpr Dimension kDrawAreaHeight = 500;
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
view3d::ExtensionInfo pexinfo;
bool (*velmo_view_initialise)(Display*, view3d::ExtensionInfo&, std::string&) = view3d::initialise;

const MenuEntry AiFileMenuID[7] = {{"open", 11},     {"save", 12},      {"save_as", 13},
                                   {"save_ray", 14}, {"save_star", 15}, {"showscene", 16},
                                   {"exit", 17}};
const MenuEntry AiEditMenuID[6] = {{"neu", 20},       {"loeschen", 21}, {"aender", 22},
                                   {"transform", 23}, {"anhae", 24},    {"root_edit", 25}};
const MenuEntry AiObjMenuID[9] = {{"kugel", 30},    {"polygon", 31},  {"block", 32},
                                  {"elipsoid", 33}, {"torus", 34},    {"zylinder", 35},
                                  {"ybuffer", 36},  {"bezier", 37},   {"nurbs", 38}};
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
const MenuEntry AiButtonID[10] = {{"x", 100},     {"y", 101},     {"z", 102},    {"xw", 103},
                                  {"yw", 104},    {"zw", 105},    {"s", 106},    {"[ + ]", 107},
                                  {"[ - ]", 108}, {"pick", 109}};

// The client data of a table entry: a pointer to its id.
static XtPointer id_of(const MenuEntry& e) { return const_cast<int*>(&e.id); }

bool view_version_accepted(const view3d::ExtensionInfo& v) {
  const unsigned long low = v.subset & 0xffffUL;
  if (v.major_version == 5 && v.minor_version == 0) return low == 0;
  if (v.major_version == 5 && v.minor_version == 1) return low == 0 || (low & 4UL) != 0;
  return false;
}

void show_status_text(const char* text) {
  if (!SWStatuslabel) return;
  XmString s = XmStringGenerate(const_cast<char*>(text ? text : ""), nullptr, XmCHARSET_TEXT,
                                nullptr);
  XtVaSetValues(SWStatuslabel, XmNlabelString, s, nullptr);
  XmStringFree(s);
}

void show_mode_text(const char* mode_text) {
  statusstr = std::string("Eingabe: ") + (mode_text ? mode_text : "");
  show_status_text(statusstr.c_str());
}

void CBRedraw(Widget, XtPointer, XtPointer) { redraw(0); }

// Creates the push buttons of one pull-down from its table and manages them together.
// skip names an entry that is left out (or null).
static void fill_menu(Widget pulldown, const MenuEntry* table, int count, XtCallbackProc cb,
                      const char* skip = nullptr) {
  Widget made[16];
  int n = 0;
  for (int i = 0; i < count; ++i) {
    if (skip && std::strcmp(table[i].name, skip) == 0) continue;
    Widget w = XmCreatePushButton(pulldown, const_cast<char*>(table[i].name), nullptr, 0);
    XtAddCallback(w, XmNactivateCallback, cb, id_of(table[i]));
    made[n++] = w;
  }
  XtManageChildren(made, n);
}

void CreateApplicationWidgets(Widget top) {
  Arg args[8];
  int n = 0;
  XtSetArg(args[n], XmNorientation, XmVERTICAL); ++n;
  XtSetArg(args[n], XmNadjustLast, True); ++n;
  Widget rowcol = XmCreateRowColumn(top, const_cast<char*>("rowcol"), args, n);
  XtManageChild(rowcol);

  Widget menubar = XmCreateMenuBar(rowcol, const_cast<char*>("menubar"), nullptr, 0);
  XtManageChild(menubar);

  static const char* const pulldown_names[6] = {"file", "edit", "obj", "licht", "option", "helpfiles"};
  static const char* const cascade_names[6] = {"filecascade",   "editcascade",   "objcascade",
                                               "lichtcascade",  "optioncascade", "helpcascade"};
  Widget pulldowns[6];
  Widget cascades[6];
  for (int i = 0; i < 6; ++i)
    pulldowns[i] = XmCreatePulldownMenu(menubar, const_cast<char*>(pulldown_names[i]), nullptr, 0);
  for (int i = 0; i < 6; ++i) {
    n = 0;
    XtSetArg(args[n], XmNsubMenuId, pulldowns[i]); ++n;
    cascades[i] = XmCreateCascadeButton(menubar, const_cast<char*>(cascade_names[i]), args, n);
  }
  XtVaSetValues(menubar, XmNmenuHelpWidget, cascades[5], nullptr);
  XtManageChildren(cascades, 6);

  fill_menu(pulldowns[0], AiFileMenuID, 7, CBFile);
  // Deleting needs the structure edits of version 5.1.
  const bool can_delete = pexinfo.major_version == 5 && pexinfo.minor_version == 1;
  fill_menu(pulldowns[1], AiEditMenuID, 6, CBEdit, can_delete ? nullptr : "loeschen");
  fill_menu(pulldowns[2], AiObjMenuID, 9, CBObj);
  fill_menu(pulldowns[3], AiLichtMenuID, 11, CBLicht);
  fill_menu(pulldowns[4], AiOptionMenuID, 5, CBOption);
  fill_menu(pulldowns[5], AiHelpMenuID, 6, CBHelp);

  // Quick bar.
  Widget quickframe = XmCreateFrame(rowcol, const_cast<char*>("quickframe"), nullptr, 0);
  XtManageChild(quickframe);
  n = 0;
  XtSetArg(args[n], XmNorientation, XmHORIZONTAL); ++n;
  XtSetArg(args[n], XmNpacking, XmPACK_TIGHT); ++n;
  XtSetArg(args[n], XmNadjustLast, False); ++n;
  Widget qbox = XmCreateRowColumn(quickframe, const_cast<char*>("qbox"), args, n);
  XtManageChild(qbox);
  for (const MenuEntry& e : AiQButtonsID) {
    Widget w = XtVaCreateManagedWidget(e.name, xmPushButtonWidgetClass, qbox, nullptr);
    XtAddCallback(w, XmNactivateCallback, CBQButtons, id_of(e));
  }

  // 3D view.
  Widget wsframe = XmCreateFrame(rowcol, const_cast<char*>("wsframe"), nullptr, 0);
  XtManageChild(wsframe);
  n = 0;
  XtSetArg(args[n], XmNscrollingPolicy, XmAUTOMATIC); ++n;
  XtSetArg(args[n], XmNvisualPolicy, XmVARIABLE); ++n;
  XtSetArg(args[n], XmNheight, kScrolledWindowHeight); ++n;
  Widget scrolwin = XmCreateScrolledWindow(wsframe, const_cast<char*>("scrolwin"), args, n);
  XtManageChild(scrolwin);
  n = 0;
  XtSetArg(args[n], XmNwidth, kDrawAreaWidth); ++n;
  XtSetArg(args[n], XmNheight, kDrawAreaHeight); ++n;
  WGdrawarea = XmCreateDrawingArea(scrolwin, const_cast<char*>("drawwin"), args, n);
  XtManageChild(WGdrawarea);
  XtVaSetValues(scrolwin, XmNworkWindow, WGdrawarea, nullptr);
  XtAddCallback(WGdrawarea, XmNexposeCallback, CBRedraw, nullptr);

  // Button bar.
  Widget wrframe = XmCreateFrame(rowcol, const_cast<char*>("wrframe"), nullptr, 0);
  XtManageChild(wrframe);
  n = 0;
  XtSetArg(args[n], XmNorientation, XmHORIZONTAL); ++n;
  Widget wrrow = XmCreateRowColumn(wrframe, const_cast<char*>("wrrow"), args, n);
  XtManageChild(wrrow);
  n = 0;
  XtSetArg(args[n], XmNentryClass, xmToggleButtonWidgetClass); ++n;
  XtSetArg(args[n], XmNorientation, XmHORIZONTAL); ++n;
  Widget drawradio = XmCreateRadioBox(wrrow, const_cast<char*>("drawradio"), args, n);
  XtManageChild(drawradio);
  for (int i = 0; i < 7; ++i) {
    Widget t = XtVaCreateManagedWidget(AiButtonID[i].name, xmToggleButtonWidgetClass, drawradio,
                                       XmNset, i == 0 ? XmSET : XmUNSET, nullptr);
    XtAddCallback(t, XmNvalueChangedCallback, CBDButton, id_of(AiButtonID[i]));
  }
  for (int i = 7; i < 10; ++i) {
    Widget b = XtVaCreateManagedWidget(AiButtonID[i].name, xmPushButtonWidgetClass, wrrow, nullptr);
    XtAddCallback(b, XmNactivateCallback, CBDButton, id_of(AiButtonID[i]));
  }

  // Status line.
  Widget statusframe = XmCreateFrame(rowcol, const_cast<char*>("statusframe"), nullptr, 0);
  XtManageChild(statusframe);
  SWStatuslabel = XmCreateLabel(statusframe, const_cast<char*>("statusstring"), nullptr, 0);
  XtManageChild(SWStatuslabel);

  // Start-up defaults.
  gespeichert = 1;
  reset_scene_defaults();
  show_mode_text("Neu");
  operation = 1;
  datei_name = "scene.cad";
  model_file_name = "scene.cad";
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

void install_error_sink() {
  static BoxErrorSink sink;
  set_error_sink(&sink);
}

}  // namespace

int velmo_startup(int& argc, char** argv) {
  const char* program = argc > 0 && argv[0] ? argv[0] : "Velmo";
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

  WTop = XtVaAppCreateShell(program, "XMVelmo", applicationShellWidgetClass, pDisplay, nullptr);
  CreateApplicationWidgets(WTop);
  XtRealizeWidget(WTop);

  // The window manager's close: our handler decides, the toolkit never destroys
  // the shell by itself (a failed save must leave the program running).
  XtVaSetValues(WTop, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  Atom wm_delete = XmInternAtom(pDisplay, const_cast<char*>("WM_DELETE_WINDOW"), False);
  XmAddWMProtocolCallback(WTop, wm_delete, CBWindowClose, nullptr);

  XSetWindowAttributes attributes;
  attributes.backing_store = NotUseful;
  XChangeWindowAttributes(pDisplay, XtWindow(WGdrawarea), CWBackingStore, &attributes);

  XStandardColormap map;
  if (get_standard_colormap(pDisplay, &map) != 0) return 1;
  initPEXColors(map);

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

void velmo_mainloop() { XtAppMainLoop(context); }
