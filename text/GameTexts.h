// The texts of the game scene in the four languages: its fixed labels, the hints of the speech bubble, the
// guide toggle and how-to-play captions, the stage label and the quality caption of the launch.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/Language.h"

namespace text {

// Fixed labels of the game scene, index 0..12.
inline constexpr int GAME_LABEL_COUNT = 13;
// The text of fixed label `index` in the language, or nothing when the label keeps the scene's own text
// (the Japanese guide caption, label 3) or the index or language is out of range.
std::optional<std::string_view> GameLabel(int index, int sub);
// The caption of the launch button, a rich-text label: the Chinese texts carry their inline font tag.
std::optional<std::string> GameRichLabel(int sub);

// Hints shown in the speech bubble, one of three drawn at random.
inline constexpr int HINT_COUNT = 3;
std::optional<std::string_view> Hint(int index, int sub);

// Caption of the guide toggle by the state the goal overlay has after the toggle.
std::optional<std::string_view> GuideCaption(bool overlayShown, int sub);

// Captions of the how-to-play page button, the same in every language.
inline constexpr std::string_view TU_PAGE1_CAPTION = "下一页  (1/2)";
inline constexpr std::string_view TU_PAGE2_CAPTION = "关  闭  (2/2)";

// Stage label of a built-in stage (stage number 0..999, shown as number + 1).
std::string BuiltInStageLabel(int stageNum);
// Stage label of the player's own firework (stage number 1000..9999, shown as number - 999).
std::string MyStageLabel(int stageNum);
// Stage label of a published firework; `publisher` must already be safe rich text.
std::string PublishedStageLabel(std::string_view publisher);

// The quality caption and the unit after the score. Japanese for any index but 1..3.
struct QualityCaption {
  std::string cuo;
  std::string_view p;
};
QualityCaption QualityCaptionOf(int sub);

}  // namespace text
