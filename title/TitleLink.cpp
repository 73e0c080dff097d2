// The title's side of a link to a published firework (?firework=PLAYER_ID in a browser's address).
#include <utility>

#include "app/PublishedFireworks.h"
#include "data/Data.h"
#include "text/OnlineTexts.h"
#include "title/Node.h"
#include "title/TitleManager.h"
#include "title/TitleParts.h"
#include "title/TitleSub.h"

namespace {

// An unset line, or a text missing in the current language, changes nothing.
void SayOnMessageLine(const engine::Ref<engine::Label>& line, std::optional<std::string_view> text) {
  if (!line || !text) return;
  if (auto* sub = TitleSub::Instance()) sub->Font(*line.get());
  line.get()->text = std::string(*text);
}

}  // namespace

void TitleManager::OpenLinkedFirework() {
  if (!linkAsked_) return;
  // PressIn calls this when the fade after the first tap ends. The exchange empties linkAsked_
  // before the request, so the link is followed at most once.
  const std::string playerId = *std::exchange(linkAsked_, std::nullopt);
  auto* cloud = parts_.publishedFireworks.get();
  if (!cloud) return;
  // A found firework starts just as if its list entry had been pressed; the other two outcomes
  // write on the message line and the title stays open.
  cloud->GetFirework(
      playerId,
      {.owner = this,
       .found = [this](const std::string& name,
                       const std::string& hanabi) { MinnaStartButton(name, hanabi, Node::MessageOf(hanabi)); },
       .missing = [this] { SayOnMessageLine(parts_.message, text::LinkGoneText(Data::Language())); },
       .failed = [this] { SayOnMessageLine(parts_.message, text::ListFailedText(Data::Language())); }});
}
