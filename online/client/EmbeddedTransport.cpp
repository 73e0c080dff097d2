/*
 * Serves each WireRequest in the calling thread by rewriting it as a backend::ApiRequest for an
 * Api that sits on a SQLite store. The constructor opens the database, and Send opens it again
 * while api_ is still null; failure_ then holds the reason. Open lets no std::exception out, so a
 * database that cannot be opened shows up as failed answers.
 */
#include "online/client/EmbeddedTransport.h"

#include "engine/core/Log.h"
#include "engine/core/MoveAside.h"
#include "server/core/Api.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace online {

EmbeddedTransport::EmbeddedTransport(const std::filesystem::path& databaseFile) : file_(databaseFile) { Open(); }

EmbeddedTransport::~EmbeddedTransport() = default;

void EmbeddedTransport::Open() {
  // Taken before the attempt, so the pause in Send also counts after a failed try.
  openedAt_ = std::chrono::steady_clock::now();
  try {
    if (file_.empty()) throw backend::StoreError("no data folder");
    std::shared_ptr<backend::SqliteStore> store;
    try {
      store = std::make_shared<backend::SqliteStore>(file_);
    } catch (const backend::DamagedStoreError& e) {
      // The damaged file has to leave its path first, because the fresh store is created under the
      // same name.
      const auto aside = engine::MoveAside(file_);
      if (aside.empty()) throw backend::StoreError(std::string(e.what()) + "; it cannot be set aside");
      store = std::make_shared<backend::SqliteStore>(file_);
      salvaged_ = store->RestoreFrom(aside);
      engine::Log::Error("backend: the embedded database " + file_.string() + " is damaged (" + e.what() + "); " +
                         std::to_string(salvaged_->restored) + " of " + std::to_string(salvaged_->total) +
                         " rows restored into a fresh one, the damaged file is kept as " + aside.string());
    }
    service_ = std::make_unique<backend::Service>(store);
    // The Api is built on a reference to the service; api_ is declared after service_ and so is
    // destroyed before it.
    api_ = std::make_unique<backend::Api>(*service_);
    failure_.clear();
  } catch (const std::exception& e) {
    failure_ = e.what();
    // An empty failure_ means "open" to callers, so an exception without text gets one here.
    if (failure_.empty()) failure_ = "the database cannot be opened";
  }
}

WireResponse EmbeddedTransport::Send(const WireRequest& request, const std::string& ticket) {
  // After a failed try at 0 s, a request at 3 s fails at once and one at 5 s opens again. An empty
  // path is not tried again.
  if (!api_ && !file_.empty() && std::chrono::steady_clock::now() - openedAt_ >= REOPEN_PAUSE) {
    Open();
    if (api_) engine::Log::Info("backend: the embedded database " + file_.string() + " opens again");
  }
  WireResponse response;
  if (!api_) {
    response.failure = Error{ErrorCode::ConnectionFailed, 0, "the embedded backend has no database: " + failure_};
    return response;
  }
  backend::ApiRequest call;
  call.method = request.method;
  for (const auto& segment : request.path) call.path += "/" + segment;
  call.query.insert(request.query.begin(), request.query.end());
  if (!ticket.empty()) call.authorization = "Bearer " + ticket;
  call.body = request.body;
  call.peer = "embedded";
  const backend::ApiResponse answer = api_->Handle(call);
  response.status = answer.status;
  response.body = answer.body;
  response.retryAfterSeconds = answer.retryAfterSeconds;
  return response;
}

}  // namespace online
