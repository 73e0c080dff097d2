// The backend's JSON API as the client speaks it: the request of each call, and the value or error of each
// answer. Routes and bodies:
//   POST /v1/login/custom-id        {"custom_id", "create_account"} → {"player_id", "session_ticket", "newly_created"}
//   POST /v1/account/display-name   {"display_name"} → {"display_name"}
//   POST /v1/user-data              {"data": {KEY: VALUE}, "permission"} → {}
//   GET  /v1/user-data/{player_id}  → {"data": {KEY: {"value", "permission"}}}
//   GET  /v1/user-data?player_ids=ID,ID,…[&keys=KEY,KEY,…]
//                                   → {"players": [{"player_id", "data": {KEY: {"value", "permission"}}}],
//                                      "left_out": [ID, …]} ("left_out" may be absent)
//   POST /v1/statistics             {"statistics": [{"name", "value"}]} → {}
//   POST /v1/publish                {"data", "permission", "statistics"} → {}
//   POST /v1/reports                {"player_id"} → {}
//   (a player's read of their own data also holds "hidden": whether their published firework is hidden)
//   GET  /v1/leaderboards/{name}?start=S&max=M, GET /v1/leaderboards/{name}/around-me?max=M
//                                   → {"entries": [{"position", "player_id", "display_name", "value"}]}
//   errors                          {"error": CODE, "message": TEXT}
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "online/client/BackendClient.h"
#include "online/client/Transport.h"

namespace online::wire {

WireRequest Login(const std::string& customId, bool createAccount);
WireRequest DisplayName(const std::string& displayName);
WireRequest WriteUserData(const std::map<std::string, std::string>& data, Permission permission);
WireRequest ReadUserData(const std::string& playerId);
WireRequest ReadUsersData(const std::vector<std::string>& playerIds, const std::vector<std::string>& keys);
WireRequest Statistics(const std::vector<Statistic>& statistics);
WireRequest Publish(const std::map<std::string, std::string>& data, Permission permission,
                    const std::vector<Statistic>& statistics);
WireRequest Report(const std::string& playerId);
WireRequest Leaderboard(const std::string& name, int start, int max);
WireRequest AroundMe(const std::string& name, int max);

Result<LoginResult> DecodeLogin(const WireResponse& response);
Result<std::string> DecodeDisplayName(const WireResponse& response);
Result<Done> DecodeDone(const WireResponse& response);
Result<UserData> DecodeUserData(const WireResponse& response);
// The "hidden" of a player's read of their own data; absent reads as not hidden.
Result<bool> DecodeOwnFireworkHidden(const WireResponse& response);
Result<PlayersData> DecodeUsersData(const WireResponse& response);
Result<online::Leaderboard> DecodeLeaderboard(const WireResponse& response);

// Removes the session ticket from a successful sign-in answer and returns it; nullopt for any other answer.
std::optional<std::string> TakeTicket(WireResponse& response);

}  // namespace online::wire
