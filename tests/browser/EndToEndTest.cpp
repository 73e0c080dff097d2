// The whole game driven by automation scripts against a real starwindow-server: one game publishes a firework
// it designed in create mode, another game with its own data folder finds it in everyone's fireworks with its
// author and plays it to a clear; and the same within one data folder on the embedded backend.
//
// Every frame of a run waits until the backend has answered what was sent (in no game time), so the scripts see
// a backend that answers at once and the runs do not depend on how fast the machine is.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "board/Hex.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformServices.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/RichText.h"
#include "online/OnlineSupport.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/TransportClient.h"
#include "scenes/Scenes.h"
#include "title/Settei.h"

namespace {

using nlohmann::json;

// One run of the game on a data folder, as the game binary runs headless.
class GameRun {
 public:
  // `playerName`: the name the player set in the settings on an earlier run.
  GameRun(const std::filesystem::path& dataDir, std::optional<std::string> server, const std::string& playerName)
      : quiet_(),
        engine_({STARWINDOW_TEST_ASSET_DIR, dataDir / "prefs.sqlite3"}),
        input_(engine_),
        tweens_(engine_),
        audio_(engine_),
        backend_(online::MakeBackendClient(engine_, {.server = server, .dataDir = dataDir})) {
    engine_.Provide<engine::PlatformServices>(&platform_);
    engine_.prefs().SetString("USER_NAME", playerName);
    Settei::ApplyStoredVolumes();
    scenes::RegisterScenes(engine_);
    engine_.LoadScene(scenes::kLoaderScene);
  }
  ~GameRun() { engine_.prefs().Save(); }

  // Runs a script and returns the dumps it printed.
  std::vector<json> Play(const std::string& script) {
    std::ifstream in(std::string(STARWINDOW_SCRIPT_DIR) + "/" + script);
    std::ostringstream out, err;
    engine::ScriptRunner runner(engine_, 1.0f / 60.0f, out, err,
                                {[this](float dt) {
                                   engine_.Step(dt);
                                   Settle();
                                   return true;
                                 },
                                 [this] { return audio_.Take(); },
                                 {},
                                 board::PanelName});
    EXPECT_EQ(runner.Run(in, script), 0) << err.str();
    std::vector<json> dumps;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("{")) dumps.push_back(json::parse(line));
    return dumps;
  }

 private:
  // Delivers the answers of every request in flight, in frames that take no game time.
  void Settle() {
    auto& client = static_cast<online::TransportClient&>(*backend_);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.pending() > 0 && std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      engine_.Step(0);
    }
  }

  struct Quiet {
    Quiet() { engine::Log::SetStderr(false); }
  } quiet_;
  engine::Engine engine_;
  engine::InputSystem input_;
  engine::tween::TweenSystem tweens_;
  engine::RecordingAudio audio_;
  engine::RecordingPlatform platform_;
  std::unique_ptr<online::BackendClient> backend_;
};

// What the label whose path ends in `name` shows, without its tags.
std::string Text(const json& dump, const std::string& name) {
  for (const auto& o : dump["objects"]) {
    const std::string path = o["path"];
    if ((path == name || path.ends_with("/" + name)) && o.contains("text"))
      return engine::RichText::PlainText(engine::RichText::Parse(o["text"].get<std::string>(), 36));
  }
  return "(no " + name + ")";
}

void PublishAndPlay(const std::filesystem::path& publisherDir, const std::filesystem::path& playerDir,
                    const std::optional<std::string>& server) {
  {
    GameRun publisher(publisherDir, server, "Akari");
    const auto dumps = publisher.Play("publish.script");
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["scene"], "CriateMode");
    EXPECT_EQ(Text(dumps[0], "kuoriteliText"), "发布完成！");
  }
  GameRun player(playerDir, server, publisherDir == playerDir ? "Akari" : "Mado");
  const auto dumps = player.Play("play.script");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_EQ(Text(dumps[0], "nodeList0/prints"), "By Akari\nhana") << "listed with its author";
  EXPECT_EQ(Text(dumps[0], "nodeList1/prints"), "(no nodeList1/prints)") << "nothing else was published";
  EXPECT_EQ(Text(dumps[0], "l"), "");
  EXPECT_EQ(dumps[1]["scene"], "GameMain");
  EXPECT_EQ(Text(dumps[1], "stageText"), "By Akari");
  EXPECT_EQ(Text(dumps[1], "hanabiNameText"), "hana");
  EXPECT_TRUE(Text(dumps[2], "kuoriteliText").ends_with("\n100点")) << Text(dumps[2], "kuoriteliText");
  EXPECT_EQ(Text(dumps[2], "mimanMessage"), "see you") << "the creator's message to those who clear it";
}

TEST(OnlineEndToEnd, PublishedFromOneGameFoundAndPlayedInAnotherThroughTheServer) {
  onlinetest::TestServer server;
  onlinetest::TempDir publisher, player;
  PublishAndPlay(publisher.path(), player.path(), server.url());
}

TEST(OnlineEndToEnd, PublishedAndPlayedWithinOneDataFolderOnTheEmbeddedBackend) {
  onlinetest::TempDir folder;
  PublishAndPlay(folder.path(), folder.path(), std::nullopt);
}

}  // namespace
