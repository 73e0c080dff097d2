// The title scene's localiser: the logo, fonts and fixed texts of the title in the player's language, the
// progress line, and the loading line of the everyone's-fireworks browser.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneSingleton.h"
#include "engine/ui/Widgets.h"

class TitleManager;

class TitleSub : public app::SceneSingleton<TitleSub> {
 public:
  engine::Ref<TitleManager> tit;
  engine::Ref<engine::Image> title;                // the logo
  std::vector<std::string> tit_sp;                 // the logo's art for each language, by index
  std::vector<engine::Ref<engine::Label>> mess;    // fixed labels 0..10
  std::vector<engine::Ref<engine::Label>> modoru;  // every back-button caption
  std::string jp_font = "jp_font";
  std::string ch_font = "ch_font";
  std::string ch_font2 = "ch_font2";
  engine::Ref<engine::Label> l;
  engine::Ref<engine::Label> leftOutLine;  // under everyone's fireworks

  void Localise();
  // The font of the player's language; any other index leaves the label's font.
  void Font(engine::Label& label) const;
  // The loading line of everyone's fireworks (always in the Chinese face), and a notice in its place in the
  // player's language.
  void Loadings(std::string_view text);
  void ListNotice(std::optional<std::string_view> text);
  // The line under everyone's fireworks that says how many entries were left out; empty hides it.
  void ListLeftOut(std::string_view text);
};
