#include "scenes/Scenes.h"

#include "engine/art/ArtLibrary.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/TitleArt.h"
#include "scenes/sound/CueRecipes.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine) {
  // The drawings and sound recipes of every scene, once: registering a drawing makes the front end draw its
  // textures anew.
  art::AddCommonArt(engine::art::Art());
  art::AddGameArt(engine::art::Art());
  art::AddTitleArt(engine::art::Art());
  sound::AddCueRecipes(engine::sdl::Cues());
  engine.RegisterScene(kLoaderScene, BuildLoader);
  engine.RegisterScene("Title", BuildTitle);
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("CriateMode", BuildCriateMode);
}

}  // namespace scenes
