// Every key of the preference store with its type and the default a read falls back to.
#pragma once

#include <string>
#include <string_view>

namespace PrefKeys {

template <class T>
struct Key {
  std::string_view name;
  T fallback;
};
using IntKey = Key<int>;
using FloatKey = Key<float>;
using TextKey = Key<std::string_view>;

// "SAVE0" … "SAVE29": 1 once built-in stage n is cleared.
inline constexpr std::string_view SAVE_PREFIX = "SAVE";
inline constexpr int SAVE_DEFAULT = 0;
inline constexpr int SAVE_CLEARED = 1;
std::string SaveKey(int stage);

// "HINTED0" … "HINTED29": 1 while every clear of built-in stage n so far took hints, 0 once one took none. No
// entry (as in every save from before hints) means no clear took hints.
inline constexpr std::string_view HINTED_PREFIX = "HINTED";
inline constexpr int HINTED_NO = 0;
inline constexpr int HINTED_YES = 1;
std::string HintedKey(int stage);

// "DAILY_" + date ("DAILY_2026-12-25"): 1 once the firework of that UTC day is cleared.
inline constexpr std::string_view DAILY_PREFIX = "DAILY_";
inline constexpr int DAILY_CLEARED = 1;
std::string DailyKey(std::string_view date);

// "ORIGINAL_STAGE0" … "ORIGINAL_STAGE9": the saved-stage record of create-mode slot n, empty when unused.
inline constexpr std::string_view ORIGINAL_STAGE_PREFIX = "ORIGINAL_STAGE";
inline constexpr std::string_view ORIGINAL_STAGE_DEFAULT = "";
inline constexpr int ORIGINAL_SLOTS = 10;
std::string OriginalStageKey(int slot);

inline constexpr TextKey USER_NAME{"USER_NAME", "NoName"};
inline constexpr IntKey SUB{"SUB", 2};
inline constexpr TextKey CUSTOM_ID_SAVE_KEY{"CUSTOM_ID_SAVE_KEY", ""};
inline constexpr IntKey Ad{"Ad", 0};
inline constexpr IntKey KITIKU{"KITIKU", 3};
inline constexpr IntKey REVIW{"REVIW", 0};
inline constexpr FloatKey BGM{"BGM", 0.5f};
inline constexpr FloatKey SE{"SE", 0.5f};
// The record and the name of the firework last published, so one the backend lost can be put back.
inline constexpr TextKey PUBLISHED_RECORD{"PUBLISHED_RECORD", ""};
inline constexpr TextKey PUBLISHED_NAME{"PUBLISHED_NAME", ""};
// 1 when cells, goal marks and seeds carry marks of their colour channels.
inline constexpr IntKey COLOR_AID{"COLOR_AID", 0};
// 1 once the how-to-play pictures have opened by themselves on the first visit of the first stage.
inline constexpr IntKey ASOBIKATA_SHOWN{"ASOBIKATA_SHOWN", 0};

}  // namespace PrefKeys
