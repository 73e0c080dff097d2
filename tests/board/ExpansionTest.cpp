#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

#include "board/Color.h"
#include "board/Expansion.h"
#include "board/Hex.h"
#include "board/Seeds.h"

namespace {

using board::FieldData;
using board::PlacedSeed;
using Colored = std::map<std::pair<int, int>, std::int32_t>;

// Every cell not listed must be NONE, every listed one its colour, every other position -1.
void ExpectField(const FieldData& field, const Colored& colored) {
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y) {
      std::int32_t expected = board::IsCell(x, y) ? COL::NONE : -1;
      if (auto it = colored.find({x, y}); it != colored.end()) expected = it->second;
      EXPECT_EQ(field(x, y), expected) << "at " << x << "," << y;
    }
}

FieldData LaunchOf(const std::vector<PlacedSeed>& seeds) { return board::Launch(seeds); }

TEST(ExpandColor, OneSeedColoursOneRingOnly) {
  // Updating in place would carry the red on to (6, 5) and then (7, 5).
  ExpectField(LaunchOf({{5, 5, COL::RED}}), {{{5, 5}, COL::RED},
                                             {{5, 4}, COL::RED},
                                             {{6, 5}, COL::RED},
                                             {{5, 6}, COL::RED},
                                             {{4, 6}, COL::RED},
                                             {{4, 5}, COL::RED},
                                             {{4, 4}, COL::RED}});
}

TEST(ExpandColor, TwoPrimariesMixWhereTheyMeet) {
  ExpectField(LaunchOf({{5, 5, COL::RED}, {6, 5, COL::GREEN}}), {{{5, 5}, COL::YELLOW},
                                                                 {{6, 5}, COL::YELLOW},
                                                                 {{5, 4}, COL::YELLOW},
                                                                 {{5, 6}, COL::YELLOW},
                                                                 {{4, 6}, COL::RED},
                                                                 {{4, 5}, COL::RED},
                                                                 {{4, 4}, COL::RED},
                                                                 {{6, 4}, COL::GREEN},
                                                                 {{7, 5}, COL::GREEN},
                                                                 {{6, 6}, COL::GREEN}});
}

TEST(ExpandColor, ThreePrimariesAroundACellMakeWhite) {
  const FieldData field = LaunchOf({{5, 4, COL::RED}, {6, 5, COL::GREEN}, {4, 6, COL::BLUE}});
  EXPECT_EQ(field(5, 5), COL::WHITE);
  EXPECT_EQ(field(5, 4), COL::YELLOW);  // the blue seed is two steps from the red one
}

TEST(ExpandColor, RimSeedLosesMissingNeighbours) {
  ExpectField(LaunchOf({{0, 0, COL::BLUE}}),
              {{{0, 0}, COL::BLUE}, {{1, 0}, COL::BLUE}, {{1, 1}, COL::BLUE}, {{0, 1}, COL::BLUE}});
  ExpectField(LaunchOf({{5, 10, COL::GREEN}}),
              {{{5, 10}, COL::GREEN}, {{4, 10}, COL::GREEN}, {{5, 9}, COL::GREEN}, {{6, 9}, COL::GREEN}});
}

TEST(ExpandColor, EmptyFieldStaysEmpty) { ExpectField(board::ExpandColor(board::EmptyField()), {}); }

TEST(ExpandColor, FoldFollowsAngleOrderWithSecondaries) {
  // (5, 5) is empty; its neighbour at angle 0 is yellow, at angle 1 red: NONE takes red, ignoring yellow.
  FieldData field = board::EmptyField();
  field(5, 4) = COL::YELLOW;
  field(6, 5) = COL::RED;
  EXPECT_EQ(board::CompareColor(field, 5, 5), COL::RED);
  // Swapped, the red comes first and the yellow adds nothing to it either.
  field(5, 4) = COL::RED;
  field(6, 5) = COL::YELLOW;
  EXPECT_EQ(board::CompareColor(field, 5, 5), COL::RED);
  // A blue cell meets red first here and ends magenta; meeting the yellow first it would turn white.
  field(5, 5) = COL::BLUE;
  EXPECT_EQ(board::CompareColor(field, 5, 5), COL::MAGENTA);
  field(5, 4) = COL::YELLOW;
  field(6, 5) = COL::RED;
  EXPECT_EQ(board::CompareColor(field, 5, 5), COL::WHITE);
}

TEST(ExpandColor, SeedKeepsColourWithoutOtherColoursNear) {
  const FieldData field = LaunchOf({{2, 2, COL::RED}, {6, 3, COL::BLUE}, {2, 8, COL::RED}});
  EXPECT_EQ(field(2, 2), COL::RED);
  EXPECT_EQ(field(6, 3), COL::BLUE);
  EXPECT_EQ(field(2, 8), COL::RED);
}

TEST(PickColor, OffBoardReadsNone) {
  FieldData field = board::EmptyField();
  field(6, 0) = COL::RED;  // not a cell: never read
  EXPECT_EQ(board::PickColor(field, 6, 0), COL::NONE);
  EXPECT_EQ(board::PickColor(field, -1, 0), COL::NONE);
  EXPECT_EQ(board::PickColor(field, 0, 11), COL::NONE);
}

TEST(StampSeeds, IgnoresSeedsOffTheBoard) {
  const std::vector<PlacedSeed> seeds = {{6, 0, COL::RED}, {-1, 3, COL::RED}, {1, 1, COL::GREEN}};
  const FieldData field = board::StampSeeds(board::EmptyField(), seeds);
  ExpectField(field, {{{1, 1}, COL::GREEN}});
}

}  // namespace
