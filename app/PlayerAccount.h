// The player's account with the game backend as the settings screen sees it. The sign-in component provides it;
// the scene content hands it to the settings screen.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace app {

class PlayerAccount : public engine::Component {
 public:
  // Sets the account's display name to the player's name.
  virtual void UpdateUserName(const std::string& userName) = 0;
};

}  // namespace app
