// The loader scene's controller: the application opens here and hands over to the scene named by GOTO.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/AsyncLoad.h"
#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace app {

class Loadings : public engine::Component {
 public:
  // Scene to load; unset or empty means "Title". The game never writes it.
  static inline std::optional<std::string> GOTO;

  std::shared_ptr<engine::AsyncLoad> async;
  engine::Ref<engine::Slider> Slider;

  void Start() override;

 private:
  engine::Routine Load();
};

}  // namespace app
