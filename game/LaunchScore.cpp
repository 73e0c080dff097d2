// The ending of a launch in play: the score counts up to its verdict, the end buttons come in and the review
// counter moves on.
#include "app/SetActive.h"
#include "data/Data.h"
#include "data/TextLimits.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "textrules/ShownText.h"
#include "game/ReviewCounter.h"
#include "game/ReviewManager.h"
#include "game/ScoreText.h"

namespace tween = engine::tween;

namespace {

// The count takes the same time whatever the percent, so it ticks twice as fast towards 80 as
// towards 40.
constexpr float kCountUpTime = 0.5f;

}  // namespace

// The score is shared because the tween callbacks of CountUp still need it after this coroutine
// has finished. The co_await holds the count back until Launch completes, so the round's quality
// is read only then.
engine::Routine FieldHandler::StartAnimation() {
  auto score = std::make_shared<LaunchScore>();
  co_await Launch();
  CountUp(score);
}

bool FieldHandler::PlayerMadeStage() const { return gameManager->request().PlayerMade(); }

void FieldHandler::CountUp(std::shared_ptr<LaunchScore> score) {
  const int sub = Data::Language();
  const text::QualityCaption words = text::QualityCaptionOf(sub);
  score->cuo = words.cuo;
  score->p = std::string(words.p);
  if (auto* label = parts_.mimanMessage.get())
    if (auto* localiser = GameSub::Instance()) localiser->Font(*label);
  score->tokuten = 0;
  // Up to the whole percent, so the count never passes the verdict's number.
  const float shown = static_cast<float>(gameManager->round().quality().percent);
  // With a percent of 64, a value of 63.7 still reads 63. Verdict hangs on the tween's completion,
  // so the buttons and the review count wait for the count to end.
  tween::Float(*this, 0, shown, kCountUpTime, [this, score](float v) {
    score->tokuten = v;
    if (auto* label = parts_.kuoriteliText.get()) label->text = game::CountingLabel({score->cuo, score->p}, v);
  }).OnComplete([this, score] { Verdict(*score); });
}

// Takes the number and the outcome from the round again, not from the counted tokuten, so the
// final label does not depend on the tween's last value.
void FieldHandler::Verdict(const LaunchScore& score) {
  const bool playerMade = PlayerMadeStage();
  // Today's firework leads on to no next stage.
  const bool opensNext = !playerMade && !gameManager->request().IsDaily();
  const text::QualityCaption words{score.cuo, score.p};
  const bool cleared = gameManager->round().cleared();
  if (!cleared) {
    engine::Audio().PlaySE("SE/end_dame");
    if (auto* rt = parts_.nextButton.get())
      if (auto* button = rt->object().GetComponentInChildren<engine::Button>(true)) button->interactable = false;
    // Shown after a missed built-in stage; for a player-made or daily firework the same call
    // switches it off.
    app::SetActive(parts_.miman, opensNext);
  } else {
    engine::Audio().PlaySE("SE/end_cool");
    app::SetActive(parts_.stamp, true);
    if (playerMade) {
      app::SetActive(parts_.miman, true);
      const std::string& message = gameManager->firework().message;
      // Only a published firework's message passes through ShownFromOthers and its length limit;
      // the player's own is taken as written.
      const bool others = gameManager->request().kind == ::data::PlayRequest::Kind::Published;
      if (auto* label = parts_.mimanMessage.get())
        label->text = engine::RichText::Literal(
            others ? textrules::ShownFromOthers(message, ::data::MESSAGE_MAX_LENGTH) : message);
      engine::Log::Info(message);
    }
  }
  if (auto* label = parts_.kuoriteliText.get()) label->text = game::VerdictLabel(words, gameManager->round().quality().percent, cleared);
  engine::Audio().PlaySE("SE/end");
  SlideEndButtons(opensNext);
  CountReview();
}

void FieldHandler::CountReview() {
  ReviewManager* reviews = ReviewManager::Instance();
  const game::ReviewStep step = game::CountLaunch(review, reviews && reviews->CanReviewInApp());
  // No second null check is needed: a null manager makes the argument above false, and CountLaunch
  // asks only where it is true.
  if (step.request) reviews->RequestReview();
  review = step.review;
  auto& prefs = engine::Engine::Get().prefs();
  prefs.SetInt(KEY_REVIW, review);
  prefs.Save();
}
