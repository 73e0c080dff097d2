/*
 * Turns the text of product.json into a ProductSettings, all or nothing: the parser fills a local
 * copy and returns it only when its checks have passed. Inside the parser a refusal travels as an
 * exception and leaves as an error string, which the loader logs before falling back to the
 * defaults.
 */
#include "app/ProductSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace app {

namespace {

using nlohmann::json;

struct Refused {
  std::string why;
};

template <class T>
void Read(const json& object, const char* key, T& into) {
  auto it = object.find(key);
  // A missing key leaves the caller's value alone, which is how the defaults survive.
  if (it == object.end()) return;
  try {
    into = it->get<T>();
  } catch (const json::exception&) {
    throw Refused{std::string("\"") + key + "\" has the wrong kind"};
  }
}

// Empty passes, because an address may be left unset.
bool IsHttps(std::string_view address) { return address.empty() || address.starts_with("https://"); }

// Letters, digits and underscores in dot-separated parts, as store identifiers are written.
bool IsDottedName(std::string_view id) {
  if (id.empty()) return true;
  // True while the current part has no character yet, so ".a", "a..b" and "a." are refused and
  // "ab.c_1" passes.
  bool partStart = true;
  for (char c : id) {
    const bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (c == '.') {
      if (partStart) return false;
      partStart = true;
    } else if (word) {
      partStart = false;
    } else {
      return false;
    }
  }
  return !partStart;
}

}  // namespace

outcome::Result<ProductSettings, std::string> ParseProductSettings(std::string_view text) {
  ProductSettings s;
  try {
    const json root = json::parse(text);
    if (!root.is_object()) throw Refused{"not an object"};
    json store = json::object();
    Read(root, "store", store);
    // Reading into a json accepts a value of any kind, so the kind is checked here; a missing
    // "store" stays an empty object.
    if (!store.is_object()) throw Refused{"\"store\" is not an object"};
    Read(store, "iosID", s.iosID);
    Read(store, "androidID", s.androidID);
    Read(store, "canReviewInApp", s.canReviewInApp);
    Read(store, "developerPage", s.developerPage);
    Read(root, "newsPage", s.newsPage);
    Read(root, "credits", s.creditNames);
    if (!IsDottedName(s.androidID)) throw Refused{"\"androidID\" is not a store identifier"};
    if (!IsHttps(s.developerPage) || !IsHttps(s.newsPage)) throw Refused{"an address is not https"};
  } catch (const json::parse_error& e) {
    return outcome::Fail(e.what());
  } catch (const Refused& r) {
    return outcome::Fail(r.why);
  }
  return s;
}

ProductSettings LoadProductSettings(const engine::Resources& resources) {
  auto text = resources.LoadText(PRODUCT_RESOURCE);
  if (!text) {
    engine::Log::Warning("product settings: no product.json in the assets");
    return {};
  }
  auto settings = ParseProductSettings(*text);
  if (!settings) {
    engine::Log::Warning("product settings: product.json refused: " + settings.error());
    return {};
  }
  return *settings;
}

// Loads and parses the text again on each call, so keep the result when several fields are needed.
ProductSettings Product() { return LoadProductSettings(engine::Engine::Get().resources()); }

}  // namespace app
