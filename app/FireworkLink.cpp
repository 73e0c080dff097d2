/*
 * Keeps the run's link state in one record behind links(): an asked-for ID is checked before it is
 * stored and waits until taken, while the own ID and the published mark may arrive in either
 * order.
 */
#include "app/FireworkLink.h"

#include <utility>

#include "engine/core/Log.h"

namespace app {

namespace {

struct Links {
  std::optional<std::string> asked;
  std::string own;
  bool published = false;
  bool hiddenTold = false;
};

Links& links() {
  static Links l;
  return l;
}

}  // namespace

bool IsLinkablePlayerId(std::string_view id) {
  if (id.empty() || id.size() > 64) return false;
  for (char c : id) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

void AskForFirework(std::string_view playerId) {
  if (!IsLinkablePlayerId(playerId)) {
    engine::Log::Warning("firework link: not a player ID, ignored");
    return;
  }
  links().asked = std::string(playerId);
}

std::optional<std::string> TakeFireworkAsked() {
  std::optional<std::string> asked;
  // The swap leaves the stored optional empty; moving from it would leave it engaged, and a second
  // call would still return a value.
  asked.swap(links().asked);
  return asked;
}

void SignedInAs(std::string_view playerId) { links().own = std::string(playerId); }

void OwnFireworkPublished() { links().published = true; }

std::string OwnPlayerId() { return links().own; }

// The first call swaps false for true and returns true; later calls find true until
// ForgetFireworkLinks resets it.
bool TakeOwnHiddenNotice() { return !std::exchange(links().hiddenTold, true); }

std::string OwnFireworkLink() {
  const Links& l = links();
  // SignedInAs stores its ID unchecked, so the check is here; it also refuses the empty ID held
  // before sign-in.
  return l.published && IsLinkablePlayerId(l.own) ? "?firework=" + l.own : std::string();
}

void ForgetFireworkLinks() { links() = {}; }

}  // namespace app
