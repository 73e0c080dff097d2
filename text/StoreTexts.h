// What the player is told about their saved progress: a damaged save and how much of it came back, and saving
// that cannot be done right now, then can again.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The save was damaged: `restored` of `total` entries came back and the damaged file is kept aside; with none
// back, that it could not be read and the game starts afresh.
std::optional<std::string> StoreRestoredText(int sub, int restored, int total);

// The online records kept on this device were damaged: `restored` of `total` came back, and the published
// firework is being put back on the list.
std::optional<std::string> OnlineRestoredText(int sub, int restored, int total);

// Progress cannot be saved right now; play goes on.
std::optional<std::string_view> StoreCannotSaveText(int sub);

// The game is open in another tab too, which keeps the progress; what is played in this one is not kept.
std::optional<std::string_view> StoreOtherTabText(int sub);

// Progress can be saved again, and what was played meanwhile is saved.
std::optional<std::string_view> StoreCanSaveAgainText(int sub);

}  // namespace text
