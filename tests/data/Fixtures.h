// Grids shared by the format tests.
#pragma once

#include "board/Color.h"
#include "board/FieldData.h"
#include "board/Hex.h"

// A goal that uses every colour number, each on several cells.
inline board::FieldData EveryColourGrid() {
  board::FieldData grid = board::EmptyField();
  int i = 0;
  for (int x = 0; x < 11; ++x)
    for (int y = 0; y < 11; ++y)
      if (board::IsCell(x, y)) grid(x, y) = i++ % COL::COUNT;
  return grid;
}

// The flattened empty field: columns x = 0..5 are whole, the later ones shorter by two per step.
inline constexpr const char* EMPTY_FLAT =
    "0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,"
    "0,0,0,0,0,0,0,0,0,0,0,"
    "-1,0,0,0,0,0,0,0,0,0,-1,"
    "-1,-1,0,0,0,0,0,0,0,-1,-1,"
    "-1,-1,-1,0,0,0,0,0,-1,-1,-1,"
    "-1,-1,-1,-1,0,0,0,-1,-1,-1,-1,"
    "-1,-1,-1,-1,-1,0,-1,-1,-1,-1,-1";
