/*
 * Puts the player's language into the scene's labels: empty label slots are skipped, and a label
 * with no text for its index gets the font but keeps its wording.
 */
#include "game/GameSub.h"

#include "data/Data.h"
#include "data/LanguageFont.h"
#include "text/GameTexts.h"
#include "text/Language.h"

void GameSub::Font(engine::Label& label) const {
  ApplyLanguageFont(label, Data::Language(), jp_font, ch_font, ch_font2);
}

void GameSub::Localise() {
  const int sub = Data::Language();
  for (size_t i = 0; i < mess.size(); ++i) {
    engine::Label* label = mess[i].get();
    if (!label) continue;
    Font(*label);
    if (auto t = text::GameLabel(static_cast<int>(i), sub)) label->text = std::string(*t);
  }
  if (!mess_.empty())
    if (engine::Label* label = mess_[0].get())
      if (auto t = text::GameRichLabel(sub)) label->text = *t;
}
