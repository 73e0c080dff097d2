// The hint button below the thrower, and the layer of the hint marks over the cells, under the seeds (a
// take-back mark's cross over them).
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/HintGiver.h"
#include "scenes/Breathe.h"
#include "scenes/Build.h"
#include "scenes/ColourAid.h"
#include "scenes/art/GameArt.h"
#include "scenes/game/GameMainParts.h"
#include "text/HintTexts.h"
#include "text/Language.h"

namespace scenes {

namespace {

constexpr engine::Vec2 kMarkerSize{0.56f, 0.56f};
constexpr engine::Vec2 kSeedSize{0.26f, 0.26f};
constexpr engine::Vec2 kButtonSize{300, 96};

// A seed of the colour in a pulsing cream ring; the giver tints the seed.
void MarkerTemplate(engine::Object& o) {
  // Seed and ring share order 7, one above the rim's 6 and one below the 8 of the seeds in play.
  AddColourAid(o, AddSprite(o, "Sprite", {0, 0.02f, 0}, art::kSeed, kSeedSize, layer::kRim + 1));
  auto& ring = AddSprite(o, "Ring", {0, 0, 0}, art::kHintMarker, kMarkerSize, layer::kRim + 1, palette::kText);
  auto& pulse = ring.object().AddComponent<Breathe>();
  pulse.amount = 0.12f;
  pulse.period = 0.9f;
}

// A pulsing cream ring round the laid seed and a cross over it: take this one back.
void TakeBackTemplate(engine::Object& o) {
  auto& ring = AddSprite(o, "Ring", {0, 0, 0}, art::kHintMarker, kMarkerSize, layer::kRim + 1, palette::kText);
  auto& pulse = ring.object().AddComponent<Breathe>();
  pulse.amount = 0.12f;
  pulse.period = 0.9f;
  AddSprite(o, "Cross", {0, 0.02f, 0}, art::kTakeBackMark, kMarkerSize, layer::kSeed + 1);
}

}  // namespace

void BuildHints(GameMainParts& p) {
  HintGiver& hints = p.scene.CreateRoot("HintGiver").AddComponent<HintGiver>();
  hints.gameManager = engine::Ref<GameManager>(p.gameManager);
  hints.fieldHandler = engine::Ref<FieldHandler>(p.field);
  hints.markerPrefab = MarkerTemplate;
  hints.takeBackPrefab = TakeBackTemplate;
  if (engine::Object* seeds = p.fieldParts.seedObjects.get(); seeds && seeds->parent())
    hints.markersParent = engine::Ref<engine::Object>(seeds->parent()->AddChild("hintMarkers"));

  engine::Object& hud = p.hud->object();
  engine::Button& button =
      AddButton(hud, "HintButton", {740, -430}, kButtonSize, std::string(*text::HintCaption(text::JAPANESE)), 34);
  auto& glyph = AddImage(button.object(), "Icon", {-kButtonSize.x / 2 + kButtonSize.y / 2 + 6, 0},
                         {kButtonSize.y * 0.6f, kButtonSize.y * 0.6f}, art::kIconHint);
  glyph.raycastTarget = false;
  engine::Label& caption = HeldCaption(button, "hintText");
  Place(caption.object(), {kButtonSize.y * 0.3f, 0}, {kButtonSize.x - kButtonSize.y, kButtonSize.y});
  const auto giver = engine::Ref<HintGiver>(hints);
  button.onClick.AddListener([giver] {
    if (giver) giver->Press();
  });
  PressFeedback(button.object());
  hints.button = engine::Ref<engine::Object>(button.object());
  hints.caption = engine::Ref<engine::Label>(caption);
}

}  // namespace scenes
