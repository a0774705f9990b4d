// Markers of the point lights, spotlights and light polygons, and the camera path display.
#include "modeller/view/lights.h"

#include <algorithm>

#include "modeller/scene/records.h"
#include "modeller/view/meshes.h"
#include "modeller/view/view.h"

namespace {

constexpr double kLightMarkerScale = 3.0;
constexpr double kCameraMarkerScale = 2.0;
constexpr float kDirectionLength = 0.1f;

view3d::Structures& st() { return structure_store(); }

// The marker attributes and the label nr that open one record's markers.
void append_marker_head(unsigned long s, unsigned long nr) {
  append_element(s, view3d::MarkerType{view3d::marker::circle});
  append_element(s, view3d::MarkerScale{kLightMarkerScale});
  append_element(s, view3d::MarkerColour{echo_color});
  append_element(s, view3d::Label{static_cast<long>(nr)});
}

// Position of the label nr that a record's markers carry: a label right
// after a marker colour, so that the structure's own first label (10, 16 or
// 18) is never taken for the record of that number. 0 when there is none.
long record_label(unsigned long s, unsigned long nr) {
  for (long i = 2; i <= st().size(s); ++i) {
    const auto* l = std::get_if<view3d::Label>(st().at(s, i));
    if (l && l->value == static_cast<long>(nr) && std::holds_alternative<view3d::MarkerColour>(*st().at(s, i - 1)))
      return i;
  }
  return 0;
}

// Replaces the elements after record nr's label by es; false when the record
// has no markers or fewer elements than es.
bool replace_record_elements(unsigned long s, unsigned long nr, std::vector<view3d::Element> es) {
  long pos = record_label(s, nr);
  if (pos == 0 || pos + static_cast<long>(es.size()) > st().size(s)) return false;
  st().set_mode(s, view3d::EditMode::replace);
  for (size_t k = 0; k < es.size(); ++k) {
    st().set_pointer(s, pos + 1 + static_cast<long>(k));
    st().store(s, std::move(es[k]));
  }
  return true;
}

view3d::Polyline direction_line(vector from, vector d) {
  return view3d::Polyline{{coord(from), coord(from + marker_direction(d) * kDirectionLength)}};
}

// d(a, b) of the grid: the guarded distance.
float grid_distance(vector a, vector b) { return distance(a, b); }

}  // namespace

void erz_lichtquelle(vector position, unsigned long nr) {
  append_marker_head(light_struct, nr);
  append_element(light_struct, view3d::Markers{{coord(position)}});
}

void aender_lichtquelle(vector position, unsigned long nr) {
  std::vector<view3d::Element> es;
  es.emplace_back(view3d::Markers{{coord(position)}});
  replace_record_elements(light_struct, nr, std::move(es));
  redraw(1);
}

void erz_strahler(vector position, vector direction, unsigned long nr) {
  append_marker_head(strahler_struct, nr);
  append_element(strahler_struct, view3d::Markers{{coord(position)}});
  append_element(strahler_struct, direction_line(position, direction));
}

void aender_strahler(vector position, vector direction, float, unsigned long nr) {
  std::vector<view3d::Element> es;
  es.emplace_back(view3d::Markers{{coord(position)}});
  es.emplace_back(direction_line(position, direction));
  replace_record_elements(strahler_struct, nr, std::move(es));
  redraw(1);
}

std::vector<vector> erz_lichtmatrix(vector p1, vector p2, vector p3, vector p4, int X, int Y) {
  // A scene file can bring negative counts: such a polygon is drawn as X = Y = 0.
  const int nx = std::max(X, 0) + 2, ny = std::max(Y, 0) + 2;
  std::vector<vector> g(static_cast<size_t>(nx) * ny);
  auto at = [&](int j, int i) -> vector& { return g[static_cast<size_t>(j) * nx + i]; };
  vector u = unit(p2 - p1) * (grid_distance(p1, p2) / static_cast<float>(nx - 1));
  for (int i = 0; i < nx; ++i) at(0, i) = p1 + u * static_cast<float>(i);
  u = unit(p3 - p4) * (grid_distance(p4, p3) / static_cast<float>(nx - 1));
  for (int i = 0; i < nx; ++i) at(ny - 1, i) = p4 + u * static_cast<float>(i);
  for (int i = 0; i < nx; ++i) {
    vector a = at(0, i), b = at(ny - 1, i);
    vector v = unit(b - a) * (grid_distance(a, b) / static_cast<float>(ny - 1));
    for (int j = 1; j < ny - 1; ++j) at(j, i) = a + v * static_cast<float>(j);
  }
  return g;
}

void create_lichtmarker(vector p1, vector p2, vector p3, vector p4, int X, int Y) {
  const vector n = unit(cross(p2 - p1, p3 - p1)) * kDirectionLength;
  for (const vector& p : erz_lichtmatrix(p1, p2, p3, p4, X, Y)) {
    st().store(lichtpoly_struct, view3d::Markers{{coord(p)}});
    st().store(lichtpoly_struct, view3d::Polyline{{coord(p), coord(p + n)}});
  }
}

void erz_lichtpolygon(vector p1, vector p2, vector p3, vector p4, int X, int Y, unsigned long nr) {
  append_marker_head(lichtpoly_struct, nr);
  create_lichtmarker(p1, p2, p3, p4, X, Y);
  redraw(1);
}

void aender_lichtpolygon(vector, vector, vector, vector, int, int, unsigned long) {
  neue_lichtpoly_marker();
  redraw(1);
}

// The rebuilds walk the lists with a pointer of their own: the lists'
// cursors belong to the dialogs that edit through them.
void neue_licht_marker() {
  st().empty(light_struct);
  for (lichtquelle* l = lichtanf; l; l = l->next) erz_lichtquelle(l->position, l->nr);
}

void neue_strahler_marker() {
  st().empty(strahler_struct);
  for (strahler* s = strahleranf; s; s = s->next) erz_strahler(s->position, s->richtung, s->nr);
}

void neue_lichtpoly_marker() {
  st().empty(lichtpoly_struct);
  for (lichtpoly* l = lichtpolyanf; l; l = l->next) erz_lichtpolygon(l->p1, l->p2, l->p3, l->p4, l->X, l->Y, l->nr);
}

void create_kamera() {
  const unsigned long s = kamera_struct;
  st().empty(s);
  st().set_mode(s, view3d::EditMode::insert);
  std::vector<const kameral*> cams;
  for (const kameral* k = kameraliste; k && cams.size() < kameradialogs.anzahl; k = k->next) cams.push_back(k);
  if (!cams.empty()) {
    view3d::Polyline path;
    view3d::Markers marks;
    for (const kameral* k : cams) {
      path.points.push_back(coord(k->position));
      marks.points.push_back(coord(k->position));
    }
    st().store(s, path);
    st().store(s, view3d::MarkerType{view3d::marker::circle});
    st().store(s, view3d::MarkerScale{kCameraMarkerScale});
    st().store(s, view3d::MarkerColour{echo_color});
    st().store(s, marks);
    for (const kameral* k : cams) st().store(s, direction_line(k->position, k->blick - k->position));
  }
  redraw(0);
}
