// Two game data folders against one starwindow-server: a firework published from one is listed, with its author,
// in the other and reads back as the same firework.
#include <gtest/gtest.h>

#include "OnlineSupport.h"
#include "data/Data.h"
#include "data/StageRecord.h"
#include "online/CloudController.h"
#include "online/CloudLogin.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/TransportClient.h"

namespace {

using onlinetest::Logged;

using Nodes = std::vector<std::pair<std::string, std::string>>;

// One run of the game on a data folder, served by the test server.
class GameRun {
 public:
  GameRun(const std::filesystem::path& dataDir, const std::string& server) : game_(dataDir) {
    client_ = online::MakeBackendClient(game_.engine, {.server = server, .dataDir = dataDir});
    game_.engine.RegisterScene("Title", [](engine::Scene& s) {
      auto& cloud = s.CreateRoot("Cloud");
      cloud.AddComponent<CloudLogin>();
      cloud.AddComponent<CloudController>();
    });
    game_.engine.LoadScene("Title");
    EXPECT_TRUE(game_.StepUntil([&] { return Logged(game_.log, "ログイン成功！"); }));
  }

  void Publish(const std::string& record, const std::string& author) {
    bool done = false;
    if (Data* data = Data::Instance()) data->USER_NAME = author;
    CloudLogin::Instance()->UpdateUserName(author);
    CloudController::Instance()->SetUserData(record, author, {{}, [&] { done = true; }, {}});
    // The statistic that lists the publisher goes out after the record: wait for its answer too.
    EXPECT_TRUE(game_.StepUntil([&] { return done && client().pending() == 0; }));
  }

  Nodes List() {
    Nodes nodes;
    CloudController::Instance()->GetRankingData(
        {{}, {}, [&](const std::string&, const std::string& name, const std::string& hanabi) { nodes.emplace_back(name, hanabi); }, {}, {}, {}});
    EXPECT_TRUE(game_.StepUntil([&] { return Logged(game_.log, "さくせす") && client().pending() == 0; }));
    std::sort(nodes.begin(), nodes.end());
    return nodes;
  }

 private:
  online::TransportClient& client() { return static_cast<online::TransportClient&>(*client_); }
  onlinetest::Game game_;
  std::unique_ptr<online::BackendClient> client_;
};

TEST(TwoGamesTest, AFireworkPublishedInOneFolderIsListedAndReadInTheOther) {
  onlinetest::TestServer server;
  onlinetest::TempDir first, second;
  const std::string akari = onlinetest::ValidRecord("しだれ", "みてくれてありがとう");
  const std::string mado = onlinetest::ValidRecord("ぼたん", "またね");

  GameRun(first.path(), server.url()).Publish(akari, "Akari");
  {
    GameRun other(second.path(), server.url());
    const Nodes listed = other.List();
    ASSERT_EQ(listed, (Nodes{{"Akari", akari}}));
    const auto read = data::ParseStageRecord(listed[0].second);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->name, "しだれ");
    EXPECT_EQ(read->message, "みてくれてありがとう");
    EXPECT_EQ(read->grid(5, 5), 1);
    other.Publish(mado, "Mado");
  }
  GameRun again(first.path(), server.url());
  EXPECT_EQ(again.List(), (Nodes{{"Akari", akari}, {"Mado", mado}})) << "the first folder keeps its account";
}

}  // namespace
