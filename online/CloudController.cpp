/*
 * Turns backend answers into calls on the receiver that asked, for publishing, listing, opening,
 * reporting and checking fireworks. A listing runs in stages: the leaderboard gives player IDs,
 * these are cut into pages, and each player's data ends up in Offer, either from the page or from
 * a single read. The stages share one receiver, one count and one owner token, so a new listing
 * replaces the one before it. The other requests carry their receiver inside their callbacks and
 * are owned by the controller, so they can overlap and outlive a closed list.
 */
#include "online/CloudController.h"

#include <algorithm>

#include "app/FireworkLink.h"
#include "data/PrefKeys.h"
#include "data/StageRecord.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/Backend.h"

namespace {

constexpr std::string_view IDEOGRAPHIC_SPACE = "\u3000";
// Players of one batch read. A published firework's two public values are at most 4 KB each on the backend, so a
// page of 20 answers at most about 330 KB even with every character escaped, well within the client's answer
// limit: a few large entries cannot take the others of their page with them.
constexpr std::size_t PAGE_ENTRIES = 20;

// The value of a key of a player's data, or null.
const std::string* Value(const online::UserData& data, std::string_view key) {
  // The returned pointer refers into the map, so it must not be kept beyond the data it came from.
  const auto it = data.find(std::string(key));
  return it == data.end() ? nullptr : &it->second.value;
}

// Whether a receiver's owner, when it named one, is still there.
bool Present(const online::Owner& owner, bool owned) { return !owned || static_cast<bool>(owner); }

}  // namespace

std::string CloudController::PublishedName(std::string_view userName) {
  // The whole name is compared, so spaces around other characters are published as they are.
  if (userName.empty() || userName == " " || userName == IDEOGRAPHIC_SPACE) return std::string(NO_NAME);
  return std::string(userName);
}

void CloudController::SetUserData(const std::string& record, const std::string& userName, PublishReceiver receiver) {
  // Taken now because an empty owner seen later could mean either that none was named or that it
  // has gone. Present needs this flag to tell the two apart.
  const bool owned = static_cast<bool>(receiver.owner);
  if (const auto parsed = data::ParseStageRecord(record); !parsed) {
    engine::Log::Error("公開できる花火ではありません : " + parsed.error());
    // The refusal is delivered later, like a backend answer, so the caller never sees failed run
    // inside its own call.
    engine::Engine::Get().DelayedCall(
        0,
        [receiver, owned] {
          if (Present(receiver.owner, owned) && receiver.failed) receiver.failed();
        },
        true, this);
    return;
  }
  // The statistic is written as 0 on each publish, so these entries tie and the leaderboard orders
  // them by most recent update.
  online::Backend().Publish(
      {{std::string(PLAYER_DATA_KEY), record}, {std::string(NAME_KEY), PublishedName(userName)}},
      online::Permission::Public, {{std::string(STATISTIC_NAME), 0}}, this,
      [receiver, owned, record, userName](const online::Done&) {
        // The device copy is written only once the backend has confirmed the publish, and even if
        // the receiver's owner has gone. CloudLogin reads it after a sign-in to restore a firework
        // the backend has lost.
        engine::Prefs& prefs = engine::Engine::Get().prefs();
        prefs.SetString(PrefKeys::PUBLISHED_RECORD.name, record);
        // Kept as typed, not as published: restoring goes through SetUserData again, which applies
        // PublishedName itself.
        prefs.SetString(PrefKeys::PUBLISHED_NAME.name, userName);
        prefs.Save();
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
  // Replacing the token destroys the old one, which drops the unanswered requests of the previous
  // listing. Without this their entries would reach the new receiver.
  retrieval_ = std::make_unique<engine::Trackable>();
  leftOut_ = 0;
  Loadings(LOADING_TEXT);
  online::Backend().GetLeaderboardAroundPlayer(
      std::string(STATISTIC_NAME), MAX_ENTRIES, retrieval_.get(),
      [this](const online::Leaderboard& board) {
        std::vector<std::string> ids;
        for (const auto& entry : board) ids.push_back(entry.playerId);
        // 45 IDs become the ranges 0 to 20, 20 to 40 and 40 to 45, with min stopping the last at
        // the end. The pages are requested without waiting for one another.
        for (std::size_t from = 0; from < ids.size(); from += PAGE_ENTRIES) {
          const auto to = std::min(ids.size(), from + PAGE_ENTRIES);
          GetAnotherUserData(
              {ids.begin() + static_cast<std::ptrdiff_t>(from), ids.begin() + static_cast<std::ptrdiff_t>(to)});
        }
        engine::Log::Info("さくせす");
        // Cleared once the pages have been requested; their entries arrive afterwards.
        Loadings("");
        // Reported only when the leaderboard itself has no entries. Entries that turn out
        // unreadable are reported through leftOut instead.
        if (board.empty() && Present(list_.owner, listOwned_) && list_.empty) list_.empty();
      },
      [this](const online::Error& e) {
        engine::Log::Error("スコア(統計情報)取得に失敗しました\n" + e.Report());
        if (Present(list_.owner, listOwned_) && list_.failed) list_.failed();
      });
}

void CloudController::GetAnotherUserData(const std::vector<std::string>& playerIds) {
  // No token means that no listing is open, so there is nothing to add the page to.
  if (!retrieval_ || playerIds.empty()) return;
  online::Backend().GetUsersData(
      playerIds, {std::string(PLAYER_DATA_KEY), std::string(NAME_KEY)}, retrieval_.get(),
      [this](const online::PlayersData& page) {
        for (const auto& player : page.players) Offer(player.playerId, player.data);
        for (const auto& playerId : page.leftOut) ReadOne(playerId);
      },
      [this, playerIds](const online::Error& e) {
        engine::Log::Error("ユーザデータ取得に失敗しました\n" + e.Report() + "\n" + std::to_string(playerIds.size()) +
                           " 件を一件ずつ読み直します");
        // A failed page of 20 becomes 20 single reads, so one bad entry costs only itself.
        for (const auto& playerId : playerIds) ReadOne(playerId);
      });
}

void CloudController::GetFirework(const std::string& playerId, FireworkReceiver receiver) {
  const bool owned = static_cast<bool>(receiver.owner);
  online::Backend().GetUsersData(
      {playerId}, {std::string(PLAYER_DATA_KEY), std::string(NAME_KEY)}, this,
      [receiver, owned, playerId](const online::PlayersData& page) {
        // Checked once up front, so a receiver that has gone causes neither a log line nor a call.
        if (!Present(receiver.owner, owned)) return;
        const auto& players = page.players;
        const std::string* name = players.empty() ? nullptr : Value(players.front().data, NAME_KEY);
        const std::string* record = players.empty() ? nullptr : Value(players.front().data, PLAYER_DATA_KEY);
        // The record is parsed before it is handed over, so found is never given one that does not
        // read as a firework. An unknown player, a missing value and an unreadable record all
        // count as missing.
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

void CloudController::ReportFirework(const std::string& playerId, ReportReceiver receiver) {
  const bool owned = static_cast<bool>(receiver.owner);
  online::Backend().ReportFirework(
      playerId, this,
      [receiver, owned](const online::Done&) {
        if (Present(receiver.owner, owned) && receiver.reported) receiver.reported();
      },
      [receiver, owned, playerId](const online::Error& e) {
        engine::Log::Error("花火を報告できませんでした : " + playerId + "\n" + e.Report());
        if (Present(receiver.owner, owned) && receiver.failed) receiver.failed();
      });
}

void CloudController::CheckOwnFirework(OwnFireworkReceiver receiver) {
  const std::string own = app::OwnPlayerId();
  // Without a player ID the receiver is not called at all.
  if (own.empty()) return;
  const bool owned = static_cast<bool>(receiver.owner);
  online::Backend().GetOwnFireworkHidden(
      own, this,
      [receiver, owned](const bool& hidden) {
        // The order matters: taking the notice comes last, so it is not used up when the firework
        // is visible or the receiver's owner has gone.
        if (!hidden || !Present(receiver.owner, owned) || !app::TakeOwnHiddenNotice()) return;
        engine::Log::Warning("公開した花火が報告により非表示になりました");
        if (receiver.hidden) receiver.hidden();
      },
      [](const online::Error& e) { engine::Log::Warning("自分の花火の状態を読めませんでした\n" + e.Report()); });
}

void CloudController::ReadOne(const std::string& playerId) {
  // Owned by the listing's token like the page reads, so closing the list drops this answer too.
  online::Backend().GetUserData(
      playerId, retrieval_.get(), [this, playerId](const online::UserData& data) { Offer(playerId, data); },
      [this, playerId](const online::Error& e) {
        engine::Log::Error("ユーザデータ取得に失敗しました\n" + e.Report() + "\n" + playerId +
                           " の花火を一覧に入れられませんでした");
        LeaveOut();
      });
}

void CloudController::LeaveOut() {
  ++leftOut_;
  // The receiver gets the running total, not an increment: three failures report 1, 2 and 3.
  if (Present(list_.owner, listOwned_) && list_.leftOut) list_.leftOut(leftOut_);
}

void CloudController::StopRankingData() {
  retrieval_.reset();
  // Clearing the receiver also releases whatever its callbacks captured. With the callbacks empty,
  // later calls through list_ do nothing. The count is left alone, since the next listing resets
  // it.
  list_ = {};
  listOwned_ = false;
}

void CloudController::Loadings(std::string_view text) const {
  if (Present(list_.owner, listOwned_) && list_.loadings) list_.loadings(text);
}

void CloudController::Offer(const std::string& playerId, const online::UserData& data) {
  const std::string* name = Value(data, NAME_KEY);
  const std::string* record = Value(data, PLAYER_DATA_KEY);
  // A player without both values is passed over uncounted; only a record that is present but does
  // not parse adds to the count below.
  if (!name || !record) return;
  if (const auto parsed = data::ParseStageRecord(*record); !parsed) {
    engine::Log::Warning("花火として読めないため一覧に入れません : " + playerId + " : " + parsed.error());
    LeaveOut();
    return;
  }
  if (Present(list_.owner, listOwned_) && list_.nodeCriate) list_.nodeCriate(playerId, *name, *record);
}
