/*
 * Chooses between two texts: create mode shares the name being created, and otherwise the played
 * name goes out with the score.
 */
#include "game/ShareText.h"

#include <cmath>

#include "data/StageNameDefine.h"
#include "text/DailyTexts.h"
#include "text/ShareTexts.h"

namespace game {

namespace {

// The name standing in the text of a played stage.
std::string PlayedName(const ShareInput& in) {
  // The order matters: a player-made firework wins over a daily date, and the stage table comes
  // last.
  if (in.playerMade) return in.fireworkName;
  if (!in.daily.empty()) return text::DailyName(in.sub, in.daily);
  const auto* table = StageNameDefine::Table(in.sub);
  if (!table) return {};
  auto it = table->find(in.stage);
  return it == table->end() ? std::string() : it->second;
}

}  // namespace

std::string ShareText(const ShareInput& in) {
  if (in.criateMode) return text::CreateShareText(in.sub, in.originalStageName, in.userName);
  return text::StageShareText(in.sub, PlayedName(in), in.score);
}

}  // namespace game
