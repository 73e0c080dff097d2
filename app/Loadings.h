// The loader scene's controller: the application opens here and hands over to the scene named by GOTO, which the
// loader scene's content sets (from the command line) or leaves unset.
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
  // Scene to load; unset or empty means "Title".
  std::optional<std::string> GOTO;

  std::shared_ptr<engine::AsyncLoad> async;
  engine::Ref<engine::Slider> Slider;

  void Start() override;

 private:
  engine::Routine Load();
};

}  // namespace app
