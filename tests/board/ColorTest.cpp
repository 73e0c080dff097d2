/*
 * Checks how one colour number is mixed into another, and the table that gives each number its
 * display colour. The mix takes the cell's present colour first and the added one second, and many
 * pairs give another result when swapped. Single mixes are listed as source, addition and result
 * and run through one parameterised test; chains go through a helper that feeds each result into
 * the next mix. The tests only read constants, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "board/Color.h"

namespace {

// Written as plain numbers, so a new colour has to be added here, and to the count of 11 expected
// of the table, before the loops cover it.
constexpr std::int32_t kAll[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// Works from left to right, each result becoming the source of the next mix. An empty list returns
// the start colour.
std::int32_t Fold(std::int32_t start, const std::vector<std::int32_t>& adds) {
  for (std::int32_t a : adds) start = ColorDefines::GetMixedColor(start, a);
  return start;
}

TEST(GetMixedColor, NoneAddedChangesNothing) {
  for (std::int32_t src : kAll) EXPECT_EQ(ColorDefines::GetMixedColor(src, COL::NONE), src) << src;
}

TEST(GetMixedColor, WhiteAndDisplayColoursNeverChange) {
  // As the source, these four win over every addition: WHITE plus RED stays WHITE.
  for (std::int32_t src : {COL::WHITE, COL::BLACK, COL::GLAY, COL::GLAY_ALT})
    for (std::int32_t add : kAll) EXPECT_EQ(ColorDefines::GetMixedColor(src, add), src) << src << "+" << add;
}

TEST(GetMixedColor, EmptyCellTakesOnlyPrimaries) {
  for (std::int32_t add : kAll) {
    // Relies on the numbering: values up to BLUE are NONE and the three primaries. An empty cell
    // takes those as they are and ignores anything higher.
    const std::int32_t expected = add <= COL::BLUE ? add : COL::NONE;
    EXPECT_EQ(ColorDefines::GetMixedColor(COL::NONE, add), expected) << add;
  }
}

struct MixCase {
  std::int32_t src, add, result;
};

// Empty, because it only ties the case type to the test; each suite below runs the same check on
// its own list.
class MixEntries : public testing::TestWithParam<MixCase> {};

TEST_P(MixEntries, Result) {
  const MixCase c = GetParam();
  EXPECT_EQ(ColorDefines::GetMixedColor(c.src, c.add), c.result);
}

// Each pair of different primaries appears in both orders and gives the same secondary. A primary
// added to itself changes nothing.
INSTANTIATE_TEST_SUITE_P(
    PrimaryPlusPrimary, MixEntries,
    testing::Values(MixCase{COL::RED, COL::GREEN, COL::YELLOW}, MixCase{COL::GREEN, COL::RED, COL::YELLOW},
                    MixCase{COL::RED, COL::BLUE, COL::MAGENTA}, MixCase{COL::BLUE, COL::RED, COL::MAGENTA},
                    MixCase{COL::GREEN, COL::BLUE, COL::CYAN}, MixCase{COL::BLUE, COL::GREEN, COL::CYAN},
                    MixCase{COL::RED, COL::RED, COL::RED}, MixCase{COL::GREEN, COL::GREEN, COL::GREEN},
                    MixCase{COL::BLUE, COL::BLUE, COL::BLUE}));

// White needs a primary and the one secondary that lacks it, such as RED with CYAN, and either may
// be the source.
INSTANTIATE_TEST_SUITE_P(
    ReachingWhite, MixEntries,
    testing::Values(MixCase{COL::RED, COL::CYAN, COL::WHITE}, MixCase{COL::GREEN, COL::MAGENTA, COL::WHITE},
                    MixCase{COL::BLUE, COL::YELLOW, COL::WHITE}, MixCase{COL::YELLOW, COL::BLUE, COL::WHITE},
                    MixCase{COL::CYAN, COL::RED, COL::WHITE}, MixCase{COL::MAGENTA, COL::GREEN, COL::WHITE}));

// Anything else keeps the source. YELLOW plus CYAN stays YELLOW even though the two together
// contain all three primaries.
INSTANTIATE_TEST_SUITE_P(
    LeftAsItWas, MixEntries,
    testing::Values(MixCase{COL::RED, COL::YELLOW, COL::RED}, MixCase{COL::RED, COL::MAGENTA, COL::RED},
                    MixCase{COL::RED, COL::WHITE, COL::RED}, MixCase{COL::BLUE, COL::BLACK, COL::BLUE},
                    MixCase{COL::GREEN, COL::GLAY_ALT, COL::GREEN}, MixCase{COL::YELLOW, COL::RED, COL::YELLOW},
                    MixCase{COL::YELLOW, COL::GREEN, COL::YELLOW}, MixCase{COL::CYAN, COL::BLUE, COL::CYAN},
                    MixCase{COL::MAGENTA, COL::RED, COL::MAGENTA}, MixCase{COL::YELLOW, COL::CYAN, COL::YELLOW},
                    MixCase{COL::CYAN, COL::MAGENTA, COL::CYAN}, MixCase{COL::MAGENTA, COL::WHITE, COL::MAGENTA}));

TEST(GetMixedColor, IsNotCommutative) {
  EXPECT_EQ(ColorDefines::GetMixedColor(COL::RED, COL::YELLOW), COL::RED);
  EXPECT_EQ(ColorDefines::GetMixedColor(COL::YELLOW, COL::RED), COL::YELLOW);
  EXPECT_EQ(ColorDefines::GetMixedColor(COL::NONE, COL::YELLOW), COL::NONE);
  EXPECT_EQ(ColorDefines::GetMixedColor(COL::YELLOW, COL::NONE), COL::YELLOW);
}

TEST(GetMixedColor, FoldOrderDecides) {
  EXPECT_EQ(Fold(COL::NONE, {COL::RED, COL::GREEN}), COL::YELLOW);
  // NONE ignores YELLOW and then takes RED. In the next line RED comes first and YELLOW leaves it
  // alone, so both end red.
  EXPECT_EQ(Fold(COL::NONE, {COL::YELLOW, COL::RED}), COL::RED);
  EXPECT_EQ(Fold(COL::NONE, {COL::RED, COL::YELLOW}), COL::RED);
  // Passes through RED and YELLOW before BLUE completes it to WHITE.
  EXPECT_EQ(Fold(COL::NONE, {COL::RED, COL::GREEN, COL::BLUE}), COL::WHITE);
}

TEST(DIC_ITEMNAMES, HoldsEveryColourOnce) {
  // With exactly 11 entries and all 11 numbers found, the table can hold no other key.
  ASSERT_EQ(ColorDefines::DIC_ITEMNAMES.size(), 11u);
  for (std::int32_t c : kAll) EXPECT_TRUE(ColorDefines::DIC_ITEMNAMES.contains(c)) << c;
}

TEST(DIC_ITEMNAMES, AlphaOfEmptyAndBlack) {
  for (const auto& [c, rgba] : ColorDefines::DIC_ITEMNAMES) {
    const float alpha = c == COL::NONE ? 0.0f : c == COL::BLACK ? 0.7f : 1.0f;
    EXPECT_EQ(rgba.a, alpha) << c;
  }
}

TEST(DIC_ITEMNAMES, PastelChannels) {
  // A channel that is present is 1.0 and an absent one 0.3, not 0. The lookup uses at(), which
  // throws on a missing key.
  EXPECT_EQ(ColorDefines::DIC_ITEMNAMES.at(COL::RED), (Rgba{1.0f, 0.3f, 0.3f, 1.0f}));
  EXPECT_EQ(ColorDefines::DIC_ITEMNAMES.at(COL::CYAN), (Rgba{0.3f, 1.0f, 1.0f, 1.0f}));
  EXPECT_EQ(ColorDefines::DIC_ITEMNAMES.at(COL::GLAY), (Rgba{0.2f, 0.2f, 0.2f, 1.0f}));
  EXPECT_EQ(ColorDefines::DIC_ITEMNAMES.at(COL::GLAY_ALT), (Rgba{0.5f, 0.5f, 0.5f, 1.0f}));
}

}  // namespace
