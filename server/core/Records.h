// The plain records the backend hands out, shared by the service and the game's client of it.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace backend {

enum class Permission { Private, Public };

struct UserDataValue {
  std::string value;
  Permission permission = Permission::Private;
  friend bool operator==(const UserDataValue&, const UserDataValue&) = default;
};
using UserData = std::map<std::string, UserDataValue>;

// One player's part of a batch read.
struct PlayerUserData {
  std::string playerId;
  UserData data;
  friend bool operator==(const PlayerUserData&, const PlayerUserData&) = default;
};

// A batch read: the players' data in the order asked, and the players whose data did not fit in the answer.
struct PlayersData {
  std::vector<PlayerUserData> players;
  std::vector<std::string> leftOut;
  friend bool operator==(const PlayersData&, const PlayersData&) = default;
};

struct StatisticUpdate {
  std::string name;
  std::int32_t value = 0;
};

struct LeaderboardEntry {
  std::int64_t position = 0;  // 0-based
  std::string playerId;
  std::string displayName;  // empty until the player sets one
  std::int32_t value = 0;
  friend bool operator==(const LeaderboardEntry&, const LeaderboardEntry&) = default;
};

}  // namespace backend
