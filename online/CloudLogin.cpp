/*
 * Signs the player in and recovers when the backend and the device disagree about the account.
 * Login picks the ID and sends it, and the answer goes to the success or failure handler, either
 * of which may send another sign-in. A counter and a flag bound those repeats, and Start resets
 * both. The chosen ID and whether it is new are kept in members that the handlers read, so one
 * sign-in should finish before another begins. After a success, the last published firework is
 * checked and restored if the backend has lost it.
 */
#include "online/CloudLogin.h"

#include <unistd.h>

#include <algorithm>
#include <array>

#include "app/FireworkLink.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "online/Backend.h"
#include "online/CloudController.h"

namespace {

// Bytes at or above this are redrawn, so every character is equally likely.
constexpr unsigned UNBIASED_LIMIT = 256 - 256 % CloudLogin::ID_CHARACTERS.size();

engine::Prefs& Store() { return engine::Engine::Get().prefs(); }

}  // namespace

void CloudLogin::Start() {
  // Only the registered instance signs in; a second copy in the scene sends nothing.
  if (Instance() != this) return;
  takenIds_ = 0;
  recreating_ = false;
  Login();
}

void CloudLogin::Login() {
  if (!Store().ContentKnown()) {
    // The stored ID cannot be read yet: a new account made now would take its place once it can be.
    engine::Log::Warning("ログインを見送りました : セーブデータをまだ読めません");
    return;
  }
  // Must run before the request is built, because it also sets _shouldCreateAccount.
  _customID = LoadCustomID();
  online::Backend().LoginWithCustomId(
      _customID, _shouldCreateAccount, this, [this](const online::LoginResult& r) { OnLoginSuccess(r); },
      [this](const online::Error& e) { OnLoginFailure(e); });
}

std::string CloudLogin::LoadCustomID() {
  std::string stored = Store().GetString(CUSTOM_ID_SAVE_KEY, "");
  _shouldCreateAccount = stored.empty();
  // A generated ID is not stored here, so until one is saved each call makes a fresh one. The
  // retry after a taken ID relies on this.
  return stored.empty() ? GenerateCustomID() : stored;
}

void CloudLogin::SaveCustomID() {
  Store().SetString(CUSTOM_ID_SAVE_KEY, _customID);
  Store().Save();
}

std::string CloudLogin::GenerateCustomID() {
  std::string id;
  std::array<unsigned char, 64> bytes;
  while (id.size() < CUSTOM_ID_LENGTH) {
    if (getentropy(bytes.data(), bytes.size()) != 0) {
      engine::Log::Error("CustomId を作れません : 安全な乱数が得られません");
      return {};  // refused by the backend, so the sign-in fails and is logged
    }
    for (unsigned char b : bytes) {
      // With 36 characters the limit is 252: byte 251 gives index 35, 'z', while 252 to 255 are
      // skipped. If too many bytes are skipped, the outer loop draws another 64.
      if (b < UNBIASED_LIMIT && id.size() < CUSTOM_ID_LENGTH) id += ID_CHARACTERS[b % ID_CHARACTERS.size()];
    }
  }
  return id;
}

std::string CloudLogin::MaskedID(std::string_view id) {
  // The quarter limit protects short IDs: 32 characters show 4, 8 show 2, and fewer than 4 show
  // none.
  return std::string(id.substr(0, std::min<std::size_t>(4, id.size() / 4))) + "…";
}

void CloudLogin::OnLoginSuccess(const online::LoginResult& result) {
  if (_shouldCreateAccount && !result.newlyCreated) {
    // The session is another account's: drop it before anything is written with it.
    online::Backend().SignOut();
    engine::Log::Warning("CustomId : " + MaskedID(_customID) + " は既に使われています。");
    // The first two taken IDs lead to another try and the third stops the sign-in.
    if (++takenIds_ >= MAX_TAKEN_IDS) {
      engine::Log::Error("ログインを中止しました : 新しい CustomId が " + std::to_string(takenIds_) +
                         " 回続けて既に使われていると返されました");
      return;
    }
    Login();
    return;
  }
  // Saved only after the backend confirms the new account, so an ID that turned out to be taken is
  // never stored.
  if (result.newlyCreated) SaveCustomID();
  app::SignedInAs(result.playerId);
  engine::Log::Info("ログイン成功！ PlayerId : " + result.playerId + ", CustomId : " + MaskedID(_customID) +
                    ", アカウント作成 : " + (result.newlyCreated ? "True" : "False"));
  PutBackPublished(result.playerId);
}

void CloudLogin::PutBackPublished(const std::string& playerId) {
  const std::string record = Store().GetString(PrefKeys::PUBLISHED_RECORD.name, PrefKeys::PUBLISHED_RECORD.fallback);
  if (record.empty()) return;
  online::Backend().GetUsersData(
      {playerId}, {std::string(CloudController::PLAYER_DATA_KEY)}, this,
      [this, record](const online::PlayersData& page) {
        // Data too large for the answer is there all the same.
        if (!page.leftOut.empty()) return;
        // Any stored value counts, even one that does not read as a firework; only an absent key
        // leads to a new publish.
        for (const auto& player : page.players)
          if (player.data.contains(std::string(CloudController::PLAYER_DATA_KEY))) return;
        CloudController* cloud = CloudController::Instance();
        if (!cloud) return;
        engine::Log::Warning("公開した花火がサーバーにありません。端末の記録から公開し直します");
        // The empty receiver has no callbacks, so the outcome shows only in the log.
        cloud->SetUserData(record, Store().GetString(PrefKeys::PUBLISHED_NAME.name, PrefKeys::PUBLISHED_NAME.fallback),
                           {});
      },
      [](const online::Error& e) { engine::Log::Error("公開した花火を確かめられませんでした\n" + e.Report()); });
}

void CloudLogin::OnLoginFailure(const online::Error& error) {
  // The flag allows one recreation per Start, so a second NotFound ends in the error below.
  // _shouldCreateAccount stays false, so the success handler accepts the account even if it
  // already exists by then, instead of treating the ID as taken.
  if (error.code == online::ErrorCode::NotFound && !_shouldCreateAccount && !recreating_) {
    recreating_ = true;
    engine::Log::Warning("CustomId : " + MaskedID(_customID) +
                         " はサーバーにありません。同じ ID でアカウントを作ります。");
    online::Backend().LoginWithCustomId(
        _customID, true, this, [this](const online::LoginResult& r) { OnLoginSuccess(r); },
        [this](const online::Error& e) { OnLoginFailure(e); });
    return;
  }
  engine::Log::Error("ログイン失敗\n" + error.Report());
}

void CloudLogin::UpdateUserName(const std::string& userName) {
  online::Backend().UpdateDisplayName(
      userName, this, [](const std::string& set) { engine::Log::Info("ユーザ名の更新が成功しました : " + set); },
      [](const online::Error& e) { engine::Log::Error("ユーザ名の更新に失敗しました\n" + e.Report()); });
  engine::Log::Info("ユーザ名の更新開始");
}

