// Every choice list that shows record names (the selection dialog, the cover dialog's six lists, the
// background's four) cuts a long name at its bound, never inside a character.
#include <string>
#include <vector>

#include "modeller/dialogs/lights/lights_dialogs.h"
#include "modeller/dialogs/selection_dialog.h"
#include "modeller/dialogs/surfaces/surface_dialogs.h"
#include "modeller/dialogs/tests/transform_camera_fixture.h"
#include "modeller/scene/records.h"

TRANSFORM_CAMERA_TEST_ENVIRONMENT();

using namespace dialog_test;
using namespace dialog_test::transforms;

namespace {

class ListNamesTest : public DialogTest {};

void open_menu(int id) {
  CBLicht(nullptr, &id, nullptr);
  pump();
}

TEST_F(ListNamesTest, LongNamesAreCutBeforeTheCharacterTheBoundFallsIn) {
  // 255 bytes: 75 "n", "ä" (2 bytes), 174 "n", "€" (3 bytes), "x". With the item's "1: " in
  // front, a bound of 79 bytes falls in the "ä" and one of 255 in the "€": the items keep the
  // text before the character.
  const std::string name = std::string(75, 'n') + "\xC3\xA4" + std::string(174, 'n') + "\xE2\x82\xAC" + "x";
  ASSERT_EQ(name.size(), 255u);
  const std::string short_item = "1: " + std::string(75, 'n');                  // 78 bytes
  const std::string long_item = "1: " + name.substr(0, 251);                     // 254 bytes
  ank_texturen(0.5f, "a.gif", name.c_str());
  ank_muster(name.c_str(), 1, 0, 0, 0, 0, 1, 1, 1, 0, 1, 1);
  const float v[21] = {};
  ank_wave(name.c_str(), v);
  ank_text3d(1, 0, 0, 0, 0, 1, 0.5f, 1, 1, 0, 3, vector(0, 0, 0), vector(1, 1, 1), name.c_str());

  // The selection dialog of each named kind: texture, 3D texture, pattern, wave.
  for (int id : {46, 47, 48, 49}) {
    SCOPED_TRACE("selection of kind " + std::to_string(id));
    open_menu(id);
    ASSERT_NE(WAusDialog, nullptr);
    EXPECT_EQ(list_items(WList), std::vector<std::string>{short_item});
    press_in(WAusDialog, "cancel");
  }

  // A new cover: two texture lists, two pattern lists, the wave and the 3D texture lists.
  open_menu(50);
  ASSERT_NE(WAusDialog, nullptr);
  press_in(WAusDialog, "neu");
  ASSERT_NE(WCoverDialog, nullptr);
  for (const char* list : {"covertextmlist", "covertextvlist", "covermustmlist", "covermustvlist",
                           "coverwavelist", "covertext3dlist"}) {
    SCOPED_TRACE(list);
    const std::vector<std::string> items = list_items(in(WCoverDialog, list));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], long_item);
  }
  press_in(WCoverDialog, "cancel");

  // The background: texture and pattern of the sky and of the ground.
  open_menu(44);
  ASSERT_NE(WBackgDialog, nullptr);
  for (const char* list : {"backtexturehlist", "backmusthlist", "backtextureblist", "backmustblist"}) {
    SCOPED_TRACE(list);
    const std::vector<std::string> items = list_items(in(WBackgDialog, list));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1], long_item);
  }
  press_in(WBackgDialog, "ok");
}

}  // namespace
