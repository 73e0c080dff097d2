/*
 * Turns what the player types into a committed name and message and keeps the labels around them
 * current. Each change goes through Echo and leaves the committed strings alone; the end of an
 * edit goes through Committed, which trims the text and may put a note on the warning line. A
 * widget that is not set is skipped.
 */
#include "data/CriateModeOnly.h"

#include "data/Data.h"
#include "data/LanguageFont.h"
#include "engine/audio/AudioService.h"
#include "engine/ui/RichText.h"
#include "text/CreateTexts.h"
#include "textrules/ShownText.h"

namespace {

std::string Typed(const engine::Ref<engine::InputField>& entry) {
  const engine::InputField* field = entry.get();
  return field ? field->text() : std::string();
}

}  // namespace

void CriateModeOnly::Font(engine::Label& label) const {
  ApplyLanguageFont(label, Data::Language(), jp_font, ch_font, ch_font2);
}

void CriateModeOnly::Start() {
  if (auto* echo = text.get()) echo->text = engine::RichText::Literal(originalStageName);
  if (auto* entry = inputField.get()) entry->SetText(originalStageName);
}

void CriateModeOnly::Echo(bool& echoedBefore, const engine::Ref<engine::Label>& echo,
                          const engine::Ref<engine::InputField>& entry) {
  if (echoedBefore) engine::Audio().PlaySE("SE/nyu");
  echoedBefore = true;
  if (auto* label = echo.get()) {
    Font(*label);
    label->text = engine::RichText::Literal(Typed(entry));
  }
}

void CriateModeOnly::NameInput() { Echo(syokai_name, text, inputField); }

void CriateModeOnly::NameInput2() { Echo(syokai_name2, text2, inputField2); }

std::string CriateModeOnly::Committed(const engine::Ref<engine::InputField>& entry) {
  const std::string typed = Typed(entry);
  std::string kept = textrules::TrimSpaces(typed);
  // An entry left empty commits an empty string silently; typed text that trims away to nothing
  // gets the note.
  if (kept.empty() && !typed.empty()) Note(text::EntryNote::NothingLeft);
  return kept;
}

void CriateModeOnly::InputTextEnter() {
  engine::Audio().PlaySE("SE/kettei");
  originalStageName = Committed(inputField);
  // The echo is written again too, since it still shows the text as typed, before trimming.
  for (const auto* ref : {&text, &titlle})
    if (auto* label = ref->get()) {
      Font(*label);
      label->text = engine::RichText::Literal(originalStageName);
    }
}

void CriateModeOnly::InputTextEnter2() {
  engine::Audio().PlaySE("SE/kettei");
  originalMessage = Committed(inputField2);
}

void CriateModeOnly::Tyuui(const std::string& warning) {
  engine::Audio().PlaySE("SE/nyu");
  if (auto* label = tyuui.get()) {
    Font(*label);
    label->text = warning;
  }
}

void CriateModeOnly::Note(text::EntryNote note) {
  const auto words = text::EntryNoteText(note, Data::Language());
  engine::Label* label = tyuui.get();
  // Compares with what the line shows now, so a note repeated after another warning is heard
  // again. Without a label there is nothing to compare, and each call reaches the sound.
  if (!words || (label && label->text == *words)) return;
  Tyuui(std::string(*words));
}

void CriateModeOnly::ShowWait(bool shown) {
  if (auto* indicator = wait.get()) indicator->SetActive(shown);
}

bool CriateModeOnly::TakePublished() {
  // Reading clears the flag, so a second call returns false until PublishSucceeded runs again.
  const bool was = OK;
  OK = false;
  return was;
}

void CriateModeOnly::Localise() {
  const int sub = Data::Language();
  if (!text::IsLanguage(sub)) return;
  for (size_t i = 0; i < mess.size(); ++i) {
    engine::Label* label = mess[i].get();
    if (!label) continue;
    Font(*label);
    // A label with no text for its index keeps its words, though its font has already changed.
    if (auto t = text::CriateLabel(static_cast<int>(i), sub)) label->text = std::string(*t);
  }
  if (!mess_.empty())
    if (engine::Label* label = mess_[0].get())
      if (auto t = text::CriateRichLabel(sub)) label->text = *t;
}
