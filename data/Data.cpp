/*
 * Loads the player's progress from the preferences on waking, holds it in memory and writes it
 * back on request. A change to clearedFlag reaches the store only through ClearSave, so set the
 * flags first. Live makes the object when none is found, while Language only looks.
 */
#include "data/Data.h"

#include "app/ProductSettings.h"
#include "data/StageNameDefine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformServices.h"

namespace {

constexpr int kLanguageFixed = 2;
constexpr int kLocaliseMark = -1;

std::array<std::string, Data::STAGE_COUNT> SaveKeys() {
  std::array<std::string, Data::STAGE_COUNT> keys;
  for (int n = 0; n < Data::STAGE_COUNT; ++n) keys[n] = PrefKeys::SaveKey(n);
  return keys;
}

}  // namespace

const std::array<std::string, Data::STAGE_COUNT> Data::KEY_SAVE = SaveKeys();

void Data::Awake() {
  SceneSingleton::Awake();
  // A second copy stops here; going on could run Localise and rewrite the stored language.
  if (Instance() != this) return;
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  clearedFlag.assign(static_cast<std::size_t>(StageNameDefine::StageCount()), false);
  for (std::size_t n = 0; n < clearedFlag.size(); ++n)
    clearedFlag[n] =
        prefs.GetInt(PrefKeys::SaveKey(static_cast<int>(n)), PrefKeys::SAVE_DEFAULT) == PrefKeys::SAVE_CLEARED;
  USER_NAME = prefs.GetString(KEY_USER_NAME, PrefKeys::USER_NAME.fallback);
  titleClicked = false;
  // Localise replaces the stored mark -1 with 2, so the next start skips this.
  if (prefs.GetInt(KEY_SUB, PrefKeys::SUB.fallback) == kLocaliseMark) Localise();
}

void Data::ClearSave() {
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  // Flags that are false are not written, so saving never takes back a clear already stored.
  for (std::size_t n = 0; n < clearedFlag.size(); ++n)
    if (clearedFlag[n]) prefs.SetInt(PrefKeys::SaveKey(static_cast<int>(n)), PrefKeys::SAVE_CLEARED);
  prefs.Save();
}

void Data::Localise() {
  engine::Log::Info("言語ローカライズ：" + engine::Platform().SystemLanguage());
  sub = kLanguageFixed;
  engine::Prefs& prefs = engine::Engine::Get().prefs();
  prefs.SetInt(KEY_SUB, sub);
  prefs.Save();
}

void Data::Tweet(const std::string& text, std::string_view link) {
  const std::string page = engine::Platform().PageAddress();
  // Without a page address the link is dropped and the news page stands alone.
  engine::Platform().Share(text, page.empty() ? app::Product().newsPage : page + std::string(link));
}

Data& Data::Live() {
  auto& engine = engine::Engine::Get();
  if (engine::Object* holder = engine.FindObject("Data"))
    if (Data* found = holder->GetComponent<Data>()) return *found;
  if (Data* found = engine.FindFirst<Data>()) return *found;
  Data& made = engine.persistentScene().CreateRoot("Data").AddComponent<Data>();
  // Wakes the new object now, so that the caller gets it with its progress loaded.
  engine.WakePending();
  return made;
}

int Data::Language() {
  const Data* data = Instance();
  return data ? data->sub : -1;
}
