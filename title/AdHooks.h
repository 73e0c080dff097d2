// The advert hook points. No advert network sits behind them: each hook does at once what the end of its
// advert does, so the flow around it stays the same. The game scene holds one too.
#pragma once

#include "app/SceneSingleton.h"
#include "game/GameManager.h"

class AdHooks : public app::SceneSingleton<AdHooks> {
 public:
  // Interstitial of the game scene on every fifth next stage: releases the held switch.
  void Int2() { GameManager::SceneJump = true; }
};
