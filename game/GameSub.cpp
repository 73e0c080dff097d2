#include "game/GameSub.h"

#include "data/Data.h"
#include "text/GameTexts.h"
#include "text/Language.h"

int GameSub::Language() {
  Data* data = Data::Instance();
  return data ? data->sub : -1;
}

void GameSub::Font(engine::Label& label) const {
  const auto face = text::FaceOf(Language());
  if (!face) return;
  switch (*face) {
    case text::FontFace::Jp: label.font = jp_font; break;
    case text::FontFace::Ch: label.font = ch_font; break;
    case text::FontFace::Ch2: label.font = ch_font2; break;
  }
}

void GameSub::Localise() {
  const int sub = Language();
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
