#include "online/CloudController.h"

#include <algorithm>

#include "app/FireworkLink.h"
#include "data/StageRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/Backend.h"

namespace {

constexpr std::string_view IDEOGRAPHIC_SPACE = "\u3000";
// Players of one batch read, the backend's limit.
constexpr std::size_t BATCH_ENTRIES = 100;

// The value of a key of a player's data, or null.
const std::string* Value(const online::UserData& data, std::string_view key) {
  const auto it = data.find(std::string(key));
  return it == data.end() ? nullptr : &it->second.value;
}

// Whether a receiver's owner, when it named one, is still there.
bool Present(const online::Owner& owner, bool owned) { return !owned || static_cast<bool>(owner); }

}  // namespace

std::string CloudController::PublishedName(std::string_view userName) {
  if (userName.empty() || userName == " " || userName == IDEOGRAPHIC_SPACE) return std::string(NO_NAME);
  return std::string(userName);
}

void CloudController::SetUserData(const std::string& record, const std::string& userName, PublishReceiver receiver) {
  const bool owned = static_cast<bool>(receiver.owner);
  if (const auto parsed = data::ParseStageRecord(record); !parsed) {
    engine::Log::Error("公開できる花火ではありません : " + parsed.error());
    engine::Engine::Get().DelayedCall(
        0,
        [receiver, owned] {
          if (Present(receiver.owner, owned) && receiver.failed) receiver.failed();
        },
        true, this);
    return;
  }
  online::Backend().Publish(
      {{std::string(PLAYER_DATA_KEY), record}, {std::string(NAME_KEY), PublishedName(userName)}},
      online::Permission::Public, {{std::string(STATISTIC_NAME), 0}}, this,
      [receiver, owned](const online::Done&) {
        engine::Log::Info("プレイヤーデータの登録成功！ ！ ");
        engine::Log::Info("スコア(統計情報)の更新が成功しました");
        app::OwnFireworkPublished();
        if (Present(receiver.owner, owned) && receiver.published) receiver.published();
      },
      [receiver, owned](const online::Error& e) {
        engine::Log::Info(e.Report());
        engine::Log::Error("スコア(統計情報)更新に失敗しました\n" + e.Report());
        if (Present(receiver.owner, owned) && receiver.failed) receiver.failed();
      });
}

void CloudController::GetRankingData(ListReceiver receiver) {
  list_ = std::move(receiver);
  listOwned_ = static_cast<bool>(list_.owner);
  retrieval_ = std::make_unique<engine::Trackable>();
  Loadings(LOADING_TEXT);
  online::Backend().GetLeaderboardAroundPlayer(
      std::string(STATISTIC_NAME), MAX_ENTRIES, retrieval_.get(),
      [this](const online::Leaderboard& board) {
        std::vector<std::string> ids;
        for (const auto& entry : board) ids.push_back(entry.playerId);
        for (std::size_t from = 0; from < ids.size(); from += BATCH_ENTRIES) {
          const auto to = std::min(ids.size(), from + BATCH_ENTRIES);
          GetAnotherUserData(
              {ids.begin() + static_cast<std::ptrdiff_t>(from), ids.begin() + static_cast<std::ptrdiff_t>(to)});
        }
        engine::Log::Info("さくせす");
        Loadings("");
        if (board.empty() && Present(list_.owner, listOwned_) && list_.empty) list_.empty();
      },
      [this](const online::Error& e) {
        engine::Log::Error("スコア(統計情報)取得に失敗しました\n" + e.Report());
        if (Present(list_.owner, listOwned_) && list_.failed) list_.failed();
      });
}

void CloudController::GetAnotherUserData(const std::vector<std::string>& playerIds) {
  if (!retrieval_ || playerIds.empty()) return;
  online::Backend().GetUsersData(
      playerIds, retrieval_.get(),
      [this](const std::vector<online::PlayerUserData>& players) {
        for (const auto& player : players) Offer(player.playerId, player.data);
      },
      [count = playerIds.size()](const online::Error& e) {
        engine::Log::Error("ユーザデータ取得に失敗しました\n" + e.Report() + "\n" + std::to_string(count) +
                           " 件の花火を一覧に入れられませんでした");
      });
}

void CloudController::GetFirework(const std::string& playerId, FireworkReceiver receiver) {
  const bool owned = static_cast<bool>(receiver.owner);
  online::Backend().GetUsersData(
      {playerId}, this,
      [receiver, owned, playerId](const std::vector<online::PlayerUserData>& players) {
        if (!Present(receiver.owner, owned)) return;
        const std::string* name = players.empty() ? nullptr : Value(players.front().data, NAME_KEY);
        const std::string* record = players.empty() ? nullptr : Value(players.front().data, PLAYER_DATA_KEY);
        if (!name || !record || !data::ParseStageRecord(*record)) {
          engine::Log::Warning("リンクの花火はありません : " + playerId);
          if (receiver.missing) receiver.missing();
          return;
        }
        if (receiver.found) receiver.found(*name, *record);
      },
      [receiver, owned, playerId](const online::Error& e) {
        if (!Present(receiver.owner, owned)) return;
        if (e.code == online::ErrorCode::InvalidRequest) {  // no player could have that ID
          engine::Log::Warning("リンクの花火はありません : " + playerId);
          if (receiver.missing) receiver.missing();
          return;
        }
        engine::Log::Error("リンクの花火を読めませんでした\n" + e.Report());
        if (receiver.failed) receiver.failed();
      });
}

void CloudController::StopRankingData() {
  retrieval_.reset();
  list_ = {};
  listOwned_ = false;
}

void CloudController::Loadings(std::string_view text) const {
  if (Present(list_.owner, listOwned_) && list_.loadings) list_.loadings(text);
}

void CloudController::Offer(const std::string& playerId, const online::UserData& data) const {
  const std::string* name = Value(data, NAME_KEY);
  const std::string* record = Value(data, PLAYER_DATA_KEY);
  if (!name || !record) return;
  if (const auto parsed = data::ParseStageRecord(*record); !parsed) {
    engine::Log::Warning("花火として読めないため一覧に入れません : " + playerId + " : " + parsed.error());
    return;
  }
  if (Present(list_.owner, listOwned_) && list_.nodeCriate) list_.nodeCriate(*name, *record);
}
