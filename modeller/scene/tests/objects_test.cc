// Tests of the object list: numbering, cursor, deletion, renumbering, primitive copies.
#include <gtest/gtest.h>

#include "fakes.h"
#include "modeller/scene/grobjekt.h"

namespace {

class SceneObjectList : public SceneTest {
 protected:
  // Appends a sphere hanging on parent (0: top level) and returns its number.
  unsigned long add(unsigned long parent = 0, char cut = 'N') {
    unsigned long nr = ank_grobjekt(TYP_SPHERE, parent, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, cut, 0,
                                    {}, {});
    ank_sphere(1.0f, 0, 0, {});
    return nr;
  }
  std::vector<unsigned long> numbers() {
    std::vector<unsigned long> out;
    for (grobjekt* g = oliste.readfirst(); g; g = g->next) out.push_back(g->nr);
    return out;
  }
};

TEST_F(SceneObjectList, NumbersFollowTheTail) {
  EXPECT_EQ(add(), 1u);
  for (int i = 0; i < 4; ++i) add();  // 1..5
  for (unsigned long nr : {2ul, 3ul, 4ul}) oliste.deleteobj(oliste.getobjp(nr));
  EXPECT_EQ(numbers(), (std::vector<unsigned long>{1, 5}));
  EXPECT_EQ(add(), 6u);
  oliste.deleteobj(oliste.getobjp(6));
  EXPECT_EQ(add(), 6u);  // deleting the tail frees its number
}

TEST_F(SceneObjectList, CursorSearchDirections) {
  for (int i = 0; i < 7; ++i) add();
  oliste.getobjp(7);
  EXPECT_EQ(oliste.getobjp(3)->nr, 3u);  // backwards from 7
  EXPECT_EQ(oliste.getaktuell()->nr, 3u);
  oliste.getfirst();
  EXPECT_EQ(oliste.readobjp(5)->nr, 5u);  // forwards, cursor stays
  EXPECT_EQ(oliste.getaktuell()->nr, 1u);
  EXPECT_EQ(oliste.getobjp(42), nullptr);
  EXPECT_EQ(oliste.getaktuell(), nullptr);
  EXPECT_EQ(oliste.getobjp(2)->nr, 2u);  // the next search starts at the head
}

TEST_F(SceneObjectList, DeleteMovesTheCursor) {
  add();
  oliste.deleteobj(oliste.getobjp(1));
  EXPECT_EQ(oliste.readfirst(), nullptr);
  EXPECT_EQ(oliste.getaktuell(), nullptr);
  EXPECT_EQ(oliste.getlast(nullptr), 1u);

  for (int i = 0; i < 3; ++i) add();  // 1 2 3
  oliste.deleteobj(oliste.getobjp(1));
  EXPECT_EQ(oliste.getaktuell()->nr, 2u);  // the new head
  oliste.deleteobj(oliste.getobjp(3));
  EXPECT_EQ(oliste.getaktuell()->nr, 2u);  // the new tail
  add();
  add();  // 2 3 4
  oliste.deleteobj(oliste.getobjp(3));
  EXPECT_EQ(oliste.getaktuell()->nr, 4u);  // the former next
  EXPECT_EQ(oliste.readfirst()->next->previous, oliste.readfirst());
}

TEST_F(SceneObjectList, DeleteankRemovesTheWholeTreeDeepestFirst) {
  RecordingView view;
  set_scene_view(&view);
  add();          // 1
  add(1);         // 2 on 1
  add(2);         // 3 on 2
  add();          // 4 unrelated
  add(1);         // 5 on 1
  add(3);         // 6 on 3
  view.calls.clear();
  grobjekt* top = oliste.getobjp(1);
  oliste.deleteank(top);
  EXPECT_EQ(numbers(), (std::vector<unsigned long>{1, 4}));
  EXPECT_EQ(top->ankanf, nullptr);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"released 6", "released 3", "released 2",
                                                   "released 5"}));
  oliste.deleteobj(top);
  EXPECT_EQ(numbers(), (std::vector<unsigned long>{4}));
}

TEST_F(SceneObjectList, ParentMustBeAnEarlierObject) {
  add();
  bool missing = false;
  liste l = oliste;
  l.insertobj(TYP_SPHERE, 9, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {}, &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(oliste.getaktuell()->ankettnr, 0u);
  EXPECT_EQ(oliste.getaktuell()->parent, nullptr);
  // Its own number (3) is not an earlier object either.
  l.insertobj(TYP_SPHERE, 3, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {}, &missing);
  EXPECT_TRUE(missing);
  EXPECT_EQ(oliste.getaktuell()->parent, nullptr);
  l.insertobj(TYP_SPHERE, 1, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {}, &missing);
  EXPECT_FALSE(missing);
  EXPECT_EQ(oliste.getaktuell()->parent, oliste.readobjp(1));
}

TEST_F(SceneObjectList, UnknownTypeCodeAppendsNothing) {
  EXPECT_EQ(ank_grobjekt(2, 0, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {}), 0u);
  EXPECT_EQ(oliste.readfirst(), nullptr);
  add();
  EXPECT_EQ(ank_sphere(1, 0, 0, {})->nr, 1u);
  EXPECT_EQ(ank_torus({}, 1, 1, {}), nullptr);  // the cursor object is no torus
}

TEST_F(SceneObjectList, SortiereRenumbersWithParents) {
  RecordingView view;
  set_scene_view(&view);
  for (int i = 0; i < 4; ++i) add(i == 3 ? 3 : 0);  // 1 2 3 4(on 3)
  oliste.deleteobj(oliste.getobjp(2));
  view.calls.clear();
  oliste.sortiere();
  EXPECT_EQ(numbers(), (std::vector<unsigned long>{1, 2, 3}));
  EXPECT_EQ(oliste.readobjp(3)->ankettnr, 2u);
  EXPECT_EQ(view.calls, (std::vector<std::string>{"renumbered 3->2", "renumbered 4->3"}));
}

TEST_F(SceneObjectList, LongChainsAreDeletedWithoutRecursion) {
  // Each object hangs on the one before: a recursive walk would exhaust the stack.
  const unsigned long n = 200000;
  add();
  for (unsigned long i = 2; i <= n; ++i) add(i - 1);
  oliste.deleteank(oliste.getobjp(1));
  EXPECT_EQ(oliste.size(), 1u);
  for (unsigned long i = 2; i <= n; ++i) add(i - 1);
  oliste.destroy();
  EXPECT_EQ(oliste.readfirst(), nullptr);
}

TEST(ScenePrimitives, KnotArraysCopyTheTruncatedCount) {
  for (float count : {4.0f, 4.7f}) {
    float knots[6] = {count, 0, 0, 1, 1, 99};
    nurbs n;
    ASSERT_TRUE(n.init(1, 1, 2, 2, 2, 2, nullptr, knots, knots));
    EXPECT_EQ(n.uknots[0], 4.0f);
    EXPECT_EQ(knot_count(n.uknots), 4u);  // five floats: count and four knots
    EXPECT_EQ(n.uknots[4], 1.0f);
  }
}

TEST(ScenePrimitives, CopiesAreIndependentAndBezierIsNotTransposed) {
  float h[6] = {1, 2, 3, 4, 5, 6};
  ybuffer y;
  ASSERT_TRUE(y.init({}, {}, {}, {}, 3, 2, h));
  h[5] = 0;
  EXPECT_EQ(y.heights[5], 6.0f);
  EXPECT_FALSE(y.init({}, {}, {}, {}, ~0ul, ~0ul, h));  // nx * ny overflows
  EXPECT_EQ(y.nx, 3u);

  vector p[4][4], q[4][4];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) p[i][j] = vector(float(i), float(j), float(i * 4 + j));
  bezier b;
  b.init(3, 4, p);
  unsigned long u, v;
  b.get(&u, &v, q);
  EXPECT_EQ(u, 3u);
  EXPECT_EQ(v, 4u);
  EXPECT_EQ(q[1][2].z, 6.0f);
  EXPECT_EQ(q[2][1].z, 9.0f);
}

}  // namespace

namespace {

// A view that looks at the parent of every object it releases, as a real view does to take
// the structure out of its parent's.
class ParentReadingView : public RecordingView {
 public:
  void structure_released(grobjekt& g) override {
    if (g.parent) calls.push_back("parent " + std::to_string(g.parent->nr));
    RecordingView::structure_released(g);
  }
};

TEST_F(SceneObjectList, DestroyReleasesWhileParentsExist) {
  ParentReadingView view;
  set_scene_view(&view);
  add();
  add(1);
  add(2);
  view.calls.clear();
  oliste.destroy();
  EXPECT_EQ(view.calls, (std::vector<std::string>{"parent 2", "released 3", "parent 1",
                                                   "released 2", "released 1"}));
}

}  // namespace
