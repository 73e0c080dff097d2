// The advert hook points. Each hook shows its advert and, once it is over, raises its event; the scene's
// controller, listening, does what follows the advert. No advert network sits behind them, so by default an
// advert is over at once. The title and the game scene hold one each.
#pragma once

#include <functional>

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

  // Shows an advert and raises `ended` when it is over, now or on a later frame; an advert network sets its own.
  std::function<void(engine::Event<>& ended)> showAdvert = [](engine::Event<>& ended) { ended.Invoke(); };

  // Interstitial before a stage starts from the title.
  void Int() { showAdvert(interstitialEnded); }
  // Interstitial of the game scene on every fifth next stage.
  void Int2() { showAdvert(gameInterstitialEnded); }
  // Rewarded advert.
  void RewardStart() { showAdvert(rewardEnded); }
};
