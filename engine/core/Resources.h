// Text resources addressed by path without extension: "Stages/s05" reads <assets>/Stages/s05.json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
 public:
  explicit Resources(std::filesystem::path root = {}) : root_(std::move(root)) {}
  const std::filesystem::path& root() const { return root_; }
  void SetRoot(std::filesystem::path root) { root_ = std::move(root); }

  // Tries .json, .txt and then the bare path. Paths leaving the asset folder are refused.
  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::filesystem::path> Locate(std::string_view path) const;

 private:
  std::filesystem::path root_;
};

}  // namespace engine
