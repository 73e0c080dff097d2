/*
 * Runs the title scene, from the first tap through the menus and the stage select to the load of
 * the next scene. Start reads the stored state and the rest positions before Update moves
 * anything; Update then advances two state machines, pressMode for the fade-in and turningMode for
 * page turns. Built-in stages, own designs, the daily firework and published ones all go through
 * Leave, which records the request in Data and starts the scene load behind a fade. The list of
 * published fireworks shares nowPage and the turning state, so the shared steps branch on isMinna.
 */
#include "title/TitleManager.h"

#include <algorithm>

#include "app/AdHooks.h"
#include "app/FireworkLink.h"
#include "app/HeldSwitch.h"
#include "app/ProductSettings.h"
#include "app/SetActive.h"
#include "board/DailyStage.h"
#include "data/DailyDate.h"
#include "data/DailyRecord.h"
#include "data/Data.h"
#include "data/PrefKeys.h"
#include "data/StageNameDefine.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RichText.h"
#include "text/CreateTexts.h"
#include "text/DailyTexts.h"
#include "text/TitleTexts.h"
#include "title/Panels.h"
#include "title/Settei.h"
#include "title/StageSelectButton.h"
#include "title/TitleSub.h"

namespace {

engine::Engine& E() { return engine::Engine::Get(); }

using title::SlideIn;

void LanguageFont(engine::Label& label) {
  if (auto* sub = TitleSub::Instance()) sub->Font(label);
}

}  // namespace

// ---------------------------------------------------------------- scene start

void TitleManager::Start() {
  // The scene's "Data" object comes first; Data::Instance() steps in when that object or its
  // component is missing. data can still end up null, so later uses test it.
  engine::Object* holder = E().FindObject("Data");
  Data* found = holder ? holder->GetComponent<Data>() : nullptr;
  data = found ? found : Data::Instance();
  if (auto* hooks = AdHooks::Instance()) {
    // The listeners hold a Ref and test it on each call, so an event that comes after this title
    // is gone does nothing.
    const engine::Ref<TitleManager> self(this);
    hooks->interstitialEnded.AddListener([self] {
      if (self) self->SceneJump = true;
    });
    hooks->rewardEnded.AddListener([self] {
      if (!self) return;
      // The unlock is stored before the reload begins, because the new title's Start reads it from
      // the preferences.
      self->Koukoku_();
      self->KoukokuEnd();
    });
  }

  linkAsked_ = app::TakeFireworkAsked();
  turningMode = Turning::Idle;
  turningTime = 0;
  if (auto* group = parts_.selectPartsGroup.get()) {
    DEFAULT_PRESS = group->transform().localPosition;
    LIMIT_PRESS = DEFAULT_PRESS - engine::Vec3{0, PRESS_DROP, 0};
  }
  if (auto* parent = parts_.stageButtonsParent.get()) {
    // The rest position is read from the scene before any turn moves it. The two outer positions
    // keep its height and depth and differ just in x, negative being the left side.
    DEFAULT_TURN = parent->transform().localPosition;
    LIMIT_TURN_L = {-TURN_SIDE, DEFAULT_TURN.y, DEFAULT_TURN.z};
    LIMIT_TURN_R = {TURN_SIDE, DEFAULT_TURN.y, DEFAULT_TURN.z};
  }
  pressTime = 0;

  kitiku = E().prefs().GetInt(KEY_KITIKU, PrefKeys::KITIKU.fallback);
  // Only pages inside the catalogue can be turned to, and there is always one.
  const int catalogPages = (StageCount() + MAX_BUTTONS_NUM - 1) / MAX_BUTTONS_NUM;
  // kitiku limits the pages, and so does the catalogue: 25 stages at ten a page give (25 + 9) / 10
  // = 3. The inner max keeps the upper bound at 1 or more for an empty catalogue, since std::clamp
  // needs its bounds in order.
  MAX_PAGE = std::clamp(kitiku, 1, std::max(1, catalogPages));
  // Has to follow MAX_PAGE, which OpeningPage uses as its limit.
  nowPage = OpeningPage();
  app::SetActive(parts_.kiButton, false);

  for (int i = 0; i < MAX_BUTTONS_NUM; ++i)
    if (auto* button = parts_.selectButtonArray[static_cast<size_t>(i)].get()) button->Init(*this, i);

  ReadProgress();

  // Once titleClicked is set in Data, a title opened later skips the prompt. On the first one the
  // menu starts transparent and PRESS_DROP below its place, for PressIn to bring in.
  if (data && data->titleClicked) {
    pressMode = Press::None;
    if (auto* prompt = parts_.pressLogo.get()) prompt->enabled = false;
  } else {
    if (data) data->titleClicked = true;
    pressMode = Press::Waiting;
    if (auto* group = parts_.selectPartsGroup.get()) {
      group->alpha = 0;
      group->transform().localPosition = LIMIT_PRESS;
    }
  }

  engine::Audio().PlayBGM("BGM/Tittle");

  // Data gets the stored language before Localise writes the title's texts.
  if (data) data->sub = E().prefs().GetInt(PrefKeys::SUB.name, PrefKeys::SUB.fallback);
  if (auto* sub = TitleSub::Instance()) sub->Localise();

  for (int i = 0; i < ORIGINAL_SLOTS; ++i)
    orizinal[static_cast<size_t>(i)] =
        E().prefs().GetString(PrefKeys::OriginalStageKey(i), PrefKeys::ORIGINAL_STAGE_DEFAULT);
  CaptionSlots();

  app::SetActive(parts_.startButtons, true);
}

int TitleManager::StageCount() const { return StageNameDefine::StageCount(); }

// A number outside clearedFlag counts as not cleared, so RefreshAllButtons can ask about stages
// past the end of the catalogue.
bool TitleManager::Cleared(int stage) const {
  if (!data || stage < 0 || stage >= static_cast<int>(data->clearedFlag.size())) return false;
  return data->clearedFlag[static_cast<size_t>(stage)];
}

// The page of the last built-in stage played. After a player-made firework (an own or a published one) that is
// the built-in stage the title last opened on, else page 0; a page past the turnable ones becomes the last.
int TitleManager::OpeningPage() {
  if (!data) return 0;
  // A design counts as its slot's built-in stage, whose goal it was compared with.
  const ::data::PlayRequest& play = data->play;
  if (!play.PlayerMade() && play.number >= 0 && play.number < StageCount()) data->lastBuiltInStage = play.number;
  // At ten a page, stage 23 lies on page 2; with MAX_PAGE at 2 the clamp opens page 1 instead.
  return std::clamp(data->lastBuiltInStage / MAX_BUTTONS_NUM, 0, MAX_PAGE - 1);
}

void TitleManager::ReadProgress() {
  int cleared = 0;
  for (int s = 0; s < StageCount(); ++s)
    if (Cleared(s)) ++cleared;
  // Divided as floats: in integers the bar would stay at 0 until every stage was cleared.
  if (auto* bar = parts_.progImg.get()) bar->fillAmount = static_cast<float>(cleared) / static_cast<float>(StageCount());
  clearedNum_ = cleared;
}

void TitleManager::CaptionSlots() {
  for (size_t i = 0; i < parts_.OriginalButtons.size(); ++i) {
    engine::Object* button = parts_.OriginalButtons[i].get();
    engine::Object* caption = button ? button->Find("Text") : nullptr;
    auto* label = caption ? caption->GetComponent<engine::Label>() : nullptr;
    if (!label) continue;
    const std::string& record = orizinal[i];
    std::optional<std::string> name;
    // The name is the record's first item, "Rose" in "Rose,1,2", or the whole record without a
    // comma. An empty record leaves name unset, so SlotCaption is told that there is none.
    if (!record.empty()) name = engine::RichText::Literal(record.substr(0, record.find(',')));
    label->text = text::SlotCaption(static_cast<int>(i), name);
  }
}

// ---------------------------------------------------------------- every frame

void TitleManager::Update() {
  PressIn();
  if (turningMode != Turning::Idle) Turn();
}

// Waits for a pointer press, then fades the prompt out while the menu fades in and rises. The
// frame that ends the fade still sets colour and position once; from then on Done leaves them
// alone.
void TitleManager::PressIn() {
  if (pressMode == Press::Waiting) {
    if (engine::Input().pointer().pressedThisFrame()) {
      pressMode = Press::FadingIn;
      engine::Audio().PlaySE("SE/kettei");
    }
  } else if (pressMode == Press::FadingIn) {
    pressTime += E().time().deltaTime;
    const float v = engine::Lerp(0.0f, PRESS_MAX_TIME, std::clamp(pressTime, 0.0f, 1.0f));
    if (pressTime > PRESS_MAX_TIME) {
      pressMode = Press::Done;
      OpenLinkedFirework();
    }
    if (auto* prompt = parts_.pressLogo.get()) prompt->color = engine::Color::White().WithAlpha(std::clamp(1 - v, 0.0f, 1.0f));
    if (auto* group = parts_.selectPartsGroup.get()) {
      group->alpha = std::clamp(v, 0.0f, 1.0f);
      auto& position = group->transform().localPosition;
      // Each frame covers a share of the distance left, so the menu slows down as it nears its
      // place.
      position = engine::Lerp(position, DEFAULT_PRESS, engine::FollowShare(FOLLOW, E().time().deltaTime));
    }
  }
}

// Stage buttons and list entries are moved together, so the same turn serves whichever of them is
// shown.
void TitleManager::PlaceTurning(engine::Vec3 position) {
  if (auto* parent = parts_.stageButtonsParent.get()) parent->transform().localPosition = position;
  if (auto* nodes = parts_.nodesParent.get()) nodes->transform().localPosition = position;
}

// A turn has two halves. For the next page the buttons slide left for TURN_OUT_TIME, jump to the
// right side, take the new page's contents and slide in to rest; the previous page mirrors this.
void TitleManager::Turn() {
  turningTime += E().time().deltaTime;
  const engine::Vec3 target = turningMode == Turning::PreviousOut ? LIMIT_TURN_R
                              : turningMode == Turning::NextOut   ? LIMIT_TURN_L
                                                                  : DEFAULT_TURN;
  if (auto* parent = parts_.stageButtonsParent.get())
    PlaceTurning(
        engine::Lerp(parent->transform().localPosition, target, engine::FollowShare(FOLLOW, E().time().deltaTime)));

  // Counted anew each frame, as the list can gain entries while a turn runs.
  const int pages = isMinna ? MinnaPageCount() : MAX_PAGE;
  if (turningMode == Turning::PreviousOut && turningTime >= TURN_OUT_TIME) {
    PlaceTurning(LIMIT_TURN_L);
    turningMode = Turning::PreviousIn;
    turningTime = 0;
    // Wraps round: with three pages, going back from page 0 leads to page 2, and going on from
    // page 2 leads to page 0. nowPage has to change before the refresh, which reads it.
    nowPage = nowPage - 1 < 0 ? pages - 1 : nowPage - 1;
    RefreshAllButtons();
  } else if (turningMode == Turning::NextOut && turningTime >= TURN_OUT_TIME) {
    PlaceTurning(LIMIT_TURN_R);
    turningMode = Turning::NextIn;
    turningTime = 0;
    nowPage = nowPage + 1 >= pages ? 0 : nowPage + 1;
    RefreshAllButtons();
  } else if ((turningMode == Turning::PreviousIn || turningMode == Turning::NextIn) && turningTime >= TURN_IN_TIME) {
    // The slide only approaches its target, so the exact rest position is set at the end.
    PlaceTurning(DEFAULT_TURN);
    turningMode = Turning::Idle;
    turningTime = 0;
  }
}

// ---------------------------------------------------------------- stage select

void TitleManager::TurnPage(std::optional<PageTurn> direction) {
  // A press during a turn is dropped without a sound, so a running turn keeps its direction and
  // its time. With no direction given, the sound plays but the mode stays Idle.
  if (turningMode != Turning::Idle) return;
  engine::Audio().PlaySE("SE/sw1");
  if (direction) turningMode = *direction == PageTurn::Previous ? Turning::PreviousOut : Turning::NextOut;
  turningTime = 0;
}

void TitleManager::StartTarning(int arrow) {
  TurnPage(arrow == 0 ? std::optional(PageTurn::Previous) : arrow == 1 ? std::optional(PageTurn::Next) : std::nullopt);
}

void TitleManager::RefreshAllButtons() {
  if (isMinna) {
    RefreshNodes();
    return;
  }
  for (int i = 0; i < MAX_BUTTONS_NUM; ++i) {
    const int s = MAX_BUTTONS_NUM * nowPage + i;
    // Stage 0 is open from the start, each later one once the stage before it is cleared. Button 3
    // on page 1 is stage 13 and needs stage 12.
    const bool selectable = s < StageCount() && (s == 0 || Cleared(s - 1));
    if (auto* button = parts_.selectButtonArray[static_cast<size_t>(i)].get()) button->RefreshInfo(s, Cleared(s), selectable);
  }
}

void TitleManager::StartTap() {
  engine::Audio().PlaySE("SE/kettei");
  // The buttons are brought up to date before their panel appears, so it does not slide in with
  // old captions or locks.
  RefreshAllButtons();
  if (auto* line = parts_.message.get())
    if (auto prompt = text::StageSelectPrompt(Data::Language())) {
      LanguageFont(*line);
      line->text = std::string(*prompt);
    }
  app::SetActive(parts_.startButtons, false);
  app::SetActive(parts_.stageSelectButton, true);
  SlideIn(parts_.stageSelectButton);
}

void TitleManager::StartTurn() {
  engine::Audio().PlaySE("SE/nyu");
  if (auto* line = parts_.message.get()) line->text.clear();
  app::SetActive(parts_.stageSelectButton, false);
  app::SetActive(parts_.startButtons, true);
  SlideIn(parts_.startButtons);
}

void TitleManager::RelabelStageButtons() {
  for (int i = 0; i < MAX_BUTTONS_NUM; ++i)
    if (auto* button = parts_.selectButtonArray[static_cast<size_t>(i)].get()) button->ButtonRef(i);
}

void TitleManager::StartButton(int stageNum) {
  if (stageNum < 0 || stageNum >= MAX_BUTTONS_NUM) return;  // only the page's own buttons lead into a stage
  // Buttons count within their page: at ten a page, button 4 on page 2 starts stage 4 + 20 = 24.
  Leave(::data::PlayRequest::BuiltIn(stageNum + MAX_BUTTONS_NUM * nowPage));
  async->allowSceneActivation = engine::Platform().PlatformKind() == "Windows";
}

void TitleManager::Leave(::data::PlayRequest play) {
  engine::Audio().PlaySE("SE/kettei");
  engine::Audio().FadeOutBGM(FADE_TIME);
  if (auto* hooks = AdHooks::Instance()) hooks->Int();
  // The scene is asked for before std::move(play) below, after which the request's contents can no
  // longer be relied on.
  async = E().LoadSceneAsync(play.Scene());
  // Without this a quick load could switch scenes before the fade has finished.
  async->allowSceneActivation = false;
  if (data) data->play = std::move(play);
  app::SetActive(parts_.fade, true);
  Invoke(
      FADE_TIME,
      [this] {
        // Waits for the fade, so the loading display does not appear over a menu that is still
        // visible.
        app::SetActive(parts_.Loading, true);
        StartRoutine(WaitCriate());
      },
      true);
}

engine::Routine TitleManager::WaitCriate() { return app::HoldSwitch(parts_.Slider, async, SceneJump); }

// ---------------------------------------------------------------- my fireworks

void TitleManager::CriateTap() {
  engine::Audio().PlaySE("SE/kettei");
  if (engine::Label* caption = parts_.dailyText.get())
    if (auto words = text::DailyCaption(Data::Language())) {
      LanguageFont(*caption);
      caption->text = std::string(*words);
      // Taken once and used for both lookups, so the cleared mark and the streak cannot refer to
      // different days around midnight. The day changes at midnight UTC, not local time.
      const auto today = board::UtcDate(std::chrono::system_clock::now());
      const engine::Prefs& prefs = E().prefs();
      const std::string progress =
          text::DailyProgress(Data::Language(), ::data::DailyCleared(prefs, today), ::data::DailyStreak(prefs, today));
      // With no progress to tell, the caption stays a single line.
      if (!progress.empty()) caption->text += "\n<size=28>" + progress + "</size>";
    }
  app::SetActive(parts_.startButtons, false);
  app::SetActive(parts_.originalButton, true);
  CheckOwnFirework();
}

void TitleManager::TodayFirework() { Leave(::data::PlayRequest::Daily(::data::TodayText())); }

void TitleManager::CriateTap_() {
  engine::Audio().PlaySE("SE/nyu");
  app::SetActive(parts_.originalButton, false);
  app::SetActive(parts_.startButtons, true);
}

void TitleManager::OpenSlotChooser(bool play) {
  engine::Audio().PlaySE("SE/kettei");
  if (auto* line = parts_.message.get())
    if (auto prompt = text::SlotChooserPrompt(play, Data::Language())) {
      LanguageFont(*line);
      line->text = std::string(*prompt);
    }
  // One panel serves both playing and designing; OriginalStartButton reads this flag to choose
  // between an Own and a Create request.
  originalPlay = play;
  app::SetActive(parts_.originalButton, false);
  app::SetActive(parts_.criaterButton, true);
  SlideIn(parts_.criaterButton);
}

void TitleManager::OriginalGameStart() {
  OpenSlotChooser(true);
  // An empty slot has nothing to play, so its button is disabled.
  for (size_t i = 0; i < parts_.OriginalButtons.size(); ++i)
    if (auto* button = SlotButton(i)) button->interactable = !orizinal[i].empty();
}

void TitleManager::OriginalGameCriate() {
  OpenSlotChooser(false);
  // The same buttons may have been disabled by OriginalGameStart, so each is enabled again: an
  // empty slot can take a new design.
  for (size_t i = 0; i < parts_.OriginalButtons.size(); ++i)
    if (auto* button = SlotButton(i)) button->interactable = true;
  CaptionSlots();
}

void TitleManager::OriginalGameStart_() {
  engine::Audio().PlaySE("SE/nyu");
  if (auto* line = parts_.message.get()) line->text.clear();
  app::SetActive(parts_.criaterButton, false);
  app::SetActive(parts_.originalButton, true);
}

void TitleManager::OriginalStartButton(int stageNum) {
  if (stageNum < 0 || stageNum >= ORIGINAL_SLOTS) return;
  Leave(originalPlay ? ::data::PlayRequest::Own(stageNum) : ::data::PlayRequest::Create(stageNum));
}

engine::Button* TitleManager::SlotButton(size_t slot) const {
  // The index is not checked here, so slot must be below OriginalButtons.size(), as it is in the
  // loops that call this.
  engine::Object* o = parts_.OriginalButtons[slot].get();
  return o ? o->GetComponent<engine::Button>() : nullptr;
}

// ---------------------------------------------------------------- settings and credits

void TitleManager::ShowAfterFade(std::function<void()> then) {
  // The screens change behind the fade: after FADE_TIME the main panel is hidden, then shows its
  // replacement, and the fade is lifted last. The callback is moved into the delayed call because
  // the parameter itself is gone by that time.
  app::SetActive(parts_.fade, true);
  Invoke(
      FADE_TIME,
      [this, then = std::move(then)] {
        app::SetActive(parts_.main, false);
        then();
        app::SetActive(parts_.fade, false);
      },
      true);
}

void TitleManager::SetteiStart() {
  engine::Audio().PlaySE("SE/sw1");
  ShowAfterFade([this] {
    app::SetActive(parts_.settei, true);
    if (Settei* screen = Settei::Instance()) screen->Opened();
  });
}

void TitleManager::Settei_() {
  engine::Audio().PlaySE("SE/nyu");
  app::SetActive(parts_.main, true);
  app::SetActive(parts_.settei, false);
  app::SetActive(parts_.startButtons, true);
  if (auto* line = parts_.message.get()) line->text.clear();
}

void TitleManager::CrezitButton() {
  engine::Audio().PlaySE("SE/sw1");
  ShowAfterFade([this] { app::SetActive(parts_.Crezit, true); });
}

void TitleManager::Modoru() {
  engine::Audio().PlaySE("SE/kettei");
  app::SetActive(parts_.Crezit, false);
  app::SetActive(parts_.main, true);
}

void TitleManager::DL() {
  engine::Audio().PlaySE("SE/nyu");
  engine::Platform().OpenURL(app::Product().developerPage);
}

// ---------------------------------------------------------------- rewarded unlock

void TitleManager::Koukoku() {
  // The hook may end its advert at once, so Koukoku_ and KoukokuEnd can already have run when it
  // returns; the loading display then covers the reload they began.
  if (auto* hooks = AdHooks::Instance()) hooks->RewardStart();
  engine::Audio().PlaySE("SE/sw1");
  app::SetActive(parts_.Loading, true);
  if (auto* bar = parts_.Slider.get()) bar->SetValue(0.5f);
}

void TitleManager::Koukoku_() {
  engine::Audio().PlaySE("SE/kettei");
  // Start uses this as the limit for MAX_PAGE, so the third page opens with the next title scene,
  // provided the catalogue reaches that far.
  kitiku = 3;
  E().prefs().SetInt(KEY_KITIKU, kitiku);
  E().prefs().Save();
}

void TitleManager::KoukokuEnd() {
  engine::Audio().FadeOutBGM(FADE_TIME);
  // Unlike in Leave, activation is not held back here and no play request is recorded.
  async = E().LoadSceneAsync("Title");
  app::SetActive(parts_.fade, true);
}
