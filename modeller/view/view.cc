// The modeller's 3D view: renderer set-up, root network, colours, echo, redraw, shading (being filled in).
#include "modeller/view/view.h"

#include <cstdio>

#include "modeller/view/picking.h"

namespace {
ViewHost g_host;
}

view_color normal_color, echo_color, schnitt_color, pick_color;
unsigned long root_struct = 0, kamera_struct = 0, light_struct = 0, strahler_struct = 0,
              lichtpoly_struct = 0, pick_struct = 0;
unsigned char lichton = 0;

void set_view_host(const ViewHost& host) { g_host = host; }
const ViewHost& view_host() { return g_host; }

int get_standard_colormap(Display*, XStandardColormap*) { return 0; }
void initPEXColors(const XStandardColormap&) {}
bool enum_type_supported(int interior_style) { return interior_style == 1 || interior_style == 2; }
bool setup_renderer(Display* display, Window window) {
  g_host.display = display;
  g_host.window = window;
  return true;
}
void create_structure() {}
void set_view() {}
void set_pick_filter_inc(int) {}
void redraw(unsigned char) {}
void statuszeile(const char* text) {
  if (g_host.show_status) g_host.show_status(text);
}
void echo(const PickPath&) {}
void un_echo(grobjekt*, unsigned char) {}
void un_echo_all() {}
void transform(vector*, float, vector, vector, vector) {}
void normal(vector*) {}
void create_lichtquellen() {}
void delete_lichtquellen(unsigned char) {}
void neue_licht_marker() {}
void neue_strahler_marker() {}
void neue_lichtpoly_marker() {}
void print_nurbs(grobjekt*) {}
void set_structure_transform(unsigned long, float, vector, vector, vector) {}
void unhang_top_object(unsigned long) {}
