// Tells the player, once, in their language, that the saved progress could not be read and was kept aside.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

class StoreNotice : public engine::Component {
 public:
  engine::Ref<engine::Object> notice;  // shown when there is something to tell
  engine::Ref<engine::Label> text;

  void Start() override;
};
