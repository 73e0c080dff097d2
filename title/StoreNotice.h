// The title's notice: tells the player, once, in their language, that the saved progress could not be read and
// was kept aside; and whatever else the title has to tell in passing.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StoreNotice : public engine::Component {
 public:
  engine::Ref<engine::Object> notice;  // shown when there is something to tell
  engine::Ref<engine::Label> text;

  void Start() override;
  // Shows the notice with this text, in the player's language's font.
  void Say(std::string_view told);
};
