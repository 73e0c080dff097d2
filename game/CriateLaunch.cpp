// The launch of create mode: the naming checks at the press, then the shared launch timeline, ending in the
// save of the design into its slot and the notice that it was saved, with the creator's message.
#include <algorithm>
#include <optional>
#include <utility>

#include "data/CriateModeOnly.h"
#include "data/Data.h"
#include "data/FileManager.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/RichText.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/Seed.h"
#include "text/CreateTexts.h"

// Checks name, message and seed in that order, and the first one lacking picks the warning. Only
// when all three are present does the launch start.
void FieldHandler::Criate_ExplosionPanels() {
  CriateModeOnly* naming = CriateModeOnly::Instance();
  const bool seedPlaced = !gameManager->round().seeds().empty();
  std::optional<text::CriateCheck> failed;
  if (!naming || naming->originalStageName.empty()) {
    failed = text::CriateCheck::NameMissing;
  } else if (naming->originalMessage.empty()) {
    failed = text::CriateCheck::MessageMissing;
  } else if (seedPlaced) {
    // A second press during the launch ends here, without sound or warning; the flag is set before
    // the routine starts.
    if (endTap) return;
    endTap = true;
    BeginLaunch();
    StartRoutine(Criate_StartAnimation());
    return;
  } else {
    failed = text::CriateCheck::NoSeed;
  }
  engine::Audio().PlaySE("SE/nyu");
  const auto warning = text::CriateWarning(*failed, Data::Language());
  // Without a naming instance the check counts as a missing name, but only the sound plays, as
  // there is nothing to show the warning on.
  if (!warning || !naming) return;
  naming->Tyuui(std::string(*warning));
}

// Runs the shared launch to its end before saving, so name and message are read as they stand
// after the animation, not at the press.
engine::Routine FieldHandler::Criate_StartAnimation() {
  co_await Launch();

  GameManager& gm = *gameManager;
  // Looked up again rather than carried over from the press, since the wait spans frames; without
  // it, name and message are empty.
  CriateModeOnly* naming = CriateModeOnly::Instance();
  std::string name = naming ? naming->originalStageName : std::string();
  const std::string message = naming ? naming->originalMessage : std::string();
  if (const auto saved =
          FileManager::SaveOwn(gm.request().number, GetFieldData(), gm.round().consumed(), name, message);
      !saved)
    saved.error().Log();
  // Moves the name away, so it must come after the save that reads it.
  if (naming) naming->SavedAs(std::move(name));

  if (auto* label = parts_.kuoriteliText.get())
    label->text = "<size=100>" + text::SavedText(Data::Language()) + "</size>";
  if (auto* panel = parts_.miman.get()) {
    panel->SetActive(true);
    // The creator typed this message, so Literal makes any tags in it print as text instead of
    // styling the label.
    if (auto* label = parts_.mimanMessage.get()) label->text = engine::RichText::Literal(message);
  }
  engine::Audio().PlaySE("SE/end");
  SlideEndButtons(true);
}
