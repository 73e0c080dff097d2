// A picture that blooms and is gone: the tint's alpha falls from its own value at `fromScale` to nothing at
// `toScale`, following the object's local scale, so whatever grows it also ends it.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class FadeWithScale : public engine::Component {
 public:
  float fromScale = 0.5f;
  float toScale = 3;

  void Start() override;
  void Update() override;

 private:
  float alpha_ = 1;
};

}  // namespace scenes
