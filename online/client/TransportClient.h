// The backend client over a Transport: requests go in order to one worker thread, which keeps the session
// ticket, and their answers wait in a queue that the main loop drains at the start of each frame. A request
// refused as too many is sent once more after the server's Retry-After (when that is at most
// MAX_RETRY_WAIT). On destruction the worker still sends the writes queued, for up to SHUTDOWN_DEADLINE, and
// drops the reads. Over an AsyncTransport there is no worker: the main thread starts each request when the one
// before it has answered, and destruction drops what is on its way; so the writes no answer has reached are kept
// in the preference store (Outbox), and a client made later sends them again right after its first sign-in.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "online/client/BackendClient.h"
#include "online/client/Outbox.h"
#include "online/client/Transport.h"
#include "online/client/WireApi.h"

namespace online {

class TransportClient final : public BackendClient, public engine::FrameSystem {
 public:
  static constexpr std::chrono::seconds MAX_RETRY_WAIT{10};
  static constexpr std::chrono::seconds SHUTDOWN_DEADLINE{3};

  // Joins the engine's frame and becomes its BackendClient service until destroyed.
  TransportClient(engine::Engine& engine, std::unique_ptr<Transport> transport);
  TransportClient(engine::Engine& engine, std::unique_ptr<AsyncTransport> transport);
  // Sends the writes still queued (within SHUTDOWN_DEADLINE), then stops the worker; answers are dropped.
  ~TransportClient() override;
  TransportClient(const TransportClient&) = delete;
  TransportClient& operator=(const TransportClient&) = delete;

  void LoginWithCustomId(std::string customId, bool createAccount, Owner owner, Success<LoginResult> onSuccess,
                         Failure onFailure) override;
  void SignOut() override;
  void UpdateDisplayName(std::string displayName, Owner owner, Success<std::string> onSuccess,
                         Failure onFailure) override;
  void UpdateUserData(std::map<std::string, std::string> data, Permission permission, Owner owner,
                      Success<Done> onSuccess, Failure onFailure) override;
  void GetUserData(std::string playerId, Owner owner, Success<UserData> onSuccess, Failure onFailure) override;
  void GetOwnFireworkHidden(std::string ownPlayerId, Owner owner, Success<bool> onSuccess,
                            Failure onFailure) override;
  void ReportFirework(std::string playerId, Owner owner, Success<Done> onSuccess, Failure onFailure) override;
  void GetUsersData(std::vector<std::string> playerIds, std::vector<std::string> keys, Owner owner,
                    Success<PlayersData> onSuccess, Failure onFailure) override;
  void UpdateStatistics(std::vector<Statistic> statistics, Owner owner, Success<Done> onSuccess,
                        Failure onFailure) override;
  void Publish(std::map<std::string, std::string> data, Permission permission, std::vector<Statistic> statistics,
               Owner owner, Success<Done> onSuccess, Failure onFailure) override;
  void GetLeaderboard(std::string name, int start, int max, Owner owner, Success<Leaderboard> onSuccess,
                      Failure onFailure) override;
  void GetLeaderboardAroundPlayer(std::string name, int max, Owner owner, Success<Leaderboard> onSuccess,
                                  Failure onFailure) override;

  void RunPhase(engine::Phase phase) override;

  // Requests whose handlers have not run yet (nor been dropped).
  std::size_t pending() const override { return pending_.size(); }

 private:
  enum class Kind { Read, Write, SignIn, SignOut };
  struct Job {
    std::uint64_t id;
    Kind kind;
    WireRequest request;
    std::uint64_t kept = 0;  // its key in the outbox, 0 when not kept
    bool again = false;      // kept by an earlier run, sent again
  };
  struct Finished {
    std::uint64_t id;
    WireResponse response;
  };
  struct Pending {
    Owner owner;
    bool owned;
    std::uint64_t frame;  // answered on a later frame than this
    std::function<void(const WireResponse&)> handle;
    Kind kind;
  };

  template <class T>
  void Send(Kind kind, WireRequest request, Owner owner, Result<T> (*decode)(const WireResponse&), Success<T> onSuccess,
            Failure onFailure);
  void Deliver();
  // Tells the worker of a new job, starting it if need be.
  void Wake();
  void Work();
  WireResponse Run(Job& job);
  void BeginTicket(const Job& job);
  void EndTicket(const Job& job, WireResponse& response);
  // Over an AsyncTransport: starts the next job unless one is on its way or waiting to be sent again.
  void StartNext();
  void Finish(Job job, WireResponse response, bool retried);
  // After a sign-in's handler: the writes an earlier run left go first in line, with the session it opened.
  void SendLeftOver();

  engine::Engine& engine_;
  std::unique_ptr<Transport> transport_;
  std::unique_ptr<AsyncTransport> async_;
  bool started_ = false;  // an asynchronous request is on its way
  std::optional<std::pair<Job, std::chrono::steady_clock::time_point>> retry_;  // refused as too many: sent again then

  // Over an AsyncTransport: the writes no answer has reached, an earlier run's waiting for a sign-in, and whether
  // a sign-in's handler runs (nothing starts meanwhile).
  std::optional<Outbox> outbox_;
  std::vector<Job> leftOver_;
  bool holding_ = false;

  // Main thread only.
  std::uint64_t nextId_ = 1;
  std::unordered_map<std::uint64_t, Pending> pending_;
  std::vector<Finished> early_;  // finished within the frame that sent them

  // Shared with the worker.
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<Finished> finished_;
  bool draining_ = false;  // send only the writes left
  bool busy_ = false;      // a job is running
  bool stopping_ = false;

  // The worker's, or the main thread's over an AsyncTransport.
  std::string ticket_;

  std::thread worker_;
};

}  // namespace online
