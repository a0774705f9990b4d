// Structure editing: pointer moves, insert and replace, label search, deletions.
#include <gtest/gtest.h>

#include "platform/view3d/structures.h"

namespace view3d {
namespace {

TEST(Structures, NewStructureIsEmptyWithPointerZero) {
  Structures s;
  StructureId id = s.create();
  EXPECT_TRUE(s.exists(id));
  EXPECT_EQ(s.size(id), 0);
  EXPECT_EQ(s.pointer(id), 0);
  EXPECT_EQ(s.mode(id), EditMode::insert);
}

}  // namespace
}  // namespace view3d
