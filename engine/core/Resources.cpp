/*
 * Turns a resource path into a file under root_ and reads it whole, giving nullopt when either
 * step fails.
 */
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {

std::optional<std::filesystem::path> Resources::Locate(std::string_view path) const {
  std::filesystem::path rel(path);
  // Joining an absolute path would discard root_ altogether.
  if (rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  for (const char* ext : {".json", ".txt", ""}) {
    std::filesystem::path candidate = root_ / (std::string(path) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
  }
  return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
  auto file = Locate(path);
  if (!file) return std::nullopt;
  std::ifstream in(*file, std::ios::binary);
  if (!in) return std::nullopt;
  // An empty file yields an empty string, not nullopt.
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace engine
