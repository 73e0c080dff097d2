/*
 * Finds the family name of each face by walking the font file's tables directly, with no font
 * library. FaceFamilies tells a collection from a single font by the first four bytes and gathers
 * the offsets of the table directories. FamilyOf follows each directory to its name table and
 * ranks the records there, and Decode turns the winner into UTF-8. The reads go through one
 * Reader, which reports a short read as nullopt, so a damaged file yields empty names instead of
 * exceptions.
 */
#include "engine/sdl/FontNames.h"

#include <cstdint>
#include <fstream>
#include <optional>

namespace engine::sdl {

namespace {

constexpr uint16_t kFamily = 1, kTypographicFamily = 16;
constexpr uint16_t kWindows = 3, kMac = 1;
constexpr uint16_t kEnglishUs = 0x409;

// Big-endian reads at absolute offsets of the file.
class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : in_(file, std::ios::binary) {}
  bool ok() const { return static_cast<bool>(in_); }

  std::optional<uint32_t> U32(uint64_t at) { return Read(at, 4); }
  std::optional<uint16_t> U16(uint64_t at) {
    auto v = Read(at, 2);
    return v ? std::optional<uint16_t>(static_cast<uint16_t>(*v)) : std::nullopt;
  }
  std::optional<std::string> Bytes(uint64_t at, size_t size) {
    std::string s(size, '\0');
    // A failed read leaves the stream's error bits set, and a later seek would then fail too.
    // Clearing them first makes each read independent of the one before.
    in_.clear();
    in_.seekg(static_cast<std::streamoff>(at));
    if (!in_.read(s.data(), static_cast<std::streamsize>(size))) return std::nullopt;
    return s;
  }

 private:
  std::optional<uint32_t> Read(uint64_t at, size_t size) {
    auto bytes = Bytes(at, size);
    if (!bytes) return std::nullopt;
    uint32_t v = 0;
    for (unsigned char c : *bytes) v = v << 8 | c;
    return v;
  }
  std::ifstream in_;
};

// UTF-16BE (Windows names) to UTF-8; Mac Roman names are taken as ASCII.
std::string Decode(const std::string& raw, bool utf16) {
  if (!utf16) return raw;
  std::string out;
  // Two bytes a step; an odd byte at the end is dropped.
  for (size_t i = 0; i + 1 < raw.size(); i += 2) {
    uint32_t c = static_cast<unsigned char>(raw[i]) << 8 | static_cast<unsigned char>(raw[i + 1]);
    if (c >= 0xd800 && c < 0xdc00 && i + 3 < raw.size()) {
      const uint32_t low = static_cast<unsigned char>(raw[i + 2]) << 8 | static_cast<unsigned char>(raw[i + 3]);
      // A surrogate pair joins into one code point: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
      // = 0x1F600, written below as four bytes.
      c = 0x10000 + ((c - 0xd800) << 10) + (low - 0xdc00);
      i += 2;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xc0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xe0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
      out += static_cast<char>(0xf0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3f));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3f));
      out += static_cast<char>(0x80 | (c & 0x3f));
    }
  }
  return out;
}

// The face whose table directory starts at `at`: its name table's best family name.
std::string FamilyOf(Reader& r, uint64_t at) {
  const auto tables = r.U16(at + 4);
  if (!tables) return "";
  std::optional<uint32_t> name;
  for (uint32_t i = 0; i < *tables && !name; ++i) {
    // Directory records are 16 bytes and start 12 bytes in. The table offset at +8 counts from the
    // start of the file, even inside a collection, so `at` is not added to it.
    const uint64_t record = at + 12 + 16 * i;
    if (r.Bytes(record, 4) == std::optional<std::string>("name")) name = r.U32(record + 8);
  }
  if (!name) return "";
  const auto count = r.U16(*name + 2), strings = r.U16(*name + 4);
  if (!count || !strings) return "";
  // Best first: the typographic family over the family; Windows English over other Windows names over Mac.
  int best = -1;
  std::string found;
  for (uint32_t i = 0; i < *count; ++i) {
    const uint64_t rec = *name + 6 + 12 * i;
    const auto platform = r.U16(rec), language = r.U16(rec + 4), id = r.U16(rec + 6), length = r.U16(rec + 8),
               offset = r.U16(rec + 10);
    if (!platform || !language || !id || !length || !offset) break;
    if ((*id != kFamily && *id != kTypographicFamily) || (*platform != kWindows && *platform != kMac)) continue;
    // Ranks run from 0 to 7. Windows English scores 7 for a typographic family and 3 for a plain
    // one, so even a Mac typographic name (4) beats the latter. On a tie the earlier record stays.
    const int rank = (*id == kTypographicFamily ? 4 : 0) + (*platform == kWindows ? 2 : 0) +
                     (*platform == kWindows && *language == kEnglishUs ? 1 : 0);
    if (rank <= best) continue;
    // The rank rises only once the string has been read, so an unreadable one leaves the place
    // open to a lesser name.
    if (auto raw = r.Bytes(*name + *strings + *offset, *length)) {
      best = rank;
      found = Decode(*raw, *platform == kWindows);
    }
  }
  return found;
}

}  // namespace

std::vector<std::string> FaceFamilies(const std::filesystem::path& file) {
  Reader r(file);
  if (!r.ok()) return {};
  const auto tag = r.Bytes(0, 4);
  if (!tag) return {};
  std::vector<uint64_t> faces;
  if (*tag == "ttcf") {
    const auto count = r.U32(8);
    // Face order must be kept, because Fonts::Scan uses a name's position as the index to open.
    // The cap of 1024 bounds the loop when the count is nonsense.
    for (uint32_t i = 0; count && i < *count && i < 1024; ++i)
      if (auto at = r.U32(12 + 4 * i)) faces.push_back(*at);
  } else if (*tag == "OTTO" || *tag == std::string("\0\1\0\0", 4) || *tag == "true") {
    faces.push_back(0);
  }
  std::vector<std::string> families;
  for (uint64_t at : faces) families.push_back(FamilyOf(r, at));
  return families;
}

}  // namespace engine::sdl
