/*
 * Starts loading the chosen scene in the background and each frame copies the load's progress to
 * the bar.
 */
#include "app/Loadings.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {

void Loadings::Start() {
  if (auto* bar = Slider.get()) bar->SetValue(0);
  StartRoutine(Load());
}

engine::Routine Loadings::Load() {
  // "Null" is logged only for an unset GOTO; an empty one is logged as it is.
  engine::Log::Info(GOTO ? *GOTO : "Null");
  const std::string target = GOTO && !GOTO->empty() ? *GOTO : "Title";
  async = engine::Engine::Get().LoadSceneAsync(target);
  async->allowSceneActivation = false;
  async->atOnce = true;  // the loader shows nothing that moves
  while (true) {
    if (auto* bar = Slider.get()) bar->SetValue(async->progress());
    co_await engine::NextFrame();
    if (async->progress() <= 0.9f) async->allowSceneActivation = true;
  }
}

}  // namespace app
