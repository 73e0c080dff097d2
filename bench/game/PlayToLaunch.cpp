#include "bench/game/PlayToLaunch.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "data/Data.h"
#include "data/PrefKeys.h"
#include "game/CellCopies.h"
#include "game/FieldHandler.h"
#include "game/GameManager.h"
#include "tools/stage/Design.h"

namespace benchgame {

namespace {

// Starts the stage as the game does, loading its scene in the background, and waits out its intro, until the
// first ball is in hand.
GameManager& Start(engine::Engine& e, int stage, const std::function<void()>& frame) {
  // A returning player: the first stage does not open the how-to-play pictures over the field.
  e.prefs().SetInt(PrefKeys::ASOBIKATA_SHOWN.name, 1);
  Data::Live().play = data::PlayRequest::BuiltIn(stage);
  const auto load = e.LoadSceneAsync("GameMain");
  while (!load->isDone()) frame();
  Steps(frame, 3.2);
  return *e.FindFirst<GameManager>();
}

}  // namespace

bool PlayDesignToLaunch(engine::Engine& e, int stage, const std::function<void()>& frame) {
  char name[16];
  std::snprintf(name, sizeof name, "s%02d.txt", stage);
  std::ifstream in(std::string(STARWINDOW_BENCH_DESIGN_DIR) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  const auto design = stagetool::ParseDesign(text.str());
  if (!in || !design) return false;
  GameManager& gm = Start(e, stage, frame);
  FieldHandler& field = *gm.fieldHandler;
  for (const board::PlacedSeed& seed : design->seeds) {
    gm.round().Select(seed.color);
    field.CreateSeed(seed.x, seed.y);
    frame();
  }
  Steps(frame, 1);
  field.ExplosionPanels();
  return true;
}

void PlayToLaunch(engine::Engine& e, bool full, const std::function<void()>& frame) {
  GameManager& gm = Start(e, 0, frame);
  FieldHandler& field = *gm.fieldHandler;
  if (full) {
    gm.round() = board::Round(gm.round().goal(), {91, 91, 91}, false);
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
