/*
 * Passes a press to the linked cell's OnTouched; without a linked cell the press is dropped.
 */
#include "game/PanelColliderProcess.h"

#include "game/PanelProcess.h"

void PanelColliderProcess::OnPointerDown() {
  if (PanelProcess* cell = panelProcess.get()) cell->OnTouched();
}
