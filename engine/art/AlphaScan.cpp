#include "engine/art/AlphaScan.h"

#include <algorithm>
#include <cstring>

namespace engine::art {

namespace {
constexpr int kTile = 16;
constexpr int kSparseMinPixels = 256 * 256;
}  // namespace

AlphaScan ScanAlpha(const Pixmap& pixels) {
  const auto* px = reinterpret_cast<const uint8_t*>(pixels.pixels().data());
  const int width = pixels.width(), height = pixels.height();
  const size_t pitch = static_cast<size_t>(width) * 4;
  // The alpha byte of every pixel of a tile, folded together in whole pixels: anything at all, and nothing below
  // opaque. The mask is the alpha byte's place in a pixel read as a word, whatever the byte order.
  const uint8_t alphaByte[4] = {0, 0, 0, 0xff};
  uint32_t alpha;
  std::memcpy(&alpha, alphaByte, 4);
  uint32_t all = ~0u;
  AlphaScan scan;
  int count = 0;
  for (int ty = 0; ty < height; ty += kTile)
    for (int tx = 0; tx < width; tx += kTile) {
      const int w = std::min(kTile, width - tx), h = std::min(kTile, height - ty);
      uint32_t any = 0;
      for (int y = ty; y < ty + h; ++y) {
        const uint8_t* row = px + static_cast<size_t>(y) * pitch + static_cast<size_t>(tx) * 4;
        for (int x = 0; x < w; ++x) {
          uint32_t p;
          std::memcpy(&p, row + x * 4, 4);
          any |= p;
          all &= p;
        }
      }
      ++count;
      if (any & alpha) scan.tiles.push_back({tx, ty, w, h});
    }
  scan.opaque = (all & alpha) == alpha;
  if (width * height < kSparseMinPixels || scan.tiles.size() * 2 >= static_cast<size_t>(count)) scan.tiles.clear();
  return scan;
}

}  // namespace engine::art
