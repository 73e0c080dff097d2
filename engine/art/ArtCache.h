// Finished drawings kept in a folder between runs: a large drawing is drawn once and read back at later starts.
// Only drawings with a cache version are kept; a file is used only when it holds exactly that drawing at that
// version and size and its pixels check out, so a damaged, truncated or foreign file is drawn anew and
// replaced, never shown. Files are written whole to a temporary name and then renamed into place.
// Safe to use from several threads at once.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/art/ArtLibrary.h"

namespace engine::art {

class ArtCache {
 public:
  // An empty folder keeps nothing.
  explicit ArtCache(std::filesystem::path folder = {});

  bool enabled() const { return !folder_.empty(); }
  const std::filesystem::path& folder() const { return folder_; }
  // The stored pixels of the drawing, when an intact file of it at its version is there.
  std::optional<Pixmap> Load(std::string_view id, const ArtSpec& drawing) const;
  // Keeps the pixels for later runs. False when the file cannot be written; the cache then stops trying.
  bool Store(std::string_view id, const ArtSpec& drawing, const Pixmap& pixels);
  // Whether a write has failed (a read-only or full folder).
  bool failed() const { return failed_; }

  std::filesystem::path FileFor(std::string_view id) const;

 private:
  std::filesystem::path folder_;
  std::atomic<bool> failed_ = false;
};

// A 64-bit hash of a drawing's size and pixels.
uint64_t PixelHash(const Pixmap& pixels);

}  // namespace engine::art
