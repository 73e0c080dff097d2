// The player's progress and the choices carried from the title into a stage; lives for the whole run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneSingleton.h"
#include "data/PlayRequest.h"
#include "data/PrefKeys.h"

class Data : public app::SceneSingleton<Data> {
 public:
  static constexpr int STAGE_COUNT = 30;

  // What the game scene plays; built-in stage 0 when Data starts.
  data::PlayRequest play;
  // The same as one number: a built-in stage 0..29, an own firework 1000 + slot, a published one 10000, or the
  // slot being designed.
  int nowStageNum() const { return play.StageNumber(); }
  // The built-in stage the stage select last opened on.
  int lastBuiltInStage = 0;
  // The player's name.
  std::string USER_NAME;
  // One flag per built-in stage.
  std::vector<bool> clearedFlag;
  bool titleClicked = false;
  const std::string KEY_USER_NAME{PrefKeys::USER_NAME.name};
  const std::string KEY_SUB{PrefKeys::SUB.name};
  static const std::array<std::string, STAGE_COUNT> KEY_SAVE;  // "SAVE0" … "SAVE29"
  // Language index 0..3; the title loads it from "SUB" each time it starts.
  std::int32_t sub = 0;
  // The language index of the live progress object, or -1 when there is none.
  static int Language();

  Data() { dontDestroyOnLoad = true; }

  // The live progress object; one is made, kept across scenes, when there is none (a game scene started without
  // the title, or a stage opened from the command line).
  static Data& Live();

  // Reads the progress and the name; a copy brought along by a reloaded title removes itself instead.
  void Awake() override;

  // Stores 1 under "SAVE" + n for every cleared stage n, then saves the store.
  void ClearSave();
  // Logs the system language and fixes the language index at simplified Chinese, stored and saved.
  void Localise();
  // Hands the text to the share service with the news page address; in a browser, with the page's address
  // followed by `link` (a query such as "?firework=ID") instead.
  void Tweet(const std::string& text, std::string_view link = {});
};
