// Lays the shown children of its object out in rows, left to right and top to bottom, centred on the object.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace scenes {

class GridLayout : public engine::Component {
 public:
  int columns = 1;
  int rows = 1;
  engine::Vec2 cell{100, 100};  // distance between neighbouring centres

  void Update() override {
    const float left = -cell.x * static_cast<float>(columns - 1) / 2;
    const float top = cell.y * static_cast<float>(rows - 1) / 2;
    int i = 0;
    for (const auto& child : object().children()) {
      if (!child->activeSelf()) continue;
      const int column = i % std::max(1, columns), row = i / std::max(1, columns);
      child->transform().localPosition = {left + cell.x * static_cast<float>(column),
                                          top - cell.y * static_cast<float>(row), 0};
      ++i;
    }
  }
};

}  // namespace scenes
