#include "scenes/Scenes.h"

#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/art/ArtLibrary.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/TitleArt.h"
#include "scenes/sound/CueRecipes.h"

namespace scenes {

void RegisterScenes(engine::Engine& engine, const std::optional<data::PlayRequest>& boot) {
  std::optional<std::string> firstScene;
  if (boot) {
    // What the title would have left: the request, and the language it reads when it starts.
    Data& data = Data::Live();
    data.play = *boot;
    data.sub = engine.prefs().GetInt(PrefKeys::SUB.name, PrefKeys::SUB.fallback);
    firstScene = std::string(boot->Scene());
  }
  // The drawings and sound recipes of every scene, once: registering a drawing makes the front end draw its
  // textures anew.
  art::AddCommonArt(engine::art::Art());
  art::AddGameArt(engine::art::Art());
  art::AddTitleArt(engine::art::Art());
  sound::AddCueRecipes(engine::audio::Cues());
  engine.RegisterScene(kLoaderScene, [firstScene](engine::Scene& scene) { BuildLoader(scene, firstScene); });
  engine.RegisterScene("Title", BuildTitle);
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("CriateMode", BuildCriateMode);
}

engine::WindowLook Look() { return {.sky = palette::kSkyTop, .noticeBoard = "ui/panel", .noticeText = palette::kText}; }

}  // namespace scenes
