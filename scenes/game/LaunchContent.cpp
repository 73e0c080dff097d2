// The launch layer: the tall night over the festival town that the camera drops into, the mortar and the
// launcher, the rising charge, the big chrysanthemum, the sparks of the bloom, and the result canvas with the
// score, the seal, the message panel and the four end buttons.
#include <cmath>

#include "engine/render/WindowLook.h"
#include "engine/ui/RectTransform.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "game/PanelProcess.h"
#include "game/TableColor.h"
#include "scenes/Build.h"
#include "scenes/FadeWithScale.h"
#include "scenes/FireworkBurst.h"
#include "scenes/LaunchCurtain.h"
#include "scenes/LaunchShell.h"
#include "scenes/PopNotice.h"
#include "scenes/WorldAnchor.h"
#include "scenes/art/GameArt.h"
#include "scenes/art/Palette.h"
#include "scenes/game/GameMainParts.h"
#include "text/GameTexts.h"

namespace scenes {

using engine::Label;
using engine::Object;
using engine::RectTransform;
using engine::Ref;

namespace {

// The launch site, far below the field: the camera drops 10.6 units to it.
constexpr engine::Vec3 kSky{0, -5.3f, 0};
// In world units, like the launcher's place and the shell's start. A drawing that is a child of bg
// must take kSky off first, or it would be shifted by the sky's own offset.
constexpr engine::Vec3 kMortar{-2.6f, -14.1f, 0};
constexpr engine::Vec3 kLauncher{-1.25f, -13.3f, 0};
constexpr float kOffStage = -760;  // where the end buttons wait below the screen

// A label with no Japanese text gives an empty string, so the caller always gets a usable caption.
std::string Own(int label) { return std::string(text::GameLabel(label, text::JAPANESE).value_or("")); }

Ref<RectTransform> RectOf(Object& o) { return Ref<RectTransform>(o.GetComponent<RectTransform>()); }

// Every coloured cell of the finished field becomes a source of sparks.
void BurstFromField(FireworkBurst& burst, const FieldHandler& field) {
  // Walks the largest possible board rather than the current stage's size: places where Cell gives
  // null are skipped, and so are cells whose colour is NONE. Positions are taken in world space at
  // the moment of the call, so a source sits where its cell stands then. A field with no coloured
  // cell still calls Burst, with an empty list.
  std::vector<FireworkBurst::Source> sources;
  for (int x = 0; x < board::MAX_WIDTH; ++x)
    for (int y = 0; y < board::MAX_HEIGHT; ++y)
      if (const PanelProcess* cell = field.Cell(x, y); cell && cell->colorNum != COL::NONE)
        sources.push_back({cell->transform().position(), game::TableColor(cell->colorNum)});
  burst.Burst(sources);
}

// Builds the parts that stand in the world rather than on the canvas, and leaves their handles in
// fieldParts. Must run before BuildResult, whose shout is anchored to the launcher made here.
void BuildWorld(GameMainParts& p, FireworkBurst& burst) {
  FieldParts& field = p.fieldParts;
  Object& bg = p.scene.CreateRoot("bg");
  // Half of the camera's 10.6 drop, so the sky's middle lies midway between the field view and the
  // launch site.
  bg.transform().localPosition = kSky;
  AddSprite(bg, "Sky", {0, 0, 0}, art::kLaunchSky, {19.8f, 22.2f}, layer::kLaunchSky);
  AddSprite(bg, "Stars", {0, 5.2f, 0}, "bg/stars", {19.8f, 11.1f}, layer::kLaunchSky + 1);
  AddSprite(bg, "Town", {0, -8.75f, 0}, art::kTown, {19.8f, 4.33f}, layer::kLaunchTown);
  // The mortar is placed relative to bg: -14.1 - (-5.3) gives a local y of -8.8, which lands back
  // at -14.1 in the world.
  AddSprite(bg, "Mortar", kMortar - kSky, art::kMortar, {0.8f, 1.0f}, layer::kLaunchSite);
  bg.SetActive(false);
  field.bg = Ref<Object>(bg);

  // Under a root of its own, so it is shown and hidden apart from bg, and kLauncher is used
  // without taking kSky off.
  engine::SpriteRenderer& launcher = AddSprite(p.scene.CreateRoot("Launch"), "last_chara", kLauncher, art::kCharaLaunch,
                                               {2.4f, 2.6f}, layer::kLaunchSite);
  launcher.object().SetActive(false);
  field.last_chara = Ref<Object>(launcher.object());

  Object& kayaku = p.scene.CreateRoot("kayaku");
  // Starts 0.4 above the mortar's place, at y -13.7, and is given the field's centre as its top.
  kayaku.transform().localPosition = kMortar + engine::Vec3{0, 0.4f, 0};
  kayaku.AddComponent<engine::Animator>();
  auto& shell = kayaku.AddComponent<LaunchShell>();
  shell.sparks = Ref<FireworkBurst>(burst);
  shell.top = FIELD_CENTRE;
  AddSprite(kayaku, "Glow", {0, 0, 0}, "fx/glow", {1.4f, 1.4f}, layer::kShell, palette::kFire.WithAlpha(0.7f));
  AddSprite(kayaku, "Core", {0, 0, 0}, art::kShell, {0.5f, 0.5f}, layer::kShell);
  kayaku.SetActive(false);
  field.kayaku = Ref<Object>(kayaku);

  engine::SpriteRenderer& hanabi = AddSprite(p.scene.CreateRoot("Hanabi"), "hanabi", {3.55f, 1.7f, 0}, art::kHanabi,
                                             {3, 3}, layer::kHanabi, palette::kGoldLight.WithAlpha(0.85f));
  // Hidden by a zero scale while the object itself stays active, unlike the backdrop, launcher and
  // shell, which start inactive.
  hanabi.object().transform().localScale = {0, 0, 0};
  hanabi.object().AddComponent<FadeWithScale>();  // gone once the burst has opened fully
  field.hanabi = Ref<Object>(hanabi.object());

  // The listener outlives this function, so it holds Refs of its own instead of the parameters,
  // and checks both before each burst.
  const auto fieldRef = Ref<FieldHandler>(p.field);
  const auto burstRef = Ref<FireworkBurst>(burst);
  p.field.onFirework.AddListener([fieldRef, burstRef] {
    if (fieldRef && burstRef) BurstFromField(*burstRef, *fieldRef);
  });
}

engine::Button& EndButton(Object& parent, const char* name, float x, engine::Vec2 size, const char* icon,
                          std::string caption, int fontSize) {
  // Created at kOffStage: with the canvas reaching down to -540, even the 130-high button has its
  // top edge at -695, out of sight.
  engine::Button& button = AddButton(parent, name, {x, kOffStage}, size, std::move(caption), fontSize);
  const float iconSize = size.y * 0.6f;
  // The caption string was moved into the button above, so whether there is one is read from the
  // label, not from the parameter.
  Label& text = Caption(button);
  const bool captioned = !text.text.empty();
  // With a caption the icon moves to the left end: a 620 by 130 button puts it at -310 + 65 + 4 =
  // -241, and the text area, 490 wide, is centred at 39. Without one the icon stays in the middle.
  AddImage(button.object(), "Icon", {captioned ? -size.x / 2 + size.y / 2 + 4 : 0, 0}, {iconSize, iconSize}, icon)
      .raycastTarget = false;
  if (captioned) Place(text.object(), {size.y * 0.3f, 0}, {size.x - size.y, size.y});
  return button;
}

// Fills label slots 9 to 12 of gameSub.mess by index, so BuildHud must already have handed over
// the full-sized list; run later, it would replace these entries.
void BuildResult(GameMainParts& p, Object& layer) {
  FieldParts& field = p.fieldParts;

  // The launcher's shout, kept beside the launcher as the camera moves.
  engine::Image& shout = AddImage(layer, "Shout", {0, 0}, {520, 200}, art::kBubble);
  shout.raycastTarget = false;
  auto& anchor = shout.object().AddComponent<WorldAnchor>();
  // Copied now, so the launcher has to exist by this point.
  anchor.target = field.last_chara;
  anchor.offset = {-250, 190};
  Label& line = AddLabel(shout.object(), IndexedName("mess", 11), {0, 14}, {470, 140}, Own(11), 32, palette::kInk);
  p.gameSub.mess[11] = Ref<Label>(line);

  // Below the band where the copied notice of a share shows.
  Label& score = AddLabel(layer, "kuoriteliText", {0, 540 - engine::kNoticeBand - 165}, {1500, 330}, "", 150);
  score.bold = true;
  field.kuoriteliText = Ref<Label>(score);

  engine::Image& stamp = AddImage(layer, "stamp", {560, 280}, {270, 270}, art::kStamp);
  stamp.raycastTarget = false;
  stamp.object().transform().localRotation = 12;
  stamp.object().AddComponent<PopNotice>().hold = -1;
  stamp.object().SetActive(false);
  field.stamp = Ref<Object>(stamp.object());

  // Clear of the score's digits above and the buttons below.
  engine::Image& miman = AddImage(layer, "miman", {0, 0}, {1040, 170}, "ui/panel");
  miman.raycastTarget = false;
  miman.object().AddComponent<PopNotice>().hold = -1;
  // Named after the field handler's own field; the localiser's label 12 holds it too.
  Label& message = AddLabel(miman.object(), "mimanMessage", {0, 0}, {960, 150}, Own(12), 40);
  miman.object().SetActive(false);
  field.miman = Ref<Object>(miman.object());
  field.mimanMessage = Ref<Label>(message);
  p.gameSub.mess[12] = Ref<Label>(message);

  const auto gui = Ref<GUIController>(p.gui);
  const auto manager = Ref<GameManager>(p.gameManager);
  // Spans -310 to 310 and so overlaps the other three across the screen; it cannot share a row
  // with them when shown.
  engine::Button& next = EndButton(layer, "nextButton", 0, {620, 130}, art::kIconNext, Own(10), 46);
  next.onClick.AddListener([gui] {
    if (gui) gui->NextStage();
  });
  engine::Button& retry = EndButton(layer, "retryButton", -190, {380, 110}, art::kIconRetry, Own(9), 38);
  retry.onClick.AddListener([gui] {
    if (gui) gui->Retry();
  });
  engine::Button& home = EndButton(layer, "homeButton", 95, {150, 110}, art::kIconHome, "", 36);
  home.onClick.AddListener([gui] {
    if (gui) gui->GoTitle();
  });
  engine::Button& share = EndButton(layer, "tweetButton", 275, {150, 110}, art::kIconShare, "", 36);
  share.onClick.AddListener([manager] {
    if (manager) manager->TweetProcess();
  });
  for (engine::Button* b : {&next, &retry, &home, &share}) PressFeedback(b->object());
  // The slots follow the text numbers, not the order of creation: 9 is retry, 10 is next. Home and
  // share show only icons and have no slot.
  p.gameSub.mess[9] = Ref<Label>(HeldCaption(retry, IndexedName("mess", 9)));
  p.gameSub.mess[10] = Ref<Label>(HeldCaption(next, IndexedName("mess", 10)));
  field.retryButton = RectOf(retry.object());
  field.nextButton = RectOf(next.object());
  field.homeButton = RectOf(home.object());
  field.tweetButton = RectOf(share.object());
}

}  // namespace

void BuildLaunchLayer(GameMainParts& p) {
  Object& layer = AddCanvas(p.scene, "last_canvas", canvas::kLaunch);
  // Takes the handle as it is now, so the heads-up display must be built first.
  layer.AddComponent<LaunchCurtain>().hud = p.hud;
  // The black overlay, then the sparks above it, then the result.
  engine::Image& black = AddImage(layer, "black", {0, 0}, {1920, 1080}, "", engine::Color{0, 0, 0, 0});
  p.fieldParts.black = Ref<engine::Image>(black);
  Object& sparks = layer.AddChild("FireworkBurst");
  Place(sparks, {0, 0}, {1920, 1080});
  // Made before the world and the result: the shell and the firework listener both keep a Ref to
  // it, and its place among the children sets what it draws over.
  auto& burst = sparks.AddComponent<FireworkBurst>();
  BuildWorld(p, burst);
  BuildResult(p, layer);
  layer.SetActive(false);
  p.fieldParts.last_canvas = Ref<Object>(layer);
}

}  // namespace scenes
