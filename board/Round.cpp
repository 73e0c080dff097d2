/*
 * Carries a seed from stock to field: Place marks it as flying, Land turns it into a lying seed,
 * and Launch stamps the lying ones, expands and scores. Take undoes only a landed seed. A cell
 * holds at most one seed, flying or lying, since Place refuses a cell with either.
 */
#include "board/Round.h"

#include <algorithm>

#include "board/Expansion.h"
#include "board/Hex.h"

namespace board {

Round::Round() : Round(EmptyField(), {}, false) {}

Round::Round(FieldData goal, Stock stock, bool unlimited)
    : goal_(goal), field_(EmptyField()), stock_(stock), unlimited_(unlimited) {}

Outcome Round::Tap(int x, int y) { return LyingAt(x, y) ? Take(x, y) : Place(x, y); }

Outcome Round::Place(int x, int y) {
  const std::int32_t c = selected_;
  if (!IsCell(x, y) || Flying(x, y) || LyingAt(x, y)) return {};
  // Cells coloured by a launch take no more seeds.
  if (!IsPrimary(c) || field_(x, y) != COL::NONE) return {};
  std::int32_t& left = stock_[StockIndex(c)];
  if (!unlimited_ && left < 1) return {Placement::OutOfStock, c};
  if (!unlimited_) --left;
  flights_(x, y) = c;
  return {Placement::Thrown, c};
}

Outcome Round::Take(int x, int y) {
  const auto it =
      std::find_if(seeds_.begin(), seeds_.end(), [x, y](const PlacedSeed& s) { return s.x == x && s.y == y; });
  if (it == seeds_.end()) return {};
  const std::int32_t c = it->color;
  if (!unlimited_ && IsPrimary(c)) ++stock_[StockIndex(c)];
  seeds_.erase(it);
  return {Placement::TakenBack, c};
}

const PlacedSeed* Round::Land(int x, int y) {
  if (!Flying(x, y)) return nullptr;
  seeds_.push_back({x, y, flights_(x, y)});
  flights_(x, y) = COL::NONE;
  // The pointer goes into seeds_ and holds only until the next Land, Take or Launch changes that
  // list.
  return &seeds_.back();
}

bool Round::Flying(int x, int y) const { return FlightColor(x, y) != COL::NONE; }

std::int32_t Round::FlightColor(int x, int y) const { return IsCell(x, y) ? flights_(x, y) : COL::NONE; }

const PlacedSeed* Round::LyingAt(int x, int y) const {
  for (const PlacedSeed& s : seeds_)
    if (s.x == x && s.y == y) return &s;
  return nullptr;
}

const Quality& Round::Launch() {
  for (const PlacedSeed& s : seeds_)
    if (IsPrimary(s.color)) ++consumed_[StockIndex(s.color)];
  // field_ is not reset first, so a second launch builds on the colours of the first.
  field_ = ExpandColor(StampSeeds(field_, seeds_));
  seeds_.clear();
  quality_ = CompareWithGoal(field_, goal_);
  return quality_;
}

}  // namespace board
