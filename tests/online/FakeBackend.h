// A backend client that only records requests; the test answers them by calling the handlers it kept.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "online/client/BackendClient.h"

namespace onlinetest {

// Takes the place of the backend client without sending anything. It registers itself with the
// engine when built and withdraws when destroyed, so it has to be built after the engine and
// before the scene that signs in. Sign-ins and leaderboard reads are kept with their handlers,
// which run only when the test calls them, on the test's own stack. Sign-outs are counted, and the
// remaining requests are dropped without an answer.
class FakeBackend final : public online::BackendClient {
 public:
  struct Login {
    std::string customId;
    bool createAccount;
    online::Success<online::LoginResult> ok;
    online::Failure fail;
  };
  struct Board {
    std::string name;
    int start, max;
    online::Success<online::Leaderboard> ok;
    online::Failure fail;
  };

  explicit FakeBackend(engine::Engine& engine) : engine_(engine) { engine_.Provide<online::BackendClient>(this); }
  // Leaves no dangling pointer in the engine, which outlives this object.
  ~FakeBackend() override { engine_.Provide<online::BackendClient>(nullptr); }

  // The owner is not kept, so a handler called by the test runs whether or not its owner still
  // exists.
  void LoginWithCustomId(std::string customId, bool createAccount, online::Owner,
                         online::Success<online::LoginResult> ok, online::Failure fail) override {
    logins.push_back({std::move(customId), createAccount, std::move(ok), std::move(fail)});
  }
  void SignOut() override { ++signOuts; }
  // Neither handler is ever called, so code that waits for this answer stays waiting.
  void UpdateDisplayName(std::string, online::Owner, online::Success<std::string>, online::Failure) override {}
  void UpdateUserData(std::map<std::string, std::string>, online::Permission, online::Owner,
                      online::Success<online::Done>, online::Failure) override {}
  void GetUserData(std::string, online::Owner, online::Success<online::UserData>, online::Failure) override {}
  void GetOwnFireworkHidden(std::string, online::Owner, online::Success<bool>, online::Failure) override {}
  void ReportFirework(std::string, online::Owner, online::Success<online::Done>, online::Failure) override {}
  void GetUsersData(std::vector<std::string>, std::vector<std::string>, online::Owner,
                    online::Success<online::PlayersData>, online::Failure) override {}
  void UpdateStatistics(std::vector<online::Statistic>, online::Owner, online::Success<online::Done>,
                        online::Failure) override {}
  void Publish(std::map<std::string, std::string>, online::Permission, std::vector<online::Statistic>, online::Owner,
               online::Success<online::Done>, online::Failure) override {}
  void GetLeaderboard(std::string name, int start, int max, online::Owner, online::Success<online::Leaderboard> ok,
                      online::Failure fail) override {
    boards.push_back({std::move(name), start, max, std::move(ok), std::move(fail)});
  }
  void GetLeaderboardAroundPlayer(std::string, int, online::Owner, online::Success<online::Leaderboard>,
                                  online::Failure) override {}

  // In the order sent. Answering one may append another, which can move the elements.
  std::vector<Login> logins;
  std::vector<Board> boards;
  int signOuts = 0;

 private:
  engine::Engine& engine_;
};

}  // namespace onlinetest
