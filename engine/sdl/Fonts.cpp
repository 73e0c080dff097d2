/*
 * Turns font ids into opened SDL_ttf faces by matching the typefaces' family names against the
 * names read from two collections, regular and bold. A request passes from Known, which settles on
 * a usable id, through Faces and Lookup to a face index, and Get then opens that face or resizes
 * the one already held in open_. Use throws the opened faces away and starts again with other
 * files.
 */
#include "engine/sdl/Fonts.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/FontNames.h"
#include "textrules/Utf8.h"

namespace engine::sdl {

std::optional<std::string_view> Fonts::Family(std::string_view id) const {
  for (const Typeface& face : typefaces_)
    if (face.id == id) return face.family;
  return std::nullopt;
}

// Tags are tried across all the typefaces before ids, so a tag wins over another typeface's id of
// the same spelling. A tag font that matches neither leaves the label's own font in force.
std::string Fonts::Resolve(std::string_view labelFont, std::string_view tagFont) const {
  if (!tagFont.empty()) {
    for (const Typeface& face : typefaces_)
      if (!face.tag.empty() && face.tag == tagFont) return face.id;
    if (Family(tagFont)) return std::string(tagFont);
  }
  return std::string(labelFont);
}

// Without typefaces the collection's first face stands for every id (the empty one).
Fonts::Collection Fonts::Scan(const std::filesystem::path& file) const {
  // Marked as scanned even when reading fails below, so an unreadable bold file is read and logged
  // once, not at every request for bold text.
  Collection c{file, {}, true};
  const std::vector<std::string> families = FaceFamilies(file);
  if (families.empty()) {
    Log::Error("Fonts: cannot read the faces of " + file.string());
    return c;
  }
  if (typefaces_.empty()) c.faces.emplace("", 0);
  // The first face of a family wins, and typefaces that share a family all get its index.
  for (size_t i = 0; i < families.size(); ++i)
    for (const Typeface& face : typefaces_)
      if (face.family == families[i] && !c.faces.count(face.id)) c.faces.emplace(face.id, static_cast<long>(i));
  for (const Typeface& face : typefaces_)
    if (!c.faces.count(face.id)) Log::Error("Fonts: no face \"" + face.family + "\" in " + file.string());
  return c;
}

// Scan reads typefaces_, which must therefore stay declared ahead of regular_: members are
// initialized in order of declaration.
Fonts::Fonts(FontFiles files, std::vector<Typeface> typefaces)
    : typefaces_(std::move(typefaces)), regular_(Scan(files.regular)), bold_{files.bold, {}, false} {}

// The bold collection is looked up the first time bold text is asked for.
const Fonts::Collection& Fonts::Faces(bool bold) {
  if (bold && !bold_.scanned) bold_ = Scan(bold_.file);
  return bold ? bold_ : regular_;
}

Fonts::~Fonts() {
  for (auto& [key, face] : open_) TTF_CloseFont(face.font);
}

std::optional<long> Fonts::Lookup(const Collection& c, std::string_view id) const {
  if (auto it = c.faces.find(id); it != c.faces.end()) return it->second;
  return std::nullopt;
}

std::optional<long> Fonts::FaceIndex(std::string_view id, bool bold) { return Lookup(Faces(bold), id); }

// The result views either the caller's string or a typeface's id, so it owns nothing. Without
// typefaces it is the empty id, under which Scan files face 0.
std::string_view Fonts::Known(std::string_view id) {
  if (typefaces_.empty()) return {};
  if (Family(id)) return id;
  const std::string& fallback = typefaces_.front().id;
  if (!id.empty() && !warned_[std::string(id)]) {
    warned_[std::string(id)] = true;
    Log::Warning("Fonts: unknown font " + std::string(id) + ", drawing with " + fallback);
  }
  return fallback;
}

TTF_Font* Fonts::Get(std::string_view id, bool bold, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, 2048);
  id = Known(id);
  const Collection* c = &Faces(bold);
  auto index = Lookup(*c, id);
  if (!index && bold) {  // no bold face: the regular one
    c = &regular_;
    index = Lookup(*c, id);
  }
  // The map is ordered by id, so this takes the alphabetically first id that was found, not the
  // first typeface.
  if (!index && !c->faces.empty()) index = c->faces.begin()->second;
  if (!index) return nullptr;
  // The key holds the collection really used: bold text that fell back to the regular file shares
  // the regular face instead of opening it twice.
  const auto key = std::make_pair(std::string(id), c == &bold_);
  auto it = open_.find(key);
  if (it == open_.end()) {
    TTF_Font* font = TTF_OpenFontIndex(c->file.c_str(), pixelSize, *index);
    if (!font) {
      Log::Error("Fonts: cannot open " + c->file.string() + ": " + TTF_GetError());
      return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return open_.emplace(key, Face{font, pixelSize}).first->second.font;
  }
  Face& face = it->second;
  // The size is recorded only after a successful change, so a failed one is tried again at the
  // next call.
  if (face.size != pixelSize) {
    if (TTF_SetFontSize(face.font, pixelSize) != 0) {
      Log::Error(std::string("Fonts: cannot size a face: ") + TTF_GetError());
      return nullptr;
    }
    face.size = pixelSize;
  }
  return face.font;
}

void Fonts::NoteMissing(TTF_Font* font, std::string_view utf8) {
  if (!onMissing_ || missingNoted_) return;
  for (char32_t ch : textrules::DecodeUtf8(utf8)) {
    if (ch < 0x20 || TTF_GlyphIsProvided32(font, ch)) continue;
    // Set before the callback runs, because a callback that calls Use clears the flag again, and
    // setting it afterwards would undo that.
    missingNoted_ = true;
    onMissing_();
    return;
  }
}

void Fonts::Use(FontFiles files) {
  // Every pointer that Get handed out dangles from here on.
  for (auto& [key, face] : open_) TTF_CloseFont(face.font);
  open_.clear();
  missingNoted_ = false;
  regular_ = Scan(files.regular);
  bold_ = {files.bold, {}, false};
}

}  // namespace engine::sdl
