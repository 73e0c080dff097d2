// An overlay that fades in from clear each time it is shown.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace scenes {

class FadeIn : public engine::Component {
 public:
  float duration = 1;
  float alpha = 1;  // the opacity it ends at

  void Update() override;

 private:
  float shown_ = 0;  // seconds since it was shown
  uint64_t lastFrame_ = 0;
};

}  // namespace scenes
