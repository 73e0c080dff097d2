/*
 * Keeps one flag per stage in which a clear without hints wins over hinted ones, whichever comes
 * first.
 */
#include "data/HintRecord.h"

#include "data/PrefKeys.h"

namespace data {

void RecordHints(engine::Prefs& prefs, int stage, bool withHints, bool clearedBefore) {
  const std::string key = PrefKeys::HintedKey(stage);
  // A hinted clear of an already cleared stage writes nothing, preserving the earlier result.
  if (!withHints)
    prefs.SetInt(key, PrefKeys::HINTED_NO);
  else if (!clearedBefore)
    prefs.SetInt(key, PrefKeys::HINTED_YES);
}

bool ClearedWithoutHints(const engine::Prefs& prefs, int stage, bool cleared) {
  return cleared && prefs.GetInt(PrefKeys::HintedKey(stage), PrefKeys::HINTED_NO) != PrefKeys::HINTED_YES;
}

}  // namespace data
