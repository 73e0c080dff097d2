/*
 * Folds kind and number into one integer; built-in stage 3 and create slot 3 both give 3, while
 * own slot 3 gives 1003.
 */
#include "data/PlayRequest.h"

namespace data {

int PlayRequest::StageNumber() const {
  switch (kind) {
    case Kind::Own: return ORIGINAL_STAGE_BASE + number;
    case Kind::Published: return PUBLISHED_STAGE_BASE;
    case Kind::Daily: return DAILY_STAGE_NUMBER;
    case Kind::BuiltIn:
    case Kind::Create: break;
  }
  return number;
}

}  // namespace data
