// Tests of the tessellation budget: whatever size a primitive has, its patch stays within the
// default leaf and byte bounds, says that it was coarsened, and small primitives are untouched.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "geometry/curvedpatch.h"
#include "geometry/polypatch.h"
#include "patch_support.h"

namespace {

constexpr float kSpacing2 = 0.01f;  // the modeller's default threshold (0.1 squared)

struct Case {
  const char* name;
  std::function<std::unique_ptr<patch>()> make;
  bool coarsened;  // by hand: area / threshold against the budget of 100,000 leaves
};

std::unique_ptr<patch> sphere(float r) {
  return std::make_unique<spherepatch>(kSpacing2, 1.0f, vector(0, 0, 0), r);
}

const Case kCases[] = {
    // 4 pi r^2 / 0.01: about 1,260 leaves for r = 1, 12.6 million for r = 100.
    {"sphere_r1", [] { return sphere(1); }, false},
    {"sphere_r100", [] { return sphere(100); }, true},
    {"sphere_r1000", [] { return sphere(1000); }, true},
    {"sphere_r1e38", [] { return sphere(1e38f); }, true},
    {"ellipsoid_1e4", [] {
       return std::make_unique<ellippatch>(kSpacing2, 1.0f, vector(1, 2, 3), vector(1e4f, 10, 3e3f),
                                           vector(0.3f, 0.2f, 0.1f));
     }, true},
    // 4 pi^2 R r = 3.9e5 / 0.01.
    {"torus_R1000_r10", [] {
       return std::make_unique<toruspatch>(kSpacing2, 1.0f, vector(0, 0, 0), 1000, 10, vector(0, 0, 0));
     }, true},
    // 2 pi r h = 6.3e5: 65,535 rings of 12 roots without the budget.
    {"cylinder_1e5_long", [] {
       return std::make_unique<zylinderpatch>(kSpacing2, 1.0f, vector(0, 0, 0), vector(0, 0, 1e5f), 1, 1);
     }, true},
    // 1e4 by 1e4: both sides, 2e10 leaves.
    {"square_1e4", [] {
       return std::make_unique<polypatch>(kSpacing2, 1.0f, 4, vector(0, 0, 0), vector(1e4f, 0, 0),
                                          vector(1e4f, 1e4f, 0), vector(0, 1e4f, 0));
     }, true},
    // 1e-2 by 1e6: 1e8 strips of width 1e-2 asked, 2e6 leaves.
    {"parallelogram_thin_long", [] {
       return std::make_unique<polypatch>(kSpacing2, 1.0f, 4, vector(0, 0, 0), vector(1e-2f, 0, 0),
                                          vector(1e-2f, 1e6f, 0), vector(0, 1e6f, 0));
     }, true},
    // base 1, height 1e6: strips of width 0.1 along it, millions of them.
    {"slender_triangle", [] {
       return std::make_unique<polypatch>(kSpacing2, 1.0f, 3, vector(0, 0, 0), vector(1, 0, 0),
                                          vector(0.5f, 1e6f, 0), vector());
     }, true},
    {"block_1000", [] {
       return std::make_unique<blockpatch>(kSpacing2, 1.0f, vector(0, 0, 0), vector(1000, 0, 0),
                                           vector(1000, 1000, 0), vector(0, 1000, 0), vector(0, 0, 1000),
                                           vector(1000, 0, 1000), vector(1000, 1000, 1000),
                                           vector(0, 1000, 1000));
     }, true},
    {"unit_block", [] {
       return std::make_unique<blockpatch>(kSpacing2, 1.0f, vector(0, 0, 0), vector(1, 0, 0), vector(1, 1, 0),
                                           vector(0, 1, 0), vector(0, 0, 1), vector(1, 0, 1), vector(1, 1, 1),
                                           vector(0, 1, 1));
     }, false},
};

// Test labels show the case's name, not its bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BudgetTest : public ::testing::TestWithParam<Case> {};

TEST_P(BudgetTest, PatchStaysWithinTheDefaultBudget) {
  ASSERT_EQ(patch_leaf_limit, kDefaultLeafLimit);
  ASSERT_EQ(patch_byte_limit, kDefaultByteLimit);
  const Case& c = GetParam();
  ::testing::internal::CaptureStderr();
  std::unique_ptr<patch> p = c.make();
  std::string err = ::testing::internal::GetCapturedStderr();
  tree_stats s = stats_of(*p);
  EXPECT_GE(s.leaves, 1u);
  EXPECT_LE(s.leaves, kDefaultLeafLimit);
  EXPECT_LE(p->node_bytes(), kDefaultByteLimit);
  EXPECT_EQ(p->coarsened, c.coarsened);
  EXPECT_EQ(err.find("zu fein unterteilt, Unterteilung vergröbert") != std::string::npos, c.coarsened) << err;
  // The mesh still covers the surface it stands for: no root was dropped to save leaves.
  if (std::isfinite(s.root_area) && s.root_area > 0) {
    EXPECT_NEAR(s.leaf_area / s.root_area, 1.0, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BudgetTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
