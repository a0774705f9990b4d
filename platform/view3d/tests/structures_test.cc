// Structure editing: pointer moves, insert and replace, label search, deletions, read-back.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/view3d/structures.h"
#include "platform/view3d/tests/modeller_network.h"
#include "tests/support/sanitizers.h"

namespace view3d {
namespace {

using testing::RootNetwork;

// Labels of the elements of s, 0 for a non-label, as a compact string "1 0 2".
std::string labels(const Structures& st, StructureId s) {
  // Positions run from 1 to size, matching at(). Each element adds exactly one token, so the
  // string also shows the element count: an execute between labels 14 and 15 reads "14 0 15". A
  // label whose value is 0 cannot be told from a non-label here, so tests should use nonzero
  // values where that matters.
  std::string out;
  for (long i = 1; i <= st.size(s); ++i) {
    const Label* l = std::get_if<Label>(st.at(s, i));
    if (!out.empty()) out += ' ';
    out += l ? std::to_string(l->value) : std::string("0");
  }
  return out;
}

// A structure holding labels with the given values.
StructureId with_labels(Structures& st, std::initializer_list<long> values) {
  // A new structure is in insert mode with pointer 0, so each store lands behind the previous one
  // and the list keeps the argument order. The pointer is left on the last element: with {1, 2, 3}
  // it is 3. A test that wants to search or edit from the front must first set it back to 0.
  StructureId s = st.create();
  for (long v : values) st.store(s, Label{v});
  return s;
}

TEST(View3dStructures, NewStructureIsEmptyInInsertModeWithPointerZero) {
  Structures st;
  StructureId a = st.create(), b = st.create();
  // An id of 0 is never expected from create(), and two live structures must have different ids.
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_TRUE(st.exists(a));
  EXPECT_EQ(st.size(a), 0);
  EXPECT_EQ(st.pointer(a), 0);
  EXPECT_EQ(st.mode(a), EditMode::insert);
  // Elements are numbered from 1. Position 0 is a valid pointer value, meaning before the first
  // element, but there is no element there, so at() gives null for it just as it does past the
  // end.
  EXPECT_EQ(st.at(a, 0), nullptr);
  EXPECT_EQ(st.at(a, 1), nullptr);
}

TEST(View3dStructures, InsertPutsElementAfterPointerAndMovesOntoIt) {
  Structures st;
  StructureId s = with_labels(st, {1, 2, 3});
  EXPECT_EQ(st.pointer(s), 3);
  // With the pointer on 1, the new element becomes number 2, the old 2 and 3 move up by one, and
  // the pointer follows to 2. That is why a run of stores comes out in call order.
  st.set_pointer(s, 1);
  st.store(s, Label{9});
  EXPECT_EQ(labels(st, s), "1 9 2 3");
  EXPECT_EQ(st.pointer(s), 2);
  st.set_pointer(s, 0);
  st.store(s, Label{8});
  EXPECT_EQ(labels(st, s), "8 1 9 2 3");
  EXPECT_EQ(st.pointer(s), 1);
}

TEST(View3dStructures, ReplaceChangesExactlyOneElementAndKeepsPointer) {
  Structures st;
  StructureId s = with_labels(st, {1, 2, 3});
  st.set_mode(s, EditMode::replace);
  st.set_pointer(s, 2);
  st.store(s, Label{7});
  EXPECT_EQ(labels(st, s), "1 7 3");
  EXPECT_EQ(st.pointer(s), 2);
  st.store(s, Label{6});  // the pointer stayed: the same element again
  EXPECT_EQ(labels(st, s), "1 6 3");
  // At position 0 replace inserts at 1.
  st.set_pointer(s, 0);
  // This is the one case in which a store in replace mode makes the list longer, from three
  // elements to four. The pointer moves onto the new element, so another store would replace it
  // instead of inserting again.
  st.store(s, Label{5});
  EXPECT_EQ(labels(st, s), "5 1 6 3");
  EXPECT_EQ(st.pointer(s), 1);
  // Mode and pointer persist between calls.
  EXPECT_EQ(st.mode(s), EditMode::replace);
}

TEST(View3dStructures, PointerMovesAreClamped) {
  struct Case {
    const char* what;
    long start;
    // Selects the call under test. For op 2 the arg column is not used.
    int op;  // 0 set, 1 move, 2 end
    long arg;
    long expected;
  };
  const Case cases[] = {
      {"set inside", 0, 0, 2, 2},          {"set below 0", 2, 0, -5, 0},
      {"set past end", 0, 0, 99, 4},       {"move forward", 1, 1, 2, 3},
      {"move past end", 3, 1, 10, 4},      {"move before start", 1, 1, -3, 0},
      {"move huge", 2, 1, 9223372036854775807L, 4}, {"to end", 1, 2, 0, 4},
  };
  for (const Case& c : cases) {
    // Each case gets its own four-element structure, so a pointer left by one row cannot influence
    // the next. Valid results are 0 to 4. The "move huge" row starts at 2 and adds the largest
    // 64-bit value, so a plain sum would overflow before it could be clamped; the result must
    // still be 4.
    Structures st;
    StructureId s = with_labels(st, {1, 2, 3, 4});
    st.set_pointer(s, c.start);
    if (c.op == 0) st.set_pointer(s, c.arg);
    if (c.op == 1) st.move_pointer(s, c.arg);
    if (c.op == 2) st.pointer_to_end(s);
    EXPECT_EQ(st.pointer(s), c.expected) << c.what;
  }
}

TEST(View3dStructures, LabelSearchGoesForwardFromPointerPlusOne) {
  struct Case {
    const char* what;
    long start;
    long label;
    long offset;
    bool found;
    // The pointer after the call, whether or not the label was found. On failure it equals start.
    long expected;
  };
  // Elements: 1:label 5, 2:label 7, 3:label 5, 4:label 9.
  const Case cases[] = {
      {"first match", 0, 5, 0, true, 1},
      {"the label under the pointer is skipped", 1, 5, 0, true, 3},
      {"offset one", 0, 7, 1, true, 3},
      {"negative offset", 0, 9, -2, true, 2},
      {"offset clamped at end", 0, 9, 5, true, 4},
      {"not behind the pointer", 3, 7, 0, false, 3},
      {"missing label", 0, 42, 0, false, 0},
      {"missing label leaves pointer", 2, 42, 1, false, 2},
  };
  for (const Case& c : cases) {
    Structures st;
    // The offset is added to the position of the match, not to the old pointer: label 7 is at 2,
    // so offset 1 gives 3, and label 9 is at 4, so offset -2 gives 2. An offset of 5 from there
    // would be 9 and is clamped to 4. Starting on the first label 5 finds the second one at 3,
    // which lets a caller step through duplicates by repeating the search.
    StructureId s = with_labels(st, {5, 7, 5, 9});
    st.set_pointer(s, c.start);
    EXPECT_EQ(st.pointer_to_label(s, c.label, c.offset), c.found) << c.what;
    EXPECT_EQ(st.pointer(s), c.expected) << c.what;
  }
}

TEST(View3dStructures, RemoveRangeSetsPointerBeforeIt) {
  struct Case {
    // Both ends are inclusive and may come in either order, so {3, 2} deletes the same two
    // elements as {2, 3}.
    long a, b;
    const char* left;
    long pointer;
  };
  const Case cases[] = {
      {2, 3, "1 4 5", 1}, {1, 5, "", 0}, {3, 2, "1 4 5", 1},
      {4, 9, "1 2 3", 3}, {0, 1, "2 3 4 5", 0}, {6, 8, "1 2 3 4 5", 5},
  };
  for (const Case& c : cases) {
    Structures st;
    StructureId s = with_labels(st, {1, 2, 3, 4, 5});
    // The range is cut to the existing elements first: 4..9 deletes 4 and 5, and 0..1 deletes only
    // element 1. A range wholly past the end, such as 6..8, deletes nothing but still returns true
    // and puts the pointer on the last element, 5. The pointer ends up just before the gap, so an
    // insert right after the call fills the place of what was deleted.
    EXPECT_TRUE(st.remove(s, c.a, c.b));
    EXPECT_EQ(labels(st, s), c.left) << c.a << ".." << c.b;
    EXPECT_EQ(st.pointer(s), c.pointer) << c.a << ".." << c.b;
  }
}

TEST(View3dStructures, RemoveWithExtremePositionsStaysInRange) {
  Structures st;
  StructureId s = st.create();
  for (long v = 1; v <= 4; ++v) st.store(s, Label{v});
  // The positions have to be clamped before any arithmetic on them, because the smallest long
  // minus one would overflow. Here the range becomes 1..2, which leaves two elements and the
  // pointer at 0.
  EXPECT_TRUE(st.remove(s, std::numeric_limits<long>::min(), 2));
  EXPECT_EQ(st.size(s), 2);
  EXPECT_EQ(st.pointer(s), 0);
  // Both ends lie past the end, so nothing goes and the pointer moves to the last element, 2.
  // Adding one to the upper bound without clamping would overflow here.
  EXPECT_TRUE(st.remove(s, std::numeric_limits<long>::max(), std::numeric_limits<long>::max()));
  EXPECT_EQ(st.size(s), 2);
  EXPECT_EQ(st.pointer(s), 2);
}

// The codes of enumerated attributes as the modeller writes them into its
// structures (shading on, NURBS and Bezier surfaces, camera markers).
TEST(View3dStructures, EnumeratedCodesAreTheOnesTheModellerWrites) {
  // The wanted values are written as plain numbers so that renumbering a constant fails here. The
  // other tests use the constants by name on both sides and would not notice.
  const struct {
    const char* what;
    int code, want;
  } cases[] = {
      {"interior style solid", interior::solid, 2},
      {"interior style pattern", interior::pattern, 3},
      {"reflection model specular", reflection::specular, 4},
      {"surface interpolation colour", interpolation::colour, 2},
      {"facet culling front faces", culling::front, 2},
      {"isoparametric curves", surface_curves::isoparametric, 3},
      {"curve placement uniform", surface_curves::placement_uniform, 0},
      {"curve placement non-uniform", surface_curves::placement_per_span, 1},
      {"approximation constant between knots", approximation::constant_between_knots, 2},
      {"marker circle", marker::circle, 4},
      {"marker cross", marker::cross, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.code, c.want) << c.what;
}

TEST(View3dStructures, RemoveBetweenLabels) {
  Structures st;
  StructureId s = with_labels(st, {1, 14, 3, 4, 15, 9});
  st.set_pointer(s, 0);
  // Label 14 is at 2 and label 15 at 5, so elements 3 and 4 go and both labels stay. The pointer
  // rests on the first label, at 2, so a store in insert mode would put new content between the
  // two labels.
  EXPECT_TRUE(st.remove_between_labels(s, 14, 15));
  EXPECT_EQ(labels(st, s), "1 14 15 9");
  EXPECT_EQ(st.pointer(s), 2);
  // Adjacent labels: nothing between them, still a success.
  st.set_pointer(s, 0);
  EXPECT_TRUE(st.remove_between_labels(s, 14, 15));
  EXPECT_EQ(labels(st, s), "1 14 15 9");
}

TEST(View3dStructures, RemoveBetweenLabelsWithAMissingLabelChangesNothing) {
  struct Case {
    const char* what;
    long start, first, second;
  };
  const Case cases[] = {
      {"first missing", 0, 13, 15},
      {"second missing", 0, 14, 16},
      {"second only before the first", 0, 15, 14},
      {"first only behind the pointer", 3, 14, 15},
  };
  // Label 14 is at 2 and label 15 at 4. The second label is looked for only behind the first, so
  // 15 then 14 fails although both exist. From pointer 3 the search begins at 4 and no longer sees
  // 14.
  for (const Case& c : cases) {
    Structures st;
    StructureId s = with_labels(st, {1, 14, 3, 15, 9});
    st.set_pointer(s, c.start);
    EXPECT_FALSE(st.remove_between_labels(s, c.first, c.second)) << c.what;
    EXPECT_EQ(labels(st, s), "1 14 3 15 9") << c.what;
    // The pointer must be back at its start even when the first label was found and only the
    // second was not, so a caller can treat a false result as if no call had been made.
    EXPECT_EQ(st.pointer(s), c.start) << c.what;
  }
}

TEST(View3dStructures, EmptyAndDestroy) {
  Structures st;
  StructureId s = with_labels(st, {1, 2});
  st.set_mode(s, EditMode::replace);
  // empty() is an action here, not a question as in the standard containers: it deletes the
  // elements and returns true on success. The structure itself lives on with its id until
  // destroy().
  EXPECT_TRUE(st.empty(s));
  EXPECT_EQ(st.size(s), 0);
  EXPECT_EQ(st.pointer(s), 0);
  EXPECT_TRUE(st.destroy(s));
  EXPECT_FALSE(st.exists(s));
  // Calls on a destroyed structure do nothing and say so.
  EXPECT_FALSE(st.store(s, Label{1}));
  // Queries and edits on a dead id fail quietly: the edits return false and size() gives 0, so a
  // stale id is noticed only if the caller looks at the result.
  EXPECT_FALSE(st.set_pointer(s, 1));
  EXPECT_FALSE(st.pointer_to_label(s, 1));
  EXPECT_FALSE(st.destroy(s));
  EXPECT_EQ(st.size(s), 0);
  EXPECT_NE(st.create(), s);  // ids are never reused
}

TEST(View3dStructures, ModellerRootLayoutHas17ElementsAndPointerAtEnd) {
  RootNetwork n;
  EXPECT_EQ(n.st.size(n.root), 17);
  EXPECT_EQ(n.st.pointer(n.root), 17);
  const char* kinds[] = {"view index",    "edge flag",  "add names", "pick id",       "line colour",
                         "polyline",      "polyline",   "label",     "line colour",   "execute",
                         "label",         "local transform", "execute", "execute",    "execute",
                         "line width",    "line type"};
  for (long i = 1; i <= 17; ++i) EXPECT_EQ(kind_name(*n.st.at(n.root, i)), kinds[i - 1]) << i;
  // The element after label 2 is the world transform.
  n.st.set_pointer(n.root, 0);
  // Label 2 is element 11, and the offset of 1 lands on 12. Reaching the transform through its
  // label keeps this independent of how many elements come before it.
  ASSERT_TRUE(n.st.pointer_to_label(n.root, 2, 1));
  EXPECT_EQ(n.st.pointer(n.root), 12);
  EXPECT_TRUE(std::holds_alternative<LocalTransform>(*n.st.at(n.root, 12)));
}

TEST(View3dStructures, FiveElementsAtTheCurrentPointerTwiceGiveTen) {
  RootNetwork n;
  // The pointer starts at the end, 17, and each insert moves it along, so the first round fills 18
  // to 22 and the second 23 to 27. A second round adds to the first and does not overwrite it.
  for (int round = 0; round < 2; ++round) {
    n.st.set_mode(n.root, EditMode::insert);
    n.st.store(n.root, InteriorStyle{interior::solid});
    n.st.store(n.root, ReflectionModel{reflection::specular});
    n.st.store(n.root, SurfaceInterpolation{interpolation::colour});
    n.st.store(n.root, FacetCulling{culling::front});
    n.st.store(n.root, LightState{{1, 2}, {}});
  }
  EXPECT_EQ(n.st.size(n.root), 27);
  EXPECT_EQ(n.st.pointer(n.root), 27);
  EXPECT_EQ(kind_name(*n.st.at(n.root, 18)), "interior style");
  EXPECT_EQ(kind_name(*n.st.at(n.root, 27)), "light state");
}

StructureId make_object(Structures& st, long number, long type) {
  // Supplies a single two-point line as geometry, so the tests below get a fixed layout of eleven
  // elements: labels 1, 2, 14, 15, 8 and 9 at positions 3, 5, 7, 8, 9 and 11, with the line at 10.
  return testing::make_object(st, number, type, {Polyline{{{0, 0, 0}, {1, 0, 0}}}});
}

TEST(View3dStructures, ObjectLayoutEditsThroughLabels) {
  Structures st;
  StructureId obj = make_object(st, 3, 1);
  StructureId pick = st.create();
  // Echo: replace the element after label 1.
  st.set_mode(obj, EditMode::replace);
  // Searches run forward only, so the pointer goes back to 0 before each one. Without this, a
  // label in front of the last edit would not be found.
  st.set_pointer(obj, 0);
  // Label 1 is at 3, so the pointer lands on 4. In replace mode the store then swaps that element
  // and the size stays 11.
  ASSERT_TRUE(st.pointer_to_label(obj, 1, 1));
  st.store(obj, SurfaceColour{{1, 1, 0}});
  EXPECT_EQ(st.size(obj), 11);
  EXPECT_EQ(std::get<SurfaceColour>(*st.at(obj, 4)).colour, (Colour{1, 1, 0}));
  // A point pick hangs the marker structure between labels 14 and 15 ...
  st.set_mode(obj, EditMode::insert);
  st.set_pointer(obj, 0);
  // No offset this time: the pointer stops on label 14 itself, at 7, and the insert puts the
  // execute at 8, just before label 15. In replace mode the same store would destroy the label.
  ASSERT_TRUE(st.pointer_to_label(obj, 14));
  st.store(obj, ExecuteStructure{pick});
  EXPECT_EQ(labels(st, obj), "0 0 1 0 2 0 14 0 15 8 0 9");
  // ... and takes it out again.
  st.set_pointer(obj, 0);
  ASSERT_TRUE(st.remove_between_labels(obj, 14, 15));
  EXPECT_EQ(labels(st, obj), "0 0 1 0 2 0 14 15 8 0 9");
  // Rewriting the geometry after label 8: delete up to label 9, insert anew.
  st.set_pointer(obj, 0);
  // Deletes the line at 10 and leaves the pointer on label 8, at 9. The structure is still in
  // insert mode, so the following store puts the new line back at 10 and the size returns to 11.
  ASSERT_TRUE(st.remove_between_labels(obj, 8, 9));
  st.store(obj, Polyline{{{0, 0, 0}, {0, 1, 0}}});
  EXPECT_EQ(st.size(obj), 11);
  EXPECT_EQ(std::get<Polyline>(*st.at(obj, 10)).points[1], (Coord3{0, 1, 0}));
}

TEST(View3dStructures, DeletingATopLevelObjectRemovesLabelAndExecute) {
  RootNetwork n;
  StructureId a = make_object(n.st, 1, 1), b = make_object(n.st, 2, 12);
  // Each attach adds two elements at the end, a label and an execute. The label value is the
  // object's number plus 100, so object 1 is found under 101.
  n.attach(n.root, 1, a);
  n.attach(n.root, 2, b);
  EXPECT_EQ(n.st.size(n.root), 21);
  n.st.set_pointer(n.root, 0);
  ASSERT_TRUE(n.st.pointer_to_label(n.root, 101));
  long p = n.st.pointer(n.root);
  EXPECT_EQ(p, 18);
  // The label at 18 and the execute at 19 have to go together. The second object's pair then moves
  // down from 20 and 21 to 18 and 19, so positions remembered from before the deletion no longer
  // hold.
  n.st.remove(n.root, p, p + 1);
  EXPECT_EQ(n.st.size(n.root), 19);
  EXPECT_EQ(n.st.pointer(n.root), 17);
  EXPECT_EQ(std::get<Label>(*n.st.at(n.root, 18)).value, 102);
  EXPECT_EQ(std::get<ExecuteStructure>(*n.st.at(n.root, 19)).structure, b);
}

TEST(View3dStructures, ElementsReadBackAndPrintAsOneLine) {
  struct Case {
    Element e;
    const char* line;
  };
  NurbsSurface nurbs;
  nurbs.u_order = 2;
  nurbs.v_order = 2;
  // A knot vector has as many entries as control points plus order in that direction, here 2 + 2 =
  // 4.
  nurbs.u_knots = {0, 0, 1, 1};
  nurbs.v_knots = {0, 0, 1, 1};
  nurbs.cols = 2;
  nurbs.rows = 2;
  nurbs.points = {{0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {1, 1, 0.5f, 1}};
  const Case cases[] = {
      {Label{14}, "label 14"},
      {PickId{-3}, "pick id -3"},
      {AddNames{{0, 22}}, "add names 2: 0 22"},
      {SurfaceColour{{1, 1, 0}}, "surface colour rgb(1 1 0)"},
      {MarkerScale{3.0}, "marker scale 3"},
      {LightState{{1, 2}, {}}, "light state on 1 2 off"},
      {Polyline{{{-1, -1, 0}, {1, -1, 0.25f}}}, "polyline 2: (-1 -1 0) (1 -1 0.25)"},
      {SurfaceCharacteristics{surface_curves::isoparametric, surface_curves::placement_per_span, 3, 4},
       "surface characteristics type 3 placement 1 u 3 v 4"},
      {nurbs,
       "nurbs surface non-rational order 2x2 points 2x2 uknots 0 0 1 1 vknots 0 0 1 1: (0 0 0 1) "
       "(1 0 0 1) (0 1 0 1) (1 1 0.5 1)"},
  };
  Structures st;
  StructureId s = st.create();
  for (const Case& c : cases) st.store(s, c.e);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Element* e = st.at(s, static_cast<long>(i) + 1);
    ASSERT_NE(e, nullptr);
    // Compares the variant alternative before the text, so two kinds that happened to print alike
    // could not be mistaken for each other.
    EXPECT_EQ(e->index(), cases[i].e.index());
    EXPECT_EQ(describe(*e), cases[i].line);
  }
  std::string dump = st.dump(s);
  EXPECT_EQ(dump.substr(0, dump.find('\n')), "1: label 14");
  // dump() ends each element's line with a newline, the last one included, so the count of
  // newlines equals the count of elements.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), static_cast<long>(std::size(cases)));
}

// Edits that change an element's size in place (a label replaced by a polyline, a polyline by
// a face set, ...) and deletions in the middle: every element reads back as stored, through
// at() and through a reader, compared with the same edits on a plain list.
TEST(View3dStructures, MixedEditsReadBackAsAPlainListWould) {
  FaceSet faces;
  faces.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
  faces.faces = {{0, 1, 2}};
  LocalTransform turn;
  turn.matrix.m[0][3] = 2.5;
  turn.compose = composition::post_concatenate;
  const Element samples[] = {Label{7},
                             Polyline{{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {1, 2, 3}}},
                             faces,
                             turn,
                             Markers{{}},
                             AddNames{{0, 1, 12}},
                             MarkerColour{{0.5f, 0.25f, 1}},
                             Polyline{{}}};
  Structures st;
  StructureId s = st.create();
  std::vector<std::string> expected;
  // A failed ASSERT returns from this lambda only, so the later steps of the test still run; the
  // step name shows which edit went wrong first.
  auto check = [&](const char* step) {
    ASSERT_EQ(st.size(s), static_cast<long>(expected.size())) << step;
    Structures::Reader reader = st.reader(s);
    // One scratch object serves the whole loop, so each element is turned into text before the
    // next get() may reuse it.
    ElementScratch scratch;
    for (long i = 1; i <= st.size(s); ++i) {
      EXPECT_EQ(describe(*st.at(s, i)), expected[i - 1]) << step << ", element " << i;
      EXPECT_EQ(describe(*reader.get(i, scratch)), expected[i - 1]) << step << ", read " << i;
    }
  };
  for (const Element& e : samples) {
    st.store(s, e);
    // The expected text comes from the original element and not from the store, so an error in
    // packing or reading cannot hide on both sides of the comparison.
    expected.push_back(describe(e));
  }
  check("stored");
  // Replace each element by the next sample in turn (sizes grow and shrink).
  st.set_mode(s, EditMode::replace);
  for (long i = 1; i <= 8; ++i) {
    // Position i held samples[i - 1] and now gets samples[i], with position 8 wrapping round to
    // samples[0]. So the short label at 1 becomes a four-point line, and the empty line at 8
    // becomes a label.
    const Element& e = samples[i % 8];
    st.set_pointer(s, i);
    st.store(s, e);
    expected[i - 1] = describe(e);
  }
  check("replaced");
  // Insert in the middle, then delete ranges around it.
  st.set_mode(s, EditMode::insert);
  st.set_pointer(s, 3);
  st.store(s, samples[2]);
  // Inserting with the pointer on 3 creates element 4, which is index 3 in the vector.
  expected.insert(expected.begin() + 3, describe(samples[2]));
  check("inserted");
  st.remove(s, 2, 4);
  // Elements 2 to 4 are indices 1 to 3, and erase() takes an exclusive end, hence 4.
  expected.erase(expected.begin() + 1, expected.begin() + 4);
  check("removed 2..4");
  st.remove(s, st.size(s), st.size(s));
  expected.pop_back();
  check("removed the last");
  // An id that was never handed out gives an empty reader, and position 0 gives null, as with
  // at().
  EXPECT_EQ(st.reader(s + 100).size(), 0);
  EXPECT_EQ(st.reader(s).get(0, *std::make_unique<ElementScratch>()), nullptr);
}

// The list-holding elements live on the heap. While the store holds them the leak checker
// finds each one, wherever its record begins among the packed bytes; every edit that drops
// one (replaced, deleted, emptied, destroyed) frees it, once, and the others read back as
// stored while their slots are given back and taken again.
TEST(View3dStructures, ListHoldingElementsAreHeldWhileStoredAndFreedWhenDropped) {
  {
    Structures st;
    StructureId s = st.create();
    // Kinds with a list alternate with plain ones, so the records that own heap memory do not
    // simply follow one another.
    const Element first[] = {AddNames{{0, 1}}, EdgeFlag{true}, RemoveNames{{2}}, Label{1},
                             AddNames{{3, 4, 5}}, PickId{7},  RemoveNames{{6}}, Label{2}};
    std::vector<std::string> expected;
    for (const Element& e : first) {
      st.store(s, e);
      expected.push_back(describe(e));
    }
    StructureId other = st.create();
    // A second structure with a hundred lists of its own shows that edits in s leave its neighbour
    // alone; its last element must keep reading "add names 1: 99".
    for (long i = 0; i < 100; ++i) st.store(other, AddNames{{i}});
    auto check = [&](const char* step) {
      ASSERT_EQ(st.size(s), static_cast<long>(expected.size())) << step;
      for (long i = 1; i <= st.size(s); ++i) EXPECT_EQ(describe(*st.at(s, i)), expected[i - 1]) << step << " " << i;
      EXPECT_EQ(describe(*st.at(other, 100)), "add names 1: 99") << step;
      // Run while the store is alive, this catches two errors: a dropped element that was not
      // freed, and a held one that the checker cannot reach from the packed bytes.
      EXPECT_FALSE(velmo::test::leaks_found_now()) << step;
    };
    check("stored");
    st.set_mode(s, EditMode::replace);
    const struct {
      long position;
      Element e;
    } replacements[] = {{1, AddNames{{8}}}, {3, PickId{9}}, {2, RemoveNames{{10, 11}}}, {5, Label{3}}};
    for (const auto& r : replacements) {
      st.set_pointer(s, r.position);
      st.store(s, r.e);
      expected[r.position - 1] = describe(r.e);
    }
    check("replaced");
    st.set_mode(s, EditMode::insert);
    st.remove(s, 1, 2);
    expected.erase(expected.begin(), expected.begin() + 2);
    check("removed 1..2");
    st.set_pointer(s, 0);
    // By now the kinds are pick id, label 1, label 3, pick id, remove names, label 2. Labels 3 and
    // 2 are at 3 and 6, so elements 4 and 5 go, which are indices 3 and 4 in the vector.
    ASSERT_TRUE(st.remove_between_labels(s, 3, 2));  // the pick id and remove names between them
    expected.erase(expected.begin() + 3, expected.begin() + 5);
    check("removed between labels");
    st.set_pointer(s, 0);
    st.store(s, AddNames{{12}});
    expected.insert(expected.begin(), describe(Element(AddNames{{12}})));
    check("inserted again");
    st.destroy(other);
    other = st.create();
    // Filling a new structure right after the old one was destroyed makes the hundred released
    // lists and their replacements meet.
    for (long i = 0; i < 100; ++i) st.store(other, AddNames{{i}});
    st.empty(s);
    expected.clear();
    st.store(s, RemoveNames{{13}});
    expected.push_back(describe(Element(RemoveNames{{13}})));
    check("emptied and filled again");
  }
  // The store and the local sample arrays went out of scope above, so a block still allocated has
  // no owner left to reach it.
  EXPECT_FALSE(velmo::test::leaks_found_now()) << "after the store is gone";
}

// The box a traversal reads instead of a primitive's points: every kind with points, with few
// and with many points, the marker flag, after a replace and a deletion; none for other
// kinds, empty primitives and points that are not numbers.
TEST(View3dStructures, PrimitivesKeepTheBoxOfTheirPoints) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    Element element;
    // Whether bounds() returns true. When it is false the remaining columns are not compared.
    bool bounded;
    Coord3 lo, hi;
    // The number of points over the whole element: two contours of three points give 6, and a face
    // set counts its vertices, not the corners of its faces.
    std::uint32_t points;
    bool markers;
  } rows[] = {
      {"polyline of 2", Polyline{{{1, 2, 3}, {-1, 5, 0}}}, true, {-1, 2, 0}, {1, 5, 3}, 2, false},
      {"polyline of 5", Polyline{{{0, 0, 0}, {4, -2, 1}, {1, 7, -3}, {2, 2, 2}, {-5, 1, 9}}}, true,
       {-5, -2, -3}, {4, 7, 9}, 5, false},
      {"markers of 1", Markers{{{0.5f, -0.5f, 2}}}, true, {0.5f, -0.5f, 2}, {0.5f, -0.5f, 2}, 1, true},
      {"markers of 4", Markers{{{0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 3}}}, true, {0, -1, 0}, {1, 0, 3}, 4, true},
      {"polyline of 9",
       Polyline{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, -1, 0}, {0, 4, 0}, {0, 0, 5}, {0, 0, -6}, {-7, 0, 0}, {1, 1, 1}}},
       true, {-7, -1, -6}, {3, 4, 5}, 9, false},
      {"markers of 8",
       Markers{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, -1, 0}, {0, 4, 0}, {0, 0, 5}, {0, 0, -6}, {-7, 0, 0}}}, true,
       {-7, -1, -6}, {3, 4, 5}, 8, true},
      {"fill area of two contours",
       FillAreaSet{{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, {{5, -4, 1}, {6, -4, 1}, {6, -3, 2}}}}, true, {0, -4, 0}, {6, 1, 2}, 6, false},
      {"face set", FaceSet{{{0, 0, 0}, {2, 0, 0}, {0, 3, -1}}, {}, {{0, 1, 2}}}, true, {0, 0, -1}, {2, 3, 0}, 3, false},
      {"quad mesh", QuadMesh{2, 1, {{0, 0, 0}, {-2, 8, 1}}, {}}, true, {-2, 0, 0}, {0, 8, 1}, 2, false},
      {"empty polyline", Polyline{}, false, {}, {}, 0, false},
      {"empty fill area", FillAreaSet{{{}}}, false, {}, {}, 0, false},
      {"polyline of 3 with NaN", Polyline{{{0, 0, 0}, {nan, 1, 1}, {1, 1, 1}}}, false, {}, {}, 0, false},
      {"polyline of 6 with infinity", Polyline{{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, inf, 3}, {4, 4, 4}, {5, 5, 5}}},
       false, {}, {}, 0, false},
      {"polyline of 8 with NaN",
       Polyline{{{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {3, 3, nan}, {4, 4, 4}, {5, 5, 5}, {6, 6, 6}, {7, 7, 7}}}, false, {}, {},
       0, false},
      {"face set with NaN", FaceSet{{{0, 0, nan}, {1, 0, 0}, {0, 1, 0}}, {}, {{0, 1, 2}}}, false, {}, {}, 0, false},
      {"label", Label{3}, false, {}, {}, 0, false},
      {"execute", ExecuteStructure{1}, false, {}, {}, 0, false},
  };
  Structures st;
  StructureId s = st.create();
  // Behind a plain element, so that every record starts after another.
  for (const Row& row : rows) {
    st.store(s, Label{0});
    st.store(s, row.element);
  }
  for (size_t i = 0; i < std::size(rows); ++i) {
    const Row& row = rows[i];
    ElementBounds b;
    // Each row follows its own label, so row 0 is element 2, row 1 is element 4, and row i is 2i +
    // 2.
    const long position = 2 * static_cast<long>(i) + 2;
    ASSERT_EQ(st.reader(s).bounds(position, b), row.bounded) << row.name;
    if (row.bounded) {
      EXPECT_EQ(b.lo, row.lo) << row.name;
      EXPECT_EQ(b.hi, row.hi) << row.name;
      EXPECT_EQ(b.points, row.points) << row.name;
      EXPECT_EQ(b.markers, row.markers) << row.name;
    }
    // The points themselves still read back whole.
    ElementScratch scratch;
    // Compared as text because a NaN coordinate is not equal to itself, so comparing the numbers
    // would fail even for points read back correctly.
    EXPECT_EQ(describe(*st.reader(s).get(position, scratch)), describe(row.element)) << row.name;
  }
  ElementBounds b;
  EXPECT_FALSE(st.reader(s).bounds(0, b));
  // There are two elements per row, so this is the first position past the end.
  EXPECT_FALSE(st.reader(s).bounds(2 * static_cast<long>(std::size(rows)) + 1, b));

  // A replaced element brings its own box; after a deletion the next one is read.
  st.set_mode(s, EditMode::replace);
  // Element 4 is the polyline of 5. Its replacement has eight points, so the old box and the old
  // record size are both wrong for it.
  st.set_pointer(s, 4);
  st.store(s, Polyline{{{9, 9, 9}, {10, 8, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}, {9, 9, 9}}});
  ASSERT_TRUE(st.reader(s).bounds(4, b));
  EXPECT_EQ(b.lo, (Coord3{9, 8, 9}));
  EXPECT_EQ(b.hi, (Coord3{10, 9, 9}));
  // Element 12 is row 5, the markers of 8, and becomes a mesh with a single point.
  st.set_pointer(s, 12);
  st.store(s, QuadMesh{1, 1, {{-7, 0, 0}}, {}});
  ASSERT_TRUE(st.reader(s).bounds(12, b));
  EXPECT_EQ(b.lo, (Coord3{-7, 0, 0}));
  st.remove(s, 1, 2);
  // Deleting the first pair moves the replaced polyline from 4 to 2, and its box must move with
  // it.
  ASSERT_TRUE(st.reader(s).bounds(2, b));
  EXPECT_EQ(b.lo, (Coord3{9, 8, 9}));
}

}  // namespace
}  // namespace view3d
