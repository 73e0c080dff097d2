// Leaderboards answered from memory: every read sees the writes made before it, through this service or another
// one on the same database, the JSON answers say what the entries say, and the cache keeps only current boards.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "TestStores.h"
#include "server/app/OpenStore.h"
#include "server/core/Service.h"

namespace {

using backend::Caller;
using backend::Service;
using servertest::Backend;
using servertest::Names;

class BoardCacheTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) REQUIRE_POSTGRES();
    store_ = servertest::MakeTestStore(GetParam(), dir_);
    service_ = MakeService(store_.store);
  }

  static std::unique_ptr<Service> MakeService(std::shared_ptr<backend::Store> store) {
    Service::Options options;
    options.limits.statisticsPerPlayer = 2;
    return std::make_unique<Service>(std::move(store), options);
  }
  // n players with the display names "p0", "p1", ….
  std::vector<Caller> Players(Service& service, int n) {
    std::vector<Caller> players;
    for (int i = 0; i < n; ++i) {
      const std::string id = "boardcache" + std::string(20, '0') + std::to_string(i);
      const auto login = service.LoginWithCustomId({id, true});
      EXPECT_TRUE(login.ok());
      players.push_back(service.Authenticate(login.value().sessionTicket).value());
      EXPECT_TRUE(service.UpdateDisplayName(players.back(), "p" + std::to_string(i)).ok());
    }
    return players;
  }

  servertest::TempDir dir_;
  servertest::TestStore store_;
  std::unique_ptr<Service> service_;
};

TEST_P(BoardCacheTest, EachReadSeesTheWritesBeforeIt) {
  Service& s = *service_;
  const auto p = Players(s, 4);
  using Names_ = std::vector<std::string>;
  const struct {
    const char* what;
    std::function<bool()> write;
    Names_ board;
    Names_ aroundP3;  // max 2
  } steps[] = {
      {"p0 scores",
       [&] {
         return s.UpdateStatistics(p[0], {{"Board", 5}}).ok();
       },
       {"p0"},
       {"p0"}},
      {"p1 ties",
       [&] {
         return s.UpdateStatistics(p[1], {{"Board", 5}}).ok();
       },
       {"p1", "p0"},
       {"p1", "p0"}},
      {"p2 leads",
       [&] {
         return s.UpdateStatistics(p[2], {{"Board", 9}}).ok();
       },
       {"p2", "p1", "p0"},
       {"p2", "p1"}},
      {"p0 again",
       [&] {
         return s.UpdateStatistics(p[0], {{"Board", 5}}).ok();
       },
       {"p2", "p0", "p1"},
       {"p2", "p0"}},
      {"p3 last",
       [&] {
         return s.UpdateStatistics(p[3], {{"Board", 1}}).ok();
       },
       {"p2", "p0", "p1", "p3"},
       {"p1", "p3"}},
      {"p3 renamed", [&] { return s.UpdateDisplayName(p[3], "q3").ok(); }, {"p2", "p0", "p1", "q3"}, {"p1", "q3"}},
      {"p3 first",
       [&] {
         return s.UpdateStatistics(p[3], {{"Board", 10}}).ok();
       },
       {"q3", "p2", "p0", "p1"},
       {"q3", "p2"}},
      {"p1 over the limit",
       [&] {
         return !s.UpdateStatistics(p[1], {{"Board", 99}, {"x", 1}, {"y", 1}}).ok();
       },
       {"q3", "p2", "p0", "p1"},
       {"q3", "p2"}},
      {"another board",
       [&] {
         return s.UpdateStatistics(p[1], {{"Other", 99}}).ok();
       },
       {"q3", "p2", "p0", "p1"},
       {"q3", "p2"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.write());
    EXPECT_EQ(Names(s.GetLeaderboard(p[0], "Board", 0, 100)), step.board);
    EXPECT_EQ(Names(s.GetLeaderboardAroundCaller(p[3], "Board", 2)), step.aroundP3);
  }
  EXPECT_EQ(Names(s.GetLeaderboard(p[0], "Other", 0, 100)), Names_{"p1"});
}

TEST_P(BoardCacheTest, AnotherServiceOnTheSameDatabaseSeesEveryWrite) {
  const auto other = MakeService(backend::OpenStore(store_.url));
  const auto players = Players(*service_, 2);
  const auto read = [&](Service& s) { return Names(s.GetLeaderboardAroundCaller(players[0], "UserData", 100)); };
  const struct {
    const char* what;
    Service* writer;
    std::function<bool(Service&)> write;
    std::vector<std::string> board;
  } steps[] = {
      {"first",
       service_.get(),
       [&](Service& s) {
         return s.UpdateStatistics(players[0], {{"UserData", 1}}).ok();
       },
       {"p0"}},
      {"second",
       other.get(),
       [&](Service& s) {
         return s.UpdateStatistics(players[1], {{"UserData", 2}}).ok();
       },
       {"p1", "p0"}},
      {"renamed",
       service_.get(),
       [&](Service& s) { return s.UpdateDisplayName(players[1], "ほし").ok(); },
       {"ほし", "p0"}},
      {"overtaken",
       other.get(),
       [&](Service& s) {
         return s.UpdateStatistics(players[0], {{"UserData", 3}}).ok();
       },
       {"p0", "ほし"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_TRUE(step.write(*step.writer));
    EXPECT_EQ(read(*service_), step.board);
    EXPECT_EQ(read(*other), step.board);
  }
}

TEST_P(BoardCacheTest, ConcurrentReadsAndWritesEndOnTheLastWrites) {
  constexpr int PLAYERS = 4, ROUNDS = 25;
  const auto players = Players(*service_, PLAYERS);
  std::vector<std::thread> threads;
  std::atomic<int> unordered{0};
  for (int i = 0; i < PLAYERS; ++i) {
    threads.emplace_back([&, i] {
      for (int round = 1; round <= ROUNDS; ++round) {
        EXPECT_TRUE(service_->UpdateStatistics(players[i], {{"UserData", round * 10 + i}}).ok());
      }
    });
    threads.emplace_back([&, i] {
      for (int round = 0; round < ROUNDS; ++round) {
        const auto entries = service_->GetLeaderboardAroundCaller(players[i], "UserData", 100).value();
        for (std::size_t e = 0; e < entries.size(); ++e) {
          if (entries[e].position != std::int64_t(e) || (e > 0 && entries[e - 1].value < entries[e].value)) {
            ++unordered;
          }
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(unordered, 0);
  EXPECT_EQ(Names(service_->GetLeaderboard(players[0], "UserData", 0, 100)),
            (std::vector<std::string>{"p3", "p2", "p1", "p0"}));
}

TEST_P(BoardCacheTest, JsonAnswersHoldTheSameEntries) {
  const auto players = Players(*service_, 5);
  const std::string names[] = {"\"quoted\"", "back\\slash", "ほし", "caf\u00e9", "<b>"};
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(service_->UpdateDisplayName(players[i], names[i]).ok());
    ASSERT_TRUE(service_->UpdateStatistics(players[i], {{"UserData", i % 2 ? -i : i}}).ok());
  }
  const struct {
    std::int64_t start, max;
    int around;  // player, or -1 for a page
  } cases[] = {{0, 100, -1}, {1, 2, -1}, {4, 5, -1}, {5, 5, -1}, {0, 1, 2}, {0, 3, 0}, {0, 3, 3}, {0, 100, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.max) + " around " + std::to_string(c.around));
    const auto window = c.around < 0 ? service_->LeaderboardPage(players[0], "UserData", c.start, c.max)
                                     : service_->LeaderboardAroundCaller(players[c.around], "UserData", c.max);
    ASSERT_TRUE(window.ok());
    const auto json = nlohmann::json::parse(window.value().Json());
    const auto entries = window.value().Entries();
    ASSERT_EQ(json.size(), 1u);
    ASSERT_EQ(json["entries"].size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& e = json["entries"][i];
      EXPECT_EQ(e.size(), 4u);
      EXPECT_EQ(e["position"], entries[i].position);
      EXPECT_EQ(e["player_id"], entries[i].playerId);
      EXPECT_EQ(e["display_name"], entries[i].displayName);
      EXPECT_EQ(e["value"], entries[i].value);
    }
  }
}

TEST(LeaderboardCacheTest, FindsOnlyTheVersionKeptAndHoldsAtMostItsBoards) {
  using backend::BoardSnapshot;
  using backend::BoardVersion;
  const auto snapshot = [](BoardVersion version) {
    return std::make_shared<const BoardSnapshot>(version, std::vector<backend::StoredEntry>{{"00", "a", 1}});
  };
  backend::LeaderboardCache cache(2);
  const auto a = snapshot({1, 1});
  cache.Keep("a", a);
  EXPECT_EQ(cache.Find("a", {1, 1}), a);
  for (const BoardVersion other : {BoardVersion{0, 1}, BoardVersion{2, 1}, BoardVersion{1, 2}}) {
    EXPECT_EQ(cache.Find("a", other), nullptr);
  }
  EXPECT_EQ(cache.Find("b", {1, 1}), nullptr);

  const auto newer = snapshot({2, 1});
  cache.Keep("a", newer);
  EXPECT_EQ(cache.Find("a", {1, 1}), nullptr);
  EXPECT_EQ(cache.Find("a", {2, 1}), newer);

  cache.Keep("b", snapshot({1, 1}));
  cache.Keep("c", snapshot({1, 1}));
  int kept = 0;
  for (const char* name : {"a", "b", "c"}) kept += cache.Find(name, {1, 1}) || cache.Find(name, {2, 1});
  EXPECT_EQ(kept, 2);
  EXPECT_NE(cache.Find("c", {1, 1}), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardCacheTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         servertest::BackendName);

}  // namespace
