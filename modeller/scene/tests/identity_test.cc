// Tests of the identities: serials, handles and find across deletes, renumbering, re-creation and scene swaps.
#include <gtest/gtest.h>

#include <new>
#include <set>
#include <vector>

#include "fakes.h"
#include "modeller/scene/scene.h"

namespace {

using SceneIdentity = SceneTest;

grobjekt* add_sphere(liste l, unsigned long parent = 0) {
  l.insertobj(TYP_SPHERE, parent, 1, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 'N', 0, {}, {});
  return l.getaktuell();
}

grobjekt* add_sphere(unsigned long parent = 0) { return add_sphere(oliste, parent); }

TEST_F(SceneIdentity, EveryObjectAndRecordHasASerialOfItsOwn) {
  std::set<Serial> seen;
  for (int i = 0; i < 5; ++i) seen.insert(add_sphere()->serial);
  for (int i = 0; i < 3; ++i) {
    ank_lichtquelle(1, 1, 1, 1, 0, 0, 0);
    ank_texturen(1, "bild", "t");
    ank_kamera({}, {}, 1);
  }
  for (lichtquelle* l = lichtanf; l; l = l->next) seen.insert(l->serial);
  for (texturen* t = textanf; t; t = t->next) seen.insert(t->serial);
  for (kameral* k = kameraliste; k; k = k->next) seen.insert(k->serial);
  EXPECT_EQ(seen.size(), 14u);
  EXPECT_EQ(seen.count(0), 0u);  // 0 names nothing
  EXPECT_EQ(aktuelle_szene.find(Handle<grobjekt>{}), nullptr);
  EXPECT_EQ(aktuelle_szene.find(Handle<lichtquelle>{}), nullptr);
}

// A handle outlives its object: a delete, and an object made afterwards (often at the very
// address the freed one had, and with its list number) never answers to it.
TEST_F(SceneIdentity, AHandleOfADeletedObjectFindsNothingEvenAtTheSameAddress) {
  add_sphere();
  grobjekt* second = add_sphere();
  add_sphere();
  const Handle<grobjekt> h = handle_of(second);
  ASSERT_EQ(aktuelle_szene.find(h), second);
  oliste.deleteobj(second);
  EXPECT_EQ(aktuelle_szene.find(h), nullptr);
  // Re-create until the allocator hands out the freed address again (it nearly always does
  // at once); the newcomer is found by its own handle only.
  const void* freed = second;
  std::vector<grobjekt*> made;
  for (int i = 0; i < 64 && (made.empty() || made.back() != freed); ++i) made.push_back(add_sphere());
  for (grobjekt* g : made) {
    EXPECT_EQ(aktuelle_szene.find(handle_of(g)), g);
    EXPECT_NE(handle_of(g), h);
  }
  EXPECT_EQ(aktuelle_szene.find(h), nullptr);
}

TEST_F(SceneIdentity, RenumberingAndDeletingATreeKeepTheOthersFound) {
  grobjekt* a = add_sphere();
  grobjekt* b = add_sphere();
  grobjekt* child = add_sphere(b->nr);
  grobjekt* c = add_sphere();
  const Handle<grobjekt> hb = handle_of(b), hchild = handle_of(child), hc = handle_of(c);
  oliste.deleteobj(a);
  oliste.sortiere();
  EXPECT_EQ(aktuelle_szene.find(hc), c);
  EXPECT_EQ(c->nr, 3u);  // renumbered, still the same object
  oliste.deleteank(b);
  oliste.deleteobj(b);
  EXPECT_EQ(aktuelle_szene.find(hb), nullptr);
  EXPECT_EQ(aktuelle_szene.find(hchild), nullptr);
  EXPECT_EQ(aktuelle_szene.find(hc), c);
  oliste.destroy();
  EXPECT_EQ(aktuelle_szene.find(hc), nullptr);
}

TEST_F(SceneIdentity, RecordHandlesGoStaleWithTheirRecordOnly) {
  for (const char* n : {"a", "b", "c"}) ank_muster(n, 1, 0, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1);
  muster* a = mustanf;
  muster* b = a->next;
  muster* c = b->next;
  const Handle<muster> ha = handle_of(a), hb = handle_of(b), hc = handle_of(c);
  ASSERT_TRUE(entf_muster(2));
  EXPECT_EQ(aktuelle_szene.find(hb), nullptr);
  EXPECT_EQ(aktuelle_szene.find(ha), a);
  EXPECT_EQ(aktuelle_szene.find(hc), c);  // now number 2: the number moved, the identity did not
  ank_muster("b", 1, 0, 0, 0, 0, 0, 0.5f, 1, 0, 0, 1);
  EXPECT_EQ(aktuelle_szene.find(hb), nullptr);  // number 3 again, but a new record
  // A handle of one kind names nothing in another kind's list.
  ank_lichtquelle(1, 1, 1, 1, 0, 0, 0);
  EXPECT_EQ(aktuelle_szene.find(Handle<lichtquelle>{ha.serial, ha.slot}), nullptr);

  ank_kamera({}, {}, 1);
  const Handle<kameral> cam = handle_of(kameraliste);
  ASSERT_EQ(aktuelle_szene.find(cam), kameraliste);
  Kamera_init(1.5f, 12);  // the reader's and the matrix dialog's way of starting a new path
  ank_kamera({}, {}, 1);
  EXPECT_EQ(aktuelle_szene.find(cam), nullptr);
  EXPECT_EQ(aktuelle_szene.find(handle_of(kameraliste)), kameraliste);
}

// An open swaps in a scene whose things were all made by the reader: every handle of the
// old scene is stale at once, whatever numbers and addresses the new one's things have.
TEST_F(SceneIdentity, ASwappedInSceneMakesEveryOldHandleStale) {
  RecordingView view;
  set_scene_view(&view);
  const Handle<grobjekt> obj = handle_of(add_sphere());
  ank_lichtquelle(1, 1, 1, 1, 0, 0, 0);
  ank_cover(0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  ank_kamera({}, {}, 1);
  const Handle<lichtquelle> light = handle_of(lichtanf);
  const Handle<cover> cov = handle_of(coveranf);
  const Handle<kameral> cam = handle_of(kameraliste);

  Scene next;
  grobjekt* g = add_sphere(next.objekte());
  append_lichtquelle(next.records, 1, 1, 1, 1, {});
  append_cover(next.records, 0, 1, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  append_kamera(next.records, {}, {}, 1);
  // Built but not yet installed: the current scene does not know it.
  EXPECT_EQ(aktuelle_szene.find(handle_of(g)), nullptr);
  EXPECT_EQ(next.find(handle_of(g)), g);
  install_scene(std::move(next));

  EXPECT_EQ(aktuelle_szene.find(obj), nullptr);
  EXPECT_EQ(aktuelle_szene.find(light), nullptr);
  EXPECT_EQ(aktuelle_szene.find(cov), nullptr);
  EXPECT_EQ(aktuelle_szene.find(cam), nullptr);
  ASSERT_NE(oliste.readfirst(), nullptr);
  EXPECT_EQ(oliste.readfirst()->nr, 1u);  // the same number as the old object had
  EXPECT_EQ(aktuelle_szene.find(handle_of(oliste.readfirst())), oliste.readfirst());
  EXPECT_EQ(aktuelle_szene.find(handle_of(lichtanf)), lichtanf);
  EXPECT_EQ(aktuelle_szene.find(handle_of(kameraliste)), kameraliste);
}

// A view that runs out of memory while the new scene is built into it.
class OutOfMemoryView : public RecordingView {
 public:
  bool fail = false;
  void create_object(grobjekt& g) override {
    RecordingView::create_object(g);
    if (fail) {
      fail = false;
      throw std::bad_alloc();
    }
  }
};

TEST_F(SceneIdentity, ASwapThatRunsOutOfMemoryKeepsTheOldHandlesGood) {
  OutOfMemoryView view;
  set_scene_view(&view);
  grobjekt* old = add_sphere();
  ank_lichtquelle(1, 1, 1, 1, 0, 0, 0);
  const Handle<grobjekt> obj = handle_of(old);
  const Handle<lichtquelle> light = handle_of(lichtanf);
  Scene next;
  grobjekt* g = add_sphere(next.objekte());
  const Handle<grobjekt> newcomer = handle_of(g);
  view.fail = true;
  EXPECT_THROW(install_scene(std::move(next)), std::bad_alloc);
  EXPECT_EQ(aktuelle_szene.find(obj), old);
  EXPECT_EQ(aktuelle_szene.find(light), lichtanf);
  EXPECT_EQ(aktuelle_szene.find(newcomer), nullptr);
  EXPECT_EQ(next.find(newcomer), g);  // handed back to the caller with the scene
}

}  // namespace
