// The typefaces the application names (`Typeface`: font id, family, rich-text tag), found in the font
// collections by family name. Each face is opened once, when first needed, and sized for each use: an opened
// face costs milliseconds and megabytes, a new size very little.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <SDL_ttf.h>

#include "engine/render/WindowLook.h"

namespace engine::sdl {

// Debian's fonts-noto-cjk collections.
struct FontFiles {
  std::filesystem::path regular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  std::filesystem::path bold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
};

class Fonts {
 public:
  // Needs TTF_Init. Reads the faces' names once (the bold ones when first needed); a missing face is logged and
  // falls back to the first one found.
  explicit Fonts(FontFiles files = {}, std::vector<Typeface> typefaces = {});
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The family a font id stands for; nothing for an id outside the typefaces.
  std::optional<std::string_view> Family(std::string_view id) const;
  // The font id a label draws with: an inline tag's font (a typeface's tag or id) wins over the label's own.
  std::string Resolve(std::string_view labelFont, std::string_view tagFont) const;

  // Index of the id's face in the regular or bold collection.
  std::optional<long> FaceIndex(std::string_view id, bool bold);
  // The font at a pixel size, or null when no face could be opened. The face is shared by every size: the
  // pointer stays valid, but its size is that of the latest call for the face.
  TTF_Font* Get(std::string_view id, bool bold, int pixelSize);
  // How many faces are open.
  size_t openFaces() const { return open_.size(); }
  // Draws with other collections from now on (the browser's fuller faces, once loaded); closes what is open.
  void Use(FontFiles files);
  // Runs, once until the next Use, when text is drawn with a character that its font lacks (the browser fetches
  // its fuller faces then).
  void OnMissingCharacter(std::function<void()> missing) { onMissing_ = std::move(missing); }
  // Checks the text about to be drawn with `font` for characters it lacks.
  void NoteMissing(TTF_Font* font, std::string_view utf8);

 private:
  struct Collection {
    std::filesystem::path file;
    std::map<std::string, long, std::less<>> faces;  // id -> index
    bool scanned = false;
  };
  struct Face {
    TTF_Font* font;
    int size;
  };
  Collection Scan(const std::filesystem::path& file) const;
  const Collection& Faces(bool bold);
  std::optional<long> Lookup(const Collection& c, std::string_view id) const;
  // The id itself when it names a typeface, else the default one (logged once per id).
  std::string_view Known(std::string_view id);

  std::vector<Typeface> typefaces_;
  Collection regular_, bold_;
  std::map<std::pair<std::string, bool>, Face> open_;  // (id, from the bold collection)
  std::map<std::string, bool, std::less<>> warned_;
  std::function<void()> onMissing_;
  bool missingNoted_ = false;
};

}  // namespace engine::sdl
