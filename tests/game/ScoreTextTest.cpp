/*
 * Checks how a score becomes text: the number is cut to its whole part, put into the caption of
 * the language, and coloured by whether the launch cleared the goal. The verdict tests build a
 * goal and a field with a chosen number of matching cells, let the board compare them, and pass
 * its percent and clear flag on to the label. Cutting and clearing have to agree, or a launch just
 * short of the limit would read as 80 without being a clear.
 */
#include "game/ScoreText.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board/Color.h"
#include "board/Hex.h"
#include "board/Quality.h"

namespace {

TEST(ScoreText, NumbersKeepOnlyTheirWholePart) {
  const struct {
    float value;
    const char* shown;
  } cases[] = {{0, "0"}, {0.49f, "0"}, {0.5f, "0"}, {2.5f, "2"}, {79.5f, "79"}, {79.99f, "79"}, {80, "80"}, {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(game::WholeNumber(c.value), c.shown) << c.value;
}

// A goal of `total` red cells and a field hitting the first `matched` of them.
board::Quality Launched(int matched, int total) {
  // Lists the valid cells in a fixed order, so goal and field share their first `matched` entries.
  // This needs matched <= total <= the number of cells, as the indexing below is unchecked.
  std::vector<std::pair<int, int>> cells;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) cells.emplace_back(x, y);
  board::FieldData goal = board::EmptyField(), field = board::EmptyField();
  for (int i = 0; i < total; ++i) goal(cells[i].first, cells[i].second) = COL::RED;
  for (int i = 0; i < matched; ++i) field(cells[i].first, cells[i].second) = COL::RED;
  return board::CompareWithGoal(field, goal);
}

TEST(ScoreText, VerdictShowsTheCutPercentAndColoursItByTheClear) {
  const auto words = text::QualityCaptionOf(1);
  const struct {
    int matched, total;
    const char* expected;
  } cases[] = {
      {39, 49, "<size=100>Quality</size>\n<color=#cfa6ee>79pt"},  // 79.6: rounding showed 80
      {43, 54, "<size=100>Quality</size>\n<color=#cfa6ee>79pt"},  // 79.6
      {71, 89, "<size=100>Quality</size>\n<color=#cfa6ee>79pt"},  // 79.8
      {4, 5, "<size=100>Quality</size>\n<color=#fffcaf>80pt"},
      {72, 90, "<size=100>Quality</size>\n<color=#fffcaf>80pt"},
      {2, 3, "<size=100>Quality</size>\n<color=#cfa6ee>66pt"},
      {88, 91, "<size=100>Quality</size>\n<color=#fffcaf>96pt"},
      {49, 49, "<size=100>Quality</size>\n<color=#fffcaf>100pt"},
      {0, 7, "<size=100>Quality</size>\n<color=#cfa6ee>0pt"},
  };
  for (const auto& c : cases) {
    const board::Quality q = Launched(c.matched, c.total);
    EXPECT_EQ(game::VerdictLabel(words, q.percent, q.cleared), c.expected) << c.matched << " of " << c.total;
  }
}

// Every score a field can have: the shown number is the exact whole part, and 80 or more shows only on a clear.
TEST(ScoreText, NoLaunchShowsAClearItIsNot) {
  // Goes through each pair of sizes the board allows, from a goal of one cell up to the full
  // board.
  for (int total = 1; total <= board::CELL_COUNT; ++total)
    for (int matched = 0; matched <= total; ++matched) {
      const board::Quality q = Launched(matched, total);
      // Integer division gives the exact whole part: 39 of 49 is 3900 / 49 = 79.
      ASSERT_EQ(q.percent, matched * 100 / total) << matched << " of " << total;
      // The 80 percent limit without a division, hence without rounding: for 39 of 49, 195 is less
      // than 196, so it is no clear.
      ASSERT_EQ(q.cleared, matched * 5 >= total * 4) << matched << " of " << total;
      if (!q.cleared) {
        ASSERT_LT(q.percent, 80) << matched << " of " << total;
      }
    }
}

TEST(ScoreText, CountingLabelInEachLanguage) {
  const struct {
    int sub;
    const char* expected;
  } cases[] = {
      {0, "<size=100>花火のクオリティ</size>\n42点"},
      {1, "<size=100>Quality</size>\n42pt"},
      {2, "<size=100><font=\"ch\" material=\"ch\">烟花质量</size>\n42点"},
      {3, "<size=100><font=\"ch2\" material=\"ch2\">煙花質量</size>\n42點"},
      {9, "<size=100>花火のクオリティ</size>\n42点"},
  };
  // 42.6 is cut to 42 while counting too, and the unknown language 9 falls back to the caption of
  // language 0.
  for (const auto& c : cases) EXPECT_EQ(game::CountingLabel(text::QualityCaptionOf(c.sub), 42.6f), c.expected) << c.sub;
}

}  // namespace
