// Links to published fireworks, for the run: the one the page's address asked to open (?firework=PLAYER_ID),
// which the title takes once, and the player's own, which a share carries once the player has published.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Whether a text can be a player ID in a link: 1 to 64 letters, digits, '-' or '_'.
bool IsLinkablePlayerId(std::string_view id);

// The firework a link asked to open; an ID that cannot be one is logged and dropped.
void AskForFirework(std::string_view playerId);
// The firework asked for, once: later calls give nothing.
std::optional<std::string> TakeFireworkAsked();

// The player's own ID, from the sign-in; and that their firework is published.
void SignedInAs(std::string_view playerId);
void OwnFireworkPublished();
// The player's own ID once signed in, else empty.
std::string OwnPlayerId();
// True the first time in the run it is asked, then false: the player is told once that their firework is hidden.
bool TakeOwnHiddenNotice();
// "?firework=ID" for the player's own firework once published and signed in, else empty.
std::string OwnFireworkLink();

// Forgets all of it (a new run, or a test).
void ForgetFireworkLinks();

}  // namespace app
