// Signs the player in to the game backend as soon as its scene starts, with no interaction: the account is keyed
// by a random custom ID made on first use and kept in the preference store. Also pushes the player's name as
// the account's display name, and logs a leaderboard's top entries. A stored ID that the backend does not know
// (another backend, or one whose data was reset) is ours to reuse: the sign-in is sent once more, creating the
// account with that ID.
//
// The custom ID is the account's only secret: it is made from the system's secure random source, and log lines
// show at most its first four characters.
#pragma once

#include <string>
#include <string_view>

#include "app/PlayerAccount.h"
#include "app/SceneSingleton.h"
#include "data/PrefKeys.h"
#include "online/client/BackendClient.h"

class CloudLogin : public app::SceneSingleton<CloudLogin, app::PlayerAccount> {
 public:
  static constexpr std::string_view CUSTOM_ID_SAVE_KEY = PrefKeys::CUSTOM_ID_SAVE_KEY.name;
  static constexpr std::string_view ID_CHARACTERS = "0123456789abcdefghijklmnopqrstuvwxyz";
  static constexpr std::size_t CUSTOM_ID_LENGTH = 32;
  // Fresh IDs that a backend may report as already taken before signing in stops.
  static constexpr int MAX_TAKEN_IDS = 3;

  bool _shouldCreateAccount = false;
  std::string _customID;

  void Start() override;

  void Login();
  std::string LoadCustomID();
  // Stores `_customID` and saves the store at once: an account whose ID is lost cannot be reached again.
  void SaveCustomID();
  static std::string GenerateCustomID();

  // Sets the account's display name to the player's name.
  void UpdateUserName(const std::string& userName) override;

  // The ID as log lines show it: at most its first four characters.
  static std::string MaskedID(std::string_view id);

 private:
  void OnLoginSuccess(const online::LoginResult& result);
  void OnLoginFailure(const online::Error& error);
  // Publishes the firework this device last published again when the backend no longer holds it (a backend
  // whose data was lost or reset).
  void PutBackPublished(const std::string& playerId);

  int takenIds_ = 0;
  bool recreating_ = false;  // signing in again with the stored ID, creating its account
};
