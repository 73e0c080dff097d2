/*
 * Turns a request into a Service call and the outcome into a status with JSON text. Handle runs
 * Admit, which may refuse early, then Serve, which picks the route through Find, answers health
 * checks and sign-ins directly, and authenticates and rate-limits the caller for the rest. The
 * route functions read all their arguments before they call the Service, so a malformed request
 * changes nothing in the store. ParseObject, ParseUserData, ParseStatistics and QueryNumber return
 * an empty optional on failure and leave the reason in the Error passed in; Fail, Answer and
 * Finished shape the reply.
 */
#include "server/core/Api.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "server/core/JsonWriter.h"

namespace backend {

namespace {

using nlohmann::json;

// Find alone chooses these values, while Serve and RouteName act on them, so a new route needs a
// line in Find and a case in both.
enum class Route {
  Health,
  Login,
  DisplayName,
  WriteUserData,
  ReadUserData,
  ReadUsersData,
  Statistics,
  Publish,
  Report,
  Leaderboard,
  AroundMe
};

// The parameter is an owned copy because Segments returns views into the path, which a Match may
// outlive.
struct Match {
  Route route;
  std::string param;  // player ID or leaderboard name
};

// Splits at every slash and keeps empty parts, so "/v1/user-data/" gives "v1", "user-data" and "".
// Keeping them lets Find refuse doubled and trailing slashes. A path without a leading slash gives
// no parts at all. The views point into the caller's path and are valid only as long as it is.
std::vector<std::string_view> Segments(std::string_view path) {
  std::vector<std::string_view> out;
  if (path.empty() || path.front() != '/') return out;
  path.remove_prefix(1);
  while (true) {
    const auto slash = path.find('/');
    // Without a further slash, find returns npos and substr takes the whole rest, which is the
    // last part.
    out.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return out;
}

// Matches on the number of parts, the fixed words and the method together. Two routes may share a
// path and differ by method, as reading and writing "/v1/user-data" do. Only GET and POST are
// known here, and comparison is case-sensitive.
std::optional<Match> Find(std::string_view method, std::string_view path) {
  const auto s = Segments(path);
  const bool get = method == "GET", post = method == "POST";
  if (s.size() == 1 && s[0] == "healthz" && get) return Match{Route::Health, {}};
  // The size test comes first so that s[0] and s[1] exist for the comparisons below; an empty list
  // stops here.
  if (s.size() < 2 || s[0] != "v1") return std::nullopt;
  for (const auto segment : s) {
    // Past this point a player ID or board name taken from the path has at least one character.
    if (segment.empty()) return std::nullopt;
  }
  if (s.size() == 3 && s[1] == "login" && s[2] == "custom-id" && post) return Match{Route::Login, {}};
  if (s.size() == 3 && s[1] == "account" && s[2] == "display-name" && post) return Match{Route::DisplayName, {}};
  if (s.size() == 2 && s[1] == "user-data" && post) return Match{Route::WriteUserData, {}};
  if (s.size() == 3 && s[1] == "user-data" && get) return Match{Route::ReadUserData, std::string(s[2])};
  if (s.size() == 2 && s[1] == "user-data" && get) return Match{Route::ReadUsersData, {}};
  if (s.size() == 2 && s[1] == "statistics" && post) return Match{Route::Statistics, {}};
  if (s.size() == 2 && s[1] == "publish" && post) return Match{Route::Publish, {}};
  if (s.size() == 2 && s[1] == "reports" && post) return Match{Route::Report, {}};
  if (s.size() == 3 && s[1] == "leaderboards" && get) return Match{Route::Leaderboard, std::string(s[2])};
  if (s.size() == 4 && s[1] == "leaderboards" && s[3] == "around-me" && get) {
    return Match{Route::AroundMe, std::string(s[2])};
  }
  return std::nullopt;
}

// The methods that some route takes at `path` ("GET, HEAD", "POST", …), or empty for a path no route has.
std::string AllowedMethods(std::string_view path) {
  // Asks Find once per method, so the list follows the route table without a copy of it.
  // "/v1/user-data" gives "GET, HEAD, POST", and "/v1/publish" gives "POST".
  std::string allow;
  if (Find("GET", path)) allow = "GET, HEAD";
  if (Find("POST", path)) allow.append(allow.empty() ? "" : ", ").append("POST");
  return allow;
}

// Status and error name both come from the same code, so they can't disagree.
ApiResponse Fail(const Error& error) {
  JsonWriter body;
  body.BeginObject().Key("error").String(WireName(error.code)).Key("message").String(error.message).EndObject();
  return {HttpStatus(error.code), body.Take()};
}

ApiResponse Empty() { return {200, "{}"}; }

// A 429 that says, in whole seconds rounded up, when a token is back.
ApiResponse Refused(double waitSeconds, std::string message) {
  ApiResponse response = Fail(Error{ErrorCode::RateLimited, std::move(message)});
  // A wait of 2.1 seconds becomes 3, and anything from 0 to 1 becomes 1, since a client told to
  // wait 0 seconds would ask again at once.
  response.retryAfterSeconds = std::max(1, static_cast<int>(std::ceil(waitSeconds)));
  return response;
}

ApiResponse Fail(ErrorCode code, std::string message) { return Fail(Error{code, std::move(message)}); }

// The answer of a result: its error, or the body `write` makes of its value.
template <class T, class F>
ApiResponse Answer(const Result<T>& result, F&& write) {
  // `write` runs only on success, so it may use the value without a check of its own.
  if (!result) return Fail(result.error());
  JsonWriter body;
  write(body, result.value());
  return {200, body.Take()};
}

// The ticket of "Bearer <ticket>" (scheme in any case), or empty.
std::string_view BearerTicket(std::string_view header) {
  constexpr std::string_view SCHEME = "bearer ";
  // A header no longer than the scheme and its space holds no ticket; this also keeps the loop
  // below inside the header.
  if (header.size() <= SCHEME.size()) return {};
  for (std::size_t i = 0; i < SCHEME.size(); ++i) {
    const char c = header[i];
    // Only the letters A to Z are lowered, without regard to the locale; the space at the end of
    // the scheme must match as it is.
    if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != SCHEME[i]) return {};
  }
  // The result is a view into the header, so the request must outlive its use. Extra spaces on
  // both sides are dropped, and a header with nothing but spaces after the scheme gives an empty
  // ticket.
  header.remove_prefix(SCHEME.size());
  while (!header.empty() && header.front() == ' ') header.remove_prefix(1);
  while (!header.empty() && header.back() == ' ') header.remove_suffix(1);
  return header;
}

// A body is one JSON object; nullopt (and `error`) otherwise.
std::optional<json> ParseObject(const std::string& body, Error& error) {
  // With exceptions turned off, malformed text gives a discarded value instead of a throw. Valid
  // JSON of another kind, such as an array or a number, is refused by the second test.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    error = {ErrorCode::InvalidRequest, "the body must be a JSON object"};
    return std::nullopt;
  }
  return parsed;
}

// Builds the message around a quoted member name, as in "custom_id" must be a string, so `what`
// has to read on from "must be".
Error BadField(std::string_view name, std::string_view what) {
  std::string message = "\"";
  message.append(name).append("\" must be ").append(what);
  return {ErrorCode::InvalidRequest, std::move(message)};
}

// Integer query parameter in min .. max, or `fallback` when absent.
std::optional<std::int64_t> QueryNumber(const ApiRequest& request, const std::string& name, std::int64_t fallback,
                                        std::int64_t min, std::int64_t max, Error& error) {
  // The query is a multimap, so a name may occur more than once; the range tells absent, single
  // and repeated apart.
  const auto [first, last] = request.query.equal_range(name);
  if (first == last) return fallback;
  const std::string& text = first->second;
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A repeated parameter is refused rather than one value picked. from_chars takes no leading
  // spaces or plus sign, reports overflow through `ec`, and stops at the first odd character, so
  // "10x" fails on `end`. The test for a minus sign also refuses "-0", which the range check would
  // let through.
  if (std::next(first) != last || text.empty() || text.front() == '-' || ec != std::errc() ||
      end != text.data() + text.size() || value < min || value > max) {
    error = BadField(name, "a single number from " + std::to_string(min) + " to " + std::to_string(max));
    return std::nullopt;
  }
  return value;
}

// Refuses a wrong type instead of converting it: "create_account": "true" or 1 is an error. When
// the member is absent, the default in LoginRequest stands.
ApiResponse Login(Service& service, const json& body) {
  LoginRequest request;
  const auto id = body.find("custom_id");
  if (id == body.end() || !id->is_string()) return Fail(BadField("custom_id", "a string"));
  request.customId = id->get<std::string>();
  if (const auto create = body.find("create_account"); create != body.end()) {
    if (!create->is_boolean()) return Fail(BadField("create_account", "true or false"));
    request.createAccount = create->get<bool>();
  }
  return Answer(service.LoginWithCustomId(request), [](JsonWriter& out, const LoginResponse& r) {
    out.BeginObject()
        .Key("player_id")
        .String(r.playerId)
        .Key("session_ticket")
        .String(r.sessionTicket)
        .Key("newly_created")
        .Bool(r.newlyCreated)
        .EndObject();
  });
}

// The answer carries the name the Service returns, not the one from the body.
ApiResponse DisplayName(Service& service, const Caller& caller, const json& body) {
  const auto name = body.find("display_name");
  if (name == body.end() || !name->is_string()) return Fail(BadField("display_name", "a string"));
  return Answer(
      service.UpdateDisplayName(caller, name->get_ref<const std::string&>()),
      [](JsonWriter& out, const std::string& set) { out.BeginObject().Key("display_name").String(set).EndObject(); });
}

// The default permission is the stricter one, so a body that leaves "permission" out publishes
// nothing by accident.
struct UserDataWrite {
  std::map<std::string, std::string> values;
  Permission permission = Permission::Private;
};

// {"data": {KEY: VALUE}, "permission": "public"|"private"}.
std::optional<UserDataWrite> ParseUserData(const Service& service, const json& body, Error& error) {
  const auto data = body.find("data");
  if (data == body.end() || !data->is_object()) {
    error = BadField("data", "an object of strings");
    return std::nullopt;
  }
  // Counted before any value is copied. This bounds the keys of one request only; it does not look
  // at what the player has stored already.
  if (data->size() > service.limits().keysPerPlayer) {
    error = {ErrorCode::InvalidRequest,
             "at most " + std::to_string(service.limits().keysPerPlayer) + " keys per player"};
    return std::nullopt;
  }
  UserDataWrite write;
  for (const auto& [key, value] : data->items()) {
    if (!value.is_string()) {
      error = BadField("data", "an object of strings");
      return std::nullopt;
    }
    // The parsed object holds each key once, so emplace finds no earlier entry to keep.
    write.values.emplace(key, value.get<std::string>());
  }
  if (const auto p = body.find("permission"); p != body.end()) {
    // Comparing the JSON value itself needs no type check: a number, null or an array equals
    // neither word and ends in the error below.
    if (*p == "public") {
      write.permission = Permission::Public;
    } else if (*p != "private") {
      error = BadField("permission", "\"public\" or \"private\"");
      return std::nullopt;
    }
  }
  return write;
}

// {"statistics": [{"name", "value"}]}.
std::optional<std::vector<StatisticUpdate>> ParseStatistics(const Service& service, const json& body, Error& error) {
  // "statistics" is required, but its array may be empty, which gives an empty list of updates.
  const auto list = body.find("statistics");
  const Error bad = BadField("statistics", "an array of {\"name\": string, \"value\": 32-bit integer}");
  if (list == body.end() || !list->is_array()) {
    error = bad;
    return std::nullopt;
  }
  if (list->size() > service.limits().statisticsPerPlayer) {
    error = {ErrorCode::InvalidRequest,
             "at most " + std::to_string(service.limits().statisticsPerPlayer) + " statistics per player"};
    return std::nullopt;
  }
  std::vector<StatisticUpdate> updates;
  for (const auto& item : *list) {
    // Set ahead of the checks so that each early return in the loop carries it. The Error
    // therefore stays filled after a successful parse too; callers must go by the optional, not by
    // the Error.
    error = bad;
    if (!item.is_object()) return std::nullopt;
    const auto name = item.find("name");
    const auto value = item.find("value");
    // An integer is one by the way it is written: 5 passes, while 5.0 and "5" do not. A number too
    // large for 64 bits is parsed as floating point and is refused here as well.
    if (name == item.end() || !name->is_string() || value == item.end() || !value->is_number_integer()) {
      return std::nullopt;
    }
    constexpr std::int64_t MIN = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t MAX = std::numeric_limits<std::int32_t>::max();
    // Non-negative numbers are parsed as unsigned; reading a huge one as signed would wrap.
    const bool inRange = value->is_number_unsigned()
                             ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(MAX)
                             : value->get<std::int64_t>() >= MIN && value->get<std::int64_t>() <= MAX;
    // 2147483647 passes and 2147483648 is refused; below zero the last value taken is -2147483648.
    // This makes the narrowing cast below lossless.
    if (!inRange) return std::nullopt;
    updates.push_back({name->get<std::string>(), static_cast<std::int32_t>(value->get<std::int64_t>())});
  }
  return updates;
}

// For writes that have nothing to tell beyond success: an empty JSON object, or the error.
ApiResponse Finished(const Result<Done>& result) { return result ? Empty() : Fail(result.error()); }

ApiResponse WriteUserData(Service& service, const Caller& caller, const json& body) {
  Error error;
  const auto write = ParseUserData(service, body, error);
  if (!write) return Fail(error);
  return Finished(service.UpdateUserData(caller, write->values, write->permission));
}

ApiResponse Statistics(Service& service, const Caller& caller, const json& body) {
  Error error;
  const auto updates = ParseStatistics(service, body, error);
  if (!updates) return Fail(error);
  return Finished(service.UpdateStatistics(caller, *updates));
}

// One body carries both parts, and both must parse before the single Service call, so an error in
// the statistics also keeps the user data from being written.
ApiResponse Publish(Service& service, const Caller& caller, const json& body) {
  Error error;
  const auto write = ParseUserData(service, body, error);
  if (!write) return Fail(error);
  const auto updates = ParseStatistics(service, body, error);
  if (!updates) return Fail(error);
  return Finished(service.Publish(caller, write->values, write->permission, *updates));
}

// Writes one complete object as a value, so the caller must have written its key first. Both reads
// of user data share it and thus answer in the same form.
void WriteData(JsonWriter& out, const UserData& data) {
  out.BeginObject();
  for (const auto& [key, entry] : data) {
    out.Key(key)
        .BeginObject()
        .Key("value")
        .String(entry.value)
        .Key("permission")
        .String(entry.permission == Permission::Public ? "public" : "private")
        .EndObject();
  }
  out.EndObject();
}

// A player reading their own data is told too whether their published firework is hidden.
ApiResponse ReadUserData(Service& service, const Caller& caller, const std::string& playerId) {
  const auto data = service.GetUserData(caller, playerId);
  if (!data) return Fail(data.error());
  JsonWriter out;
  out.BeginObject().Key("data");
  WriteData(out, data.value());
  // Only the owner sees this member; for another player's data it is absent, not false. If the
  // second lookup fails, the partly written answer is dropped and the error goes out alone.
  if (playerId == caller.playerId()) {
    const auto hidden = service.OwnFireworkHidden(caller);
    if (!hidden) return Fail(hidden.error());
    out.Key("hidden").Bool(hidden.value());
  }
  out.EndObject();
  return {200, out.Take()};
}

// "A,B,C" as its parts; nullopt when one is empty or there are more than `max`.
std::optional<std::vector<std::string>> CommaList(std::string_view list, std::size_t max) {
  std::vector<std::string> parts;
  while (true) {
    const auto comma = list.find(',');
    parts.emplace_back(list.substr(0, comma));
    if (parts.back().empty() || parts.size() > max) return std::nullopt;
    if (comma == std::string_view::npos) return parts;
    list.remove_prefix(comma + 1);
  }
}

// ?player_ids=ID,ID,…[&keys=KEY,KEY,…] → {"players": [{"player_id", "data": {KEY: {"value", "permission"}}}],
// "left_out": [ID, …]}. The answer stays within limits.batchAnswerMaxBytes: a player whose part would take it
// over is named in "left_out" instead.
ApiResponse ReadUsersData(Service& service, const Caller& caller, const ApiRequest& request) {
  const Limits& limits = service.limits();
  const auto [first, last] = request.query.equal_range("player_ids");
  const Error bad =
      BadField("player_ids", "1 to " + std::to_string(limits.userDataBatchMax) + " player IDs separated by commas");
  // Exactly one "player_ids" is taken; repeating the parameter is not another way to write a list.
  if (first == last || std::next(first) != last) return Fail(bad);
  const auto ids = CommaList(first->second, limits.userDataBatchMax);
  if (!ids) return Fail(bad);
  std::vector<std::string> keys;
  // "keys" may be absent, and the list passed on is then empty; when it is present it must occur
  // once and name at least one key.
  if (const auto [from, to] = request.query.equal_range("keys"); from != to) {
    const auto list = std::next(from) == to ? CommaList(from->second, limits.keysPerPlayer) : std::nullopt;
    if (!list) {
      return Fail(BadField("keys", "1 to " + std::to_string(limits.keysPerPlayer) + " keys separated by commas"));
    }
    keys = std::move(*list);
  }
  auto result = service.GetUsersData(caller, *ids, keys);
  if (!result) return Fail(result.error());
  PlayersData& page = result.value();
  // Room for the brackets and member names around the players, and for every ID that "left_out" may name.
  constexpr std::size_t FRAME_BYTES = 64;
  // CommaList returns at least one part, so front() exists.
  const std::size_t idBytes = ids->front().size() + 3;  // quoted, with a comma
  // With 100 IDs of 16 characters, each takes 19 bytes, and 64 + 1900 = 1964 bytes are set aside
  // before any player is written.
  const std::size_t reserved = FRAME_BYTES + idBytes * ids->size();
  // The sizes are unsigned, so subtracting a larger reserve would wrap to a huge budget. At a
  // budget of 0 no player fits, and each one is named in "left_out".
  const std::size_t budget = limits.batchAnswerMaxBytes > reserved ? limits.batchAnswerMaxBytes - reserved : 0;
  JsonWriter out;
  out.BeginObject().Key("players").BeginArray();
  for (const auto& player : page.players) {
    // Each player is built in a writer of its own, because the length must be known before it
    // joins the answer; JsonWriter can't take text back.
    JsonWriter part;
    part.BeginObject().Key("player_id").String(player.playerId).Key("data");
    WriteData(part, player.data);
    part.EndObject();
    const std::string json = part.Take();
    // The extra byte is for the comma between players. After a player that doesn't fit the loop
    // goes on, since a smaller one later may still fit.
    if (out.size() + json.size() + 1 > budget) {
      page.leftOut.push_back(player.playerId);
      continue;
    }
    out.Raw(json);
  }
  out.EndArray().Key("left_out").BeginArray();
  for (const auto& id : page.leftOut) out.String(id);
  out.EndArray().EndObject();
  return {200, out.Take()};
}

// Serves both leaderboard routes, which share "max" and the form of the answer. "max" falls back
// to the limit itself, so leaving it out asks for the largest page.
ApiResponse Board(Service& service, const Caller& caller, const Match& match, const ApiRequest& request) {
  Error error;
  const std::int64_t limit = service.limits().leaderboardMaxEntries;
  const auto max = QueryNumber(request, "max", limit, 1, limit, error);
  if (!max) return Fail(error);
  const auto answer = [](const Result<std::vector<LeaderboardEntry>>& entries) {
    return Answer(entries, [](JsonWriter& out, const std::vector<LeaderboardEntry>& list) {
      out.BeginObject().Key("entries").BeginArray();
      for (const auto& entry : list) {
        out.BeginObject()
            .Key("position")
            .Int(entry.position)
            .Key("player_id")
            .String(entry.playerId)
            .Key("display_name")
            .String(entry.displayName)
            .Key("value")
            .Int(entry.value)
            .EndObject();
      }
      out.EndArray().EndObject();
    });
  };
  // Returns before "start" is read, so around-me ignores that parameter even when it is malformed.
  if (match.route == Route::AroundMe) return answer(service.GetLeaderboardAroundCaller(caller, match.param, *max));
  const auto start = QueryNumber(request, "start", 0, 0, std::numeric_limits<std::int32_t>::max(), error);
  if (!start) return Fail(error);
  return answer(service.GetLeaderboard(caller, match.param, *start, *max));
}

}  // namespace

// HEAD counts as the GET of the same path. The result points to a string literal, so it stays
// valid without an owner, and paths don't leak into it: whatever Find doesn't know is "other".
const char* Api::RouteName(std::string_view method, std::string_view path) {
  const auto match = Find(method == "HEAD" ? "GET" : method, path);
  if (!match) return "other";
  switch (match->route) {
    case Route::Health: return "health";
    case Route::Login: return "login";
    case Route::DisplayName: return "display_name";
    case Route::WriteUserData: return "user_data_write";
    case Route::ReadUserData: return "user_data_read";
    case Route::ReadUsersData: return "users_data_read";
    case Route::Statistics: return "statistics";
    case Route::Publish: return "publish";
    case Route::Report: return "report";
    case Route::Leaderboard: return "leaderboard";
    case Route::AroundMe: return "around_me";
  }
  return "other";
}

// The Service is held by reference and must outlive this object. Each limit gets a limiter of its
// own, so their counts don't mix.
Api::Api(Service& service, ApiOptions options)
    : service_(service),
      perAddress_(options.perAddress),
      perPlayer_(options.perPlayer),
      newAccountsPerNetwork_(options.newAccountsPerNetwork),
      newAccounts_(options.newAccounts) {}

// Serve doesn't repeat the checks of Admit, so a caller that uses the two steps itself must call
// Admit first and stop when it returns an answer.
ApiResponse Api::Handle(const ApiRequest& request) {
  if (auto refused = Admit(request)) return std::move(*refused);
  return Serve(request);
}

std::optional<ApiResponse> Api::Admit(const ApiRequest& request) {
  // The size comes first, so an oversized body is neither parsed nor counted against the address.
  if (request.body.size() > service_.limits().bodyMaxBytes) {
    return Fail(ErrorCode::PayloadTooLarge,
                "the body must be at most " + std::to_string(service_.limits().bodyMaxBytes) + " bytes");
  }
  double wait = 0;
  if (!perAddress_.Allow(request.peer, &wait)) {
    return Refused(wait, "too many requests from this address");
  }
  // A sign-in that asks to create an account is counted before it waits for the store, so refusing a flood of
  // them costs the store nothing.
  const auto match = Find(request.method, request.path);
  if (match && match->route == Route::Login) {
    // The body is parsed here only to look at one member, and Serve parses it again. Malformed
    // JSON or a "create_account" that isn't a boolean passes uncounted, because Serve refuses it
    // with the proper message.
    const json body = json::parse(request.body, nullptr, false);
    if (body.is_object()) {
      if (const auto create = body.find("create_account"); create != body.end() && *create == true) {
        // The network's own limit is asked before the shared one, so requests refused here don't
        // count against everyone else's new accounts.
        if (!newAccountsPerNetwork_.Allow(request.network.empty() ? request.peer : request.network, &wait)) {
          return Refused(wait, "too many new accounts from this network");
        }
        // The key is the same for each request, so all clients share one count.
        if (!newAccounts_.Allow({}, &wait)) return Refused(wait, "too many new accounts at the moment");
      }
    }
  }
  return std::nullopt;
}

ApiResponse Api::Serve(const ApiRequest& request) {
  double wait = 0;
  const auto match = Find(request.method, request.path);
  if (!match) {
    // No match has two causes: if the path has a route under another method the answer is 405,
    // otherwise it is 404. Both are given without a ticket.
    std::string allow = AllowedMethods(request.path);
    if (allow.empty()) return Fail(ErrorCode::NotFound, "no such route");
    JsonWriter body;
    body.BeginObject()
        .Key("error")
        .String("method_not_allowed")
        .Key("message")
        .String("this path takes " + allow)
        .EndObject();
    return {405, body.Take(), 0, std::move(allow)};
  }

  // Needs neither ticket nor body, so a monitor can ask without an account.
  if (match->route == Route::Health) {
    switch (service_.CheckHealth()) {
      case Health::Ok: return {200, R"({"status":"ok"})"};
      case Health::CannotWrite: return Fail(ErrorCode::Unavailable, "the store takes no writes");
      case Health::Down: return Fail(ErrorCode::Unavailable, "the store does not answer");
    }
  }

  const bool hasBody = request.method == "POST";
  Error error;
  std::optional<json> body;
  // Handled before authentication, since a client signing in has no ticket yet.
  if (match->route == Route::Login) {
    if (!(body = ParseObject(request.body, error))) return Fail(error);
    return Login(service_, *body);
  }

  // From here on each route needs a valid ticket. The limit is keyed by the player ID that
  // authentication returned, not by anything the client claims.
  auto caller = service_.Authenticate(BearerTicket(request.authorization));
  if (!caller) return Fail(caller.error());
  if (!perPlayer_.Allow(caller.value().playerId(), &wait)) return Refused(wait, "too many requests for this player");
  // Parsed only after the ticket and the player's rate are accepted, so refused callers cost no
  // parsing. For a GET, `body` stays empty.
  if (hasBody && !(body = ParseObject(request.body, error))) return Fail(error);

  // The cases that dereference `body` are routes Find gives for POST alone, so it is set for them.
  // A new route that reads a body must be a POST as well.
  switch (match->route) {
    case Route::DisplayName: return DisplayName(service_, caller.value(), *body);
    case Route::WriteUserData: return WriteUserData(service_, caller.value(), *body);
    case Route::ReadUserData: return ReadUserData(service_, caller.value(), match->param);
    case Route::ReadUsersData: return ReadUsersData(service_, caller.value(), request);
    case Route::Statistics: return Statistics(service_, caller.value(), *body);
    case Route::Publish: return Publish(service_, caller.value(), *body);
    case Route::Report: {
      const auto owner = body->find("player_id");
      if (owner == body->end() || !owner->is_string()) return Fail(BadField("player_id", "a string"));
      return Finished(service_.ReportFirework(caller.value(), owner->get_ref<const std::string&>()));
    }
    case Route::Leaderboard:
    case Route::AroundMe: return Board(service_, caller.value(), *match, request);
    // Both were answered above; they are listed so that the switch names each Route.
    case Route::Health:
    case Route::Login: break;
  }
  return Fail(ErrorCode::NotFound, "no such route");
}

}  // namespace backend
