/*
 * Sends requests through the browser's fetch and brings the answers back into C++. Start files the
 * handler under a number and passes that number to the page's script, which later calls the
 * exported function with it. The C++ registry and the script's map each hold a request until it is
 * answered or aborted, and a number missing from either one makes a late answer a no-op.
 */
#include "online/client/FetchTransport.h"

#include <emscripten.h>

#include <algorithm>
#include <map>
#include <utility>

namespace online {

namespace {

// Requests on their way, by id: the transport that started them and what to call with the answer.
struct Started {
  // A plain pointer, valid because the transport's destructor removes its entries.
  FetchTransport* transport;
  AsyncTransport::Done done;
};
std::map<int, Started>& Registry() {
  static std::map<int, Started> registry;
  return registry;
}
// Shared by all transports, as they also share the registry, so two of them cannot use the same
// number.
int nextId = 1;

// The script passes these as bare numbers (0, 1 and 2), so both sides must change together.
enum Failure { kAnswered = 0, kNoAnswer = 1, kTimedOut = 2 };

}  // namespace

// The page calls back with the answer: the status and body, or a failure and its message.
void FetchFinished(int id, int status, const char* body, int failure) {
  auto it = Registry().find(id);
  if (it == Registry().end()) return;  // aborted
  // Taken out of the registry before the handler runs, so the handler may start new requests. The
  // transport is not touched after that call.
  Started started = std::move(it->second);
  Registry().erase(it);
  auto& ids = started.transport->started_;
  ids.erase(std::remove(ids.begin(), ids.end(), id), ids.end());
  WireResponse response;
  if (failure == kAnswered) {
    response.status = status;
    response.body = body;
  } else {
    response.failure = Error{failure == kTimedOut ? ErrorCode::Timeout : ErrorCode::ConnectionFailed, 0,
                             std::string("no answer from the server (") + body + ")"};
  }
  started.done(std::move(response));
}

}  // namespace online

// C linkage gives the plain name the script calls, and the keepalive mark stops the linker from
// dropping a function no C++ code uses. The text belongs to the script, which frees it on return.
extern "C" EMSCRIPTEN_KEEPALIVE void starwindow_fetch_finished(int id, int status, const char* body, int failure) {
  online::FetchFinished(id, status, body, failure);
}

namespace online {

namespace {

// clang-format off
EM_JS(void, FetchStart, (int id, const char* method, const char* url, const char* ticket, const char* body,
                         int timeoutMs), {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => { timedOut = true; controller.abort(); }, timeoutMs);
  Module.starwindowFetches = Module.starwindowFetches || new Map();
  Module.starwindowFetches.set(id, { controller, timer });
  const headers = { 'Accept': 'application/json' };
  const session = UTF8ToString(ticket);
  if (session) headers['Authorization'] = 'Bearer ' + session;
  const init = { method: UTF8ToString(method), headers, signal: controller.signal, redirect: 'error',
                 credentials: 'omit', cache: 'no-store' };
  const address = UTF8ToString(url);
  if (init.method === 'POST') {
    headers['Content-Type'] = 'application/json';
    init.body = UTF8ToString(body);
    // A write on its way when the page goes still reaches the server: the browser lets small bodies outlive the
    // page, here only to the page's own server, where no preflight comes first.
    init.keepalive = new URL(address, location.href).origin === location.origin && lengthBytesUTF8(init.body) < 60000;
  }
  const finish = (status, text, failure) => {
    const entry = Module.starwindowFetches.get(id);
    if (!entry) return;  // aborted
    Module.starwindowFetches.delete(id);
    clearTimeout(entry.timer);
    const size = lengthBytesUTF8(text) + 1;
    const buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    try { _starwindow_fetch_finished(id, status, buffer, failure); } finally { _free(buffer); }
  };
  fetch(address, init)
    .then((r) => r.text().then((text) => finish(r.status, text, 0)))
    .catch((e) => finish(0, timedOut ? 'timed out' : String(e && e.message || e), timedOut ? 2 : 1));
});

// The entry is deleted before the abort, so the rejected fetch finds none and reports nothing. A
// timeout aborts with the entry in place and is therefore reported.
EM_JS(void, FetchAbort, (int id), {
  const entry = Module.starwindowFetches && Module.starwindowFetches.get(id);
  if (!entry) return;
  Module.starwindowFetches.delete(id);
  clearTimeout(entry.timer);
  entry.controller.abort();
});

// The caller must free the returned text. The extra byte holds the terminating zero.
EM_JS(char*, PageOriginText, (), {
  const text = location.origin;
  const size = lengthBytesUTF8(text) + 1;
  const buffer = _malloc(size);
  stringToUTF8(text, buffer, size);
  return buffer;
});
// clang-format on

}  // namespace

FetchTransport::FetchTransport(std::string server, int timeoutSeconds)
    : server_(std::move(server)), timeoutMs_(timeoutSeconds * 1000) {}

FetchTransport::~FetchTransport() {
  // Handlers of unanswered requests are discarded without being called, and no later answer can
  // reach this object.
  for (int id : started_) {
    FetchAbort(id);
    Registry().erase(id);
  }
}

void FetchTransport::Start(const WireRequest& request, const std::string& ticket, Done done) {
  const int id = nextId++;
  started_.push_back(id);
  // Filed before the fetch starts, so that its answer has an entry to find.
  Registry().emplace(id, Started{this, std::move(done)});
  const std::string url = server_ + EncodeTarget(request);
  // These pointers last only for this call, which is enough: the script copies each string before
  // it returns.
  FetchStart(id, request.method.c_str(), url.c_str(), ticket.c_str(), request.body.c_str(), timeoutMs_);
}

std::string PageOrigin() {
  char* text = PageOriginText();
  std::string origin(text);
  free(text);
  return origin;
}

}  // namespace online
