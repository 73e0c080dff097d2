// Everyone's fireworks (app::PublishedFireworks) over the game backend. A publish stores the firework's
// saved-stage record and the player's name as public user data and puts the player on the "UserData"
// leaderboard, in one request; retrieval reads that leaderboard around the player and then the listed players'
// public data (only "PlayerData" and "Name") in pages of 20, handing every playable firework to the
// everyone's-fireworks browser. The players a page could not carry, and every player of a page that failed, are
// read one at a time; an entry that still cannot be read, or does not read as a firework, is skipped and counted,
// and the browser is told how many were left out.
// A listed firework is reported with one request; the player's own read of their data says whether their own
// published firework was hidden after reports.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/PublishedFireworks.h"
#include "app/SceneSingleton.h"
#include "online/client/BackendClient.h"

class CloudController : public app::SceneSingleton<CloudController, app::PublishedFireworks> {
 public:
  static constexpr std::string_view PLAYER_DATA_KEY = "PlayerData";
  static constexpr std::string_view NAME_KEY = "Name";
  static constexpr std::string_view STATISTIC_NAME = "UserData";
  static constexpr std::string_view NO_NAME = "NoName";
  static constexpr std::string_view LOADING_TEXT = "加载中...";
  static constexpr int MAX_ENTRIES = 100;

  // Publishes the record under the player's name and sets "UserData" to 0, both in one request. A record that
  // does not read as a firework is not sent and fails, so it neither replaces the published one nor lists the
  // player.
  void SetUserData(const std::string& record, const std::string& userName, PublishReceiver receiver) override;

  // Starts a retrieval for the browser; the answers of any earlier one are dropped.
  void GetRankingData(ListReceiver receiver) override;
  // Reads one page of the listed players' public data into the current retrieval.
  void GetAnotherUserData(const std::vector<std::string>& playerIds);
  // The list is closed: answers still on their way add nothing.
  void StopRankingData() override;
  // Reads the player's public data: found with a name and a record that reads as a firework, else missing (also
  // for an ID that no player can have).
  void GetFirework(const std::string& playerId, FireworkReceiver receiver) override;

  // Sends the report through the backend client.
  void ReportFirework(const std::string& playerId, ReportReceiver receiver) override;
  // Reads the signed-in player's own data; hidden is called when it says their firework is hidden, once a run.
  // Nothing is read before a sign-in.
  void CheckOwnFirework(OwnFireworkReceiver receiver) override;

  // "NoName" for a missing or blank name (empty, one space, one ideographic space), else the name.
  static std::string PublishedName(std::string_view userName);

 private:
  void Loadings(std::string_view text) const;
  void Offer(const std::string& playerId, const online::UserData& data);
  // One player's public data on its own, for a player its page could not carry.
  void ReadOne(const std::string& playerId);
  void LeaveOut();

  ListReceiver list_;
  int leftOut_ = 0;  // entries of the current retrieval that could not be listed
  bool listOwned_ = false;
  // Owns the requests of the current retrieval; dropping it drops their answers.
  std::unique_ptr<engine::Trackable> retrieval_;
};
