/*
 * Shows one position of the stage page and passes its press back to the title. TitleManager
 * supplies the absolute stage number and its state at each refresh, while the button itself
 * remembers only its place on the page. Init has to run first, since it fills references the other
 * methods look through; an empty reference just skips its part.
 */
#include "title/StageSelectButton.h"

#include "data/Data.h"
#include "data/HintRecord.h"
#include "data/StageNameDefine.h"
#include "engine/core/Engine.h"
#include "text/TitleTexts.h"
#include "title/TitleManager.h"
#include "title/TitleSub.h"

namespace {

// Empty both when the language has no table and when its table lacks the stage.
std::string StageName(int stage, int sub) {
  const auto* table = StageNameDefine::Table(sub);
  if (!table) return {};
  auto it = table->find(stage);
  return it == table->end() ? std::string() : it->second;
}

}  // namespace

void StageSelectButton::Init(TitleManager& manager, int index) {
  titleManager = manager;
  stageNum = index;
  button = object().GetComponent<engine::Button>();
  buttonText = object().GetComponentInChildren<engine::Label>(true);
}

void StageSelectButton::RefreshInfo(int stagePNum, bool cleared, bool isAble) {
  const TitleSub* sub = TitleSub::Instance();
  if (engine::Label* caption = buttonText.get()) {
    const int language = Data::Language();
    // The lock is tested before the language, so a locked caption is written even in an unlisted
    // language, where an open stage keeps its old text.
    if (!isAble) {
      if (sub) caption->font = sub->ch_font;
      caption->text = text::LockedStageCaption(stagePNum);
    } else if (text::IsLanguage(language)) {
      if (sub && (language == text::JAPANESE || language == text::ENGLISH)) caption->font = sub->jp_font;
      caption->text = text::OpenStageCaption(stagePNum, StageName(stagePNum, language));
    }
  }
  if (engine::Object* mark = clearImage.get()) mark->SetActive(cleared);
  if (engine::Object* mark = noHintImage.get())
    mark->SetActive(data::ClearedWithoutHints(engine::Engine::Get().prefs(), stagePNum, cleared));
  if (engine::Button* b = button.get()) b->interactable = isAble;
}

void StageSelectButton::ButtonRef(int stagePNum) {
  engine::Label* caption = buttonText.get();
  if (!caption) return;
  const int language = Data::Language();
  if (auto* sub = TitleSub::Instance()) sub->Font(*caption);
  if (auto t = text::RelabelledStageCaption(stagePNum, StageName(stagePNum, language), language)) caption->text = *t;
}

void StageSelectButton::ButtonPressed() {
  // Hands over the place on the page: on page 2, button 3 becomes stage 23 in StartButton.
  if (TitleManager* manager = titleManager.get()) manager->StartButton(stageNum);
}
