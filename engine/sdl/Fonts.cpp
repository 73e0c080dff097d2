#include "engine/sdl/Fonts.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace engine::sdl {

namespace {

constexpr std::pair<std::string_view, std::string_view> kFamilies[] = {
    {"jp_font", "Noto Sans CJK JP"}, {"ch_font", "Noto Sans CJK SC"}, {"ch_font2", "Noto Sans CJK TC"}};
// Inline font names of rich-text tags.
constexpr std::pair<std::string_view, std::string_view> kTagNames[] = {
    {"jp", "jp_font"}, {"ch", "ch_font"}, {"ch2", "ch_font2"}};
constexpr size_t kMaxOpen = 48;

}  // namespace

std::optional<std::string_view> Fonts::Family(std::string_view id) {
  for (const auto& [font, family] : kFamilies)
    if (font == id) return family;
  return std::nullopt;
}

std::string Fonts::Resolve(std::string_view labelFont, std::string_view tagFont) {
  if (!tagFont.empty()) {
    for (const auto& [tag, id] : kTagNames)
      if (tag == tagFont) return std::string(id);
    if (Family(tagFont)) return std::string(tagFont);
  }
  return std::string(labelFont);
}

Fonts::Collection Fonts::Scan(const std::filesystem::path& file) {
  Collection c{file, {}, true};
  TTF_Font* first = TTF_OpenFontIndex(file.c_str(), 12, 0);
  if (!first) {
    Log::Error("Fonts: cannot open " + file.string() + ": " + TTF_GetError());
    return c;
  }
  const long count = TTF_FontFaces(first);
  TTF_CloseFont(first);
  // Until every family the game needs is found; the collection holds several more.
  for (long i = 0; i < count && c.faces.size() < std::size(kFamilies); ++i) {
    TTF_Font* face = TTF_OpenFontIndex(file.c_str(), 12, i);
    if (!face) continue;
    const char* family = TTF_FontFaceFamilyName(face);
    for (const auto& [id, wanted] : kFamilies)
      if (family && wanted == family && !c.faces.count(id)) c.faces.emplace(id, i);
    TTF_CloseFont(face);
  }
  for (const auto& [id, family] : kFamilies)
    if (!c.faces.count(id)) Log::Error("Fonts: no face \"" + std::string(family) + "\" in " + file.string());
  return c;
}

Fonts::Fonts(FontFiles files) : regular_(Scan(files.regular)), bold_{files.bold, {}, false} {}

// The bold collection is looked up the first time bold text is asked for.
const Fonts::Collection& Fonts::Faces(bool bold) {
  if (bold && !bold_.scanned) bold_ = Scan(bold_.file);
  return bold ? bold_ : regular_;
}

Fonts::~Fonts() {
  for (auto& [key, font] : open_) TTF_CloseFont(font);
}

std::optional<long> Fonts::Lookup(const Collection& c, std::string_view id) const {
  if (auto it = c.faces.find(id); it != c.faces.end()) return it->second;
  return std::nullopt;
}

std::optional<long> Fonts::FaceIndex(std::string_view id, bool bold) { return Lookup(Faces(bold), id); }

TTF_Font* Fonts::Get(std::string_view id, bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 2048);
  if (!Family(id)) {
    if (!warned_[std::string(id)]) {
      warned_[std::string(id)] = true;
      Log::Warning("Fonts: unknown font " + std::string(id) + ", drawing with jp_font");
    }
    id = "jp_font";
  }
  const Collection* c = &Faces(bold);
  auto index = Lookup(*c, id);
  if (!index && bold) {  // no bold face: the regular one
    c = &regular_;
    index = Lookup(*c, id);
  }
  if (!index && !c->faces.empty()) index = c->faces.begin()->second;
  if (!index) return nullptr;
  const auto key = std::make_tuple(std::string(id), c == &bold_, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* font = TTF_OpenFontIndex(c->file.c_str(), pixelSize, *index);
  if (!font) {
    Log::Error("Fonts: cannot open " + c->file.string() + ": " + TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_.emplace(key, font);
  return font;
}

void Fonts::Trim() {
  if (open_.size() <= kMaxOpen) return;
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  open_.clear();
}

}  // namespace engine::sdl
