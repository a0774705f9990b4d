// The modeller's 3D view: renderer set-up, the root structure network, display colours, echo, redraw, shading.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>

#include "geometry/vektor.h"
#include "modeller/view/meshes.h"
#include "platform/view3d/renderer.h"
#include "platform/view3d/structures.h"
#include "platform/xdisplay/colour.h"

class grobjekt;

// ---------------------------------------------------------------------------
// What the view needs from the user interface. The main window fills this in
// once at start-up, before setup_renderer; the view never includes a widget
// header of the user interface itself. Tests fill it with recorders.
struct ViewHost {
  // The connection and the drawing area's window: the view draws into this
  // window and waits for the pick clicks on it.
  Display* display = nullptr;
  Window window = 0;
  // Shows a text in the status line (statuszeile forwards to it).
  std::function<void(const char* text)> show_status;
  // Shows a text in the error box.
  std::function<void(const char* text)> show_error;
};

// Installs the host; may be called again (tests do) to replace it.
void set_view_host(const ViewHost& host);
const ViewHost& view_host();

// ---------------------------------------------------------------------------
// The structure store of the view and the renderer that draws and picks in
// it (one each, for the life of the program).
view3d::Structures& structure_store();
extern view3d::Renderer* renderer;

// The picture of the drawing area: the window's frame once setup_renderer
// ran, else an in-memory 500 x 500 frame (tests draw into it without X).
view3d::Frame& view_frame();

// The four display colours; black until create_structure sets them.
extern view3d::Colour normal_color;   // white: objects while shading is off
extern view3d::Colour echo_color;     // yellow: the picked object, light and mesh markers
extern view3d::Colour schnitt_color;  // red: objects whose cut mode is not 'N'
extern view3d::Colour pick_color;     // green: pick markers

// The colour an object shows when nothing highlights it: red when its cut
// mode is not 'N', else its own colour while shading is on, else white.
view3d::Colour display_colour(const grobjekt& g);

// Structure ids of the root network (0 before create_structure).
extern unsigned long root_struct;
extern unsigned long kamera_struct;
extern unsigned long light_struct;
extern unsigned long strahler_struct;
extern unsigned long lichtpoly_struct;
extern unsigned long pick_struct;

// 1 while shading with lights is on (the option "fuellen").
extern unsigned char lichton;

// ---------------------------------------------------------------------------
// Start-up, in the order the main window calls them.

// Chooses the colour map of the modeller's windows and the view's colour
// cube in it (xdisplay::program_colours): the default map with the screen's
// RGB_DEFAULT_MAP standard colour map (created and kept when the server has
// none) while the default map has room for it and the widgets; else a map of
// the modeller's own, told in one line on standard error ("Velmo: Die
// Farbtabelle des Bildschirms ist voll; Velmo nimmt eine eigene, die Farben
// sind daher nur angenähert.\n"). Returns 0;
// when not even that can be had prints "Fehler beim ermitteln der
// Farbtabelle!\n" on standard error and returns -1: the caller then ends the
// program with status 1. Called before the first widget is made, whose shell
// takes out->colormap.
int get_standard_colormap(Display* display, xdisplay::ProgramColours* out);

// Builds the colour approximation entry from the standard colour map: colour
// space approximation, RGB, dithering on, the map's maxima, multipliers and
// base pixel. Kept by the view for setup_renderer.
void initPEXColors(const XStandardColormap& map);

// True when the view layer supports the interior style value (3, pattern, is
// not supported; 1 hollow and 2 solid are).
bool enum_type_supported(int interior_style);

// Creates the renderer for window on display, with the lookup tables (views,
// lights, colour approximation entry 0 from initPEXColors) and the name sets.
// Also records display and window in the view host. From then on redraw
// puts the picture into that window. Returns false when no window is given.
bool setup_renderer(Display* display, Window window);

// Builds the root network (frame squares, camera, world transform, light
// marker structures), sets the four colours, the view and the pick filter {0}.
// Called once at start-up and again after a scene is replaced; the old
// network's own structures are destroyed first (object structures are the
// scene seam's). The world transform is written from DrawareaData; while
// shading is on its elements and the light table are written again.
void create_structure();

// Writes entry 1 of the view table (the fixed view). On a mapping error prints
// "PEXViewMappingMatrix() liefert Fehler %d\n" and leaves the table alone.
void set_view();

// Turns the view of entry 1 to the view reference point reference, looking
// along normal (up is +y); its mapping stays. False, the table unchanged, when
// the two give no orientation (a normal of length 0) or the entry cannot be
// written. Does not redraw.
bool set_view_orientation(vector reference, vector normal);

// The renderer's pick inclusion set becomes {name}.
void set_pick_filter_inc(int name);

// Renders the root network into the drawing area; clear non-zero clears the
// picture first, otherwise the new picture is drawn over the old one.
void redraw(unsigned char clear);

// How many pictures redraw() has rendered so far (for diagnostics and tests).
unsigned long view_redraw_count();

// Sets the status line text (line breaks break the label).
void statuszeile(const char* text);

// ---------------------------------------------------------------------------
// Highlighting.

// Shows the object whose structure ends the pick path yellow; redraws.
// (A pick path is view3d::PickPath: steps from the root down; back() names
// the picked object's own structure.)
void echo(const view3d::PickPath& path);

// Restores one object's display colour: when own is non-zero its own colour
// while shading is on (white while it is off), else the cut colour; then
// redraws (also when g is null). Callers pass own = (cut mode == 'N').
void un_echo(grobjekt* g, unsigned char own);

// Restores every object's display colour (cut colour, own colour while shading
// is on, else white), redrawing after each object.
void un_echo_all();

// ---------------------------------------------------------------------------
// Maths the view shares with the point pick and the scene writer.

// (transform(), which applies an object's own transform to a point, is the
// scene core's: modeller/scene/transform.h.)

// Normalises v in place; a squared length of at most 1e-5 gives (0, 0, 0).
void normal(vector* v);

// ---------------------------------------------------------------------------
// Shading.

// Shading on: inserts the five shading elements right after the world
// transform (once), writes the light table (ambient + point lights), gives
// every object its own colour, redraws. Switching on twice inserts nothing
// more.
void create_lichtquellen();

// Shading off: removes the shading elements again, every object back to its
// display colour (white, cut objects red), deletes the light table entries
// that shading wrote; redraws with a clear when flag is non-zero.
void delete_lichtquellen(unsigned char flag);

// Rebuild one light marker structure from its record list.
void neue_licht_marker();
void neue_strahler_marker();
void neue_lichtpoly_marker();

// Prints the NURBS surface elements of the object's structure on standard error.
void print_nurbs(grobjekt* g);

// ---------------------------------------------------------------------------
// Structure edits the main window's commands need.

// The local transform of an object (or of the world) from its scale, angles,
// translation and fixed point, meaning what they mean in the scene file
// (transform() of modeller/scene/transform.h: scale about the origin, turn
// about the fixed point, translate), composition replace.
view3d::LocalTransform placement(float scale, vector angles, vector translation, vector fixed);

// Replaces the element after label 2 of structure (an object's own transform
// or the root's world transform) by its placement.
void set_structure_transform(unsigned long structure, float scale, vector angles,
                             vector translation, vector fixed);

// ---------------------------------------------------------------------------
// While a RedrawHold exists, redraw() does nothing: a rebuild of many
// structures (a scene read from a file) then draws once at its end instead
// of once per object.
class RedrawHold {
 public:
  RedrawHold();
  ~RedrawHold();
  RedrawHold(const RedrawHold&) = delete;
  RedrawHold& operator=(const RedrawHold&) = delete;
};

// Helpers of the structure layout, shared by the object, marker and pick code.

// Replaces the element right after the first label `label` of structure s
// (searched from the start) by e. Returns false, changing nothing, when the
// label is missing or is the last element. Leaves s in replace mode.
bool replace_after_label(unsigned long s, long label, view3d::Element e);

// Appends e at the end of s in insert mode.
void append_element(unsigned long s, view3d::Element e);

// The view layer's coordinate of a vector.
inline view3d::Coord3 coord(vector v) { return {v.x, v.y, v.z}; }

// A quadrilateral mesh element of cols x rows vertices (points and normals).
template <class Mesh>
view3d::QuadMesh quad_mesh(int cols, int rows, const Mesh& mesh) {
  view3d::QuadMesh q;
  q.cols = cols;
  q.rows = rows;
  for (const mesh_vertex& v : mesh) {
    q.points.push_back(coord(v.point));
    q.normals.push_back(coord(v.normal));
  }
  return q;
}
