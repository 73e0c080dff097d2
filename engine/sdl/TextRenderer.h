// Rasterises rich text into a texture: parses the tags, lays the runs out with the window's typefaces and draws
// each piece with SDL_ttf.
#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/sdl/Fonts.h"
#include "engine/ui/Widgets.h"

namespace engine::sdl {

// Everything a raster depends on; a label is rasterised again only when this changes.
struct TextRequest {
  std::string text;
  bool rich = true;
  std::string font;  // empty: the default typeface
  bool bold = false;
  float size = 36;               // reference-canvas pixels
  Color color = Color::White();  // of untagged text; alpha is applied when drawing
  float wrapWidth = 0;           // reference-canvas pixels; 0 never wraps
  float boxHeight = 0;           // reference-canvas pixels of the label's box; 0 when it has none
  TextAlign alignment = TextAlign::Center;
  float lineSpacing = 1;
  std::string composition;  // input-method text shown underlined after the text
  float scale = 1;          // drawable pixels per canvas pixel
  friend bool operator==(const TextRequest&, const TextRequest&) = default;
};

struct TextRaster {
  TextRaster() = default;
  ~TextRaster();
  TextRaster(const TextRaster&) = delete;
  TextRaster& operator=(const TextRaster&) = delete;

  SDL_Texture* texture = nullptr;  // null for empty text
  int width = 0, height = 0;       // drawable pixels
  Vec2 caret{};                    // where typing goes on: after the last character, from the top left
  float caretHeight = 0;
};

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  std::unique_ptr<TextRaster> Render(const TextRequest& request);

 private:
  SDL_Renderer* renderer_;
  Fonts& fonts_;
};

}  // namespace engine::sdl
