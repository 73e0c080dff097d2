// The language index (0 Japanese, 1 English, 2 simplified Chinese, 3 traditional Chinese) and the fonts that
// can draw each language. Every shown text is a four-way choice on the index; any other index shows nothing new.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace text {

inline constexpr int LANGUAGE_COUNT = 4;
inline constexpr int JAPANESE = 0;
inline constexpr int ENGLISH = 1;
inline constexpr int CHINESE_SIMPLIFIED = 2;
inline constexpr int CHINESE_TRADITIONAL = 3;

constexpr bool IsLanguage(int sub) { return sub >= 0 && sub < LANGUAGE_COUNT; }

// One text per language, by index.
using Four = std::array<std::string_view, LANGUAGE_COUNT>;

// The entry of a four-way table, or nothing for an index outside 0..3.
constexpr std::optional<std::string_view> Pick(const Four& texts, int sub) {
  if (!IsLanguage(sub)) return std::nullopt;
  return texts[static_cast<size_t>(sub)];
}

// The three font faces: one for Japanese and English, one per Chinese script.
enum class FontFace { Jp, Ch, Ch2 };
// The face of plain labels in the language; nothing for an index outside 0..3 (the label keeps its font).
std::optional<FontFace> FaceOf(int sub);

// Font ids of plain labels.
inline constexpr std::string_view JP_FONT = "jp_font";
inline constexpr std::string_view CH_FONT = "ch_font";
inline constexpr std::string_view CH_FONT2 = "ch_font2";

// The font of plain labels: jp_font for Japanese and English, ch_font and ch_font2 for the Chinese pair;
// nothing for any other index (the label keeps its font).
std::optional<std::string_view> PlainFont(int sub);

// The tag a rich-text label puts before Chinese text so that it is drawn with the Chinese font asset;
// empty for Japanese, English and any other index.
std::string_view InlineFontTag(int sub);

}  // namespace text
