// Names the platform services report: the system language as the game knows it, and the operating system.
#pragma once

#include <string>
#include <string_view>

namespace engine::sdl {

// From a locale's ISO 639 language (possibly with a script, "zh-Hant") and ISO 3166 country: "Japanese",
// "English", "ChineseSimplified", "ChineseTraditional", "Chinese" (no region or script), ..., or "Unknown".
std::string LanguageName(std::string_view language, std::string_view country);

// From SDL's platform name: "Linux", "Windows", "macOS", "iOS", "Android", ... (others pass through).
std::string PlatformName(std::string_view sdlPlatform);

}  // namespace engine::sdl
