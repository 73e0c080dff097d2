/*
 * Turns each backend call into a WireRequest and each WireResponse back into a value or an error,
 * keeping no state between calls. The decoders all go through Decode: Body first settles failures
 * and refusals, then a small reader picks the members out of the JSON object. Readers report a bad
 * answer by throwing, and Decode turns those throws into BadResponse, so callers get a Result
 * instead. TakeTicket stands apart: it works on the raw answer and rewrites its body, which can
 * still be decoded as a sign-in afterwards.
 */
#include "online/client/WireApi.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace online::wire {

namespace {

using nlohmann::json;

// Compact output. The replace handler writes U+FFFD for invalid UTF-8; the default one would
// throw, and nothing around the request builders catches that.
std::string Dump(const json& body) { return body.dump(-1, ' ', false, json::error_handler_t::replace); }

WireRequest Post(std::vector<std::string> path, const json& body) { return {"POST", std::move(path), {}, Dump(body)}; }

json UserDataBody(const std::map<std::string, std::string>& data, Permission permission) {
  return {{"data", data}, {"permission", permission == Permission::Public ? "public" : "private"}};
}

json StatisticsList(const std::vector<Statistic>& statistics) {
  json list = json::array();
  for (const auto& s : statistics) list.push_back({{"name", s.name}, {"value", s.value}});
  return list;
}

// Joins without escaping, so no part may hold a comma itself: {"a", "b"} gives "a,b", and an empty
// list gives an empty string.
std::string CommaList(const std::vector<std::string>& parts) {
  std::string list;
  for (const auto& part : parts) list.append(list.empty() ? "" : ",").append(part);
  return list;
}

// A member of the right kind holding a value the API never sends.
struct Malformed {};

Error Bad(const WireResponse& response, std::string what) {
  return {ErrorCode::BadResponse, response.status, std::move(what)};
}

// The JSON object of a 200 answer, else the error it stands for.
Result<json> Body(const WireResponse& response) {
  // An answer that already carries an error passes it on before its status or body is looked at.
  if (response.failure) return *response.failure;
  // Parsing without exceptions: a body that isn't JSON becomes a discarded value, so a refusal
  // with such a body still reaches the status check below.
  json body = json::parse(response.body, nullptr, false);
  if (response.status != 200) {
    // Internal stands unless the body names a known code. A 503 with an HTML page gives Internal,
    // 503 and an empty message.
    Error error{ErrorCode::Internal, response.status, {}};
    if (body.is_object()) {
      if (auto code = body.find("error"); code != body.end() && code->is_string()) {
        error.code = backend::FromWireName(code->get_ref<const std::string&>()).value_or(ErrorCode::Internal);
      }
      if (auto message = body.find("message"); message != body.end() && message->is_string()) {
        error.message = message->get<std::string>();
      }
    }
    return error;
  }
  if (body.is_discarded() || !body.is_object()) return Bad(response, "the answer is not a JSON object");
  return body;
}

// `read` gets an object for certain, but must check the members itself. A missing member or a
// wrong kind throws from the JSON library; Malformed is for values that library would accept.
template <class T, class F>
Result<T> Decode(const WireResponse& response, F&& read) {
  const auto body = Body(response);
  if (!body) return body.error();
  try {
    return read(*body);
  } catch (const json::exception&) {
    return Bad(response, "the answer lacks a member or has one of the wrong kind");
  } catch (const Malformed&) {
    return Bad(response, "the answer holds a value out of its range");
  }
}

// The reference points into `object`, so it must be copied before the parsed body goes. Throws
// when the key is missing or its value is not a string.
const std::string& Text(const json& object, const char* key) { return object.at(key).get_ref<const std::string&>(); }

std::int32_t Int32(const json& object, const char* key) {
  const json& number = object.at(key);
  // Refuses 1.0 as well, which parses as a floating-point number.
  if (!number.is_number_integer()) throw Malformed{};
  // Unsigned numbers are compared as unsigned: 18446744073709551615 read as int64 would become -1
  // and pass for a valid value.
  const bool inRange = number.is_number_unsigned()
                           ? number.get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()
                           : number.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                                 number.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max();
  if (!inRange) throw Malformed{};
  return static_cast<std::int32_t>(number.get<std::int64_t>());
}

}  // namespace

WireRequest Login(const std::string& customId, bool createAccount) {
  return Post({"v1", "login", "custom-id"}, {{"custom_id", customId}, {"create_account", createAccount}});
}

WireRequest DisplayName(const std::string& displayName) {
  return Post({"v1", "account", "display-name"}, {{"display_name", displayName}});
}

WireRequest WriteUserData(const std::map<std::string, std::string>& data, Permission permission) {
  return Post({"v1", "user-data"}, UserDataBody(data, permission));
}

WireRequest ReadUserData(const std::string& playerId) { return {"GET", {"v1", "user-data", playerId}, {}, {}}; }

WireRequest ReadUsersData(const std::vector<std::string>& playerIds, const std::vector<std::string>& keys) {
  WireRequest request{"GET", {"v1", "user-data"}, {{"player_ids", CommaList(playerIds)}}, {}};
  // With no keys the parameter is left out altogether instead of being sent empty.
  if (!keys.empty()) request.query.push_back({"keys", CommaList(keys)});
  return request;
}

WireRequest Statistics(const std::vector<Statistic>& statistics) {
  return Post({"v1", "statistics"}, {{"statistics", StatisticsList(statistics)}});
}

WireRequest Publish(const std::map<std::string, std::string>& data, Permission permission,
                    const std::vector<Statistic>& statistics) {
  // The same body as WriteUserData with the statistics added, so one request carries both.
  json body = UserDataBody(data, permission);
  body["statistics"] = StatisticsList(statistics);
  return Post({"v1", "publish"}, body);
}

WireRequest Report(const std::string& playerId) { return Post({"v1", "reports"}, {{"player_id", playerId}}); }

WireRequest Leaderboard(const std::string& name, int start, int max) {
  return {"GET", {"v1", "leaderboards", name}, {{"start", std::to_string(start)}, {"max", std::to_string(max)}}, {}};
}

WireRequest AroundMe(const std::string& name, int max) {
  return {"GET", {"v1", "leaderboards", name, "around-me"}, {{"max", std::to_string(max)}}, {}};
}

Result<LoginResult> DecodeLogin(const WireResponse& response) {
  return Decode<LoginResult>(response, [](const json& body) {
    return LoginResult{Text(body, "player_id"), body.at("newly_created").get<bool>()};
  });
}

Result<std::string> DecodeDisplayName(const WireResponse& response) {
  // The lambda returns a copy, which outlives the parsed body.
  return Decode<std::string>(response, [](const json& body) { return Text(body, "display_name"); });
}

// The body must still be a JSON object: "{}" succeeds, while an empty body with status 200 is a
// BadResponse.
Result<Done> DecodeDone(const WireResponse& response) {
  return Decode<Done>(response, [](const json&) { return Done{}; });
}

namespace {

// One bad entry refuses the whole set. The object check comes first because items() also walks
// arrays, so [] would otherwise pass as a player with no data.
UserData ReadData(const json& stored) {
  if (!stored.is_object()) throw Malformed{};
  UserData data;
  for (const auto& [key, entry] : stored.items()) {
    const std::string& permission = Text(entry, "permission");
    if (permission != "public" && permission != "private") throw Malformed{};
    data.emplace(
        key, UserDataValue{Text(entry, "value"), permission == "public" ? Permission::Public : Permission::Private});
  }
  return data;
}

}  // namespace

Result<UserData> DecodeUserData(const WireResponse& response) {
  return Decode<UserData>(response, [](const json& body) { return ReadData(body.at("data")); });
}

Result<bool> DecodeOwnFireworkHidden(const WireResponse& response) {
  return Decode<bool>(response, [](const json& body) {
    const auto hidden = body.find("hidden");
    if (hidden == body.end()) return false;
    // Only absence means false; a null or a number is refused.
    if (!hidden->is_boolean()) throw Malformed{};
    return hidden->get<bool>();
  });
}

Result<PlayersData> DecodeUsersData(const WireResponse& response) {
  return Decode<PlayersData>(response, [](const json& body) {
    const json& players = body.at("players");
    // Without this check a null would loop zero times and pass as an answer with no players.
    if (!players.is_array()) throw Malformed{};
    PlayersData out;
    for (const auto& player : players) out.players.push_back({Text(player, "player_id"), ReadData(player.at("data"))});
    // When absent, `leftOut` stays empty.
    if (const auto leftOut = body.find("left_out"); leftOut != body.end()) {
      if (!leftOut->is_array()) throw Malformed{};
      for (const auto& id : *leftOut) out.leftOut.push_back(id.get<std::string>());
    }
    return out;
  });
}

Result<online::Leaderboard> DecodeLeaderboard(const WireResponse& response) {
  return Decode<online::Leaderboard>(response, [](const json& body) {
    online::Leaderboard board;
    const json& entries = body.at("entries");
    if (!entries.is_array()) throw Malformed{};
    for (const auto& e : entries) {
      // Zero is allowed. A position above the int64 range wraps to a negative number in get, so it
      // is refused here too.
      if (!e.at("position").is_number_integer() || e.at("position").get<std::int64_t>() < 0) throw Malformed{};
      board.push_back(
          {e.at("position").get<std::int64_t>(), Text(e, "player_id"), Text(e, "display_name"), Int32(e, "value")});
    }
    return board;
  });
}

// On nullopt the response is left unchanged.
std::optional<std::string> TakeTicket(WireResponse& response) {
  if (response.failure || response.status != 200) return std::nullopt;
  json body = json::parse(response.body, nullptr, false);
  if (!body.is_object()) return std::nullopt;
  auto ticket = body.find("session_ticket");
  if (ticket == body.end() || !ticket->is_string()) return std::nullopt;
  // Copied before the erase, which invalidates `ticket`.
  std::string taken = ticket->get<std::string>();
  body.erase(ticket);
  // The body is written anew without the ticket, so whoever gets the response next can't see it;
  // the members DecodeLogin reads remain.
  response.body = Dump(body);
  return taken;
}

}  // namespace online::wire
