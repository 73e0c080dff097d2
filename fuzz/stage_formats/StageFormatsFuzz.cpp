// Feeds arbitrary bytes to both stage readers; whatever they accept must survive a write and a re-read.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/StageRecord.h"
#include "data/StageResource.h"

namespace {

// Unlike assert, this also stops builds with NDEBUG, and the fuzzer reports the abort as a crash.
void Require(bool ok) {
  if (!ok) std::abort();
}

void Resource(std::string_view text) {
  const auto parsed = data::ParseStageResource(text);
  if (!parsed) return;
  const auto again = data::ParseStageResource(data::WriteStageResource(parsed->goal, parsed->seeds));
  // The second parse is tested before its fields, as the loop below dereferences it too.
  Require(again && again->goal == parsed->goal);
  for (std::size_t k = 0; k < 4; ++k) Require(again->seeds[k] == parsed->seeds[k]);
}

void Record(std::string_view line) {
  const auto parsed = data::ParseStageRecord(line);
  if (!parsed) return;
  const auto& rec = *parsed;
  const auto again = data::ParseStageRecord(data::FormatStageRecord(rec.name, rec.stock, rec.grid, rec.message));
  // Parsed fields are compared, not text, so the written line may differ in form from the input.
  Require(again && again->grid == rec.grid && again->stock == rec.stock && again->name == rec.name &&
          again->message == rec.message);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  // The same bytes go to both readers, so one corpus exercises both formats.
  Resource(text);
  Record(text);
  return 0;
}
