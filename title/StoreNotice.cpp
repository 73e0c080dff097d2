/*
 * Shows a text in the title's notice: on its own at scene start when TakeMovedAside reports a
 * store set aside, and through Say for the title's other messages.
 */
#include "title/StoreNotice.h"

#include "data/Data.h"
#include "engine/core/Engine.h"
#include "text/TitleTexts.h"
#include "title/TitleSub.h"

void StoreNotice::Start() {
  if (!engine::Engine::Get().prefs().TakeMovedAside()) return;
  if (const auto told = text::StoreKeptAsideText(Data::Language())) Say(*told);
}

void StoreNotice::Say(std::string_view told) {
  engine::Label* label = text.get();
  // Without a label the notice is not popped up either.
  if (!label) return;
  if (auto* sub = TitleSub::Instance()) sub->Font(*label);
  label->text = std::string(told);
  if (engine::Object* o = notice.get()) {
    o->SetActive(false);  // shown again: it pops up anew
    o->SetActive(true);
  }
}
