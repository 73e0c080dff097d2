/*
 * Checks at scene start whether the store was moved aside, and shows the notice only when there is
 * both a text for the language and a label.
 */
#include "title/StoreNotice.h"

#include "data/Data.h"
#include "engine/core/Engine.h"
#include "text/TitleTexts.h"
#include "title/TitleSub.h"

void StoreNotice::Start() {
  if (!engine::Engine::Get().prefs().TakeMovedAside()) return;
  const auto told = text::StoreKeptAsideText(Data::Language());
  engine::Label* label = text.get();
  if (!told || !label) return;
  if (auto* sub = TitleSub::Instance()) sub->Font(*label);
  label->text = std::string(*told);
  if (engine::Object* o = notice.get()) o->SetActive(true);
}
