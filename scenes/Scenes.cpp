#include "scenes/Scenes.h"

#include "data/Data.h"
#include "data/PrefKeys.h"
#include "engine/art/ArtLibrary.h"
#include "scenes/art/CommonArt.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/art/TitleArt.h"
#include "scenes/art/Typefaces.h"
#include "scenes/sound/CueRecipes.h"
#include "text/Language.h"
#include "text/ShareTexts.h"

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
  // What the loader and the title show, the longest first: the title's logo is the stored language's.
  const int language = engine.prefs().GetInt(PrefKeys::SUB.name, PrefKeys::SUB.fallback);
  const char* logo = art::kLogos[static_cast<size_t>(text::IsLanguage(language) ? language : PrefKeys::SUB.fallback)];
  engine::art::Art().DrawAtStart({art::kTitleTown, art::kHanabi, art::kStamp, logo, "bg/sky", art::kMoon, "bg/stars",
                                  "ui/panel", "ui/button", "ui/bar_back", "ui/bar_fill", "ui/knob", "fx/glow",
                                  "fx/star", art::kCat});
  sound::AddCueRecipes(engine::audio::Cues());
  engine.RegisterScene(kLoaderScene, [firstScene](engine::Scene& scene) { BuildLoader(scene, firstScene); });
  engine.RegisterScene("Title", BuildTitle);
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("CriateMode", BuildCriateMode);
}

namespace {

// The notice in the language `sub`, drawn with its plain font.
engine::NoticeText Copied(int sub) {
  return {std::string(text::CopiedText(sub).value_or("")), std::string(text::PlainFont(sub).value_or(text::JP_FONT))};
}

}  // namespace

engine::WindowLook Look() {
  return {.title = "ほしまど StarWindow",
          .typefaces = art::Typefaces(),
          .sky = palette::kSkyTop,
          .noticeBoard = "ui/panel",
          .noticeText = palette::kText,
          // By the system's language, which the game's own setting does not follow.
          .copiedNotice = {{"Japanese", Copied(text::JAPANESE)},
                           {"ChineseSimplified", Copied(text::CHINESE_SIMPLIFIED)},
                           {"Chinese", Copied(text::CHINESE_SIMPLIFIED)},
                           {"ChineseTraditional", Copied(text::CHINESE_TRADITIONAL)},
                           {"", Copied(text::ENGLISH)}}};
}

}  // namespace scenes
