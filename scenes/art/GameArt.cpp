/*
 * Looks up the how-to-play picture for a page and language, and registers the game scene's
 * drawings by calling one function per group.
 */
#include "scenes/art/GameArt.h"

#include <array>

#include "text/Language.h"

namespace scenes::art {

const char* HowToPlayPicture(int page, int sub) {
  static constexpr std::array<std::array<const char*, text::LANGUAGE_COUNT>, 2> kPictures = {{
      {"tut/p1_jp", "tut/p1_en", "tut/p1_sc", "tut/p1_tc"},
      {"tut/p2_jp", "tut/p2_en", "tut/p2_sc", "tut/p2_tc"},
  }};
  if (page < 1 || page > 2 || !text::IsLanguage(sub)) return "";
  return kPictures[static_cast<size_t>(page - 1)][static_cast<size_t>(sub)];
}

void AddGameArt(engine::art::ArtLibrary& art) {
  // kCell stands for the whole set: finding it means an earlier call registered everything.
  if (art.Find(kCell)) return;
  AddFieldArt(art);
  AddCharacterArt(art);
  AddHudArt(art);
  AddLaunchArt(art);
}

}  // namespace scenes::art
