// Opens the store that a --db value names: "sqlite:PATH" or a "postgresql://" (or "postgres://") URI.
#pragma once

#include <memory>
#include <string_view>

#include "server/core/Store.h"

namespace backend {

// Throws std::invalid_argument for another form, StoreError when the database cannot be opened.
std::shared_ptr<Store> OpenStore(std::string_view url);

}  // namespace backend
