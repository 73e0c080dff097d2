// The launch: the press of the launch button, the timeline up to the firework that play and create mode share,
// a tap that hurries it on, the score caption stepping aside for the burst, and the end buttons sliding in with
// the result's music after them.
#include "app/SetActive.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Widgets.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"
#include "game/ShapeFieldViewer.h"

namespace tween = engine::tween;

namespace {

constexpr float kBlackInTime = 0.5f;
constexpr float kBgmFadeTime = 1;

constexpr float kCameraLow = -10.6f;
constexpr float kCameraDropTime = 0.01f;
constexpr float kBlackOutTime = 0.5f;
constexpr float kCameraRiseTime = 1;
constexpr float kSeedPopScale = 1.3f;
constexpr float kSeedPopTime = 0.5f;

constexpr engine::Vec3 kHanabiStart{3.55f, 1.7f, 0};
constexpr engine::Vec3 kHanabiStartScale{0.1f, 0.1f, 0};
constexpr float kHanabiRiseTime = 0.25f;
constexpr float kHanabiRiseScale = 0.5f;
constexpr float kHanabiOpenTime = 5;
constexpr float kHanabiOpenScale = 3;
constexpr float kHanabiFallY = -3.55f;
constexpr float kBlackDim = 0.7f;
constexpr float kBlackDimTime = 0.5f;

// The score caption stands small in the upper left while the firework is at its brightest, then comes back.
constexpr engine::Vec3 kCaptionAside{-640, 400, 0};
constexpr float kCaptionAsideScale = 0.55f;
constexpr float kBrightTime = 1;
constexpr float kCaptionReturnTime = 0.35f;

// Written to the engine's time scale by Update() and put back to 1 by EndHurry().
constexpr float kHurry = 4;

// The result is not left silent: once the verdict's phrase has rung out, the title's music plays on under it.
constexpr float kResultMusicDelay = 2.5f;
constexpr const char* kResultMusic = "BGM/Tittle";  // how much faster the rest of a launch runs after a tap

constexpr float kButtonSlideTime = 0.5f;
constexpr float kButtonRow = -335;
constexpr float kNextButtonRow = -190;

// Moves just the local height, so each button keeps the horizontal place it has in the scene; a
// button that is not wired is skipped.
void Slide(const engine::Ref<engine::RectTransform>& button, float y) {
  if (auto* rt = button.get()) tween::LocalMoveY(rt->object(), y, kButtonSlideTime).SetEase(tween::Ease::OutBounce);
}

}  // namespace

void FieldHandler::ExplosionPanels() {
  // Lets a second press of the button pass without effect. The same flag opens the stretch in
  // which Update() listens for a hurrying tap.
  if (endTap) return;
  endTap = true;
  BeginLaunch();
  StartRoutine(StartAnimation());
}

void FieldHandler::BeginLaunch() {
  engine::Audio().PlaySE("SE/kettei");
  engine::Audio().FadeOutBGM(kBgmFadeTime);
  app::SetActive(parts_.last_canvas, true);
  if (auto* b = parts_.black.get()) tween::Fade(*b, 1, kBlackInTime);
}

engine::Routine FieldHandler::Launch() {
  // As long as the fade to black begun in BeginLaunch(), so the parts below are swapped while the
  // screen is dark.
  co_await engine::Wait(0.5f);

  app::SetActive(parts_.bg, true);
  for (const auto* group : {&parts_.miniguide, &parts_.frameObject, &parts_.frontObject, &parts_.goalObject, &bom})
    app::SetActive(*group, false);
  // Shrunk to nothing instead of switched off, so the scale tween further down can make the seeds
  // pop up from zero.
  if (auto* seeds = parts_.seedObjects.get()) seeds->transform().localScale = {0, 0, 0};
  engine::Audio().PlaySE("SE/fire0");
  engine::Audio().PlaySE("SE/hanabi");
  engine::Camera* camera = engine::MainCamera(engine::Engine::Get());
  {
    // The camera drops in 0.01 s behind the black, which then clears in 0.5 s. The character and
    // the charge appear after about 0.51 s, within the 1 s wait that follows and well before the
    // charge's animation is triggered.
    auto seq = tween::NewSequence();
    seq.SetLink(*this);
    if (camera) seq.Append(tween::LocalMoveY(camera->object(), kCameraLow, kCameraDropTime));
    if (auto* b = parts_.black.get()) seq.Append(tween::Fade(*b, 0, kBlackOutTime));
    seq.OnComplete([this] {
      app::SetActive(parts_.last_chara, true);
      app::SetActive(parts_.kayaku, true);
    });
  }
  co_await engine::Wait(1);

  if (camera) tween::LocalMoveY(camera->object(), 0, kCameraRiseTime);
  co_await engine::Wait(1);

  if (auto* k = parts_.kayaku.get())
    if (auto* animator = k->GetComponent<engine::Animator>()) animator->SetTrigger("bakuha");
  co_await engine::Wait(0.25f);

  if (auto* seeds = parts_.seedObjects.get()) tween::Scale(*seeds, kSeedPopScale, kSeedPopTime);
  // Gives the pop its full 0.5 s; CommitSeeds() then destroys the seed objects it was showing.
  co_await engine::Wait(0.5f);

  // The order from here matters. The seeds' colours go into the panels, the round is launched, the
  // colours are spread, and then the manager checks for a clear, which needs the launched round.
  // By the waits above this comes 3.25 s after the routine starts.
  CommitSeeds();
  gameManager->round().Launch();
  ExpandColor();
  gameManager->InPlayerAction_After();
  if (auto* shapes = gameManager->shapeFieldViewer.get()) {
    shapes->RefreshPanelColors(panels);
    shapes->KaitenGie(panels);
  }
  OpenHanabi();
}

// Turns the loose seed objects into panel colours. A seed already gone is skipped, and one whose
// panel is missing is destroyed without leaving a colour. Grid positions index the panels
// directly, so a listed seed must hold a position inside the grid.
void FieldHandler::CommitSeeds() {
  for (const auto& ref : seedList) {
    Seed* seed = ref.get();
    if (!seed) continue;
    if (PanelProcess* cell = panels[seed->xGrid][seed->yGrid].get()) cell->SetSeed(seed->colorNum);
    engine::Engine::Get().Destroy(seed->object());
  }
  seedList.clear();
}

// The firework grows from 0.1 to 0.5 in 0.25 s, then to 3 over 5 s. Sinking and the dimming of the
// background to 0.7 are joined to that second step. Without a firework object neither the caption
// moves nor onFirework fires.
void FieldHandler::OpenHanabi() {
  engine::Object* h = parts_.hanabi.get();
  if (!h) return;
  h->transform().SetPosition(kHanabiStart);
  h->transform().localScale = kHanabiStartScale;
  auto seq = tween::NewSequence();
  seq.Append(tween::MoveY(*h, kHanabiStart.y, kHanabiRiseTime));
  seq.Join(tween::Scale(*h, kHanabiRiseScale, kHanabiRiseTime));
  seq.Append(tween::Scale(*h, kHanabiOpenScale, kHanabiOpenTime));
  seq.Join(tween::MoveY(*h, kHanabiFallY, kHanabiOpenTime));
  if (auto* b = parts_.black.get()) seq.Join(tween::Fade(*b, kBlackDim, kBlackDimTime));
  CaptionAside();
  onFirework.Invoke();
}

void FieldHandler::CaptionAside() {
  engine::Label* label = parts_.kuoriteliText.get();
  if (!label) return;
  engine::Object& caption = label->object();
  // Place and size are read before the jump, as the return tween aims at them. The caption must
  // therefore be at rest when this is called; called while it stands aside, it would take that
  // spot for its home. It is back after 1 s of waiting and 0.35 s of movement.
  const engine::Vec3 home = caption.transform().localPosition;
  const engine::Vec3 homeScale = caption.transform().localScale;
  caption.transform().localPosition = kCaptionAside;
  caption.transform().localScale = homeScale * kCaptionAsideScale;
  auto seq = tween::NewSequence();
  seq.SetLink(*this);
  seq.AppendInterval(kBrightTime);
  seq.Append(tween::LocalMove(caption, home, kCaptionReturnTime).SetEase(tween::Ease::OutCubic));
  seq.Join(tween::Scale(caption, homeScale, kCaptionReturnTime).SetEase(tween::Ease::OutCubic));
}

// The score caption also carries the publish messages, which reach it through
// GUIController::QualityText().
void FieldHandler::ShowQuality(const std::string& text) {
  if (auto* label = parts_.kuoriteliText.get()) label->text = text;
}

void FieldHandler::Update() {
  // A tap counts only between the launch and the arrival of the end buttons, and only once, so
  // later taps do not touch the time scale.
  if (!endTap || endShown || hurried) return;
  auto* input = engine::Engine::Get().Find<engine::InputSystem>();
  if (!input || !input->pointer().pressedThisFrame()) return;
  hurried = true;
  engine::Engine::Get().time().timeScale = kHurry;
}

engine::Routine FieldHandler::ResultMusic() {
  co_await engine::Wait(kResultMusicDelay);
  engine::Audio().PlayBGM(kResultMusic);
}

// Does nothing unless a tap had set the hurry, so it can be called from both the end buttons and
// the destruction without overwriting a time scale set elsewhere.
void FieldHandler::EndHurry() {
  if (!hurried) return;
  hurried = false;
  engine::Engine::Get().time().timeScale = 1;
}

// The time scale belongs to the engine, not to the scene; leaving in mid-hurry would otherwise
// carry the fourfold speed into the next scene.
void FieldHandler::OnDestroy() { EndHurry(); }

void FieldHandler::SlideEndButtons(bool withNext) {
  // Set first, so a tap on the buttons is not taken as a wish to hurry. The time scale is then
  // back at 1 before the music's wait and the slides begin.
  endShown = true;
  EndHurry();
  StartRoutine(ResultMusic());
  Slide(parts_.retryButton, kButtonRow);
  // The next button comes in only on request and rests at -190, which is 145 above the row of the
  // other three at -335.
  if (withNext) Slide(parts_.nextButton, kNextButtonRow);
  Slide(parts_.homeButton, kButtonRow);
  Slide(parts_.tweetButton, kButtonRow);
}
