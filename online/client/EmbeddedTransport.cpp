/*
 * Answers requests in-process by turning each one into a call of the server's API and copying the
 * answer back. The constructor opens the database and keeps any error as text instead of throwing,
 * and Send then reports that text for each request.
 */
#include "online/client/EmbeddedTransport.h"

#include "engine/core/Log.h"
#include "engine/core/MoveAside.h"
#include "server/core/Api.h"
#include "server/core/Service.h"
#include "server/sqlite/SqliteStore.h"

namespace online {

namespace {

// The store on the file; a damaged file is moved aside and a fresh one made in its place.
std::shared_ptr<backend::Store> OpenStore(const std::filesystem::path& file) {
  if (file.empty()) throw backend::StoreError("no data folder");
  try {
    return std::make_shared<backend::SqliteStore>(file);
  } catch (const backend::DamagedStoreError& e) {
    const auto aside = engine::MoveAside(file);
    // The damaged file could not be moved, so the original error goes on to the constructor and no
    // new store is opened over it.
    if (aside.empty()) throw;
    engine::Log::Error("backend: the embedded database " + file.string() + " is damaged (" + e.what() + "); moved to " +
                       aside.string() + " and started empty");
    return std::make_shared<backend::SqliteStore>(file);
  }
}

}  // namespace

EmbeddedTransport::EmbeddedTransport(const std::filesystem::path& databaseFile) {
  try {
    service_ = std::make_unique<backend::Service>(OpenStore(databaseFile));
    api_ = std::make_unique<backend::Api>(*service_);
  } catch (const std::exception& e) {
    failure_ = e.what();
    // An empty failure() means the database is open, so an error without text needs words of its
    // own.
    if (failure_.empty()) failure_ = "the database cannot be opened";
  }
}

// Defined here because the header only declares Api and Service, and unique_ptr needs the complete
// types to delete them.
EmbeddedTransport::~EmbeddedTransport() = default;

WireResponse EmbeddedTransport::Send(const WireRequest& request, const std::string& ticket) {
  WireResponse response;
  if (!api_) {
    response.failure = Error{ErrorCode::ConnectionFailed, 0, "the embedded backend has no database: " + failure_};
    return response;
  }
  backend::ApiRequest call;
  call.method = request.method;
  // Segments are joined as they are: "a" and "b" become "/a/b".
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
