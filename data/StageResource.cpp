/*
 * Reads and writes a built-in stage as a JSON object with a "formats" grid and a "seeds" stock.
 * Reading goes from syntax to structure to integer conversion and ends with the shared grid and
 * stock checks, so each refusal names the first problem met. Writing performs no checks and relies
 * on the caller for valid values.
 */
#include "data/StageResource.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "data/GridValidation.h"

namespace data {

namespace {

using Json = nlohmann::json;

// The library stores parsed non-negative integers as unsigned, so these are tested first against
// the upper limit alone. Numbers with a fraction part, even 3.0, are refused.
std::optional<std::int32_t> ToInt32(const Json& v) {
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) return std::nullopt;
    return static_cast<std::int32_t>(u);
  }
  if (!v.is_number_integer()) return std::nullopt;
  const auto i = v.get<std::int64_t>();
  if (i < kMin || i > kMax) return std::nullopt;
  return static_cast<std::int32_t>(i);
}

}  // namespace

outcome::Result<StageResource, std::string> ParseStageResource(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which must be tested before
  // anything else is read.
  const Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return outcome::Fail("not JSON");
  if (!doc.is_object()) return outcome::Fail("not a JSON object");

  const auto formats = doc.find("formats");
  if (formats == doc.end() || !formats->is_array()) return outcome::Fail("no \"formats\" list");
  // Guards the indexing below; elements past the 121st are ignored.
  if (formats->size() < FLAT_SIZE)
    return outcome::Fail(std::string("\"formats\" has ") + std::to_string(formats->size()) + " elements, not 121");

  StageResource res;
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) {
      const auto v = ToInt32((*formats)[FlatIndex(x, y)]);
      if (!v)
        return outcome::Fail(std::string("\"formats\" element ") + std::to_string(FlatIndex(x, y)) +
                             " is not an integer");
      res.goal(x, y) = *v;
    }
  if (const auto checked = CheckGrid(res.goal); !checked) return outcome::Fail(checked.error());

  // A missing list is accepted and becomes four zeros, but one of another type is refused.
  if (const auto seeds = doc.find("seeds"); seeds != doc.end()) {
    if (!seeds->is_array()) return outcome::Fail("\"seeds\" is not a list");
    for (std::size_t i = 0; i < seeds->size(); ++i) {
      const auto v = ToInt32((*seeds)[i]);
      if (!v) return outcome::Fail(std::string("\"seeds\" entry ") + std::to_string(i) + " is not an integer");
      res.seeds.push_back(*v);
    }
  }
  // A list of 3, 2 becomes 3, 2, 0, 0; longer lists keep their extra entries, which are
  // range-checked too.
  if (res.seeds.size() < STOCK_SIZE) res.seeds.resize(STOCK_SIZE, 0);
  if (const auto checked = CheckStock(res.seeds); !checked) return outcome::Fail(checked.error());
  return res;
}

std::string WriteStageResource(const board::FieldData& goal, std::span<const std::int32_t> seeds) {
  // The ordered type keeps insertion order, so "seeds" is written before "formats".
  nlohmann::ordered_json doc;
  auto& stock = doc["seeds"] = nlohmann::ordered_json::array();
  for (std::size_t k = 0; k < STOCK_SIZE; ++k) stock.push_back(k < seeds.size() ? seeds[k] : 0);
  // Adding a member can move earlier ones in an ordered object, so the stock reference must not be
  // used after this point.
  auto& formats = doc["formats"] = nlohmann::ordered_json::array();
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y) formats.push_back(goal(x, y));
  return doc.dump();
}

}  // namespace data
