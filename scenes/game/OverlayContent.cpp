// Overlays above the play: the two-page how-to-play panel and the loading screen of a held scene switch.
#include "engine/tween/Tweens.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "scenes/Breathe.h"
#include "scenes/Build.h"
#include "scenes/PopNotice.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"
#include "text/GameTexts.h"

namespace scenes {

using engine::Object;
using engine::Ref;

namespace {

// Prepares two full-screen panels in advance and leaves them hidden, the how-to-play panel with a
// Ref in the GUI controller and the loading screen with one in the game manager. The page button
// reports to the controller's Asobikata_OK, while closing is done by the animation "kieru", which
// fades the panel over the time below and then calls AnimeEnd.
constexpr float kCloseTime = 0.25f;

}  // namespace

void BuildHowToPlay(GameMainParts& p) {
  Object& overlay = AddCanvas(p.scene, "HowToPlay", canvas::kHowToPlay);
  Object& tut = overlay.AddChild("tut");
  Place(tut, {0, 0}, {1920, 1080});
  auto& group = tut.AddComponent<engine::CanvasGroup>();
  auto& animator = tut.AddComponent<engine::Animator>();
  auto& end = tut.AddComponent<AnimeEnd>();
  // The disappearing animation: the panel fades out and hides itself at the end.
  animator.Bind("kieru", [g = Ref<engine::CanvasGroup>(group), e = Ref<AnimeEnd>(end)] {
    if (!g) return;
    // The fade ends a quarter of a second later, so the callback tests both Refs again.
    engine::tween::Fade(*g, 0, kCloseTime).OnComplete([g, e] {
      if (e) e->Kieru();
      // Restored after the panel has been hidden; otherwise it would still be transparent the next
      // time it opens.
      if (g) g->alpha = 1;
    });
  });

  AddImage(tut, "Dim", {0, 0}, {1920, 1080}, "", engine::Color{0.02f, 0.03f, 0.1f, 0.72f});
  Object& panel = AddImage(tut, "Panel", {0, 0}, {1320, 900}, "ui/panel").object();
  panel.AddComponent<PopNotice>().hold = -1;
  // Page one in Japanese is only the starting picture.
  engine::Image& picture = AddImage(panel, "tu_Image", {0, 50}, {1200, 680}, art::HowToPlayPicture(1, text::JAPANESE));
  picture.preserveAspect = true;
  const auto gui = Ref<GUIController>(p.gui);
  engine::Button& page =
      AddButton(panel, "Asobikata_OK", {0, -360}, {460, 104}, std::string(text::TU_PAGE1_CAPTION), 40);
  page.onClick.AddListener([gui] {
    if (gui) gui->Asobikata_OK();
  });
  // Only the inner object is hidden, so showing the panel takes no more than activating tut.
  tut.SetActive(false);

  p.gui.tut = Ref<Object>(tut);
  p.gui.tu_Image = Ref<engine::Image>(picture);
  p.gui.tu_ButtonText = Ref<engine::Label>(HeldCaption(page, "tu_ButtonText"));
  // Both lists are indexed by language number, with one picture for each page.
  for (int sub = 0; sub < text::LANGUAGE_COUNT; ++sub) {
    p.gui.tuP1[static_cast<size_t>(sub)] = art::HowToPlayPicture(1, sub);
    p.gui.tuP2[static_cast<size_t>(sub)] = art::HowToPlayPicture(2, sub);
  }
}

void BuildLoading(GameMainParts& p) {
  Object& overlay = AddCanvas(p.scene, "LoadingCanvas", canvas::kLoading);
  engine::Image& screen = AddImage(overlay, "Loading", {0, 0}, {1920, 1080}, "", palette::kSkyTop.WithAlpha(0.96f));
  Object& flower = AddImage(screen.object(), "Flower", {0, 90}, {300, 300}, art::kHanabi).object();
  flower.AddComponent<Breathe>().amount = 0.08f;
  auto& bar = AddSlider(screen.object(), "Slider", {0, -180}, {720, 26});
  // The slider only shows progress, so the player must not be able to drag it.
  bar.interactable = false;
  // Flower and slider are children of this image and disappear with it.
  screen.object().SetActive(false);
  p.gameManager.Loading = Ref<Object>(screen.object());
  p.gameManager.Slider = Ref<engine::Slider>(bar);
}

}  // namespace scenes
