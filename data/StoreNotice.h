// Tells the player, in their language, what the preference store has to say about their saved progress: a
// damaged save and how much of it came back, saving that cannot be done right now, and saving that works again.
// Each is told once, one at a time, in whichever scene is showing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StoreNotice : public engine::Component {
 public:
  engine::Ref<engine::Object> notice;  // shown while it tells something; it hides itself
  engine::Ref<engine::Label> text;

  void Start() override { TellNext(); }
  void Update() override { TellNext(); }

 private:
  void TellNext();

  bool justHidden_ = false;  // the board was showing at the last look
};
