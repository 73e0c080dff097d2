// The title screen's controller: the greeting prompt, the progress over the built-in stages, the main menu, the
// stage select with its pages and unlock rule, the credits and settings panels, and the exits into a stage.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/PublishedFireworks.h"
#include "app/SceneSingleton.h"
#include "data/PlayRequest.h"
#include "engine/core/AsyncLoad.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Widgets.h"
#include "title/TitleParts.h"

class Data;
class StageSelectButton;

class TitleManager : public app::SceneSingleton<TitleManager> {
 public:
  static constexpr float PRESS_MAX_TIME = 1.5f;
  static constexpr int MAX_BUTTONS_NUM = TitleParts::MAX_BUTTONS_NUM;
  static constexpr std::string_view KEY_KITIKU = "KITIKU";
  static constexpr int ORIGINAL_SLOTS = TitleParts::ORIGINAL_SLOTS;
  // How far the menu starts below its rest position, and the stage panel slides out to either side.
  static constexpr float PRESS_DROP = 1000;
  static constexpr float TURN_SIDE = 2000;
  static constexpr float FOLLOW = 0.15f;  // share of the way to its target a panel moves every 1/60 s
  static constexpr float TURN_OUT_TIME = 0.23f;
  static constexpr float TURN_IN_TIME = 0.5f;
  static constexpr float PANEL_SLIDE_TIME = 0.5f;
  static constexpr float PANEL_SLIDE_FROM_Y = -1000;
  static constexpr float FADE_TIME = 1;  // the fade before a panel switch or an exit

  // The greeting prompt: none on a returning visit, waiting for the first tap, fading the menu in, done.
  enum class Press { None, Waiting, FadingIn, Done };
  // The page turn: idle, or sliding the panel out and back in, toward the previous or the next page.
  enum class Turning { Idle, PreviousOut, PreviousIn, NextOut, NextIn };
  enum class PageTurn { Previous, Next };

  // The scene's parts the title works on; given once, while the scene is built.
  void Wire(TitleParts parts) { parts_ = std::move(parts); }

  Press press() const { return pressMode; }
  Turning turning() const { return turningMode; }
  // The stage select's page, and how many pages the unlocked stages fill.
  int page() const { return nowPage; }
  int pageCount() const { return MAX_PAGE; }
  // The scene the title is leaving for, while it loads.
  std::shared_ptr<const engine::AsyncLoad> pendingLoad() const { return async; }
  // The release flag of the held switch: the interstitial is over.
  bool switchReleased() const { return SceneJump; }
  // The progress line and the count of cleared built-in stages it shows.
  engine::Label* progressLabel() const { return parts_.progText.get(); }
  int clearedCount() const { return clearedNum_; }

  // Scene start.
  void Start() override;
  // Press-in, then the page turn.
  void Update() override;

  // Main menu and stage select.
  void StartTap();
  void StartTurn();
  // Arrow 0 turns to the previous page, arrow 1 to the next.
  void StartTarning(int arrow);
  void RefreshAllButtons();
  // Every stage button captioned anew in the language (the settings' language button).
  void RelabelStageButtons();
  void StartButton(int stageNum);

  // The my-fireworks menu and its slot chooser, for play or design.
  void CriateTap();
  void CriateTap_();
  // Plays today's firework, the stage made from today's UTC date.
  void TodayFirework();
  void OriginalGameStart();
  void OriginalGameCriate();
  void OriginalGameStart_();
  void OriginalStartButton(int stageNum);

  // Everyone's fireworks: open, close, turn a page (arrow 0 = next, 1 = previous), one more entry, play an entry.
  void Minna();
  void Minna_();
  void StartTarningMinan(int arrow);
  void NodeCriate(const std::string& playerId, const std::string& name, const std::string& hanabi);
  // Reporting an entry: the question, and its answers. Yes sends the report once; the entry is marked when the
  // backend took it, and the notice says so when it could not be sent.
  void AskReport(const std::string& playerId);
  void ReportYes();
  void ReportNo();
  bool Reported(const std::string& playerId) const { return reported_.count(playerId) > 0; }
  void MinnaStartButton(const std::string& names, const std::string& hanabi, const std::string& mess);

  // Settings and credits panels.
  void SetteiStart();
  void Settei_();
  void CrezitButton();
  void Modoru();
  void DL();

  // The rewarded unlock of the third stage page.
  void Koukoku();
  void Koukoku_();
  void KoukokuEnd();

  // The held switch into the scene that `async` loads.
  engine::Routine WaitCriate();

 private:
  TitleParts parts_;
  engine::Ref<Data> data;
  // Release flag of the title's held switch; set when the interstitial hook is over, cleared when the switch
  // lets go.
  bool SceneJump = false;
  Press pressMode = Press::Waiting;
  engine::Vec3 DEFAULT_PRESS, LIMIT_PRESS;
  float pressTime = 0;
  int nowPage = 0;
  Turning turningMode = Turning::Idle;
  float turningTime = 0;
  engine::Vec3 DEFAULT_TURN, LIMIT_TURN_L, LIMIT_TURN_R;
  int MAX_PAGE = 2;
  int kitiku = 0;
  std::shared_ptr<engine::AsyncLoad> async;
  std::array<std::string, ORIGINAL_SLOTS> orizinal;
  int clearedNum_ = 0;
  bool originalPlay = false;
  // Everyone's fireworks: the list is open, the entries received since it opened (authors and records in
  // arrival order), and the entry buttons of one page, by position.
  bool isMinna = false;
  int sd_nums = 0;
  std::vector<std::string> sd_id;
  std::vector<std::string> sd_name;
  std::vector<std::string> sd_hanabi;
  std::vector<engine::Ref<engine::Object>> nodeList;

  void PressIn();
  // The firework a link asked for (?firework=PLAYER_ID), once the greeting has been tapped through: played as
  // one of everyone's, or the message line says it is gone or could not be read.
  void OpenLinkedFirework();
  std::optional<std::string> linkAsked_;
  // Starts a turn unless one runs; an arrow that names no direction only sounds.
  void TurnPage(std::optional<PageTurn> direction);
  void Turn();
  void PlaceTurning(engine::Vec3 position);
  void ReadProgress();
  int OpeningPage();
  // Leaves the title for `play` through the held switch: the game scene reads the request when it starts.
  void Leave(::data::PlayRequest play);
  int StageCount() const;
  bool Cleared(int stage) const;
  void CaptionSlots();
  void OpenSlotChooser(bool play);
  engine::Button* SlotButton(size_t slot) const;
  void ShowAfterFade(std::function<void()> then);
  // Everyone's list: its page count, and the entry buttons recaptioned for the page shown.
  int MinnaPageCount() const;
  void ShowMinnaArrows();
  void RefreshNodes();
  int selectPage_ = 0;  // the stage select's page while the list has the page turns
  // The entry the report question is about, and the players whose fireworks were reported or are being sent.
  std::string reportAsked_;
  std::set<std::string> reported_;
  std::set<std::string> reporting_;
  // Tells the player, once, when their own published firework reads back hidden.
  void CheckOwnFirework();
};
