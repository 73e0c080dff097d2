// The advert hook points. No advert network sits behind them: each hook does at once what the end of its
// advert does, so the flow around it stays the same. The title and the game scene hold one each.
#pragma once

#include "app/SceneSingleton.h"
#include "game/GameManager.h"

class AdHooks : public app::SceneSingleton<AdHooks> {
 public:
  // Interstitial before a stage starts from the title: releases the title's held switch.
  void Int();
  // Interstitial of the game scene on every fifth next stage: releases the held switch.
  void Int2() { GameManager::SceneJump = true; }
  // Rewarded advert: grants the third stage page and reloads the title.
  void RewardStart();
};
