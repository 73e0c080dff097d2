// The advert hook points. No advert network sits behind them: each hook says at once that its advert is over,
// and the scene's controller, listening, does what follows the advert. The title and the game scene hold one
// each.
#pragma once

#include "app/SceneSingleton.h"
#include "engine/ui/Widgets.h"

class AdHooks : public app::SceneSingleton<AdHooks> {
 public:
  // Heard by the title: its held switch may let go.
  engine::Event<> interstitialEnded;
  // Heard by the game scene: its held switch may let go.
  engine::Event<> gameInterstitialEnded;
  // Heard by the title: the third stage page is granted.
  engine::Event<> rewardEnded;

  // Interstitial before a stage starts from the title.
  void Int() { interstitialEnded.Invoke(); }
  // Interstitial of the game scene on every fifth next stage.
  void Int2() { gameInterstitialEnded.Invoke(); }
  // Rewarded advert.
  void RewardStart() { rewardEnded.Invoke(); }
};
