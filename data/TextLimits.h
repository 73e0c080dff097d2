// How many characters (code points) each player-made text may hold: what its entry announces, and where another
// player's text is shown, what it is cut to.
#pragma once

namespace data {

inline constexpr int PLAYER_NAME_MAX_LENGTH = 12;
inline constexpr int FIREWORK_NAME_MAX_LENGTH = 7;
inline constexpr int MESSAGE_MAX_LENGTH = 20;

}  // namespace data
