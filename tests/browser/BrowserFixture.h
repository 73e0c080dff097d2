// The real title scene on the embedded backend of a temporary data folder, and other players who publish into
// that backend directly through its service.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "data/Data.h"
#include "engine/ui/RichText.h"
#include "game/GameManager.h"
#include "online/CloudLogin.h"
#include "online/OnlineSupport.h"
#include "online/client/MakeBackendClient.h"
#include "online/client/TransportClient.h"
#include "scenes/Scenes.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"
#include "support/SceneHarness.h"
#include "title/Node.h"
#include "title/TitleManager.h"

namespace browser_test {

// Players of the same backend, publishing without a game.
class Players {
 public:
  explicit Players(const std::filesystem::path& database)
      : service_(std::make_shared<backend::SqliteStore>(database)) {}

  // A new account that publishes `publicData` and joins the publishers' board.
  void Publish(const std::map<std::string, std::string>& publicData) {
    auto login = service_.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
    ASSERT_TRUE(login);
    auto caller = service_.Authenticate(login.value().sessionTicket);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(service_.UpdateUserData(caller.value(), publicData, backend::Permission::Public));
    ASSERT_TRUE(service_.UpdateStatistics(caller.value(), {{"UserData", 0}}));
  }
  void Publish(const std::string& name, const std::string& record) {
    Publish({{"Name", name}, {"PlayerData", record}});
  }

  // The player whose custom ID this is (the game's own, say) publishes a firework.
  void PublishAs(const std::string& customId, const std::string& name, const std::string& record) {
    auto login = service_.LoginWithCustomId({customId, false});
    ASSERT_TRUE(login);
    auto caller = service_.Authenticate(login.value().sessionTicket);
    ASSERT_TRUE(caller);
    ASSERT_TRUE(service_.UpdateUserData(caller.value(), {{"Name", name}, {"PlayerData", record}},
                                        backend::Permission::Public));
    ASSERT_TRUE(service_.UpdateStatistics(caller.value(), {{"UserData", 0}}));
  }
  // `count` new players each report the firework that player published.
  void Report(const std::string& playerId, int count) {
    for (int i = 0; i < count; ++i) {
      auto login = service_.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
      ASSERT_TRUE(login);
      ASSERT_TRUE(service_.ReportFirework(service_.Authenticate(login.value().sessionTicket).value(), playerId));
    }
  }
  // How many players have reported that player's firework.
  std::int64_t Reports(const std::string& playerId) {
    const auto reported = service_.Reported(100);
    if (!reported) {
      ADD_FAILURE() << "the reports could not be read: " << reported.error().message;
      return -1;
    }
    for (const auto& player : reported.value())
      if (player.playerId == playerId) return player.reports;
    return 0;
  }

  // The public data of every player on the publishers' board, as another player reads it.
  std::vector<std::map<std::string, std::string>> Published() {
    if (!reader_) {
      auto login = service_.LoginWithCustomId({CloudLogin::GenerateCustomID(), true});
      reader_ = service_.Authenticate(login.value().sessionTicket).value();
    }
    std::vector<std::map<std::string, std::string>> all;
    const auto board = service_.GetLeaderboard(*reader_, "UserData", 0, 100).value();
    for (const auto& entry : board) {
      std::map<std::string, std::string> data;
      const auto stored = service_.GetUserData(*reader_, entry.playerId).value();
      for (const auto& [key, value] : stored) data[key] = value.value;
      all.push_back(data);
    }
    return all;
  }

 private:
  backend::Service service_;
  std::optional<backend::Caller> reader_;
};

class BrowserFixture : public ::testing::Test {
 protected:
  onlinetest::TempDir dir;
  testing_support::SceneHarness h{launcher::Options{.dataDir = dir.path()}, true};
  std::unique_ptr<online::BackendClient>& client = h.game.backend;  // the embedded backend of `dir`
  Players players{dir.path() / std::string(online::EMBEDDED_DATABASE)};

  void SetUp() override {
    h.engine.prefs().SetString("USER_NAME", "Hoshi");  // the player's name, as the settings stored it
  }

  online::TransportClient& transport() { return static_cast<online::TransportClient&>(*client); }

  // Steps frames, pausing a little in real time so the backend's worker can answer, until `done` holds.
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 3000) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      h.Frames(1);
      std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return done();
  }
  // Every request sent so far has been answered (or dropped).
  bool Settle() {
    return StepUntil([&] { return transport().pending() == 0; });
  }
  bool Logged(const std::string& text) const { return onlinetest::Logged(h.log, text); }

  // The title, signed in, past the first visit's prompt, with the my-fireworks menu open.
  TitleManager& OpenMyFireworks() {
    h.engine.LoadScene("Title");
    h.Frames(2);
    TitleManager* title = TitleManager::Instance();
    EXPECT_NE(title, nullptr);
    EXPECT_TRUE(StepUntil([&] { return Logged("ログイン成功！") || Logged("ログイン失敗"); }));
    EXPECT_TRUE(Logged("ログイン成功！"));
    if (title->press() == TitleManager::Press::Waiting) {
      h.TapAt({0, 400});
      h.Wait(1.6);
    }
    h.Tap("CriateTap");
    return *title;
  }
  // Signs in on the title (unless told not to), then designs a firework into `slot` in the create scene as the
  // slot chooser leaves it: one red seed, a name and a message, launched and saved. Ends on the result.
  void CreateAndSave(int slot, const std::string& name, bool signIn = true) {
    if (signIn) {
      h.engine.LoadScene("Title");
      h.Frames(2);
      EXPECT_TRUE(StepUntil([&] { return Logged("ログイン成功！"); }));
    }
    Data& progress = Data::Live();
    progress.play = data::PlayRequest::Create(slot);
    progress.sub = h.engine.prefs().GetInt("SUB", 2);  // the language the title would have read
    h.engine.LoadScene("CriateMode");
    h.Frames(2);
    h.Wait(3.2);
    h.TapCell(5, 5);
    h.Wait(1);
    for (const auto& [entry, typed] :
         {std::pair{"inputField", name}, std::pair{"inputField2", std::string("またね")}}) {
      h.Tap(entry);
      h.input.TypeText(typed);
      h.input.SubmitFocused();
    }
    h.Tap("ExpButton");
    h.Wait(4.5);
  }

  // Opens everyone's fireworks and waits until every answer is in.
  TitleManager& OpenList() {
    TitleManager& title = OpenMyFireworks();
    h.Tap("Minna");
    EXPECT_TRUE(Settle());
    h.Frames(1);
    return title;
  }

  // The entry buttons on show, by position, with their captions as shown.
  std::vector<std::string> ShownEntries(TitleManager&) {
    std::vector<std::string> shown;
    for (engine::Object* entry : Entries())
      if (entry->activeInHierarchy()) shown.push_back(Shown(*entry->GetComponent<Node>()->prints));
    return shown;
  }
  // The entry buttons of everyone's list, by position ("nodeList0" …), shown or not.
  std::vector<engine::Object*> Entries() const {
    std::vector<engine::Object*> all;
    for (int i = 0; i < TitleManager::MAX_BUTTONS_NUM; ++i)
      for (engine::Object* o : h.FindAll("nodeList" + std::to_string(i))) all.push_back(o);
    return all;
  }
  static std::string Shown(const engine::Label& label) {
    return engine::RichText::PlainText(engine::RichText::Parse(label.text, static_cast<float>(label.fontSize)));
  }
  // Turns a page with an arrow and waits until the turn has settled.
  void Turn(int arrow) {
    h.Tap("StartTarningMinan" + std::to_string(arrow));
    h.Wait(0.9);
  }
};

}  // namespace browser_test
