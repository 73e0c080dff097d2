/*
 * Carries preference writes that have not reached the store in a side file next to it, and reads
 * them back. Keep encodes the set and either overwrites the side file in place or stages a new one
 * and renames it over the old; Read decodes the result. Reserve puts a padded file there ahead of
 * time and Forget writes an empty set instead of deleting, so a later Keep can usually reuse room
 * the disk has already given.
 */
#include "engine/core/UnsavedWrites.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::unsaved_writes {

namespace fs = std::filesystem;

namespace {

// The form: a first line "starwindow-unsaved 1" (or "... 1 clear-all"), then per write a line
// "<i|f|s|d> <key bytes> <value bytes>" followed by the key and the value bytes and a line break, then "end".
constexpr const char* kHeader = "starwindow-unsaved 1";

// An int 5 under key "hp" becomes "i 2 1", a line break, then "hp5" and another line break. An
// entry without a value keeps kind 'd' and a value size of 0.
std::string Encoded(const Unsaved& unsaved) {
  std::ostringstream out;
  out << kHeader << (unsaved.clearAll ? " clear-all" : "") << "\n";
  for (const auto& [key, value] : unsaved.writes) {
    std::string text;
    char kind = 'd';
    if (value) {
      if (const auto* i = std::get_if<int>(&*value)) {
        kind = 'i';
        text = std::to_string(*i);
      } else if (const auto* f = std::get_if<float>(&*value)) {
        kind = 'f';
        std::ostringstream number;
        // Nine significant digits bring a float back exactly; the default six can lose its last
        // bits.
        number.precision(9);
        number << *f;
        text = number.str();
      } else {
        kind = 's';
        text = std::get<std::string>(*value);
      }
    }
    out << kind << ' ' << key.size() << ' ' << text.size() << '\n' << key << text << '\n';
  }
  // Decoded stops here, so padding or the tail of a longer earlier set may follow.
  out << "end\n";
  return out.str();
}

// All or nothing: a bad entry, or input that runs out before "end", discards the whole set.
std::optional<Unsaved> Decoded(const std::string& bytes) {
  std::istringstream in(bytes);
  std::string header;
  if (!std::getline(in, header) || (header != kHeader && header != std::string(kHeader) + " clear-all"))
    return std::nullopt;
  Unsaved unsaved;
  unsaved.clearAll = header != kHeader;
  while (true) {
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    if (line == "end") return unsaved;
    std::istringstream fields(line);
    char kind = 0;
    std::size_t keySize = 0, valueSize = 0;
    if (!(fields >> kind >> keySize >> valueSize) || keySize + valueSize > bytes.size()) return std::nullopt;
    std::string key(keySize, '\0'), text(valueSize, '\0');
    char newline = 0;
    // Reading by length lets keys and values contain line breaks, or even a line reading "end".
    if (!in.read(key.data(), static_cast<std::streamsize>(keySize)) ||
        !in.read(text.data(), static_cast<std::streamsize>(valueSize)) || !in.get(newline) || newline != '\n')
      return std::nullopt;
    try {
      switch (kind) {
        case 'i': unsaved.writes[key] = Prefs::Value{std::stoi(text)}; break;
        case 'f': unsaved.writes[key] = Prefs::Value{std::stof(text)}; break;
        case 's': unsaved.writes[key] = Prefs::Value{text}; break;
        case 'd': unsaved.writes[key] = std::nullopt; break;
        default: return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
}

}  // namespace

fs::path SideFile(const fs::path& store) {
  fs::path side = store;
  side += ".unsaved";
  return side;
}

bool Keep(const fs::path& store, const Unsaved& unsaved) {
  const fs::path side = SideFile(store);
  const std::string bytes = Encoded(unsaved);
  std::error_code ec;
  // Within the room already taken, the file is written over where it lies: a full disk has no room for more.
  if (const auto size = fs::file_size(side, ec); !ec && size >= bytes.size()) {
    // Opening for both in and out does not truncate, which would give up the room being reused.
    std::fstream out(side, std::ios::in | std::ios::out | std::ios::binary);
    return out && out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) && out.flush();
  }
  fs::path staged = side;
  staged += ".new";
  std::string padded = bytes;
  padded.resize(std::max(bytes.size(), RESERVED_BYTES), '\n');
  {
    std::ofstream out(staged, std::ios::binary | std::ios::trunc);
    if (!out.write(padded.data(), static_cast<std::streamsize>(padded.size())) || !out.flush()) {
      out.close();
      fs::remove(staged, ec);
      return false;
    }
  }
  // Until this rename, the previous side file stays untouched by a failed write.
  fs::rename(staged, side, ec);
  if (ec) fs::remove(staged, ec);
  return !ec;
}

void Reserve(const fs::path& store) {
  std::error_code ec;
  if (!fs::exists(SideFile(store), ec) && !ec) Keep(store, {});
}

// A file that cannot be opened gives nullopt silently; one that does not decode also logs a
// warning.
std::optional<Unsaved> Read(const fs::path& store) {
  std::ifstream in(SideFile(store), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  auto unsaved = Decoded(bytes.str());
  if (!unsaved) Log::Warning("Preference store " + store.string() + ": the unsaved writes beside it do not read whole");
  return unsaved;
}

void Forget(const fs::path& store) { Keep(store, {}); }

}  // namespace engine::unsaved_writes
