// Files that stand in for named assets: assets/art/<id>.png, assets/audio/<cue>.ogg.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::sdl {

// Whether a name may address a file: '/'-separated parts of letters, digits, '_' and '-' (so never "..").
bool IsSafeAssetName(std::string_view name);

// dir/<name><extension> when the name is safe and that file exists.
std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& dir, std::string_view name,
                                               std::string_view extension);

}  // namespace engine::sdl
