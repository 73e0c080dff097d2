/*
 * Carries one play of a stage from the scene's start to the change to another scene. Start() binds
 * the progress object and sets up the viewers, then LoadStage() turns the play request into the
 * goal and stock in round_, from which the viewers, counters and buttons are filled. Colour
 * choices go through round_ as well, and a clear seen after the launch is written to the
 * preferences or the progress object. The next stage and the title are loaded in the background
 * and held until SceneJump is set, at once or when an advert ends.
 */
#include "game/GameManager.h"

#include <algorithm>

#include "app/AdHooks.h"
#include "app/FireworkLink.h"
#include "app/HeldSwitch.h"
#include "app/PressFeedback.h"
#include "app/SetActive.h"
#include "data/CriateModeOnly.h"
#include "data/Data.h"
#include "board/DailyStage.h"
#include "data/DailyDate.h"
#include "data/FileManager.h"
#include "data/HintRecord.h"
#include "data/PrefKeys.h"
#include "data/StageNameDefine.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/FieldHandler.h"
#include "game/FramePanelViewer.h"
#include "game/GUIController.h"
#include "game/GameSub.h"
#include "game/GoalViewer.h"
#include "game/MiniGuideViewer.h"
#include "game/ShapeFieldViewer.h"
#include "game/ShareText.h"

void GameManager::Start() {
  auto& engine = engine::Engine::Get();
  SceneJump = false;
  ad = engine.prefs().GetInt(PrefKeys::Ad.name, PrefKeys::Ad.fallback);
  // Has to be bound before anything asks for request(), which reads the play straight from this
  // object.
  data = engine::Ref<Data>(Data::Live());
  if (auto* hooks = AdHooks::Instance())
    hooks->gameInterstitialEnded.AddListener([self = engine::Ref<GameManager>(this)] {
      if (self) self->SceneJump = true;
    });

  isStageCleared = false;
  round_ = board::Round();

  gUIController->Init(*this);
  fieldHandler->Init(*this);
  goalViewer->Init(*this);
  miniGuideViewer->Init(*this);
  framePanelViewer->Init(*this);
  shapeFieldViewer->Init(*this);

  LoadStage();
  gUIController->ShowStageLabel();
  goalViewer->SetGoal(round_.goal());
  miniGuideViewer->SetGoal(round_.goal());
  ShowSeedsAmount(true);

  // The create scene hands the labels its naming screen writes over to it; the game scene's others follow the
  // language there too.
  if (createMode()) StartCreateMode();
  if (auto* sub = GameSub::Instance()) sub->Localise();
  if (createMode())
    if (auto* naming = CriateModeOnly::Instance()) naming->Localise();
}

const ::data::PlayRequest& GameManager::request() const { return data->play; }

// A stage that cannot be read does not stop the play: the error is logged and a substitute is
// built with a white goal, FALLBACK_SEEDS (3) seeds of each stock colour and the record's name as
// the firework's name.
void GameManager::LoadStage() {
  using Kind = ::data::PlayRequest::Kind;
  const ::data::PlayRequest& play = request();
  const auto loaded = [&]() -> outcome::Result<FileManager::Stage, FileManager::Error> {
    switch (play.kind) {
      case Kind::Published: return FileManager::LoadPublished(play.record);
      case Kind::Own: return FileManager::LoadOwn(play.number);
      case Kind::Daily: return LoadDaily(play.date);
      default: return FileManager::LoadBuiltIn(play.number);  // create mode: the built-in stage of the slot
    }
  }();
  const std::string what =
      play.PlayerMade() ? "オリジナル・フィールドデータを読み込み:" : "フィールドデータを読み込み:";
  FileManager::Stage stage;
  if (loaded) {
    stage = *loaded;
  } else {
    loaded.error().Log();
    for (int x = 0; x < board::MAX_WIDTH; ++x)
      for (int y = 0; y < board::MAX_HEIGHT; ++y) stage.goal(x, y) = COL::WHITE;
    stage.stock.fill(FALLBACK_SEEDS);
    stage.firework.name = loaded.error().recordName;
  }
  // A published record that cannot be read keeps the message its list gave.
  if (play.kind == Kind::Published && !loaded) stage.firework.message = play.message;
  engine::Log::Info(what + (loaded ? "成功" : "失敗"));
  firework_ = stage.firework;
  round_ = board::Round(stage.goal, stage.stock, play.CreateMode());
}

// A date that does not parse and a date without a stage end in the same error, which LoadStage()
// answers with its substitute stage.
outcome::Result<FileManager::Stage, FileManager::Error> GameManager::LoadDaily(const std::string& date) {
  const auto day = ::data::ParseDate(date);
  const auto daily = day ? board::DailyStage(*day) : std::nullopt;
  if (!daily) return outcome::Fail(FileManager::Error{"FileInput Error", "no firework for the date " + date, {}});
  FileManager::Stage stage{daily->goal, {}, {}};
  std::copy(daily->stock.begin(), daily->stock.end(), stage.stock.begin());
  return stage;
}

void GameManager::ShowSeedCounts() {
  for (int i = 0; i < 3; ++i)
    if (auto* label = SeedCountText[i].get())
      label->text = round_.unlimited() ? "99" : std::to_string(round_.stock()[i]);
}

// The counters change at once; with the delay, the thrower and button follow 0.75 s later. The
// callback reads the stock when it runs, not when it was queued, so a seed spent in between is
// taken into account.
void GameManager::ShowSeedsAmount(bool isDelay) {
  ShowSeedCounts();
  if (isDelay) {
    engine::tween::NewSequence()
        .AppendInterval(SHOW_DELAY)
        .AppendCallback([this] { ShowThrowerState(); })
        .SetUpdate(true)
        .SetLink(*this);
  } else {
    ShowThrowerState();
  }
}

void GameManager::ShowThrowerState() {
  const bool outOfStock = round_.SeedsLeft() <= 0;
  fieldHandler->ShowThrower(outOfStock);
  // In create mode the launch button shows whatever the stock is, while the thrower still gets the
  // plain stock state.
  gUIController->ShowLaunchButton(outOfStock || createMode());
}

void GameManager::ChoiceSeedColor(int color) {
  // The order of the tests matters: the stock is indexed only for a primary colour, as mixed
  // colours have no counter or button of their own here.
  const bool noneLeft = board::IsPrimary(color) && !round_.unlimited() && round_.stock()[board::StockIndex(color)] <= 0;
  if (noneLeft) ShowNoneLeft(color);
  else engine::Audio().PlaySE("SE/decision9");
  if (board::IsPrimary(color)) {
    if (auto* button = gui_SeedSelect[board::StockIndex(color)].get()) {
      app::PuruPuru(*button);
      app::OutMouse(*button);
    }
  }
  // The colour is selected even when none of it is left; an empty stock changes just the cue.
  // Colours count from 1 and the effect and button indices from 0, so colour 1 becomes index 0.
  round_.Select(color);
  fieldHandler->ChangeEffectBombColor(color - 1);
  gUIController->ColorSelectButtonActivate(color - 1);
}

void GameManager::ShowNoneLeft(int color) {
  engine::Audio().PlaySE("SE/none");
  if (board::IsPrimary(color))
    if (auto* count = SeedCountText[board::StockIndex(color)].get()) app::Shake(count->object());
}

void GameManager::StartCreateMode() {
  engine::Audio().PlaySE("SE/nyu");
  ShowSeedsAmount(false);
}

// Called by the launch once the round has been launched, since it acts on the round's cleared()
// result.
void GameManager::InPlayerAction_After() {
  if (round_.cleared()) SetStageClear();
}

// Records a clear at most once per play. Player-made stages leave no record, and a stage number
// outside the flag list is logged and dropped before anything is written.
void GameManager::SetStageClear() {
  if (isStageCleared) return;
  if (request().PlayerMade()) return;
  if (request().IsDaily()) {
    isStageCleared = true;
    auto& prefs = engine::Engine::Get().prefs();
    // The key comes from the date in the request, so a play that runs past midnight still counts
    // for the day it was opened for.
    prefs.SetInt(PrefKeys::DailyKey(request().date), PrefKeys::DAILY_CLEARED);
    prefs.Save();
    return;
  }
  const int stage = request().number;
  if (stage < 0 || stage >= static_cast<int>(data->clearedFlag.size())) {
    engine::Log::Warning("No cleared flag for stage " + std::to_string(stage));
    return;
  }
  isStageCleared = true;
  ::data::RecordHints(engine::Engine::Get().prefs(), stage, hintUsed, data->clearedFlag[stage]);
  // Set after RecordHints(), which is handed the flag as it stood before this clear. Swapped, a
  // first clear would look like a repeated one.
  data->clearedFlag[stage] = true;
  data->ClearSave();
}

void GameManager::RetryStage() {
  engine::Audio().PlaySE("SE/decision9");
  // The play request is left as it is, so the reloaded scene's Start() loads the same stage again.
  engine::Engine::Get().LoadScene(request().Scene());
}

// Starts the load but forbids its activation, so the loading display can run first. From here on
// Leaving() is true.
void GameManager::BeginHeldSwitch(std::string_view scene) {
  async = engine::Engine::Get().LoadSceneAsync(scene);
  async->allowSceneActivation = false;
}

void GameManager::StartNextStage() {
  auto& prefs = engine::Engine::Get().prefs();
  BeginHeldSwitch("GameMain");
  engine::Audio().PlaySE("SE/decision9");
  // The next stage is a built-in one, played as such even when the player comes from the create scene.
  const int next = data->nowStageNum() + 1;
  engine::Log::Info(std::to_string(next));
  app::SetActive(Loading, true);
  StartRoutine(app::HoldSwitch(Slider, async, SceneJump));
  // Past the last stage the count wraps to the first: with 30 stages, stage 29 gives 30, which
  // becomes 0.
  data->play = ::data::PlayRequest::BuiltIn(next >= StageNameDefine::StageCount() ? 0 : next);
  ++ad;
  prefs.SetInt(PrefKeys::Ad.name, ad);
  prefs.Save();
  engine::Log::Info(std::to_string(ad));
  // The count is kept in the preferences because each advance loads a new scene. Counts 1 to 4
  // pass straight on; the fifth advance reaches 5, and the reset to 0 is saved before the advert
  // starts, so closing the game during it does not bring the advert up again on the next advance.
  if (ad >= AD_INTERVAL) {
    SceneJump = false;
    ad = 0;
    prefs.SetInt(PrefKeys::Ad.name, ad);
    prefs.Save();
    if (auto* hooks = AdHooks::Instance()) {
      hooks->Int2();  // the advert's end lets the switch go
      return;
    }
  }
  // Reached when no advert is due or there are no hooks to show one; nothing else would then
  // release the held scene.
  SceneJump = true;
}

// Releases the switch without an advert and leaves the advert count untouched.
void GameManager::ReturnTitle() {
  BeginHeldSwitch("Title");
  engine::Audio().PlaySE("SE/nyu");
  app::SetActive(Loading, true);
  SceneJump = true;
  StartRoutine(app::HoldSwitch(Slider, async, SceneJump));
}

void GameManager::TweetProcess() {
  game::ShareInput in;
  in.sub = data->sub;
  in.criateMode = createMode();
  in.playerMade = request().PlayerMade();
  if (request().IsDaily()) in.daily = request().date;
  in.stage = request().number;
  in.score = round_.quality().percent;
  // A firework made here is shared by the name its maker committed.
  const CriateModeOnly* naming = createMode() ? CriateModeOnly::Instance() : nullptr;
  // Outside create mode, or when the naming object is absent, the name kept on this component is
  // used.
  in.originalStageName = naming ? naming->originalStageName : originalStageName;
  in.fireworkName = firework_.name;
  in.userName = data->USER_NAME;
  // A firework made here, once published, is shared with its link where there is a page to link to.
  data->Tweet(game::ShareText(in), in.criateMode ? app::OwnFireworkLink() : std::string());
}
