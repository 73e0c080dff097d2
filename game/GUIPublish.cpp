// The publish button of the create scene: the slot's saved firework goes to the backend under the player's
// name; the quality label and the wait indicator show the wait, its end, or that it failed.
#include "data/CriateModeOnly.h"
#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "text/OnlineTexts.h"

namespace {

void ShowWait(bool shown) {
  if (auto* naming = CriateModeOnly::Instance()) naming->ShowWait(shown);
}

}  // namespace

void GUIController::SetPublishable(bool publishable) {
  if (engine::Button* button = publishButton.get()) button->interactable = publishable;
}

void GUIController::QualityText(std::optional<std::string_view> text) {
  if (!text) return;
  if (FieldHandler* field = fieldHandler.get()) field->ShowQuality(std::string(*text));
}

// Sends the publish and starts a routine that waits for its answer. The callbacks don't end the
// routine themselves: they leave a mark, in CriateModeOnly for success or in failedPublishes_ for
// failure, which the routine looks for each frame.
void GUIController::StageKoukai() {
  engine::Audio().PlaySE("SE/kaisyu");
  QualityText(text::PublishWaitText(Data::Language()));
  const GameManager& manager = *gameManager;
  // The record comes from the slot's saved entry, so changes on the field that were not saved are
  // not published.
  const std::string record = engine::Engine::Get().prefs().GetString(
      PrefKeys::OriginalStageKey(manager.request().number), PrefKeys::ORIGINAL_STAGE_DEFAULT);
  ShowWait(true);
  // Held off before the request goes out, so that a failure reported straight away can still turn
  // the button on again.
  SetPublishable(false);
  if (auto* cloud = publishedFireworks.get())
    cloud->SetUserData(record, manager.data->USER_NAME,
                       {.owner = this,
                        .published =
                            [] {
                              if (auto* naming = CriateModeOnly::Instance()) naming->PublishSucceeded();
                            },
                        .failed =
                            [this] {
                              ShowWait(false);
                              SetPublishable(true);
                              ++failedPublishes_;
                              QualityText(text::PublishFailedText(Data::Language()));
                            }});
  StartRoutine(Criate_SaveWait());
}

engine::Routine GUIController::Criate_SaveWait() {
  while (true) {
    // A count rather than a flag, so that each failure ends one wait. If the player tries again
    // before the old wait has noticed its failure, two routines run with a count of 1: one takes
    // it and ends, the other goes on waiting for the new answer.
    if (failedPublishes_ > 0) {
      --failedPublishes_;
      co_return;
    }
    if (auto* naming = CriateModeOnly::Instance(); naming && naming->TakePublished()) {
      PublicUp();
      co_return;
    }
    co_await engine::NextFrame();
  }
}

void GUIController::PublicUp() {
  // The button is not turned on again here, unlike after a failure.
  ShowWait(false);
  engine::Audio().PlaySE("SE/decision9");
  QualityText(text::PublishDoneText(Data::Language()));
}
