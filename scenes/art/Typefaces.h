// The game's three typefaces: the Japanese, simplified and traditional Chinese faces of Noto Sans CJK (Debian's
// fonts-noto-cjk), under the font ids labels name and the names rich-text tags give them. Japanese first: it
// draws every label without a font of its own.
#pragma once

#include <string>
#include <vector>

#include "engine/render/WindowLook.h"
#include "text/Language.h"

namespace scenes::art {

inline std::vector<engine::Typeface> Typefaces() {
  return {{std::string(text::JP_FONT), "Noto Sans CJK JP", "jp"},
          {std::string(text::CH_FONT), "Noto Sans CJK SC", "ch"},
          {std::string(text::CH_FONT2), "Noto Sans CJK TC", "ch2"}};
}

}  // namespace scenes::art
