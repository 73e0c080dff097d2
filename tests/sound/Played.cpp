/*
 * Renders cues on first request and keeps them in static maps for the rest of the process, once as
 * the mixer's samples and once, derived from those, as stereo for the meter.
 */
#include "tests/sound/Played.h"

#include <map>

#include "scenes/sound/CueRecipes.h"
#include "tools/sound/Render.h"

namespace soundtest {

namespace {

sound::Sounds& Rendered() {
  static sound::Sounds sounds;
  return sounds;
}

}  // namespace

const sound::Sound& Played(const std::string& cue) {
  auto& sounds = Rendered();
  auto it = sounds.find(cue);
  if (it == sounds.end()) {
    // The cue must have a recipe, as the result is used without a check.
    const auto& recipe = scenes::sound::FindCueRecipe(cue)->recipe;
    it = sounds.emplace(cue, sound::Sound{sound::RenderCue(recipe), recipe.loop}).first;
  }
  return it->second;
}

const sound::Stereo& Heard(const std::string& cue) {
  static std::map<std::string, sound::Stereo> heard;
  auto it = heard.find(cue);
  if (it == heard.end()) it = heard.emplace(cue, sound::ToStereo({Played(cue).samples, sound::kRenderRate, 2})).first;
  return it->second;
}

const sound::Sounds& AllPlayed() {
  // Called for its effect of filling the map; cues already rendered cost only a lookup.
  for (const auto& cue : scenes::sound::CueRecipes()) Played(cue.path);
  return Rendered();
}

}  // namespace soundtest
