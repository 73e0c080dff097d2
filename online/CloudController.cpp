#include "online/CloudController.h"

#include "data/StageRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/Backend.h"

namespace {

constexpr std::string_view IDEOGRAPHIC_SPACE = "\u3000";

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
  online::Backend().UpdateUserData(
      {{std::string(PLAYER_DATA_KEY), record}, {std::string(NAME_KEY), PublishedName(userName)}},
      online::Permission::Public, this,
      [receiver, owned](const online::Done&) {
        engine::Log::Info("プレイヤーデータの登録成功！ ！ ");
        if (Present(receiver.owner, owned) && receiver.published) receiver.published();
      },
      [receiver, owned](const online::Error& e) {
        engine::Log::Info(e.Report());
        if (Present(receiver.owner, owned) && receiver.failed) receiver.failed();
      });
  UpdatePlayerStatistics();
}

void CloudController::UpdatePlayerStatistics() {
  online::Backend().UpdateStatistics(
      {{std::string(STATISTIC_NAME), 0}}, this,
      [](const online::Done&) { engine::Log::Info("スコア(統計情報)の更新が成功しました"); },
      [](const online::Error& e) { engine::Log::Error("スコア(統計情報)更新に失敗しました\n" + e.Report()); });
}

void CloudController::GetRankingData(ListReceiver receiver) {
  list_ = std::move(receiver);
  listOwned_ = static_cast<bool>(list_.owner);
  retrieval_ = std::make_unique<engine::Trackable>();
  Loadings(LOADING_TEXT);
  online::Backend().GetLeaderboardAroundPlayer(
      std::string(STATISTIC_NAME), MAX_ENTRIES, retrieval_.get(),
      [this](const online::Leaderboard& board) {
        for (const auto& entry : board) GetAnotherUserData(entry.playerId);
        engine::Log::Info("さくせす");
        Loadings("");
      },
      [](const online::Error& e) { engine::Log::Error("スコア(統計情報)取得に失敗しました\n" + e.Report()); });
}

void CloudController::GetAnotherUserData(const std::string& playerId) {
  if (!retrieval_) return;
  online::Backend().GetUserData(
      playerId, retrieval_.get(), [this, playerId](const online::UserData& data) { Offer(playerId, data); },
      [](const online::Error& e) { engine::Log::Error("ユーザデータ取得に失敗しました\n" + e.Report()); });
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
  const auto name = data.find(std::string(NAME_KEY));
  const auto record = data.find(std::string(PLAYER_DATA_KEY));
  if (name == data.end() || record == data.end()) return;
  if (const auto parsed = data::ParseStageRecord(record->second.value); !parsed) {
    engine::Log::Warning("花火として読めないため一覧に入れません : " + playerId + " : " + parsed.error());
    return;
  }
  if (Present(list_.owner, listOwned_) && list_.nodeCriate) list_.nodeCriate(name->second.value, record->second.value);
}
