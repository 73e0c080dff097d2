// The publish button of the create scene: the slot's saved firework goes to the backend under the player's
// name, asked for first while it is still the default one; the quality label and the wait indicator show the
// wait, its end, or that it failed.
#include "app/SetActive.h"
#include "data/CriateModeOnly.h"
#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "text/OnlineTexts.h"
#include "textrules/ShownText.h"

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

// Either sign is enough: a saved name, even one equal to the default, or a live name that differs
// from the default. A player who deliberately typed the default name is therefore not asked again.
bool GUIController::NameChosen() const {
  const Data* data = gameManager ? gameManager->data.get() : nullptr;
  return engine::Engine::Get().prefs().HasKey(PrefKeys::USER_NAME.name) ||
         (data && data->USER_NAME != PrefKeys::USER_NAME.fallback);
}

void GUIController::StageKoukai() {
  if (!NameChosen()) return AskName();
  Publish();
}

void GUIController::AskName() {
  engine::Audio().PlaySE("SE/sw1");
  const int sub = Data::Language();
  // A label that is not wired, or a language without words for it, is skipped and keeps the text
  // it has.
  for (auto [label, words] : {std::pair{nameQuestionText.get(), text::PublishNameQuestion(sub)},
                              std::pair{nameGoText.get(), text::PublishNameGo(sub)}})
    if (label && words) {
      FontOf(*label);
      label->text = std::string(*words);
    }
  // Clears the remark a former attempt may have left before the question is shown again.
  ShowNameNote(std::nullopt);
  app::SetActive(nameQuestion, true);
  if (engine::InputField* entry = nameEntry.get()) engine::Input().Focus(entry);
}

void GUIController::CloseNameQuestion() {
  engine::Audio().PlaySE("SE/sw2");
  app::SetActive(nameQuestion, false);
}

void GUIController::ShowNameNote(std::optional<text::EntryNote> note) {
  engine::Label* label = nameNote.get();
  if (!label) return;
  FontOf(*label);
  label->text = std::string(note ? text::EntryNoteText(*note, Data::Language()).value_or("") : "");
}

void GUIController::NameRefused() { ShowNameNote(text::EntryNote::LeftOut); }

// Spaces around the name are cut first, so an entry of spaces alone counts as empty: the question
// stays open with a note, and nothing is stored or sent.
void GUIController::PublishUnderTypedName() {
  engine::InputField* entry = nameEntry.get();
  const std::string name = textrules::TrimSpaces(entry ? entry->text() : std::string());
  if (name.empty()) {
    engine::Audio().PlaySE("SE/nyu");
    ShowNameNote(text::EntryNote::NothingLeft);
    return;
  }
  // The live name has to be set before Publish(), which sends the name it reads from the progress
  // object. The preference written below makes NameChosen() true from then on.
  if (Data* data = gameManager->data.get()) data->USER_NAME = name;
  auto& prefs = engine::Engine::Get().prefs();
  prefs.SetString(PrefKeys::USER_NAME.name, name);
  prefs.Save();
  app::SetActive(nameQuestion, false);
  Publish();
}

void GUIController::Publish() {
  engine::Audio().PlaySE("SE/kaisyu");
  QualityText(text::PublishWaitText(Data::Language()));
  const GameManager& manager = *gameManager;
  const std::string record = engine::Engine::Get().prefs().GetString(
      PrefKeys::OriginalStageKey(manager.request().number), PrefKeys::ORIGINAL_STAGE_DEFAULT);
  ShowWait(true);
  // The failure callback turns the button on again for another try; the success path in PublicUp()
  // leaves it off.
  SetPublishable(false);
  if (auto* cloud = publishedFireworks.get())
    cloud->SetUserData(record, manager.data->USER_NAME,
                       {.owner = this,
                        .published =
                            [] {
                              // Success is just handed to the naming object here.
                              // Criate_SaveWait() asks for it through TakePublished() and then
                              // shows the end of the wait.
                              if (auto* naming = CriateModeOnly::Instance()) naming->PublishSucceeded();
                            },
                        .failed =
                            [this] {
                              ShowWait(false);
                              SetPublishable(true);
                              // The callback has already shown the failure, so the count merely
                              // tells the waiting routine to stop. Being a stored count, it also
                              // works when the failure comes before the routine has started: the
                              // first pass finds 1, takes it back to 0 and ends.
                              ++failedPublishes_;
                              QualityText(text::PublishFailedText(Data::Language()));
                            }});
  StartRoutine(Criate_SaveWait());
}

// Looks once per frame for the outcome, failure first. A failure is used up by the routine that
// sees it, so a later attempt starts with nothing left over from this one.
engine::Routine GUIController::Criate_SaveWait() {
  while (true) {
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
  ShowWait(false);
  engine::Audio().PlaySE("SE/decision9");
  QualityText(text::PublishDoneText(Data::Language()));
}
