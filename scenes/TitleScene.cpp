// The title scene. Its menus arrive with the title screen; until then it greets the player.
#include "scenes/Build.h"
#include "scenes/Scenes.h"

namespace scenes {

void BuildTitle(engine::Scene& scene) {
  AddCamera(scene);
  AddNightSky(scene);
  engine::Object& canvas = AddCanvas(scene, "Canvas");
  auto& name = AddLabel(canvas, "TitleLogo", {0, 160}, {1400, 220}, "ほしまど", 120);
  name.bold = true;
  AddLabel(canvas, "Placeholder", {0, -120}, {1400, 80}, "The stage select opens here soon.", 36);
}

}  // namespace scenes
