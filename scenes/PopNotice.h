// A notice that pops up each time it is shown, stays a moment, fades and hides itself again; with a negative
// hold it pops up and stays.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"

namespace scenes {

class PopNotice : public engine::Component {
 public:
  float popTime = 0.25f;
  float hold = 1.0f;
  float fadeTime = 0.3f;

  void Update() override;

 private:
  float shown_ = 0;  // seconds since it was shown
  uint64_t lastFrame_ = 0;
};

}  // namespace scenes
