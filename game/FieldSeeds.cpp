// Seeds on the field: placing by a tap, taking back by a second tap.
#include "board/Hex.h"
#include "engine/audio/AudioService.h"
#include "engine/core/Engine.h"
#include "game/FieldHandler.h"
#include "game/GUIController.h"
#include "game/GameManager.h"
#include "game/PanelProcess.h"
#include "game/Seed.h"

void FieldHandler::CreateSeed(int x, int y) {
  if (!board::IsCell(x, y)) return;
  GameManager& gm = *gameManager;
  const int c = gm.selectSeedColor;
  if (gm.gUIController->tu_mode != GUIController::HOW_TO_PLAY_CLOSED || !bom) return;
  if (seedReservs[x][y]) return;
  if (Seed* lying = GetPlacedSeed(x, y)) {
    RemoveSeed(lying);
    gm.ShowSeedsAmount(false);
    return;
  }
  const PanelProcess* cell = panels[x][y].get();
  if (!board::IsPrimary(c) || !cell || cell->colorNum != COL::NONE) return;
  int& stock = gm.seedAmount[c - 1];
  if (gm.createMode || stock >= 1) {
    if (!gm.createMode) --stock;
    seedReservs[x][y] = true;
    StartRoutine(Animation_set(x, y));
    gm.ShowSeedsAmount(true);
    return;
  }
  if (auto* marker = notEnoughAnimObj[c - 1].get()) marker->SetActive(true);
  engine::Audio().PlaySE("SE/kaisyu");
}

Seed* FieldHandler::GetPlacedSeed(int x, int y) const {
  for (const auto& ref : seedList)
    if (Seed* s = ref.get(); s && s->xGrid == x && s->yGrid == y) return s;
  return nullptr;
}

void FieldHandler::RemoveSeed(Seed* seed) {
  if (!seed) return;
  engine::Audio().PlaySE("SE/kaisyu");
  GameManager& gm = *gameManager;
  if (!gm.createMode && board::IsPrimary(seed->colorNum)) ++gm.seedAmount[seed->colorNum - 1];
  std::erase_if(seedList, [seed](const engine::Ref<Seed>& s) { return s.get() == seed; });
  engine::Engine::Get().Destroy(seed->object());
}
