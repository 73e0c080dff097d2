/*
 * Chooses the table by the switch's state, then the entry by language; nothing outside 0..3.
 */
#include "text/AidTexts.h"

#include "text/Language.h"

namespace text {

std::optional<std::string_view> ColourAidCaption(bool on, int sub) {
  return on ? Pick({"色の記号：オン", "Colour marks: on", "颜色标记：开", "顏色標記：開"}, sub)
            : Pick({"色の記号：オフ", "Colour marks: off", "颜色标记：关", "顏色標記：關"}, sub);
}

}  // namespace text
