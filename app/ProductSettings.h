// The settings of the product that are not player data: store identifiers, addresses and credit names. They
// live in the asset file "product.json" and are read through the engine's resources.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Resources.h"
#include "outcome/Result.h"

namespace app {

inline constexpr std::string_view PRODUCT_RESOURCE = "product";

struct ProductSettings {
  int iosID = 0;                // the app's number in the iOS store
  std::string androidID;        // the app identifier in the Android store
  bool canReviewInApp = false;  // whether the store review may be requested
  std::string developerPage;    // the maker's page in the store
  std::string newsPage;         // attached to every share
  std::vector<std::string> creditNames;
};

// Reads the settings text. A field of the wrong kind, an address that is not https or an Android identifier
// that is not a dotted name refuses the whole text; missing fields keep their defaults.
outcome::Result<ProductSettings, std::string> ParseProductSettings(std::string_view json);

// The settings of the asset folder; the defaults (with a warning in the log) when the file is missing or refused.
ProductSettings LoadProductSettings(const engine::Resources& resources);

// The settings of the current engine's asset folder.
ProductSettings Product();

}  // namespace app
