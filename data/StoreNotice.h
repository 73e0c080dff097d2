// Tells the player, in their language, what the preference store has to say about their saved progress: a
// damaged save and how much of it came back, saving that cannot be done right now, and saving that works again;
// then whatever the scene's controllers have said in passing. Each is told once, one at a time, in whichever scene
// is showing.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StoreNotice : public engine::Component {
 public:
  engine::Ref<engine::Object> notice;  // shown while it tells something; it hides itself
  engine::Ref<engine::Label> text;

  void Start() override { TellNext(); }
  void Update() override { TellNext(); }
  // Tells `told` (already in the player's language) after what is showing or waiting.
  void Say(std::string_view told) { said_.emplace_back(told); }

 private:
  void TellNext();

  bool justHidden_ = false;  // the board was showing at the last look
  std::deque<std::string> said_;
};
