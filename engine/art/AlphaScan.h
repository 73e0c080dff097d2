// What a picture's alpha tells whoever draws it: whether it lets nothing through, and, of a large picture that is
// mostly empty (a star field), the tiles that hold anything, so that only those are drawn.
#pragma once

#include <vector>

#include "engine/art/Pixmap.h"

namespace engine::art {

struct AlphaScan {
  struct Tile {
    int x, y, width, height;
  };
  bool opaque = false;      // no pixel below full alpha
  std::vector<Tile> tiles;  // empty: the picture is drawn whole
};

// Safe on any thread.
AlphaScan ScanAlpha(const Pixmap& pixels);

}  // namespace engine::art
