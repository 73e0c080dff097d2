/*
 * Drives the game screen around the field, from the opening animation to the way back to the
 * title. Init stores the manager and its field, then starts the intro as a routine, while Update
 * handles go-back and the hint timer. Two pieces of state gate input: tu_mode, read through
 * HowToPlayOpen, holds off taps on the field and makes Back close the pictures first, and
 * isGuideChangeEnable keeps the guide toggle off until the intro is over. Init must come before
 * Update and the stage labels, which use the manager unchecked.
 */
#include "game/GUIController.h"

#include <algorithm>

#include "app/SetActive.h"
#include "data/CriateModeOnly.h"
#include "data/Data.h"
#include "data/PrefKeys.h"
#include "data/StageNameDefine.h"
#include "data/TextLimits.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "game/GameSub.h"
#include "game/GoalViewer.h"
#include "text/DailyTexts.h"
#include "text/GameTexts.h"
#include "textrules/ShownText.h"

namespace tween = engine::tween;

namespace {

// Intro constants: where the boards start and land, and the field's settled scale.
constexpr float BOARD_START_X = -2000;
constexpr float BOARD_X = -960;
constexpr float CHARACTER_START_X = 2000;
constexpr float CHARACTER_X = 710;
constexpr float MINI_GUIDE_X = -3.55f;
constexpr float FIELD_SCALE = 0.95f;
constexpr float BLINK_STEP = 0.25f;
constexpr const char* GAME_TRACK = "game";
constexpr float MUSIC_HANDOVER = 0.5f;  // seconds the music of the scene before fades over

// The small guide rides on the model board: it starts as far to the left on screen as the board does, so the
// two slide in as one.
float MiniGuideStartX() {
  // perUnit is how many canvas units one world unit spans. The board travels 1040 canvas units,
  // from -2000 to -960, so at 100 per world unit the guide starts 10.4 to the left of its goal, at
  // -3.55 - 10.4 = -13.95. Without a camera it starts at its final place and does not slide.
  const auto* camera = engine::MainCamera(engine::Engine::Get());
  const float perUnit = camera ? camera->WorldToCanvas({1, 0, 0}).x - camera->WorldToCanvas({0, 0, 0}).x : 0;
  return perUnit > 0 ? MINI_GUIDE_X + (BOARD_START_X - BOARD_X) / perUnit : MINI_GUIDE_X;
}

bool Showing(const engine::Ref<engine::Object>& panel) {
  const engine::Object* o = panel.get();
  return o && o->activeSelf();
}

void SetLocalX(engine::Object& o, float x) {
  auto& p = o.transform().localPosition;
  p = {x, p.y, 0};
}

}  // namespace

void GUIController::FontOf(engine::Label& label) {
  if (auto* sub = GameSub::Instance()) sub->Font(label);
}

void GUIController::Init(GameManager& manager) {
  gameManager = engine::Ref<GameManager>(manager);
  fieldHandler = manager.fieldHandler;
  if (auto* bubble = hukidashi.get())
    hukidashiRect = engine::Ref<engine::RectTransform>(bubble->GetComponent<engine::RectTransform>());
  isGuideChangeEnable = false;
  if (!manager.createMode())
    if (auto hint = text::Hint(FIRST_HINT, Data::Language())) MessageText(std::string(*hint));
  StartRoutine(StartAnimation());
}

// The waits add up to the times noted below; the tweens are started and not awaited. Create mode
// leaves once the music has started, so there the goal does not blink and the guide toggle stays
// off.
engine::Routine GUIController::StartAnimation() {
  auto& audio = engine::Audio();

  // 0 s: everything off stage; the boards (labelled by the stage controller once it has loaded the stage) and
  // the small guide slide in.
  const bool createMode = gameManager->createMode();
  if (!createMode) app::SetActive(ExpButton, false);
  for (auto& b : buttons)
    if (auto* rt = b.get()) rt->transform().localScale = {0, 0, 0};
  for (auto& f : feelds)
    if (auto* o = f.get()) o->transform().localScale = {0, 0, 0};
  audio.PlaySE("SE/sw1");
  for (auto* board : {tittleTable.get(), otehonTable.get()})
    if (board) SetLocalX(board->object(), BOARD_START_X);
  if (auto* c = character.get()) SetLocalX(c->object(), CHARACTER_START_X);
  if (auto* bubble = hukidashiRect.get()) bubble->transform().localScale = {0, 0, 0};
  if (auto* guide = miniGuide.get()) {
    const engine::Vec3 at = guide->transform().position();
    guide->transform().SetPosition({MiniGuideStartX(), at.y, 0});
  }
  for (auto* board : {tittleTable.get(), otehonTable.get()})
    if (board) tween::LocalMoveX(board->object(), BOARD_X, 0.25f);
  if (auto* guide = miniGuide.get()) tween::MoveX(*guide, MINI_GUIDE_X, 0.25f);
  co_await engine::Wait(0.25f);

  // 0.25 s: the field spins into place.
  audio.PlaySE("SE/sw2");
  for (auto& f : feelds)
    if (auto* o = f.get()) {
      tween::Scale(*o, FIELD_SCALE, 0.25f);
      tween::Rotate(*o, 360, 0.25f, tween::RotateMode::Beyond360);
    }
  co_await engine::Wait(0.25f);

  // 0.5 s: the buttons pop up.
  audio.PlaySE("SE/basi");
  for (auto& b : buttons)
    if (auto* rt = b.get()) tween::Scale(rt->object(), 1.0f, 1).SetEase(tween::Ease::OutElastic);
  co_await engine::Wait(0.5f);

  // 1 s: the thrower walks in, the bubble opens, the first gunpowder ball comes, the music starts.
  auto seq = tween::NewSequence();
  // The two are appended, so the bubble opens after the walk. The routine does not wait for the
  // sequence, and the goal starts blinking before the bubble is open.
  if (auto* c = character.get()) seq.Append(tween::LocalMoveX(c->object(), CHARACTER_X, 1));
  if (auto* bubble = hukidashiRect.get()) seq.Append(tween::Scale(bubble->object(), 1.0f, 1).SetDelay(0.5f));
  // The ball's routine runs on the field, whose state it changes, and adds its own 1 s delay, so
  // the ball shows at about 2 s.
  if (auto* field = fieldHandler.get()) field->StartRoutine(field->CreateEffectBomb(true));
  StartMusic();
  if (createMode) {
    isGuideChangeEnable = false;
    co_return;
  }
  co_await engine::Wait(1);

  // 2 s: the goal overlay blinks, then stays shown and the guide toggle starts to work.
  for (bool show : {true, false, true, false}) {
    BlinkGoal(show);
    co_await engine::Wait(BLINK_STEP);
  }
  BlinkGoal(true);
  isGuideChangeEnable = true;
  FirstVisitHowToPlay();
}

void GUIController::FirstVisitHowToPlay() {
  const ::data::PlayRequest& play = gameManager->request();
  if (play.kind != ::data::PlayRequest::Kind::BuiltIn || play.number != 0) return;
  auto& prefs = engine::Engine::Get().prefs();
  const auto& key = PrefKeys::ASOBIKATA_SHOWN;
  if (prefs.GetInt(key.name, key.fallback) != 0) return;
  // The flag is stored before the panel opens, so the pictures count as seen even if the player
  // leaves without paging through them.
  prefs.SetInt(key.name, 1);
  prefs.Save();
  if (!HowToPlayOpen()) Asobikata();
}

// The kind of request decides where the texts come from: published and own stages take the name
// from the firework, a daily one shows its date, and a built-in one looks its number up in the
// language's table. A number missing from that table leaves the name label's text as it was.
void GUIController::ShowStageLabel() {
  const GameManager& manager = *gameManager;
  if (auto* name = hanabiNameText.get()) FontOf(*name);
  const ::data::PlayRequest& play = manager.request();
  const int n = play.StageNumber();
  engine::Label* stage = stageText.get();
  engine::Label* name = hanabiNameText.get();
  if (play.kind == ::data::PlayRequest::Kind::Published) {
    if (stage) {
      stage->text = text::PublishedStageLabel(
          engine::RichText::Literal(textrules::ShownFromOthers(play.author, ::data::PLAYER_NAME_MAX_LENGTH)));
      FontOf(*stage);
    }
    if (name)
      name->text = engine::RichText::Literal(
          textrules::ShownFromOthers(manager.firework().name, ::data::FIREWORK_NAME_MAX_LENGTH));
  } else if (play.kind == ::data::PlayRequest::Kind::Own) {
    if (stage) stage->text = text::MyStageLabel(n);
    if (name) name->text = engine::RichText::Literal(manager.firework().name);
  } else if (play.IsDaily()) {
    if (stage) {
      stage->text = std::string(text::DailyCaption(Data::Language()).value_or(""));
      FontOf(*stage);
    }
    if (name) name->text = engine::RichText::Literal(play.date);
  } else {
    if (stage) stage->text = text::BuiltInStageLabel(n);
    if (const auto* table = StageNameDefine::Table(Data::Language()); table && name)
      if (auto it = table->find(n); it != table->end()) name->text = it->second;
  }
}

void GUIController::StartMusic() {
  auto& audio = engine::Audio();
  // A game track that is still playing runs on instead of starting over; the check comes before
  // the fade so that it isn't cut off.
  const auto playing = audio.PlayingTracks();
  if (std::find(playing.begin(), playing.end(), GAME_TRACK) != playing.end()) return;
  // The result's music of a stage before (a retry, the next stage) gives way.
  if (!playing.empty()) audio.FadeOutBGM(MUSIC_HANDOVER);
  audio.PlayBGM(gameManager->createMode() ? "BGM/criate" : "BGM/game");
}

void GUIController::BlinkGoal(bool show) {
  GameManager* manager = gameManager.get();
  GoalViewer* goal = manager ? manager->goalViewer.get() : nullptr;
  if (goal) goal->ChangeShowFlag_(show);
}

void GUIController::Update() {
  if (auto* input = engine::Engine::Get().Find<engine::InputSystem>(); input && input->backUntaken()) {
    input->TakeBack();  // the game scene always has the title to go back to
    Back();
  }
  // The timer is reset before the create-mode check, so it keeps running there without showing a
  // hint.
  comTime -= engine::Engine::Get().time().deltaTime;
  if (comTime > 0) return;
  comTime = HINT_INTERVAL;
  if (gameManager->createMode()) return;
  const int pick = engine::Engine::Get().random().Range(0, text::HINT_COUNT);
  if (auto hint = text::Hint(pick, Data::Language())) MessageText(std::string(*hint));
}

void GUIController::MessageText(const std::string& mess) {
  engine::Label* label = messaText.get();
  if (!label) return;
  FontOf(*label);
  label->text = mess;
}

void GUIController::Asobikata() {
  engine::Audio().PlaySE("SE/sw1");
  app::SetActive(tut, true);
  const int sub = Data::Language();
  // The pictures are chosen at opening, so they follow the language set at that time. An unknown
  // language keeps the pictures already there.
  if (text::IsLanguage(sub)) {
    tu_Picture1 = tuP1[static_cast<size_t>(sub)];
    tu_Picture2 = tuP2[static_cast<size_t>(sub)];
  }
  tu_mode = HowToPlay::Page1;
  if (auto* caption = tu_ButtonText.get()) caption->text = std::string(text::TU_PAGE1_CAPTION);
  if (auto* image = tu_Image.get()) image->sprite = tu_Picture1;
}

void GUIController::Asobikata_OK() {
  engine::Audio().PlaySE("SE/sw2");
  // The first press turns to page two and the second closes; a further press while the panel
  // disappears plays the sound and changes nothing else.
  if (tu_mode == HowToPlay::Page2) {
    tu_mode = HowToPlay::Closed;
    Asobikata_Close();
  } else if (tu_mode == HowToPlay::Page1) {
    tu_mode = HowToPlay::Page2;
    if (auto* caption = tu_ButtonText.get()) caption->text = std::string(text::TU_PAGE2_CAPTION);
    if (auto* image = tu_Image.get()) image->sprite = tu_Picture2;
  }
}

// Sets off the closing animation and leaves the object active. The callers set tu_mode to Closed
// beforehand, so taps on the field work again while the panel is still disappearing.
void GUIController::Asobikata_Close() {
  if (auto* panel = tut.get())
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("kieru");
}

void GUIController::Guide() {
  if (!isGuideChangeEnable) return;
  GameManager* manager = gameManager.get();
  GoalViewer* goal = manager ? manager->goalViewer.get() : nullptr;
  if (!goal) return;
  engine::Audio().PlaySE("SE/decision9");
  goal->ChangeShowFlag();
  if (engine::Label* caption = guideText.get()) {
    FontOf(*caption);
    if (auto t = text::GuideCaption(goal->isShow, Data::Language())) caption->text = std::string(*t);
  }
}

void GUIController::ShowLaunchButton(bool shown) {
  app::SetActive(ExpButton, shown);
  app::SetActive(hukidashi, !shown);
}

// Buttons count from 0 and the manager from 1: button 0 becomes colour 1. CreateEffectBomb
// subtracts the 1 again for its tint.
void GUIController::ColorSelect(int color) {
  if (auto* manager = gameManager.get()) manager->ChoiceSeedColor(color + 1);
}

void GUIController::ColorSelectButtonActivate(int color) {
  for (auto& s : select) app::SetActive(s, false);
  if (color >= 0 && color < static_cast<int>(select.size())) app::SetActive(select[static_cast<size_t>(color)], true);
}

void GUIController::Retry() {
  if (auto* manager = gameManager.get()) manager->RetryStage();
}

void GUIController::NextStage() {
  if (auto* manager = gameManager.get()) manager->StartNextStage();
}

void GUIController::GoTitle() {
  if (auto* manager = gameManager.get()) manager->ReturnTitle();
}

// The order decides what a single go-back closes. The pictures come first, even during a launch;
// then a scene change or a running launch swallows the call; an open question is closed as if
// declined, and an unsaved design brings the question up. The title follows when none of these
// apply.
void GUIController::Back() {
  if (HowToPlayOpen()) {
    engine::Audio().PlaySE("SE/sw2");
    tu_mode = HowToPlay::Closed;
    Asobikata_Close();
    return;
  }
  const FieldHandler* field = fieldHandler.get();
  const GameManager* manager = gameManager.get();
  if (!manager || manager->Leaving() || (field && field->launchRunning())) return;
  if (Showing(leaveQuestion)) return KeepDesigning();
  if (Showing(nameQuestion)) return CloseNameQuestion();
  if (DesignUnsaved()) return AskLeave();
  GoTitle();
}

// Play mode and a launch already started give false. Otherwise one seed in the round, a character
// in either entry, or a stored name or message is enough. Without a CriateModeOnly instance the
// seeds alone decide.
bool GUIController::DesignUnsaved() const {
  const GameManager* manager = gameManager.get();
  const FieldHandler* field = fieldHandler.get();
  if (!manager || !manager->createMode() || !field || field->launched()) return false;
  if (!manager->round().seeds().empty()) return true;
  const CriateModeOnly* naming = CriateModeOnly::Instance();
  if (!naming) return false;
  for (const auto* entry : {&naming->inputField, &naming->inputField2})
    if (const engine::InputField* f = entry->get(); f && !f->text().empty()) return true;
  return !naming->originalStageName.empty() || !naming->originalMessage.empty();
}

void GUIController::AskLeave() {
  engine::Audio().PlaySE("SE/sw1");
  const int sub = Data::Language();
  const std::optional<std::string_view> words[] = {text::LeaveDesignQuestion(sub), text::LeaveDesignYes(sub),
                                                   text::LeaveDesignNo(sub)};
  // words follows the order of leaveWords: question, yes, no. A text the language lacks leaves its
  // label as it is.
  for (size_t i = 0; i < leaveWords.size(); ++i)
    if (engine::Label* label = leaveWords[i].get(); label && words[i]) {
      FontOf(*label);
      label->text = std::string(*words[i]);
    }
  app::SetActive(leaveQuestion, true);
}

void GUIController::LeaveDesign() {
  app::SetActive(leaveQuestion, false);
  // Goes straight to the title; through Back, the still unsaved design would bring the question up
  // again.
  GoTitle();
}

void GUIController::KeepDesigning() {
  engine::Audio().PlaySE("SE/sw2");
  app::SetActive(leaveQuestion, false);
}

void AnimeEnd::Kieru() { object().SetActive(false); }

void CursorController::Update() {
  auto& input = engine::Input();
  const engine::Camera* camera = input.mainCamera();
  // Without a camera the pointer's position can't be converted, so the object stays where it is.
  if (!camera) return;
  const engine::Vec3 world = camera->CanvasToWorld(input.pointer().position());
  transform().SetPosition({world.x, world.y, -1});
}
