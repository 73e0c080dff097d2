// Rasterises rich text into a texture: parses the tags, lays the runs out with the window's typefaces and draws
// each piece with SDL_ttf. The widths and pictures of recent pieces are kept, so a label that changes every frame
// (a score counting up) measures and draws only the pieces that changed, and the face its sizes share is not
// resized back and forth (which makes SDL_ttf draw every glyph anew).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/Color.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Recent.h"
#include "engine/sdl/TextLayout.h"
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

// A piece of text in one font at one pixel size.
struct FontPiece {
  std::string font;
  bool bold = false;
  int size = 0;
  std::string text;
  friend bool operator<(const FontPiece& a, const FontPiece& b) {
    return std::tie(a.font, a.bold, a.size, a.text) < std::tie(b.font, b.bold, b.size, b.text);
  }
};

class TextRenderer {
 public:
  TextRenderer(SDL_Renderer* renderer, Fonts& fonts) : renderer_(renderer), fonts_(fonts) {}
  std::unique_ptr<TextRaster> Render(const TextRequest& request);
  // Forgets the pieces kept (the fonts changed).
  void Forget();
  // How many pieces SDL_ttf has drawn so far.
  size_t piecesDrawn() const { return piecesDrawn_; }

 private:
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

  // The piece drawn in a colour (ARGB8888, straight alpha), kept here; null when SDL_ttf cannot draw it.
  SDL_Surface* Picture(const FontPiece& piece, SDL_Color color);

  SDL_Renderer* renderer_;
  Fonts& fonts_;
  Recent<FontPiece, FontMetrics> metrics_{64};  // by font and size, without text
  Recent<FontPiece, float> widths_{256};
  // Pictures by piece and colour, a few megabytes of them.
  Recent<std::pair<FontPiece, uint32_t>, Surface> pictures_{
      4u << 20, [](const Surface& s) { return static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h); }};
  size_t piecesDrawn_ = 0;
};

}  // namespace engine::sdl
