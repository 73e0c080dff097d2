/*
 * Finds the backend client for the caller on each call, so a client provided or replaced later is
 * picked up without any caller being told. When the engine has none, the caller gets a shared
 * fallback without state of its own. Its requests ignore their arguments and success handlers and
 * pass the owner and failure handler to one helper, which queues the answer on the engine.
 */
#include "online/Backend.h"

#include "engine/core/Engine.h"

namespace online {

namespace {

// pending() is not overridden, so it reports 0 even while a queued failure waits to be delivered.
class Unavailable final : public BackendClient {
 public:
  void LoginWithCustomId(std::string, bool, Owner owner, Success<LoginResult>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void SignOut() override {}
  void UpdateDisplayName(std::string, Owner owner, Success<std::string>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void UpdateUserData(std::map<std::string, std::string>, Permission, Owner owner, Success<Done>,
                      Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void GetUserData(std::string, Owner owner, Success<UserData>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void GetOwnFireworkHidden(std::string, Owner owner, Success<bool>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void ReportFirework(std::string, Owner owner, Success<Done>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void GetUsersData(std::vector<std::string>, std::vector<std::string>, Owner owner, Success<PlayersData>,
                    Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void UpdateStatistics(std::vector<Statistic>, Owner owner, Success<Done>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void Publish(std::map<std::string, std::string>, Permission, std::vector<Statistic>, Owner owner, Success<Done>,
               Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void GetLeaderboard(std::string, int, int, Owner owner, Success<Leaderboard>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }
  void GetLeaderboardAroundPlayer(std::string, int, Owner owner, Success<Leaderboard>, Failure onFailure) override {
    Fail(owner, std::move(onFailure));
  }

 private:
  // Going through DelayedCall keeps the client's rule that no handler runs during the call that
  // sent the request. An empty handler is dropped first, because calling an empty std::function
  // throws.
  static void Fail(const Owner& owner, Failure onFailure) {
    if (!onFailure) return;
    engine::Engine::Get().DelayedCall(
        0,
        [onFailure = std::move(onFailure)] {
          // ConnectionFailed keeps callers off their special paths: CloudLogin recreates an
          // account only on NotFound, and GetFirework reports missing only on InvalidRequest.
          onFailure({ErrorCode::ConnectionFailed, 0, "no backend client"});
        },
        true, owner.get());
  }
};

}  // namespace

BackendClient& Backend() {
  static Unavailable unavailable;
  auto* client = engine::Engine::Get().Find<BackendClient>();
  return client ? *client : unavailable;
}

}  // namespace online
