/*
 * Moves each setting between the preference store, the audio service, Data and the widgets that
 * show it. Start loads the volumes and the name when the scene begins, while Opened rewrites the
 * texts each time the panel is shown. Widget references may be unset: the step that needs one is
 * then skipped and the rest goes on where it can.
 */
#include "title/Settei.h"

#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/ui/RichText.h"
#include "text/AidTexts.h"
#include "text/Language.h"
#include "text/TitleTexts.h"
#include "title/PlayerName.h"
#include "title/StageSelectButton.h"
#include "title/TitleManager.h"
#include "title/TitleSub.h"

namespace {

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

// The fallback is the volume of a device that has none stored yet.
float StoredBGM() { return Store().GetFloat(Settei::KEY_BGM, PrefKeys::BGM.fallback); }
float StoredSE() { return Store().GetFloat(Settei::KEY_SE, PrefKeys::SE.fallback); }

// Does nothing without the label or a TitleSub, so callers can pass a reference that is not set.
void LanguageFont(const engine::Ref<engine::Label>& label) {
  if (engine::Label* l = label.get())
    if (auto* sub = TitleSub::Instance()) sub->Font(*l);
}

}  // namespace

void Settei::ApplyStoredVolumes() {
  engine::Audio().SetBGMVolume(StoredBGM());
  engine::Audio().SetSEVolume(StoredSE());
}

void Settei::Start() {
  const float music = StoredBGM();
  // The slider is filled without raising its change event, so loading a volume does not write it
  // back to the store.
  if (auto* slider = slBGM.get()) slider->SetValueWithoutNotify(music);
  engine::Audio().SetBGMVolume(music);
  const float effects = StoredSE();
  if (auto* slider = slSE.get()) slider->SetValueWithoutNotify(effects);
  engine::Audio().SetSEVolume(effects);
  ShowName();
}

void Settei::Opened() {
  // Clears the note left by an earlier name entry.
  ShowNote(std::nullopt);
  PrintSub();
  ShowColourAid();
  LanguageFont(text);
  LanguageFont(text_);
  ShowName();
}

void Settei::ShowName() {
  const Data* data = Data::Instance();
  // Without a Data the field and the label both show an empty name.
  const std::string name = data ? data->USER_NAME : std::string();
  if (auto* field = inputField.get()) field->SetText(name);
  if (auto* label = text.get()) label->text = engine::RichText::Literal(name);
}

void Settei::ValueChangeBGM() {
  if (auto* slider = slBGM.get()) bgm = slider->value();
  Store().SetFloat(KEY_BGM, bgm);
  Store().Save();
  engine::Audio().SetBGMVolume(bgm);
}

void Settei::ValueChangeSE() {
  if (auto* slider = slSE.get()) se = slider->value();
  Store().SetFloat(KEY_SE, se);
  Store().Save();
  engine::Audio().SetSEVolume(se);
}

void Settei::SampleSE() { engine::Audio().PlaySE("SE/kettei"); }

// Copies the field's raw text into the label; cleaning and storing it wait for InputTextEnter.
void Settei::NameInput() {
  LanguageFont(text);
  LanguageFont(text_);
  if (auto* label = text.get())
    if (auto* field = inputField.get()) label->text = engine::RichText::Literal(field->text());
}

void Settei::InputTextEnter() {
  engine::Audio().PlaySE("SE/kettei");
  engine::InputField* field = inputField.get();
  const std::string typed = field ? field->text() : std::string();
  const std::string name = title::CleanName(typed);
  // Commas are filtered out and spaces trimmed, so ",, " ends here with a note, while an empty
  // field just gets the old name back.
  if (name.empty()) {
    // Refused: the previous name stays, and with something typed the player hears why.
    if (!typed.empty()) ShowNote(text::EntryNote::NothingLeft);
    ShowName();
    return;
  }
  if (Data* data = Data::Instance()) data->USER_NAME = name;
  // Rewritten when cleaning changed the text, as when "A,B" becomes "AB", so the field shows what
  // is stored.
  if (field && field->text() != name) field->SetText(name);
  Store().SetString(PrefKeys::USER_NAME.name, name);
  Store().Save();
  if (auto* a = account.get()) a->UpdateUserName(name);
}

void Settei::NameRefused() { ShowNote(text::EntryNote::LeftOut); }

// Without a note, or without wording for it in the current language, the label is emptied.
void Settei::ShowNote(std::optional<text::EntryNote> note) {
  engine::Label* label = nameNote.get();
  if (!label) return;
  LanguageFont(nameNote);
  label->text = std::string(note ? text::EntryNoteText(*note, Data::Language()).value_or("") : "");
}

void Settei::PrintSub() {
  const int sub = Data::Language();
  auto name = text::LanguageName(sub);
  // A language number without a name leaves the label as it was.
  if (!name) return;
  LanguageFont(subbText);
  if (auto* label = subbText.get()) label->text = std::string(*name);
}

void Settei::ColourAidToggle() {
  engine::Audio().PlaySE("SE/kettei");
  const bool on = Store().GetInt(PrefKeys::COLOR_AID.name, PrefKeys::COLOR_AID.fallback) != 0;
  // Any nonzero stored value counts as on and switches to 0; 0 switches to 1.
  Store().SetInt(PrefKeys::COLOR_AID.name, on ? 0 : 1);
  Store().Save();
  ShowColourAid();
}

void Settei::ShowColourAid() {
  engine::Label* label = aidText.get();
  if (!label) return;
  const bool on = Store().GetInt(PrefKeys::COLOR_AID.name, PrefKeys::COLOR_AID.fallback) != 0;
  LanguageFont(aidText);
  if (auto words = text::ColourAidCaption(on, Data::Language())) label->text = std::string(*words);
  if (engine::Label* legend = aidLegend.get()) {
    LanguageFont(aidLegend);
    if (auto words = text::ColourAidLegend(Data::Language())) legend->text = std::string(*words);
  }
}

void Settei::SubSel() {
  engine::Audio().PlaySE("SE/kettei");
  Data* data = Data::Instance();
  if (!data) return;
  // The button would step to the next language; this edition pins simplified Chinese whatever the step gives.
  data->sub = text::CHINESE_SIMPLIFIED;
  Store().SetInt(PrefKeys::SUB.name, data->sub);
  Store().Save();
  // Texts already on screen keep their old words until they are written again, so this panel, the
  // title and the stage buttons are each relabelled here.
  PrintSub();
  ShowColourAid();
  if (auto* sub = TitleSub::Instance()) sub->Localise();
  if (TitleManager* manager = titleManager.get()) manager->RelabelStageButtons();
}
