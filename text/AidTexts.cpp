/*
 * Chooses the colour aid's texts by language index, giving nothing outside 0..3. The views point
 * into string literals, so they outlive the temporary tables passed to Pick.
 */
#include "text/AidTexts.h"

#include "text/Language.h"

namespace text {

std::optional<std::string_view> ColourAidCaption(bool on, int sub) {
  return on ? Pick({"色の記号：オン", "Colour marks: on", "颜色标记：开", "顏色標記：開"}, sub)
            : Pick({"色の記号：オフ", "Colour marks: off", "颜色标记：关", "顏色標記：關"}, sub);
}

std::optional<std::string_view> ColourAidLegend(int sub) {
  return Pick({"記号の点：上＝赤　左下＝緑　右下＝青（黄＝上と左下）", "Dots: top = red, lower left = green, lower right = blue",
               "标记点：上＝红　左下＝绿　右下＝蓝（黄＝上和左下）", "標記點：上＝紅　左下＝綠　右下＝藍（黃＝上和左下）"},
              sub);
}

}  // namespace text
