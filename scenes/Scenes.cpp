#include "scenes/Scenes.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  engine.RegisterScene(kLoaderScene, BuildLoader);
  engine.RegisterScene("Title", BuildTitle);
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("CriateMode", BuildCriateMode);
}

}  // namespace scenes
