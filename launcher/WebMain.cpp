// The game in a browser page: the same scenes and front end as the desktop binary, stepped by the page's frames.
// The page (web/page.js) mounts the data folder from IndexedDB, then calls starwindow_start with what its
// address asks for: ?stage=N starts a built-in stage, ?server=URL names the backend, ?script=PATH runs an
// automation script fetched from the same origin at the fixed step (each dump line goes to the console; when it
// ends the page's body gets data-exit="0", or "2" for a script error), ?firework=PLAYER_ID opens that player's
// published firework after the title's greeting.
#include <emscripten.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/FireworkLink.h"
#include "board/Hex.h"
#include "data/PrefKeys.h"
#include "engine/audio/CueLog.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/Desktop.h"
#include "engine/sdl/Renderer.h"
#include "engine/sdl/SdlAudio.h"
#include "launcher/Game.h"
#include "launcher/Options.h"
#include "scenes/Scenes.h"

namespace {

constexpr double kSettleSeconds = 10;  // as long as a scripted desktop run waits for the backend

// clang-format off
EM_JS(void, ReportExit, (int status), {
  document.body.dataset.exit = String(status);
});
EM_JS(void, FlushData, (), {
  if (Module.starwindowSaved) Module.starwindowSaved();
});
EM_JS(void, HistoryBackDone, (int taken), {
  if (Module.starwindowBackDone) Module.starwindowBackDone(taken);
});
EM_JS(void, FetchLaterFiles, (), {
  if (Module.starwindowFetchLater) Module.starwindowFetchLater();
});
EM_JS(void, FetchFullFonts, (), {
  if (Module.starwindowFontsWanted) Module.starwindowFontsWanted();
});
// clang-format on

struct WebGame {
  explicit WebGame(const launcher::Options& options) : game(options) {}

  launcher::Game game;
  std::unique_ptr<engine::sdl::Desktop> desktop;
  std::unique_ptr<engine::CueLog> cues;
  std::unique_ptr<engine::ScriptRunner> runner;
  double last = 0;
  double settleUntil = 0;    // a scripted run waits for the backend's answers until then
  bool historyBack = false;  // the page's history went back; the game answers after the frame that sees it
  std::string firstScene;    // the scene the game opened in (the loader)
  bool started = false;      // the first screen has shown: what it did not need is under way
};

WebGame* web = nullptr;

// What the first screen does not need waits until it has been presented: the first scene after the loader (the
// title, usually), or sooner a scene that waits for the later files. Then the sound is synthesized and the page
// fetches its later package and fonts.
void StartWhatWaited() {
  const engine::Scene* scene = web->game.engine.activeScene();
  if (web->started || !scene) return;
  if (web->firstScene.empty()) web->firstScene = scene->name();
  if (scene->name() == web->firstScene && !web->desktop->renderer().awaitingArt()) return;
  web->started = true;
  web->desktop->audio().HoldSynthesis(false);
  FetchLaterFiles();
}

// One step of the engine and its picture; then the answer to a back from the page's history: whether the game
// had a screen to go back from, or the page is to go back past the game.
void Step(float dt) {
  web->desktop->PumpEvents();
  web->game.engine.Step(dt);
  web->desktop->Present();
  const auto& input = web->game.engine.Require<engine::InputSystem>();
  if (web->historyBack && input.backThisFrame()) {
    web->historyBack = false;
    HistoryBackDone(!input.backUntaken());
  }
  StartWhatWaited();
}

// One frame of play at the time that really passed, the long stalls of a hidden tab counted as one short frame.
void PlayFrame() {
  const double now = emscripten_get_now() / 1000;
  const float dt = static_cast<float>(std::min(now - web->last, 0.1));
  web->last = now;
  Step(dt);
}

// One frame of a scripted run: the script's fixed step, or while the backend owes answers or a loading scene
// waits for art files still on their way, a frame that takes no game time (as Game::SettleBackend does on the
// desktop).
void ScriptFrame() {
  const double now = emscripten_get_now() / 1000;
  if ((web->game.backend->pending() > 0 && now < web->settleUntil) || web->desktop->renderer().awaitingArt()) {
    Step(0);
    return;
  }
  if (web->runner->Advance()) {
    web->settleUntil = now + kSettleSeconds;
    return;
  }
  emscripten_cancel_main_loop();
  web->game.engine.prefs().Save();
  ReportExit(web->runner->status());
}

void Frame() {
  if (web->runner)
    ScriptFrame();
  else
    PlayFrame();
}

}  // namespace

extern "C" {

// Starts the game once the data folder is mounted. `script` is the text of the automation script, or null;
// `firework` the player ID of a linked firework, or empty.
EMSCRIPTEN_KEEPALIVE int starwindow_start(int stage, const char* server, const char* script, const char* scriptName,
                                          const char* firework) {
  launcher::Options options;
  options.assetDir = "/assets";
  options.dataDir = "/data";
  options.journal = engine::Prefs::Journal::Rollback;
  if (server && *server) options.server = server;
  if (stage >= 0) options.stage = stage;
  if (firework && *firework) app::AskForFirework(firework);
  web = new WebGame(options);
  web->game.engine.prefs().OnSaved([] { FlushData(); });
  engine::sdl::Desktop::Options look;
  look.look = scenes::Look();
  look.synthesisThread = false;
  // No art cache: the page copies its whole data folder into memory at every start and back to IndexedDB at
  // every save, which would cost more than drawing.
  look.fonts = {"/fonts/NotoSansCJK-Regular.ttc", "/fonts/NotoSansCJK-Bold.ttc"};
  web->desktop = engine::sdl::Desktop::Open(web->game.engine, look);
  if (!web->desktop) {
    engine::Log::Error("the page cannot draw (no WebGL?)");
    ReportExit(1);
    return 1;
  }
  web->desktop->OnMissingCharacter(FetchFullFonts);  // text that players typed or published
  web->desktop->renderer().AwaitArtFiles();  // the page's later package (starwindow_art_arrived)
  web->desktop->audio().HoldSynthesis(true);  // until the first screen has shown (StartWhatWaited)
  web->cues = std::make_unique<engine::CueLog>(web->game.engine, web->game.engine.Require<engine::AudioService>());
  web->game.Start();
  if (script) {
    web->runner = std::make_unique<engine::ScriptRunner>(web->game.engine, options.dt, std::cout, std::cerr,
                                                         engine::ScriptRunner::Hooks{[](float dt) {
                                                                                       Step(dt);
                                                                                       return true;
                                                                                     },
                                                                                     [] { return web->cues->Take(); },
                                                                                     {},
                                                                                     board::PanelName});
    std::istringstream text(script);
    web->runner->Begin(text, scriptName ? scriptName : "script");
  }
  web->last = emscripten_get_now() / 1000;
  emscripten_set_main_loop(Frame, 0, false);
  return 0;
}

// The language index the game shows its texts in, as the title reads it, or -1 before the game runs (the page's
// "turn your phone" screen).
EMSCRIPTEN_KEEPALIVE int starwindow_language() {
  if (!web) return -1;
  return web->game.engine.prefs().GetInt(PrefKeys::SUB.name, PrefKeys::SUB.fallback);
}

// News of the page's IndexedDB store for the player (web/page.js): 0 progress cannot be kept right now, 1 it can
// again, 2 the database was not the game's and is kept aside, 3 another tab keeps the progress. 0 when told, -1
// before the game runs (the page tries again later).
EMSCRIPTEN_KEEPALIVE int starwindow_store_news(int news) {
  if (!web) return -1;
  using Kind = engine::StoreNews::Kind;
  constexpr Kind kKinds[] = {Kind::CannotSave, Kind::CanSaveAgain, Kind::Restored, Kind::OtherTab};
  if (news >= 0 && news < static_cast<int>(std::size(kKinds))) web->game.engine.prefs().Tell({kKinds[news], 0, 0});
  return 0;
}

// The page's history went back (the browser's back button, a phone's back gesture): the game's own back. The page
// hears after the next frame whether the game took it (Module.starwindowBackDone of page.js).
EMSCRIPTEN_KEEPALIVE void starwindow_history_back() {
  if (!web) return;
  web->historyBack = true;
  web->game.engine.Require<engine::InputSystem>().QueueBack();
}

// The page has written a fuller font collection: text draws with it from the next frame.
EMSCRIPTEN_KEEPALIVE void starwindow_fonts_ready(const char* regular, const char* bold) {
  if (web && web->desktop) web->desktop->UseFonts({regular, bold});
}

// The page has written its later package of art files: scenes that wait for them go on.
EMSCRIPTEN_KEEPALIVE void starwindow_art_arrived() {
  if (web && web->desktop) web->desktop->renderer().ArtFilesArrived();
}

// The page is being hidden or left: whatever is pending is saved, and the data folder is flushed.
EMSCRIPTEN_KEEPALIVE void starwindow_page_hidden() {
  if (!web) return;
  if (!web->game.engine.prefs().Save()) return;
  FlushData();
}

}  // extern "C"

int main() {
  // The page starts the game (starwindow_start) when the data folder is ready.
  return 0;
}
