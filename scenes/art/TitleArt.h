// The title scene's own drawings, by art id. The logos of the four languages are files under assets/art/title.
#pragma once

#include "engine/art/ArtLibrary.h"

namespace scenes::art {

inline constexpr const char* kTitleTown = "title/town";
inline constexpr const char* kMoon = "title/moon";
inline constexpr const char* kCat = "title/cat";

// Adds the drawings above once; later calls leave the library as it is.
void AddTitleArt(engine::art::ArtLibrary& art);

}  // namespace scenes::art
