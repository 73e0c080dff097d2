// Leaderboards answered from memory: every read sees the writes made before it through this service at once and
// those made through another one on the same database within a second, the JSON answers say what the entries
// say, and interleaved writes and reads agree with a plain sort of every write.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <thread>
#include <tuple>

#include "TestStores.h"
#include "server/app/OpenStore.h"
#include "server/core/Api.h"
#include "server/core/Service.h"

namespace {

using backend::Caller;
using backend::Service;
using servertest::Backend;
using servertest::Names;

// Runs each test once per database kind. service_ is the usual reader and writer; tests that need
// a second, separate cache build another service over the same store or over a new one opened from
// its URL.
class BoardCacheTest : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == Backend::Postgres) REQUIRE_POSTGRES();
    store_ = servertest::MakeTestStore(GetParam(), dir_);
    service_ = MakeService(store_.store);
  }

  // boards is how many leaderboards the service keeps in memory, and refreshMilliseconds how long
  // it may answer from one before looking for writes made elsewhere; 0 looks on every read. The
  // default of 250 leaves room within the second that the tests allow. The limit of three
  // statistics per player is what one step below runs into.
  static std::unique_ptr<Service> MakeService(std::shared_ptr<backend::Store> store, std::size_t boards = 64,
                                              std::int64_t refreshMilliseconds = 250) {
    Service::Options options;
    options.limits.statisticsPerPlayer = 3;
    options.limits.leaderboardBoards = boards;
    options.limits.leaderboardRefreshMilliseconds = refreshMilliseconds;
    return std::make_unique<Service>(std::move(store), options);
  }
  // n players with the display names "p0", "p1", ….
  std::vector<Caller> Players(Service& service, int n) {
    std::vector<Caller> players;
    for (int i = 0; i < n; ++i) {
      // Built from i alone, so a later login with the same text reaches the same account.
      // JsonAnswersHoldTheSameEntries relies on this to get its tickets.
      const std::string id = "boardcache" + std::string(20, '0') + std::to_string(i);
      const auto login = service.LoginWithCustomId({id, true});
      EXPECT_TRUE(login.ok());
      players.push_back(service.Authenticate(login.value().sessionTicket).value());
      EXPECT_TRUE(service.UpdateDisplayName(players.back(), "p" + std::to_string(i)).ok());
    }
    return players;
  }

  // Members are destroyed in reverse order: the service first, then the store, then the directory.
  servertest::TempDir dir_;
  servertest::TestStore store_;
  std::unique_ptr<Service> service_;
};

TEST_P(BoardCacheTest, EachReadSeesTheWritesBeforeIt) {
  Service& s = *service_;
  const auto p = Players(s, 4);
  using Names_ = std::vector<std::string>;
  // The steps build on each other, so their order matters. Both reads follow every write directly,
  // with no waiting, so a cached board that missed a write fails at that step. Until p3 has a
  // score, the read around p3 gives the top of the board.
  const struct {
    const char* what;
    // Returns whether the write went as the step expects, which for one step means it was refused.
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
         // Equal values rank by the later write, so p1 goes above p0.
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
         // The value is unchanged, but writing it again makes it the latest, so p0 moves back
         // above p1. A cache that skipped equal values would miss this.
         return s.UpdateStatistics(p[0], {{"Board", 5}}).ok();
       },
       {"p2", "p0", "p1"},
       {"p2", "p0"}},
      {"p3 last",
       [&] {
         // p3 is now at index 3 of 4. Half of max 2 puts one entry above it, so the window starts
         // at index 2 and holds p1 and p3.
         return s.UpdateStatistics(p[3], {{"Board", 1}}).ok();
       },
       {"p2", "p0", "p1", "p3"},
       {"p1", "p3"}},
      {"p3 renamed", [&] { return s.UpdateDisplayName(p[3], "q3").ok(); }, {"p2", "p0", "p1", "q3"}, {"p1", "q3"}},
      {"p3 first",
       [&] {
         // At index 0 there is nothing above, so the window stays at the top and the second place
         // goes to the entry below.
         return s.UpdateStatistics(p[3], {{"Board", 10}}).ok();
       },
       {"q3", "p2", "p0", "p1"},
       {"q3", "p2"}},
      {"p1 over the limit",
       [&] {
         // p1 already has Board, so x, y and z would make four statistics where three are allowed.
         // The whole update is refused, and the 99 must not reach the board either.
         return !s.UpdateStatistics(p[1], {{"Board", 99}, {"x", 1}, {"y", 1}, {"z", 1}}).ok();
       },
       {"q3", "p2", "p0", "p1"},
       {"q3", "p2"}},
      {"another board",
       [&] {
         // A write to one board must leave the other alone; the read after the loop checks that it
         // did arrive on its own board.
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

TEST_P(BoardCacheTest, AnotherServiceOnTheSameDatabaseSeesEveryWriteWithinASecond) {
  // Opened from the URL as a store of its own, so the two services share nothing but the database.
  const auto other = MakeService(backend::OpenStore(store_.url));
  const auto players = Players(*service_, 2);
  // With two players, a max of 100 always covers the whole board.
  const auto read = [&](Service& s) { return Names(s.GetLeaderboardAroundCaller(players[0], "UserData", 100)); };
  // The writers alternate, so each service in turn has to notice changes to a board it already
  // holds, both scores and names.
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
    const auto written = std::chrono::steady_clock::now();
    // The writer gets no grace time: its own next read must be right.
    EXPECT_EQ(read(*step.writer), step.board);
    Service& reader = step.writer == other.get() ? *service_ : *other;
    // Polls every 10 ms until the boards match or a second has passed. The read after the loop
    // then decides, and shows the difference if there still is one.
    while (read(reader) != step.board && std::chrono::steady_clock::now() - written < std::chrono::seconds(1)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(read(reader), step.board);
  }
}

TEST_P(BoardCacheTest, ConcurrentReadsAndWritesEndOnTheLastWrites) {
  constexpr int PLAYERS = 4, ROUNDS = 25;
  const auto players = Players(*service_, PLAYERS);
  std::vector<std::thread> threads;
  std::atomic<int> unordered{0};
  for (int i = 0; i < PLAYERS; ++i) {
    // i is copied because the loop changes it while the threads run. The rest is taken by
    // reference, which holds because all threads are joined before the test ends.
    threads.emplace_back([&, i] {
      for (int round = 1; round <= ROUNDS; ++round) {
        // The last digit is the player, so two players never tie. The last round writes 250, 251,
        // 252 and 253, which puts p3 first whatever order the threads ran in.
        EXPECT_TRUE(service_->UpdateStatistics(players[i], {{"UserData", round * 10 + i}}).ok());
      }
    });
    threads.emplace_back([&, i] {
      for (int round = 0; round < ROUNDS; ++round) {
        const auto entries = service_->GetLeaderboardAroundCaller(players[i], "UserData", 100).value();
        for (std::size_t e = 0; e < entries.size(); ++e) {
          // The window covers all four players, so it starts at 0 and each position must equal its
          // index, with values never rising. A read before the first write finds no entries and
          // passes.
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
  // Quotes and backslashes need escaping in JSON, the next two are multi-byte text, and the last
  // is markup that must come back unchanged.
  const std::string names[] = {"\"quoted\"", "back\\slash", "ほし", "caf\u00e9", "<b>"};
  std::vector<std::string> tickets;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(service_->UpdateDisplayName(players[i], names[i]).ok());
    // The values are 0, -1, 2, -3 and 4, so the board reads players 4, 2, 0, 1, 3 and includes
    // negative numbers.
    ASSERT_TRUE(service_->UpdateStatistics(players[i], {{"UserData", i % 2 ? -i : i}}).ok());
    const std::string id = "boardcache" + std::string(20, '0') + std::to_string(i);
    // Players returns callers, but the API needs tickets, so each player logs in again; false
    // because the account exists.
    tickets.push_back(service_->LoginWithCustomId({id, false}).value().sessionTicket);
  }
  backend::Api api(*service_);
  // Start 4 reaches just the last entry and start 5 none. Around player 2 with max 1 gives that
  // player alone; player 0 sits mid-board, and player 3 is last, so its window is pushed up to
  // stay full.
  const struct {
    std::int64_t start, max;
    int around;  // player, or -1 for a page
  } cases[] = {{0, 100, -1}, {1, 2, -1}, {4, 5, -1}, {5, 5, -1}, {0, 1, 2}, {0, 3, 0}, {0, 3, 3}, {0, 100, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + "/" + std::to_string(c.max) + " around " + std::to_string(c.around));
    const int reader = c.around < 0 ? 0 : c.around;
    backend::ApiRequest request{
        .method = "GET",
        .path = c.around < 0 ? "/v1/leaderboards/UserData" : "/v1/leaderboards/UserData/around-me",
        .query = {{"max", std::to_string(c.max)}},
        .authorization = "Bearer " + tickets[reader],
        .peer = "test"};
    if (c.around < 0) request.query.emplace("start", std::to_string(c.start));
    const auto answer = api.Handle(request);
    ASSERT_EQ(answer.status, 200) << answer.body;
    // Nothing is written between the two reads, so the service's entries must match the JSON one
    // for one.
    const auto entries = c.around < 0
                             ? service_->GetLeaderboard(players[0], "UserData", c.start, c.max).value()
                             : service_->GetLeaderboardAroundCaller(players[c.around], "UserData", c.max).value();
    const auto json = nlohmann::json::parse(answer.body);
    ASSERT_EQ(json.size(), 1u);
    ASSERT_EQ(json["entries"].size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& e = json["entries"][i];
      // Exactly four fields, so an extra one fails too.
      EXPECT_EQ(e.size(), 4u);
      EXPECT_EQ(e["position"], entries[i].position);
      EXPECT_EQ(e["player_id"], entries[i].playerId);
      EXPECT_EQ(e["display_name"], entries[i].displayName);
      EXPECT_EQ(e["value"], entries[i].value);
    }
  }
}

// Every board as a plain list of each player's last write, sorted on each read.
class NaiveBoards {
 public:
  void Write(const std::string& board, const std::string& playerId, std::int32_t value) {
    // Replaces the value and takes a new number even when the value is the same, so a repeated
    // score moves ahead of its ties. One counter serves all boards, since only the order within a
    // board matters.
    boards_[board][playerId] = {value, ++seq_};
  }
  void Rename(const std::string& playerId, const std::string& name) { names_[playerId] = name; }
  std::vector<backend::LeaderboardEntry> Page(const std::string& board, std::int64_t start, std::int64_t max) const {
    const auto sorted = Sorted(board);
    std::vector<backend::LeaderboardEntry> out;
    // A start at or past the end gives an empty page, and a page that runs over the end is cut
    // short.
    for (auto i = start; i < std::min<std::int64_t>(start + max, std::ssize(sorted)); ++i) out.push_back(sorted[i]);
    return out;
  }
  std::vector<backend::LeaderboardEntry> Around(const std::string& board, const std::string& playerId,
                                                std::int64_t max) const {
    const auto sorted = Sorted(board);
    const auto n = std::ssize(sorted);
    std::int64_t start = 0;
    // Places max / 2 entries above the player, then shifts the window to stay on the board. With
    // 10 rows, max 4 and the player at index 9, 9 - 2 = 7 is pulled back to 6, giving indexes 6 to
    // 9. A board shorter than max starts at 0, and so does a player who isn't on it.
    for (std::int64_t i = 0; i < n; ++i) {
      if (sorted[i].playerId == playerId)
        start = std::clamp<std::int64_t>(i - max / 2, 0, std::max<std::int64_t>(0, n - max));
    }
    return Page(board, start, max);
  }

 private:
  std::vector<backend::LeaderboardEntry> Sorted(const std::string& board) const {
    std::vector<std::tuple<std::int32_t, std::int64_t, std::string>> rows;
    if (const auto found = boards_.find(board); found != boards_.end()) {
      for (const auto& [player, write] : found->second) rows.emplace_back(write.first, write.second, player);
    }
    // Higher values first, then later writes. No two writes share a number, so the order is never
    // left open.
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
      return std::get<0>(a) != std::get<0>(b) ? std::get<0>(a) > std::get<0>(b) : std::get<1>(a) > std::get<1>(b);
    });
    std::vector<backend::LeaderboardEntry> out;
    for (const auto& [value, seq, player] : rows) {
      // The size before the push is the position of the new entry. at() throws for a player
      // without a name, so Rename has to come before the first read.
      out.push_back({std::ssize(out), player, names_.at(player), value});
    }
    return out;
  }

  std::int64_t seq_ = 0;
  std::map<std::string, std::map<std::string, std::pair<std::int32_t, std::int64_t>>> boards_;
  std::map<std::string, std::string> names_;
};

TEST_P(BoardCacheTest, InterleavedWritesAndReadsAgreeWithAPlainSort) {
  // No case uses more than three boards, because a player may hold three statistics and every
  // write is asserted to succeed. With more boards than the reader holds, it must drop some and
  // load them again correctly.
  const struct {
    const char* what;
    int players, boards, steps;
    std::int32_t values;     // values drawn from 0 .. values-1: few values make many ties
    std::size_t boardsHeld;  // by the reading service
    bool otherReader;        // reads through a second service on the same database, which refreshes on every read
  } cases[] = {
      {"ties on one board", 12, 1, 150, 2, 64, false},
      {"spread values, two boards", 12, 2, 150, 1000, 64, false},
      {"more boards than are held", 8, 3, 150, 5, 2, false},
      {"read by another service", 8, 2, 120, 3, 64, true},
      {"another service holding one board", 8, 3, 120, 3, 1, true},
  };
  // A fixed seed, so a failing step comes back on the next run.
  std::mt19937 random(12);
  int round = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one database, so the prefix keeps each case's players and boards apart from
    // the earlier ones.
    const std::string prefix = "r" + std::to_string(++round) + "-";
    auto writer = MakeService(store_.store);
    auto ownReader = MakeService(store_.store, c.boardsHeld);
    auto otherReader = MakeService(backend::OpenStore(store_.url), c.boardsHeld, 0);
    // Either one service does both the writing and the reading, or the reads go through a service
    // with its own store that learns of the writes only from the database.
    Service& reader = c.otherReader ? *otherReader : *ownReader;
    Service& write = c.otherReader ? *writer : *ownReader;
    std::vector<Caller> players;
    NaiveBoards naive;
    for (int i = 0; i < c.players; ++i) {
      const std::string id = prefix + "interleaved" + std::string(16, '0') + std::to_string(i);
      players.push_back(write.Authenticate(write.LoginWithCustomId({id, true}).value().sessionTicket).value());
      // New accounts have an empty display name, and the model needs an entry for each player.
      naive.Rename(players.back().playerId(), "");
    }
    for (int step = 0; step < c.steps; ++step) {
      const Caller& player = players[random() % players.size()];
      const std::string board = prefix + "b" + std::to_string(random() % c.boards);
      // Half the steps write a score, a quarter rename and a quarter change nothing, so some reads
      // follow each other without a write between them.
      switch (random() % 4) {
        case 0:
        case 1: {
          const auto value = static_cast<std::int32_t>(random() % c.values);
          ASSERT_TRUE(write.UpdateStatistics(player, {{board, value}}).ok());
          naive.Write(board, player.playerId(), value);
          break;
        }
        case 2: {
          const std::string name = "n" + std::to_string(step);
          ASSERT_TRUE(write.UpdateDisplayName(player, name).ok());
          naive.Rename(player.playerId(), name);
          break;
        }
        default: break;
      }
      // max runs from 1 to 6 and start from 0 to the number of players, so some pages begin past
      // the end. The player may have no score on this board, which covers that case of the read
      // around the caller too.
      const std::int64_t max = 1 + random() % 6, start = random() % (c.players + 1);
      SCOPED_TRACE("step " + std::to_string(step));
      ASSERT_EQ(reader.GetLeaderboard(player, board, start, max).value(), naive.Page(board, start, max));
      ASSERT_EQ(reader.GetLeaderboardAroundCaller(player, board, max).value(),
                naive.Around(board, player.playerId(), max));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Stores, BoardCacheTest, testing::Values(Backend::Sqlite, Backend::Postgres),
                         servertest::BackendName);

}  // namespace
