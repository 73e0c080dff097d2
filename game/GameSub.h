// The game scene's localiser: writes the fixed labels in the player's language and gives labels the font that
// can draw it.
#pragma once

#include <string>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/ui/Widgets.h"

class GameSub : public app::SceneSingleton<GameSub> {
 public:
  std::vector<engine::Ref<engine::Label>> mess;   // fixed labels 0..12
  std::vector<engine::Ref<engine::Label>> mess_;  // rich-text labels; entry 0 is the launch button's caption
  std::string jp_font = "jp_font";
  std::string ch_font = "ch_font";
  std::string ch_font2 = "ch_font2";

  // Fonts and texts of every fixed label in the language of the player.
  void Localise();
  // The font of the player's language; any other index leaves the label's font.
  void Font(engine::Label& label) const;
};
