// Seeds on the field: placing by a tap, taking back by a second tap.
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"

void FieldHandler::CreateSeed(int x, int y) {
  GameManager& gm = *gameManager;
  // These checks come before Tap because Tap settles the outcome in the round; refusing afterwards
  // would leave the round and the scene apart.
  if (gm.gUIController->HowToPlayOpen() || !bom) return;
  const board::Outcome done = gm.round().Tap(x, y);
  switch (done.what) {
    case board::Placement::Thrown:
      StartRoutine(Animation_set(x, y));  // its landing shows the thrower as the stock then stands
      gm.ShowSeedCounts();
      break;
    case board::Placement::TakenBack:
      DropSeed(x, y);
      gm.ShowSeedsAmount(false);
      break;
    case board::Placement::OutOfStock:
      if (auto* marker = parts_.notEnoughAnimObj[board::StockIndex(done.color)].get()) marker->SetActive(true);
      gm.ShowNoneLeft(done.color);
      break;
    case board::Placement::Ignored: break;
  }
}

Seed* FieldHandler::GetPlacedSeed(int x, int y) const {
  // References whose seed is gone are skipped. Null also covers a seed still in flight, since Land
  // adds it to the list at the end of the throw.
  for (const auto& ref : seedList)
    if (Seed* s = ref.get(); s && s->xGrid == x && s->yGrid == y) return s;
  return nullptr;
}

void FieldHandler::DropSeed(int x, int y) {
  engine::Audio().PlaySE("SE/kaisyu");
  Seed* seed = GetPlacedSeed(x, y);
  // The round has already taken the seed back, so without an object there is nothing left to do.
  if (!seed) return;
  // The entry leaves the list before the object is destroyed, while there is still a live seed to
  // compare with.
  std::erase_if(seedList, [seed](const engine::Ref<Seed>& s) { return s.get() == seed; });
  engine::Engine::Get().Destroy(seed->object());
}
