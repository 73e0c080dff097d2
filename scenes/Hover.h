// Calls back when the pointer comes over a UI object (or anything inside it) and when it leaves. An object that
// was hidden while the pointer was over it counts as left when it shows again.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"

namespace scenes {

class Hover : public engine::Component {
 public:
  std::function<void()> onEnter;
  std::function<void()> onExit;

  void Update() override;

 private:
  bool over_ = false;
  uint64_t lastFrame_ = 0;
};

}  // namespace scenes
