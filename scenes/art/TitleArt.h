// The title scene's own drawings, by art id. The logos of the four languages are files under assets/art/title.
#pragma once

#include <array>

#include "engine/art/ArtLibrary.h"
#include "text/Language.h"

namespace scenes::art {

inline constexpr const char* kTitleTown = "title/town";
inline constexpr const char* kMoon = "title/moon";
inline constexpr const char* kCat = "title/cat";
// The logo of each language, by language index.
inline constexpr std::array<const char*, text::LANGUAGE_COUNT> kLogos = {"title/logo_ja", "title/logo_en",
                                                                         "title/logo_sc", "title/logo_tc"};

// Adds the drawings above once; later calls leave the library as it is.
void AddTitleArt(engine::art::ArtLibrary& art);

}  // namespace scenes::art
