/*
 * Turns a text request into one texture: the text is parsed into styled runs, laid out in pixels,
 * shrunk while it does not fit, then composited piece by piece onto a surface that is uploaded.
 * Layout sees fonts only as small numbers, which the measuring class maps back to a font, weight
 * and pixel size. Metrics, widths and coloured pieces are kept between calls under those same
 * keys, so a new raster reuses what earlier ones measured or drew.
 */
#include "engine/sdl/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl/TextLayout.h"
#include "engine/ui/RichText.h"

namespace engine::sdl {

namespace {

// Layout's view of the fonts a raster uses, numbered in the order they are first asked for. Metrics and widths
// come from those kept when there are.
class TtfMeasure : public TextMeasure {
 public:
  TtfMeasure(Fonts& fonts, Recent<FontPiece, FontMetrics>& metrics, Recent<FontPiece, float>& widths)
      : fonts_(fonts), metrics_(metrics), widths_(widths) {}

  // Numbers are indexes into a list that only grows, so those handed out for an earlier, larger
  // layout stay valid while the fit loop adds smaller sizes. The text of these keys stays empty,
  // which makes them usable as keys for metrics.
  int Add(const std::string& id, bool bold, int size) {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i].font == id && keys_[i].bold == bold && keys_[i].size == size) return static_cast<int>(i);
    keys_.push_back({id, bold, size, {}});
    return static_cast<int>(keys_.size() - 1);
  }
  const FontPiece& key(int i) const { return keys_[static_cast<size_t>(i)]; }
  // Sized for this font each time: the fonts share one face across sizes.
  TTF_Font* font(int i) const {
    const FontPiece& k = key(i);
    return fonts_.Get(k.font, k.bold, k.size);
  }

  FontMetrics Metrics(int i) override {
    if (const FontMetrics* kept = metrics_.Find(key(i))) return *kept;
    TTF_Font* f = font(i);
    // Zeros for a font that cannot be had are not kept, so the next call asks for it again.
    if (!f) return {};
    // SDL_ttf gives the descent as a negative number, while layout wants a distance: -7 becomes 7.
    return metrics_.Keep(key(i), {static_cast<float>(TTF_FontAscent(f)), static_cast<float>(-TTF_FontDescent(f)),
                                  static_cast<float>(TTF_FontLineSkip(f))});
  }
  float Width(int i, std::string_view utf8) override {
    if (utf8.empty()) return 0;
    FontPiece piece = key(i);
    piece.text = utf8;
    if (const float* kept = widths_.Find(piece)) return *kept;
    TTF_Font* f = font(i);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, piece.text.c_str(), &w, &h) != 0) return 0;
    return widths_.Keep(piece, static_cast<float>(w));
  }

 private:
  Fonts& fonts_;
  Recent<FontPiece, FontMetrics>& metrics_;
  Recent<FontPiece, float>& widths_;
  std::vector<FontPiece> keys_;
};

int PixelSize(float canvasSize, float scale) { return std::max(1, static_cast<int>(std::lround(canvasSize * scale))); }

// Straight-alpha source-over of one ARGB8888 surface onto another.
void Composite(SDL_Surface* src, SDL_Surface* dst, int ox, int oy) {
  for (int y = 0; y < src->h; ++y) {
    const int dy = oy + y;
    if (dy < 0 || dy >= dst->h) continue;
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) + y * src->pitch);
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int x = 0; x < src->w; ++x) {
      const int dx = ox + x;
      if (dx < 0 || dx >= dst->w) continue;
      const uint32_t sp = s[x], dp = d[dx];
      const uint32_t sa = sp >> 24;
      // Skipping clear pixels also keeps the division below from meeting a result alpha of zero.
      if (sa == 0) continue;
      const uint32_t da = dp >> 24;
      // White at alpha 128 over opaque black: the alpha is 128 + 255 * 127 / 255 = 255 and each
      // channel 255 * 128 / 255 = 128. Over an empty pixel the source colour comes through
      // unchanged.
      const uint32_t oa = sa + da * (255 - sa) / 255;
      auto mix = [&](int shift) {
        const uint32_t sc = (sp >> shift) & 0xff, dc = (dp >> shift) & 0xff;
        return ((sc * sa + dc * da * (255 - sa) / 255) / oa) << shift;
      };
      d[dx] = (oa << 24) | mix(16) | mix(8) | mix(0);
    }
  }
}

SDL_Color ToSdl(Color c) {
  auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

}  // namespace

TextRaster::~TextRaster() {
  if (texture) SDL_DestroyTexture(texture);
}

// The keys name a font by id, weight and size, so after a change of fonts they would still find
// entries made with the old ones.
void TextRenderer::Forget() {
  metrics_.Clear();
  widths_.Clear();
  pictures_.Clear();
}

// The surface returned belongs to the kept pictures, so the caller must not free it. Colour is
// part of the key because the glyphs are rendered in it.
SDL_Surface* TextRenderer::Picture(const FontPiece& piece, SDL_Color color) {
  const auto key = std::make_pair(piece, static_cast<uint32_t>(color.r) << 24 | color.g << 16 | color.b << 8 | color.a);
  if (Surface* kept = pictures_.Find(key)) return kept->get();
  TTF_Font* font = fonts_.Get(piece.font, piece.bold, piece.size);
  if (!font) return nullptr;
  fonts_.NoteMissing(font, piece.text);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, piece.text.c_str(), color);
  if (!glyphs) return nullptr;
  ++piecesDrawn_;
  SDL_Surface* argb = glyphs->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? glyphs
                          : SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
  // This also frees the glyphs when the conversion failed and gave null.
  if (argb != glyphs) SDL_FreeSurface(glyphs);
  if (!argb) return nullptr;
  return pictures_.Keep(key, Surface(argb)).get();
}

std::unique_ptr<TextRaster> TextRenderer::Render(const TextRequest& req) {
  auto raster = std::make_unique<TextRaster>();
  TtfMeasure measure(fonts_, metrics_, widths_);
  // The request's own alpha never reaches the pixels; a colour set on a run is used as it is.
  const Color base = req.color.WithAlpha(1);
  const std::vector<RichText::Line> lines =
      req.rich ? RichText::Parse(req.text, req.size) : RichText::Parse(RichText::Literal(req.text), req.size);
  const float wrap = req.wrapWidth * req.scale;

  // Laid out at `fit` times the asked sizes.
  auto layOut = [&](float fit) {
    const int baseFont = measure.Add(req.font, req.bold, PixelSize(req.size * fit, req.scale));
    std::vector<std::vector<LayoutRun>> source;
    for (const auto& line : lines) {
      auto& runs = source.emplace_back();
      for (const auto& run : line) {
        const std::string id = fonts_.Resolve(req.font, run.style.font);
        runs.push_back({run.text, measure.Add(id, req.bold, PixelSize(run.style.size * fit, req.scale)),
                        run.style.color.value_or(base), false});
      }
    }
    // Unfinished input joins the last line in the font of its last run, so it can wrap and shrink
    // with the rest. It needs the parse to give at least one line.
    if (!req.composition.empty()) {
      const int font = source.back().empty() ? baseFont : source.back().back().font;
      source.back().push_back({req.composition, font, base, true});
    }
    return LayOut(source, baseFont, wrap, req.lineSpacing, measure);
  };
  // Best fit: a word wider than the box shrinks the whole label until it fits, and so does text that wrapping
  // pushed out of the bottom of its box, a step at a time (a few rounds: sizes round to whole pixels and smaller
  // text may wrap anew).
  const float height = req.boxHeight * req.scale;
  float fit = 1;
  TextBlock block = layOut(fit);
  for (int round = 0; round < 6; ++round) {
    float shrink = FitScale(block, wrap);
    // Only lines added by wrapping count: text too tall through its own line breaks keeps its
    // size.
    if (shrink >= 1 && height > 0 && block.lines.size() > lines.size() && block.height > height) shrink = 0.9f;
    if (shrink >= 1) break;
    // The extra 2% makes up for sizes rounding to whole pixels. A scale of 0.8 gives a fit of
    // 0.784, a height step 0.882. After six rounds the block is used even if it is still too big.
    fit *= shrink * 0.98f;
    block = layOut(fit);
  }
  int maxW = 8192, maxH = 8192;
  if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0) {
    maxW = info.max_texture_width;
    maxH = info.max_texture_height;
  }
  // The two extra pixels leave a margin of one on either side, which lineX allows for. Whatever
  // passes the texture limit is cut off in Composite.
  raster->width = std::min(maxW, static_cast<int>(std::ceil(block.width)) + 2);
  raster->height = std::min(maxH, static_cast<int>(std::ceil(block.height)));

  // Lines align inside the block; the block aligns inside the label's rectangle when it is drawn.
  const int column = static_cast<int>(req.alignment) % 3;  // 0 left, 1 centre, 2 right
  // In a raster 102 wide, a line of 60 starts at 1, 21 or 41 for left, centre or right.
  auto lineX = [&](const LayoutLine& line) { return (raster->width - 2 - line.width) * column / 2.0f + 1; };
  const LayoutLine& last = block.lines.back();
  // Set before the early return, so an empty text still has a caret place though it gets no
  // texture.
  raster->caret = {lineX(last) + last.width, last.top};
  raster->caretHeight = last.height;
  if (block.width <= 0 || raster->height <= 0) return raster;

  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, raster->width, raster->height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!canvas) return raster;
  for (const auto& line : block.lines) {
    const float x0 = lineX(line);
    for (const auto& piece : line.pieces) {
      FontPiece drawn = measure.key(piece.font);
      drawn.text = piece.text;
      const int x = static_cast<int>(std::lround(x0 + piece.x));
      // A piece's picture begins at the font's ascent above the baseline, so pieces of different
      // sizes share one baseline.
      const int y = static_cast<int>(std::lround(line.baseline)) - static_cast<int>(measure.Metrics(piece.font).ascent);
      if (SDL_Surface* argb = Picture(drawn, ToSdl(piece.color))) Composite(argb, canvas, x, y);
      if (piece.underline) {
        TTF_Font* font = measure.font(piece.font);
        if (!font) continue;
        // A font 36 pixels high gets a bar 2 thick, starting 4 below the baseline; small fonts
        // still get 1.
        const int thickness = std::max(1, TTF_FontHeight(font) / 18);
        SDL_Rect bar{x, static_cast<int>(line.baseline) + thickness * 2, static_cast<int>(piece.width), thickness};
        SDL_FillRect(canvas, &bar,
                     SDL_MapRGBA(canvas->format, ToSdl(piece.color).r, ToSdl(piece.color).g, ToSdl(piece.color).b,
                                 ToSdl(piece.color).a));
      }
    }
  }
  // The texture takes a copy of the pixels, so the canvas can be freed whether or not this
  // succeeds.
  raster->texture = SDL_CreateTextureFromSurface(renderer_, canvas);
  if (raster->texture) SDL_SetTextureBlendMode(raster->texture, SDL_BLENDMODE_BLEND);
  SDL_FreeSurface(canvas);
  return raster;
}

}  // namespace engine::sdl
