// An 11 x 11 grid of handles, indexed [x][y], empty where the position holds no cell.
#pragma once

#include <array>

#include "board/FieldData.h"
#include "engine/core/Ref.h"

template <class T>
using CellGrid = std::array<std::array<engine::Ref<T>, board::MAX_HEIGHT>, board::MAX_WIDTH>;
