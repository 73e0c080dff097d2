// One round of play as a value: the goal, the seed stock, the selected colour, the seeds in flight and lying on
// the field, and the field they are launched onto. Taps and the launch change it; the scene only shows it.
#pragma once

#include <cstdint>
#include <vector>

#include "board/Color.h"
#include "board/FieldData.h"
#include "board/Quality.h"
#include "board/Seeds.h"
#include "board/Stock.h"

namespace board {

// What a tap did.
enum class Placement {
  Ignored,     // nothing: not a cell, a seed still flying there, a coloured cell or no seed colour selected
  Thrown,      // a seed of the selected colour is on its way to the cell; the stock is taken at once
  TakenBack,   // the lying seed went back into the stock
  OutOfStock,  // no seed of the selected colour is left
};

struct Outcome {
  Placement what = Placement::Ignored;
  std::int32_t color = COL::NONE;  // the seed's colour (thrown, taken back) or the colour that ran out
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

class Round {
 public:
  // An empty goal and no stock.
  Round();
  // With `unlimited` (create mode) placing never runs out and neither placing nor taking back changes the stock.
  Round(FieldData goal, Stock stock, bool unlimited);

  const FieldData& goal() const { return goal_; }
  // The cells' colours: NONE everywhere before the launch, the launched colours after it.
  const FieldData& field() const { return field_; }
  const Stock& stock() const { return stock_; }
  // Seeds of each colour stamped onto the field by launches.
  const Stock& consumed() const { return consumed_; }
  bool unlimited() const { return unlimited_; }
  // Red, green and blue left.
  int SeedsLeft() const { return stock_[0] + stock_[1] + stock_[2]; }

  // The colour the next tap throws; any number may be chosen, only a seed colour places anything.
  std::int32_t selected() const { return selected_; }
  void Select(std::int32_t color) { selected_ = color; }

  // A tap on cell (x, y): takes back the seed lying there, else places one.
  Outcome Tap(int x, int y);
  // Throws a seed of the selected colour onto an empty cell.
  Outcome Place(int x, int y);
  // Takes the seed lying on (x, y) back into the stock.
  Outcome Take(int x, int y);
  // The seed thrown at (x, y) lands and lies there, last in the list; nothing when none was flying there.
  const PlacedSeed* Land(int x, int y);

  bool Flying(int x, int y) const;
  // The colour of the seed flying to (x, y), NONE when none is.
  std::int32_t FlightColor(int x, int y) const;
  const PlacedSeed* LyingAt(int x, int y) const;
  // The lying seeds in the order they landed.
  const std::vector<PlacedSeed>& seeds() const { return seeds_; }

  // Stamps the lying seeds onto the field in landing order, counts them as consumed and empties the list, expands
  // the colours and compares the field with the goal. Seeds still flying are not launched.
  const Quality& Launch();
  // The comparison of the last launch; not cleared before any.
  const Quality& quality() const { return quality_; }
  bool cleared() const { return quality_.cleared; }

 private:
  FieldData goal_;
  FieldData field_;
  Stock stock_{};
  Stock consumed_{};
  bool unlimited_ = false;
  std::int32_t selected_ = COL::RED;
  FieldData flights_;  // the colour flying to each position, NONE where none is
  std::vector<PlacedSeed> seeds_;
  Quality quality_;
};

}  // namespace board
