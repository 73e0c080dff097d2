// Whether the clears of a built-in stage took hints, kept beside the cleared flags ("HINTED" + n).
#pragma once

#include "engine/core/Prefs.h"

namespace data {

// Notes a clear of `stage`: one without hints marks the stage as cleared without for good; one with hints marks it
// as cleared with them only when it is the first clear. The caller saves the store.
void RecordHints(engine::Prefs& prefs, int stage, bool withHints, bool clearedBefore);
// A cleared stage one of whose clears took no hints.
bool ClearedWithoutHints(const engine::Prefs& prefs, int stage, bool cleared);

}  // namespace data
