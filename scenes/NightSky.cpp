/*
 * Builds the backdrop from two sprites of one size, the gradient at order -100 and the stars at
 * -99.
 */
#include "scenes/Build.h"
#include "scenes/Scenes.h"

namespace scenes {

void AddNightSky(engine::Scene& scene) {
  engine::Object& sky = scene.CreateRoot("Sky");
  sky.transform().localPosition = {0, 0, 50};
  AddSprite(sky, "Gradient", {0, 0, 0}, "bg/sky", {19.2f, 10.8f}, -100);
  AddSprite(sky, "Stars", {0, 0, -1}, "bg/stars", {19.2f, 10.8f}, -99);
}

}  // namespace scenes
