// The plain records the backend hands out, shared by the service and the game's client of it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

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
