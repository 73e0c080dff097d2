#include "app/HeldSwitch.h"

namespace app {

namespace {
void Show(const engine::Ref<engine::Slider>& bar, float value) {
  if (auto* b = bar.get()) b->SetValue(value);
}
}  // namespace

engine::Routine HoldSwitch(engine::Ref<engine::Slider> bar, std::shared_ptr<engine::AsyncLoad> load, bool& release) {
  Show(bar, 0);
  // Lives until the loaded scene replaces this one.
  while (true) {
    Show(bar, load ? load->progress() : 0);
    co_await engine::NextFrame();
    if (release) {
      release = false;
      if (load) load->allowSceneActivation = true;
    }
  }
}

}  // namespace app
