/*
 * Maps an asset name to an existing file, checking the name's characters before it touches the
 * disk.
 */
#include "engine/sdl/AssetPath.h"

#include <string>

namespace engine::sdl {

bool IsSafeAssetName(std::string_view id) {
  if (id.empty() || id.front() == '/' || id.back() == '/') return false;
  size_t partStart = 0;
  // Runs one past the end so that the last part is closed like the others. In "a//b" the slash at
  // 2 meets partStart 2, an empty part.
  for (size_t i = 0; i <= id.size(); ++i) {
    if (i == id.size() || id[i] == '/') {
      if (i == partStart) return false;  // "a//b"
      partStart = i + 1;
      continue;
    }
    const char c = id[i];
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::filesystem::path> AssetFile(const std::filesystem::path& dir, std::string_view name,
                                               std::string_view extension) {
  if (dir.empty() || !IsSafeAssetName(name)) return std::nullopt;
  auto file = dir / (std::string(name) + std::string(extension));
  // With an error code, a failed lookup reads as no file instead of throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  return file;
}

}  // namespace engine::sdl
