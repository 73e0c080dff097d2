/*
 * Queues backend requests and hands their answers to handlers in the Input phase. Send files the
 * handler in pending_ and a job in jobs_ under the same id; a worker thread (Transport) or
 * StartNext (AsyncTransport) runs the jobs one at a time in order and puts answers in finished_,
 * where Deliver matches them to handlers by id. With a worker, mutex_ guards jobs_, finished_ and
 * the shutdown flags. The worker never touches pending_, and ticket_ changes only where jobs are
 * run, so a sign-in or sign-out takes effect at its place in the queue.
 */
#include "online/client/TransportClient.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/Log.h"

namespace online {

TransportClient::TransportClient(engine::Engine& engine, std::unique_ptr<Transport> transport)
    : engine_(engine), transport_(std::move(transport)) {
  engine_.AddSystem(this);
  engine_.Provide<BackendClient>(this);
}

TransportClient::TransportClient(engine::Engine& engine, std::unique_ptr<AsyncTransport> transport)
    : engine_(engine), async_(std::move(transport)), outbox_(std::in_place, engine.prefs()) {
  // These get their ids now but wait in leftOver_ rather than jobs_, since they can go out only
  // once a sign-in has brought a ticket.
  for (const auto& [key, request] : outbox_->writes())
    leftOver_.push_back({nextId_++, Kind::Write, request, key, true});
  engine_.AddSystem(this);
  engine_.Provide<BackendClient>(this);
}

TransportClient::~TransportClient() {
  // Another client may have been provided since; its registration must stay.
  if (engine_.Find<BackendClient>() == this) engine_.Provide<BackendClient>(nullptr);
  engine_.RemoveSystem(this);
  if (async_) {
    // The callbacks given to the transport hold `this`, so it has to go before the members they
    // use.
    async_.reset();  // drops what is on its way
    return;
  }
  {
    std::unique_lock lock(mutex_);
    // Queued reads are dropped, as their answers would reach no handler. Writes and sign-ins in
    // the queue get until SHUTDOWN_DEADLINE to go out.
    draining_ = true;
    std::erase_if(jobs_, [](const Job& job) { return job.kind == Kind::Read; });
    wake_.notify_all();
    wake_.wait_for(lock, SHUTDOWN_DEADLINE, [this] { return jobs_.empty() && !busy_; });
    stopping_ = true;
  }
  // stopping_ is already set, so when Abort cuts a Send short the worker ends instead of taking
  // the next job. The notify below also ends a wait for a retry.
  transport_->Abort();
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

// The worker starts with the first request: a process that has no second thread yet starts faster (its C library
// takes no locks, and opening a window reads its files a character at a time).
void TransportClient::Wake() {
  // With an AsyncTransport transport_ is null and no thread starts; callers run StartNext instead.
  if (transport_ && !worker_.joinable()) worker_ = std::thread([this] { Work(); });
  wake_.notify_one();
}

// Folds the decoder and both typed handlers into one function of a WireResponse, so that pending_
// can hold requests with different result types side by side.
template <class T>
void TransportClient::Send(Kind kind, WireRequest request, Owner owner, Result<T> (*decode)(const WireResponse&),
                           Success<T> onSuccess, Failure onFailure) {
  const std::uint64_t id = nextId_++;
  // Noted before the owner is moved away. At delivery a request sent with an owner is handled only
  // if that owner still tests true; one sent without is handled regardless.
  const bool owned = static_cast<bool>(owner);
  pending_.emplace(id, Pending{std::move(owner), owned, engine_.time().frameCount,
                               [decode, onSuccess = std::move(onSuccess),
                                onFailure = std::move(onFailure)](const WireResponse& response) {
                                 const auto decoded = decode(response);
                                 if (decoded) {
                                   if (onSuccess) onSuccess(*decoded);
                                 } else if (onFailure) {
                                   onFailure(decoded.error());
                                 }
                               },
                               kind});
  // Has to come before the request is moved into its job. Key 0 stands for "not kept", and Finish
  // then leaves the outbox alone.
  const std::uint64_t kept = outbox_ && kind == Kind::Write ? outbox_->Keep(request) : 0;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({id, kind, std::move(request), kept});
  }
  Wake();
  if (async_) StartNext();
}

void TransportClient::LoginWithCustomId(std::string customId, bool createAccount, Owner owner,
                                        Success<LoginResult> onSuccess, Failure onFailure) {
  Send(Kind::SignIn, wire::Login(customId, createAccount), std::move(owner), &wire::DecodeLogin, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::SignOut() {
  {
    std::lock_guard lock(mutex_);
    // Queued like a request, so that jobs already in line still go out with the old ticket and
    // later ones without it. No answer is filed for it, so id 0 is never looked up.
    jobs_.push_back({0, Kind::SignOut, {}});
  }
  Wake();
  if (async_) StartNext();
}

void TransportClient::UpdateDisplayName(std::string displayName, Owner owner, Success<std::string> onSuccess,
                                        Failure onFailure) {
  // As a Write this is kept in the outbox when the transport is asynchronous, and is not dropped
  // from the queue at shutdown when there is a worker.
  Send(Kind::Write, wire::DisplayName(displayName), std::move(owner), &wire::DecodeDisplayName, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::UpdateUserData(std::map<std::string, std::string> data, Permission permission, Owner owner,
                                     Success<Done> onSuccess, Failure onFailure) {
  Send(Kind::Write, wire::WriteUserData(data, permission), std::move(owner), &wire::DecodeDone, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::GetUserData(std::string playerId, Owner owner, Success<UserData> onSuccess, Failure onFailure) {
  Send(Kind::Read, wire::ReadUserData(playerId), std::move(owner), &wire::DecodeUserData, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::GetOwnFireworkHidden(std::string ownPlayerId, Owner owner, Success<bool> onSuccess,
                                           Failure onFailure) {
  // The same request as GetUserData makes; only the decoder differs and reduces the answer to a
  // bool.
  Send(Kind::Read, wire::ReadUserData(ownPlayerId), std::move(owner), &wire::DecodeOwnFireworkHidden,
       std::move(onSuccess), std::move(onFailure));
}

void TransportClient::ReportFirework(std::string playerId, Owner owner, Success<Done> onSuccess, Failure onFailure) {
  Send(Kind::Write, wire::Report(playerId), std::move(owner), &wire::DecodeDone, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::GetUsersData(std::vector<std::string> playerIds, std::vector<std::string> keys, Owner owner,
                                   Success<PlayersData> onSuccess, Failure onFailure) {
  Send(Kind::Read, wire::ReadUsersData(playerIds, keys), std::move(owner), &wire::DecodeUsersData, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::UpdateStatistics(std::vector<Statistic> statistics, Owner owner, Success<Done> onSuccess,
                                       Failure onFailure) {
  Send(Kind::Write, wire::Statistics(statistics), std::move(owner), &wire::DecodeDone, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::Publish(std::map<std::string, std::string> data, Permission permission,
                              std::vector<Statistic> statistics, Owner owner, Success<Done> onSuccess,
                              Failure onFailure) {
  // One job for data and statistics together, so they share one answer and one outbox entry,
  // unlike UpdateUserData followed by UpdateStatistics.
  Send(Kind::Write, wire::Publish(data, permission, statistics), std::move(owner), &wire::DecodeDone,
       std::move(onSuccess), std::move(onFailure));
}

void TransportClient::GetLeaderboard(std::string name, int start, int max, Owner owner, Success<Leaderboard> onSuccess,
                                     Failure onFailure) {
  Send(Kind::Read, wire::Leaderboard(name, start, max), std::move(owner), &wire::DecodeLeaderboard,
       std::move(onSuccess), std::move(onFailure));
}

void TransportClient::GetLeaderboardAroundPlayer(std::string name, int max, Owner owner, Success<Leaderboard> onSuccess,
                                                 Failure onFailure) {
  Send(Kind::Read, wire::AroundMe(name, max), std::move(owner), &wire::DecodeLeaderboard, std::move(onSuccess),
       std::move(onFailure));
}

void TransportClient::RunPhase(engine::Phase phase) {
  if (phase != engine::Phase::Input) return;
  // Only the asynchronous path sets retry_. It has no thread that could sleep, so the wait is
  // checked once per Input phase.
  if (retry_ && std::chrono::steady_clock::now() >= retry_->second) {
    Job job = std::move(retry_->first);
    retry_.reset();
    // Takes over from retry_ in holding StartNext back, so no later job overtakes this one.
    started_ = true;
    const WireRequest request = job.request;
    // The `true` tells Finish that this was the second try: another 429 goes to the handler.
    async_->Start(request, ticket_, [this, job = std::move(job)](WireResponse response) mutable {
      Finish(std::move(job), std::move(response), true);
    });
  }
  Deliver();
}

void TransportClient::Deliver() {
  // Answers held back earlier come first, ahead of those that arrived since.
  std::vector<Finished> arrived = std::move(early_);
  early_.clear();
  {
    std::lock_guard lock(mutex_);
    for (auto& f : finished_) arrived.push_back(std::move(f));
    finished_.clear();
  }
  // Handlers may send requests; those are answered on a later frame.
  const std::uint64_t frame = engine_.time().frameCount;
  for (auto& f : arrived) {
    auto it = pending_.find(f.id);
    if (it == pending_.end()) continue;
    // A request sent in frame 100 whose answer is already here in frame 100 waits in early_ and is
    // handled from frame 101 on.
    if (it->second.frame >= frame) {
      early_.push_back(std::move(f));
      continue;
    }
    // Taken out before the handler runs, because the handler may call Send, which adds to
    // pending_.
    Pending p = std::move(it->second);
    pending_.erase(it);
    // What a sign-in's handler sends waits until the writes kept from an earlier run are in line before it.
    holding_ = p.kind == Kind::SignIn;
    if (!p.owned || p.owner) p.handle(f.response);
    // Lowered before StartNext, which starts nothing while holding_ is set.
    if (std::exchange(holding_, false)) {
      SendLeftOver();
      if (async_) StartNext();
    }
  }
}

namespace {

// The answer to a write an earlier run left: nobody waits for it but the log.
void ReportSentAgain(const WireResponse& response) {
  // After a failure the write is still in the outbox and a later run sends it again; a refusal
  // counts as an answer and ends it.
  if (response.failure) {
    engine::Log::Warning("backend: a write of the last run is still unanswered: " + response.failure->Report());
  } else if (response.status >= 300) {
    engine::Log::Warning("backend: a write of the last run was refused (HTTP " + std::to_string(response.status) + ")");
  } else {
    engine::Log::Info("backend: a write of the last run has been sent");
  }
}

}  // namespace

void TransportClient::SendLeftOver() {
  // leftOver_ is filled only for an AsyncTransport. With a worker this returns before it reads
  // ticket_, which that thread may be changing.
  if (leftOver_.empty() || ticket_.empty()) return;
  {
    std::lock_guard lock(mutex_);
    // The handler dropped the session, or asked for another: the writes wait for the next sign-in.
    if (std::any_of(jobs_.begin(), jobs_.end(),
                    [](const Job& job) { return job.kind == Kind::SignOut || job.kind == Kind::SignIn; }))
      return;
    // Filed without an owner, so the outcome is logged whatever has happened to the game's
    // objects.
    for (const Job& job : leftOver_)
      pending_.emplace(job.id, Pending{{}, false, engine_.time().frameCount, &ReportSentAgain, Kind::Write});
    // Put in front in their old order: if a kept write sets a value to 1 and the sign-in's handler
    // has just queued a 2, the 1 goes out first and the 2 stays.
    jobs_.insert(jobs_.begin(), std::make_move_iterator(leftOver_.begin()), std::make_move_iterator(leftOver_.end()));
  }
  leftOver_.clear();
}

// A sign-in drops the session ticket when it starts and takes the new one from its answer.
void TransportClient::BeginTicket(const Job& job) {
  if (job.kind == Kind::SignIn) ticket_.clear();
}

void TransportClient::EndTicket(const Job& job, WireResponse& response) {
  if (job.kind != Kind::SignIn) return;
  // An answer without a ticket leaves ticket_ as BeginTicket left it, empty, and the jobs that
  // follow go out signed out.
  if (auto ticket = wire::TakeTicket(response)) ticket_ = std::move(*ticket);
}

namespace {

// How long to wait before sending a request refused as too many once more; nothing when it is not to be sent.
std::optional<std::chrono::seconds> RetryWait(const WireResponse& response) {
  if (response.failure || response.status != 429) return std::nullopt;
  // A missing Retry-After is 0 and becomes a wait of 1 second. A wait above MAX_RETRY_WAIT is not
  // shortened: there is no second try and the 429 itself is delivered.
  const std::chrono::seconds wait(std::max(1, response.retryAfterSeconds));
  if (wait > TransportClient::MAX_RETRY_WAIT) return std::nullopt;
  return wait;
}

}  // namespace

WireResponse TransportClient::Run(Job& job) {
  BeginTicket(job);
  const auto send = [&] {
    WireResponse response;
    // This runs on the worker, where an exception that got out of the thread would end the
    // process; it becomes a failed answer instead.
    try {
      response = transport_->Send(job.request, ticket_);
    } catch (const std::exception& e) {
      response.failure = Error{ErrorCode::Internal, 0, e.what()};
    }
    return response;
  };
  WireResponse response = send();
  if (const auto wait = RetryWait(response)) {
    std::unique_lock lock(mutex_);
    // Waits on wake_ rather than sleeping, so the destructor can end it early, and the mutex is
    // free meanwhile for Send and Deliver. When stopped, the 429 stands as the answer.
    const bool stopped = wake_.wait_for(lock, *wait, [this] { return stopping_; });
    lock.unlock();
    if (!stopped) response = send();
  }
  EndTicket(job, response);
  return response;
}

void TransportClient::StartNext() {
  // Passes over sign-outs, which need no transport, and ends once a request is on its way or the
  // queue is empty.
  while (!holding_ && !started_ && !retry_ && !jobs_.empty()) {
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (job.kind == Kind::SignOut) {
      ticket_.clear();
      continue;
    }
    BeginTicket(job);
    started_ = true;
    // A copy, because the same call moves job into the callback, and that may happen before the
    // request argument is read.
    const WireRequest request = job.request;
    async_->Start(request, ticket_, [this, job = std::move(job)](WireResponse response) mutable {
      Finish(std::move(job), std::move(response), false);
    });
  }
}

void TransportClient::Finish(Job job, WireResponse response, bool retried) {
  started_ = false;
  if (!retried) {
    if (const auto wait = RetryWait(response)) {
      // The job keeps its place: while retry_ is set StartNext takes nothing, and its handler
      // stays in pending_.
      retry_.emplace(std::move(job), std::chrono::steady_clock::now() + *wait);
      return;
    }
  }
  // The new ticket must be in place before StartNext below sends the next job with it.
  EndTicket(job, response);
  // Its outcome is known now, and the game hears of it; a write sent again stays kept while nothing answers.
  if (outbox_ && job.kept && (!job.again || !response.failure)) outbox_->Done(job.kept);
  // No lock is needed, since an AsyncTransport answers on the main thread and there is no worker.
  finished_.push_back({job.id, std::move(response)});
  StartNext();
}

void TransportClient::Work() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Looked at before the queue, so jobs still there after the shutdown deadline are not begun.
    if (stopping_) return;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    if (job.kind == Kind::SignOut) {
      ticket_.clear();
      continue;
    }
    if (draining_ && job.kind == Kind::Read) continue;
    // Covers the time when the job has left jobs_ but has no answer yet; without it the destructor
    // would take the empty queue for finished work and abort a write under way.
    busy_ = true;
    // Released for the whole request, so the main thread can queue jobs and collect answers
    // without waiting for the network.
    lock.unlock();
    WireResponse response = Run(job);
    lock.lock();
    busy_ = false;
    finished_.push_back({job.id, std::move(response)});
    // Wakes the destructor, which waits for an empty queue and an idle worker.
    if (draining_) wake_.notify_all();
  }
}

}  // namespace online
