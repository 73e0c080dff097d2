/*
 * Rewrites the title's labels in place from the language index read at the moment of the call, so
 * Localise has to run again after a language change. Each label gets its font, then its text. Null
 * references are passed over one by one, so the remaining labels still get their texts.
 */
#include "title/TitleSub.h"

#include "app/ProductSettings.h"
#include "data/Data.h"
#include "data/LanguageFont.h"
#include "data/StageNameDefine.h"
#include "engine/ui/RichText.h"
#include "text/TitleTexts.h"
#include "title/TitleManager.h"

void TitleSub::Font(engine::Label& label) const {
  ApplyLanguageFont(label, Data::Language(), jp_font, ch_font, ch_font2);
}

void TitleSub::Localise() {
  const int sub = Data::Language();
  // CreditsText, BackText and ProgressText are dereferenced unchecked below, so an unknown index
  // leaves before anything is touched.
  if (!text::IsLanguage(sub)) return;
  if (auto* logo = title.get(); logo && static_cast<size_t>(sub) < tit_sp.size())
    logo->sprite = tit_sp[static_cast<size_t>(sub)];

  std::vector<std::string> names;
  for (const std::string& name : app::Product().creditNames) names.push_back(engine::RichText::Literal(name));
  for (size_t i = 0; i < mess.size(); ++i) {
    engine::Label* label = mess[i].get();
    if (!label) continue;
    Font(*label);
    const int index = static_cast<int>(i);
    if (index == text::CREDITS_LABEL) {
      label->text = *text::CreditsText(sub, names);
    } else if (auto t = text::TitleLabel(index, sub)) {
      // A label with no text for this index keeps its words, though its font is already set.
      label->text = std::string(*t);
    }
  }
  for (const auto& ref : modoru)
    if (engine::Label* label = ref.get()) {
      Font(*label);
      label->text = std::string(*text::BackText(sub));
    }

  if (TitleManager* manager = tit.get())
    if (engine::Label* progress = manager->progressLabel()) {
      Font(*progress);
      progress->text = *text::ProgressText(sub, manager->clearedCount(), StageNameDefine::StageCount());
    }
}

void TitleSub::Loadings(std::string_view text) {
  if (engine::Label* label = l.get()) {
    label->font = ch_font;
    label->text = std::string(text);
  }
}

void TitleSub::ListLeftOut(std::string_view text) {
  if (engine::Label* label = leftOutLine.get()) {
    Font(*label);
    label->text = std::string(text);
  }
}

void TitleSub::ListNotice(std::optional<std::string_view> text) {
  // No text leaves the line as it is; Loadings writes the same label, so the later call wins.
  if (engine::Label* label = l.get(); label && text) {
    Font(*label);
    label->text = std::string(*text);
  }
}
