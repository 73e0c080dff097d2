// The game's three fonts: `jp_font`, `ch_font` and `ch_font2` are the Japanese, simplified and traditional
// Chinese faces of Noto Sans CJK, found in the font collections by family name. Each face is opened once, when
// first needed, and sized for each use: an opened face costs milliseconds and megabytes, a new size very little.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <SDL_ttf.h>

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
  explicit Fonts(FontFiles files = {});
  ~Fonts();
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  // The family each font id stands for ("jp_font" -> "Noto Sans CJK JP").
  static std::optional<std::string_view> Family(std::string_view id);
  // The font id a label draws with: an inline tag's font ("ch", "ch2", or an id) wins over the label's own.
  static std::string Resolve(std::string_view labelFont, std::string_view tagFont);

  // Index of the id's face in the regular or bold collection.
  std::optional<long> FaceIndex(std::string_view id, bool bold);
  // The font at a pixel size, or null when no face could be opened. The face is shared by every size: the
  // pointer stays valid, but its size is that of the latest call for the face.
  TTF_Font* Get(std::string_view id, bool bold, int pixelSize);
  // How many faces are open.
  size_t openFaces() const { return open_.size(); }
  // Draws with other collections from now on (the browser's fuller faces, once loaded); closes what is open.
  void Use(FontFiles files);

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
  static Collection Scan(const std::filesystem::path& file);
  const Collection& Faces(bool bold);
  std::optional<long> Lookup(const Collection& c, std::string_view id) const;

  Collection regular_, bold_;
  std::map<std::pair<std::string, bool>, Face> open_;  // (id, from the bold collection)
  std::map<std::string, bool, std::less<>> warned_;
};

}  // namespace engine::sdl
