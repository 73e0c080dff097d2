// The scene the application opens on: the sky, the name of the game and a bar following the title's load.
#include "app/Loadings.h"
#include "scenes/Build.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildLoader(engine::Scene& scene, const std::optional<std::string>& firstScene) {
  AddCamera(scene);
  AddNightSky(scene);
  engine::Object& canvas = AddCanvas(scene, "Canvas");
  auto& title = AddLabel(canvas, "GameName", {0, 120}, {1200, 200}, "ほしまど", 96);
  title.bold = true;
  AddLabel(canvas, "Subtitle", {0, 10}, {1200, 80}, "StarWindow", 40, palette::kOutline);
  auto& bar = AddSlider(canvas, "Slider", {0, -300}, {720, 24});
  bar.interactable = false;

  auto& loader = canvas.AddComponent<app::Loadings>();
  loader.Slider = engine::Ref<engine::Slider>(bar);
  loader.GOTO = firstScene;
}

}  // namespace scenes
