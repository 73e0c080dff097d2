// The whole game driven by automation scripts against a real starwindow-server: one game publishes a firework
// it designed in create mode, another game with its own data folder finds it in everyone's fireworks with its
// author and plays it to a clear; and the same within one data folder on the embedded backend.
//
// Every frame of a run waits until the backend has answered what was sent (in no game time), so the scripts see
// a backend that answers at once and the runs do not depend on how fast the machine is.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "board/Hex.h"
#include "engine/automation/ScriptRunner.h"
#include "engine/ui/RichText.h"
#include "launcher/Game.h"
#include "online/OnlineSupport.h"

namespace {

using nlohmann::json;

// One run of the game on a data folder, as the game binary runs headless.
class GameRun {
 public:
  // `playerName`: the name the player set in the settings on an earlier run.
  GameRun(const std::filesystem::path& dataDir, std::optional<std::string> server, const std::string& playerName)
      : game_(Quietly({.dataDir = dataDir, .assetDir = STARWINDOW_TEST_ASSET_DIR, .server = std::move(server)})) {
    game_.engine.prefs().SetString("USER_NAME", playerName);
    game_.Start();
  }

  // Runs a script and returns the dumps it printed.
  std::vector<json> Play(const std::string& script) {
    std::ifstream in(std::string(STARWINDOW_SCRIPT_DIR) + "/" + script);
    std::ostringstream out, err;
    engine::ScriptRunner runner(game_.engine, 1.0f / 60.0f, out, err,
                                {[this](float dt) {
                                   game_.engine.Step(dt);
                                   game_.SettleBackend();
                                   return true;
                                 },
                                 [this] { return game_.audio.Take(); },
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
  static const launcher::Options& Quietly(const launcher::Options& options) {
    engine::Log::SetStderr(false);
    return options;
  }

  launcher::HeadlessGame game_;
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
