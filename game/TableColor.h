// The display colour of a colour number, as the engine draws it.
#pragma once

#include <cstdint>

#include "board/Color.h"
#include "engine/render/Color.h"

namespace game {

inline engine::Color TableColor(std::int32_t colorNum) {
  const Rgba c = ColorDefines::DIC_ITEMNAMES.at(colorNum);
  return {c.r, c.g, c.b, c.a};
}

}  // namespace game
