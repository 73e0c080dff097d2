/*
 * Builds store keys by appending the argument to its prefix, with no padding or range check, so
 * stage 5 gives "SAVE5".
 */
#include "data/PrefKeys.h"

namespace PrefKeys {

std::string SaveKey(int stage) { return std::string(SAVE_PREFIX) + std::to_string(stage); }

std::string HintedKey(int stage) { return std::string(HINTED_PREFIX) + std::to_string(stage); }

std::string DailyKey(std::string_view date) { return std::string(DAILY_PREFIX) + std::string(date); }

std::string OriginalStageKey(int slot) { return std::string(ORIGINAL_STAGE_PREFIX) + std::to_string(slot); }

}  // namespace PrefKeys
