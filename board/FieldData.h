// An 11 x 11 grid of colour numbers indexed [x, y]: x the column (left to right), y the row (top down).
#pragma once

#include <array>
#include <cstdint>

namespace board {

inline constexpr int MAX_WIDTH = 11;
inline constexpr int MAX_HEIGHT = 11;

class FieldData {
 public:
  // Every position 0, as a freshly made grid.
  FieldData() = default;

  std::int32_t& operator()(int x, int y) { return values_[x][y]; }
  std::int32_t operator()(int x, int y) const { return values_[x][y]; }

  friend bool operator==(const FieldData&, const FieldData&) = default;

 private:
  std::array<std::array<std::int32_t, MAX_HEIGHT>, MAX_WIDTH> values_{};
};

// NONE on every cell and -1 on every position without one: the field before a launch.
FieldData EmptyField();

}  // namespace board
