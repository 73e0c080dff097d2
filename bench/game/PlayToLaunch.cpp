#include "bench/game/PlayToLaunch.h"

#include "data/Data.h"
#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"

namespace benchgame {

void PlayToLaunch(engine::Engine& e, bool full, const std::function<void()>& frame) {
  Data::Live().play = data::PlayRequest::BuiltIn(0);
  e.LoadScene("GameMain");
  Steps(frame, 3.2);
  GameManager& gm = *e.FindFirst<GameManager>();
  FieldHandler& field = *gm.fieldHandler;
  if (full) {
    gm.round() = board::Round(gm.round().goal(), {91, 91, 91, 0}, false);
    int n = 0;
    game::ForEachCell([&](int x, int y) {
      if ((x + y) % 2 != 0) return;
      gm.round().Select(COL::RED + n++ % 3);
      field.CreateSeed(x, y);
      frame();
    });
  } else {
    field.CreateSeed(5, 5);
  }
  Steps(frame, 1);
  field.ExplosionPanels();
}

}  // namespace benchgame
