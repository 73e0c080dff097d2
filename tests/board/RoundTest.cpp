// A round of play without a scene: taps, landings and the launch against the stock and the goal.
#include <gtest/gtest.h>

#include <vector>

#include "board/Hex.h"
#include "board/Round.h"

namespace {

using board::Outcome;
using board::Placement;
using board::Round;
using board::Stock;

// One move of a round: choose a colour, tap a cell (its outcome expected), or let the seed thrown there land.
struct Move {
  enum Kind { Select, Tap, Land } kind;
  int x = 0, y = 0;
  std::int32_t color = COL::NONE;         // Select: the colour; Tap: the outcome's colour
  Placement expect = Placement::Ignored;  // Tap only
};

// These helpers keep the case tables readable as a sequence of moves.
Move Choose(std::int32_t color) { return {Move::Select, 0, 0, color}; }
Move TapOn(int x, int y, Placement expect, std::int32_t color = COL::NONE) { return {Move::Tap, x, y, color, expect}; }
Move Lands(int x, int y) { return {Move::Land, x, y}; }

// The moves are played in order on a fresh round. The vectors compare element by element, so lying
// must list its seeds in the order the round holds them.
struct Case {
  const char* name;
  Stock stock;
  bool unlimited;
  std::vector<Move> moves;
  Stock stockAfter;
  std::vector<board::PlacedSeed> lying;
};

// Cases without a Choose rely on a new round having red selected. Stock is charged at the throw
// and not at the landing: in the first case the third tap finds none left while both seeds are
// still flying.
TEST(Round, TapsPlaceWithinTheStockAndTakeBack) {
  const Case cases[] = {
      {"two red seeds place two, a third runs out",
       {2, 0, 0},
       false,
       {TapOn(1, 1, Placement::Thrown, COL::RED), TapOn(2, 2, Placement::Thrown, COL::RED),
        TapOn(3, 3, Placement::OutOfStock, COL::RED), Lands(1, 1), Lands(2, 2)},
       {0, 0, 0},
       {{1, 1, COL::RED}, {2, 2, COL::RED}}},
      {"a lying green seed comes back whatever colour is selected",
       {0, 1, 0},
       false,
       {Choose(COL::GREEN), TapOn(4, 4, Placement::Thrown, COL::GREEN), Lands(4, 4), Choose(COL::RED),
        TapOn(4, 4, Placement::TakenBack, COL::GREEN)},
       {0, 1, 0},
       {}},
      {"a tap on a seed still flying is ignored, once landed it takes the seed back",
       {1, 0, 0},
       false,
       {TapOn(5, 5, Placement::Thrown, COL::RED), TapOn(5, 5, Placement::Ignored), Lands(5, 5),
        TapOn(5, 5, Placement::TakenBack, COL::RED)},
       {1, 0, 0},
       {}},
      {"a seed takes the colour selected when it is thrown",
       {1, 0, 1},
       false,
       {TapOn(0, 0, Placement::Thrown, COL::RED), Choose(COL::BLUE), Lands(0, 0)},
       {0, 0, 1},
       {{0, 0, COL::RED}}},
      {"only a seed colour places anything",
       {3, 3, 3},
       false,
       {Choose(COL::BLACK), TapOn(0, 0, Placement::Ignored), Choose(COL::NONE), TapOn(0, 0, Placement::Ignored)},
       {3, 3, 3},
       {}},
      {"positions without a cell take no seed",
       {3, 0, 0},
       false,
       {TapOn(10, 0, Placement::Ignored), TapOn(-1, 5, Placement::Ignored), TapOn(11, 5, Placement::Ignored)},
       {3, 0, 0},
       {}},
      {"create mode never runs out and never changes the stock",
       {0, 0, 0},
       true,
       {TapOn(0, 0, Placement::Thrown, COL::RED), TapOn(1, 0, Placement::Thrown, COL::RED), Lands(0, 0), Lands(1, 0),
        TapOn(0, 0, Placement::TakenBack, COL::RED)},
       {0, 0, 0},
       {{1, 0, COL::RED}}},
      {"landing where nothing flies lays nothing", {1, 0, 0}, false, {Lands(3, 3)}, {1, 0, 0}, {}},
  };
  for (const Case& c : cases) {
    // The goal stays empty because no case launches.
    Round round(board::EmptyField(), c.stock, c.unlimited);
    for (const Move& m : c.moves) {
      if (m.kind == Move::Select) round.Select(m.color);
      if (m.kind == Move::Land) round.Land(m.x, m.y);
      if (m.kind == Move::Tap) {
        // Colour is compared along with the kind of outcome. An ignored tap reports NONE, while
        // one that is out of stock still reports the colour it lacked.
        EXPECT_EQ(round.Tap(m.x, m.y), (Outcome{m.expect, m.color})) << c.name;
      }
    }
    EXPECT_EQ(round.stock(), c.stockAfter) << c.name;
    EXPECT_EQ(round.seeds(), c.lying) << c.name;
  }
}

TEST(Round, TakeAndPlaceAloneKeepToTheirOwnCase) {
  Round round(board::EmptyField(), {1, 0, 0}, false);
  EXPECT_EQ(round.Take(2, 2).what, Placement::Ignored) << "nothing lies there";
  EXPECT_EQ(round.Place(2, 2).what, Placement::Thrown);
  round.Land(2, 2);
  // The one red seed is already spent here, so Ignored instead of OutOfStock shows that an
  // occupied cell is reported ahead of an empty stock.
  EXPECT_EQ(round.Place(2, 2).what, Placement::Ignored) << "a seed lies there already";
  // LyingAt gives a null pointer for a cell without a lying seed, so this must hold before the
  // take-back can mean anything.
  ASSERT_NE(round.LyingAt(2, 2), nullptr);
  EXPECT_EQ(round.Take(2, 2).what, Placement::TakenBack);
  EXPECT_EQ(round.LyingAt(2, 2), nullptr);
}

TEST(Round, ALaunchIsTheBoardsLaunchOfTheLyingSeedsComparedWithTheGoal) {
  const std::vector<board::PlacedSeed> seeds = {{5, 5, COL::RED}, {6, 5, COL::GREEN}};
  const board::FieldData launched = board::Launch(seeds);
  // The goal is the field these two seeds make, so launching exactly them matches in full. The
  // blue in the stock is for the seed left flying.
  Round round(launched, {1, 1, 1}, false);
  round.Select(COL::RED);
  round.Tap(5, 5);
  round.Land(5, 5);
  round.Select(COL::GREEN);
  round.Tap(6, 5);
  round.Land(6, 5);
  round.Select(COL::BLUE);
  round.Tap(0, 0);  // still flying at the launch
  EXPECT_FALSE(round.cleared()) << "nothing is cleared before a launch";
  round.Launch();
  EXPECT_EQ(round.field(), launched);
  // Consumed counts what was launched. The blue seed has left the stock but is still in the air,
  // so its entry stays 0.
  EXPECT_EQ(round.consumed(), (Stock{1, 1, 0}));
  EXPECT_TRUE(round.seeds().empty());
  EXPECT_TRUE(round.cleared());
  EXPECT_FLOAT_EQ(round.quality().ten, 100);
  EXPECT_TRUE(round.Flying(0, 0)) << "a seed in flight is not launched";
  round.Land(0, 0);
  // The launch emptied the list, so the late seed is alone in it.
  EXPECT_EQ(round.seeds().size(), 1u) << "it lands after the launch";
  // The cell (5, 4) is a neighbour of the red seed at (5, 5) and was lit by it, though no seed
  // ever lay there.
  EXPECT_EQ(round.Tap(5, 4).what, Placement::Ignored) << "a launched cell is coloured";
}

TEST(Round, UndoThenReplayLaunchesTheSameField) {
  const std::vector<board::GridPos> cells = {{2, 3}, {7, 7}, {5, 1}};
  Round straight(board::EmptyField(), {3, 0, 0}, false);
  // Both rounds get the same seeds; this one takes all of them back and lays them again before
  // launching.
  Round undone(board::EmptyField(), {3, 0, 0}, false);
  for (auto p : cells) {
    straight.Tap(p.x, p.y);
    straight.Land(p.x, p.y);
    undone.Tap(p.x, p.y);
    undone.Land(p.x, p.y);
  }
  // All three seeds have landed, so a second tap on each cell takes its seed back.
  for (auto p : cells) undone.Tap(p.x, p.y);
  EXPECT_EQ(undone.stock(), (Stock{3, 0, 0}));
  for (auto p : cells) {
    undone.Tap(p.x, p.y);
    undone.Land(p.x, p.y);
  }
  straight.Launch();
  undone.Launch();
  EXPECT_EQ(undone.field(), straight.field());
  // Seeds taken back must not count: both rounds consume three reds, not six for the one that laid
  // them twice.
  EXPECT_EQ(undone.consumed(), straight.consumed());
}

TEST(Round, ClearedFromFourFifthsOfTheGoalCells) {
  // A goal of five red cells around one seed: the seed's cell and four neighbours are hit when `hit` of them are red.
  const struct {
    int hit;
    bool cleared;
  } cases[] = {{5, true}, {4, true}, {3, false}};
  for (const auto& c : cases) {
    board::FieldData goal = board::EmptyField();
    // The middle cell and four of its six neighbours. The other two are lit as well, but their
    // goal is NONE, so they cost nothing.
    const board::GridPos ring[] = {{5, 5}, {5, 4}, {6, 5}, {5, 6}, {4, 6}};
    // The red seed turns all five cells red, so those wanting blue are the misses. With hit at 4
    // the last cell wants blue, and 4 of 5 gives 80, just enough to clear.
    for (int i = 0; i < 5; ++i) goal(ring[i].x, ring[i].y) = i < c.hit ? COL::RED : COL::BLUE;
    Round round(goal, {1, 0, 0}, false);
    round.Tap(5, 5);
    round.Land(5, 5);
    round.Launch();
    EXPECT_EQ(round.cleared(), c.cleared) << c.hit;
    // With five goal cells each hit is worth 20, so 3 hits give 60 and the round is not cleared.
    EXPECT_FLOAT_EQ(round.quality().ten, 20.0f * static_cast<float>(c.hit)) << c.hit;
  }
}

}  // namespace
