// The recipe of every sound cue the game plays, for when no file under assets/audio stands in for it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/CueLibrary.h"
#include "engine/audio/Synth.h"

namespace scenes::sound {

struct CueRecipe {
  std::string path;  // "BGM/game", "SE/kettei"
  engine::audio::synth::Recipe recipe;
  // Background tracks: tempo and metre, which the loop's length keeps whole bars of.
  float bpm = 0;
  int beatsPerBar = 0;
  // Effects and the title's music are made at start-up; the other tracks when their scene first plays them.
  engine::audio::Synthesis when = engine::audio::Synthesis::AtStart;
};

const std::vector<CueRecipe>& CueRecipes();
const CueRecipe* FindCueRecipe(std::string_view path);

// Registers every recipe with the front end's library, the title's music first.
void AddCueRecipes(engine::audio::CueLibrary& library);

}  // namespace scenes::sound
