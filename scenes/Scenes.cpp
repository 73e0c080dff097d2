#include "scenes/Scenes.h"

#include <string>
#include <vector>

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
  // What the loader shows, and the title when it comes next, the longest first; the logo is the stored language's.
  std::vector<std::string> first = {"bg/sky", "bg/stars", "ui/bar_back", "ui/bar_fill", "ui/knob"};
  if (!boot) {
    const int language = engine.prefs().GetInt(PrefKeys::SUB.name, PrefKeys::SUB.fallback);
    const char* logo = art::kLogos[static_cast<size_t>(text::IsLanguage(language) ? language : PrefKeys::SUB.fallback)];
    first.insert(first.begin(), {art::kTitleTown, art::kHanabi, art::kStamp, logo});
    first.insert(first.end(), {art::kMoon, "ui/panel", "ui/button", "fx/glow", "fx/star", art::kCat});
  }
  engine::art::Art().DrawAtStart(std::move(first));
  sound::AddCueRecipes(engine::audio::Cues());
  engine.RegisterScene(kLoaderScene, [firstScene](engine::Scene& scene) { BuildLoader(scene, firstScene); });
  engine.RegisterScene("Title", BuildTitle);
  engine.RegisterScene("GameMain", BuildGameMain);
  engine.RegisterScene("CriateMode", BuildCriateMode);
}

namespace {

// The notice in the language `sub`, drawn with its plain font; in English before a language is known.
engine::NoticeText Copied(int sub) {
  if (!text::CopiedText(sub)) sub = text::ENGLISH;
  return {std::string(*text::CopiedText(sub)), std::string(text::PlainFont(sub).value_or(text::JP_FONT))};
}

}  // namespace

engine::WindowLook Look() {
  return {.title = "ほしまど StarWindow",
          .typefaces = art::Typefaces(),
          .sky = palette::kSkyTop,
          .noticeBoard = "ui/panel",
          .noticeText = palette::kText,
          // In the language the game shows, like the screen it appears over.
          .copiedNotice = [] { return Copied(Data::Language()); }};
}

}  // namespace scenes
