// The modeller's 3D view: renderer set-up, root network, colours, echo, redraw, shading.
#include "modeller/view/view.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "modeller/scene/grobjekt.h"
#include "modeller/scene/records.h"
#include "modeller/scene/state.h"
#include "modeller/scene/transform.h"
#include "modeller/view/layout.h"
#include "modeller/view/objects.h"
#include "platform/view3d/window_output.h"
#include "platform/xdisplay/colour.h"

namespace {

// Size of the in-memory picture used until a window is given.
constexpr int kOffscreenSize = 500;

// Lookup table entries the view writes.
constexpr int kViewEntry = 1;
// Entry 1 is reserved for the ambient light, so the point lights are numbered from 2.
constexpr int kAmbientLightEntry = 1;

// The number of shading elements inserted behind the world transform.
constexpr long kShadingElements = 5;

// The renderer is built from a reference to the store, so store has to stay declared before it.
struct ViewState {
  ViewHost host;
  view3d::Structures store;
  view3d::Renderer renderer{store};
  std::unique_ptr<view3d::WindowOutput> output;
  view3d::Frame offscreen{kOffscreenSize, kOffscreenSize};
  view3d::ColourMapping mapping;
  // A count rather than a flag, so that nested RedrawHolds work: drawing resumes when the
  // outermost one ends.
  int redraw_holds = 0;
  unsigned long redraws = 0;
  int lights_written = 0;  // light table entries written by shading
};

// Never destroyed: the program closes its display and exits from inside a
// callback, and the window output must not touch that closed connection
// again from a destructor at exit.
ViewState& state() {
  // Built on first use, which lets the global renderer pointer below be initialised from it during
  // static initialisation.
  static ViewState* s = new ViewState;
  return *s;
}

view3d::Structures& store() { return state().store; }

view3d::Colour own_colour(const grobjekt& g) { return {g.red, g.green, g.blue}; }

view3d::Vec3d vec(vector v) { return {v.x, v.y, v.z}; }

// A rectangle in the plane y, from x = -1 to 1 and z = 0 to 1. The first point is repeated at the
// end because a polyline does not close itself.
view3d::Polyline frame_square(float y) {
  return view3d::Polyline{{{-1, y, 0}, {1, y, 0}, {1, y, 1}, {-1, y, 1}, {-1, y, 0}}};
}

// Walks the current scene's objects without moving the list's cursor.
template <class F>
void for_each_object(F f) {
  // g->next is read after f returns, so f must not delete or unlink the object it is given.
  for (grobjekt* g = oliste.readfirst(); g; g = g->next) f(*g);
}

// True when the shading elements stand right after the world transform.
bool shading_in_root() {
  // On success the root's element pointer is left on the world label, and remove_shading reads its
  // position from there. The transform is at pos + 1, so the first shading element would be at pos
  // + 2.
  long pos = 0;
  store().set_pointer(root_struct, 0);
  if (!store().pointer_to_label(root_struct, kRootWorldLabel)) return false;
  pos = store().pointer(root_struct);
  const view3d::Element* e = store().at(root_struct, pos + 2);
  return e && std::holds_alternative<view3d::InteriorStyle>(*e);
}

// Inserts the shading elements after the world transform (once) and writes
// the light table: entry 1 the ambient colour, entries 2.. the point lights.
void write_shading() {
  auto& s = store();
  if (!shading_in_root()) {
    s.set_mode(root_struct, view3d::EditMode::insert);
    s.set_pointer(root_struct, 0);
    // The offset 1 puts the pointer on the transform that follows the label. In insert mode the
    // elements below then go in behind it, in the order written.
    if (s.pointer_to_label(root_struct, kRootWorldLabel, 1)) {
      // This element has to come first, since shading_in_root recognises the whole group by it.
      // The number of elements stored here must equal kShadingElements, or remove_shading would
      // take out too few or too many.
      s.store(root_struct, view3d::InteriorStyle{view3d::interior::solid});
      s.store(root_struct, view3d::ReflectionModel{view3d::reflection::specular});
      s.store(root_struct, view3d::SurfaceInterpolation{view3d::interpolation::colour});
      s.store(root_struct, view3d::FacetCulling{view3d::culling::front});
      s.store(root_struct, view3d::LightState{{1, 2}, {}});
    }
  }
  auto& r = state().renderer;
  // The previous entries go first, so that a shorter light list leaves no old ones behind: after
  // three point lights and now one, entries 3 and 4 would otherwise remain.
  for (int i = 1; i <= state().lights_written; ++i) r.delete_light(i);
  view3d::Light ambient;
  ambient.kind = view3d::LightKind::ambient;
  ambient.colour = {AmbDialog.red, AmbDialog.green, AmbDialog.blue};
  r.set_light(kAmbientLightEntry, ambient);
  int entry = kAmbientLightEntry;
  for (lichtquelle* l = lichtanf; l; l = l->next) {
    view3d::Light point;
    point.kind = view3d::LightKind::point;
    point.colour = {l->red, l->green, l->blue};
    point.position = vec(l->position);
    point.attenuation1 = 1.0;
    point.attenuation2 = 1.0;
    r.set_light(++entry, point);
  }
  // This is the highest entry used, with the ambient light counted. Three point lights occupy
  // entries 2 to 4 and give 4, the upper bound of the delete loops.
  state().lights_written = entry;
}

// Removes the shading elements behind the world transform, if present.
void remove_shading() {
  if (!shading_in_root()) return;
  long pos = store().pointer(root_struct);  // on label 2
  // Both ends of the range belong to it. With the label at position 12, the transform is at 13 and
  // elements 14 to 18 are removed.
  store().remove(root_struct, pos + 2, pos + 1 + kShadingElements);
  store().pointer_to_end(root_struct);
}

}  // namespace

view3d::Colour normal_color{0, 0, 0}, echo_color{0, 0, 0}, schnitt_color{0, 0, 0}, pick_color{0, 0, 0};
unsigned long root_struct = 0, kamera_struct = 0, light_struct = 0, strahler_struct = 0,
              lichtpoly_struct = 0, pick_struct = 0;
unsigned char lichton = 0;
view3d::Renderer* renderer = &state().renderer;

void set_view_host(const ViewHost& host) { state().host = host; }
const ViewHost& view_host() { return state().host; }
view3d::Structures& structure_store() { return store(); }
// Ask again after setup_renderer instead of keeping the reference, because that call replaces the
// window output.
view3d::Frame& view_frame() { return state().output ? state().output->frame() : state().offscreen; }

view3d::Colour display_colour(const grobjekt& g) {
  if (g.schnitt != 'N') return schnitt_color;
  return lichton ? own_colour(g) : normal_color;
}

RedrawHold::RedrawHold() { ++state().redraw_holds; }
RedrawHold::~RedrawHold() { --state().redraw_holds; }

bool replace_after_label(unsigned long s, long label, view3d::Element e) {
  auto& st = store();
  st.set_mode(s, view3d::EditMode::replace);
  st.set_pointer(s, 0);
  if (!st.pointer_to_label(s, label)) return false;
  long pos = st.pointer(s);
  // Positions count from 1. A label at position 5 of 5 has nothing behind it to replace.
  if (pos + 1 > st.size(s)) return false;
  st.set_pointer(s, pos + 1);
  return st.store(s, std::move(e));
}

void append_element(unsigned long s, view3d::Element e) {
  auto& st = store();
  // The mode is set on every call because replace_after_label leaves a structure in replace mode.
  st.set_mode(s, view3d::EditMode::insert);
  st.pointer_to_end(s);
  st.store(s, std::move(e));
}

int get_standard_colormap(Display* display, xdisplay::ProgramColours* out) {
  if (!xdisplay::program_colours(display, out)) {
    std::fputs("Fehler beim ermitteln der Farbtabelle!\n", stderr);
    return -1;
  }
  // A private colour map only earns a message; the result is still success.
  if (out->own)
    std::fputs("Velmo: Die Farbtabelle des Bildschirms ist voll; Velmo nimmt eine eigene, die Farben sind "
               "daher nur angenähert.\n",
               stderr);
  return 0;
}

void initPEXColors(const XStandardColormap& map) {
  view3d::ColourMapping m;
  m.base_pixel = map.base_pixel;
  m.red_max = map.red_max;
  m.red_mult = map.red_mult;
  m.green_max = map.green_max;
  m.green_mult = map.green_mult;
  m.blue_max = map.blue_max;
  m.blue_mult = map.blue_mult;
  m.dither = true;
  // Kept as well as handed to the renderer, because setup_renderer writes entry 0 again from this
  // copy.
  state().mapping = m;
  state().renderer.set_colour_mapping(0, m);
}

bool enum_type_supported(int interior_style) { return view3d::interior_style_supported(interior_style); }

bool setup_renderer(Display* display, Window window) {
  auto& st = state();
  st.host.display = display;
  st.host.window = window;
  // The old output goes before the window is checked. Without a window the view therefore falls
  // back to the offscreen frame, although the host already holds the new values.
  st.output.reset();
  if (!display || !window) return false;
  st.output = std::make_unique<view3d::WindowOutput>(display, window);
  st.renderer.set_colour_mapping(0, st.mapping);
  return true;
}

// A new structure that begins with label and that the root executes next.
static unsigned long executed_from_root(long label) {
  const unsigned long id = store().create();
  append_element(id, view3d::Label{label});
  append_element(root_struct, view3d::ExecuteStructure{id});
  return id;
}

void create_structure() {
  auto& s = store();
  for (unsigned long* id : {&root_struct, &kamera_struct, &light_struct, &strahler_struct,
                            &lichtpoly_struct, &pick_struct}) {
    if (*id) s.destroy(*id);
    *id = 0;
  }
  state().lights_written = 0;

  root_struct = s.create();
  append_element(root_struct, view3d::ViewIndex{kViewEntry});
  append_element(root_struct, view3d::EdgeFlag{true});
  // Name 0 is what the pick filter {0}, set at the end of create_structure, matches. Without it
  // nothing that relies on the inherited name could be picked.
  append_element(root_struct, view3d::AddNames{{0}});
  append_element(root_struct, view3d::PickId{0});

  normal_color = {1, 1, 1};
  echo_color = {1, 1, 0};
  schnitt_color = {1, 0, 0};
  pick_color = {0, 1, 0};
  append_element(root_struct, view3d::LineColour{{0, 1, 0}});
  append_element(root_struct, frame_square(-1));
  append_element(root_struct, frame_square(1));
  append_element(root_struct, view3d::Label{kRootFrameLabel});
  append_element(root_struct, view3d::LineColour{{0, 1, 0}});

  // Executed ahead of the world transform, so the camera structure is not moved by it, nor reached
  // by the shading elements inserted behind it.
  kamera_struct = executed_from_root(kKameraLabel);

  // The transform must follow this label directly: set_structure_transform replaces the element
  // after the label, and the shading code counts its positions from it.
  append_element(root_struct, view3d::Label{kRootWorldLabel});
  append_element(root_struct, placement(DrawareaData.scale, DrawareaData.angles,
                                              DrawareaData.translation, DrawareaData.fixpunkt));

  // Unlike its neighbours, this structure is created without being executed from the root here.
  pick_struct = s.create();
  light_struct = executed_from_root(kLightLabel);
  strahler_struct = executed_from_root(kStrahlerLabel);
  lichtpoly_struct = executed_from_root(kLichtpolyLabel);

  append_element(root_struct, view3d::LineWidth{1.0});
  append_element(root_struct, view3d::LineType{1});

  set_view();
  set_pick_filter_inc(0);
  // The new root has no shading elements yet, so a rebuild while shading is on has to insert them
  // again.
  if (lichton) {
    write_shading();
    s.pointer_to_end(root_struct);
  }
}

void set_view() {
  view3d::Matrix4 orientation;
  view3d::ViewError e =
      view3d::view_orientation({0, 0, 0}, {0, 0, 1}, {0, 1, 0}, orientation);
  view3d::ViewMapping mapping;
  // Runs only when the orientation succeeded, so the first error is the one reported.
  if (e == view3d::ViewError::none) e = view3d::view_mapping(view3d::modeller_mapping_parameters(), mapping);
  if (e != view3d::ViewError::none) {
    std::fprintf(stderr, "PEXViewMappingMatrix() liefert Fehler %d\n", static_cast<int>(e));
    return;
  }
  view3d::View v;
  v.orientation = orientation;
  v.mapping = mapping;
  state().renderer.set_view(kViewEntry, v);
}

bool set_view_orientation(vector reference, vector normal) {
  view3d::Matrix4 orientation;
  if (view3d::view_orientation(vec(reference), vec(normal), {0, 1, 0}, orientation) !=
      view3d::ViewError::none)
    return false;
  // Only the orientation changes; the mapping stays the one the entry has.
  view3d::View v;
  if (const view3d::View* current = state().renderer.view(kViewEntry)) v = *current;
  v.orientation = orientation;
  return state().renderer.set_view(kViewEntry, v);
}

void set_pick_filter_inc(int name) {
  // Starting from the current filter keeps its other settings; only the inclusion set changes.
  view3d::PickFilter f = state().renderer.pick_filter();
  f.inclusion = {name};
  state().renderer.set_pick_filter(f);
}

void redraw(unsigned char clear) {
  auto& st = state();
  // A request made during a hold is dropped, not remembered, and is not counted. Whoever ends the
  // hold has to call redraw.
  if (st.redraw_holds > 0 || !root_struct) return;
  ++st.redraws;
  if (st.output) {
    // The size is brought up to date before rendering, so that the picture is drawn for the window
    // as it is now.
    st.output->update_size();
    st.renderer.render(root_struct, st.output->frame(), clear != 0);
    st.output->present();
  } else {
    st.renderer.render(root_struct, st.offscreen, clear != 0);
  }
}

unsigned long view_redraw_count() { return state().redraws; }

void statuszeile(const char* text) {
  // The host's callback may be unset, and calling an empty std::function would throw.
  if (state().host.show_status) state().host.show_status(text ? text : "");
}

void echo(const view3d::PickPath& path) {
  if (path.empty()) return;
  replace_after_label(path.back().structure, kColourLabel, view3d::SurfaceColour{echo_color});
  redraw(0);
}

void un_echo(grobjekt* g, unsigned char own) {
  if (g) {
    // The choice between own and cut colour rests on the caller's flag alone; g->schnitt is not
    // consulted.
    view3d::Colour c = own ? (lichton ? own_colour(*g) : normal_color) : schnitt_color;
    replace_after_label(g->structure, kColourLabel, view3d::SurfaceColour{c});
  }
  redraw(0);
}

void un_echo_all() {
  for_each_object([](grobjekt& g) {
    replace_after_label(g.structure, kColourLabel, view3d::SurfaceColour{display_colour(g)});
    // With n objects this renders n pictures, or none while a RedrawHold exists.
    redraw(0);
  });
}

void normal(vector* v) {
  // The limit applies to the squared length, so vectors up to about 0.00316 long become zero:
  // (0.003, 0, 0) gives 0.000009 and is cleared. For (3, 4, 0), q is 25 and f is 0.2, which gives
  // (0.6, 0.8, 0).
  float q = v->x * v->x + v->y * v->y + v->z * v->z;
  if (std::fabs(q) <= 0.00001f) {
    *v = {};
    return;
  }
  float f = static_cast<float>(1.0 / std::sqrt(static_cast<double>(q)));
  *v = {v->x * f, v->y * f, v->z * f};
}

void create_lichtquellen() {
  if (!root_struct) return;
  write_shading();
  for_each_object([](grobjekt& g) {
    // Cut objects get their own colour here too, unlike in display_colour. lichton is neither read
    // nor set, so the caller has to keep it in step.
    replace_after_label(g.structure, kColourLabel, view3d::SurfaceColour{own_colour(g)});
  });
  store().pointer_to_end(root_struct);
  redraw(0);
}

void delete_lichtquellen(unsigned char flag) {
  if (!root_struct) return;
  remove_shading();
  // The unshaded colours, whatever lichton says at this moment.
  for_each_object([](grobjekt& g) {
    replace_after_label(g.structure, kColourLabel,
                        view3d::SurfaceColour{g.schnitt != 'N' ? schnitt_color : normal_color});
  });
  for (int i = 1; i <= state().lights_written; ++i) state().renderer.delete_light(i);
  state().lights_written = 0;
  if (flag) redraw(1);
}

void print_nurbs(grobjekt* g) {
  if (!g) return;
  auto& s = store();
  // Element positions run from 1 up to and including the size.
  for (long i = 1; i <= s.size(g->structure); ++i) {
    std::fputs("Drucke Nurbs Elemente\n", stderr);
    const auto* n = std::get_if<view3d::NurbsSurface>(s.at(g->structure, i));
    if (!n) continue;
    std::fputs("Nurb gefunden!\n", stderr);
    std::fprintf(stderr, "x: %d y: %d\n", n->cols, n->rows);
    for (size_t k = 0; k < n->points.size() && k < 12; ++k) std::fprintf(stderr, "%0.2f ", n->points[k].x);
  }
}

view3d::LocalTransform placement(float scale, vector angles, vector translation, vector fixed) {
  const ObjectAffine a = ObjectAffine::of(scale, translation, angles, fixed);
  view3d::LocalTransform t;
  for (int i = 0; i < 3; ++i) {
    // The affine's 3 x 3 part and its translation fill the upper three rows, with the translation
    // in column 3. The bottom row keeps the value LocalTransform starts with.
    for (int j = 0; j < 3; ++j) t.matrix.m[i][j] = a.m[i][j];
    t.matrix.m[i][3] = a.t[i];
  }
  t.compose = view3d::composition::replace;
  return t;
}

void set_structure_transform(unsigned long structure, float scale, vector angles, vector translation,
                             vector fixed) {
  replace_after_label(structure, kTransformLabel, placement(scale, angles, translation, fixed));
  // An object's geometry is drawn as the file holds it placed by this transform.
  if (structure == root_struct) return;
  for (grobjekt* g = oliste.readfirst(); g; g = g->next)
    if (g->structure == structure) {
      place_geometry(g, scale, angles, translation, fixed);
      break;
    }
}
