// The element kinds a structure can hold, as plain value types in one std::variant.
#pragma once

#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "platform/view3d/types.h"

namespace view3d {

// Numeric codes of enumerated attributes. The values are the ones the modeller
// writes into its structures, so they are fixed.
namespace marker {
constexpr int dot = 1;
constexpr int cross = 2;     // "+"
constexpr int asterisk = 3;  // "*"
constexpr int circle = 4;
constexpr int x_cross = 5;   // "x"
}  // namespace marker

namespace interior {
constexpr int hollow = 1;   // area boundaries only (the default)
constexpr int solid = 2;    // filled, shaded facets
constexpr int pattern = 3;  // not supported: see interior_style_supported()
constexpr int hatch = 4;    // drawn as hollow
constexpr int empty = 5;    // nothing is drawn
}  // namespace interior

namespace reflection {
constexpr int none = 1;      // surface colour as it is, no lighting
constexpr int ambient = 2;   // ambient term only
constexpr int diffuse = 3;   // ambient + diffuse
constexpr int specular = 4;  // ambient + diffuse + specular
}  // namespace reflection

namespace interpolation {
constexpr int none = 1;    // one colour per facet
constexpr int colour = 2;  // colours computed at the vertices, interpolated (Gouraud)
constexpr int dot = 3;     // drawn as colour
constexpr int normal = 4;  // drawn as colour
}  // namespace interpolation

namespace culling {
constexpr int none = 0;
constexpr int back = 1;
constexpr int front = 2;
}  // namespace culling

namespace composition {
constexpr int pre_concatenate = 0;   // local := given * local
constexpr int post_concatenate = 1;  // local := local * given
constexpr int replace = 2;           // local := given
}  // namespace composition

namespace surface_curves {
constexpr int none = 1;             // no isoparametric curves (hollow draws the boundary only)
constexpr int isoparametric = 3;    // curves of constant u and constant v
constexpr int placement_uniform = 0;   // `count` curves evenly over the whole parameter range
constexpr int placement_per_span = 1;  // `count` curves evenly inside each knot span
}  // namespace surface_curves

namespace approximation {
constexpr int constant_between_knots = 2;  // tolerance = steps per knot span in u and v
}  // namespace approximation

// ---- attribute elements ----------------------------------------------------

struct Label { long value = 0; };
struct ViewIndex { int index = 0; };
struct EdgeFlag { bool on = false; };
struct AddNames { std::vector<long> names; };
struct RemoveNames { std::vector<long> names; };
struct PickId { long id = 0; };  // may be negative (pick markers)
struct LineColour { Colour colour; };
struct LineWidth { double scale = 1.0; };
struct LineType { int type = 1; };  // 1 solid; other types are drawn solid
struct SurfaceColour { Colour colour; };
struct EdgeColour { Colour colour; };
struct MarkerType { int type = marker::asterisk; };
struct MarkerScale { double scale = 1.0; };
struct MarkerColour { Colour colour; };
struct InteriorStyle { int style = interior::hollow; };
struct ReflectionModel { int model = reflection::none; };
struct SurfaceInterpolation { int method = interpolation::none; };
struct FacetCulling { int mode = culling::none; };  // stored, never applied (see renderer.h)
// Switches lights of the light table on and off (indices into the table).
struct LightState {
  std::vector<int> on;
  std::vector<int> off;
};
// Parametric surface characteristics for NURBS surfaces.
struct SurfaceCharacteristics {
  int type = surface_curves::none;
  int placement = surface_curves::placement_uniform;
  int u_count = 0;
  int v_count = 0;
};
// Surface approximation for NURBS surfaces.
struct SurfaceApproximation {
  int method = approximation::constant_between_knots;
  double u_tolerance = 1;
  double v_tolerance = 1;
};
// The local modelling transform, combined with the current one by `compose`.
struct LocalTransform {
  Matrix4 matrix;
  int compose = composition::replace;
};
// Traverses another structure with a copy of the current state.
struct ExecuteStructure { StructureId structure = 0; };

// ---- output primitives -----------------------------------------------------

struct Polyline { std::vector<Coord3> points; };
struct Markers { std::vector<Coord3> points; };
// A fill area set; the modeller uses one contour of 3 or 4 points.
struct FillAreaSet { std::vector<std::vector<Coord3>> contours; };
// A set of fill area sets: shared vertices, each face a list of vertex indices.
// `normals` is empty or holds one normal per vertex.
struct FaceSet {
  std::vector<Coord3> vertices;
  std::vector<Coord3> normals;
  std::vector<std::vector<int>> faces;
};
// A quadrilateral mesh of cols x rows points stored row by row (index r*cols + c),
// with one normal per point (`normals` may be empty: then Newell normals are used).
struct QuadMesh {
  int cols = 0;
  int rows = 0;
  std::vector<Coord3> points;
  std::vector<Coord3> normals;
};

struct NurbsCache;  // evaluated grid and curves, see nurbs.h

// A NURBS surface without trim curves. Control points are stored row by row
// (index r*cols + c, u runs along a row); non-rational surfaces keep w = 1.
// Knot counts must be order + count in each direction; an invalid surface is
// kept as stored but draws and picks nothing.
struct NurbsSurface {
  bool rational = false;
  int u_order = 0;
  int v_order = 0;
  std::vector<float> u_knots;
  std::vector<float> v_knots;
  int cols = 0;  // control points in u
  int rows = 0;  // control points in v
  std::vector<Coord4> points;

  // Filled by the renderer on first use; never part of the element's value.
  mutable std::shared_ptr<NurbsCache> cache;
};

using Element = std::variant<Label, ViewIndex, EdgeFlag, AddNames, RemoveNames, PickId, LineColour,
                             LineWidth, LineType, SurfaceColour, EdgeColour, MarkerType, MarkerScale,
                             MarkerColour, InteriorStyle, ReflectionModel, SurfaceInterpolation,
                             FacetCulling, LightState, SurfaceCharacteristics, SurfaceApproximation,
                             LocalTransform, ExecuteStructure, Polyline, Markers, FillAreaSet, FaceSet,
                             QuadMesh, NurbsSurface>;

// A short name of the element's kind, e.g. "label", "polyline", "nurbs surface".
std::string kind_name(const Element& e);

// The element as one line of text: its kind name followed by its data, numbers
// in the C locale with "%g", e.g. "label 14", "polyline 5: (-1 -1 0) (1 -1 0) ...".
// Long point lists are printed in full.
std::string describe(const Element& e);

// True for the elements that draw something (polyline .. NURBS surface).
bool is_primitive(const Element& e);

}  // namespace view3d
