/*
 * Keeps drawn pixels on disk, one file per drawing: a header, the id's bytes, then the raw pixels.
 * Store fills the header from the drawing and a hash of the pixels; Load reads the three parts
 * back in the same order and gives nothing at the first mismatch, so the two must change together.
 * Both leave at once when the folder is empty or the drawing has no cache version. A failed Store
 * sets failed_, which stops later stores but not loads.
 */
#include "engine/art/ArtCache.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <thread>

#include <unistd.h>

namespace engine::art {

namespace {

constexpr char kMagic[8] = {'S', 'W', 'A', 'R', 'T', '\r', '\n', '\x1a'};
// Raise this when the header or the order of the parts changes: Load refuses any other number.
constexpr uint32_t kFormat = 1;

struct Header {
  char magic[8];
  uint32_t format;
  uint32_t version;
  uint32_t width, height;
  uint32_t idLength;
  uint32_t reserved;
  uint64_t hash;
};
// The header goes to disk as raw bytes, so it must hold no padding: 8 + 6 * 4 + 8 = 40.
static_assert(sizeof(Header) == 40);

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::filesystem::path& path, const char* mode) { return {std::fopen(path.c_str(), mode), std::fclose}; }

size_t PixelBytes(const ArtSpec& drawing) {
  return static_cast<size_t>(drawing.width) * static_cast<size_t>(drawing.height) * sizeof(Rgba8);
}

bool Cacheable(const ArtSpec& drawing) { return drawing.cacheVersion != 0 && drawing.width > 0 && drawing.height > 0; }

}  // namespace

// The size goes into the starting value, so 2x8 and 4x4 pictures with the same bytes still hash
// apart.
uint64_t PixelHash(const Pixmap& pixels) {
  uint64_t h =
      0x9e3779b97f4a7c15ull ^ (static_cast<uint64_t>(pixels.width()) << 32 | static_cast<uint32_t>(pixels.height()));
  auto mix = [&h](uint64_t word) {
    h = (h ^ word) * 0xff51afd7ed558ccdull;
    h ^= h >> 29;
  };
  const auto* bytes = reinterpret_cast<const uint8_t*>(pixels.pixels().data());
  const size_t size = pixels.pixels().size() * sizeof(Rgba8);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    mix(word);
  }
  // An odd number of pixels leaves 4 bytes over, padded here with zeros: 3 pixels are 12 bytes,
  // one word and a tail of 4.
  uint64_t tail = 0;
  std::memcpy(&tail, bytes + i, size - i);
  mix(tail ^ size);
  return h;
}

ArtCache::ArtCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path ArtCache::FileFor(std::string_view id) const {
  std::string name;
  // Different ids can share a file name: "fx/glow" and "fx_glow" both give fx_glow.art. That is
  // why the file also holds the id itself, which Load compares.
  for (char c : id) name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-') ? c : '_';
  return folder_ / (name + ".art");
}

std::optional<Pixmap> ArtCache::Load(std::string_view id, const ArtSpec& drawing) const {
  if (!enabled() || !Cacheable(drawing)) return std::nullopt;
  const File file = Open(FileFor(id), "rb");
  if (!file) return std::nullopt;
  Header header{};
  if (std::fread(&header, sizeof header, 1, file.get()) != 1) return std::nullopt;
  if (std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.format != kFormat ||
      header.version != drawing.cacheVersion || header.width != static_cast<uint32_t>(drawing.width) ||
      header.height != static_cast<uint32_t>(drawing.height) || header.idLength != id.size())
    return std::nullopt;
  std::string storedId(id.size(), '\0');
  if (std::fread(storedId.data(), 1, storedId.size(), file.get()) != storedId.size() || storedId != id)
    return std::nullopt;
  Pixmap pixels(drawing.width, drawing.height);
  if (std::fread(pixels.data(), 1, PixelBytes(drawing), file.get()) != PixelBytes(drawing)) return std::nullopt;
  if (std::fgetc(file.get()) != EOF) return std::nullopt;  // longer than this drawing: not ours
  if (PixelHash(pixels) != header.hash) return std::nullopt;
  return pixels;
}

bool ArtCache::Store(std::string_view id, const ArtSpec& drawing, const Pixmap& pixels) {
  // The write below takes its length from the drawing, not from the pixels, so the two sizes must
  // agree.
  if (!enabled() || !Cacheable(drawing) || failed_ || pixels.width() != drawing.width ||
      pixels.height() != drawing.height)
    return false;
  std::error_code ec;
  // An error here needs no check of its own: without the folder the open below fails.
  std::filesystem::create_directories(folder_, ec);
  const std::filesystem::path target = FileFor(id);
  std::filesystem::path temp = target;
  // Process and thread are part of the name so that two writers of one drawing do not share a
  // temporary file.
  temp += ".tmp" + std::to_string(getpid()) + "-" +
          std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.format = kFormat;
  header.version = drawing.cacheVersion;
  header.width = static_cast<uint32_t>(drawing.width);
  header.height = static_cast<uint32_t>(drawing.height);
  header.idLength = static_cast<uint32_t>(id.size());
  header.hash = PixelHash(pixels);
  bool written = false;
  if (File file = Open(temp, "wb")) {
    written = std::fwrite(&header, sizeof header, 1, file.get()) == 1 &&
              std::fwrite(id.data(), 1, id.size(), file.get()) == id.size() &&
              std::fwrite(pixels.pixels().data(), 1, PixelBytes(drawing), file.get()) == PixelBytes(drawing);
    // Closing flushes the last bytes and can fail too, so it counts as part of the write. It
    // stands before the && to run even after a failed write, and release() keeps the pointer from
    // closing the file again.
    written = std::fclose(file.release()) == 0 && written;
  }
  if (written) std::filesystem::rename(temp, target, ec);
  if (!written || ec) {
    std::filesystem::remove(temp, ec);
    failed_ = true;
    return false;
  }
  return true;
}

}  // namespace engine::art
