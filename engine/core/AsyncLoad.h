// A scene loading in the background. While activation is held, progress stops at 0.9 and the current scene stays.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Scene.h"

namespace engine {

class AsyncLoad {
 public:
  explicit AsyncLoad(std::string sceneName) : sceneName_(std::move(sceneName)) {}

  const std::string& sceneName() const { return sceneName_; }
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  // Nothing animates over this load (the application's first scene): where the preparer takes whole scenes, the
  // scene is prepared in the frame that builds it and shows as soon as it has settled.
  bool atOnce = false;

 private:
  friend class Engine;
  std::string sceneName_;
  float progress_ = 0;
  bool done_ = false;
  std::unique_ptr<Scene> scene_;  // built, not yet live
  size_t prepared_ = 0, toPrepare_ = 0;
  uint64_t requestFrame_ = 0;  // building starts on a later frame
};

}  // namespace engine
